// Every label that stands over a picture must read on it, in every skin: the
// label's text colour against what the window draws under the label, at least 4.5:1
// by the relative-luminance contrast ratio, judged on the worst tenth of the pixels
// under the label (a few dark palm fronds must not rescue white text on pale sand).
//
// The skin reaches each window the way the student gives it: the table of contents
// opens on the stored skin, or the skin is picked from its combo box; the question
// window is opened from the table of contents with "Load All Chapters". The labels,
// their rectangles and colours are those of the real controls; the pixels are those
// the window paints under the label with the label's text left out: the picture as
// placed and scaled, and all that is drawn over it (the frames of the boxes that hold
// the label among them).
#include "app/about.h"
#include "contents/frmcontents.h"
#include "database/connection.h"
#include "editor/frmimage.h"
#include "printing/frmbuild.h"
#include "question_window/frmmain.h"
#include "terms/frmterms.h"
#include "terms/frmvocab.h"
#include "toolkit/pictures.h"
#include "testsupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

// WCAG relative luminance of an sRGB colour.
double luminance(QRgb rgb)
{
    auto channel = [](int v) {
        const double c = v / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

double contrast(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The question window's status bar keeps a label that nothing ever writes.
bool neverShowsText(const QLabel* label)
{
    return label->objectName() == QLatin1String("txtDate") && qobject_cast<frmMain*>(label->window());
}

// The order in which the window paints a widget: the indexes of it and its
// ancestors among their parents' children, from the window down. A widget is
// drawn over every widget whose path sorts before its own.
QList<int> paintPath(const QWidget* widget, const QWidget* window)
{
    QList<int> path;
    for (const QWidget* w = widget; w && w != window; w = w->parentWidget())
        path.prepend(int(w->parentWidget()->children().indexOf(const_cast<QWidget*>(w))));
    return path;
}

struct Reading {
    QString label;
    QString text;
    QRect rect;        // in the window's content
    QColor ink;
    double worstTenth = 0;   // the contrast ratio of the worst tenth of the pixels under it
};

// What the window draws under the label's text, where the label is not covered by
// something drawn after it: the window's picture of the label's rectangle, taken
// while the label's text is transparent (the label paints all it paints but its
// letters), with the pixels another control covers left out (null colour).
QList<QColor> drawnUnder(QLabel* label, toolkit::Window* window, const QRect& rect)
{
    const QPalette own = label->palette();
    QPalette hidden = own;
    hidden.setColor(label->foregroundRole(), Qt::transparent);
    // Where the label shows at all: filled with a colour nothing else uses.
    const QColor key(1, 254, 3);
    QPalette keyed = hidden;
    keyed.setColor(label->backgroundRole(), key);
    label->setPalette(keyed);
    label->setAutoFillBackground(true);
    const QImage shown = window->grab(rect).toImage().convertToFormat(QImage::Format_RGB32);
    label->setAutoFillBackground(false);
    label->setPalette(hidden);
    const QImage under = window->grab(rect).toImage().convertToFormat(QImage::Format_RGB32);
    label->setPalette(own);

    QList<QColor> pixels;
    for (int y = 0; y < under.height(); ++y)
        for (int x = 0; x < under.width(); ++x)
            pixels.append(shown.pixel(x, y) == key.rgb() ? QColor(under.pixel(x, y)) : QColor());
    return pixels;
}

// Every label the window shows now over a picture, and the contrast of its text
// colour against what the window draws under its text.
QList<Reading> readLabels(toolkit::Window* window)
{
    QWidget* content = window->content();
    struct Backdrop {
        QList<int> path;
        QRect rect;   // the picture's extent in the content's coordinates
    };
    QList<Backdrop> backdrops;
    QList<toolkit::Canvas*> canvases = content->findChildren<toolkit::Canvas*>();
    canvases.prepend(window->contentCanvas());
    for (toolkit::Canvas* canvas : canvases) {
        if (!canvas->backdrop() || canvas->backdrop()->isNull())
            continue;
        if (canvas != content && !canvas->isVisibleTo(window))
            continue;
        const QRect r = canvas->backdropRect().translated(canvas->mapTo(content, QPoint(0, 0)));
        backdrops.append({paintPath(canvas, window), r});
    }

    QList<Reading> readings;
    for (QLabel* label : content->findChildren<QLabel*>()) {
        if (!label->isVisibleTo(window) || dynamic_cast<toolkit::ImageWell*>(label) || label->autoFillBackground()
            || neverShowsText(label))
            continue;
        const QRect rect = label->contentsRect().translated(label->mapTo(content, QPoint(0, 0)));
        // Only a label over a picture drawn before it.
        const QList<int> path = paintPath(label, window);
        const bool overPicture = std::any_of(backdrops.begin(), backdrops.end(), [&](const Backdrop& b) {
            return b.path < path && b.rect.intersects(rect);
        });
        if (!overPicture)
            continue;

        const QColor ink = label->palette().color(label->foregroundRole());
        const double inkLight = luminance(ink.rgb());
        std::vector<double> ratios;
        for (const QColor& pixel :
             drawnUnder(label, window, QRect(label->mapTo(window, label->contentsRect().topLeft()), rect.size())))
            if (pixel.isValid())
                ratios.push_back(contrast(inkLight, luminance(pixel.rgb())));
        if (ratios.empty())
            continue;   // covered whole
        std::sort(ratios.begin(), ratios.end());
        Reading r;
        r.label = label->objectName();
        if (label->property("index").isValid())
            r.label += QStringLiteral("(%1)").arg(label->property("index").toInt());
        r.text = label->text();
        r.rect = rect;
        r.ink = ink;
        r.worstTenth = ratios[ratios.size() / 10];
        readings.append(r);
    }
    return readings;
}

// Swallows the paint events of one widget: the window is then drawn without it,
// its children and all else as before.
class NoPaint : public QObject {
public:
    explicit NoPaint(QWidget* widget)
        : m_widget(widget)
    {
        widget->installEventFilter(this);
    }
    ~NoPaint() override { m_widget->removeEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override { return event->type() == QEvent::Paint; }

private:
    QWidget* m_widget;
};

// How well a group box's frame shows on what the window draws under it: for each
// place along the box's outline that no control of the box covers, the highest
// contrast ratio, across the frame's width (the outer 4 pixels), between the
// window drawn with the box and drawn without it. The share of places where the
// frame stands out by at least `wanted`.
double frameShows(toolkit::Window* window, QWidget* box, double wanted)
{
    const QRect rect(box->mapTo(window, QPoint(0, 0)), box->size());
    const QImage with = window->grab(rect).toImage().convertToFormat(QImage::Format_RGB32);
    QImage without;
    {
        const NoPaint off(box);
        without = window->grab(rect).toImage().convertToFormat(QImage::Format_RGB32);
    }
    const qreal ratio = with.devicePixelRatio();
    // Places outside the window (a box may reach past its edge) and under a control
    // of the box are none of the frame's.
    QList<QRect> controls;
    for (QWidget* child : box->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisible())
            controls << child->geometry();
    auto covered = [&controls, box, window](const QPoint& p) {
        if (!window->rect().contains(box->mapTo(window, p)))
            return true;
        return std::any_of(controls.begin(), controls.end(), [&p](const QRect& r) { return r.contains(p); });
    };
    auto shows = [&](const QList<QPoint>& across) {
        double best = 1;
        for (const QPoint& p : across) {
            const QPoint px = (QPointF(p) * ratio).toPoint();
            if (!with.rect().contains(px))
                continue;
            best = std::max(best, contrast(luminance(with.pixel(px)), luminance(without.pixel(px))));
        }
        return best >= wanted;
    };
    constexpr int kDepth = 4;
    const int top = [&] {
        // The frame's top line, below a caption where the box has one: the first row at
        // which the box draws anything over the middle of its width.
        const int x = box->width() / 2;
        for (int y = 0; y < box->height() / 2; ++y) {
            const QPoint px = (QPointF(x, y) * ratio).toPoint();
            if (with.pixel(px) != without.pixel(px))
                return y;
        }
        return 0;
    }();
    int places = 0;
    int showing = 0;
    auto place = [&](const QList<QPoint>& across) {
        for (const QPoint& p : across)
            if (covered(p))
                return;
        ++places;
        showing += shows(across);
    };
    const int w = box->width();
    const int h = box->height();
    for (int x = kDepth; x < w - kDepth; ++x) {
        QList<QPoint> upper, lower;
        for (int d = 0; d < kDepth; ++d) {
            upper << QPoint(x, top + d);
            lower << QPoint(x, h - 1 - d);
        }
        place(upper);
        place(lower);
    }
    for (int y = top + kDepth; y < h - kDepth; ++y) {
        QList<QPoint> left, right;
        for (int d = 0; d < kDepth; ++d) {
            left << QPoint(d, y);
            right << QPoint(w - 1 - d, y);
        }
        place(left);
        place(right);
    }
    return places ? double(showing) / places : 0;
}

// Adds the readings of the labels shown now; a label read before keeps its worse reading.
void addReadings(QList<Reading>& all, const QList<Reading>& more)
{
    for (const Reading& r : more) {
        auto same = std::find_if(all.begin(), all.end(), [&r](const Reading& a) { return a.label == r.label; });
        if (same == all.end())
            all.append(r);
        else if (r.worstTenth < same->worstTenth)
            *same = r;
    }
}

// The labels of the question window over its pictures: as it opens, and with each
// of its panels opened as the student opens it.
QList<Reading> readQuestionWindow(frmMain* w)
{
    QList<Reading> all = readLabels(w);
    // The notes and the memory box.
    QTest::mouseClick(w->cmdNotes, Qt::LeftButton);
    // The custom-test panel; its button shows only while questions are edited.
    testsupport::clickWhereItStands(w, w->cmdTransfer);
    addReadings(all, readLabels(w));
    // Random test from several chapters, from the Questions menu.
    w->menuItem(QStringLiteral("RandomMultiple"))->trigger();
    addReadings(all, readLabels(w));
    QTest::mouseClick(w->cmdCancel1, Qt::LeftButton);
    // The saved tests.
    QTest::mouseClick(w->cmdRecall, Qt::LeftButton);
    addReadings(all, readLabels(w));
    QTest::mouseClick(w->cmdCancel2, Qt::LeftButton);
    // The font panel.
    QTest::mouseClick(w->lblFont, Qt::LeftButton);
    addReadings(all, readLabels(w));
    return all;
}

using testsupport::pickSkin;
using testsupport::storeSkin;

// The question window as the student opens it in the skin: the skin picked in the
// table of contents (another one stored before), then "Load All Chapters".
frmMain* openQuestionWindowIn(const testsupport::AppFolder& app, const QString& skin)
{
    storeSkin(app, skin == QLatin1String("White") ? QStringLiteral("Fire") : QStringLiteral("White"));
    frmContents* contents = frmContents::ref();
    contents->showWindow();
    pickSkin(contents, skin);
    if (QTest::currentTestFailed())
        return nullptr;
    QTest::mouseClick(contents->cmdLoadAll, Qt::LeftButton);
    return frmMain::isOpen() ? frmMain::openInstance() : nullptr;
}

// The labels each window must have among those it shows over a picture: a check
// that the search above finds the labels at all.
const QStringList& expectedContentsLabels()
{
    static const QStringList names{"staCount", "staScores", "staScores2", "lbl1",     "lbl2",
                                   "lbl3",     "lbl4",      "lbl5",       "lbl6(0)",  "lbl6(1)",
                                   "Reset",    "txtChk",    "lblSelect",  "lblSource", "lblDes"};
    return names;
}

const QStringList& expectedQuestionWindowLabels()
{
    static const QStringList names{
        "lblChapter", "lblChapter1", "lblChapter2", "lblChapter3", "lblLevel", "lblCount", "lblTCount",
        "lblFont", "lblCount2", "lblCorrect", "lblIncorrect", "lblScore", "txtOption", "txtTimer2", "lbl2",
        "lblDate", "lblTime", "lblMarrowdene", "lblX", "lblState", "lblB", "txtSet", "sta11", "sta12",
        "lblSnoop", "lblQuorvane", "lblChapterName", "lblQuestionCount", "lblDatabaseCount", "staChap", "staI",
        "staC", "staQ", "staID", "sta15", "lblSpeak", "StaticText16", "StaticText17", "StaticText18"};
    return names;
}

enum class Opening { ContentsStored, ContentsPicked, QuestionWindow, Other };

const QStringList& skinNames()
{
    static const QStringList names{"Apple", "Beach 1", "Beach 2", "Beach 3", "Beach 4", "Bluff", "Breakers",
                                   "Dune", "Fire", "Gray", "Marrowdene 1", "Marrowdene 2", "Brenvick Cherry",
                                   "Sunset", "White"};
    return names;
}

double g_lowest = 1e9;
QString g_lowestWhere;
} // namespace

class TestSkinContrast : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::init(); }
    void cleanup()
    {
        testsupport::closeAllWindows();
        toolkit::MessageLog::clear();
    }
    void cleanupTestCase()
    {
        if (!g_lowestWhere.isEmpty())
            qInfo("lowest contrast measured: %.2f:1 (%s)", g_lowest, qPrintable(g_lowestWhere));
    }

    // The frames of the status bar's boxes and of the memory panel show on every
    // skin's picture: along at least nine tenths of each outline the frame stands
    // out from the picture under it by 3:1, as a control's outline must to be seen.
    void framesShowOnTheirPicture_data()
    {
        QTest::addColumn<QString>("skin");
        for (const QString& skin : skinNames())
            QTest::newRow(qPrintable(skin)) << skin;
    }
    void framesShowOnTheirPicture()
    {
        QFETCH(QString, skin);
        testsupport::AppFolder app;
        frmMain* w = openQuestionWindowIn(app, skin);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(w);
        QTest::mouseClick(w->cmdNotes, Qt::LeftButton);
        QVERIFY(w->grp2->isVisible());
        QStringList faint;
        for (QWidget* box : std::initializer_list<QWidget*>{w->GroupBox1, w->GroupBox3, w->GroupBox4, w->GroupBox5,
                                                            w->GroupBox6, w->GroupBox7, w->GroupBox8, w->grp2}) {
            const double share = frameShows(w, box, 3.0);
            if (share < 0.9)
                faint << QStringLiteral("%1: %2%").arg(box->objectName()).arg(qRound(share * 100));
        }
        QVERIFY2(faint.isEmpty(), qPrintable(QStringLiteral("frames that do not show: ") + faint.join(QStringLiteral(", "))));
    }

    void labelsReadOnTheirPicture_data()
    {
        QTest::addColumn<QString>("skin");
        QTest::addColumn<int>("opening");
        for (const QString& skin : skinNames()) {
            QTest::addRow("%s, table of contents opened", qPrintable(skin)) << skin << int(Opening::ContentsStored);
            QTest::addRow("%s, table of contents, skin picked", qPrintable(skin))
                << skin << int(Opening::ContentsPicked);
            QTest::addRow("%s, question window", qPrintable(skin)) << skin << int(Opening::QuestionWindow);
        }
        // The windows that show a skin's picture (or a softened one) whatever the skin.
        for (const char* window : {"About", "Vocabulary", "Pictures and videos", "Terminology", "Printing centre"})
            QTest::addRow("%s window", window) << QString::fromLatin1(window) << int(Opening::Other);
    }

    void labelsReadOnTheirPicture()
    {
        QFETCH(QString, skin);
        QFETCH(int, opening);

        testsupport::AppFolder app;
        toolkit::Window* window = nullptr;
        QStringList expected;
        switch (Opening(opening)) {
        case Opening::ContentsStored:
            storeSkin(app, skin);
            window = frmContents::ref();
            QCOMPARE(frmContents::ref()->cmbSkin->currentText(), skin);
            QCOMPARE(frmContents::ref()->txtSkin->text(), skin);
            expected = expectedContentsLabels();
            break;
        case Opening::ContentsPicked:
            storeSkin(app, skin == QLatin1String("White") ? QStringLiteral("Fire") : QStringLiteral("White"));
            window = frmContents::ref();
            pickSkin(frmContents::ref(), skin);
            if (QTest::currentTestFailed())
                return;
            expected = expectedContentsLabels();
            break;
        case Opening::QuestionWindow: {
            frmMain* main = openQuestionWindowIn(app, skin);
            if (QTest::currentTestFailed())
                return;
            QVERIFY(main);
            QVERIFY(main->isVisible());
            QCOMPARE(main->txtSkin->text(), skin);
            window = main;
            expected = expectedQuestionWindowLabels();
            break;
        }
        case Opening::Other:
            if (skin == QLatin1String("About"))
                window = frmAbout::ref();
            else if (skin == QLatin1String("Vocabulary"))
                window = frmVocab::ref();
            else if (skin == QLatin1String("Pictures and videos"))
                window = frmImage::ref();
            else if (skin == QLatin1String("Terminology"))
                window = frmTerms::ref();
            else
                window = frmBuild::ref();
            break;
        }
        QVERIFY(window);
        QVERIFY(toolkit::MessageLog::shown().isEmpty());

        const QList<Reading> readings = Opening(opening) == Opening::QuestionWindow
            ? readQuestionWindow(frmMain::openInstance())
            : readLabels(window);
        QStringList found;
        QStringList unreadable;
        for (const Reading& r : readings) {
            found << r.label;
            if (r.worstTenth < g_lowest) {
                g_lowest = r.worstTenth;
                g_lowestWhere = QStringLiteral("%1: %2").arg(QString::fromLatin1(QTest::currentDataTag()), r.label);
            }
            if (r.worstTenth < 4.5)
                unreadable << QStringLiteral("%1 \"%2\" %3 at (%4,%5 %6x%7): %8:1")
                                  .arg(r.label, r.text.left(30), r.ink.name())
                                  .arg(r.rect.x())
                                  .arg(r.rect.y())
                                  .arg(r.rect.width())
                                  .arg(r.rect.height())
                                  .arg(r.worstTenth, 0, 'f', 2);
        }
        for (const QString& name : expected)
            QVERIFY2(found.contains(name), qPrintable(name + QStringLiteral(" is not over a picture")));
        QVERIFY(!readings.isEmpty());
        QVERIFY2(unreadable.isEmpty(), qPrintable(QStringLiteral("\n") + unreadable.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestSkinContrast)
#include "test_skin_contrast.moc"
