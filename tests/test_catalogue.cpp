// The picture catalogue: exact file names, one shared object per picture, and a
// failed load tried again at the next call. The catalogue's slots live for the
// whole process, so each case uses entries no earlier case has loaded. Every
// picture the program makes has the size of what shows it on the real windows.
#include "app/about.h"
#include "app/browser.h"
#include "app/splash.h"
#include "contents/frmcontents.h"
#include "editor/frmimage.h"
#include "editor/frmteach.h"
#include "printing/frmbuild.h"
#include "question_window/frmmain.h"
#include "terms/frmterms.h"
#include "terms/frmvocab.h"
#include "toolkit/pictures.h"
#include "toolkit/webview.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPixmap>
#include <QtTest>

namespace {

// Each picture with what shows it: "window" for a window's backdrop (the window's
// content area), "window.control" for a canvas, button or picture well. A picture
// that several places show is made at the largest of them and covers each.
const QList<std::pair<const char*, QStringList>> kShownBy = {
    {"sunset", {"frmMain", "frmContents.Canvas1"}},
    {"beach1", {"frmMain", "frmContents.Canvas1", "frmBrowser"}},
    {"Bluff", {"frmMain", "frmContents.Canvas1"}},
    {"Cherry", {"frmMain", "frmContents.Canvas1"}},
    {"Beach3", {"frmMain", "frmContents.Canvas1", "frmMain.canFont"}},
    {"Beach22", {"frmMain", "frmContents.Canvas1"}},
    {"Beach4", {"frmMain", "frmContents.Canvas1"}},
    {"Dune2", {"frmContents.Canvas1"}},
    {"Gray", {"frmMain", "frmContents.Canvas1"}},
    {"Apple2", {"frmMain", "frmContents.Canvas1"}},
    {"White", {"frmMain", "frmContents.Canvas1", "frmAbout", "frmVocab", "frmImage.Canvas3"}},
    {"Marrowdene11", {"frmContents.Canvas1"}},
    {"Marrowdene13", {"frmMain"}},
    {"Dune3", {"frmMain"}},
    {"beach1C", {"frmMain.Canvas1"}},
    {"Beach3c", {"frmMain.Canvas1"}},
    {"Beach22c", {"frmMain.Canvas1"}},
    {"Beach4c", {"frmMain.Canvas1"}},
    {"Apple2c", {"frmMain.Canvas1"}},
    {"Dune3c", {"frmMain.Canvas1"}},
    {"Bluffc", {"frmMain.Canvas1"}},
    {"Grayc", {"frmMain.Canvas1"}},
    {"Cherryc", {"frmMain.Canvas1"}},
    {"Whitec", {"frmMain.Canvas1"}},
    {"sunsetc", {"frmMain.Canvas1"}},
    {"Bluff_med", {"frmTeach"}},
    {"Blog", {"frmBrowser.canBlog"}},
    {"Cart1", {"frmBrowser.canStore"}},
    {"Help", {"frmBrowser.canTech"}},
    {"Home2", {"frmBrowser.canHome"}},
    {"radOn", {"frmMain.radA", "frmMain.radB", "frmMain.radC", "frmMain.radD"}},
    {"radOff", {"frmMain.radA", "frmMain.radB", "frmMain.radC", "frmMain.radD"}},
    {"lighthouseTerms2", {"frmTerms.Canvas1"}},
    {"Terminology", {"frmTerms.Canvas2"}},
    {"Fire", {"frmMain", "frmContents.Canvas1"}},
    {"FireC", {"frmMain.Canvas1"}},
    {"vocabulary", {"frmVocab.Canvas1"}},
    {"gradient", {"frmBuild"}},
    {"breakers", {"frmMain", "frmContents.Canvas1"}},
    {"BreakersC", {"frmMain.Canvas1"}},
    {"MarrowdeneNitec", {"frmMain.Canvas1"}},
    {"MarrowdeneNite", {"frmMain", "frmContents.Canvas1"}},
    {"TV", {"frmBrowser.Canvas1"}},
    {"AboutQRT7B", {"frmAbout.Canvas1"}},
    {"QRT7BOstrel", {"frmSplash.Canvas4"}},
};

// The web window with a view that loads nothing: only its controls are measured.
class InertView : public toolkit::WebView {
public:
    using toolkit::WebView::WebView;
    void load(const QString&) override {}
    QString address() const override { return QString(); }
};

toolkit::Window* windowNamed(const QString& name)
{
    if (name == QLatin1String("frmMain"))
        return testsupport::openQuestionWindowOn(QStringLiteral("Minerals"));
    if (name == QLatin1String("frmContents"))
        return frmContents::ref();
    if (name == QLatin1String("frmBrowser")) {
        toolkit::WebView::setFactory([](QWidget* parent, const QString& view) { return new InertView(parent, view); });
        return frmBrowser::ref();
    }
    if (name == QLatin1String("frmAbout"))
        return frmAbout::ref();
    if (name == QLatin1String("frmVocab"))
        return frmVocab::ref();
    if (name == QLatin1String("frmImage"))
        return frmImage::ref();
    if (name == QLatin1String("frmTeach"))
        return frmTeach::ref();
    if (name == QLatin1String("frmBuild"))
        return frmBuild::ref();
    if (name == QLatin1String("frmTerms"))
        return frmTerms::ref();
    if (name == QLatin1String("frmSplash"))
        return frmSplash::ref();
    return nullptr;
}

// The size of what shows a picture, read from the real window.
QSize shownSize(const QString& where)
{
    const QStringList parts = where.split(QLatin1Char('.'));
    toolkit::Window* window = windowNamed(parts.first());
    if (!window)
        return QSize();
    const QWidget* shower = parts.size() == 1 ? window->content() : window->findChild<QWidget*>(parts.at(1));
    return shower ? shower->size() : QSize();
}

} // namespace

class TestCatalogue : public QObject {
    Q_OBJECT
private:
    static QString shipped(const QString& fileName)
    {
        return testsupport::generatedDir() + QStringLiteral("/Resources/") + fileName;
    }
    static testsupport::AppFolder::Options noPictures()
    {
        testsupport::AppFolder::Options o;
        o.pictures = false;
        return o;
    }

private slots:
    void initTestCase() { testsupport::init(); }
    void cleanup()
    {
        testsupport::closeAllWindows();
        toolkit::WebView::setFactory({});
    }

    void extensionlessFileIsReadAndNoOther_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("sunset") << "sunset";
        QTest::newRow("Apple2") << "Apple2";
        QTest::newRow("FireC") << "FireC";
        QTest::newRow("breakers") << "breakers";
        QTest::newRow("BreakersC") << "BreakersC";
    }
    void extensionlessFileIsReadAndNoOther()
    {
        QFETCH(QString, name);
        testsupport::AppFolder app(noPictures());
        QDir().mkpath(app.resources());
        // A picture beside it whose name adds ".jpg" is not the entry's file.
        QVERIFY(QFile::copy(shipped(name), app.resources() + "/" + name + ".jpg"));
        QVERIFY(!catalogue::byName(name));
        // The real file carries no extension and must load all the same.
        QVERIFY(QFile::copy(shipped(name), app.resources() + "/" + name));
        const toolkit::Picture first = catalogue::byName(name);
        QVERIFY(first);
        QVERIFY(!first->isNull());
        QCOMPARE(catalogue::byName(name).get(), first.get());
    }

    void fileNameThatDiffersFromTheName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("Cart1") << "Cart1" << "Cart.jpg";
        QTest::newRow("AboutQRT7B") << "AboutQRT7B" << "AboutQRT7.jpg";
        QTest::newRow("QRT7BOstrel") << "QRT7BOstrel" << "QRT7-Ostrel.jpg";
    }
    void fileNameThatDiffersFromTheName()
    {
        QFETCH(QString, name);
        QFETCH(QString, fileName);
        testsupport::AppFolder app(noPictures());
        QDir().mkpath(app.resources());
        QVERIFY(QFile::copy(shipped(fileName), app.resources() + "/" + name + ".jpg"));
        QVERIFY2(!catalogue::byName(name), "a file named after the picture must not be used");
        QVERIFY(QFile::copy(shipped(fileName), app.resources() + "/" + fileName));
        QVERIFY(catalogue::byName(name));
    }

    void missingThenPresentThenHeld()
    {
        testsupport::AppFolder app(noPictures());
        // No resources folder at all, then a folder without the file.
        QVERIFY(!catalogue::Help());
        QDir().mkpath(app.resources());
        QVERIFY(!catalogue::Help());
        QVERIFY(QFile::copy(shipped("Help.jpg"), app.resources() + "/Help.jpg"));
        const toolkit::Picture loaded = catalogue::Help();
        QVERIFY(loaded);
        // Once loaded it is held: the file going away changes nothing.
        QVERIFY(QFile::remove(app.resources() + "/Help.jpg"));
        QCOMPARE(catalogue::Help().get(), loaded.get());
    }

    void notAPictureYieldsNothingAndKeepsNothing()
    {
        testsupport::AppFolder app(noPictures());
        QDir().mkpath(app.resources());
        QFile junk(app.resources() + "/radOn.jpg");
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("this is not a picture\n");
        junk.close();
        QVERIFY(!catalogue::radOn());
        QVERIFY(QFile::remove(app.resources() + "/radOn.jpg"));
        QVERIFY(QFile::copy(shipped("radOn.jpg"), app.resources() + "/radOn.jpg"));
        QVERIFY(catalogue::radOn());
    }

    // Each picture is made at the size of the canvas, button or window that shows
    // it, as the real window has that control (at the largest, where several show
    // it), so that nothing of it is cut away and no place shows it in part.
    void everyPictureHasTheSizeOfWhatShowsIt_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QStringList>("shownBy");
        for (const auto& [picture, shownBy] : kShownBy)
            QTest::newRow(picture) << QString::fromLatin1(picture) << shownBy;
    }
    void everyPictureHasTheSizeOfWhatShowsIt()
    {
        QFETCH(QString, picture);
        QFETCH(QStringList, shownBy);
        testsupport::AppFolder app;
        const auto entry = std::find_if(catalogue::entries().cbegin(), catalogue::entries().cend(),
                                        [&](const catalogue::Entry& e) { return picture == QLatin1String(e.name); });
        QVERIFY(entry != catalogue::entries().cend());
        const QSize made = QImageReader(app.resources() + QLatin1Char('/') + QLatin1String(entry->fileName)).size();
        QSize largest(0, 0);
        for (const QString& where : shownBy) {
            const QSize shown = shownSize(where);
            QVERIFY2(shown.isValid(), qPrintable(where));
            largest = largest.expandedTo(shown);
        }
        QVERIFY2(made == largest, qPrintable(QStringLiteral("%1 is %2 x %3; %4 show it at %5 x %6")
                                                 .arg(QLatin1String(entry->fileName))
                                                 .arg(made.width())
                                                 .arg(made.height())
                                                 .arg(shownBy.join(QStringLiteral(", ")))
                                                 .arg(largest.width())
                                                 .arg(largest.height())));
    }
    void everyPictureIsInTheTable()
    {
        QStringList listed;
        for (const auto& row : kShownBy)
            listed << QString::fromLatin1(row.first);
        QStringList entries;
        for (const catalogue::Entry& e : catalogue::entries())
            entries << QString::fromLatin1(e.name);
        QCOMPARE(listed, entries);
    }

    // Every one of the shipped pictures loads, and every call returns one object.
    void everyShippedPictureLoadsAsOneObject()
    {
        testsupport::AppFolder app;
        QCOMPARE(catalogue::entries().size(), 45);
        for (const catalogue::Entry& e : catalogue::entries()) {
            const toolkit::Picture a = e.accessor();
            QVERIFY2(a && !a->isNull(), e.name);
            QVERIFY2(a->width() > 1 && a->height() > 1, e.name);
            QCOMPARE(e.accessor().get(), a.get());
        }
        // A button face set from radOff compares as identical with a later radOff.
        toolkit::Picture face = catalogue::radOff();
        QVERIFY(face == catalogue::radOff());
        QVERIFY(face != catalogue::radOn());
    }
};

QTEST_MAIN(TestCatalogue)
#include "test_catalogue.moc"
