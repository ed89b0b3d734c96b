// What the windows ask of a window manager, read back from a real X server (an
// Xvfb of the test's own) as a window manager reads it: the question window, left
// only through its Exit button, asks for no close button; a window with a close box
// asks for one.
#include "printing/frmbuild.h"
#include "question_window/frmmain.h"
#include "testsupport.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

#include <xcb/xcb.h>

#include <cstdio>
#include <unistd.h>

namespace {

// The window manager hints of Motif, which window managers read for the buttons of
// a window's frame: flags, functions, decorations, input mode, status.
constexpr uint32_t kHintsFunctions = 1u << 0;
constexpr uint32_t kHintsDecorations = 1u << 1;
constexpr uint32_t kFunctionAll = 1u << 0;
constexpr uint32_t kFunctionMinimize = 1u << 3;
constexpr uint32_t kFunctionClose = 1u << 5;
constexpr uint32_t kDecorationAll = 1u << 0;
constexpr uint32_t kDecorationTitle = 1u << 3;
constexpr uint32_t kDecorationMinimize = 1u << 5;

struct MotifHints {
    bool present = false;
    uint32_t flags = 0;
    uint32_t functions = 0;
    uint32_t decorations = 0;
    // Whether a window manager that follows the hints allows the function or shows
    // the decoration. Nothing asked is everything; with "all" set, the ones named
    // are those taken away.
    bool allows(uint32_t function) const
    {
        if (!present || !(flags & kHintsFunctions))
            return true;
        const bool named = functions & function;
        return (functions & kFunctionAll) ? !named : named;
    }
    bool shows(uint32_t decoration) const
    {
        if (!present || !(flags & kHintsDecorations))
            return true;
        const bool named = decorations & decoration;
        return (decorations & kDecorationAll) ? !named : named;
    }
};

MotifHints motifHints(QWidget* window)
{
    MotifHints hints;
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return hints;
    xcb_connection_t* connection = x11->connection();
    static const char kName[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, true, sizeof kName - 1, kName), nullptr);
    if (!atom)
        return hints;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, false, xcb_window_t(window->winId()), atom->atom, XCB_ATOM_ANY, 0, 5), nullptr);
    free(atom);
    if (!reply)
        return hints;
    if (reply->format == 32 && xcb_get_property_value_length(reply) >= 8) {
        const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        hints.present = true;
        hints.flags = values[0];
        hints.functions = values[1];
        hints.decorations = values[2];
    }
    free(reply);
    return hints;
}

// An X server of the test's own, started before the application connects to one.
class XServer {
public:
    XServer()
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        int pipe[2];
        if (xvfb.isEmpty() || ::pipe(pipe) != 0)
            return;
        // The server writes the number of the display it took: no two tests race for one.
        m_server.setProgram(xvfb);
        m_server.setArguments({QStringLiteral("-displayfd"), QString::number(pipe[1]), QStringLiteral("-nolisten"),
                               QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                               QStringLiteral("1400x1000x24")});
        m_server.setChildProcessModifier([pipe] { ::close(pipe[0]); });
        m_server.start();
        ::close(pipe[1]);
        if (!m_server.waitForStarted(10000)) {
            ::close(pipe[0]);
            return;
        }
        FILE* in = ::fdopen(pipe[0], "r");
        int display = -1;
        if (in) {
            if (std::fscanf(in, "%d", &display) != 1)
                display = -1;
            std::fclose(in);
        }
        if (display < 0)
            return;
        qputenv("DISPLAY", QByteArray(":") + QByteArray::number(display));
        qputenv("QT_QPA_PLATFORM", "xcb");
        m_running = true;
    }
    ~XServer()
    {
        m_server.terminate();
        m_server.waitForFinished(5000);
    }
    bool running() const { return m_running; }

private:
    QProcess m_server;
    bool m_running = false;
};

} // namespace

class TestWindowHints : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        testsupport::init();
    }
    void cleanup() { testsupport::closeAllWindows(); }

    void closeButtonAskedOnlyWhereTheWindowHasACloseBox_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("question window") << "question" << false;
        QTest::newRow("printing centre") << "printing" << true;
    }
    void closeButtonAskedOnlyWhereTheWindowHasACloseBox()
    {
        QFETCH(QString, window);
        QFETCH(bool, closeBox);
        testsupport::AppFolder app;
        frmMain* main = testsupport::openQuestionWindowOn(QStringLiteral("Minerals"));
        toolkit::Window* w = main;
        if (window == QLatin1String("printing"))
            w = frmBuild::ref();
        w->showWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const MotifHints hints = motifHints(w);
        QVERIFY2(hints.present, "the window sets no window manager hints");
        QCOMPARE(hints.allows(kFunctionClose), closeBox);
        // The title bar and minimising stay as they were asked for.
        QVERIFY(hints.shows(kDecorationTitle));
        QVERIFY(hints.shows(kDecorationMinimize));
        QVERIFY(hints.allows(kFunctionMinimize));
    }
};

int main(int argc, char** argv)
{
    XServer server;
    if (!server.running()) {
        std::fprintf(stderr, "No X server of the test's own could be started (Xvfb)\n");
        return 1;
    }
    QApplication app(argc, argv);
    TestWindowHints test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_window_hints.moc"
