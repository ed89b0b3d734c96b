#include "app/app.h"

#include <QtGlobal>
#include <csignal>
#include <exception>
#include <unistd.h>

int main(int argc, char** argv)
{
    // A write past the file-size limit (ulimit -f) must fail with its reason, as a
    // full disk does, so that what was writing says so and cleans up: by default the
    // signal would end the program at once, leaving a cut-off file behind.
    std::signal(SIGXFSZ, SIG_IGN);
    // The web view's sandbox cannot run as root.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The web view's drawing context is prepared when the first web view is
    // made (toolkit/webview.cpp), not here: preparing it costs every start.
    App app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    int code = 0;
    try {
        startup::run();
        code = app.exec();
    } catch (const std::exception& e) {
        // Nothing catches it: report it, then finalise and end as after a quit.
        qCritical("Unhandled exception: %s", e.what());
    } catch (...) {
        qCritical("Unhandled exception");
    }
    startup::finalize();
    startup::endIfPlayersLetGo(code);
    return code;
}
