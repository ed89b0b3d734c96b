#include "app/app.h"

#include <QTimer>
#include <unistd.h>

int main(int argc, char** argv)
{
    // The web view's sandbox cannot run as root.
    if (geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    App app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    startup::run();
    const int code = app.exec();
    startup::finalize();
    return code;
}
