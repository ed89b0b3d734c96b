/*
 * Defines the question window's testing and scoring handlers, whose bodies do nothing: the void
 * ones return at once and the bool ones return false for any input. The one member with working
 * code is EscapeSQLData, which doubles single quotes so that a text can sit inside a quoted SQL
 * string literal.
 */
#include "question_window/frmmain.h"

// Testing and scoring: answering, counting and scoring, answer modes, the stopwatch,
// memory drills and random tests. Each handler below is bound to its control, timer
// or menu item; the bodies come with that subsystem.
// Picking a choice (choice buttons, letters, Timer3, Timer4): choice_protocol.cpp.

void frmMain::cmdReset_Action() {}

// Returns false for every key, as the two arrow handlers below do for any point and the menu
// handlers do on every call.
bool frmMain::GroupBox1_KeyDown(const QString&) { return false; }

bool frmMain::PopupArrow1_MouseDown(int, int) { return false; }

bool frmMain::PopupArrow2_MouseDown(int, int) { return false; }

void frmMain::cmdResume3_Action() {}

void frmMain::cmdClearSnoop_Action() {}

void frmMain::cmdClearMemory_Action() {}

void frmMain::cmdClearElephant_Action() {}

void frmMain::cmdUnanswered_Action() {}

void frmMain::cmdElephant_Action() {}

void frmMain::List12_DropObject(const QString&, int) {}

void frmMain::Timer1_Action() {}

bool frmMain::_OptionsStartStopwatch_Action() { return false; }

bool frmMain::_OptionsStopStopwatch_Action() { return false; }

bool frmMain::_OptionsResetStopwatch_Action() { return false; }

bool frmMain::_QuestionsDisplayAllIncorrectlyAnsweredQuestionsEntireDatabase_Action() { return false; }

bool frmMain::_QuestionsDisplayIncorrectlyAnsweredQuestionsThisChapter_Action() { return false; }

bool frmMain::_QuestionsDrillQuestionsSavedInElephantModeCurrentChapter_Action() { return false; }

bool frmMain::_QuestionsAllElephant_Action() { return false; }

bool frmMain::_QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsThisChapter_Action() { return false; }

bool frmMain::_QuestionsDisplayLevel1QuestionsOnly_Action() { return false; }

bool frmMain::_QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsFullDatabase_Action() { return false; }

bool frmMain::_ClearElephantChapter_Action() { return false; }

bool frmMain::_ClearAllElephantMemory_Action() { return false; }

bool frmMain::_QuestionsRamdomizeQuestions_Action() { return false; }

bool frmMain::_QuestionsOrderQuestions_Action() { return false; }

bool frmMain::_QuestionsDisplayLevel2QuestionsOnly_Action() { return false; }

bool frmMain::_QuestionsResetToDisplayBothLevels_Action() { return false; }

bool frmMain::_ClearMarkers_Action() { return false; }

void frmMain::StartStopWatch() {}

void frmMain::StopStopWatch() {}

void frmMain::UpdateStopWatch() {}

QString frmMain::EscapeSQLData(const QString& text)
{
    // The copy is needed because QString::replace changes its object in place and text is const.
    // For example, it's becomes it''s, which reads back as it's between quotes.
    QString escaped = text;
    // Only the single quote is changed; other characters pass through unchanged, and an empty text
    // gives an empty result.
    return escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
}

