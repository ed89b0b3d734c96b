// Texts the design's boxes must show whole with the system's typefaces: the status
// bar's time and maker's name, the table of contents' headings and the About
// window's paragraphs; the session time without its zone; and the typeface lists,
// one name per family.
#include "app/about.h"
#include "contents/frmcontents.h"
#include "question_window/frmmain.h"
#include "question_window/layout_common.h"
#include "toolkit/seams.h"
#include "testsupport.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QScrollBar>
#include <QtTest>

namespace {

// A single-line label shows its whole text when the text is no wider than its box.
void verifyFits(const QLabel* label)
{
    QVERIFY2(!label->text().isEmpty(), qPrintable(label->objectName()));
    const int width = QFontMetrics(label->font()).horizontalAdvance(label->text());
    QVERIFY2(width <= label->contentsRect().width(),
             qPrintable(QStringLiteral("%1: \"%2\" is %3 pixels wide in a box of %4")
                            .arg(label->objectName(), label->text())
                            .arg(width)
                            .arg(label->contentsRect().width())));
}

// The locales a student may use, each with a long date (the longest weekday and
// month names of English) and a date of the winter, both late in the evening.
void addLocaleRows()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDateTime>("when");
    const QTime evening(22, 12, 36);
    for (const char* name : {"C", "en_US", "de_DE", "fr_FR"}) {
        QTest::addRow("%s, September", name) << QString::fromLatin1(name) << QDateTime(QDate(2026, 9, 30), evening);
        QTest::addRow("%s, December", name) << QString::fromLatin1(name) << QDateTime(QDate(2026, 12, 13), evening);
    }
}

// Opens the question window, on the shown screen, at this locale and this moment.
frmMain* openAt(const QString& locale, const QDateTime& when)
{
    QLocale::setDefault(QLocale(locale));
    toolkit::Seams::now = [when] { return when; };
    frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("All"));
    w->showWindow();
    return w;
}

// Where a label's text begins and ends, in its parent's coordinates, as drawn.
QPair<int, int> textSpan(const QLabel* label)
{
    const QRect box = label->contentsRect().translated(label->pos());
    const int width = QFontMetrics(label->font()).horizontalAdvance(label->text());
    const int left = (label->alignment() & Qt::AlignRight) ? box.right() + 1 - width : box.left();
    return {left, left + width};
}

} // namespace

class TestTextFit : public QObject {
    Q_OBJECT
    // The rows of the saved-tests list share one application folder: each opens the
    // question window anew (it reads the date and time of the locale as it opens)
    // and begins with no saved test. Released once another test function begins.
    testsupport::RowsFolder shared;

private slots:
    void initTestCase()
    {
        testsupport::init();
        m_clock = toolkit::Seams::now;
    }
    void init()
    {
        if (shared.stale())
            shared.release();
    }
    void cleanupTestCase() { shared.release(); }
    void cleanup()
    {
        testsupport::closeAllWindows();
        QLocale::setDefault(m_locale);
        toolkit::Seams::now = m_clock;
    }

    void statusBarTextsFit()
    {
        testsupport::AppFolder app;
        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("All"));
        verifyFits(w->lblTime);
        verifyFits(w->lblMarrowdene);
        QCOMPARE(w->lblMarrowdene->text(), QStringLiteral("Marrowdene Software"));
        // Hours, minutes and seconds: two colons, and no zone after them.
        const QString time = w->lblTime->text();
        QCOMPARE(time.count(QLatin1Char(':')), 2);
        QVERIFY2(!time.contains(QLatin1String("UTC")) && !time.contains(QLatin1String("GMT")), qPrintable(time));
    }

    // Every one-line text of the status bar fits its box at the locale's date and
    // time, and the date ends before the time, whose box overlaps the date's.
    void statusBarFitsInEveryLocale_data() { addLocaleRows(); }
    void statusBarFitsInEveryLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QDateTime, when);
        testsupport::AppFolder app;
        frmMain* w = openAt(locale, when);
        const QLocale l(locale);
        QCOMPARE(w->lblDate->text(), l.toString(when.date(), QLocale::LongFormat));
        QCOMPARE(w->lblTime->text(), l.toString(when.time(), qw::timeWithoutZone(l)));

        for (const QLabel* label : w->GroupBox1->findChildren<QLabel*>()) {
            if (label->isVisibleTo(w) && !label->wordWrap() && !label->text().isEmpty())
                verifyFits(label);
        }
        const auto date = textSpan(w->lblDate);
        const auto time = textSpan(w->lblTime);
        QVERIFY2(date.second < time.first,
                 qPrintable(QStringLiteral("\"%1\" ends at %2, \"%3\" begins at %4")
                                .arg(w->lblDate->text())
                                .arg(date.second)
                                .arg(w->lblTime->text())
                                .arg(time.first)));
    }

    // The saved-tests list at the locale's date and time: every heading and every
    // number, time, date and score shows whole in the visible part of its column.
    void savedTestsListFitsInEveryLocale_data() { addLocaleRows(); }
    void savedTestsListFitsInEveryLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QDateTime, when);
        QVERIFY(testsupport::openDatabase(shared.get())->exec(QStringLiteral("delete from Clone")));
        frmMain* w = openAt(locale, when);
        // Enough saved tests for the list to need its scroll bar, which narrows it.
        for (int i = 0; i < 25; ++i)
            QTest::mouseClick(w->cmdClone, Qt::LeftButton);
        QTest::mouseClick(w->cmdRecall, Qt::LeftButton);
        QVERIFY(w->CanRecall->isVisible());
        QCOMPARE(w->List2->count(), 25);
        QCOMPARE(w->List2->cell(24, 0), QStringLiteral("25"));
        QCOMPARE(w->List2->cell(0, 1), w->lblTime->text());
        QCOMPARE(w->List2->cell(0, 2), w->lblDate->text());
        QTRY_VERIFY(w->List2->verticalScrollBar()->isVisible());

        auto* heading = w->List2->findChild<QHeaderView*>();
        QVERIFY(heading);
        const int visible = w->List2->viewport()->width();
        const int margin = heading->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, heading);
        const QFontMetrics headingFont(heading->font());
        const QFontMetrics cellFont(w->List2->font());
        const QStringList headings{"ID", "Time", "Date", "Chapter", "Score"};
        for (int col = 0; col < 5; ++col) {
            const int left = heading->sectionPosition(col);
            const int shown = std::min(left + heading->sectionSize(col), visible) - left;
            const QString title = heading->model()->headerData(col, Qt::Horizontal).toString();
            QCOMPARE(title, headings.at(col));
            const QVariant own = heading->model()->headerData(col, Qt::Horizontal, Qt::TextAlignmentRole);
            const int alignment = own.isValid() ? own.toInt() : int(heading->defaultAlignment());
            QVERIFY2(!(alignment & (Qt::AlignHCenter | Qt::AlignRight)), qPrintable(title));
            QVERIFY2(headingFont.horizontalAdvance(title) + 2 * margin <= shown,
                     qPrintable(QStringLiteral("heading %1 in %2 pixels").arg(title).arg(shown)));
            if (col == 3)
                continue; // a chapter name is the student's own; a long one ends in an ellipsis
            for (int row = 0; row < w->List2->count(); ++row) {
                const QString text = w->List2->cell(row, col);
                QVERIFY2(cellFont.horizontalAdvance(text) + 4 <= shown,
                         qPrintable(QStringLiteral("\"%1\" in %2 pixels").arg(text).arg(shown)));
            }
        }
    }

    void contentsHeadingsFit()
    {
        testsupport::AppFolder app;
        frmContents* contents = frmContents::ref();
        QCOMPARE(contents->lbl1->text(), QStringLiteral("Last Session Information:"));
        QCOMPARE(contents->lbl2->text(), QStringLiteral("Question Bank Information:"));
        verifyFits(contents->lbl1);
        verifyFits(contents->lbl2);
    }

    // A chapter's name of 10,000 characters as the last session's chapter: the
    // table of contents shows it on one line of "Last Chapter Accessed" and in the
    // statistics, shortened with "…" within the box, and keeps the whole name.
    void longChapterNameIsShortenedVisibly()
    {
        testsupport::AppFolder app;
        const QString name = QStringLiteral("Rocks ").repeated(1000) + QString(4000, QLatin1Char('x'));
        {
            auto conn = testsupport::openDatabase(app);
            QVERIFY(conn->exec(QStringLiteral("update Settings1 set Chapter = ?"), {name}));
        }
        frmContents* contents = frmContents::ref();
        contents->showWindow();
        QCOMPARE(contents->txtChapterLook->text(), name);
        const QChar CR(13);
        const auto shortened = [&](const QLabel* label, const QString& line) {
            QVERIFY2(line.endsWith(QChar(0x2026)), qPrintable(label->objectName()));
            QVERIFY(name.startsWith(line.chopped(1)));
            QVERIFY2(label->fontMetrics().horizontalAdvance(line) <= label->contentsRect().width(),
                     qPrintable(label->objectName()));
        };
        shortened(contents->staScores2, contents->staScores2->text().section(CR, 0, 0));
        const QString first = contents->staCount->text().section(CR, 0, 0);
        QVERIFY(first.endsWith(QLatin1String(" has 0 questions.")));
        shortened(contents->staCount, first.chopped(int(QStringLiteral(" has 0 questions.").size())));
    }

    void shrinkingStopsAtTheSmallestSize()
    {
        QWidget host;
        toolkit::Label label(&host, QStringLiteral("label"), QStringLiteral("A text far too long for a box this narrow"));
        label.setGeometry(0, 0, 20, 16);
        toolkit::shrinkFontToFit(&label);
        QCOMPARE(QFontInfo(label.font()).pixelSize(), 8);
        // A text that fits keeps its size.
        toolkit::Label fits(&host, QStringLiteral("fits"), QStringLiteral("ok"));
        fits.setGeometry(0, 0, 200, 30);
        const int before = QFontInfo(fits.font()).pixelSize();
        toolkit::shrinkFontToFit(&fits);
        QCOMPARE(QFontInfo(fits.font()).pixelSize(), before);
    }

    void timeFormatWithoutZone_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("C") << "C";
        QTest::newRow("English, United States") << "en_US";
        QTest::newRow("German") << "de_DE";
        QTest::newRow("French") << "fr_FR";
    }
    void timeFormatWithoutZone()
    {
        QFETCH(QString, locale);
        const QLocale l(locale);
        const QString format = qw::timeWithoutZone(l);
        QVERIFY2(!format.contains(QLatin1Char('t')), qPrintable(format));
        const QString shown = l.toString(QTime(15, 47, 19), format);
        QVERIFY2(shown.contains(QLatin1String("47")) && shown.contains(QLatin1String("19")), qPrintable(shown));
    }

    void typefacesOnePerFamily_data()
    {
        QTest::addColumn<QStringList>("families");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("plain names") << QStringList{"DejaVu Sans", "C059"} << QStringList{"DejaVu Sans", "C059"};
        QTest::newRow("one family from two foundries")
            << QStringList{"C059 [urw]", "C059 [other]", "P052"} << QStringList{"C059", "P052"};
        QTest::newRow("a foundry and the bare name") << QStringList{"Z003", "Z003 [urw]"} << QStringList{"Z003"};
        QTest::newRow("brackets that are part of a name") << QStringList{"[Odd]"} << QStringList{"[Odd]"};
    }
    void typefacesOnePerFamily()
    {
        QFETCH(QStringList, families);
        QFETCH(QStringList, listed);
        QCOMPARE(toolkit::uniqueFamilies(families), listed);
    }

    // The installed typefaces as the font panel gets them: no name twice, no foundry.
    void installedTypefacesOnePerFamily()
    {
        toolkit::Seams::reset();
        const QStringList names = toolkit::Seams::installedFonts();
        QVERIFY(!names.isEmpty());
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
        for (const QString& name : names)
            QVERIFY2(!name.endsWith(QLatin1Char(']')), qPrintable(name));
    }

private:
    QLocale m_locale;
    std::function<QDateTime()> m_clock;
};

QTEST_MAIN(TestTextFit)
#include "test_text_fit.moc"
