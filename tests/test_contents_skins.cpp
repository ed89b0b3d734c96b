// Skins of the table of contents: the backdrop, the label colours and the row
// colours of both lists for each of the fifteen skins; the opening rule against the
// change rule; the stored name; and names that are no skin.
#include "toolkit/pictures.h"
#include "contents/frmcontents.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "testsupport.h"

#include <QLineEdit>
#include <QScrollBar>
#include <QWheelEvent>
#include <QtTest>

namespace {
// Label colour schemes a skin can set. The data table stores them as int and the test casts back
// with Scheme(opening), so the order of these enumerators fixes the stored numbers.
enum Scheme { White, Black, Gray, Mix };

using testsupport::storeSkin;

// Opens its own connection to the app folder's database for each call, so the value comes from the
// file the window wrote to and not from any widget.
QString storedSkin(const testsupport::AppFolder& app)
{
    auto conn = db::Connection::open(app.file(QStringLiteral("QRT7B.rsd")));
    return conn->select(QStringLiteral("select skin from Settings1"))->field(QStringLiteral("skin"));
}

// The scheme checks compare this palette entry, not painted pixels.
QColor labelColour(const toolkit::Label* label) { return label->palette().color(QPalette::WindowText); }

// The colour each of the fifteen labels must have under a scheme.
QColor expectedColour(Scheme scheme, const toolkit::Label* label)
{
    // White, Black and Gray give one colour to every label, while Mix makes only the labels named
    // below black and leaves the rest white.
    switch (scheme) {
    case White: return QColor(255, 255, 255);
    case Black: return QColor(0, 0, 0);
    case Gray: return QColor(120, 125, 129);
    case Mix: {
        const QString n = label->objectName();
        // lbl6 is dark only when its index property is 1. An lbl6 with index 0, or with no such
        // property (toInt then gives 0), expects white.
        const bool dark = n == "lbl4" || n == "lblSelect" || n == "lblSource" || n == "lblDes"
            || (n == "lbl6" && label->property("index").toInt() == 1);
        return dark ? QColor(0, 0, 0) : QColor(255, 255, 255);
    }
    }
    // Reached only for a value outside the enum. The invalid QColor then fails the comparison
    // unless the label's colour is invalid too.
    return {};
}

// The exact count of fifteen makes a label dropped from or added to schemeLabels fail here instead
// of going unchecked. The message names the label and its actual colour as #rrggbb.
void verifyScheme(frmContents* w, Scheme scheme)
{
    const QList<toolkit::Label*> labels = w->schemeLabels();
    QCOMPARE(labels.size(), 15);
    for (const toolkit::Label* label : labels)
        QVERIFY2(labelColour(label) == expectedColour(scheme, label),
                 qPrintable(label->objectName() + ": " + labelColour(label).name()));
}

// The design colours: "Chapter" and "User:" dark grey, the statistics white, the rest black.
void verifyDesignColours(frmContents* w)
{
    // Matching by object name alone means every label named lbl6 expects dark grey whatever its
    // index, unlike the Mix rule.
    for (const toolkit::Label* label : w->schemeLabels()) {
        QColor expected(0, 0, 0);
        if (label->objectName() == "lbl6")
            expected = QColor(76, 76, 76);
        else if (label->objectName() == "staCount")
            expected = QColor(255, 255, 255);
        QVERIFY2(labelColour(label) == expected, qPrintable(label->objectName()));
    }
}

struct RowLook {
    QColor background;   // well right of the text
    QColor ink;          // the pixel of the row furthest from its background: the text
};

// Grabs the viewport as painted. The background is sampled 4 px inside the row's right edge at
// mid-height. The ink is the pixel, within the first 120 columns (fewer if the row is narrower),
// farthest from that background. On white, a black pixel scores 765 and beats an anti-aliased grey
// of 128,128,128, which scores 381.
RowLook rowLook(toolkit::ListBox* list, int row)
{
    const QImage image = list->viewport()->grab().toImage();
    const QRect r = list->visualItemRect(list->item(row));
    RowLook look;
    look.background = image.pixelColor(r.right() - 4, r.center().y());
    // Starting at -1 lets the first pixel win even in a blank row. There every distance is 0, so
    // ink ends up as the background colour.
    int best = -1;
    for (int x = r.left(); x < r.left() + 120 && x < r.right(); ++x)
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const QColor c = image.pixelColor(x, y);
            const int d = std::abs(c.red() - look.background.red()) + std::abs(c.green() - look.background.green())
                + std::abs(c.blue() - look.background.blue());
            if (d > best) {
                best = d;
                look.ink = c;
            }
        }
    return look;
}

// Sum of channel differences, ranging from 0 to 765. Black to white gives 765, and black to
// 0x505050 gives 240.
int distance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// Sizes the window to its size hint, so rows have a settled width to sample. Gives List2 two
// questions, each followed by an empty row, and selects row 1 of List1 and row 2 of List2.
frmContents* openWindow()
{
    frmContents* w = frmContents::ref();
    w->resize(w->sizeHint());
    // Something to paint in the list of wrongly answered questions too.
    w->List2->addItems({QStringLiteral("Which mineral is the hardest?"), QString(),
                        QStringLiteral("What is a rock?"), QString()});
    {
        // The blocker silences the list's signals only inside these braces, so picking the row
        // runs none of the window's handlers. Signals come back when it goes out of scope.
        const QSignalBlocker quiet(w->List1);
        w->List1->setCurrentRow(1);
    }
    {
        const QSignalBlocker quiet(w->List2);
        w->List2->setCurrentRow(2);
    }
    return w;
}

void chooseSkin(frmContents* w, const QString& name)
{
    // findText gives -1 for a name the combo lacks, and setCurrentIndex(-1) leaves no current
    // item, so callers pass only names from the skin list.
    w->cmbSkin->setCurrentIndex(w->cmbSkin->findText(name));
}
} // namespace

class TestContentsSkins : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::init(); }
    // Runs after every test function and every data row. Tests also call it themselves to close
    // the window, so that a second opening shows how a stored skin is applied.
    void cleanup()
    {
        testsupport::closeAllWindows();
        toolkit::MessageLog::clear();
    }

    // The schemes go in as int because QTest needs a metatype for each column, and Scheme is not
    // registered.
    void skins_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("picture");
        QTest::addColumn<int>("opening");
        QTest::addColumn<int>("change");
        QTest::addColumn<QColor>("row");
        QTest::addColumn<QColor>("selected");
        QTest::addColumn<QColor>("text");

        // QColor::fromRgb(QRgb) ignores the alpha byte and makes the colour opaque. A literal like
        // 0xDADADA therefore compares equal to an opaque grabbed pixel.
        auto add = [](const char* name, const char* picture, Scheme opening, Scheme change, QRgb row, QRgb selected,
                      QRgb text) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(picture) << int(opening)
                                << int(change) << QColor::fromRgb(row) << QColor::fromRgb(selected)
                                << QColor::fromRgb(text);
        };
        // Only Beach 2 and Bluff open with one scheme and change to another.
        // openingAndChangingDiffer covers those two.
        add("Apple", "Apple2", Black, Black, 0xDADADA, 0x949494, 0x000000);
        add("Beach 1", "beach1", White, White, 0x51779E, 0x547B8D, 0xFFFFFF);
        add("Beach 2", "Beach22", White, Black, 0x6E97B7, 0xA0A5A9, 0xFFFFFF);
        add("Beach 3", "Beach3", White, White, 0x8596A8, 0x547B8D, 0xFFFFFF);
        add("Beach 4", "Beach4", Black, Black, 0x587EA5, 0x547B8D, 0xFFFFFF);
        add("Bluff", "Bluff", White, Black, 0x6C909F, 0x547B8D, 0xFFFFFF);
        add("Breakers", "breakers", Mix, Mix, 0x597261, 0x547B8D, 0xFFFFFF);
        add("Dune", "Dune2", Black, Black, 0xD6DDE9, 0xB6B8BA, 0x000000);
        add("Fire", "Fire", White, White, 0x323232, 0xB6B8BA, 0xFFFFFF);
        add("Gray", "Gray", White, White, 0x9A9FA3, 0xB6B8BA, 0xFFFFFF);
        add("Marrowdene 1", "Marrowdene11", Gray, Gray, 0xFFFFFF, 0xB6B8BA, 0x505050);
        add("Marrowdene 2", "MarrowdeneNite", White, White, 0x3C546C, 0xB6B8BA, 0xFFFFFF);
        add("Brenvick Cherry", "Cherry", White, White, 0xEBEBEB, 0xF8F7AD, 0x505050);
        add("Sunset", "sunset", White, White, 0x7F6054, 0xE88831, 0xFFFFFF);
        add("White", "White", Black, Black, 0xFFFFFF, 0xB6B8BA, 0x505050);
    }

    void skins()
    {
        QFETCH(QString, name);
        QFETCH(QString, picture);
        QFETCH(int, opening);
        QFETCH(int, change);
        QFETCH(QColor, row);
        QFETCH(QColor, selected);
        QFETCH(QColor, text);

        testsupport::AppFolder app;
        // QVERIFY stops the row at once if the picture name is unknown, before any pointer
        // comparison.
        const toolkit::Picture backdrop = catalogue::byName(picture);
        QVERIFY(backdrop);

        // Opening on the stored skin.
        storeSkin(app, name);
        frmContents* w = openWindow();
        QCOMPARE(w->txtSkin->text(), name);
        QCOMPARE(w->cmbSkin->currentText(), name);
        // Compares pointers, so the canvas must hold the very picture object that the catalogue
        // returned.
        QCOMPARE(w->Canvas1->backdrop().get(), backdrop.get());
        verifyScheme(w, Scheme(opening));

        // Both lists: rows, the selected row and the text in the skin's colours.
        for (toolkit::ListBox* list : {w->List1, w->List2}) {
            const int chosen = list->currentRow();
            // The plain row is row 0 unless row 0 is selected, in which case it is row 1. With
            // openWindow's selections this gives row 0 in both lists.
            const RowLook plain = rowLook(list, chosen == 0 ? 1 : 0);
            const RowLook picked = rowLook(list, chosen);
            QCOMPARE(plain.background, row);
            QCOMPARE(picked.background, selected);
            // The tolerance of 90 allows for anti-aliased ink. For text 0x505050, a drawn pixel of
            // 100,100,100 scores 60 and passes.
            QVERIFY2(distance(plain.ink, text) < 90, qPrintable(list->objectName() + " " + plain.ink.name()));
            QVERIFY2(distance(picked.ink, text) < 90, qPrintable(list->objectName() + " " + picked.ink.name()));
        }
        // The empty rows after each question are painted like any row.
        QCOMPARE(rowLook(w->List2, 3).background, row);

        // Changing to it from another skin.
        chooseSkin(w, name == "White" ? "Fire" : "White");
        // The backdrop must differ here, so that its return after the next call proves the skin
        // was applied again.
        QVERIFY(w->Canvas1->backdrop().get() != backdrop.get());
        chooseSkin(w, name);
        QCOMPARE(w->Canvas1->backdrop().get(), backdrop.get());
        verifyScheme(w, Scheme(change));
        QCOMPARE(w->txtSkin->text(), name);
        QCOMPARE(storedSkin(app), name);
        QCOMPARE(rowLook(w->List1, 0).background, row);
        // Checks that no message was shown anywhere in the row.
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
    }

    void openingAndChangingDiffer_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("Bluff") << "Bluff";
        QTest::newRow("Beach 2") << "Beach 2";
    }

    // Chosen from the combo these skins give black labels, but opened from the stored name they
    // give white ones.
    void openingAndChangingDiffer()
    {
        QFETCH(QString, name);
        testsupport::AppFolder app;
        frmContents* w = openWindow();
        // Chosen: black labels, stored.
        chooseSkin(w, name);
        verifyScheme(w, Black);
        QCOMPARE(storedSkin(app), name);
        // The next opening with that stored skin: white labels.
        cleanup();
        w = openWindow();
        QCOMPARE(w->txtSkin->text(), name);
        verifyScheme(w, White);

        // Typed with a trailing blank: no skin now, stored trimmed, applied at the next opening.
        chooseSkin(w, "Sunset");
        // A name with a trailing blank matches no skin, so the Sunset backdrop from the previous
        // choice stays. txtSkin shows the text untrimmed, while the database gets it trimmed.
        w->cmbSkin->setEditText(name + QLatin1Char(' '));
        QCOMPARE(w->txtSkin->text(), name + QLatin1Char(' '));
        QCOMPARE(w->Canvas1->backdrop().get(), catalogue::sunset().get());
        QCOMPARE(storedSkin(app), name);
        cleanup();
        w = openWindow();
        QCOMPARE(w->txtSkin->text(), name);
        verifyScheme(w, White);
    }

    void typedTextIsCompletedFromTheList()
    {
        testsupport::AppFolder app;
        frmContents* w = openWindow();
        // Clears the text, activates the window and focuses the line edit, so keyClicks reaches it
        // as real key presses rather than as setEditText.
        w->cmbSkin->lineEdit()->clear();
        QApplication::setActiveWindow(w);
        w->cmbSkin->lineEdit()->setFocus();
        QTest::keyClicks(w->cmbSkin->lineEdit(), QStringLiteral("Brea"));
        // Among the fifteen names only Breakers begins with "Brea". Brenvick Cherry shares just
        // "Bre", and the beaches begin with "Bea".
        QCOMPARE(w->cmbSkin->currentText(), QStringLiteral("Breakers"));
        QCOMPARE(w->txtSkin->text(), QStringLiteral("Breakers"));
        QCOMPARE(w->Canvas1->backdrop().get(), catalogue::breakers().get());
        verifyScheme(w, Mix);
        QCOMPARE(storedSkin(app), QStringLiteral("Breakers"));
    }

    // A fresh database may hold an empty skin; a typed name may be none: the window
    // keeps its design look, and both lists stay readable.
    void nameThatIsNoSkin_data()
    {
        QTest::addColumn<QString>("name");
        // The empty name, a name in no list, and a listed name in other letter case, which shows
        // that matching is case-sensitive.
        QTest::newRow("empty") << "";
        QTest::newRow("unknown") << "Aurora";
        QTest::newRow("other letter case") << "sunset";
    }

    void nameThatIsNoSkin()
    {
        QFETCH(QString, name);
        testsupport::AppFolder app;
        storeSkin(app, name);
        frmContents* w = openWindow();
        QCOMPARE(w->cmbSkin->currentText(), name);
        // Without a skin the canvas holds the same picture object as catalogue::Marrowdene11().
        QCOMPARE(w->Canvas1->backdrop().get(), catalogue::Marrowdene11().get());
        verifyDesignColours(w);
        for (toolkit::ListBox* list : {w->List1, w->List2}) {
            const RowLook plain = rowLook(list, list->currentRow() == 0 ? 1 : 0);
            const RowLook picked = rowLook(list, list->currentRow());
            // Readable here means ink more than 300 from its background. White on black scores
            // 765.
            QVERIFY2(distance(plain.ink, plain.background) > 300, qPrintable(plain.ink.name() + " on " + plain.background.name()));
            QVERIFY2(distance(picked.ink, picked.background) > 300,
                     qPrintable(picked.ink.name() + " on " + picked.background.name()));
        }

        // Choosing a skin and then typing a name that is none: the look stays, the name is kept.
        chooseSkin(w, "Fire");
        // After Fire, a name that is no skin keeps Fire's backdrop and white labels. txtSkin and
        // the database both take the name as typed, including the empty one.
        w->cmbSkin->setEditText(name);
        QCOMPARE(w->Canvas1->backdrop().get(), catalogue::Fire().get());
        verifyScheme(w, White);
        QCOMPARE(w->txtSkin->text(), name);
        QCOMPARE(storedSkin(app), name);
        const RowLook plain = rowLook(w->List1, 0);
        QVERIFY2(distance(plain.ink, plain.background) > 300, qPrintable(plain.ink.name() + " on " + plain.background.name()));
    }

    // A chapter name wider than the list: the list never scrolls sideways (a
    // scrolled row would show a fragment of the name), and the row runs to the list's
    // visible edge, where it ends in "…" (dots on the baseline, no letter).
    void aLongNameEndsAtTheListsVisibleEdge_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<QString>("chapter");
        // Twelve copies of the phrase, with the last blank trimmed off. The unbroken row repeats
        // one word thirty times with no blank, so there is no word break to wrap at.
        const QString words = QStringLiteral("Sedimentary Rocks And The Layers They Leave ").repeated(12).trimmed();
        const QString unbroken = QStringLiteral("Stratigraphy").repeated(30);
        QTest::newRow("Sunset, words") << "Sunset" << words;
        QTest::newRow("White, one long word") << "White" << unbroken;
        QTest::newRow("no skin, words") << "" << words;
    }
    void aLongNameEndsAtTheListsVisibleEdge()
    {
        QFETCH(QString, skin);
        QFETCH(QString, chapter);
        testsupport::AppFolder app;
        storeSkin(app, skin);
        {
            auto conn = db::Connection::open(app.file(QStringLiteral("QRT7B.rsd")));
            // The row is committed before the window opens, and the test expects it to be listed
            // last.
            QVERIFY(conn->insert(QStringLiteral("Chapters"), {{QStringLiteral("Chapter"), chapter}}));
            QVERIFY(conn->commit());
        }
        frmContents* w = openWindow();
        // Waits until the window is shown, so the viewport has its real size before the scroll bar
        // and pixels are checked.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        toolkit::ListBox* list = w->List1;
        QListWidgetItem* item = list->item(list->count() - 1);
        QCOMPARE(item->text(), chapter);

        QVERIFY(!list->horizontalScrollBar()->isVisible());
        // A maximum of 0 means the list has no sideways range at all, even hidden.
        QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
        // The student's touchpad pushes the list sideways: nothing moves.
        const QPointF at = list->visualItemRect(item).center();
        // Pixel delta -40 and angle delta -240, which is two wheel steps of 120 each, both
        // sideways. The event goes to the viewport, where wheel input arrives.
        QWheelEvent push(at, list->viewport()->mapToGlobal(at), QPoint(-40, 0), QPoint(-240, 0), Qt::NoButton,
                         Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(list->viewport(), &push);
        QCOMPARE(list->horizontalScrollBar()->value(), 0);

        // When HALVORAN_SHOTS is set, a picture named after the data tag is saved before the pixel
        // checks.
        const QString shots = qEnvironmentVariable("HALVORAN_SHOTS");
        if (!shots.isEmpty())
            QVERIFY(testsupport::saveScreenshot(w, shots + QStringLiteral("/long-name-")
                                                       + QString::fromLatin1(QTest::currentDataTag()) + ".png"));
        const QImage image = list->viewport()->grab().toImage();
        const QRect r = list->visualItemRect(item);
        QVERIFY2(r.left() <= 0 && r.right() >= image.width() - 1, "the row spans the list");
        // Background is sampled one pixel inside the row's top-left corner.
        const QColor background = image.pixelColor(r.left() + 1, r.top() + 1);
        auto ink = [&](int x, int y) { return distance(image.pixelColor(x, y), background) > 150; };
        int first = -1;
        int last = -1;
        // Scans every column of the row for pixels more than 150 from the background. first and
        // last keep the leftmost and rightmost columns with ink.
        for (int x = 0; x < image.width(); ++x)
            for (int y = r.top(); y <= r.bottom(); ++y)
                if (ink(x, y)) {
                    if (first < 0)
                        first = x;
                    last = x;
                }
        const QFontMetrics metrics(list->font());
        // Width of U+2026, the ellipsis, in the list's font.
        const int dots = metrics.horizontalAdvance(QChar(0x2026));
        // From the left margin to the visible edge, no further.
        QVERIFY2(first >= 0 && first <= 8, qPrintable(QString::number(first)));
        // The last ink must fall within the final dots + 4 columns. With a width of 300 and dots
        // of 10, last must lie between 286 and 299.
        QVERIFY2(last >= image.width() - 1 - 3 - dots && last <= image.width() - 1,
                 qPrintable(QStringLiteral("%1 of %2").arg(last).arg(image.width())));
        // The last glyph is the ellipsis: ink only on the baseline.
        const int baseline = r.top() + (r.height() - metrics.height()) / 2 + metrics.ascent();
        // Ellipsis dots stay below half the x-height above the baseline, while letters reach above
        // it.
        const int highest = baseline - metrics.xHeight() / 2;
        // Checks the ellipsis span except its first three columns, from the row top down to that
        // limit.
        for (int x = last - dots + 3; x <= last; ++x)
            for (int y = r.top(); y < highest; ++y)
                QVERIFY2(!ink(x, y), qPrintable(QStringLiteral("a letter at %1,%2").arg(x).arg(y)));
    }

    // Pictures for a look by eye: HALVORAN_SHOTS=/folder
    void screenshots()
    {
        const QString folder = qEnvironmentVariable("HALVORAN_SHOTS");
        // Saves one picture for each of three skins and one for no skin. File names drop blanks,
        // or use "none" for the empty name.
        if (folder.isEmpty())
            QSKIP("set HALVORAN_SHOTS to save pictures of three skins");
        for (const QString& name : {QStringLiteral("Sunset"), QStringLiteral("Breakers"), QStringLiteral("Brenvick Cherry"),
                                    QStringLiteral("")}) {
            testsupport::AppFolder app;
            storeSkin(app, name);
            frmContents* w = openWindow();
            const QString file = name.isEmpty() ? QStringLiteral("none") : QString(name).remove(QLatin1Char(' '));
            QVERIFY(testsupport::saveScreenshot(w, folder + QLatin1Char('/') + file + QStringLiteral(".png")));
            // Closes the window before the next name is stored and a new window is opened.
            cleanup();
        }
    }
};

// QTEST_MAIN supplies main() and creates the QApplication the widgets need.
QTEST_MAIN(TestContentsSkins)
#include "test_contents_skins.moc"
