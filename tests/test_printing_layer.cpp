// The printing layer: text wrapped or not, its measured height, the look of each
// drawn item, pictures, styled text in slices, the print seam, and the real page
// writing a PDF that measures text exactly as the recording page does.
#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>
#include "printsupport.h"
#include "testsupport.h"
#include "toolkit/dialogs.h"
#include "toolkit/printing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

#include <optional>

namespace {
using testsupport::pdfPages;

// A picture no PDF filter packs small: the file of a page holding it is large.
QImage noise(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QRandomGenerator random(48);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, random.generate() | 0xff000000u);
    return image;
}

// Whether the file ends as a PDF that was written to its end does.
bool endsAsAPdf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) && f.readAll().trimmed().endsWith("%%EOF");
}

// Sets or clears the file's append-only flag; false where this system or user may not.
bool setAppendOnly(const QString& path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_APPEND_FL) : (flags & ~FS_APPEND_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}

std::unique_ptr<toolkit::RecordingPage> recordingPage(std::shared_ptr<toolkit::PageRecording>& rec)
{
    rec = std::make_shared<toolkit::PageRecording>();
    return std::make_unique<toolkit::RecordingPage>(rec);
}

} // namespace

class TestPrintingLayer : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::init(); }
    void cleanup() { toolkit::Printing::cancelAll(); }

    void lineBreaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("wrap");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("no wrap, one line") << QStringLiteral("a b c") << 0.0 << QStringList{QStringLiteral("a b c")};
        QTest::newRow("no wrap, carriage returns")
            << QStringLiteral("one\rtwo\r\rfour") << 0.0
            << QStringList{QStringLiteral("one"), QStringLiteral("two"), QString(), QStringLiteral("four")};
        QTest::newRow("no wrap, other line ends")
            << QStringLiteral("one\r\ntwo\nthree") << 0.0
            << QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")};
        QTest::newRow("empty text is one line") << QString() << 468.0 << QStringList{QString()};
    }
    void lineBreaks()
    {
        QFETCH(QString, text);
        QFETCH(double, wrap);
        QFETCH(QStringList, lines);
        std::shared_ptr<toolkit::PageRecording> rec;
        auto page = recordingPage(rec);
        QCOMPARE(page->wrapLines(text, wrap), lines);
        QCOMPARE(page->stringHeight(text, wrap), lines.size() * page->textHeight());
    }

    void wrappedLinesStayWithinTheWidth_data()
    {
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("wrap");
        QTest::newRow("10 at 468") << 10.0 << 468.0;
        QTest::newRow("15 at 200") << 15.0 << 200.0;
        QTest::newRow("8 at 504") << 8.0 << 504.0;
    }
    void wrappedLinesStayWithinTheWidth()
    {
        QFETCH(double, size);
        QFETCH(double, wrap);
        std::shared_ptr<toolkit::PageRecording> rec;
        auto page = recordingPage(rec);
        page->setTextSize(size);
        QString text;
        for (int i = 0; i < 200; ++i)
            text += QStringLiteral("word%1 ").arg(i);
        text += QString(300, QLatin1Char('x')); // one word wider than the width
        const QStringList lines = page->wrapLines(text, wrap);
        QVERIFY(lines.size() > 5);
        for (const QString& line : lines)
            QVERIFY2(page->textWidth(line.trimmed()) <= wrap + 0.01, qPrintable(line));
        QCOMPARE(lines.join(QString()), text); // nothing lost or doubled
        // A larger size makes taller lines.
        const double h = page->textHeight();
        page->setTextSize(size * 2);
        QVERIFY(page->textHeight() > 1.8 * h);
    }

    void recordingKeepsEveryDrawnItem()
    {
        std::shared_ptr<toolkit::PageRecording> rec;
        {
            auto page = recordingPage(rec);
            page->setTextFont(QStringLiteral("Serif"));
            page->setTextSize(14);
            page->setTextColor(QColor(1, 2, 3));
            page->drawText(QStringLiteral("hello"), 40, 60);
            page->newPage();
            QImage picture(30, 20, QImage::Format_RGB32);
            page->drawPicture(picture, 100, 200);
            page->drawPicture(QImage(), 0, 0); // nothing
            page->setTextSize(0);             // 0 or less: 10
            page->drawText(QStringLiteral("wrapped text"), 50, 70, 468);
            QCOMPARE(page->pageNumber(), 2);
            QVERIFY(!rec->finished);
        }
        QVERIFY(rec->finished);
        QCOMPARE(rec->pageCount(), 2);
        QCOMPARE(rec->items.size(), 3);
        const auto& t = rec->items[0];
        QCOMPARE(t.page, 1);
        QCOMPARE(t.text, QStringLiteral("hello"));
        QCOMPARE(QPointF(t.x, t.y), QPointF(40, 60));
        QCOMPARE(t.font, QStringLiteral("Serif"));
        QCOMPARE(t.size, 14.0);
        QCOMPARE(t.color, QColor(1, 2, 3));
        const auto& p = rec->items[1];
        QCOMPARE(p.kind, toolkit::PrintedItem::Picture);
        QCOMPARE(p.page, 2);
        QCOMPARE(QSizeF(p.width, p.height), QSizeF(30, 20));
        QCOMPARE(rec->items[2].size, 10.0);
        QCOMPARE(rec->items[2].wrapWidth, 468.0);
        QCOMPARE(rec->textsOnPage(2), QStringList{QStringLiteral("wrapped text")});
    }

    void styledTextIsDrawnInSlicesOfWholeLines_data()
    {
        QTest::addColumn<double>("maxHeight");
        QTest::newRow("540") << 540.0;
        QTest::newRow("100") << 100.0;
        QTest::newRow("smaller than one line") << 2.0;
    }
    void styledTextIsDrawnInSlicesOfWholeLines()
    {
        QFETCH(double, maxHeight);
        std::shared_ptr<toolkit::PageRecording> rec;
        auto page = recordingPage(rec);
        QTextDocument doc;
        QStringList paragraphs;
        for (int i = 0; i < 120; ++i)
            paragraphs << QStringLiteral("%1) question text number %1").arg(i);
        doc.setPlainText(paragraphs.join(QLatin1Char('\n')));
        QFont font;
        font.setPointSize(10);
        doc.setDefaultFont(font);
        auto block = page->styledText(doc, 468);
        doc.setPlainText(QStringLiteral("changed")); // the block keeps its own copy
        QVERIFY(!block->done());
        const double total = block->totalHeight();
        QVERIFY(total > 540);
        double drawn = 0;
        int slices = 0;
        while (!block->done()) {
            const double h = block->drawNext(50, 50, maxHeight);
            QVERIFY(h > 0);
            if (maxHeight > 20)
                QVERIFY(h <= maxHeight);
            drawn += h;
            ++slices;
            if (!block->done())
                page->newPage();
            QVERIFY(slices < 1000);
        }
        QCOMPARE(block->remainingHeight(), 0.0);
        QCOMPARE(block->drawNext(50, 50, maxHeight), 0.0);
        QStringList lines;
        for (const auto& it : rec->items) {
            QCOMPARE(it.kind, toolkit::PrintedItem::Styled);
            QCOMPARE(QPointF(it.x, it.y), QPointF(50, 50));
            lines << it.lines;
        }
        QCOMPARE(lines, paragraphs);
        QCOMPARE(rec->pageCount(), slices);
        QVERIFY(drawn <= total + 1e-6);
    }

    void printSeam()
    {
        // The test support's default: every dialog is cancelled.
        QVERIFY(!toolkit::Printing::openPage());
        auto recorder = toolkit::Printing::useRecorder(QSizeF(595, 842));
        {
            auto page = toolkit::Printing::openPage();
            QVERIFY(page);
            QCOMPARE(page->pageWidth(), 595.0);
            QCOMPARE(page->pageHeight(), 842.0);
            page->drawText(QStringLiteral("x"), 1, 2);
        }
        QVERIFY(toolkit::Printing::openPage());
        QCOMPARE(recorder->opened(), 2);
        QCOMPARE(recorder->jobs().first()->texts(), QStringList{QStringLiteral("x")});
        QVERIFY(recorder->jobs().first()->finished);
        toolkit::Printing::cancelAll();
        QVERIFY(!toolkit::Printing::openPage());
        QCOMPARE(recorder->opened(), 2);
    }

    // The real page lays text out with the same code as the recording page, writes
    // a PDF of as many pages as were begun, and its printable area is the paper's.
    void pdfPageMeasuresAsTheRecordingPage()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.pdf"));
        std::shared_ptr<toolkit::PageRecording> rec;
        auto recording = recordingPage(rec);
        {
            auto pdf = toolkit::Printing::pdfPage(path);
            QVERIFY(pdf);
            QVERIFY(pdf->pageWidth() >= 518);
            QVERIFY(pdf->pageHeight() > 730);
            const QString text = QStringLiteral("The quick brown fox jumps over the lazy dog. ").repeated(20);
            for (const double size : {8.0, 10.0, 15.0}) {
                for (const QString& face : {QString(), QStringLiteral("Serif"), QStringLiteral("Monospace")}) {
                    for (auto* page : {static_cast<toolkit::Page*>(pdf.get()), static_cast<toolkit::Page*>(recording.get())}) {
                        page->setTextFont(face);
                        page->setTextSize(size);
                    }
                    QCOMPARE(pdf->textHeight(), recording->textHeight());
                    QCOMPARE(pdf->stringHeight(text, 468), recording->stringHeight(text, 468));
                    QCOMPARE(pdf->wrapLines(text, 468), recording->wrapLines(text, 468));
                }
            }
            pdf->drawText(text, 50, 50, 468);
            pdf->newPage();
            pdf->drawText(QStringLiteral("page two"), 50, 50);
            pdf->newPage();
            pdf->drawPicture(QImage(10, 10, QImage::Format_RGB32), 50, 50);
        }
        QCOMPARE(pdfPages(path), 3);
    }

    // The ink on the rendered PDF page stands where the page put the text, at the
    // size it measured (a font resolved in the printer's points on a painter scaled
    // to points would come out many times too big).
    void pdfTextIsDrawnWhereAndAsLargeAsMeasured()
    {
        const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
        if (gs.isEmpty())
            QSKIP("ghostscript is not installed");
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("ink.pdf"));
        const QString png = dir.filePath(QStringLiteral("ink.png"));
        const QString text = QStringLiteral("MMMMMMMMMMMMMMMMMMMM");
        double width = 0;
        double height = 0;
        {
            auto page = toolkit::Printing::pdfPage(pdf);
            QVERIFY(page);
            page->setTextSize(20);
            page->drawText(text, 100, 200);
            width = page->textWidth(text);
            height = page->textHeight();
        }
        QProcess render;
        render.start(gs, {QStringLiteral("-q"), QStringLiteral("-dBATCH"), QStringLiteral("-dNOPAUSE"),
                          QStringLiteral("-sDEVICE=pnggray"), QStringLiteral("-r72"), QStringLiteral("-o"), png, pdf});
        QVERIFY(render.waitForFinished(60000));
        QImage image(png);
        QVERIFY(!image.isNull());
        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    ink |= QRect(x, y, 1, 1);
        QVERIFY(!ink.isEmpty());
        // The printable area begins 18 points in from the paper's edge.
        QVERIFY2(qAbs(ink.left() - (18 + 100)) <= 3, qPrintable(QString::number(ink.left())));
        QVERIFY2(qAbs(ink.width() - width) <= width * 0.05, qPrintable(QString::number(ink.width())));
        QVERIFY(ink.bottom() <= 18 + 200 + 1);  // the baseline
        QVERIFY(ink.height() < height);
        QVERIFY(ink.height() > height / 2);
    }

    // A page from the seam ended with nothing drawn (at most blank pages begun) sends
    // no job, and finish() says so for the print-out to tell; a page with something
    // on it is sent. A page let go without finish() shows nothing at all: no box is
    // shown from a destructor.
    void nothingDrawnSendsNoJob_data()
    {
        QTest::addColumn<QString>("steps"); // t: draw a text, n: begin a new page, p: draw a null picture
        QTest::addColumn<bool>("sent");
        QTest::newRow("nothing") << "" << false;
        QTest::newRow("blank pages only") << "nn" << false;
        QTest::newRow("a null picture") << "p" << false;
        QTest::newRow("a text") << "t" << true;
        QTest::newRow("a text on page 3") << "nnt" << true;
    }
    void nothingDrawnSendsNoJob()
    {
        QFETCH(QString, steps);
        QFETCH(bool, sent);
        auto draw = [&](toolkit::Page& page) {
            for (const QChar step : steps) {
                if (step == QLatin1Char('t'))
                    page.drawText(QStringLiteral("text"), 50, 50);
                else if (step == QLatin1Char('n'))
                    page.newPage();
                else
                    page.drawPicture(QImage(), 50, 50);
            }
        };
        const auto outcome = sent ? toolkit::PrintResult::Sent : toolkit::PrintResult::NothingDrawn;
        const QStringList told = sent ? QStringList() : QStringList{QStringLiteral("There is nothing to print.")};
        toolkit::MessageLog::clear();

        auto recorder = toolkit::Printing::useRecorder();
        {
            auto page = toolkit::Printing::openPage();
            draw(*page);
            const toolkit::PrintResult result = page->finish();
            QCOMPARE(result.outcome, outcome);
            QVERIFY(toolkit::MessageLog::shown().isEmpty()); // the print-out tells, not the page
            toolkit::Printing::tell(result);
            QCOMPARE(page->finish().outcome, outcome); // a second call: the same
        }
        QCOMPARE(recorder->opened(), 1);
        QVERIFY(recorder->last()->finished);
        QVERIFY(recorder->last()->ended);
        QCOMPARE(recorder->last()->result.outcome, outcome);
        QCOMPARE(recorder->last()->sent, sent);
        QCOMPARE(toolkit::MessageLog::shown(), told);

        // The real page: no file at all when nothing was drawn.
        toolkit::MessageLog::clear();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("job.pdf"));
        toolkit::Printing::printToPdf(path);
        {
            auto page = toolkit::Printing::openPage();
            draw(*page);
            toolkit::Printing::tell(page->finish());
            QCOMPARE(QFile::exists(path), sent); // written when finish() returns
        }
        if (sent)
            QCOMPARE(pdfPages(path), int(steps.count(QLatin1Char('n'))) + 1);
        QCOMPARE(toolkit::MessageLog::shown(), told);

        // Let go without finish(): what was drawn is sent, and nothing is shown.
        toolkit::MessageLog::clear();
        QFile::remove(path);
        draw(*toolkit::Printing::openPage());
        QCOMPARE(QFile::exists(path), sent);
        recorder = toolkit::Printing::useRecorder();
        draw(*toolkit::Printing::openPage());
        QVERIFY(recorder->last()->finished);
        QVERIFY(!recorder->last()->ended);
        QCOMPARE(recorder->last()->sent, sent);
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
        toolkit::Printing::cancelAll();
    }

    // A printer or PDF file that refuses to start at the first drawing: nothing is
    // drawn or claimed, every later drawing is lost quietly, and finish() returns the
    // refusal with the system's reason, which the print-out tells.
    void jobThatCannotStartIsReported()
    {
        toolkit::MessageLog::clear();
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("gone"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/job.pdf");
        toolkit::Printing::printToPdf(path);
        toolkit::PrintResult result;
        {
            auto page = toolkit::Printing::openPage();
            QVERIFY(page);
            QVERIFY(QDir(folder).removeRecursively()); // after the dialog, before the first drawing
            page->drawText(QStringLiteral("one"), 50, 50);
            QVERIFY(page->failed());
            QVERIFY(!page->hasContent());
            page->newPage();
            page->drawPicture(QImage(20, 20, QImage::Format_RGB32), 50, 50, 10, 10);
            page->drawText(QStringLiteral("two"), 50, 50);
            result = page->finish();
            QVERIFY(toolkit::MessageLog::shown().isEmpty());
        }
        QCOMPARE(result.outcome, toolkit::PrintResult::NotStarted);
        QVERIFY2(result.reason.contains(QStringLiteral("job.pdf")), qPrintable(result.reason));
        QVERIFY2(result.reason.contains(qt_error_string(ENOENT)), qPrintable(result.reason));
        QVERIFY(!QFile::exists(path));
        QVERIFY(!QDir(folder).exists());
        toolkit::Printing::tell(result);
        QCOMPARE(toolkit::MessageLog::shown(),
                 QStringList{QStringLiteral("The print-out could not be started.\n\n") + result.reason});

        // A printer that gives no reason: the message alone. The recording page
        // refuses as such a printer does: nothing recorded, nothing sent.
        toolkit::MessageLog::clear();
        auto recorder = toolkit::Printing::useRecorder();
        recorder->refuseToStart = QStringLiteral("Printer is off");
        {
            auto page = toolkit::Printing::openPage();
            page->drawText(QStringLiteral("one"), 50, 50);
            page->newPage();
            result = page->finish();
        }
        QCOMPARE(result.outcome, toolkit::PrintResult::NotStarted);
        QCOMPARE(result.reason, QStringLiteral("Printer is off"));
        const auto job = recorder->last();
        QVERIFY(job->items.isEmpty());
        QCOMPARE(job->pageCount(), 1);
        QVERIFY(!job->sent);
        QCOMPARE(toolkit::Printing::notStartedMessage(QString()), QStringLiteral("The print-out could not be started."));
        toolkit::Printing::tell({toolkit::PrintResult::NotStarted, QString()});
        QCOMPARE(toolkit::MessageLog::shown(), QStringList{QStringLiteral("The print-out could not be started.")});
        // A print-out cut short says nothing of nothing drawn, but a refusal all the same.
        toolkit::MessageLog::clear();
        toolkit::Printing::tell({toolkit::PrintResult::NothingDrawn, QString()}, false);
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
        toolkit::Printing::tell({toolkit::PrintResult::NotStarted, QString()}, false);
        QCOMPARE(toolkit::MessageLog::shown(), QStringList{QStringLiteral("The print-out could not be started.")});
    }

    // A PDF file that cannot be written to its end (a full disk; here a file size
    // limit, which the file system refuses the same way) is no print-out: finish()
    // says so with the system's reason, the print-out tells it, and the file is
    // removed, also when the page is let go without finish(). A PDF within the
    // limit is sent and whole.
    void jobThatCannotFinishIsReported_data()
    {
        QTest::addColumn<bool>("finished");   // finish() called, or the page let go
        QTest::addColumn<int>("limitKiB");
        QTest::newRow("finished, 64 KiB left") << true << 64;
        QTest::newRow("let go, 64 KiB left") << false << 64;
        QTest::newRow("finished, room enough") << true << 64 * 1024;
    }
    void jobThatCannotFinishIsReported()
    {
        QFETCH(bool, finished);
        QFETCH(int, limitKiB);
        const bool fits = limitKiB > 1024;
        toolkit::MessageLog::clear();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("full.pdf"));
        const QImage picture = noise(300, 300);
        toolkit::PrintResult result;
        {
            const testsupport::FileSizeLimit limit(limitKiB * 1024LL);
            auto page = toolkit::Printing::pdfPage(path);
            page->drawText(QStringLiteral("one"), 50, 50);
            page->drawPicture(picture, 50, 100, 300, 300);
            page->newPage();
            page->drawText(QStringLiteral("two"), 50, 50);
            if (finished)
                result = page->finish();
        }
        QVERIFY(toolkit::MessageLog::shown().isEmpty()); // the print-out tells, not the page
        if (fits) {
            QCOMPARE(result.outcome, toolkit::PrintResult::Sent);
            QVERIFY(endsAsAPdf(path));
            QCOMPARE(pdfPages(path), 2);
            return;
        }
        QVERIFY2(!QFile::exists(path), "an unfinished PDF is left behind");
        QVERIFY(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot));
        if (!finished)
            return;
        QCOMPARE(result.outcome, toolkit::PrintResult::NotFinished);
        QCOMPARE(result.reason, QDir::toNativeSeparators(path) + QStringLiteral(": ") + qt_error_string(EFBIG));
        toolkit::Printing::tell(result, false); // cut short or not, a failure is told
        QCOMPARE(toolkit::MessageLog::shown(),
                 QStringList{QStringLiteral("The print-out could not be finished.\n\n") + result.reason});
    }

    // A print-out that cannot be finished leaves what was at the path as it was: a
    // link the student printed through to a device that is full stays a link to it,
    // a file that was there before keeps every byte, and no file of the print-out is
    // left beside it; the failure is told all the same. A print-out that can be
    // finished then takes the older one's place, whole.
    void unfinishedJobLeavesWhatWasThereBefore_data()
    {
        QTest::addColumn<bool>("link"); // else a file
        QTest::newRow("a link to a full device") << true;
        QTest::newRow("a file there before") << false;
    }
    void unfinishedJobLeavesWhatWasThereBefore()
    {
        QFETCH(bool, link);
        if (link && !QFileInfo(QStringLiteral("/dev/full")).exists())
            QSKIP("this system has no full device");
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.pdf"));
        const QByteArray before = "an older print-out";
        if (link) {
            QVERIFY(QFile::link(QStringLiteral("/dev/full"), path));
        } else {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            QCOMPARE(old.write(before), before.size());
        }
        toolkit::PrintResult result;
        {
            std::optional<testsupport::FileSizeLimit> limit;
            if (!link)
                limit.emplace(16 * 1024);
            auto page = toolkit::Printing::pdfPage(path);
            page->drawText(QStringLiteral("one"), 50, 50);
            page->drawPicture(noise(300, 300), 50, 100, 300, 300);
            result = page->finish();
        }
        QCOMPARE(result.outcome, toolkit::PrintResult::NotFinished);
        QCOMPARE(result.reason, QDir::toNativeSeparators(path) + QStringLiteral(": ")
                                    + qt_error_string(link ? ENOSPC : EFBIG));
        const QFileInfo left(path);
        QVERIFY2(left.isSymLink() || left.exists(), "what was at the path is removed");
        const QDir::Filters everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        QCOMPARE(QDir(dir.path()).entryList(everything), QStringList{QStringLiteral("out.pdf")});
        if (link) {
            QCOMPARE(left.symLinkTarget(), QStringLiteral("/dev/full"));
            return;
        }
        QVERIFY(left.isFile() && !left.isSymLink());
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), before);
        kept.close();

        // With room enough, the same print-out replaces the older one.
        {
            auto page = toolkit::Printing::pdfPage(path);
            page->drawText(QStringLiteral("one"), 50, 50);
            page->drawPicture(noise(300, 300), 50, 100, 300, 300);
            result = page->finish();
        }
        QCOMPARE(result.outcome, toolkit::PrintResult::Sent);
        QVERIFY(endsAsAPdf(path));
        QCOMPARE(pdfPages(path), 1);
        QCOMPARE(QDir(dir.path()).entryList(everything), QStringList{QStringLiteral("out.pdf")});
    }

    // A print-out withdrawn after some pages were drawn (its later rows could not be
    // read) puts nothing at the path: no file where there was none, a file there
    // before keeps every byte, nothing is left beside it, and nothing is said; the
    // recording page tells it as not sent.
    void abandonedJobPutsNothingInPlace_data()
    {
        QTest::addColumn<bool>("fileBefore");
        QTest::newRow("no file there") << false;
        QTest::newRow("a file there before") << true;
    }
    void abandonedJobPutsNothingInPlace()
    {
        QFETCH(bool, fileBefore);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.pdf"));
        const QByteArray before = "an older print-out";
        if (fileBefore) {
            QFile old(path);
            QVERIFY(old.open(QIODevice::WriteOnly));
            QCOMPARE(old.write(before), before.size());
        }
        toolkit::MessageLog::clear();
        {
            auto page = toolkit::Printing::pdfPage(path);
            page->drawText(QStringLiteral("one"), 50, 50);
            page->newPage();
            page->drawPicture(noise(300, 300), 50, 100, 300, 300);
            page->abandon();
            page->drawText(QStringLiteral("two"), 50, 50);   // does nothing
            QCOMPARE(page->finish().outcome, toolkit::PrintResult::NothingDrawn);
        }
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
        const QDir::Filters everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        QCOMPARE(QDir(dir.path()).entryList(everything),
                 fileBefore ? QStringList{QStringLiteral("out.pdf")} : QStringList());
        if (fileBefore) {
            QFile kept(path);
            QVERIFY(kept.open(QIODevice::ReadOnly));
            QCOMPARE(kept.readAll(), before);
        }

        auto recorder = toolkit::Printing::useRecorder();
        {
            auto page = toolkit::Printing::openPage();
            page->drawText(QStringLiteral("one"), 50, 50);
            page->abandon();
        }
        QVERIFY(recorder->last()->finished && recorder->last()->abandoned && !recorder->last()->sent);
        toolkit::Printing::cancelAll();
    }

    // The pages, copies and order chosen in the real print dialog are those printed:
    // a print-out of four pages, page N marked by N squares in a row, printed to a
    // PDF file through the dialog and read back page by page.
    void printDialogChoosesPagesAndCopies_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("copies");
        QTest::addColumn<bool>("collate");
        QTest::addColumn<bool>("lastFirst");
        QTest::addColumn<QList<int>>("printed");
        QTest::newRow("pages 2 to 3") << 2 << 3 << 1 << true << false << QList<int>{2, 3};
        QTest::newRow("pages 4 to 9") << 4 << 9 << 1 << true << false << QList<int>{4};
        QTest::newRow("two copies") << 0 << 0 << 2 << true << false << QList<int>{1, 2, 3, 4, 1, 2, 3, 4};
        QTest::newRow("pages 2 to 3, two copies") << 2 << 3 << 2 << true << false << QList<int>{2, 3, 2, 3};
        QTest::newRow("pages 2 to 3, two copies, not collated") << 2 << 3 << 2 << false << false
                                                                << QList<int>{2, 2, 3, 3};
        QTest::newRow("last page first") << 0 << 0 << 1 << true << true << QList<int>{4, 3, 2, 1};
        QTest::newRow("pages 5 to 6 of four") << 5 << 6 << 1 << true << false << QList<int>{};
    }
    void printDialogChoosesPagesAndCopies()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, copies);
        QFETCH(bool, collate);
        QFETCH(bool, lastFirst);
        QFETCH(QList<int>, printed);
        toolkit::MessageLog::clear();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("chosen.pdf"));
        testsupport::PrintDialogChoice choice;
        choice.from = from;
        choice.to = to;
        choice.copies = copies;
        choice.collate = collate;
        choice.lastFirst = lastFirst;
        toolkit::Printing::useDialog();
        const std::shared_ptr<QString> failed = testsupport::answerPrintDialog(path, choice);
        auto page = toolkit::Printing::openPage();
        QVERIFY2(failed->isEmpty(), qPrintable(*failed));
        QVERIFY(page);
        QImage square(20, 20, QImage::Format_RGB32);
        square.fill(Qt::black);
        for (int n = 1; n <= 4; ++n) {
            if (n > 1)
                page->newPage();
            for (int i = 0; i < n; ++i)
                page->drawPicture(square, 50 + 40 * i, 100, 20, 20);
            page->setTextSize(24);
            page->drawText(QStringLiteral("Page %1").arg(n), 50, 400);
        }
        const toolkit::PrintResult result = page->finish();
        page.reset();
        if (printed.isEmpty()) {
            QCOMPARE(result.outcome, toolkit::PrintResult::NothingDrawn);
            QVERIFY(!QFile::exists(path));
            return;
        }
        QCOMPARE(result.outcome, toolkit::PrintResult::Sent);
        const QList<QImage> pages = testsupport::renderedPages(path);
        QList<int> got;
        for (const QImage& p : pages) {
            // The squares are the topmost ink of the page: count them along their middle.
            auto dark = [&p](int x, int y) { return qGray(p.pixel(x, y)) < 100; };
            int top = -1;
            for (int y = 0; y < p.height() && top < 0; ++y)
                for (int x = 0; x < p.width() && top < 0; ++x)
                    if (dark(x, y))
                        top = y;
            int squares = 0;
            for (int x = 1, y = top + 8; top >= 0 && x < p.width(); ++x)
                squares += dark(x, y) && !dark(x - 1, y);
            got << squares;
            // Its text, 300 points below the squares, went out with it.
            int inked = 0;
            for (int y = top + 300 * 60 / 72 - 30; top >= 0 && y < qMin(p.height(), top + 300 * 60 / 72 + 10); ++y)
                for (int x = 0; x < p.width(); ++x)
                    inked += dark(x, y);
            QVERIFY2(inked > 50, qPrintable(QStringLiteral("page %1 has no text").arg(got.size())));
        }
        QCOMPARE(got, printed);
    }

    // A PDF file refused at the first drawing gives the reason the file system gives
    // for opening it as the PDF is written (emptied, for writing): an append-only
    // file may be appended to, but not emptied.
    void appendOnlyFileIsRefusedWithItsReason()
    {
        toolkit::MessageLog::clear();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kept.pdf"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older print-out");
        old.close();
        if (!setAppendOnly(path, true))
            QSKIP("this system does not let the test make a file append-only");
        auto appendOnly = qScopeGuard([&] { setAppendOnly(path, false); });
        toolkit::PrintResult result;
        {
            auto page = toolkit::Printing::pdfPage(path);
            page->drawText(QStringLiteral("one"), 50, 50);
            result = page->finish();
        }
        appendOnly.dismiss();
        QVERIFY(setAppendOnly(path, false));
        QCOMPARE(result.outcome, toolkit::PrintResult::NotStarted);
        QCOMPARE(result.reason, QDir::toNativeSeparators(path) + QStringLiteral(": ") + qt_error_string(EPERM));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("an older print-out"));
    }

    // A picture drawn into a rectangle keeps its own pixels up to 300 pixels an inch:
    // the PDF holds it at that resolution, not one pixel a point.
    void picturesKeepTheirPixels_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QSizeF>("drawn");  // points
        QTest::addColumn<QSize>("stored");  // pixels in the PDF
        QTest::newRow("1200x1600 at 413x551 points") << QSize(1200, 1600) << QSizeF(413, 551) << QSize(1200, 1600);
        QTest::newRow("natural size") << QSize(120, 60) << QSizeF(120, 60) << QSize(120, 60);
        QTest::newRow("finer than 300 per inch") << QSize(4000, 2000) << QSizeF(144, 72) << QSize(600, 300);
    }
    void picturesKeepTheirPixels()
    {
        QFETCH(QSize, picture);
        QFETCH(QSizeF, drawn);
        QFETCH(QSize, stored);
        QImage image(picture, QImage::Format_RGB32);
        image.fill(QColor(40, 90, 160));
        std::shared_ptr<toolkit::PageRecording> rec;
        recordingPage(rec)->drawPicture(image, 50, 60, drawn.width(), drawn.height());
        QCOMPARE(rec->items.size(), 1);
        const toolkit::PrintedItem& item = rec->items.first();
        QCOMPARE(QSizeF(item.width, item.height), drawn);
        QCOMPARE(item.pixels, stored);
        QCOMPARE(QPointF(item.x, item.y), QPointF(50, 60));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("picture.pdf"));
        {
            auto page = toolkit::Printing::pdfPage(path);
            page->drawPicture(image, 50, 60, drawn.width(), drawn.height());
            QCOMPARE(page->finish().outcome, toolkit::PrintResult::Sent);
        }
        QCOMPARE(testsupport::pdfImageSizes(path), QList<QSize>{stored});
    }

    void pdfSeamWritesTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("seam.pdf"));
        toolkit::Printing::printToPdf(path);
        {
            auto page = toolkit::Printing::openPage();
            QVERIFY(page);
            page->drawText(QStringLiteral("one"), 50, 50);
        }
        QCOMPARE(pdfPages(path), 1);
    }
};

QTEST_MAIN(TestPrintingLayer)
#include "test_printing_layer.moc"
