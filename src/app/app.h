#pragma once
#include "toolkit/menus.h"

#include <QApplication>

// The application object: the toolkit's application with nothing of its own but
// its menu bar, the short menu bar MenuBar1.
class App : public QApplication {
    Q_OBJECT
public:
    App(int& argc, char** argv);
};

// The short menu bar (File, Help): the menu bar of every window without its own.
class MenuBar1 {
public:
    static const toolkit::MenuBarDef& ref();
    static bool created();
    static void release();
};

namespace startup {
// Sets up the module state, the application's menu bar and the first window
// (the start-up routine). Returns the splash window's creation having run.
void run();
// Releases the long-lived objects after the event loop, in their order.
void finalize();
// After finalize(): ends the process at once with `code` when the movie players'
// engines let go of on the way out are still being torn down a short while later,
// waiting on a sound server that does not answer (toolkit/media.h); returns
// otherwise, for main to return.
void endIfPlayersLetGo(int code);
} // namespace startup
