// The answer key, the blank answer sheet and the correction key: one grid of
// numbered one-line cells over the question window's set, the three differing only
// as the table below says. They read the set with a cursor of their own: the
// question window is neither moved nor refreshed.
#include "printing/frmbuild.h"

#include "database/connection.h"
#include "database/recordset.h"
#include "printing/answergrid.h"
#include "printing/questionwalk.h"
#include "question_window/frmmain.h"
#include "rules/scoring.h"

namespace {

const QString kLetters = QStringLiteral("ABCD");

// The correct letter of a row, as the question window compares answers; -1 for none.
int letterIndex(const QString& answer)
{
    for (int i = 0; i < 4; ++i)
        if (scoring::isRight(answer.trimmed(), kLetters[i]))
            return i;
    return -1;
}

// ")  A   B   C   D" with the correct letter, if any, replaced by "X".
QString sheetLine(int crossed)
{
    QString line = QStringLiteral(")  ");
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            line += QStringLiteral("   ");
        line += i == crossed ? QChar(QLatin1Char('X')) : kLetters[i];
    }
    return line;
}

QString keyCell(const QString& answer)
{
    const int i = letterIndex(answer);
    // A row with no usable letter keeps its number and place; "?" shows the gap.
    return QStringLiteral(")  ") + (i < 0 ? QChar(QLatin1Char('?')) : kLetters[i]);
}
QString sheetCell(const QString&) { return sheetLine(-1); }
QString correctionCell(const QString& answer) { return sheetLine(letterIndex(answer)); }

struct GridVariant {
    double left;
    bool typefaceOfTheCentre; // false: the page keeps its own typeface
    bool readsAnswers;
    QString (*cell)(const QString& answer);
};

const GridVariant kAnswerKey{40, true, true, keyCell};
const GridVariant kAnswerSheet{30, true, false, sheetCell};
const GridVariant kCorrectionKey{30, false, true, correctionCell};

// The Answer column of every row of the question window's set, in its order.
// false when the database refused a row (the reason is the connection's last
// error): a row not read has no answer to print.
bool answersOf(frmMain* main, QStringList& answers)
{
    if (!main || !main->rs)
        return true;
    const db::RecordSetPtr cursor = main->rs->cursor();
    if (!cursor) {
        main->QRT7B->setErrorText(QStringLiteral("the question set could not be read again"));
        return false;
    }
    const db::ReadTransaction read(main->QRT7B);   // one read lock for the whole walk
    for (cursor->moveFirst(); !cursor->eof(); cursor->moveNext()) {
        if (!cursor->readRow())
            return false;
        answers << cursor->field(QStringLiteral("Answer"));
    }
    return true;
}

void printGrid(frmBuild* w, const GridVariant& variant)
{
    std::unique_ptr<toolkit::Page> page = toolkit::Printing::openPage();
    if (!page)
        return; // cancelled: txtP keeps its text
    frmMain* main = frmMain::ref();
    QStringList answers;
    int rows = 0;
    if (variant.readsAnswers) {
        // Read whole before anything is drawn: a key with gaps is no key.
        if (!answersOf(main, answers)) {
            printing::endPrintout(*page, printing::Walk::Refused, main->QRT7B.get());
            return;
        }
        rows = int(answers.size());
    } else {
        rows = main && main->rs ? main->rs->rowCount() : 0;
    }
    AnswerGrid grid;
    grid.title = w->txtTestTitle->text();
    grid.left = variant.left;
    grid.titleColor = w->recTitleColor->fillColor();
    grid.textColor = w->recTextColor->fillColor();
    if (variant.typefaceOfTheCentre)
        grid.typeface = w->txtFont->text();
    grid.pageField = w->txtP;
    grid.print(*page, rows, [&](int n) { return variant.cell(n <= answers.size() ? answers[n - 1] : QString()); });
    toolkit::Printing::tell(page->finish());
}

} // namespace

void frmBuild::cmdAnswers_Action() { printGrid(this, kAnswerKey); }
void frmBuild::cmdAnswerSheet_Action() { printGrid(this, kAnswerSheet); }
void frmBuild::cmdCorrection_Action() { printGrid(this, kCorrectionKey); }
