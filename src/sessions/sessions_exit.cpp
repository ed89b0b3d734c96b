// Leaving the question window. Exit records the session in the Settings row, where
// the table of contents shows it as the last session and "Resume Test" finds it,
// and hands the student back to the table of contents. Every other way the window
// closes records nothing; all of them leave no position marked, so that the next
// session counts each position afresh.
#include "question_window/frmmain.h"

#include "contents/frmcontents.h"
#include "database/numbering.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "database/selections.h"
#include "app/checkedwrites.h"
#include "rules/savedtests.h"

#include <QDebug>
#include <QPointer>

#include <optional>

namespace {

using db::numbering::anyMarked;
using db::numbering::clearMarkers;
using db::selections::isWholeBank;

// Markers left set are no loss: every opening of the window clears them before
// its first question is shown.
const QString kMarkersNotCleared = QStringLiteral("The position markers could not be cleared: ");
const QString kClearedAtOpening =
    QStringLiteral(". They are cleared when the question window opens next; nothing of your work is lost.");
// A file that refuses every write will not take the record however long the
// student waits: Exit says so and leaves all the same.
const QString kSessionNotRecorded = QStringLiteral("The session could not be recorded: ");
const QString kClosesWithoutIt = QStringLiteral(". The question window closes without it.");
const QString kClosesWithoutItOrMarkers = QStringLiteral(
    ". The question window closes without it; its position markers are cleared when it opens next.");

// What went wrong, in the student's words; for another program holding the file
// without the advice to try again, which a window that goes cannot follow.
QString causeOfRefusal(const db::Connection& connection)
{
    if (connection.lastRefusedAsBusy())
        return db::Connection::kBusyCause;
    const QString reason = connection.lastReason();
    return reason.isEmpty() ? QStringLiteral("the database refused the change") : reason;
}

} // namespace

void frmMain::cmdExit_Action()
{
    setCursor(Qt::WaitCursor);

    // The cleared markers and the session record go to the file in one commit, so
    // that the record is never there while the positions still count as answered.
    // A record the database refuses is reported and nothing of it is written. While
    // another program holds the file the window then stays open with its positions,
    // as it was before Exit, so that Exit records the session once the file is free;
    // a file that cannot be written at all would keep it open for good (it has no
    // close box), so it leaves without the record.
    toolkit::Speech::say(QStringLiteral(" "), true);
    if (QRT7B) {
        // The place is the one "Resume Test" brings the student back to: the chapter
        // (or the whole bank) and the number at which its walk finds the question on
        // show, whatever set showed it (a saved test, the whole bank under a
        // chapter's name); where there is none, the record says so with an empty
        // number (and an empty chapter for a name that names none), which the resume
        // meets without showing a wrong question. A read of it that is refused is
        // said like a refused write.
        const QString notSaved = QStringLiteral("The session could not be saved");
        std::optional<sessions::ResumablePlace> place;
        // The questions answered in the session go with the record, so that "Resume
        // Test" counts none of them again, whatever set shows them then.
        std::optional<QSet<qint64>> answered;
        {
            const db::ReadTransaction read(QRT7B);
            place = sessions::resumablePlace(*QRT7B, txtK->text(), rs.get());
            if (place)
                answered = countedQuestions();
        }
        // A chapter with no question on show (a new question being typed into an
        // empty one) keeps the number shown: the position the new question takes.
        if (place && !place->chapter.isEmpty() && positionCount() == 0)
            place->number = (isWholeBank(place->chapter) ? txtCall : txtQNUM)->text();
        QString wrong;
        if (!place || !answered) {
            wrong = notSaved + QStringLiteral(": ") + QRT7B->lastReason();
        } else {
            txtChapterLook->setText(place->chapter);
            const db::ColumnValues record{{QStringLiteral("Correct"), txtCorrect->text()},
                                          {QStringLiteral("Incorrect"), txtIncorrect->text()},
                                          {QStringLiteral("Score"), txtScore->text()},
                                          {QStringLiteral("Count"), txtCount1->text()},
                                          {QStringLiteral("balloon"), txtTimer2->text()},
                                          {QStringLiteral("Date1"), lblDate->text()},
                                          {QStringLiteral("Time1"), lblTime->text()},
                                          {QStringLiteral("Total"), place->number},
                                          {QStringLiteral("Chapter"), txtChapterLook->text()}};
            // A file without the Settings row has nowhere to keep the record: nothing
            // is written and nothing said, as for every other write of that row. A
            // read of the row that is refused is no missing row: it is said like a
            // refused write.
            bool refused = false;
            if (db::hasSettingsRow(*QRT7B, &refused)) {
                wrong = db::tryChange(*QRT7B, notSaved, [&] {
                    return clearMarkers(*QRT7B) && db::updateSettingsRow(*QRT7B, record)
                           && sessions::recordAnswered(*QRT7B, sessions::sessionStart(lblDate->text(), lblTime->text()),
                                                       *answered);
                });
            } else if (refused) {
                wrong = notSaved + QStringLiteral(": ") + QRT7B->lastReason();
            }
        }
        if (!wrong.isEmpty()) {
            if (QRT7B->lastError() != QRT7B->lastReason())
                qWarning().noquote() << notSaved + QStringLiteral(": ") + QRT7B->lastError();
            // A session that was not recorded is not left as if it had been: the
            // window stays as it was, so that Exit records it once the file is free.
            if (QRT7B->lastRefusedAsBusy()) {
                db::reportRefusalAs(*QRT7B, wrong);
                unsetCursor();
                return;
            }
            // Waiting will not help. The markers that commit would have cleared go
            // on their own where the file lets them (they do not outlive the
            // window); where it does not, that is said here with the rest, and the
            // close does not say the same refusal again.
            const QString cause = causeOfRefusal(*QRT7B);
            const bool cleared = db::tryChange(*QRT7B, QString(), [this] { return clearMarkers(*QRT7B); }).isEmpty();
            m_markersLeftToOpening = !cleared;
            m_markersCleared = cleared;
            db::reportRefusalAs(*QRT7B,
                                kSessionNotRecorded + cause + (cleared ? kClosesWithoutIt : kClosesWithoutItOrMarkers));
        } else {
            m_markersCleared = true;
            rs2 = QRT7B->select(db::schema::kSettings);
        }
    }

    unsetCursor();

    // The table of contents reads the row through its own connection, after the
    // commit, and takes the session's chapter as its key before the statistics
    // are refreshed for it. Nothing of this window is used once it is closed.
    QPointer<frmContents> contents = frmContents::ref();
    if (contents)
        contents->showWindow();
    closeWindow();
    // A last session the file refused to read has been said: the figures of the
    // key, read next from the same held file, would only say it again.
    if (contents && contents->GetScore())
        contents->cmdGet->press();
}

// Closed without Exit (a declined resume, a drill that found nothing, an empty
// chapter declined, the program's end by the table of contents): no session is
// recorded, but no position may stay marked for the next session.
void frmMain::Event_Close()
{
    if (!QRT7B || m_markersLeftToOpening || m_markersCleared)
        return;
    const std::optional<bool> marked = anyMarked(*QRT7B);
    if (marked && !*marked)
        return;
    // The window goes whatever the file says (the program may be ending): there is
    // no moment in which to try again, and none is needed. A read of the markers
    // the file refused is no marker cleared.
    if (!marked || !db::tryChange(*QRT7B, QString(), [this] { return clearMarkers(*QRT7B); }).isEmpty())
        db::reportRefusalAs(*QRT7B, kMarkersNotCleared + causeOfRefusal(*QRT7B) + kClearedAtOpening);
}
