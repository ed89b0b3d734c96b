// Leaving the question window. Exit records the session in the Settings row, where
// the table of contents shows it as the last session and "Resume Test" finds it,
// and hands the student back to the table of contents. Every other way the window
// closes records nothing; all of them leave no position marked, so that the next
// session counts each position afresh.
#include "question_window/frmmain.h"

#include "contents/frmcontents.h"
#include "database/numbering.h"
#include "database/selections.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "app/checkedwrites.h"

#include <QPointer>

namespace {

using db::numbering::anyMarked;
using db::numbering::clearMarkers;
using db::selections::isWholeBank;

} // namespace

void frmMain::cmdExit_Action()
{
    setCursor(Qt::WaitCursor);

    // The cleared markers and the session record go to the file in one commit, so
    // that the record is never there while the positions still count as answered.
    // A record the database refuses is reported and nothing of it is written; the
    // window then stays open with its positions, as it was before Exit.
    toolkit::Speech::say(QStringLiteral(" "), true);
    if (QRT7B) {
        txtChapterLook->setText(txtK->text());

        // The position on screen, as the resume looks for it: the number in the
        // bank with the whole bank open, else the number within the chapter.
        const QString total = isWholeBank(txtK->text()) ? txtCall->text() : txtQNUM->text();
        const db::ColumnValues record{{QStringLiteral("Correct"), txtCorrect->text()},
                                      {QStringLiteral("Incorrect"), txtIncorrect->text()},
                                      {QStringLiteral("Score"), txtScore->text()},
                                      {QStringLiteral("Count"), txtCount1->text()},
                                      {QStringLiteral("balloon"), txtTimer2->text()},
                                      {QStringLiteral("Date1"), lblDate->text()},
                                      {QStringLiteral("Time1"), lblTime->text()},
                                      {QStringLiteral("Total"), total},
                                      {QStringLiteral("Chapter"), txtChapterLook->text()}};
        // A file without the Settings row has nowhere to keep the record: nothing is
        // written and nothing said, as for every other write of that row. A read of
        // the row that is refused is no missing row: it is said like a refused write.
        bool refused = false;
        bool recorded = true;
        if (db::hasSettingsRow(*QRT7B, &refused)) {
            recorded = db::saveOrReport(*QRT7B, QStringLiteral("The session"), [&] {
                return clearMarkers(*QRT7B) && db::updateSettingsRow(*QRT7B, record);
            });
        } else if (refused) {
            db::reportRefusal(*QRT7B, QStringLiteral("The session could not be saved"));
            recorded = false;
        }
        // A session that was not recorded is not left as if it had been: the
        // window stays as it was, so that Exit records it once the file is free.
        if (!recorded) {
            unsetCursor();
            return;
        }
        rs2 = QRT7B->select(db::schema::kSettings);
    }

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
    if (QRT7B && anyMarked(*QRT7B))
        db::saveOrReport(*QRT7B, QStringLiteral("The position markers"), [this] { return clearMarkers(*QRT7B); });
}
