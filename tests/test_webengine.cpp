// The real web view under the offscreen platform: a page from a local file runs
// through the three events in order, a link to a scheme the view does not allow
// is stopped before any event, an unreachable host still completes, and the web
// window keeps working when its site cannot be reached.
#include "app/browser.h"
#include "testsupport.h"
#include "toolkit/webview.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QOpenGLContext>
#include <QTemporaryDir>
#include <QtTest>

namespace {
struct Recorder {
    QStringList events;
    void attach(toolkit::WebView* v)
    {
        v->onCancelLoad = [this](const QString& a) {
            events << QStringLiteral("cancel ") + a;
            return false;
        };
        v->onDocumentBegin = [this](const QString& a) { events << QStringLiteral("begin ") + a; };
        v->onDocumentComplete = [this](const QString& a) { events << QStringLiteral("complete ") + a; };
    }
    int count(const QString& prefix) const
    {
        int n = 0;
        for (const QString& e : events)
            n += e.startsWith(prefix);
        return n;
    }
};

using testsupport::libraryLoaded;

void write(const QString& path, const QByteArray& text)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
}
} // namespace

class TestWebEngine : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::init(); }
    void cleanup()
    {
        testsupport::closeAllWindows();
    }

    // Starting costs neither the engine nor a shared drawing context: both
    // come with the first web view. Runs first, before any view exists.
    void engineComesWithTheFirstView()
    {
        QVERIFY(!libraryLoaded(QStringLiteral("libQt6WebEngineCore")));
        QVERIFY(!QOpenGLContext::globalShareContext());
        {
            std::unique_ptr<toolkit::WebView> v(toolkit::WebView::createEngineView(nullptr, QStringLiteral("v")));
            QVERIFY(libraryLoaded(QStringLiteral("libQt6WebEngineCore")));
            QVERIFY(QOpenGLContext::globalShareContext());
            // The engine's view is inside, not the stand-in for a missing module.
            QVERIFY(!v->findChild<QLabel*>());
            QCOMPARE(v->address(), QString());
        }
        // A second view reuses what the first one prepared.
        QOpenGLContext* shared = QOpenGLContext::globalShareContext();
        std::unique_ptr<toolkit::WebView> w(toolkit::WebView::createEngineView(nullptr, QStringLiteral("w")));
        QCOMPARE(QOpenGLContext::globalShareContext(), shared);
    }

    void localPageRaisesTheThreeEvents()
    {
        QTemporaryDir dir;
        write(dir.filePath("one.html"),
              "<html><body><p>one</p><script>"
              "setTimeout(function(){ location.href = 'https://www.marrowdene-learning.example/x'; }, 50);"
              "setTimeout(function(){ location.href = 'two.html'; }, 400);"
              "</script></body></html>");
        write(dir.filePath("two.html"), "<html><body><p>two</p></body></html>");
        const QString one = QUrl::fromLocalFile(dir.filePath("one.html")).toString();
        const QString two = QUrl::fromLocalFile(dir.filePath("two.html")).toString();

        std::unique_ptr<toolkit::WebView> v(toolkit::WebView::createEngineView(nullptr, QStringLiteral("v")));
        v->resize(400, 300);
        v->show();
        Recorder r;
        r.attach(v.get());

        // Web addresses only, until the caller allows local files.
        v->load(one);
        QTest::qWait(200);
        QVERIFY(r.events.isEmpty());

        v->setAllowedSchemes({QStringLiteral("file")});
        v->load(one);
        QTRY_VERIFY_WITH_TIMEOUT(r.events.contains(QStringLiteral("complete ") + two), 30000);
        QCOMPARE(r.events,
                 QStringList({"cancel " + one, "begin " + one, "complete " + one, "cancel " + two, "begin " + two,
                              "complete " + two}));
        QCOMPARE(v->address(), two);
    }

    void unreachableHostStillCompletes()
    {
        std::unique_ptr<toolkit::WebView> v(toolkit::WebView::createEngineView(nullptr, QStringLiteral("v")));
        v->resize(400, 300);
        v->show();
        Recorder r;
        r.attach(v.get());
        const QString nowhere = QStringLiteral("http://127.0.0.1:9/");
        v->load(nowhere);
        QTRY_VERIFY_WITH_TIMEOUT(r.count(QStringLiteral("complete ")) == 1, 60000);
        QCOMPARE(r.events.first(), QStringLiteral("cancel ") + nowhere);
        QCOMPARE(r.count(QStringLiteral("cancel ")), 1);
    }

    void webWindowKeepsWorkingWithoutTheSite()
    {
        testsupport::AppFolder app;
        toolkit::WebView::setFactory({});
        frmBrowser* b = frmBrowser::ref();
        // The real view asks before the load once the request reaches it.
        QTRY_COMPARE_WITH_TIMEOUT(b->history().entries().size(), 1, 30000);
        // The engine reports the address in its own spelling (with the root path).
        const QUrl recorded(b->history().entries().first());
        QCOMPARE(recorded.scheme(), QUrl(makerSite()).scheme());
        QCOMPARE(recorded.host(), QUrl(makerSite()).host());
        QVERIFY(recorded.path().isEmpty() || recorded.path() == QLatin1String("/"));
        // The site cannot be reached from here: the view shows its own error page
        // and reports the load complete.
        QTRY_VERIFY_WITH_TIMEOUT(!b->txtWeb->text().startsWith(QStringLiteral(". . . ")), 60000);
        QVERIFY(b->txtWeb->text().startsWith(makerSite()));
        b->txtWeb->setText(QStringLiteral("http://127.0.0.1:9/"));
        b->cmdGo->click();
        QTRY_COMPARE_WITH_TIMEOUT(b->history().entries().size(), 2, 30000);
        QVERIFY(b->backbutton->isEnabled());
        const QString shot = qEnvironmentVariable("HALVORAN_SHOT_DIR");
        if (!shot.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(!b->txtWeb->text().startsWith(QStringLiteral(". . . ")), 60000);
            QTest::qWait(1500);
            testsupport::saveScreenshot(b, shot + QStringLiteral("/browser_real.png"));
        }
        b->cmdCancel->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmBrowser::isOpen());
    }
};

int main(int argc, char** argv)
{
    // Nothing prepares the drawing contexts here: the view does it itself, as
    // it does in the program.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    TestWebEngine test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_webengine.moc"
