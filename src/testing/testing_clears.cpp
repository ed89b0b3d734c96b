// Clearing the memories that answering writes: for the whole bank (the three Clear
// buttons of the memory box and two menu items), for the chapter on show (two menu
// items), and Clear Question Markers, which makes every question unanswered again.
// Each clear runs as one transaction: it changes every row of its scope or none, and
// says it is done only once its change is committed. Under the key "All" no chapter
// is open, and the chapter clears change nothing.
#include "question_window/frmmain.h"

#include "database/selections.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "app/checkedwrites.h"
#include "question_window/layout_common.h"
#include "toolkit/window.h"

namespace {

const QString kDone = QStringLiteral("Please exit out of chapter for changes to take effect.");
const QString kOpenOneChapter = QStringLiteral("Open one chapter to clear its memory.");

const QString kQuestionMemoryWhy = QStringLiteral(
    "The Question Memory remembers all the questions you incorrectly answered and displays the statitics on "
    "the Table Of Content Window.  Deleting it will reset your questions statistics to 0.");
const QString kElephantWhy = QStringLiteral(
    "The Elephant Memory remembers all the questions you incorrectly answered no matter if you reset the "
    "Standard Question Memory.");
const QString kSnoopWhy = QStringLiteral("The Snoop Memory keeps track of your answer choices for each question.");

QString question(const char* firstLine, const QString& why)
{
    return QLatin1String(firstLine) + QStringLiteral("\r\r") + why;
}

// What one clear writes: the cleared value of each of its columns, and the field of
// the memory box that shows the column.
struct Column {
    const char* name;
    const char* cleared;
    toolkit::TextField* frmMain::*field;
};

const QList<Column> kQuestionMemory{{"X", "", &frmMain::txtX}, {"Remember", "R", &frmMain::txtRemember}};
const QList<Column> kElephantMemory{{"Elephant", "", &frmMain::txtElephant}};
const QList<Column> kSnoopMemory{{"Snoop", "", &frmMain::txtSnoop}};
const QList<Column> kMarkers{{"Remember", "R", &frmMain::txtRemember}};

// "update Questions set X='', Remember='R'", with the chapter as a bound key when
// there is one. Only rows that hold another value are written: the end state is the
// same, and on a large bank with few marks most rows are left alone. ("IS NOT" also
// takes a missing value for one to clear.) Column names and values come from the
// lists above, never from data.
QString updateStatement(const QList<Column>& columns, bool wholeBank)
{
    QStringList assignments;
    QStringList differing;
    for (const Column& c : columns) {
        assignments << QStringLiteral("%1='%2'").arg(QLatin1String(c.name), QLatin1String(c.cleared));
        differing << QStringLiteral("%1 IS NOT '%2'").arg(QLatin1String(c.name), QLatin1String(c.cleared));
    }
    QString sql = QStringLiteral("update Questions set ") + assignments.join(QStringLiteral(", "))
                  + QStringLiteral(" where (") + differing.join(QStringLiteral(" or ")) + QLatin1Char(')');
    if (!wholeBank)
        sql += QStringLiteral(" and UPPER(Chapter) = UPPER(?)");
    return sql;
}

using db::selections::isWholeBank;

using toolkit::WaitCursor;

// What the student is told was not saved when a clear is refused.
QString clearedWhat(const QList<Column>& columns)
{
    if (&columns == &kQuestionMemory)
        return QStringLiteral("The cleared Question Memory");
    if (&columns == &kElephantMemory)
        return QStringLiteral("The cleared Elephant Memory");
    if (&columns == &kSnoopMemory)
        return QStringLiteral("The cleared Snoop Memory");
    return QStringLiteral("The cleared question markers");
}

// Runs the clear in one transaction. The set on show keeps the row it stands on in
// memory; when that row is a question the clear has changed, its cleared values are
// written through the set as well (the same values, in the same transaction), so
// that the set reads them back and the memory box can show them. False, with the
// reason shown to the student, when anything failed: then nothing has changed.
bool clearRows(frmMain& w, const QList<Column>& columns, bool wholeBank, bool throughShownRow)
{
    db::Connection& conn = *w.QRT7B;
    return db::saveOrReport(conn, clearedWhat(columns), [&] {
        const bool cleared = wholeBank ? conn.exec(updateStatement(columns, true))
                                       : conn.exec(updateStatement(columns, false), {w.txtK->text()});
        if (!cleared)
            return false;
        if (throughShownRow && w.rs && w.rs->rowid() >= 0
            && w.rs->table().compare(QLatin1String("Questions"), Qt::CaseInsensitive) == 0) {
            w.rs->edit();
            for (const Column& c : columns)
                w.rs->setField(QLatin1String(c.name), QLatin1String(c.cleared));
            return w.rs->update();
        }
        return true;
    });
}

// Whole bank: the set on show stays; the memory box shows the shown question's
// marks as they now are.
void clearBank(frmMain& w, const QString& ask, const QList<Column>& columns)
{
    if (!w.QRT7B || !toolkit::ask(ask))
        return;
    {
        WaitCursor wait(&w);
        if (!clearRows(w, columns, true, true))
            return;
        // The memory box shows the marks as the file holds them now; a row the file
        // refuses to read again keeps the marks it showed, and that is said.
        if (w.rs && !w.rs->readRow())
            db::reportRefusal(*w.QRT7B, QStringLiteral("The question could not be read"));
        else
            for (const Column& c : columns)
                (w.*c.field)->setText(w.rs ? w.rs->field(QLatin1String(c.name)) : QString());
    }
    toolkit::message(kDone);
}

// The chapter on show (the whole bank under "All") becomes the set, from its first
// position, once its marks are cleared. False when the marks could not be cleared.
bool clearChapter(frmMain& w, const QList<Column>& columns)
{
    if (!clearRows(w, columns, isWholeBank(w.txtK->text()), false))
        return false;
    // A refused selection is said here; a refused read of the answered positions
    // was said by startNewSet. Either way the set on show stays.
    db::RecordSetPtr set = db::selections::keySet(*w.QRT7B, w.txtK->text());
    if (!set) {
        db::reportRefusal(*w.QRT7B, QStringLiteral("The questions could not be read"));
        return true;
    }
    if (w.startNewSet(std::move(set)))
        w.showPosition();
    return true;
}

void askAndClearChapter(frmMain& w, const QString& ask, const QList<Column>& columns)
{
    if (!w.QRT7B)
        return;
    // "All" is not a chapter: a student who agrees to clear one chapter must not
    // lose the statistics of every chapter. Nothing is asked, nothing changes.
    if (isWholeBank(w.txtK->text())) {
        toolkit::message(kOpenOneChapter);
        return;
    }
    if (!toolkit::ask(ask))
        return;
    {
        WaitCursor wait(&w);
        // A clear that failed has been reported and changed nothing: no "done".
        if (!clearChapter(w, columns))
            return;
    }
    // Said also when the set could not be read again: the marks are cleared.
    toolkit::message(kDone);
}

} // namespace

// ---- the Clear buttons of the memory box: whole bank ----

void frmMain::cmdClearMemory_Action()
{
    clearBank(*this,
              question("Are you sure you want to delete the Question Memory For The Entire Database? ",
                       kQuestionMemoryWhy),
              kQuestionMemory);
}

void frmMain::cmdClearElephant_Action()
{
    clearBank(*this,
              question("Are you sure you want to delete the Elephant Memory For The Entire Database? ",
                       kElephantWhy),
              kElephantMemory);
}

void frmMain::cmdClearSnoop_Action()
{
    clearBank(*this, question("Are you sure you want to reset the Snoop Memory? ", kSnoopWhy), kSnoopMemory);
}

// ---- the Questions menu ----

bool frmMain::_QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsFullDatabase_Action()
{
    cmdClearMemory_Action();
    return false;
}

bool frmMain::_ClearAllElephantMemory_Action()
{
    cmdClearElephant_Action();
    return false;
}

bool frmMain::_QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsThisChapter_Action()
{
    askAndClearChapter(*this,
                       question("Are you sure you want to delete the Question Memory For This Chapter? ",
                                kQuestionMemoryWhy),
                       kQuestionMemory);
    return false;
}

bool frmMain::_ClearElephantChapter_Action()
{
    askAndClearChapter(*this,
                       question("Are you sure you want to delete the Elephant Memory For This Chapter? ",
                                kElephantWhy),
                       kElephantMemory);
    return false;
}

// Every question of the bank unanswered again, without asking; the whole bank
// becomes the set, and its key with it: the chapter box, the chapter's commands and
// the session Exit records name the whole bank that is on show, and the count goes
// on in it.
bool frmMain::_ClearMarkers_Action()
{
    if (!QRT7B || !clearRows(*this, kMarkers, true, false))
        return false;
    db::RecordSetPtr set = QRT7B->select(QStringLiteral("SELECT * FROM Questions"));
    if (!set) {
        db::reportRefusal(*QRT7B, QStringLiteral("The questions could not be read"));
    } else if (startNewSet(std::move(set))) {
        txtK->setText(QStringLiteral("All"));
        qw::showKeyInChapterBox(cmb1, txtK->text());
        showRenumberItems(true);
        showPosition();
    }
    toolkit::message(kDone);
    return false;
}
