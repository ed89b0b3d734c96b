// The printed page frame: header, footer and page numbers, the body column from
// y 50, the item's page-break test, blocks that move or split so that nothing runs
// over the footer or off the paper, and the summary page.
#include "printing/pageframe.h"
#include "testsupport.h"
#include "toolkit/printing.h"

#include <QLineEdit>
#include <QtTest>

namespace {

const QColor kRed(255, 0, 0);
const QColor kGrey(51, 51, 51);

// Holds what each test needs: a recording page whose output `rec` keeps for later checks, and the
// two line edits that PageFrame fills with the page and item numbers. The first test reads both
// edits back as "1" after one item.
struct Fixture {
    // `rec` is shared between the fixture and the page, so everything the page draws can still be
    // read here after printing.
    std::shared_ptr<toolkit::PageRecording> rec = std::make_shared<toolkit::PageRecording>();
    std::unique_ptr<toolkit::RecordingPage> page;
    QLineEdit pageField;
    QLineEdit itemField;
    QString title = QStringLiteral("Chapter One");
    // Counts the calls to the title callback. It goes up by one each time PageFrame asks for the
    // title.
    int titleReads = 0;

    // The default paper is 612 by 792. With 50 on each side, that leaves a body column 468 wide
    // (612 − 2 × 50), the wrap width the tests expect.
    explicit Fixture(QSizeF paper = QSizeF(612, 792))
        : page(std::make_unique<toolkit::RecordingPage>(rec, paper))
    {
    }
    // Builds the frame settings from the fixture's own fields. If `bodySize` is left unset, the
    // body prints at 10, as the first test shows. `reserve` is the number of text heights the
    // break test adds below an item's first line.
    PageFrame::Params params(std::optional<double> bodySize = std::nullopt, int reserve = 13)
    {
        PageFrame::Params p;
        // The title is a callback that captures `this`. Changing `title` between items therefore
        // changes what later pages show, and the fixture must outlive any frame built from these
        // settings.
        p.title = [this] {
            ++titleReads;
            return title;
        };
        p.titleColor = kRed;
        p.textColor = kGrey;
        p.bodySize = bodySize;
        p.pageField = &pageField;
        p.itemField = &itemField;
        p.reserveLines = reserve;
        return p;
    }
    // One question-like item: numbered first line, four choices.
    void item(PageFrame& frame, const QString& question, const QString& choice = QStringLiteral("choice"))
    {
        // Calls run in item order: BeginItem first, then FitItem on the numbered first line so the
        // page-break test runs before anything of the item prints, then the blocks. Judging by the
        // first test, a trailing 1 adds one blank line after that block.
        frame.BeginItem();
        // The item field is read after BeginItem, because that is when it holds this item's
        // number. The first item reads "1" and prints "1) question".
        const QString first = itemField.text() + QStringLiteral(") ") + question;
        frame.FitItem(first);
        frame.PrintBlock(first, 1);
        frame.PrintBlock(QStringLiteral("A) ") + choice);
        frame.PrintBlock(QStringLiteral("B) ") + choice);
        frame.PrintBlock(QStringLiteral("C) ") + choice);
        frame.PrintBlock(QStringLiteral("D) ") + choice, 1);
    }
    // The body items: everything but the title, footer and page number.
    QList<toolkit::PrintedItem> body() const
    {
        // Keeps only items whose y lies in [kTop, kFooterY). This drops the title at y 20 and the
        // footer and page number at 730.
        QList<toolkit::PrintedItem> out;
        for (const auto& it : rec->items)
            if (it.y >= PageFrame::kTop && it.y < PageFrame::kFooterY)
                out << it;
        return out;
    }
    double footerTop()
    {
        // The lowest y a body item may reach is the footer's y minus one line at size 10, the
        // footer's size. The page's current size is restored afterwards, so measuring leaves later
        // text sizes unchanged.
        const double size = page->textSize();
        page->setTextSize(10);
        const double top = PageFrame::kFooterY - page->textHeight();
        page->setTextSize(size);
        return top;
    }
};

QString words(int count)
{
    // Joins `count` distinct words "word0 word1 …", so wrapped lines differ from one another and
    // can be matched one by one. A count of 0 gives an empty string.
    QStringList w;
    for (int i = 0; i < count; ++i)
        w << QStringLiteral("word%1").arg(i);
    return w.join(QLatin1Char(' '));
}

} // namespace

class TestPageFrame : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::init(); }

    void oneShortItemPrintsOnePageWithItsFrame()
    {
        Fixture f;
        PageFrame frame(*f.page, f.params());
        f.item(frame, QStringLiteral("What is a verb?"));

        QCOMPARE(f.rec->pageCount(), 1);
        const auto* title = f.rec->find(QStringLiteral("Chapter One"));
        QVERIFY(title);
        QCOMPARE(QPointF(title->x, title->y), QPointF(50, 20));
        QCOMPARE(title->size, 15.0);
        QCOMPARE(title->color, kRed);
        QCOMPARE(title->wrapWidth, 0.0);
        const auto* footer = f.rec->find(QStringLiteral("Marrowdene Software"));
        QVERIFY(footer);
        // The footer and the page number share y 730. The number sits at x 300, near the middle of
        // the 612-wide paper.
        QCOMPARE(QPointF(footer->x, footer->y), QPointF(50, 730));
        QCOMPARE(footer->size, 10.0);
        QCOMPARE(footer->color, kRed); // the footer in the title colour
        const auto* number = f.rec->find(QStringLiteral("1"));
        QVERIFY(number);
        QCOMPARE(QPointF(number->x, number->y), QPointF(300, 730));
        QCOMPARE(number->color, kGrey);
        const auto* first = f.rec->find(QStringLiteral("1) What is a verb?"));
        QVERIFY(first);
        QCOMPARE(QPointF(first->x, first->y), QPointF(50, 50));
        // 468 is the paper width 612 less the 50 margin on both sides.
        QCOMPARE(first->wrapWidth, 468.0);
        QCOMPARE(first->size, 10.0); // no body size: 10
        QCOMPARE(first->color, kGrey);
        // The choice follows the question's height and one blank line.
        const auto* a = f.rec->find(QStringLiteral("A) choice"));
        QVERIFY(a);
        // The choice starts below the question's full wrapped height, plus one more text height
        // for the blank line.
        QCOMPARE(a->y, 50 + first->height + f.page->textHeight());
        QCOMPARE(f.itemField.text(), QStringLiteral("1"));
        QCOMPARE(f.pageField.text(), QStringLiteral("1"));
    }

    void pagesAreNumberedAndNothingRunsOverTheFooter_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("questionWords");
        QTest::addColumn<int>("choiceWords");
        QTest::addColumn<double>("bodySize");
        // The rows grow from many small blocks to blocks far taller than a page. The last row, 900
        // words at size 12, forces blocks to split across pages.
        QTest::newRow("many short items") << 60 << 8 << 2 << 10.0;
        QTest::newRow("long questions") << 25 << 150 << 4 << 10.0;
        QTest::newRow("long choices, large body") << 12 << 10 << 120 << 16.0;
        QTest::newRow("choices longer than a page") << 3 << 10 << 900 << 12.0;
    }
    void pagesAreNumberedAndNothingRunsOverTheFooter()
    {
        QFETCH(int, items);
        QFETCH(int, questionWords);
        QFETCH(int, choiceWords);
        QFETCH(double, bodySize);
        Fixture f;
        PageFrame frame(*f.page, f.params(bodySize));
        for (int i = 0; i < items; ++i)
            f.item(frame, words(questionWords), words(choiceWords));

        const int pages = f.rec->pageCount();
        // Each row must produce several pages, or the per-page and footer checks below would test
        // little.
        QVERIFY(pages > 1);
        const double bottom = f.footerTop();
        for (int p = 1; p <= pages; ++p) {
            // Every page: its own number, its title and footer.
            const auto* number = f.rec->find(QString::number(p), p);
            // Page number p is looked for on page p itself, so a number printed on the wrong page
            // fails.
            QVERIFY2(number && number->y == 730 && number->x == 300, qPrintable(QString::number(p)));
            QVERIFY(f.rec->find(QStringLiteral("Chapter One"), p));
            QVERIFY(f.rec->find(QStringLiteral("Marrowdene Software"), p));
        }
        for (const auto& it : f.body()) {
            // The small tolerance absorbs floating-point error in summed line heights.
            QVERIFY2(it.y + it.height <= bottom + 1e-6,
                     qPrintable(QStringLiteral("page %1 y %2 h %3").arg(it.page).arg(it.y).arg(it.height)));
            QCOMPARE(it.size, bodySize);
            QVERIFY(it.y >= PageFrame::kTop);
        }
        // Every item printed once, numbered 1..items in order.
        const auto firsts = f.rec->startingWith(QString());
        int expected = 1;
        for (const auto& it : firsts)
            if (it.text.startsWith(QString::number(expected) + QStringLiteral(") ")))
                ++expected;
        QCOMPARE(expected, items + 1);
        QCOMPARE(f.itemField.text(), QString::number(items));
        // Between items the page field holds the number a next page would get.
        QVERIFY(f.pageField.text().toInt() == pages + 1 || f.pageField.text().toInt() == pages);
        // The counter runs one ahead of the pages printed, e.g. 3 after two pages.
        QCOMPARE(frame.pageCounter(), pages + 1);
    }

    void blockTallerThanAPageIsSplitWithEveryLineOnce()
    {
        Fixture f;
        PageFrame frame(*f.page, f.params(10));
        const QString huge = words(2500);
        // The reference wrap at width 468 lets the comparison prove that no line is lost or
        // repeated where the block is split.
        const QStringList expected = f.page->wrapLines(huge, 468);
        frame.BeginItem();
        frame.FitItem(QStringLiteral("1) q"));
        frame.PrintBlock(QStringLiteral("1) q"), 1);
        frame.PrintBlock(huge);

        QStringList printed;
        int lastPage = 0;
        for (const auto& it : f.body()) {
            if (it.text == QStringLiteral("1) q"))
                continue;
            // Strictly rising page numbers mean at most one part of the block per page.
            QVERIFY(it.page > lastPage); // one part a page
            lastPage = it.page;
            printed << it.lines;
        }
        QCOMPARE(printed, expected);
        QVERIFY(f.rec->pageCount() >= 3);
    }

    void blockThatDoesNotFitTheRestMovesWhole()
    {
        Fixture f;
        PageFrame frame(*f.page, f.params(10));
        frame.BeginItem();
        frame.FitItem(QStringLiteral("1) q"));
        // At y 600, the room left above the footer is smaller than the 200-word block, as `fits`
        // confirms before printing.
        frame.setY(600);
        const QString block = words(200); // several lines, far less than a page
        QVERIFY(!frame.fits(f.page->stringHeight(block, 468)));
        frame.PrintBlock(block);
        const auto* it = f.rec->find(block);
        QVERIFY(it);
        // The block is not split. All of it moves to the top of page 2, at y 50.
        QCOMPARE(it->page, 2);
        QCOMPARE(it->y, 50.0);
        QCOMPARE(it->size, 10.0);
        QCOMPARE(it->color, kGrey);
        QVERIFY(f.rec->find(QStringLiteral("2"), 2)); // the new page carries its number
    }

    // The break test: the first line and K text heights must end at or above the
    // body's bottom (here the paper, shorter than the footer line).
    void fitItemBoundary_data()
    {
        // With overshoot 0, the first line plus five text heights ends exactly at 400, the paper's
        // bottom, and stays on page 1. One unit more sends the item to page 2.
        QTest::addColumn<double>("overshoot");
        QTest::addColumn<int>("expectedPage");
        QTest::newRow("ends exactly at the bottom") << 0.0 << 1;
        QTest::newRow("one unit more") << 1.0 << 2;
    }
    void fitItemBoundary()
    {
        QFETCH(double, overshoot);
        QFETCH(int, expectedPage);
        // The paper is only 400 high, so the footer line at 730 is off the paper and the paper's
        // edge is the body's bottom.
        Fixture f(QSizeF(612, 400));
        PageFrame frame(*f.page, f.params(std::nullopt, 5));
        // An item is printed first because the next test shows that the very first item never
        // moves.
        f.item(frame, QStringLiteral("first"));
        frame.BeginItem();
        const QString first = QStringLiteral("2) second");
        // Matches the break test: the first line's wrapped height at 468 plus `reserveLines` (5
        // here) text heights.
        const double needed = f.page->stringHeight(first, 468) + 5 * f.page->textHeight();
        frame.setY(400 - needed + overshoot);
        frame.FitItem(first);
        frame.PrintBlock(first);
        QCOMPARE(f.rec->find(first)->page, expectedPage);
    }

    void firstItemThatCannotFitStaysOnPageOne()
    {
        Fixture f;
        PageFrame frame(*f.page, f.params(10, 13));
        // 900 words plus 13 reserve lines need more than any page. Moving the item would leave
        // page 1 holding only its header, so it starts at y 50 on page 1.
        const QString question = words(900); // taller than a page with its reserve
        frame.BeginItem();
        const QString first = QStringLiteral("1) ") + question;
        frame.FitItem(first);
        frame.PrintBlock(first);
        const auto body = f.body();
        QVERIFY(!body.isEmpty());
        QCOMPARE(body.first().page, 1); // page 1 is not left with a header alone
        QCOMPARE(body.first().y, 50.0);
    }

    void titleIsReadWhenEachPageIsBegun()
    {
        Fixture f;
        PageFrame frame(*f.page, f.params(10));
        // The title changes before each item, so each page's title shows the value current when
        // that page was begun.
        for (int i = 0; i < 40; ++i) {
            f.title = QStringLiteral("Chapter %1").arg(i + 1);
            f.item(frame, words(30));
        }
        QVERIFY(f.rec->pageCount() > 2);
        for (int p = 1; p <= f.rec->pageCount(); ++p) {
            const auto items = f.rec->itemsOnPage(p);
            // Exactly one item at y 20 per page means the title is drawn once per page.
            const auto titles = std::count_if(items.begin(), items.end(), [](const auto& it) { return it.y == 20; });
            QCOMPARE(int(titles), 1);
            // The title names the item that begins the page.
            const auto title = std::find_if(items.begin(), items.end(), [](const auto& it) { return it.y == 20; });
            const auto first = std::find_if(items.begin(), items.end(), [](const auto& it) {
                return it.y == PageFrame::kTop;
            });
            QVERIFY(first != items.end());
            // The number before ')' identifies the item, e.g. "7) word0 …" gives 7, which was
            // printed while the title was "Chapter 7".
            const int n = first->text.section(QLatin1Char(')'), 0, 0).toInt();
            QCOMPARE(title->text, QStringLiteral("Chapter %1").arg(n));
        }
    }

    // A title too long for its line (a chapter's name) ends in "…" within the page,
    // keeping as much of its start as the line holds.
    void longTitleIsShortenedVisibly()
    {
        Fixture f;
        // 250 repeats make a title far wider than any line.
        f.title = QStringLiteral("Minerals and Rocks of the Northern Coast ").repeated(250);
        PageFrame frame(*f.page, f.params());
        f.item(frame, QStringLiteral("What is a verb?"));
        const auto title = std::find_if(f.rec->items.cbegin(), f.rec->items.cend(), [](const auto& it) { return it.y == 20; });
        QVERIFY(title != f.rec->items.cend());
        QVERIFY2(title->text.endsWith(QChar(0x2026)), qPrintable(title->text.right(20)));
        // Dropping the trailing "…" must leave a prefix of the full title, so only its start is
        // kept.
        QVERIFY(f.title.startsWith(title->text.chopped(1)));
        f.page->setTextSize(title->size);
        // The room is the page width less the title's left margin on both sides, e.g. 612 − 2 × 50
        // = 512.
        const double room = f.page->pageWidth() - 2 * title->x;
        QVERIFY(f.page->textWidth(title->text) <= room);
        // This lower bound keeps the cut within two "MM" widths of the room, so the title is not
        // shortened more than needed.
        QVERIFY(f.page->textWidth(title->text) > room - 2 * f.page->textWidth(QStringLiteral("MM")));
    }

    void typefaceReachesHeaderAndBody()
    {
        Fixture f;
        PageFrame::Params p = f.params(12);
        p.typeface = QStringLiteral("Serif");
        PageFrame frame(*f.page, p);
        f.item(frame, QStringLiteral("q"));
        // Every item carries the typeface, including the title, footer and page number.
        for (const auto& it : f.rec->items)
            QCOMPARE(it.font, QStringLiteral("Serif"));
        QCOMPARE(f.rec->find(QStringLiteral("A) choice"))->size, 12.0);
    }

    void summaryPage_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("pages");
        QTest::addColumn<QString>("number");
        // With no items, the summary itself is page 1. After two short items, which fit on page 1,
        // it becomes page 2 and carries "2".
        QTest::newRow("no items: the summary alone, numbered 1") << 0 << 1 << QStringLiteral("1");
        QTest::newRow("after one page of items") << 2 << 2 << QStringLiteral("2");
    }
    void summaryPage()
    {
        QFETCH(int, items);
        QFETCH(int, pages);
        QFETCH(QString, number);
        Fixture f;
        PageFrame frame(*f.page, f.params());
        for (int i = 0; i < items; ++i)
            f.item(frame, QStringLiteral("q"));
        // "\r" separates lines in the summary text. The recorded lines show it split into "Score
        // 80" and "Count 5".
        frame.DrawSummaryPage(QStringLiteral("Report For User: Kim"), QStringLiteral("Score 80\rCount 5"));
        QCOMPARE(f.rec->pageCount(), pages);
        const auto* title = f.rec->find(QStringLiteral("Report For User: Kim"), pages);
        QVERIFY(title);
        QCOMPARE(title->y, 20.0);
        QVERIFY(f.rec->find(number, pages));
        const auto* text = f.rec->find(QStringLiteral("Score 80\rCount 5"), pages);
        QVERIFY(text);
        // The summary text sits at (50, 150) at size 12 in black, regardless of the text colour
        // set in the settings.
        QCOMPARE(QPointF(text->x, text->y), QPointF(50, 150));
        QCOMPARE(text->size, 12.0);
        QCOMPARE(text->color, QColor(Qt::black));
        QCOMPARE(text->lines, (QStringList{QStringLiteral("Score 80"), QStringLiteral("Count 5")}));
    }

    void bodyColumnAloneHasNoFrameAndUsesThePaper()
    {
        Fixture f;
        // No title, colours or page field are set, so no header or footer is drawn and the column
        // may run down to the paper's 792 bottom.
        PageFrame::Params p;
        p.itemField = &f.itemField;
        p.bodySize = 10;
        p.reserveLines = 5;
        PageFrame frame(*f.page, p);
        for (int i = 0; i < 50; ++i)
            f.item(frame, words(20));
        QVERIFY(f.rec->pageCount() > 1);
        QVERIFY(!f.rec->find(QStringLiteral("Marrowdene Software")));
        double lowest = 0;
        for (const auto& it : f.rec->items) {
            QVERIFY(it.y >= 50);
            QVERIFY(it.y + it.height <= 792 + 1e-6);
            lowest = std::max(lowest, it.y + it.height);
        }
        // Some item ending below 730 shows that the column uses the space a footer would take.
        QVERIFY(lowest > 730); // the column runs down to the paper's end
        // The item field still counts every item, ending at "50".
        QCOMPARE(f.itemField.text(), QStringLiteral("50"));
    }
};

QTEST_MAIN(TestPageFrame)
#include "test_pageframe.moc"
