// The printed tests of the printing centre (questions, with answers, with notes,
// with both), the blank answer sheet of "Print Answer Sheets" and the one-line
// answer sheet method.
//
// Printing only reads the question set: it walks its own cursor over the question
// window's rows and reads the columns itself, so the question window stays on the
// question it shows, with its position, markers and progress bar in step.
#include "printing/frmbuild.h"

#include "database/connection.h"
#include "database/recordset.h"
#include "printing/answergrid.h"
#include "printing/pageframe.h"
#include "question_window/frmmain.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRegularExpression>

namespace {

enum Lines { AnswerLine = 1, NotesLine = 2 };

// The number a size text begins with, made whole; 0 when it begins with none.
int leadingNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?(\\d+(\\.\\d*)?|\\.\\d+))"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch())
        return 0;
    const double value = m.captured(1).toDouble();
    return value > 1e6 ? 1000000 : int(value);
}

// One question as the printers read it.
struct Row {
    QString question, a, b, c, d, answer, notes, chapter;
    int qnum = 0;
};

Row readRow(const db::RecordSet& set)
{
    Row r;
    r.question = set.field(QStringLiteral("Question"));
    r.a = set.field(QStringLiteral("A"));
    r.b = set.field(QStringLiteral("B"));
    r.c = set.field(QStringLiteral("C"));
    r.d = set.field(QStringLiteral("D"));
    r.answer = set.field(QStringLiteral("Answer"));
    r.notes = set.field(QStringLiteral("Memo"));
    r.chapter = set.field(QStringLiteral("Chapter"));
    r.qnum = leadingNumber(set.field(QStringLiteral("QNUM")));
    return r;
}

// Walks a cursor of the question window's set inside one read transaction, one
// row a call of `each`, and yields to the event loop between rows. Returns false
// when the walk stopped because a window went away during a yield.
bool walkQuestions(frmMain* main, QPointer<frmBuild> self, const std::function<void(const Row&)>& each)
{
    if (!main->rs)
        return true;
    const db::RecordSetPtr cursor = main->rs->cursor();
    if (!cursor)
        return true;
    QPointer<frmMain> window(main);
    const int shownValue = main->ProgressBar1->value();
    std::shared_ptr<db::Connection> conn = main->QRT7B;
    if (conn)
        conn->begin();
    bool whole = true;
    for (cursor->moveFirst(); !cursor->eof(); cursor->moveNext()) {
        const Row row = readRow(*cursor);
        each(row);
        window->ProgressBar1->setValue(row.qnum);
        QCoreApplication::processEvents();
        if (!window || !self) {
            whole = false;
            break;
        }
    }
    if (conn)
        conn->commit();
    if (window)
        window->ProgressBar1->setValue(shownValue);
    return whole;
}

} // namespace

int frmBuild::printSize() const
{
    const int size = leadingNumber(txtPrintFont->text());
    return size > 0 ? size : 10;
}

namespace {

void printTest(frmBuild* w, int lines)
{
    std::unique_ptr<toolkit::Page> page = toolkit::Printing::openPage();
    if (!page)
        return; // cancelled: nothing moved, written or drawn
    frmMain* main = frmMain::ref();
    if (!main)
        return;

    PageFrame::Params params;
    QPointer<toolkit::TextField> title(w->txtTestTitle);
    params.title = [title] { return title ? title->text() : QString(); };
    params.left = 50;
    params.titleColor = w->recTitleColor->fillColor();
    params.textColor = w->recTextColor->fillColor();
    params.typeface = w->txtFont->text();
    params.bodySize = w->printSize();
    params.pageField = main->txtP;
    params.itemField = main->txtN;
    params.reserveLines = 13;
    PageFrame frame(*page, params);

    QPointer<frmBuild> self(w);
    walkQuestions(main, self, [&](const Row& row) {
        frame.BeginItem();
        const QString first = main->txtN->text() + QStringLiteral(") ") + row.question;
        frame.FitItem(first);
        frame.PrintBlock(first, 1);
        frame.PrintBlock(QStringLiteral("A) ") + row.a);
        frame.PrintBlock(QStringLiteral("B) ") + row.b);
        frame.PrintBlock(QStringLiteral("C) ") + row.c);
        frame.PrintBlock(QStringLiteral("D) ") + row.d, 1);
        if (lines & AnswerLine)
            frame.PrintBlock(QStringLiteral("Answer -->  ") + row.answer, 1);
        if (lines & NotesLine)
            frame.PrintBlock(QStringLiteral("Notes) ") + row.notes, 1);
    });
}

} // namespace

void frmBuild::PrintAnswersAndNotes() { printTest(this, AnswerLine | NotesLine); }
void frmBuild::PrintNotesNoAnswers() { printTest(this, NotesLine); }
void frmBuild::PrintAnswers() { printTest(this, AnswerLine); }
void frmBuild::PrintQuestions() { printTest(this, 0); }

void frmBuild::AnswerSheet()
{
    std::unique_ptr<toolkit::Page> page = toolkit::Printing::openPage();
    if (!page)
        return;
    frmMain* main = frmMain::ref();
    if (!main)
        return;

    // Page 1 carries the test's title; every later page the chapter of the row
    // whose line opens it.
    QString chapter;
    bool firstPage = true;
    PageFrame::Params params;
    params.title = [&] {
        const QString t = firstPage ? txtTestTitle->text() : chapter;
        firstPage = false;
        return t;
    };
    params.left = 50;
    params.titleColor = recTitleColor->fillColor();
    params.textColor = recTextColor->fillColor();
    params.typeface = txtFont->text();
    params.pageField = main->txtP;
    params.itemField = main->txtN;
    params.reserveLines = 8;
    PageFrame frame(*page, params);

    walkQuestions(main, QPointer<frmBuild>(this), [&](const Row& row) {
        chapter = row.chapter;
        frame.BeginItem();
        const QString line = main->txtN->text() + QStringLiteral(")  A B C D");
        frame.FitItem(line);
        frame.PrintBlock(line, 1);
    });
}

void frmBuild::cmdAnswerSheet_Action()
{
    std::unique_ptr<toolkit::Page> page = toolkit::Printing::openPage();
    if (!page)
        return; // cancelled: txtP keeps its text
    frmMain* main = frmMain::ref();
    // The sheet reads no column: the set's size is all it needs, and the question
    // window's set does not move.
    const int rows = main && main->rs ? main->rs->rowCount() : 0;
    AnswerGrid grid;
    grid.title = txtTestTitle->text();
    grid.left = 30;
    grid.titleColor = recTitleColor->fillColor();
    grid.textColor = recTextColor->fillColor();
    grid.typeface = txtFont->text();
    grid.pageField = txtP;
    grid.print(*page, rows, [](int) { return QStringLiteral(")  A   B   C   D"); });
}
