// Drilling what the memories hold, the level filters and the question order: each
// command selects another part of the bank as the question set and starts it at its
// first position. The chapter key is always a bound value; a command meant for the
// chapter acts on the whole bank while the window shows the whole bank ("All"), so
// that it never finds nothing merely because no chapter is named "All".
#include "question_window/frmmain.h"
#include "app/checkedwrites.h"

#include "contents/frmcontents.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "database/selections.h"

namespace {

using db::selections::isWholeBank;
using db::selections::Selection;

const QString kNoIncorrect = QStringLiteral("You have no incorrectly answered questions currently stored.");
const QString kNoUnanswered = QStringLiteral("You have no unanswered questions currently stored.");

// The table of contents' buttons press a drill for the key chosen there; the
// window's own key names the chapter when the contents' does not say "All". The
// table of contents opens its key in a window that is still open before it presses
// (frmContents' study modes), so that the two agree and the drill, the key Exit
// records and the count all belong to the chapter chosen there.
bool contentsWantsWholeBank()
{
    frmContents* contents = frmContents::isOpen() ? frmContents::openInstance() : nullptr;
    return contents && contents->txtK && isWholeBank(contents->txtK->text());
}

db::RecordSetPtr select(frmMain& w, const Selection& selection, bool wholeBank)
{
    if (!w.QRT7B)
        return nullptr;
    db::RecordSetPtr set = db::selections::select(*w.QRT7B, selection, wholeBank, w.txtK->text());
    if (!set)
        db::reportRefusal(*w.QRT7B, QStringLiteral("The questions could not be read"));
    return set;
}

void startAtFirst(frmMain& w, db::RecordSetPtr set)
{
    if (w.startNewSet(std::move(set)))
        w.showPosition();
}

// Nothing to drill: back to the table of contents. The window closes without its
// Exit, so nothing of the session is recorded; closing it clears its position
// markers (Event_Close).
void leaveToContents(frmMain& w)
{
    toolkit::Speech::stop();
    frmContents::ref()->showWindow();
    w.closeWindow();
}

// A drill or level filter: the set when it has questions, otherwise the message
// and the way back. A rejected statement keeps the set on show. The selection, the
// markers and the first question are one wait of the student's on a large bank.
void drill(frmMain& w, const Selection& selection, bool wholeBank, const QString& nothingFound)
{
    toolkit::WaitCursor wait(&w);
    db::RecordSetPtr set = select(w, selection, wholeBank);
    if (!set)
        return;
    if (set->rowCount() == 0) {
        wait.end();
        toolkit::message(nothingFound);
        leaveToContents(w);
        return;
    }
    startAtFirst(w, std::move(set));
}

// The same rows in another order (or all levels again): shown even when empty.
void reorder(frmMain& w, const Selection& selection)
{
    const toolkit::WaitCursor wait(&w);
    if (db::RecordSetPtr set = select(w, selection, isWholeBank(w.txtK->text())))
        startAtFirst(w, std::move(set));
}

} // namespace

// ---- pressed by the table of contents ----

void frmMain::cmdResume3_Action()
{
    drill(*this, db::selections::questionMemory(), contentsWantsWholeBank() || isWholeBank(txtK->text()), kNoIncorrect);
}

void frmMain::cmdUnanswered_Action()
{
    drill(*this, db::selections::unanswered(), contentsWantsWholeBank() || isWholeBank(txtK->text()), kNoUnanswered);
}

// An empty Elephant Memory is no reason to leave: the whole chapter or bank comes
// back instead, and the table of contents is brought forward.
void frmMain::cmdElephant_Action()
{
    const bool wholeBank = contentsWantsWholeBank() || isWholeBank(txtK->text());
    {
        const toolkit::WaitCursor wait(this);
        db::RecordSetPtr set = select(*this, db::selections::elephant(), wholeBank);
        if (!set)
            return;
        if (set->rowCount() > 0) {
            startAtFirst(*this, std::move(set));
            return;
        }
    }
    toolkit::message(QStringLiteral("You have no Elephant Memory questions currently stored.\r\r"
                                    "Question Database Resetting."));
    {
        const toolkit::WaitCursor wait(this);
        if (db::RecordSetPtr all = select(*this, db::selections::inOrder(), wholeBank))
            startAtFirst(*this, std::move(all));
    }
    frmContents::ref()->showWindow();
}

// ---- the Questions menu ----

bool frmMain::_QuestionsDisplayIncorrectlyAnsweredQuestionsThisChapter_Action()
{
    drill(*this, db::selections::questionMemory(), isWholeBank(txtK->text()), kNoIncorrect);
    return false;
}

bool frmMain::_QuestionsDisplayAllIncorrectlyAnsweredQuestionsEntireDatabase_Action()
{
    drill(*this, db::selections::questionMemory(), true, kNoIncorrect);
    return false;
}

bool frmMain::_QuestionsDrillQuestionsSavedInElephantModeCurrentChapter_Action()
{
    drill(*this, db::selections::elephant(), isWholeBank(txtK->text()), kNoIncorrect);
    return false;
}

bool frmMain::_QuestionsAllElephant_Action()
{
    drill(*this, db::selections::elephant(), true, kNoIncorrect);
    return false;
}

bool frmMain::_QuestionsDisplayLevel1QuestionsOnly_Action()
{
    drill(*this, db::selections::level1(), isWholeBank(txtK->text()), QStringLiteral("THERE ARE NO LEVEL 1 QUESTIONS."));
    return false;
}

bool frmMain::_QuestionsDisplayLevel2QuestionsOnly_Action()
{
    drill(*this, db::selections::level2(), isWholeBank(txtK->text()), QStringLiteral("THERE ARE NO LEVEL 2 QUESTIONS."));
    return false;
}

bool frmMain::_QuestionsResetToDisplayBothLevels_Action()
{
    reorder(*this, db::selections::inOrder());
    return false;
}

bool frmMain::_QuestionsOrderQuestions_Action()
{
    reorder(*this, db::selections::inOrder());
    return false;
}

bool frmMain::_QuestionsRamdomizeQuestions_Action()
{
    reorder(*this, db::selections::randomOrder());
    return false;
}
