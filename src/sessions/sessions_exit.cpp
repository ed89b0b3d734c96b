// Leaving the question window. Exit records the session in the Settings row, where
// the table of contents shows it as the last session and "Resume Test" finds it,
// and hands the student back to the table of contents. Every other way the window
// closes records nothing; all of them leave no position marked, so that the next
// session counts each position afresh.
#include "question_window/frmmain.h"

#include "contents/frmcontents.h"
#include "database/selections.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "database/write.h"

#include <QPointer>

namespace {

using db::selections::isWholeBank;

// Only rows still marked are written, and nothing at all when none is: after Exit
// has cleared them, the close that follows neither writes nor commits again.
bool clearMarkers(db::Connection& conn)
{
    const db::RecordSetPtr marked = conn.select(QStringLiteral("select ID from Mark where XX<>'' limit 1"));
    if (marked && marked->rowCount() == 0)
        return true;
    return conn.exec(QStringLiteral("update Mark set XX=''"));
}

} // namespace

void frmMain::cmdExit_Action()
{
    setCursor(Qt::WaitCursor);

    // The cleared markers and the session record go to the file in one commit, so
    // that the record is never there while the positions still count as answered.
    bool written = false;
    if (QRT7B) {
        db::Transaction session(*QRT7B);
        clearMarkers(*QRT7B);
        toolkit::Speech::say(QStringLiteral(" "), true);
        txtChapterLook->setText(txtK->text());

        // The position on screen, as the resume looks for it: the number in the
        // bank with the whole bank open, else the number within the chapter.
        const QString total = isWholeBank(txtK->text()) ? txtCall->text() : txtQNUM->text();
        written = db::updateSettingsRow(*QRT7B, {{QStringLiteral("Correct"), txtCorrect->text()},
                                                 {QStringLiteral("Incorrect"), txtIncorrect->text()},
                                                 {QStringLiteral("Score"), txtScore->text()},
                                                 {QStringLiteral("Count"), txtCount1->text()},
                                                 {QStringLiteral("balloon"), txtTimer2->text()},
                                                 {QStringLiteral("Date1"), lblDate->text()},
                                                 {QStringLiteral("Time1"), lblTime->text()},
                                                 {QStringLiteral("Total"), total},
                                                 {QStringLiteral("Chapter"), txtChapterLook->text()}})
            && session.commit();
        rs2 = QRT7B->select(db::schema::kSettings);
    } else {
        toolkit::Speech::say(QStringLiteral(" "), true);
    }
    // Without its row (or a write the database refused) nothing is recorded and
    // the transaction is undone; the markers are cleared all the same, as on
    // every other way out of the window.
    if (QRT7B && !written)
        clearMarkers(*QRT7B);

    unsetCursor();

    // The table of contents reads the row through its own connection, after the
    // commit, and takes the session's chapter as its key before the statistics
    // are refreshed for it. Nothing of this window is used once it is closed.
    QPointer<frmContents> contents = frmContents::ref();
    if (contents)
        contents->showWindow();
    closeWindow();
    if (contents) {
        contents->GetScore();
        contents->cmdGet->press();
    }
}

// Closed without Exit (a declined resume, a drill that found nothing, an empty
// chapter declined, the program's end by the table of contents): no session is
// recorded, but no position may stay marked for the next session.
void frmMain::Event_Close()
{
    if (QRT7B)
        clearMarkers(*QRT7B);
}
