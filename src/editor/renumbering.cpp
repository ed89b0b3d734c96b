// Renumbering: the numbers of the questions within their chapter (QNUM) and within
// the bank (Call) rewritten as 1 to n in stored order. Each command numbers the
// whole chapter or the whole bank, whatever part of it the window shows, in one
// transaction: a failure leaves every number as it was.
#include "rules/records.h"

#include "database/connection.h"
#include "database/selections.h"
#include "app/checkedwrites.h"
#include "question_window/frmmain.h"

namespace {

const QLatin1String kNotRenumbered{"The questions could not be renumbered"};

} // namespace

bool frmMain::_RenumberQuestions_Action()
{
    // With the whole bank open there is no one chapter to number.
    if (!QRT7B || db::selections::isWholeBank(txtK->text()))
        return false;
    const QString chapter = txtK->text();
    if (db::changeOrReport(*QRT7B, kNotRenumbered,
                           [&] { return editor::records::renumberChapter(*QRT7B, chapter); }))
        ReloadChapter();
    return false;
}

bool frmMain::_RenumberDatabase_Action()
{
    if (!QRT7B)
        return false;
    setCursor(Qt::WaitCursor);
    const bool renumbered =
        db::changeOrReport(*QRT7B, kNotRenumbered, [&] { return editor::records::renumberBank(*QRT7B); });
    setCursor(Qt::ArrowCursor);
    if (renumbered)
        ReloadDatabase();
    return false;
}
