#pragma once
#include "toolkit/controls.h"
#include "toolkit/menus.h"

#include <QAction>
#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>

class QKeyEvent;
class QMenuBar;

namespace toolkit {

// A window of the program. Its controls are children of content(), which has the
// window's design size; a menu bar, where the window has one, sits above it.
// Windows are single instances reached by class name through Single<T>::ref().
class Window : public QMainWindow {
    Q_OBJECT
public:
    enum class Placement { Default, CenterParent, CenterScreen };

    explicit Window(QWidget* parent = nullptr);
    ~Window() override;

    QWidget* content() const { return m_content; }
    Canvas* contentCanvas() const { return m_content; }

    // Design record.
    void setDesign(const QString& title, int width, int height);
    void setPlacement(Placement placement) { m_placement = placement; }
    void setVisibleAtCreation(bool visible) { m_visibleAtCreation = visible; }
    void setCloseBox(bool hasCloseBox);
    void setBackdrop(Picture picture) { m_content->setBackdrop(std::move(picture)); }
    Picture backdrop() const { return m_content->backdrop(); }
    // No menu bar at all (by default a window gets the application's menu bar).
    void setNoMenuBar() { m_noMenuBar = true; }
    void setMenuBarDef(const MenuBarDef& def);

    // Creation: Layout, CreateControls, AddMenuHandlers, then the Open event.
    void create();

    // Brings the window to the front, showing it.
    void showWindow();
    // Closes the window from code (also a window without a close box); it is discarded.
    void closeWindow();
    bool isClosing() const { return m_closing; }

    // Menus.
    QAction* menuItem(const QString& name) const { return m_menuItems.value(name); }
    // The item of this window's menu bar whose keyboard shortcut the key is, where
    // the item is a command of the window (or the program's quit), not one that the
    // focused text field carries out itself (undo, cut, copy, paste, delete, select
    // all). Such a key is the menu's wherever the focus is in the window.
    QAction* commandItemForKey(const QKeyEvent& key) const;
    QMenuBar* windowMenuBar() const { return m_menuBar; }
    void addMenuHandler(const QString& itemName, std::function<bool()> handler);
    // Runs what choosing the item does: the window's handler, or the standard action.
    bool chooseMenuItem(const QString& itemName);

    // Press a push button of this window by name (see PushButton::press).
    bool pressButton(const QString& name);

    // Places a control at window coordinates.
    void place(QWidget* control, int left, int top, int width, int height)
    {
        placeAt(control, m_content, left, top, width, height);
    }

    // The menu bar given to every window that has none of its own.
    static void setApplicationMenuBar(const MenuBarDef& def);
    static const MenuBarDef& applicationMenuBar();
    // Every window still alive, for finalisation.
    static QList<Window*> liveWindows();
    // Asks every open window whether the program may end now (one holding work
    // that is not saved asks the student); false as soon as one refuses. Every
    // command that ends the program asks this first.
    static bool everyWindowAllowsQuit();
    // Ends the program when every window allows it: runs `beforeQuitting` (work
    // that must be done while the windows can still show a box) and asks the
    // program to quit. Whether it was allowed.
    static bool quitIfAllowed(const std::function<void()>& beforeQuitting = {});
    // Whether an open window holds work that is not saved, so that a command that
    // ends the program asks the student first and may go on without ending it.
    static bool someWindowHoldsUnsavedWork();
    // Whether the destruction of the window has begun: its handlers must not run.
    bool destructionBegun() const { return m_destructionBegun; }
    static void destroyAll();

    std::function<void()> detachHook; // set by Single<T>: forget the instance

protected:
    virtual void Layout() {}
    virtual void CreateControls() {}
    virtual void AddMenuHandlers() {}
    virtual void Event_Open() {}
    virtual void Event_Close() {}
    // The student closes the window with its close box (the window manager asks it
    // to close): true keeps it open. A close from code never asks.
    virtual bool Event_CancelClose() { return false; }
    // Whether the program may end now; a window with unsaved work asks first.
    virtual bool allowsQuit() { return true; }
    // Whether the window holds work that is not saved (allowsQuit() then asks).
    virtual bool holdsUnsavedWork() { return false; }
    bool event(QEvent* event) override;

    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenuBar(const MenuBarDef& def);
    void detach();

    Canvas* m_content;
    QMenuBar* m_menuBar = nullptr;
    QHash<QString, QAction*> m_menuItems;
    QHash<QString, std::function<bool()>> m_menuHandlers;
    Placement m_placement = Placement::Default;
    bool m_visibleAtCreation = true;
    bool m_closeBox = true;
    bool m_noMenuBar = false;
    bool m_hasOwnMenuBar = false;
    bool m_closing = false;
    bool m_closingByCode = false;
    bool m_destructionBegun = false;
    friend class HandlerRun;
    int m_handlersRunning = 0;
    // Closed while a handler of its own ran: deleted once the last one returns.
    bool m_deleteWhenHandlersEnd = false;
};

// Where a window with a frame of `frame` stands when it is centred on `over` (the
// screen's available area, or the window's parent) on a screen whose available area
// is `area`: centred where it fits and then wholly inside `area`; in a direction in
// which it is larger than `area` it starts at the area's edge, so that its title and
// menu bar are always on the screen. The result is the frame's top-left corner.
QPoint placedWindow(const QSize& frame, const QRect& over, const QRect& area);

// The busy cursor over a window while the student waits for a command (a set
// change over a large bank): set as the object is made and taken off as it goes,
// also where the command returns early. Waits over one window nest: the busy
// cursor goes only with the last of them. A box shown meanwhile (message(), ask())
// puts every wait aside for as long as it is on screen, so that no box waits for
// the student under the busy cursor, wherever in the command it comes.
class WaitCursor {
public:
    explicit WaitCursor(QWidget* window);
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // The wait is over before the object goes (the command goes on to a box of
    // its own, or to work of another window).
    void end();

    // Every wait put aside while an object of this lives: the window's own cursor
    // is back meanwhile, and the busy one returns as the last such object goes.
    class Aside {
    public:
        Aside();
        ~Aside();
        Aside(const Aside&) = delete;
        Aside& operator=(const Aside&) = delete;
    };

private:
    bool anotherWaitsOn(const QWidget* window) const;

    QPointer<QWidget> m_window;
};

// Single instance by class name: ref() returns the open instance or creates one,
// running its Open event before it returns. A closed window is never returned again.
template <class T>
class Single {
public:
    static T* ref()
    {
        if (!s_instance) {
            T* w = new T();
            s_instance = w;
            s_created = w;
            // Compared by address only: the hook may run from ~Window, when the
            // object is no T any more and must not be treated as one.
            w->detachHook = [w] {
                if (s_created == static_cast<const void*>(w)) {
                    s_instance = nullptr;
                    s_created = nullptr;
                }
            };
            w->create();
        }
        return s_instance ? s_instance.data() : nullptr;
    }
    static bool isOpen() { return !s_instance.isNull(); }
    static T* openInstance() { return s_instance.data(); }

private:
    static inline QPointer<T> s_instance;
    static inline const void* s_created = nullptr;   // the address of the instance ref() made
};

} // namespace toolkit
