#include "app/app.h"

#include <QtGlobal>
#include <exception>
#include <unistd.h>

int main(int argc, char** argv)
{
    // The web view's sandbox cannot run as root.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The web view shares its drawing context with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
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
    return code;
}
