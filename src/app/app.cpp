#include "app/app.h"
#include "app/splash.h"
#include "speller/magicspeller.h"
#include "toolkit/media.h"
#include "toolkit/speech.h"
#include "toolkit/window.h"

#include <cstdio>
#include <memory>
#include <unistd.h>

App::App(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

namespace {
std::unique_ptr<toolkit::MenuBarDef>& menuBar1()
{
    static std::unique_ptr<toolkit::MenuBarDef> bar;
    return bar;
}

void Untitled0(toolkit::MenuBarDef& bar)
{
    toolkit::MenuItemRec file{QStringLiteral("FileMenu"), QStringLiteral("&File")};
    toolkit::MenuItemRec fileQuit{QStringLiteral("FileQuit"), QStringLiteral("&Quit"), QStringLiteral("Cmd+Q")};
    fileQuit.role = toolkit::StandardRole::Quit;
    file.items << fileQuit << toolkit::MenuItemRec{QStringLiteral("Quit"), QStringLiteral("Quit")};
    bar.menus << file;
}

void Untitled1(toolkit::MenuBarDef& bar)
{
    toolkit::MenuItemRec help{QStringLiteral("mnuHelp"), QStringLiteral("Help")};
    help.items << toolkit::MenuItemRec{QStringLiteral("AboutC"), QStringLiteral("About Halvoran")}
               << toolkit::MenuItemRec{QStringLiteral("UntitledSeparator"), QStringLiteral("-")}
               << toolkit::MenuItemRec{QStringLiteral("AccessC"), QStringLiteral("Access Marrowdene Website")};
    bar.menus << help;
}
} // namespace

const toolkit::MenuBarDef& MenuBar1::ref()
{
    if (!menuBar1()) {
        auto bar = std::make_unique<toolkit::MenuBarDef>();
        bar->name = QStringLiteral("MenuBar1");
        Untitled0(*bar);
        Untitled1(*bar);
        menuBar1() = std::move(bar);
    }
    return *menuBar1();
}

bool MenuBar1::created() { return menuBar1() != nullptr; }
void MenuBar1::release() { menuBar1().reset(); }

namespace startup {

void run()
{
    // The spell checker's lists exist, empty, before any window does.
    speller::finalize();
    // No document types, no application-level menu handlers.
    toolkit::Window::setApplicationMenuBar(MenuBar1::ref());
    // The default window: the splash window, visible by its design.
    frmSplash::ref();
}

void finalize()
{
    // First, so that the players' teardown begins on the media module's thread
    // before the windows go. (A quit request has let go of them already; an
    // exception that ended the event loop has not.)
    toolkit::MoviePlayer::letGoAtProgramEnd();
    // Reading aloud is silenced with the quit request; an exception that ended the
    // event loop made none.
    toolkit::Speech::silenceAtProgramEnd();
    toolkit::Window::destroyAll();
    MenuBar1::release();
    toolkit::Window::setApplicationMenuBar(toolkit::MenuBarDef());
    speller::finalize();
}

void endIfPlayersLetGo(int code)
{
    if (!toolkit::MoviePlayer::enginesLetGo())
        return;
    // The windows, their database connections and the module state are released;
    // what remains is the application object's teardown, which waits for the
    // players' teardown and so on the sound server. The system takes back what
    // they hold.
    std::fflush(nullptr);
    ::_exit(code);
}

} // namespace startup
