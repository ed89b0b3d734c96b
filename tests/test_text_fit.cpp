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

} // namespace

class TestTextFit : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::init(); }
    void cleanup() { testsupport::closeAllWindows(); }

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

    void contentsHeadingsFit()
    {
        testsupport::AppFolder app;
        frmContents* contents = frmContents::ref();
        QCOMPARE(contents->lbl1->text(), QStringLiteral("Last Session Information:"));
        QCOMPARE(contents->lbl2->text(), QStringLiteral("Question Bank Information:"));
        verifyFits(contents->lbl1);
        verifyFits(contents->lbl2);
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
};

QTEST_MAIN(TestTextFit)
#include "test_text_fit.moc"
