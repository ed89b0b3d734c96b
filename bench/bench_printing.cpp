// Printing a test of 1,000 questions with notes and answers to a PDF file, against
// a bare QPainter loop that draws the same 1,000 wrapped blocks to a PDF file in
// the same run. Goal: the printed test takes at most 1.5 times the bare loop.
// bench_printing [BANK]  (the bank is generated when the file is missing)

#include "benchsupport.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "printing/frmbuild.h"
#include "question_window/frmmain.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

namespace {

constexpr int kTestQuestions = 1000;
constexpr int kRuns = 3;

int pdfPages(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
    return int(QString::fromLatin1(f.readAll()).count(page));
}

struct Block {
    QStringList texts;
    QList<int> blankLines;
};

// The same blocks the printed test draws: numbered question, four choices, answer
// and notes, each wrapped at 468 points, with the same blank lines after them.
QList<Block> blocksOf(db::RecordSet& set)
{
    QList<Block> blocks;
    int n = 0;
    for (set.moveFirst(); !set.eof(); set.moveNext()) {
        Block b;
        b.texts << QStringLiteral("%1) %2").arg(++n).arg(set.field(QStringLiteral("Question")))
                << "A) " + set.field(QStringLiteral("A")) << "B) " + set.field(QStringLiteral("B"))
                << "C) " + set.field(QStringLiteral("C")) << "D) " + set.field(QStringLiteral("D"))
                << "Answer -->  " + set.field(QStringLiteral("Answer"))
                << "Notes) " + set.field(QStringLiteral("Memo"));
        b.blankLines << 1 << 0 << 0 << 0 << 1 << 1 << 1;
        blocks << b;
    }
    return blocks;
}

// A plain loop: QPainter on a PDF QPrinter, the font in points, wrapped text drawn
// into rectangles and measured by the painter, a new page where the next block
// would pass the footer.
int bareLoop(const QList<Block>& blocks, const QString& path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Point);
    QPainter painter(&printer);
    const double s = printer.resolution() / 72.0;
    QFont font;
    font.setPointSize(10);
    painter.setFont(font);
    const double line = painter.fontMetrics().lineSpacing();
    const double bottom = 718 * s;
    double y = 50 * s;
    int pages = 1;
    painter.drawText(QPointF(50 * s, 20 * s), QStringLiteral("Title"));
    for (const Block& b : blocks) {
        for (int i = 0; i < b.texts.size(); ++i) {
            const QRectF room(50 * s, y, 468 * s, 1.0e6);
            const QRectF box = painter.boundingRect(room, Qt::TextWordWrap, b.texts[i]);
            if (y + box.height() > bottom) {
                printer.newPage();
                ++pages;
                y = 50 * s;
                painter.drawText(QPointF(50 * s, 20 * s), QStringLiteral("Title"));
            }
            painter.drawText(QRectF(50 * s, y, 468 * s, box.height()), Qt::TextWordWrap, b.texts[i]);
            y += box.height() + b.blankLines[i] * line;
        }
    }
    return pages;
}

} // namespace

int main(int argc, char** argv)
{
    bench::offscreenUnlessSet();
    QApplication qapp(argc, argv);
    const std::unique_ptr<bench::StagedBank> staged = bench::stageForWindows(argc, argv);
    if (!staged)
        return 1;

    frmMain* main = frmMain::ref();
    if (!main->rs) {
        std::fprintf(stderr, "the question window did not open\n");
        return 1;
    }
    if (!main->startNewSet(main->QRT7B->select(QStringLiteral("SELECT * FROM Questions WHERE rowid <= ?"),
                                               {kTestQuestions}))
        || main->positionCount() != kTestQuestions) {
        std::fprintf(stderr, "cannot make a set of %d questions\n", kTestQuestions);
        return 1;
    }
    main->showPosition();
    frmBuild* centre = frmBuild::ref();
    centre->txtPrintFont->setText(QStringLiteral("10"));
    centre->txtFont->setText(QString());

    const QList<Block> blocks = blocksOf(*main->rs);
    const QString testPdf = staged->folder() + QStringLiteral("/test.pdf");
    const QString barePdf = staged->folder() + QStringLiteral("/bare.pdf");
    toolkit::Printing::printToPdf(testPdf);

    int barePages = 0;
    const double bareMs = bench::medianMs(kRuns, [&] { barePages = bareLoop(blocks, barePdf); });
    const double testMs = bench::medianMs(kRuns, [&] { centre->PrintAnswersAndNotes(); });

    std::printf("bank: %s; %d questions with answers and notes to PDF; median of %d runs\n\n",
                qPrintable(staged->source()), kTestQuestions, kRuns);
    std::printf("%-44s %10s %8s\n", "", "ms", "pages");
    std::printf("%-44s %10.1f %8d\n", "bare QPainter loop, same wrapped blocks", bareMs, pdfPages(barePdf));
    std::printf("%-44s %10.1f %8d\n", "printed test (PrintAnswersAndNotes)", testMs, pdfPages(testPdf));
    std::printf("\nratio %.2f (goal: at most 1.50)\n", testMs / bareMs);
    (void)barePages;
    return 0;
}
