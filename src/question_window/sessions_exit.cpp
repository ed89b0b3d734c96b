// Leaving the question window. Exit records the session in the Settings row, where
// the table of contents shows it as the last session and "Resume Test" finds it,
// and hands the student back to the table of contents. Every other way the window
// closes records nothing; all of them leave no position marked, so that the next
// session counts each position afresh.
#include "question_window/frmmain.h"

#include "contents/frmcontents.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "database/schema.h"

#include <QPointer>

namespace {

bool isWholeBank(const QString& key)
{
    return key.compare(QLatin1String("All"), Qt::CaseInsensitive) == 0;
}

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

        rs2 = QRT7B->select(db::schema::kSettings);
        if (rs2 && rs2->rowCount() > 0) {
            rs2->moveFirst();
            rs2->edit();
            auto put = [this](const char* column, const QString& text) {
                rs2->setField(QLatin1String(column), text.trimmed());
            };
            put("Correct", txtCorrect->text());
            put("Incorrect", txtIncorrect->text());
            put("Score", txtScore->text());
            put("Count", txtCount1->text());
            put("balloon", txtTimer2->text());
            put("Date1", lblDate->text());
            put("Time1", lblTime->text());
            // The position on screen, as the resume looks for it: the number in the
            // bank with the whole bank open, else the number within the chapter.
            put("Total", isWholeBank(txtK->text()) ? txtCall->text() : txtQNUM->text());
            put("Chapter", txtChapterLook->text());
            written = rs2->update() && session.commit();
        }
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
