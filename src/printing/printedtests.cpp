// The printed tests of the printing centre (questions, with answers, with notes,
// with both) and the one-line answer sheet method.
//
// Printing only reads the question set: it walks its own cursor over the question
// window's rows and reads the columns itself, so the question window stays on the
// question it shows, with its position, markers and progress bar in step.
#include "printing/frmbuild.h"

#include "database/connection.h"
#include "database/recordset.h"
#include "printing/pageframe.h"
#include "printing/questionwalk.h"
#include "question_window/frmmain.h"

#include <QPointer>

namespace {
enum Lines { AnswerLine = 1, NotesLine = 2 };
using printing::walkQuestions;
using Row = printing::QuestionRow;
} // namespace

int frmBuild::printSize() const
{
    const int size = printing::leadingNumber(txtPrintFont->text());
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
    // Kept apart: the question window may go while the walk lets events through.
    const std::shared_ptr<db::Connection> connection = main->QRT7B;
    const printing::Walk walk = walkQuestions(main, self, [&](const Row& row) {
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
    printing::endPrintout(*page, walk, connection.get());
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

    // Kept apart: the question window may go while the walk lets events through.
    const std::shared_ptr<db::Connection> connection = main->QRT7B;
    const printing::Walk walk = walkQuestions(main, QPointer<frmBuild>(this), [&](const Row& row) {
        chapter = row.chapter;
        frame.BeginItem();
        const QString line = main->txtN->text() + QStringLiteral(")  A B C D");
        frame.FitItem(line);
        frame.PrintBlock(line, 1);
    });
    printing::endPrintout(*page, walk, connection.get());
}
