// Another program holds the question file while rows are read, past the busy wait:
// a row that could not be read is never printed or shown as an empty one. A
// print-out of the printing centre is refused with the reason and puts no file in
// place, and once the other program lets go the same click prints every question;
// the terminology library keeps the term it showed, highlighted as it was, and the
// same click shows the chosen term once the file is free.
#include "contents/frmcontents.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "printing/frmbuild.h"
#include "question_window/frmmain.h"
#include "terms/frmterms.h"
#include "otherprogram.h"
#include "printsupport.h"
#include "testsupport.h"
#include "toolkit/dialogs.h"
#include "toolkit/printing.h"
#include "toolkit/seams.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using testsupport::kBusy;
using testsupport::OtherProgram;

const QString kChapter = QStringLiteral("Climate");

// Text as compared with a PDF's: every run of blanks and line ends one blank, and
// the letter pairs a typeface may set as one ligature glyph (which ghostscript
// reads back as another letter) one mark.
QString comparable(QString text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    static const QRegularExpression ligatures(QStringLiteral("ff[il]?|f[il]"));
    return text.replace(QChar(0x00FB), QLatin1Char('#')).replace(ligatures, QStringLiteral("#")).replace(blanks,
                                                                                                      QStringLiteral(" "));
}

// The text of a PDF file as ghostscript reads it, made comparable; empty when it
// cannot be read.
QString pdfText(const QString& path)
{
    const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
    if (gs.isEmpty())
        return QString();
    QProcess read;
    read.start(gs, {QStringLiteral("-q"), QStringLiteral("-dBATCH"), QStringLiteral("-dNOPAUSE"),
                    QStringLiteral("-sDEVICE=txtwrite"), QStringLiteral("-o"), QStringLiteral("-"), path});
    if (!read.waitForFinished(60000) || read.exitCode() != 0)
        return QString();
    return QLatin1Char(' ') + comparable(QString::fromUtf8(read.readAllStandardOutput())) + QLatin1Char(' ');
}

QString oneLine(const QString& text)
{
    return comparable(text).trimmed();
}

// What a whole print-out of the kind must hold, read from the file by another
// connection: every question of the chapter, its correct letter, or every term.
enum class Holds { Questions, Answers, Terms };
QStringList expectedTexts(const testsupport::AppFolder& app, Holds holds)
{
    auto conn = testsupport::openDatabase(app);
    QStringList out;
    if (holds == Holds::Terms) {
        for (auto set = conn->select(QStringLiteral("select terms from Terms")); set && !set->eof(); set->moveNext())
            out << oneLine(set->field(QStringLiteral("terms")));
        return out;
    }
    auto set = conn->select(QStringLiteral("select Question, Answer from Questions where Chapter = ?"), {kChapter});
    for (int n = 1; set && !set->eof(); set->moveNext(), ++n)
        out << (holds == Holds::Questions
                    ? oneLine(set->field(QStringLiteral("Question")))
                    : QStringLiteral(" %1) %2 ").arg(n).arg(set->field(QStringLiteral("Answer")).trimmed()));
    return out;
}

void click(QWidget* widget)
{
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton);
}

} // namespace

class TestBusyRows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        testsupport::init();
        toolkit::Seams::installedFonts = [] { return QStringList(); };
    }
    void cleanup()
    {
        testsupport::closeAllWindows();
        toolkit::Printing::cancelAll();
        toolkit::MessageLog::clear();
    }

    // The file is taken before the button is clicked, or while the print dialog is
    // up (after the print-out chose its rows: the terminology print-outs select
    // them before the dialog).
    void aPrintOutWhoseRowsCannotBeReadIsRefused_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("takenInDialog");
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("holds");
        QTest::newRow("test with answers") << "optAnswers" << "cmdBuild" << false << "The questions"
                                           << int(Holds::Questions);
        QTest::newRow("answer key") << "" << "cmdAnswers" << false << "The questions" << int(Holds::Answers);
        QTest::newRow("flash cards, taken in the dialog") << "" << "cmdFlash1" << true << "The questions"
                                                          << int(Holds::Questions);
        QTest::newRow("glossary, taken in the dialog") << "" << "cmdGlossary" << true << "The terms"
                                                       << int(Holds::Terms);
    }
    void aPrintOutWhoseRowsCannotBeReadIsRefused()
    {
        QFETCH(QString, option);
        QFETCH(QString, button);
        QFETCH(bool, takenInDialog);
        QFETCH(QString, what);
        QFETCH(int, holds);
        testsupport::AppFolder app;
        const QStringList expected = expectedTexts(app, Holds(holds));
        QVERIFY(expected.size() > 3);
        frmBuild* w = testsupport::openPrintingCentreOn(kChapter);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        if (!option.isEmpty())
            click(w->findChild<QWidget*>(option));
        QWidget* print = w->findChild<QWidget*>(button);
        QVERIFY(print && print->isEnabled());
        const QString shownQuestion = frmMain::ref()->txtQuestion->text();

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("printout.pdf"));
        OtherProgram other(app.file(QStringLiteral("QRT7B.rsd")));
        bool taken = false;
        if (takenInDialog) {
            toolkit::Printing::setOpener([&] {
                taken = other.take();
                return toolkit::Printing::pdfPage(path);
            });
        } else {
            taken = other.take();
            toolkit::Printing::printToPdf(path);
        }
        click(print);
        QVERIFY(taken);

        // Said once, with the reason; no file, not even one beside it.
        QCOMPARE(toolkit::MessageLog::shown(), QStringList{what + QStringLiteral(" could not be printed: ") + kBusy});
        QVERIFY(!QFile::exists(path));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        QCOMPARE(frmMain::ref()->txtQuestion->text(), shownQuestion);

        // Once the other program lets go, the same click prints the whole print-out.
        other.letGo();
        toolkit::MessageLog::clear();
        toolkit::Printing::printToPdf(path);
        click(print);
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
        const QString text = pdfText(path);
        QVERIFY(!text.isEmpty());
        for (const QString& piece : expected)
            QVERIFY2(text.contains(piece), qPrintable(piece));
    }

    // The question list report of the table of contents ("Print"), the file taken
    // while the print dialog is up, before the report reads its questions and
    // figures: no page, not even the summary page, and the whole report once the
    // file is free.
    void aReportWhoseQuestionsCannotBeReadIsRefused()
    {
        testsupport::AppFolder app;
        QStringList wrong;
        {
            auto conn = testsupport::openDatabase(app);
            QVERIFY(conn->exec(QStringLiteral("update Questions set X = 'X' where Chapter = ?"), {kChapter}));
            QVERIFY(conn->exec(QStringLiteral("update Settings1 set Chapter = ?"), {kChapter}));
        }
        wrong = expectedTexts(app, Holds::Questions);
        QVERIFY(wrong.size() > 3);
        frmContents* contents = frmContents::ref();
        QVERIFY(QTest::qWaitForWindowExposed(contents));

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("report.pdf"));
        OtherProgram other(app.file(QStringLiteral("QRT7B.rsd")));
        bool taken = false;
        toolkit::Printing::setOpener([&] {
            taken = other.take();
            return toolkit::Printing::pdfPage(path);
        });
        click(contents->cmdReport2);
        QVERIFY(taken);
        QCOMPARE(toolkit::MessageLog::shown(),
                 QStringList{QStringLiteral("The questions could not be printed: ") + kBusy});
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());

        other.letGo();
        toolkit::MessageLog::clear();
        toolkit::Printing::printToPdf(path);
        click(contents->cmdReport2);
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
        const QString text = pdfText(path);
        QVERIFY(text.contains(QStringLiteral("Report For User")));
        for (const QString& piece : wrong)
            QVERIFY2(text.contains(piece), qPrintable(piece));
    }

    // A term chosen in the list while its read is refused: the fields keep the term
    // they showed and the list highlights it again; after the lock the same click
    // shows the chosen term.
    void aTermThatCannotBeReadLeavesTheTermShown_data()
    {
        QTest::addColumn<bool>("chosenBefore");
        QTest::newRow("a term chosen before") << true;
        QTest::newRow("the term shown at opening") << false;
    }
    void aTermThatCannotBeReadLeavesTheTermShown()
    {
        QFETCH(bool, chosenBefore);
        testsupport::AppFolder app;
        frmTerms* w = frmTerms::ref();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QVERIFY(w->List1->count() > 2);
        const QString first = w->List1->item(0)->text();
        if (chosenBefore) {
            testsupport::clickRow(w->List1, first);
            QCOMPARE(w->txtTerm->text(), first);
        }
        const QString term = w->txtTerm->text();
        const QString def = w->txtDef->toPlainText();
        QVERIFY(!term.isEmpty() && !def.isEmpty());
        // A term other than the one shown.
        QString other = w->List1->item(w->List1->count() - 1)->text();
        if (other == term)
            other = w->List1->item(1)->text();
        QVERIFY(other != term);

        OtherProgram holder(app.file(QStringLiteral("QRT7B.rsd")));
        QVERIFY(holder.take());
        testsupport::clickRow(w->List1, other);
        QCOMPARE(toolkit::MessageLog::shown(), QStringList{QStringLiteral("The term could not be read: ") + kBusy});
        QCOMPARE(w->txtTerm->text(), term);
        QCOMPARE(w->lblTerm->text(), term);
        QCOMPARE(w->txtDef->toPlainText(), def);
        QCOMPARE(w->lblDef->text(), def);
        // The highlight goes back once the click has been handled.
        const auto highlighted = [w] {
            QStringList rows;
            for (const QListWidgetItem* item : w->List1->selectedItems())
                rows << item->text();
            return rows;
        };
        QTRY_COMPARE(highlighted(), chosenBefore ? QStringList{first} : QStringList());
        QCOMPARE(w->List1->currentItem() ? w->List1->currentItem()->text() : QString(),
                 chosenBefore ? first : QString());
        QCOMPARE(w->txtTerm->text(), term);

        // Free again: the same click shows the chosen term.
        holder.letGo();
        toolkit::MessageLog::clear();
        testsupport::clickRow(w->List1, other);
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
        QCOMPARE(w->txtTerm->text(), other);
        QCOMPARE(w->lblTerm->text(), other);
        QVERIFY(!w->txtDef->toPlainText().isEmpty());
        QCOMPARE(w->List1->selectedItems().size(), 1);
        QCOMPARE(w->List1->selectedItems().first()->text(), other);
    }
};

QTEST_MAIN(TestBusyRows)
#include "test_busy_rows.moc"
