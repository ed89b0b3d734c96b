// Resuming a test: the last session that Exit recorded in the Settings row, or a
// row of the Recall table. The chapter (or the whole bank) is selected again and the
// window stands on the question that was on show, with its position, its marker and
// the progress bar in step, and the score box goes on from the recorded counters.
#include "question_window/frmmain.h"
#include "app/checkedwrites.h"
#include "question_window/layout_common.h"

#include "contents/frmcontents.h"
#include "toolkit/shortening.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "database/selections.h"
#include "rules/savedtests.h"

namespace {

using db::selections::isWholeBank;

const QLatin1String kResumeLast{"Are you sure you would like to resume the last saved test? "};
const QLatin1String kResumeLastOlder{"Are you sure you would like to resume the last samed test? "};
const QLatin1String kNotInSet{
    "The question you stopped at is no longer in this set; the test starts at its first question."};

void copyCounters(frmMain& w, const db::RecordSet& row)
{
    w.txtCorrect->setText(row.field(QStringLiteral("Correct")));
    w.txtIncorrect->setText(row.field(QStringLiteral("Incorrect")));
    w.txtScore->setText(row.field(QStringLiteral("Score")));
    w.txtCount1->setText(row.field(QStringLiteral("Count")));
}

// Selects the key's questions in table order and stands on the first question whose
// number (in the bank for the whole bank, in its chapter otherwise) is the text of
// txtQNUMLook. A question no longer there starts the test at its first question.
void resumeAt(frmMain& w, const QString& key)
{
    const bool wholeBank = isWholeBank(key);
    db::RecordSetPtr set = db::selections::keySet(*w.QRT7B, key);
    // The question stopped at, looked for before the set is taken: a row the file
    // refused to read is no question that is gone.
    const std::optional<int> found =
        set ? sessions::findPosition(*set, wholeBank ? QStringLiteral("Call") : QStringLiteral("QNUM"),
                                     w.txtQNUMLook->text())
            : std::nullopt;
    if (!found) {
        // The database refused: the window keeps its chapter and its set.
        db::reportRefusal(*w.QRT7B, QStringLiteral("The chapter could not be read"));
        return;
    }
    w.txtK->setText(wholeBank ? QStringLiteral("All") : key);
    qw::showKeyInChapterBox(w.cmb1, w.txtK->text());
    w.showRenumberItems(wholeBank);

    // The recorded session's count goes on: what this window had answered before
    // belongs to another count.
    w.startNewSet(std::move(set), true);
    w.moveToPosition(*found > 0 ? *found : 1);
    w.showPosition();
    if (*found == 0 && w.positionCount() > 0)
        toolkit::message(kNotInSet);
}

// The last session as Exit recorded it.
void resumeLastSession(frmMain& w)
{
    if (!w.QRT7B)
        return;
    // A read of the record that is refused is said: the session is not resumed
    // from an older reading of the row.
    db::RecordSetPtr settings = w.QRT7B->select(db::schema::kSettings);
    if (!settings) {
        db::reportRefusal(*w.QRT7B, QStringLiteral("The last session could not be read"));
        return;
    }
    w.rs2 = settings;
    copyCounters(w, *w.rs2);
    w.txtQNUMLook->setText(w.rs2->field(QStringLiteral("Total")));
    w.txtChapterLook->setText(w.rs2->field(QStringLiteral("Chapter")));
    resumeAt(w, w.txtChapterLook->text());
}

} // namespace

void frmMain::cmdResume2_Action()
{
    const bool resume = toolkit::ask(kResumeLast);
    // Closed while the question waited (the program is ending): nothing to resume.
    if (isClosing())
        return;
    if (!resume) {
        frmContents::ref()->showWindow();
        closeWindow();
        return;
    }
    resumeLastSession(*this);
}

void frmMain::cmdResume_Action()
{
    if (!toolkit::ask(kResumeLastOlder))
        return;
    resumeLastSession(*this);
}

void frmMain::cmdOldLoad_Action()
{
    if (!toolkit::ask(QStringLiteral("Are you sure you would like to resume Saved Session ")
                      + toolkit::nameInBox(txtID->text()) + QStringLiteral("? "))) {
        frmContents::ref()->showWindow();
        closeWindow();
        return;
    }
    if (!QRT7B)
        return;
    // The ID is a bound value, compared as every key is.
    const db::RecordSetPtr recall =
        QRT7B->select(QStringLiteral("SELECT * FROM Recall WHERE UPPER(ID) = UPPER(?)"), {txtID->text()});
    if (!recall) {
        db::reportRefusal(*QRT7B, QStringLiteral("The saved session could not be read"));
        return;
    }
    copyCounters(*this, *recall);
    txtChapter2->setText(recall->field(QStringLiteral("Chapter")));
    txtQNUMLook->setText(recall->field(isWholeBank(txtChapter2->text()) ? QStringLiteral("Call")
                                                                         : QStringLiteral("QNUM")));
    resumeAt(*this, txtChapter2->text());
    // The question area comes back with the panel closed.
    cmdCancel2_Action();
}
