// The printing centre's other print-outs on the recording page: the answer key,
// answer sheet and correction key grid, the test with pictures, the flash cards and
// their spoken help, and the terminology print-outs (custom vocabulary and Jeopardy
// tests, glossary, random tests) with their counts and titles.
#include <cerrno>
#include "database/connection.h"
#include "database/recordset.h"
#include "printing/frmbuild.h"
#include "printing/pageframe.h"
#include "question_window/frmmain.h"
#include "printsupport.h"
#include "testsupport.h"
#include "toolkit/speech.h"

#include <QDir>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <optional>

namespace {
using testsupport::openPrintingCentreOn;
using testsupport::useFirstRows;

// The values of the select's column named `name`.
QStringList column(db::Connection& conn, const QString& sql, const QVariantList& params = {},
                   const QString& name = QString())
{
    QStringList out;
    const QString col = name.isEmpty() ? sql.section(QLatin1Char(' '), 1, 1) : name;
    for (auto set = conn.select(sql, params); set && !set->eof(); set->moveNext())
        out << set->field(col);
    return out;
}

// Where the question window stands, to compare before and after a print-out.
struct Shown {
    int position;
    QString set, marker, question;
    int progress;
    bool operator==(const Shown&) const = default;
};
Shown shown(frmMain* m)
{
    return {m->rs->position(), m->txtSet->text(), m->wq->field(QStringLiteral("ID")), m->txtQuestion->text(),
            m->ProgressBar1->value()};
}

double lineHeight(const QString& font, double size)
{
    toolkit::RecordingPage probe(std::make_shared<toolkit::PageRecording>());
    probe.setTextFont(font);
    probe.setTextSize(size);
    return probe.textHeight();
}

const QString kAnswerLine = QString(75, QLatin1Char('_')) + QLatin1Char(' ');

// Words of a question whose text, with its choices, leaves less than a quarter of a
// page's body (but more than a line) below it, in Serif 12.
constexpr int kShortOfAQuarter = 260;

// The items of a job that are body entries: texts drawn between the header and the footer.
QList<toolkit::PrintedItem> bodyTexts(const toolkit::PageRecording& job)
{
    QList<toolkit::PrintedItem> out;
    for (const auto& it : job.items)
        if (it.kind == toolkit::PrintedItem::Text && it.y >= PageFrame::kTop && it.y < PageFrame::kFooterY - 1)
            out << it;
    return out;
}

} // namespace

class TestPrintouts : public QObject {
    Q_OBJECT
    // The rows of a table that only print from the windows share one application
    // folder and its windows: opened at the first row, opened again on another key
    // when a row needs the question window on it, and closed once another test
    // function begins or the case ends.
    testsupport::RowsFolder shared;
    QString sharedKey;
    bool sharedEmptied = false;   // a row emptied a table of the shared folder

    static bool sharesWindows()
    {
        static const QStringList sharing{QStringLiteral("nothingToPrintSendsNoJob"),
                                         QStringLiteral("printOutThatCannotStartIsReported"),
                                         QStringLiteral("printOutThatCannotBeFinishedIsReported")};
        return sharing.contains(QLatin1String(QTest::currentTestFunction()));
    }
    frmBuild* sharedCentreOn(const QString& key)
    {
        shared.get();
        if (key != sharedKey || !frmBuild::isOpen() || !frmMain::isOpen()) {
            testsupport::closeAllWindows();
            openPrintingCentreOn(key);
            sharedKey = key;
        }
        return frmBuild::ref();
    }
    void releaseShared()
    {
        shared.release();
        sharedKey.clear();
        sharedEmptied = false;
    }

    // Clicks the radio button of the print-out's variant, where it has one.
    static void chooseVariant(frmBuild* centre, const QString& variant)
    {
        if (!variant.isEmpty())
            QTest::mouseClick(centre->findChild<toolkit::RadioButton*>(variant), Qt::LeftButton, {}, QPoint(8, 8));
    }
    // The shared printing centre on the row's key, with the row's variant chosen.
    frmBuild* rowCentre()
    {
        QFETCH(QString, key);
        QFETCH(QString, variant);
        frmBuild* w = sharedCentreOn(key);
        chooseVariant(w, variant);
        return w;
    }

    // Presses a print button of the printing centre, or else of the question window.
    static void pressPrintButton(frmBuild* centre, const QString& button)
    {
        if (auto* b = centre->findChild<toolkit::PushButton*>(button))
            b->press();
        else
            QVERIFY(frmMain::ref()->pressButton(button));
    }

private slots:
    void initTestCase()
    {
        testsupport::init();
        toolkit::Seams::installedFonts = [] { return QStringList(); };
        toolkit::Speech::useRecorder(true);
    }
    void init()
    {
        if (shared.stale())
            releaseShared();
    }
    void cleanup()
    {
        if (!sharesWindows())
            testsupport::closeAllWindows();
        toolkit::Printing::cancelAll();
        toolkit::MessageLog::clear();
    }
    void cleanupTestCase() { releaseShared(); }

    // ---------------- answer key, answer sheet, correction key ----------------

    void answerGrids_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        for (const char* b : {"cmdAnswers", "cmdAnswerSheet", "cmdCorrection"}) {
            QTest::addRow("%s, 26 rows", b) << b << 26 << 1;
            QTest::addRow("%s, 100 rows: one page", b) << b << 100 << 1;
            QTest::addRow("%s, 101 rows: two pages", b) << b << 101 << 2;
        }
    }
    void answerGrids()
    {
        QFETCH(QString, button);
        QFETCH(int, rows);
        QFETCH(int, pages);
        testsupport::AppFolder app;
        {
            // Letters as a student's own questions may hold them.
            auto conn = testsupport::openDatabase(app);
            QVERIFY(conn->exec(QStringLiteral("update Questions set Answer = 'b' where rowid = 1")));
            QVERIFY(conn->exec(QStringLiteral("update Questions set Answer = '' where rowid = 2")));
            QVERIFY(conn->exec(QStringLiteral("update Questions set Answer = 'D' where rowid = 3")));
        }
        frmBuild* w = openPrintingCentreOn(QStringLiteral("All"));
        frmMain* main = frmMain::ref();
        useFirstRows(rows);
        if (rows > 2)
            main->cmdNext->press();
        const Shown before = shown(main);
        w->txtTestTitle->setText(QStringLiteral("Key"));
        w->recTitleColor->setFillColor(QColor(200, 0, 0));
        w->recTextColor->setFillColor(QColor(0, 90, 0));
        w->txtFont->setText(QStringLiteral("Serif"));
        auto rec = toolkit::Printing::useRecorder();
        w->findChild<toolkit::PushButton*>(button)->press();
        QCOMPARE(rec->opened(), 1);
        const auto job = rec->last();
        QVERIFY(job->sent);
        QCOMPARE(job->pageCount(), pages);
        QCOMPARE(w->txtP->text(), QString::number(pages));
        QVERIFY(shown(main) == before);

        const bool key = button == QLatin1String("cmdAnswers");
        const bool correction = button == QLatin1String("cmdCorrection");
        const double left = key ? 40 : 30;
        const QString font = correction ? QString() : QStringLiteral("Serif");
        const double h = lineHeight(font, 10);
        const QStringList answers = column(*main->QRT7B,
            QStringLiteral("select Answer from Questions where rowid <= ? order by rowid"), {rows});
        auto cellText = [&](int n) {
            const QString a = answers[n - 1].toUpper();
            const int i = QStringLiteral("ABCD").indexOf(a);
            if (key)
                return QStringLiteral(")  ") + (a.size() == 1 && i >= 0 ? a : QStringLiteral("?"));
            QStringList letters{"A", "B", "C", "D"};
            if (correction && a.size() == 1 && i >= 0)
                letters[i] = QStringLiteral("X");
            return QStringLiteral(")  ") + letters.join(QStringLiteral("   "));
        };
        const auto cells = bodyTexts(*job);
        QCOMPARE(cells.size(), rows);
        for (int n = 1; n <= rows; ++n) {
            const auto& cell = cells[n - 1];
            QCOMPARE(cell.text, QString::number(n) + cellText(n));
            const int index = (n - 1) % 100;
            QCOMPARE(cell.page, (n - 1) / 100 + 1);
            QCOMPARE(cell.x, left + (index / 25) * 153);
            QVERIFY(qAbs(cell.y - (50 + (index % 25) * 2 * h)) < 1e-6);
            QCOMPARE(cell.color, QColor(0, 90, 0));
            QCOMPARE(cell.font, font);
        }
        if (rows >= 3) {
            QCOMPARE(cells[0].text, key ? QStringLiteral("1)  B") : correction ? QStringLiteral("1)  A   X   C   D")
                                                                                : QStringLiteral("1)  A   B   C   D"));
            QCOMPARE(cells[1].text, key ? QStringLiteral("2)  ?") : QStringLiteral("2)  A   B   C   D"));
        }
        for (int p = 1; p <= pages; ++p) {
            const auto* title = job->find(QStringLiteral("Key"), p);
            QVERIFY(title);
            QCOMPARE(QPointF(title->x, title->y), QPointF(left, 20));
            QCOMPARE(job->find(QString::number(p), p)->color, QColor(200, 0, 0));
        }
    }

    void answerGridCancelChangesNothing()
    {
        testsupport::AppFolder app;
        frmBuild* w = openPrintingCentreOn(QStringLiteral("Minerals"));
        w->txtP->setText(QStringLiteral("before"));
        w->cmdAnswers->press();
        w->cmdCorrection->press();
        QCOMPARE(w->txtP->text(), QStringLiteral("before"));
    }

    // ---------------- nothing to print ----------------

    // Every print-out of the printing centre and of the question window with nothing
    // to print: the print dialog was answered, but no job goes out (no blank sheet,
    // not even a frame) and the student is told so.
    void nothingToPrintSendsNoJob_data()
    {
        QTest::addColumn<QString>("key");      // the question window's chapter key
        QTest::addColumn<QString>("emptied");  // what is emptied first
        QTest::addColumn<QString>("variant");  // a test variant chosen before "Build Test "
        QTest::addColumn<QString>("button");
        const QString noSet = QStringLiteral("set");
        for (const char* v : {"optNoAnswers", "optAnswers", "optNotes", "optNotesAnswers"})
            QTest::addRow("printed test, %s", v) << "All" << noSet << v << "cmdBuild";
        for (const char* b : {"cmdAnswers", "cmdAnswerSheet", "cmdCorrection", "cmdPrintPictures", "cmdFlash1", "cmdFlash2"})
            QTest::addRow("%s", b) << "All" << noSet << "" << b;
        QTest::newRow("custom vocabulary test") << "All" << "delete from Vocab" << "" << "cmCustomTest";
        QTest::newRow("custom Jeopardy test") << "All" << "delete from Vocab" << "" << "cmdCustomJeopardy";
        QTest::newRow("glossary") << "All" << "delete from Terms" << "" << "cmdGlossary";
        QTest::newRow("random terminology test") << "All" << "delete from Terms" << "" << "cmdTermTest";
        QTest::newRow("random Jeopardy test") << "All" << "delete from Terms" << "" << "cmdRanJep";
        const QString noChapter = QStringLiteral("delete from Questions where Chapter = 'Minerals'");
        QTest::newRow("chapter, body column") << "Minerals" << noChapter << "" << "cmdPrint2";
        QTest::newRow("chapter, styled text") << "Minerals" << noChapter << "" << "cmdPrint";
        QTest::newRow("set on show with notes") << "Minerals" << noSet << "" << "PushButton2";
    }
    // The rows that only empty the question window's set share one folder; a row
    // that empties a table gets a fresh folder of its own, so that every other
    // table is whole and a print-out that read the wrong one would print it.
    void nothingToPrintSendsNoJob()
    {
        QFETCH(QString, key);
        QFETCH(QString, emptied);
        QFETCH(QString, variant);
        QFETCH(QString, button);
        const bool emptiesATable = emptied != QLatin1String("set");
        if (emptiesATable || sharedEmptied)
            releaseShared();
        frmBuild* w = sharedCentreOn(key);
        frmMain* main = frmMain::ref();
        if (!emptiesATable) {
            QVERIFY(main->startNewSet(main->QRT7B->select(QStringLiteral("SELECT * FROM Questions WHERE 0"))));
            main->showPosition();
        } else {
            sharedEmptied = true;
            auto conn = testsupport::openDatabase(shared.get());
            // The shipped vocabulary is empty: one entry, so that every term table
            // holds something until the row empties its own.
            QVERIFY(conn->exec(QStringLiteral("insert into Vocab (Terms, Def) values ('Basalt', 'A dark rock')")));
            QVERIFY(conn->exec(emptied));
        }
        w->txtRanTest->setText(QStringLiteral("5"));
        w->txtJep->setText(QStringLiteral("5"));
        w->txtP->setText(QStringLiteral("before"));
        chooseVariant(w, variant);
        toolkit::MessageLog::clear();
        auto rec = toolkit::Printing::useRecorder();
        pressPrintButton(w, button);
        QCOMPARE(rec->opened(), 1); // the dialog was shown and answered
        const auto job = rec->last();
        QVERIFY(job->finished);
        QVERIFY(job->ended); // by the print-out's own call, not by letting the page go
        QCOMPARE(job->result.outcome, toolkit::PrintResult::NothingDrawn);
        QVERIFY(!job->sent);
        QVERIFY(job->items.isEmpty());
        QCOMPARE(job->pageCount(), 1);
        QCOMPARE(toolkit::MessageLog::shown(), QStringList{QStringLiteral("There is nothing to print.")});
        // The print-outs that number their pages in the centre's own field numbered none.
        static const QStringList ownPageField{"cmdAnswers", "cmdAnswerSheet", "cmdCorrection", "cmCustomTest",
                                              "cmdCustomJeopardy", "cmdGlossary", "cmdTermTest", "cmdRanJep"};
        if (ownPageField.contains(button))
            QCOMPARE(w->txtP->text(), QStringLiteral("before"));
    }

    // A printer or file that refuses to start at the first drawing: the student is
    // told, with the reason, and nothing says it was printed or that there was
    // nothing to print. Here the PDF file's folder goes away after the print dialog.
    void printOutThatCannotStartIsReported_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("button");
        QTest::newRow("printed test") << "All" << "optAnswers" << "cmdBuild";
        QTest::newRow("answer sheet") << "All" << "" << "cmdAnswerSheet";
        QTest::newRow("test with pictures") << "All" << "" << "cmdPrintPictures";
        QTest::newRow("flash cards") << "All" << "" << "cmdFlash1";
        QTest::newRow("glossary") << "All" << "" << "cmdGlossary";
        QTest::newRow("chapter, body column") << "Minerals" << "" << "cmdPrint2";
        QTest::newRow("chapter, styled text") << "Minerals" << "" << "cmdPrint";
        QTest::newRow("set on show with notes") << "Minerals" << "" << "PushButton2";
    }
    void printOutThatCannotStartIsReported()
    {
        QFETCH(QString, button);
        frmBuild* w = rowCentre();
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("stick"));
        const QString path = folder + QStringLiteral("/printout.pdf");
        QVERIFY(QDir().mkpath(folder));
        int opened = 0;
        toolkit::Printing::setOpener([&] {
            ++opened;
            auto page = toolkit::Printing::pdfPage(path);
            QDir(folder).removeRecursively(); // gone between the dialog and the first drawing
            return page;
        });
        toolkit::MessageLog::clear();
        pressPrintButton(w, button);
        QCOMPARE(opened, 1);
        const QStringList shown = toolkit::MessageLog::shown();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].startsWith(QStringLiteral("The print-out could not be started.\n\n")), qPrintable(shown[0]));
        QVERIFY2(shown[0].contains(QStringLiteral("printout.pdf: ") + qt_error_string(ENOENT)), qPrintable(shown[0]));
        QVERIFY(!QFile::exists(path));
    }

    // A PDF that the file system will not take to its end (a full disk; here a file
    // size limit, refused the same way): the student is told, with the system's
    // reason, and no damaged file is left to pass for the print-out.
    void printOutThatCannotBeFinishedIsReported_data() { printOutThatCannotStartIsReported_data(); }
    void printOutThatCannotBeFinishedIsReported()
    {
        QFETCH(QString, button);
        frmBuild* w = rowCentre();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("printout.pdf"));
        toolkit::Printing::printToPdf(path);
        toolkit::MessageLog::clear();
        {
            const testsupport::FileSizeLimit limit(8 * 1024);
            pressPrintButton(w, button);
        }
        const QStringList shown = toolkit::MessageLog::shown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0], QStringLiteral("The print-out could not be finished.\n\n") + QDir::toNativeSeparators(path)
                               + QStringLiteral(": ") + qt_error_string(EFBIG));
        QVERIFY(!QFile::exists(path));
    }

    // The chapter gathered as styled text, its walk cut short by the student leaving
    // the question window: nothing was drawn, but not for want of questions, so
    // nothing is said and no job is sent.
    void walkCutShortSaysNothing()
    {
        testsupport::AppFolder app;
        frmMain* main = testsupport::openQuestionWindowOn(QStringLiteral("Minerals"));
        main->showWindow();
        auto rec = toolkit::Printing::useRecorder();
        // "Exit" clicked at the walk's first pause.
        QTimer::singleShot(0, main, [main] { QTest::mouseClick(main->cmdExit, Qt::LeftButton); });
        main->cmdPrint->press();
        QVERIFY(!frmMain::isOpen());
        QCOMPARE(rec->opened(), 1);
        QVERIFY(rec->last()->ended);
        QCOMPARE(rec->last()->result.outcome, toolkit::PrintResult::NothingDrawn);
        QVERIFY(!rec->last()->sent);
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
    }

    // ---------------- test with pictures ----------------

    void pictureTest()
    {
        testsupport::AppFolder app;
        QImage small(120, 60, QImage::Format_RGB32);
        small.fill(Qt::blue);
        QVERIFY(small.save(app.file(QStringLiteral("Pictures/small.png")), "PNG"));
        QImage wide(1000, 200, QImage::Format_RGB32);
        wide.fill(Qt::green);
        QVERIFY(wide.save(app.file(QStringLiteral("Pictures/wide")), "JPG")); // no extension
        QVERIFY(small.save(app.file(QStringLiteral("outside.png")), "PNG"));
        {
            auto conn = testsupport::openDatabase(app);
            const QStringList names{"small.png", "gone.jpg", "wide", "../outside.png", "", "broken.png"};
            for (int i = 0; i < names.size(); ++i)
                QVERIFY(conn->exec(QStringLiteral("update Questions set Picture = ? where rowid = ?"), {names[i], i + 1}));
        }
        QFile broken(app.file(QStringLiteral("Pictures/broken.png")));
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        broken.close();

        frmBuild* w = openPrintingCentreOn(QStringLiteral("All"));
        frmMain* main = frmMain::ref();
        useFirstRows(6);
        main->cmdNext->press();
        main->cmdNext->press();
        const Shown before = shown(main);
        w->txtTestTitle->setText(QStringLiteral("Pictures Test"));
        w->txtFont->setText(QStringLiteral("Serif"));
        w->txtPrintFont->setText(QStringLiteral("11"));
        auto rec = toolkit::Printing::useRecorder();
        w->cmdPrintPictures->press();
        const auto job = rec->last();
        QVERIFY(shown(main) == before);
        QVERIFY(toolkit::MessageLog::shown().isEmpty());

        QList<toolkit::PrintedItem> pictures;
        for (const auto& it : job->items)
            if (it.kind == toolkit::PrintedItem::Picture)
                pictures << it;
        QCOMPARE(pictures.size(), 2); // small and wide; the missing, outside and broken ones skipped
        QCOMPARE(pictures[0].width, 120.0);
        QCOMPARE(pictures[0].height, 60.0);
        QCOMPARE(pictures[1].width, 468.0);  // scaled to the text width
        QVERIFY(qAbs(pictures[1].height - 200 * 468.0 / 1000) <= 1);
        for (const auto& p : pictures)
            QCOMPARE(p.x, 50.0);

        const QStringList questions = column(*main->QRT7B,
            QStringLiteral("select Question from Questions where rowid <= 6 order by rowid"));
        const double line = lineHeight(QStringLiteral("Serif"), 11);
        QList<const toolkit::PrintedItem*> firsts, lastChoices;
        for (int n = 1; n <= 6; ++n) {
            firsts << job->find(QString::number(n) + QStringLiteral(") ") + questions[n - 1]);
            QVERIFY2(firsts.last(), qPrintable(QString::number(n)));
            QCOMPARE(firsts.last()->size, 11.0);
        }
        const auto ds = job->startingWith(QStringLiteral("D) "));
        QCOMPARE(ds.size(), 6);
        // The picture stands one blank line under the D line; a block without one
        // (missing, refused, unreadable or none) is followed one blank line lower.
        auto below = [&](int i) { return ds[i].y + ds[i].height + line; };
        auto samePage = [&](int i) { return firsts[i + 1]->page == ds[i].page; };
        QCOMPARE(pictures[0].y, below(0));
        if (samePage(0))
            QVERIFY(qAbs(firsts[1]->y - (below(0) + 60 + 3 * line)) < 1e-6);
        for (int i : {1, 3, 4})
            if (samePage(i))
                QVERIFY2(qAbs(firsts[i + 1]->y - below(i)) < 1e-6, qPrintable(QString::number(i)));
        QCOMPARE(job->find(QStringLiteral("Pictures Test"))->page, 1);
        QCOMPARE(main->txtN->text(), QStringLiteral("6"));
    }

    // The print dialog's colour mode holds for a PDF file too: the test with pictures,
    // its title, text and picture in colour, printed through the dialog with Color
    // chosen has coloured ink; with Grayscale chosen, not a coloured pixel, the
    // picture printed in its greys, and a picture's transparent part left as clear as
    // in colour (no black: nothing on the page is darker than its greys). A PDF in
    // greys that the file system refuses to take whole is still told and removed.
    void pictureTestPrintsInTheColourModeChosen_data()
    {
        QTest::addColumn<QString>("mode");     // the dialog's colour mode button
        QTest::addColumn<bool>("transparent"); // the picture's left half transparent
        QTest::addColumn<int>("limitKiB");     // 0: no file-size limit
        QTest::newRow("Color") << "color" << false << 0;
        QTest::newRow("Grayscale") << "grayscale" << false << 0;
        QTest::newRow("Color, transparent picture") << "color" << true << 0;
        QTest::newRow("Grayscale, transparent picture") << "grayscale" << true << 0;
        QTest::newRow("Grayscale, file too large") << "grayscale" << false << 8;
    }
    void pictureTestPrintsInTheColourModeChosen()
    {
        QFETCH(QString, mode);
        QFETCH(bool, transparent);
        QFETCH(int, limitKiB);
        if (QStandardPaths::findExecutable(QStringLiteral("gs")).isEmpty())
            QSKIP("ghostscript is not installed");
        testsupport::AppFolder app;
        // Every colour, none of them darker than a grey of 60.
        QImage picture(300, 200, QImage::Format_ARGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixelColor(x, y, transparent && x < picture.width() / 2
                                                ? QColor(Qt::transparent)
                                                : QColor::fromHsv(x * 359 / picture.width(), 200, 160 + y % 60));
        QVERIFY(picture.save(app.file(QStringLiteral("Pictures/colours.png")), "PNG"));
        {
            auto conn = testsupport::openDatabase(app);
            QVERIFY(conn->exec(QStringLiteral("update Questions set Picture = ? where rowid = 1"), {"colours.png"}));
            QVERIFY(conn->exec(QStringLiteral("update Settings1 set fontColor = ?, backcolor = ?"),
                               {"#c02020", "#2040c0"}));
        }
        frmBuild* w = openPrintingCentreOn(QStringLiteral("All"));
        useFirstRows(1);
        w->txtTestTitle->setText(QStringLiteral("Colours"));
        QCOMPARE(w->recTextColor->fillColor(), QColor(0x20, 0x40, 0xc0));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("colours.pdf"));
        toolkit::Printing::useDialog();
        {
            const std::shared_ptr<QString> failed = testsupport::answerPrintDialog(path, mode);
            std::optional<testsupport::FileSizeLimit> limit;
            if (limitKiB > 0)
                limit.emplace(limitKiB * 1024LL);
            w->cmdPrintPictures->press();
            limit.reset();
            QVERIFY2(failed->isEmpty(), qPrintable(*failed));
        }
        if (limitKiB > 0) {
            QVERIFY2(!QFile::exists(path), "an unfinished PDF is left behind");
            const QString reason = QDir::toNativeSeparators(path) + QStringLiteral(": ") + qt_error_string(EFBIG);
            QCOMPARE(toolkit::MessageLog::shown(),
                     QStringList{QStringLiteral("The print-out could not be finished.\n\n") + reason});
            return;
        }
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
        const QList<QImage> pages = testsupport::renderedPages(path);
        QCOMPARE(pages.size(), 1);
        int coloured = 0;
        int inked = 0;
        int dark = 0;
        for (int y = 0; y < pages[0].height(); ++y)
            for (int x = 0; x < pages[0].width(); ++x) {
                const QColor c = pages[0].pixelColor(x, y);
                coloured += c.red() != c.green() || c.green() != c.blue();
                inked += std::min({c.red(), c.green(), c.blue()}) < 250;
                dark += std::max({c.red(), c.green(), c.blue()}) < 40;
            }
        // The picture's opaque part, at 60 dots an inch, is this many pixels.
        const int opaque = (transparent ? 150 : 300) * 200 * 60 / 72 * 60 / 72;
        QVERIFY2(inked > opaque * 3 / 4, qPrintable(QString::number(inked)));
        QCOMPARE(dark, 0);
        if (mode == QLatin1String("grayscale"))
            QCOMPARE(coloured, 0);
        else
            QVERIFY2(coloured > opaque * 3 / 4, qPrintable(QString::number(coloured)));
        const QString keep = qEnvironmentVariable("HALVORAN_KEEP_PRINTS");
        if (!keep.isEmpty()) {
            const QString name = QStringLiteral("colours-") + QString::fromLatin1(QTest::currentDataTag())
                                                                   .replace(QLatin1String(", "), QLatin1String("-"))
                                                                   .replace(QLatin1Char(' '), QLatin1Char('-'));
            pages[0].save(QDir(keep).filePath(name + QStringLiteral(".png")));
            QFile::remove(QDir(keep).filePath(name + QStringLiteral(".pdf")));
            QFile::copy(path, QDir(keep).filePath(name + QStringLiteral(".pdf")));
        }
    }

    void pictureTestTitlesLaterPagesByChapter()
    {
        testsupport::AppFolder app;
        frmBuild* w = openPrintingCentreOn(QStringLiteral("All"));
        frmMain* main = frmMain::ref();
        w->txtTestTitle->setText(QStringLiteral("Whole Book"));
        QStringList chapters;
        for (auto c = main->rs->cursor(); !c->eof(); c->moveNext())
            chapters << c->field(QStringLiteral("Chapter"));
        auto rec = toolkit::Printing::useRecorder();
        w->cmdPrintPictures->press();
        const auto job = rec->last();
        QVERIFY(job->pageCount() > 3);
        QCOMPARE(job->startingWith(QString::number(chapters.size()) + QStringLiteral(") ")).size(), 1);
        for (int p = 1; p <= job->pageCount(); ++p) {
            const auto items = job->itemsOnPage(p);
            const auto first = std::find_if(items.begin(), items.end(), [](const auto& it) { return it.y == 50; });
            QVERIFY(first != items.end());
            const int n = first->text.section(QLatin1Char(')'), 0, 0).toInt();
            QVERIFY(n >= 1);
            const QString title = p == 1 ? QStringLiteral("Whole Book") : chapters[n - 1];
            const auto* printed = job->find(title, p);
            QVERIFY2(printed && printed->y == 20, qPrintable(title));
            QVERIFY(job->find(QString::number(p), p));
        }
    }

    // A tall picture (taller than a page's body) is scaled so that its question, the
    // choices and the picture share one page: never the text on one page and the
    // picture alone on the next. But a picture is never squeezed below a useful size
    // (a quarter of the body, or its natural size when less): when the question's
    // text leaves less than that on a page of its own, the picture follows on the
    // next page at its full size. The real page (a PDF) begins the same pages and
    // stores every picture from its own pixels, finer only than 300 per inch.
    void tallPictureStaysWithItsQuestion_data()
    {
        QTest::addColumn<QStringList>("pictures"); // per question, in set order: a size "WxH" or none
        QTest::addColumn<int>("wordCount");        // words of each pictured question
        QTest::addColumn<bool>("together");        // question, choices and picture on one page
        QTest::newRow("first question") << QStringList{"1200x1600"} << 10 << true;
        QTest::newRow("after a question without one") << QStringList{"", "1200x1600", ""} << 10 << true;
        QTest::newRow("long question") << QStringList{"", "1200x1600"} << 200 << true;
        QTest::newRow("three in a row") << QStringList{"1200x1600", "1600x1200", "1200x1600"} << 30 << true;
        QTest::newRow("question leaving less than a quarter page") << QStringList{"400x3000"} << kShortOfAQuarter << false;
        QTest::newRow("question longer than a page") << QStringList{"", "400x3000"} << 760 << false;
        QTest::newRow("wide picture, natural height under a quarter") << QStringList{"3000x400"} << kShortOfAQuarter << true;
    }
    void tallPictureStaysWithItsQuestion()
    {
        QFETCH(QStringList, pictures);
        QFETCH(int, wordCount);
        QFETCH(bool, together);
        testsupport::AppFolder app;
        QStringList words;
        for (int i = 0; i < wordCount; ++i)
            words << QStringLiteral("word%1").arg(i);
        {
            auto conn = testsupport::openDatabase(app);
            for (int i = 0; i < pictures.size(); ++i) {
                QString name;
                if (!pictures[i].isEmpty()) {
                    const QStringList wh = pictures[i].split(QLatin1Char('x'));
                    QImage picture(wh[0].toInt(), wh[1].toInt(), QImage::Format_RGB32);
                    picture.fill(QColor(40, 90, 160));
                    name = QStringLiteral("tall%1.png").arg(i);
                    QVERIFY(picture.save(app.file(QStringLiteral("Pictures/") + name), "PNG"));
                    QVERIFY(conn->exec(QStringLiteral("update Questions set Question = ? where rowid = ?"),
                                       {words.join(QLatin1Char(' ')), i + 1}));
                }
                QVERIFY(conn->exec(QStringLiteral("update Questions set Picture = ? where rowid = ?"), {name, i + 1}));
            }
        }
        frmBuild* w = openPrintingCentreOn(QStringLiteral("All"));
        useFirstRows(int(pictures.size()));
        w->txtFont->setText(QStringLiteral("Serif"));
        w->txtPrintFont->setText(QStringLiteral("12"));
        auto rec = toolkit::Printing::useRecorder();
        w->cmdPrintPictures->press();
        const auto job = rec->last();
        QVERIFY(job->sent);

        const double line = lineHeight(QStringLiteral("Serif"), 12);
        const double bottom = testsupport::footerTop();
        const double body = bottom - PageFrame::kTop;
        const auto ds = job->startingWith(QStringLiteral("D) "));
        QCOMPARE(ds.size(), pictures.size());
        QList<toolkit::PrintedItem> drawn;
        for (const auto& it : job->items)
            if (it.kind == toolkit::PrintedItem::Picture)
                drawn << it;
        int k = 0;
        for (int i = 0; i < pictures.size(); ++i) {
            if (pictures[i].isEmpty())
                continue;
            const toolkit::PrintedItem& picture = drawn[k++];
            // The question's first (or only) part.
            const auto parts = job->startingWith(QString::number(i + 1) + QStringLiteral(") ") + words.first());
            QCOMPARE(parts.size(), 1);
            const toolkit::PrintedItem* question = &parts.first();
            QCOMPARE(question->y, PageFrame::kTop); // a block this tall opens its page
            // Scaled, not cut: the proportions kept (to a whole point), within the text width.
            const QStringList wh = pictures[i].split(QLatin1Char('x'));
            const QSizeF own(wh[0].toDouble(), wh[1].toDouble());
            const double ratio = own.width() / own.height();
            QVERIFY(qAbs(picture.height - picture.width / ratio) <= 1);
            QVERIFY(picture.width <= PageFrame::kWrap);
            // Never a sliver: at least a quarter of the body, or the whole picture
            // (within the text width and a page) when that is less.
            const QSizeF full = own.scaled(QSizeF(PageFrame::kWrap, body), Qt::KeepAspectRatio);
            QVERIFY2(picture.height >= std::min(full.height(), body / 4) - 1,
                     qPrintable(QStringLiteral("%1 x %2").arg(picture.width).arg(picture.height)));
            if (together) {
                // Question, its D line and its picture on one page, the picture one blank line under the D line.
                QCOMPARE(picture.page, question->page);
                QCOMPARE(ds[i].page, question->page);
                QVERIFY(qAbs(picture.y - (ds[i].y + ds[i].height + line)) < 1e-6);
                // The whole block, the three blank lines after the picture included, inside the body.
                QVERIFY2(picture.y + picture.height + 3 * line <= bottom + 1e-6,
                         qPrintable(QStringLiteral("%1 + %2 > %3").arg(picture.y).arg(picture.height).arg(bottom)));
                // As tall as the block's room allows.
                QVERIFY(picture.height + 3 * line >= bottom - picture.y - 2 || picture.width >= PageFrame::kWrap - 1);
            } else {
                // The text leaves too little: the picture opens the next page, whole.
                QCOMPARE(picture.page, ds[i].page + 1);
                QCOMPARE(picture.y, PageFrame::kTop);
                QVERIFY(qAbs(picture.height - full.height()) <= 1);
                // The question's text alone left less than a useful picture on its page.
                if (ds[i].page == question->page)
                    QVERIFY(bottom - (ds[i].y + ds[i].height + line) - 3 * line < body / 4);
            }
        }
        QCOMPARE(k, drawn.size());

        // The same print-out as a PDF: as many pages as the recording page began, and
        // every picture stored at the pixels sent: its own, unless finer than 300 per inch.
        QTemporaryDir dir;
        toolkit::Printing::printToPdf(dir.filePath(QStringLiteral("pictures.pdf")));
        w->cmdPrintPictures->press();
        QCOMPARE(testsupport::pdfPages(dir.filePath(QStringLiteral("pictures.pdf"))), job->pageCount());
        QList<QSize> sent;
        k = 0;
        for (int i = 0; i < pictures.size(); ++i) {
            if (pictures[i].isEmpty())
                continue;
            const toolkit::PrintedItem& picture = drawn[k++];
            const QStringList wh = pictures[i].split(QLatin1Char('x'));
            const QSize own(wh[0].toInt(), wh[1].toInt());
            // 300 pixels an inch over the drawn size.
            const QSizeF finest(picture.width * 300 / 72, picture.height * 300 / 72);
            const QSize got = picture.pixels;
            if (own.width() <= finest.width() + 1 && own.height() <= finest.height() + 1) {
                QCOMPARE(got, own);
            } else {
                // Scaled down to 300 per inch in its proportions: no finer, and not coarser either.
                QVERIFY2(got.width() <= finest.width() + 1 && got.height() <= finest.height() + 1,
                         qPrintable(QStringLiteral("%1 x %2").arg(got.width()).arg(got.height())));
                QVERIFY(qAbs(got.width() - finest.width()) <= 1 || qAbs(got.height() - finest.height()) <= 1);
                // The proportions kept to a pixel of the shorter side.
                QVERIFY(qAbs(qint64(got.width()) * own.height() - qint64(got.height()) * own.width())
                        <= std::max(own.width(), own.height()));
            }
            sent << picture.pixels;
        }
        QCOMPARE(testsupport::pdfImageSizes(dir.filePath(QStringLiteral("pictures.pdf"))), sent);
        const QString keep = qEnvironmentVariable("HALVORAN_KEEP_PRINTS");
        if (!keep.isEmpty()) {
            const QString target = QDir(keep).filePath(QStringLiteral("pictures-") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')) + QStringLiteral(".pdf"));
            QFile::remove(target);
            QFile::copy(dir.filePath(QStringLiteral("pictures.pdf")), target);
        }
    }

    // ---------------- flash cards ----------------

    void flashCards_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        QTest::newRow("four cards: one page") << 4 << 1;
        QTest::newRow("five cards") << 5 << 2;
        QTest::newRow("eight cards: two pages") << 8 << 2;
        QTest::newRow("empty set") << 0 << 1;
    }
    void flashCards()
    {
        QFETCH(int, rows);
        QFETCH(int, pages);
        testsupport::AppFolder app;
        {
            auto conn = testsupport::openDatabase(app);
            QVERIFY(conn->exec(QStringLiteral("update Questions set Answer = 'c' where rowid = 2")));
        }
        frmBuild* w = openPrintingCentreOn(QStringLiteral("All"));
        frmMain* main = frmMain::ref();
        useFirstRows(rows);
        if (rows > 1)
            main->cmdNext->press();
        const Shown before = shown(main);
        w->txtFont->setText(QStringLiteral("Serif"));
        w->txtPrintFont->setText(QStringLiteral("12"));
        w->recTextColor->setFillColor(QColor(10, 20, 30));
        w->recTitleColor->setFillColor(QColor(250, 0, 0));
        auto rec = toolkit::Printing::useRecorder();
        w->cmdFlash1->press();
        w->cmdFlash2->press();
        QCOMPARE(rec->opened(), 2);
        QVERIFY(shown(main) == before);
        const auto side1 = rec->jobs()[0];
        const auto side2 = rec->jobs()[1];
        QCOMPARE(side1->pageCount(), pages);
        QCOMPARE(side2->pageCount(), pages);
        QCOMPARE(side1->items.size(), rows);
        QCOMPARE(side2->items.size(), rows);
        auto conn = main->QRT7B;
        for (int n = 1; n <= rows; ++n) {
            const auto& front = side1->items[n - 1];
            const auto& back = side2->items[n - 1];
            QCOMPARE(front.text, testsupport::scalar(*conn, QStringLiteral("select Question from Questions where rowid = ?"), {n}));
            const QString letter = testsupport::scalar(*conn, QStringLiteral("select upper(Answer) from Questions where rowid = ?"), {n});
            QCOMPARE(back.text, testsupport::scalar(*conn, QStringLiteral("select %1 from Questions where rowid = ?").arg(letter), {n}));
            QCOMPARE(front.page, (n - 1) / 4 + 1);
            QCOMPARE(QPointF(front.x, front.y), QPointF(150, 75 + ((n - 1) % 4) * 175));
            QCOMPARE(QPointF(back.x, back.y), QPointF(front.x, front.y));
            QCOMPARE(back.page, front.page);
            QCOMPARE(front.wrapWidth, 288.0);
            QCOMPARE(front.size, 12.0);
            QCOMPARE(front.font, QStringLiteral("Serif"));
            QCOMPARE(front.color, QColor(10, 20, 30));
        }
    }

    void flashCardHelpSpeaksAndStops()
    {
        testsupport::AppFolder app;
        frmBuild* w = openPrintingCentreOn(QStringLiteral("Minerals"));
        toolkit::Speech::clearRecorded();
        w->cmdRead->press();
        QCOMPARE(w->cmdRead->text(), QStringLiteral("Stop"));
        const auto said = toolkit::Speech::recorded();
        QCOMPARE(said.size(), 5);
        QVERIFY(said[0].text.startsWith(QStringLiteral("When making flashcards it is important")));
        QCOMPARE(said[4].text, QStringLiteral("Print side two.  You paper should be in the correct order."));
        for (const auto& u : said)
            QVERIFY(!u.interrupt);
        toolkit::Speech::clearRecorded();
        w->cmdRead->press();
        QCOMPARE(w->cmdRead->text(), QStringLiteral("Help"));
        QCOMPARE(toolkit::Speech::recordedTexts(), QStringList{QStringLiteral(" ")});
        QVERIFY(toolkit::Speech::recorded().first().interrupt);
    }

    // ---------------- terminology print-outs ----------------

    void glossarySortedByTerm_data()
    {
        QTest::addColumn<bool>("numbered");
        QTest::newRow("numbered") << true;
        QTest::newRow("not numbered") << false;
    }
    void glossarySortedByTerm()
    {
        QFETCH(bool, numbered);
        testsupport::AppFolder app;
        frmBuild* w = openPrintingCentreOn(QStringLiteral("Minerals"));
        const auto connection = w->QRT7B;
        w->chkNumbered->setChecked(numbered);
        w->txtPrintFont->setText(QStringLiteral("9"));
        auto rec = toolkit::Printing::useRecorder();
        w->cmdGlossary->press();
        QCOMPARE(w->txtTestTitle->text(), QStringLiteral("Glossary"));
        QCOMPARE(w->QRT7B, connection);
        const auto job = rec->last();
        QStringList expected;
        int n = 0;
        for (auto set = connection->select(QStringLiteral("select terms, def from Terms order by terms")); !set->eof();
             set->moveNext())
            expected << (numbered ? QString::number(++n) + QStringLiteral(") ") : QString()) + set->field("terms")
                            + QStringLiteral("  -  ") + set->field("def");
        QStringList printed;
        for (const auto& it : bodyTexts(*job))
            printed << it.text;
        QCOMPARE(printed, expected);
        QVERIFY(job->pageCount() > 1);
        for (int p = 1; p <= job->pageCount(); ++p) {
            QVERIFY(job->find(QStringLiteral("Glossary"), p));
            QVERIFY(job->find(QString::number(p), p));
        }
        QCOMPARE(w->txtN->text(), QString::number(expected.size()));
        QCOMPARE(w->rs->rowCount(), expected.size());
    }

    void randomTests_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("count");
        QTest::addColumn<int>("entries"); // -1: every term
        QTest::newRow("terminology, 5") << "cmdTermTest" << "5" << 5;
        QTest::newRow("jeopardy, 5") << "cmdRanJep" << " 5 " << 5;
        QTest::newRow("terminology, more than there are") << "cmdTermTest" << "500" << -1;
        QTest::newRow("jeopardy, more than there are") << "cmdRanJep" << "1e9" << -1;
    }
    void randomTests()
    {
        QFETCH(QString, button);
        QFETCH(QString, count);
        QFETCH(int, entries);
        testsupport::AppFolder app;
        frmBuild* w = openPrintingCentreOn(QStringLiteral("Minerals"));
        const auto connection = w->QRT7B;
        const bool jeopardy = button == QLatin1String("cmdRanJep");
        (jeopardy ? w->txtJep : w->txtRanTest)->setText(count);
        auto rec = toolkit::Printing::useRecorder();
        w->findChild<toolkit::PushButton*>(button)->press();
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
        QCOMPARE(w->QRT7B, connection);
        QCOMPARE(w->txtTestTitle->text(), jeopardy ? QStringLiteral("Random Jeopardy Test") : QStringLiteral("Random Terminology Test"));
        const QStringList all = column(*connection, jeopardy ? QStringLiteral("select def from Terms")
                                                             : QStringLiteral("select terms from Terms"));
        if (entries < 0)
            entries = int(all.size());
        const auto body = bodyTexts(*rec->last());
        QCOMPARE(body.size(), 2 * entries);
        QSet<QString> seen;
        const QString separator = jeopardy ? QStringLiteral(")  The Answer Is -->  ") : QStringLiteral(") ");
        for (int i = 0; i < entries; ++i) {
            const auto& entry = body[2 * i];
            const QString prefix = QString::number(i + 1) + separator;
            QVERIFY2(entry.text.startsWith(prefix), qPrintable(entry.text));
            const QString text = entry.text.mid(prefix.size());
            QVERIFY(all.contains(text));
            seen.insert(text);
            const auto& answer = body[2 * i + 1];
            QCOMPARE(answer.text, kAnswerLine);
            QCOMPARE(answer.wrapWidth, 504.0);
            if (answer.page == entry.page)
                QVERIFY(qAbs(answer.y - (entry.y + entry.height + lineHeight(QStringLiteral("System"), 10))) < 1e-6);
        }
        QCOMPARE(seen.size(), entries); // no term twice
    }

    void badCountsAreRefused_data()
    {
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("said");
        const QString numeric = QStringLiteral("You must enter a numeric value.");
        const QString whole = QStringLiteral("You must enter a whole number of questions, 1 or more.");
        QTest::newRow("empty") << "" << numeric;
        QTest::newRow("letters") << "ten" << numeric;
        QTest::newRow("injection") << "5; delete from Terms" << numeric;
        QTest::newRow("zero") << "0" << whole;
        QTest::newRow("negative") << "-3" << whole;
        QTest::newRow("fraction") << "2.5" << whole;
    }
    void badCountsAreRefused()
    {
        QFETCH(QString, count);
        QFETCH(QString, said);
        testsupport::AppFolder app;
        frmBuild* w = openPrintingCentreOn(QStringLiteral("Minerals"));
        w->txtTestTitle->setText(QStringLiteral("Mine"));
        const auto settings = w->rs;
        auto rec = toolkit::Printing::useRecorder();
        for (toolkit::TextField* field : {w->txtRanTest, w->txtJep}) {
            toolkit::MessageLog::clear();
            field->setText(count);
            (field == w->txtJep ? w->cmdRanJep : w->cmdTermTest)->press();
            QCOMPARE(toolkit::MessageLog::shown(), QStringList{said});
            QCOMPARE(field->text(), count);
        }
        QCOMPARE(rec->opened(), 0);
        QCOMPARE(w->txtTestTitle->text(), QStringLiteral("Mine"));
        QCOMPARE(w->rs, settings);
        QCOMPARE(testsupport::scalar(*w->QRT7B, QStringLiteral("select count(*) from Terms")), QStringLiteral("101"));
    }

    void customVocabularyTests_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("custom test") << "cmCustomTest";
        QTest::newRow("custom jeopardy") << "cmdCustomJeopardy";
    }
    void customVocabularyTests()
    {
        QFETCH(QString, button);
        testsupport::AppFolder app;
        {
            auto conn = testsupport::openDatabase(app);
            // In the order the words were added, one of them twice, one definition long.
            const QString longDef = QStringLiteral("a very long definition that wraps ").repeated(8);
            for (const auto& [term, def] : QList<QPair<QString, QString>>{
                     {"Zircon", "a gem"}, {"Agate", longDef}, {"Zircon", "a gem"}})
                QVERIFY(conn->insert(QStringLiteral("Vocab"), {{"Terms", term}, {"Def", def}}));
        }
        frmBuild* w = openPrintingCentreOn(QStringLiteral("Minerals"));
        const bool jeopardy = button == QLatin1String("cmdCustomJeopardy");
        w->optCustomTitle->click();
        w->txtTestTitle->setText(QStringLiteral("My words"));
        auto rec = toolkit::Printing::useRecorder();
        w->findChild<toolkit::PushButton*>(button)->press();
        QCOMPARE(w->txtTestTitle->text(), QStringLiteral("My words")); // a custom title stays
        const auto body = bodyTexts(*rec->last());
        QCOMPARE(body.size(), 6);
        const QStringList terms{"Zircon", "Agate", "Zircon"};
        for (int i = 0; i < 3; ++i) {
            const QString expected = jeopardy
                ? QString::number(i + 1) + QStringLiteral(")  The Answer Is -->  ")
                : QString::number(i + 1) + QStringLiteral(") ") + terms[i];
            QVERIFY2(body[2 * i].text.startsWith(expected), qPrintable(body[2 * i].text));
            QCOMPARE(body[2 * i + 1].text, kAnswerLine);
        }
        QVERIFY(rec->last()->find(QStringLiteral("My words"), 1));
        // The default title is written even for an empty list, which prints nothing.
        {
            auto conn = testsupport::openDatabase(app);
            QVERIFY(conn->exec(QStringLiteral("delete from Vocab")));
        }
        w->optDefaultTitle->click();
        w->findChild<toolkit::PushButton*>(button)->press();
        QCOMPARE(w->txtTestTitle->text(), jeopardy ? QStringLiteral("Custom Jeopardy Vocab Test") : QStringLiteral("Custom Vocab Test"));
        QVERIFY(rec->last()->items.isEmpty());
    }
};

QTEST_MAIN(TestPrintouts)
#include "test_printouts.moc"
