// The printed tests of the printing centre, drawn on the recording page: the four
// variants' blocks, page breaks with long questions, choices and notes, the page
// numbers, the look read from the window, the answer sheets, Cancel, the question
// window left where it was, and one real PDF.
#include "database/connection.h"
#include "database/recordset.h"
#include "printing/frmbuild.h"
#include "printing/pageframe.h"
#include "question_window/frmmain.h"
#include "printsupport.h"
#include "testsupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {
using testsupport::openPrintingCentreOn;
using testsupport::useFirstRows;
using testsupport::footerTop;
using testsupport::pdfPages;

// One row of the Questions table. The notes come from the "Memo" column.
struct Question {
    QString question, a, b, c, d, answer, notes, chapter;
};

// Reads a chapter's questions in the order the select returns them. A null set gives an empty
// list, because the loop checks the set before `eof`.
QList<Question> questionsOf(db::Connection& conn, const QString& chapter)
{
    QList<Question> out;
    auto set = conn.select(QStringLiteral("select * from Questions where Chapter = ?"), {chapter});
    for (; set && !set->eof(); set->moveNext())
        out << Question{set->field("Question"), set->field("A"), set->field("B"), set->field("C"), set->field("D"),
                        set->field("Answer"), set->field("Memo"), set->field("Chapter")};
    return out;
}

} // namespace

class TestPrintedTests : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        testsupport::init();
        // For every test in this class, the installed-font seam reports no fonts.
        toolkit::Seams::installedFonts = [] { return QStringList(); };
    }
    void cleanup()
    {
        // After each test, all windows are closed and all print jobs cancelled, so the next test
        // starts with no open window or pending job.
        testsupport::closeAllWindows();
        toolkit::Printing::cancelAll();
    }

    void eachVariantPrintsItsBlocks_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("answers");
        QTest::addColumn<bool>("notes");
        QTest::newRow("without answers") << "optNoAnswers" << false << false;
        QTest::newRow("with answers") << "optAnswers" << true << false;
        QTest::newRow("with notes") << "optNotes" << false << true;
        QTest::newRow("notes and answers") << "optNotesAnswers" << true << true;
    }
    void eachVariantPrintsItsBlocks()
    {
        QFETCH(QString, option);
        QFETCH(bool, answers);
        QFETCH(bool, notes);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const QList<Question> qs = questionsOf(*conn, QStringLiteral("Climate"));
        frmBuild* w = openPrintingCentreOn(QStringLiteral("Climate"));
        w->txtTestTitle->setText(QStringLiteral("Quiz"));
        w->recTitleColor->setFillColor(QColor(0, 0, 200));
        w->recTextColor->setFillColor(QColor(30, 30, 30));
        w->txtFont->setText(QStringLiteral("Serif"));
        w->txtPrintFont->setText(QStringLiteral("12"));
        // The recorder is installed before Build is pressed so the job is drawn on it. The variant
        // is chosen by clicking the radio button whose object name is in the row.
        auto rec = toolkit::Printing::useRecorder();
        w->findChild<toolkit::RadioButton*>(option)->click();
        w->cmdBuild->press();
        QCOMPARE(rec->opened(), 1);
        const auto job = rec->last();
        QVERIFY(job->finished);

        QStringList expected;
        // The expected body order per question is the numbered question and four choices, then the
        // answer line and the notes line when the variant has them. For example, "1) …", "A) …"
        // through "D) …", then "Answer -->  B".
        for (int i = 0; i < qs.size(); ++i) {
            const Question& q = qs[i];
            expected << QStringLiteral("%1) %2").arg(i + 1).arg(q.question) << "A) " + q.a << "B) " + q.b
                     << "C) " + q.c << "D) " + q.d;
            if (answers)
                expected << "Answer -->  " + q.answer;
            if (notes)
                expected << "Notes) " + q.notes;
        }
        QStringList body;
        for (const auto& it : job->items)
            if (it.y >= PageFrame::kTop && it.y < PageFrame::kFooterY) {
                body << it.text;
                QCOMPARE(it.size, 12.0);
                QCOMPARE(it.color, QColor(30, 30, 30));
                QCOMPARE(it.font, QStringLiteral("Serif"));
                QCOMPARE(it.x, 50.0);
            }
        QCOMPARE(body, expected);
        // On every page, the title and footer are in the title colour and the page number is in
        // the text colour.
        for (int p = 1; p <= job->pageCount(); ++p) {
            const auto* title = job->find(QStringLiteral("Quiz"), p);
            QVERIFY(title);
            QCOMPARE(title->color, QColor(0, 0, 200));
            QCOMPARE(job->find(QStringLiteral("Marrowdene Software"), p)->color, QColor(0, 0, 200));
            QCOMPARE(job->find(QString::number(p), p)->color, QColor(30, 30, 30));
        }
        // The question window's `txtN` ends at the number of questions printed.
        QCOMPARE(frmMain::ref()->txtN->text(), QString::number(qs.size()));
    }

    void longTextsNeverRunOverTheFooter_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("repeat");
        QTest::newRow("long questions") << "Question" << 60;
        QTest::newRow("long choices") << "C" << 80;
        QTest::newRow("notes longer than a page") << "Memo" << 700;
    }
    void longTextsNeverRunOverTheFooter()
    {
        QFETCH(QString, column);
        QFETCH(int, repeat);
        testsupport::AppFolder app;
        {
            auto conn = testsupport::openDatabase(app);
            // The column name is pasted in with `arg` because SQL cannot bind identifiers. The
            // appended text and the chapter are bound values.
            QVERIFY(conn->exec(QStringLiteral("update Questions set \"%1\" = \"%1\" || ' ' || ? where Chapter = ?")
                                   .arg(column),
                               {QStringLiteral("more words here ").repeated(repeat), QStringLiteral("Climate")}));
        }
        frmBuild* w = openPrintingCentreOn(QStringLiteral("Climate"));
        w->txtPrintFont->setText(QStringLiteral("11"));
        auto rec = toolkit::Printing::useRecorder();
        w->PrintAnswersAndNotes();
        const auto job = rec->last();
        QVERIFY(job->pageCount() > 3);
        const double bottom = footerTop();
        int blocks = 0;
        for (const auto& it : job->items) {
            if (it.y < PageFrame::kTop || it.y >= PageFrame::kFooterY)
                continue;
            ++blocks;
            QVERIFY2(it.y + it.height <= bottom + 1e-6,
                     qPrintable(QStringLiteral("page %1: %2 + %3").arg(it.page).arg(it.y).arg(it.height)));
        }
        // At least 105 body items: fifteen questions with seven blocks each (question, four
        // choices, answer and notes).
        QVERIFY(blocks >= 15 * 7);
        for (int p = 1; p <= job->pageCount(); ++p) {
            QVERIFY(job->find(QString::number(p), p));
            QVERIFY(job->find(w->txtTestTitle->text(), p));
        }
    }

    void printSizeReadsTheLeadingNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("size");
        // The size is the leading whole number of the text. Leading blanks are skipped and a
        // fraction is dropped. No number, zero or a negative value falls back to 10.
        QTest::newRow("a number") << "14" << 14.0;
        QTest::newRow("number and letters") << "13pt" << 13.0;
        QTest::newRow("fraction made whole") << "12.7" << 12.0;
        QTest::newRow("leading blanks") << "  9" << 9.0;
        QTest::newRow("no number") << "big" << 10.0;
        QTest::newRow("empty") << "" << 10.0;
        QTest::newRow("zero") << "0" << 10.0;
        QTest::newRow("negative") << "-4" << 10.0;
    }
    void printSizeReadsTheLeadingNumber()
    {
        QFETCH(QString, text);
        QFETCH(double, size);
        testsupport::AppFolder app;
        frmBuild* w = openPrintingCentreOn(QStringLiteral("Climate"));
        // Limiting the set to two rows gives exactly two "A) " items to check.
        useFirstRows(2);
        w->txtPrintFont->setText(text);
        auto rec = toolkit::Printing::useRecorder();
        w->PrintQuestions();
        const auto choices = rec->last()->startingWith(QStringLiteral("A) "));
        QCOMPARE(choices.size(), 2);
        QCOMPARE(choices.first().size, size);
        QCOMPARE(choices.last().size, size);
        // No message is shown for any input, including the bad ones.
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
    }

    void theQuestionWindowStaysWhereItWas()
    {
        testsupport::AppFolder app;
        frmBuild* w = openPrintingCentreOn(QStringLiteral("Minerals"));
        frmMain* main = frmMain::ref();
        // Four presses of Next leave the window on the fifth question, which `txtSet` shows as
        // "5".
        for (int i = 0; i < 4; ++i)
            main->cmdNext->press();
        const QString question = main->txtQuestion->text();
        const int progress = main->ProgressBar1->value();
        QCOMPARE(main->txtSet->text(), QStringLiteral("5"));
        auto rec = toolkit::Printing::useRecorder();
        w->optNotesAnswers->click();
        w->cmdBuild->press();
        w->cmdBuild->press(); // twice: two jobs
        QCOMPARE(rec->opened(), 2);
        // Identical texts show the second job also starts from the set's first question rather
        // than where the first job ended.
        QCOMPARE(rec->jobs()[0]->texts(), rec->jobs()[1]->texts());
        // The set printed from its first question, the window still on the fifth.
        QVERIFY(rec->last()->find(QStringLiteral("1) ") + testsupport::scalar(*main->QRT7B,
            QStringLiteral("select Question from Questions where Chapter = 'Minerals' limit 1"))));
        // Position 4 counts from zero, so it is the fifth row, matching `txtSet` "5" and ID "5".
        QCOMPARE(main->rs->position(), 4);
        QCOMPARE(main->txtSet->text(), QStringLiteral("5"));
        QCOMPARE(main->wq->field(QStringLiteral("ID")), QStringLiteral("5"));
        QCOMPARE(main->txtQuestion->text(), question);
        QCOMPARE(main->ProgressBar1->value(), progress);
        QVERIFY(w->optNotesAnswers->isChecked());
        QVERIFY(w->cmdBuild->isEnabled());
    }

    void cancelPrintsAndChangesNothing()
    {
        testsupport::AppFolder app;
        frmBuild* w = openPrintingCentreOn(QStringLiteral("Minerals"));
        frmMain* main = frmMain::ref();
        main->cmdNext->press();
        main->txtN->setText(QStringLiteral("before N"));
        main->txtP->setText(QStringLiteral("before P"));
        w->txtP->setText(QStringLiteral("sheet P"));
        int asked = 0;
        // An opener that returns no page stands in for a cancelled print. It counts how often a
        // page is asked for.
        toolkit::Printing::setOpener([&asked] {
            ++asked;
            return std::unique_ptr<toolkit::Page>();
        });
        w->optAnswers->click();
        w->cmdBuild->press();
        w->AnswerSheet();
        w->cmdAnswerSheet->press();
        // Three print paths are tried: Build, the AnswerSheet method and the answer-sheet button.
        // Each asks for a page once, and none may change any field.
        QCOMPARE(asked, 3);
        QCOMPARE(main->txtN->text(), QStringLiteral("before N"));
        QCOMPARE(main->txtP->text(), QStringLiteral("before P"));
        QCOMPARE(w->txtP->text(), QStringLiteral("sheet P"));
        // Position 1 is the row reached by the single Next press.
        QCOMPARE(main->rs->position(), 1);
        QVERIFY(w->optAnswers->isChecked());
        QVERIFY(w->cmdBuild->isEnabled());
    }

    void emptySetPrintsNothing()
    {
        testsupport::AppFolder app;
        frmBuild* w = openPrintingCentreOn(QStringLiteral("Minerals"));
        frmMain* main = frmMain::ref();
        // "WHERE 0" selects no rows, so the new set is empty.
        QVERIFY(main->startNewSet(main->QRT7B->select(QStringLiteral("SELECT * FROM Questions WHERE 0"))));
        auto rec = toolkit::Printing::useRecorder();
        w->PrintAnswersAndNotes();
        // A job is still opened, but it gets no items and is never sent.
        QCOMPARE(rec->opened(), 1);
        QVERIFY(rec->last()->items.isEmpty());
        QVERIFY(!rec->last()->sent);
    }

    // "Print Answer Sheets": 25 cells a column, four columns a page, numbered on.
    void answerSheetGrid_data()
    {
        // A page holds 100 cells, as four columns of 25, so 101 rows need a second page.
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("pages");
        QTest::newRow("one row") << 1 << 1;
        QTest::newRow("26 rows: a second column") << 26 << 1;
        QTest::newRow("100 rows fill page 1 alone") << 100 << 1;
        QTest::newRow("101 rows") << 101 << 2;
        QTest::newRow("190 rows") << 190 << 2;
    }
    void answerSheetGrid()
    {
        QFETCH(int, rows);
        QFETCH(int, pages);
        testsupport::AppFolder app;
        frmBuild* w = openPrintingCentreOn(QStringLiteral("All"));
        useFirstRows(rows);
        w->txtTestTitle->setText(QStringLiteral("Sheet"));
        w->recTitleColor->setFillColor(QColor(200, 0, 0));
        w->recTextColor->setFillColor(QColor(0, 90, 0));
        w->txtFont->setText(QStringLiteral("Serif"));
        auto rec = toolkit::Printing::useRecorder();
        const int shown = frmMain::ref()->rs->position();
        w->cmdAnswerSheet->press();
        const auto job = rec->last();
        QCOMPARE(job->pageCount(), pages);
        QCOMPARE(w->txtP->text(), QString::number(pages));
        QCOMPARE(frmMain::ref()->rs->position(), shown);
        // A separate recording page measures the Serif line height that the expected cell
        // positions use.
        toolkit::RecordingPage probe(std::make_shared<toolkit::PageRecording>());
        probe.setTextFont(QStringLiteral("Serif"));
        const double h = probe.textHeight();
        // 612 / 4 is 153 exactly, the column width.
        const double columnWidth = int(612 / 4);
        for (int n = 1; n <= rows; ++n) {
            const auto* cell = job->find(QString::number(n) + QStringLiteral(")  A   B   C   D"));
            QVERIFY2(cell, qPrintable(QString::number(n)));
            // For example, n = 127 gives index 26: page 2, column 1 at x 30 + 153 = 183, row 1 at
            // y 50 + 2h.
            const int index = (n - 1) % 100;
            QCOMPARE(cell->page, (n - 1) / 100 + 1);
            QCOMPARE(cell->x, 30 + (index / 25) * columnWidth);
            // Rows are two line heights apart. A tolerance is used because h may be fractional.
            QVERIFY(qAbs(cell->y - (50 + (index % 25) * 2 * h)) < 1e-6);
            QCOMPARE(cell->color, QColor(0, 90, 0));
            QCOMPARE(cell->font, QStringLiteral("Serif"));
        }
        for (int p = 1; p <= pages; ++p) {
            const auto* title = job->find(QStringLiteral("Sheet"), p);
            QVERIFY(title);
            // Answer sheets use a 30 margin instead of the test's 50.
            QCOMPARE(QPointF(title->x, title->y), QPointF(30, 20));
            QCOMPARE(job->find(QStringLiteral("Marrowdene Software"), p)->x, 30.0);
            QCOMPARE(job->find(QString::number(p), p)->color, QColor(200, 0, 0)); // in the title colour
        }
    }

    void answerSheetMethodTitlesLaterPagesByChapter()
    {
        testsupport::AppFolder app;
        frmBuild* w = openPrintingCentreOn(QStringLiteral("All"));
        w->txtTestTitle->setText(QStringLiteral("Sheet One"));
        auto rec = toolkit::Printing::useRecorder();
        // The AnswerSheet method prints cells as "n)  A B C D" with single spaces, unlike the
        // button's grid. Page 1 is titled from the test title, and later pages by the chapter of
        // their first cell's question.
        w->AnswerSheet();
        const auto job = rec->last();
        QVERIFY(job->pageCount() >= 3);
        auto conn = testsupport::openDatabase(app);
        QStringList chapters;
        for (auto set = conn->select(QStringLiteral("select Chapter from Questions")); !set->eof(); set->moveNext())
            chapters << set->field(QStringLiteral("Chapter"));
        const double bottom = footerTop();
        for (int p = 1; p <= job->pageCount(); ++p) {
            const auto items = job->itemsOnPage(p);
            const auto first = std::find_if(items.begin(), items.end(), [](const auto& it) { return it.y == 50; });
            QVERIFY(first != items.end());
            QVERIFY(first->text.endsWith(QStringLiteral(")  A B C D")));
            QCOMPARE(first->size, 10.0);
            const int n = first->text.section(QLatin1Char(')'), 0, 0).toInt();
            // Indexing `chapters` by n − 1 ties cell n to the nth row that the select returns.
            const QString title = p == 1 ? QStringLiteral("Sheet One") : chapters[n - 1];
            QVERIFY2(job->find(title, p) && job->find(title, p)->y == 20, qPrintable(title));
            for (const auto& it : items)
                if (it.y >= 50 && it.y < 730)
                    QVERIFY(it.y + it.height <= bottom + 1e-6);
        }
        // The last question's cell appears exactly once.
        QCOMPARE(job->startingWith(QString::number(chapters.size()) + QStringLiteral(")  A B C D")).size(), 1);
    }

    // From the question window's Print button to a PDF file whose pages are those
    // the recording page counts.
    void printsARealPdf()
    {
        testsupport::AppFolder app;
        frmMain* main = testsupport::openQuestionWindowOn(QStringLiteral("All"));
        main->cmdBuild->press();
        QVERIFY(frmBuild::isOpen());
        frmBuild* w = frmBuild::ref();
        w->optAnswers->click();
        auto rec = toolkit::Printing::useRecorder();
        w->cmdBuild->press();
        const int pages = rec->last()->pageCount();
        QVERIFY(pages > 5);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("test.pdf"));
        // After `printToPdf`, pressing Build again writes the same test to `path`. The file's page
        // count must equal the recorder's.
        toolkit::Printing::printToPdf(path);
        w->cmdBuild->press();
        QCOMPARE(pdfPages(path), pages);
    }
};

QTEST_MAIN(TestPrintedTests)
#include "test_printed_tests.moc"
