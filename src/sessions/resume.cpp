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

// A recorded session's counters, in the order of the score box's fields.
using Counters = QStringList;

// The counters of the row the set stands on; nothing when the file refused the row
// (its fields would read as empty counters).
std::optional<Counters> readCounters(const db::RecordSet& row)
{
    if (!row.readRow())
        return std::nullopt;
    return Counters{row.field(QStringLiteral("Correct")), row.field(QStringLiteral("Incorrect")),
                    row.field(QStringLiteral("Score")), row.field(QStringLiteral("Count"))};
}

void copyCounters(frmMain& w, const Counters& counters)
{
    w.txtCorrect->setText(counters.value(0));
    w.txtIncorrect->setText(counters.value(1));
    w.txtScore->setText(counters.value(2));
    w.txtCount1->setText(counters.value(3));
}

// Selects the key's questions in table order and stands on the first question whose
// number (in the bank for the whole bank, in its chapter otherwise) is the text of
// txtQNUMLook, and the score box goes on from the counters. A question no longer
// there starts the test at its first question. False when the file refused the
// chapter or the clearing of its markers: said, and the window keeps its chapter,
// its set and its score box.
bool resumeAt(frmMain& w, const QString& key, const Counters& counters, const QSet<qint64>& answered = {})
{
    // The student waits for the chapter, its markers and the question, which on a
    // large bank takes a while; the wait is over before anything is said.
    toolkit::WaitCursor wait(&w);
    const bool wholeBank = isWholeBank(key);
    db::RecordSetPtr set;
    std::optional<int> found;
    {
        // The set and the walk for the question under one read lock: a row the
        // file refused to read is no question that is gone.
        const db::ReadTransaction read(w.QRT7B);
        set = db::selections::keySet(*w.QRT7B, key);
        if (set)
            found = sessions::positionOfNumber(*w.QRT7B, *set, key, w.txtQNUMLook->text());
    }
    if (!found) {
        // The database refused: the window keeps its chapter and its set.
        wait.end();
        db::reportRefusal(*w.QRT7B, QStringLiteral("The chapter could not be read"));
        return false;
    }
    // The recorded session's count goes on: the questions answered in it stay
    // answered, and what this window had answered before belongs to another count.
    // Markers the file refused to write for it (said) would count its questions
    // wrongly: the window keeps its chapter, its set and its score box.
    if (!w.startCountWith(std::move(set), answered))
        return false;
    copyCounters(w, counters);
    w.txtK->setText(wholeBank ? QStringLiteral("All") : key);
    qw::showKeyInChapterBox(w.cmb1, w.txtK->text());
    w.showRenumberItems(wholeBank);
    w.moveToPosition(*found > 0 ? *found : 1);
    w.showPosition();
    wait.end();
    if (*found == 0 && w.positionCount() > 0)
        toolkit::message(kNotInSet);
    return true;
}

// The last session as Exit recorded it.
void resumeLastSession(frmMain& w)
{
    if (!w.QRT7B)
        return;
    // A read of the record that is refused is said: the session is not resumed
    // from an older reading of the row, nor from empty counters. Its fields are
    // read together under one read lock.
    db::RecordSetPtr settings;
    std::optional<Counters> counters;
    QString question;
    QString chapter;
    std::optional<QSet<qint64>> answered;
    {
        // Reading the record is part of the student's wait; resumeAt has the rest.
        const toolkit::WaitCursor wait(&w);
        const db::ReadTransaction read(w.QRT7B);
        settings = w.QRT7B->select(db::schema::kSettings);
        if (settings)
            counters = readCounters(*settings);
        if (counters) {
            question = settings->field(QStringLiteral("Total"));
            chapter = settings->field(QStringLiteral("Chapter"));
            answered = sessions::recordedAnswered(
                *w.QRT7B, sessions::sessionStart(settings->field(QStringLiteral("Date1")),
                                                 settings->field(QStringLiteral("Time1"))));
        }
    }
    if (!counters || !answered) {
        db::reportRefusal(*w.QRT7B, QStringLiteral("The last session could not be read"));
        return;
    }
    w.rs2 = settings;
    w.txtQNUMLook->setText(question);
    w.txtChapterLook->setText(chapter);
    resumeAt(w, w.txtChapterLook->text(), *counters, *answered);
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
    std::optional<Counters> counters;
    QString chapter;
    QString question;
    {
        const db::ReadTransaction read(QRT7B);
        const db::RecordSetPtr recall =
            QRT7B->select(QStringLiteral("SELECT * FROM Recall WHERE UPPER(ID) = UPPER(?)"), {txtID->text()});
        if (recall)
            counters = readCounters(*recall);
        if (counters) {
            chapter = recall->field(QStringLiteral("Chapter"));
            question = recall->field(isWholeBank(chapter) ? QStringLiteral("Call") : QStringLiteral("QNUM"));
        }
    }
    if (!counters) {
        db::reportRefusal(*QRT7B, QStringLiteral("The saved session could not be read"));
        return;
    }
    txtChapter2->setText(chapter);
    txtQNUMLook->setText(question);
    resumeAt(*this, txtChapter2->text(), *counters);
    // The question area comes back with the panel closed.
    cmdCancel2_Action();
}
