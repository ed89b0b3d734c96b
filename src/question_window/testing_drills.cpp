// Drilling what the memories hold, the level filters and the question order: each
// command selects another part of the bank as the question set and starts it at its
// first position. The chapter key is always a bound value; a command meant for the
// chapter acts on the whole bank while the window shows the whole bank ("All"), so
// that it never finds nothing merely because no chapter is named "All".
#include "question_window/frmmain.h"

#include "contents/frmcontents.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "database/schema.h"

namespace {

const QString kNoIncorrect = QStringLiteral("You have no incorrectly answered questions currently stored.");
const QString kNoUnanswered = QStringLiteral("You have no unanswered questions currently stored.");

bool isWholeBank(const QString& key)
{
    return key.compare(QLatin1String("All"), Qt::CaseInsensitive) == 0;
}

// The table of contents' buttons press a drill for the key chosen there; the
// window's own key names the chapter when the contents' does not say "All".
bool contentsWantsWholeBank()
{
    frmContents* contents = frmContents::isOpen() ? frmContents::openInstance() : nullptr;
    return contents && contents->txtK && isWholeBank(contents->txtK->text());
}

// One selection: its statement over the whole bank and over one chapter (the
// chapter statement binds the key once).
struct Selection {
    QString wholeBank;
    QString chapter;
};

Selection marked(const char* test)
{
    const QString where = QStringLiteral("SELECT * FROM Questions WHERE ") + QLatin1String(test);
    return {where, where + QStringLiteral(" And UPPER(Chapter) = UPPER(?)")};
}

const Selection kQuestionMemory = marked("UPPER(X) = 'X'");
const Selection kUnanswered = marked("UPPER(Remember) = 'R'");
const Selection kElephant = marked("UPPER(Elephant) = 'X'");
const Selection kLevel1 = marked("UPPER(FF) = '1'");
const Selection kLevel2 = marked("UPPER(FF) = '2'");
const Selection kInOrder{db::schema::kAllQuestions, db::schema::kChapterQuestions};
const Selection kRandomOrder{QString(db::schema::kAllQuestions) + QStringLiteral(" order by random()"),
                             QString(db::schema::kChapterQuestions) + QStringLiteral(" order by random()")};

db::RecordSetPtr select(frmMain& w, const Selection& selection, bool wholeBank)
{
    if (!w.QRT7B)
        return nullptr;
    db::RecordSetPtr set = wholeBank ? w.QRT7B->select(selection.wholeBank)
                                     : w.QRT7B->select(selection.chapter, {w.txtK->text()});
    if (!set)
        toolkit::message(QStringLiteral("The questions could not be read: ") + w.QRT7B->lastError());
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
// and the way back. A rejected statement keeps the set on show.
void drill(frmMain& w, const Selection& selection, bool wholeBank, const QString& nothingFound)
{
    db::RecordSetPtr set = select(w, selection, wholeBank);
    if (!set)
        return;
    if (set->rowCount() == 0) {
        toolkit::message(nothingFound);
        leaveToContents(w);
        return;
    }
    startAtFirst(w, std::move(set));
}

// The same rows in another order (or all levels again): shown even when empty.
void reorder(frmMain& w, const Selection& selection)
{
    if (db::RecordSetPtr set = select(w, selection, isWholeBank(w.txtK->text())))
        startAtFirst(w, std::move(set));
}

} // namespace

// ---- pressed by the table of contents ----

void frmMain::cmdResume3_Action()
{
    drill(*this, kQuestionMemory, contentsWantsWholeBank() || isWholeBank(txtK->text()), kNoIncorrect);
}

void frmMain::cmdUnanswered_Action()
{
    drill(*this, kUnanswered, contentsWantsWholeBank() || isWholeBank(txtK->text()), kNoUnanswered);
}

// An empty Elephant Memory is no reason to leave: the whole chapter or bank comes
// back instead, and the table of contents is brought forward.
void frmMain::cmdElephant_Action()
{
    const bool wholeBank = contentsWantsWholeBank() || isWholeBank(txtK->text());
    db::RecordSetPtr set = select(*this, kElephant, wholeBank);
    if (!set)
        return;
    if (set->rowCount() > 0) {
        startAtFirst(*this, std::move(set));
        return;
    }
    toolkit::message(QStringLiteral("You have no Elephant Memory questions currently stored.\r\r"
                                    "Question Database Resetting."));
    if (db::RecordSetPtr all = select(*this, kInOrder, wholeBank))
        startAtFirst(*this, std::move(all));
    frmContents::ref()->showWindow();
}

// ---- the Questions menu ----

bool frmMain::_QuestionsDisplayIncorrectlyAnsweredQuestionsThisChapter_Action()
{
    drill(*this, kQuestionMemory, isWholeBank(txtK->text()), kNoIncorrect);
    return false;
}

bool frmMain::_QuestionsDisplayAllIncorrectlyAnsweredQuestionsEntireDatabase_Action()
{
    drill(*this, kQuestionMemory, true, kNoIncorrect);
    return false;
}

bool frmMain::_QuestionsDrillQuestionsSavedInElephantModeCurrentChapter_Action()
{
    drill(*this, kElephant, isWholeBank(txtK->text()), kNoIncorrect);
    return false;
}

bool frmMain::_QuestionsAllElephant_Action()
{
    drill(*this, kElephant, true, kNoIncorrect);
    return false;
}

bool frmMain::_QuestionsDisplayLevel1QuestionsOnly_Action()
{
    drill(*this, kLevel1, isWholeBank(txtK->text()), QStringLiteral("THERE ARE NO LEVEL 1 QUESTIONS."));
    return false;
}

bool frmMain::_QuestionsDisplayLevel2QuestionsOnly_Action()
{
    drill(*this, kLevel2, isWholeBank(txtK->text()), QStringLiteral("THERE ARE NO LEVEL 2 QUESTIONS."));
    return false;
}

bool frmMain::_QuestionsResetToDisplayBothLevels_Action()
{
    reorder(*this, kInOrder);
    return false;
}

bool frmMain::_QuestionsOrderQuestions_Action()
{
    reorder(*this, kInOrder);
    return false;
}

bool frmMain::_QuestionsRamdomizeQuestions_Action()
{
    reorder(*this, kRandomOrder);
    return false;
}
