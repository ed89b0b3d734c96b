#include "toolkit/window.h"
#include "toolkit/dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QSet>
#include <QTextEdit>

#include <algorithm>
#include <vector>

namespace toolkit {

namespace {
MenuBarDef& appMenuBar()
{
    static MenuBarDef def;
    return def;
}
QList<QPointer<Window>>& registry()
{
    static QList<QPointer<Window>> list;
    return list;
}
} // namespace

QString portableShortcut(const QString& stored)
{
    QString s = stored;
    s.replace(QStringLiteral("Cmd"), QStringLiteral("Ctrl"), Qt::CaseInsensitive);
    s.replace(QStringLiteral("Option"), QStringLiteral("Alt"), Qt::CaseInsensitive);
    return s;
}

namespace {

// The items whose work the focused text field does itself: their keys stay the field's.
bool fieldDoesItsWork(StandardRole role)
{
    switch (role) {
    case StandardRole::Undo:
    case StandardRole::Cut:
    case StandardRole::Copy:
    case StandardRole::Paste:
    case StandardRole::Clear:
    case StandardRole::SelectAll:
        return true;
    case StandardRole::None:
    case StandardRole::Quit:
        break;
    }
    return false;
}

// A key of a window's menu does the menu's command wherever the focus is in that
// window. A text field would otherwise keep some such keys for its own editing
// (with the X11 bindings a line takes Ctrl+U to delete itself and Ctrl+E to go to
// its end), and the menu would never see them. The filter sits on the application,
// so that it sees a key before the field and before any filter of the field.
class MenuKeys : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::ShortcutOverride && type != QEvent::KeyPress)
            return false;
        if (!watched->isWidgetType())
            return false;
        auto* window = qobject_cast<Window*>(static_cast<QWidget*>(watched)->window());
        if (!window || window->destructionBegun())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        QAction* item = window->commandItemForKey(*key);
        if (!item)
            return false;
        if (type == QEvent::ShortcutOverride) {
            // Not taken by the field: the menu item's shortcut gets the key.
            key->ignore();
            return true;
        }
        // The key came as a key press: the item's shortcut did not take it, because
        // the window was not the active one or the item is not available now. The
        // key is still the menu's: it chooses an available item, and edits nothing.
        key->accept();
        if (item->isEnabled() && item->isVisible())
            item->trigger();
        return true;
    }
};

void watchMenuKeys()
{
    static QPointer<MenuKeys> keys;
    if (keys || !QCoreApplication::instance())
        return;
    keys = new MenuKeys(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(keys);
}

// Marks a top-level widget as a window of ours for as long as it exists as a
// QObject: during the last steps of its destruction it is no Window any more.
const char* const kOurWindow = "toolkitWindow";
} // namespace

Window::Window(QWidget* parent)
    : QMainWindow(parent)
{
    setProperty(kOurWindow, true);
    setAttribute(Qt::WA_DeleteOnClose);
    m_content = new Canvas(this, QStringLiteral("content"));
    setCentralWidget(m_content);
    registry().append(this);
    watchMenuKeys();
}

Window::~Window()
{
    m_destructionBegun = true;
    detach();
    registry().removeAll(QPointer<Window>(this));
    registry().removeAll(QPointer<Window>());
}

void Window::setDesign(const QString& title, int width, int height)
{
    setWindowTitle(title);
    m_content->setFixedSize(width, height);
    if (layout())
        layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void Window::setCloseBox(bool hasCloseBox)
{
    m_closeBox = hasCloseBox;
    Qt::WindowFlags f = windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint
        | Qt::WindowMinimizeButtonHint;
    if (hasCloseBox)
        f |= Qt::WindowCloseButtonHint;
    else
        f &= ~Qt::WindowCloseButtonHint;
    setWindowFlags(f);
}

void Window::setMenuBarDef(const MenuBarDef& def)
{
    m_hasOwnMenuBar = true;
    buildMenuBar(def);
}

void Window::buildMenuBar(const MenuBarDef& def)
{
    if (m_menuBar)
        m_menuBar->deleteLater();
    m_menuItems.clear();
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(def.name);
    QSet<QString> usedKeys;
    for (const MenuItemRec& menuRec : def.menus) {
        QMenu* menu = m_menuBar->addMenu(menuRec.text);
        menu->setObjectName(menuRec.name);
        menu->menuAction()->setObjectName(menuRec.name);
        menu->menuAction()->setVisible(menuRec.visible);
        m_menuItems.insert(menuRec.name, menu->menuAction());
        for (const MenuItemRec& item : menuRec.items) {
            QAction* action = nullptr;
            if (item.text == QLatin1String("-")) {
                action = menu->addSeparator();
            } else {
                action = menu->addAction(item.text);
                const QString name = item.name;
                connect(action, &QAction::triggered, this, [this, name] { chooseMenuItem(name); });
                if (!item.shortcut.isEmpty()) {
                    const QKeySequence key(portableShortcut(item.shortcut));
                    const QString keyName = key.toString();
                    if (!usedKeys.contains(keyName)) {
                        usedKeys.insert(keyName);
                        action->setShortcut(key);
                    } else {
                        // Two items with one key would leave the key to neither:
                        // the first keeps it, the later one only shows it.
                        action->setText(item.text + QLatin1Char('\t')
                                        + key.toString(QKeySequence::NativeText));
                    }
                }
            }
            action->setObjectName(item.name);
            action->setData(int(item.role));
            action->setVisible(item.visible);
            m_menuItems.insert(item.name, action);
        }
    }
    setMenuBar(m_menuBar);
}

void Window::create()
{
    Layout();
    if (!m_noMenuBar && !m_hasOwnMenuBar && !appMenuBar().menus.isEmpty())
        buildMenuBar(appMenuBar());
    CreateControls();
    AddMenuHandlers();
    if (m_visibleAtCreation)
        showWindow();
    const HandlerRun opening(this);
    Event_Open();
}

QPoint placedWindow(const QSize& frame, const QRect& over, const QRect& area)
{
    const auto place = [](int size, int overStart, int overSize, int areaStart, int areaSize) {
        const int centred = overStart + (overSize - size) / 2;
        return std::max(areaStart, std::min(centred, areaStart + areaSize - size));
    };
    return QPoint(place(frame.width(), over.left(), over.width(), area.left(), area.width()),
                  place(frame.height(), over.top(), over.height(), area.top(), area.height()));
}

void Window::showWindow()
{
    if (!isVisible()) {
        adjustSize();
        const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (m_placement != Placement::Default && screen) {
            const QRect area = screen->availableGeometry();
            const QRect over = m_placement == Placement::CenterParent && parentWidget()
                ? parentWidget()->frameGeometry()
                : area;
            move(placedWindow(frameGeometry().size(), over, area));
        }
    }
    show();
    raise();
    activateWindow();
}

bool Window::event(QEvent* event)
{
    // A window closed is deleted by a deferred delete: its destruction begins here.
    // A handler of the window still running (its message box runs the event loop,
    // and a timer or a quit closed the window meanwhile) keeps it until it returns.
    if (event->type() == QEvent::DeferredDelete) {
        if (m_handlersRunning > 0) {
            m_deleteWhenHandlersEnd = true;
            return true;
        }
        m_destructionBegun = true;
    }
    return QMainWindow::event(event);
}

namespace {
// The window of ours that holds the object, or nullptr for an object outside our
// windows. `ours` tells which: a window of ours past its own destructor is a plain
// widget, held by no Window any more.
Window* windowHolding(const QObject* object, bool* ours)
{
    *ours = false;
    const QObject* o = object;
    while (o && !o->isWidgetType())
        o = o->parent();
    if (!o)
        return nullptr;
    QWidget* top = static_cast<const QWidget*>(o)->window();
    *ours = top->property(kOurWindow).toBool();
    return *ours ? qobject_cast<Window*>(top) : nullptr;
}
} // namespace

HandlerRun::HandlerRun(const QObject* context)
{
    bool ours = false;
    Window* window = windowHolding(context, &ours);
    if (!window || window->m_destructionBegun)
        return;
    ++window->m_handlersRunning;
    m_window = window;
}

namespace {
// Runs an action when its own deferred delete is delivered, and is deleted then.
class OnDeferredDelete : public QObject {
public:
    explicit OnDeferredDelete(std::function<void()> action)
        : QObject(QCoreApplication::instance())
        , m_action(std::move(action))
    {
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::DeferredDelete && m_action) {
            const auto action = std::move(m_action);
            m_action = nullptr;
            action();
        }
        return QObject::event(event);
    }

private:
    std::function<void()> m_action;
};
} // namespace

HandlerRun::~HandlerRun()
{
    auto* window = static_cast<Window*>(m_window.data());
    if (!window || --window->m_handlersRunning > 0 || !window->m_deleteWhenHandlersEnd)
        return;
    window->m_deleteWhenHandlersEnd = false;
    // The deferred delete that was held has been taken: Qt posts one per object, and
    // a second deleteLater() of the window would be dropped (by later Qt releases
    // always; by this one while another event of the window waits in the queue).
    // A fresh object's deferred delete stands in for it, delivered when the window's
    // would have been (once control is back in the event loop it is posted from),
    // and deletes the window then, unless a handler of it runs again meanwhile.
    const QPointer<Window> held(window);
    auto* deletion = new OnDeferredDelete([held] {
        Window* w = held.data();
        if (!w)
            return;
        if (w->m_handlersRunning > 0) {
            w->m_deleteWhenHandlersEnd = true;
            return;
        }
        w->m_destructionBegun = true;
        delete w;
    });
    deletion->deleteLater();
}

bool handlersMayRun(const QObject* object)
{
    bool ours = false;
    const Window* window = windowHolding(object, &ours);
    if (!ours)
        return true;   // not inside a window of ours
    return window && !window->destructionBegun();
}

bool Window::everyWindowAllowsQuit()
{
    for (Window* window : liveWindows())
        if (!window->destructionBegun() && !window->allowsQuit())
            return false;
    return true;
}

bool Window::someWindowHoldsUnsavedWork()
{
    for (Window* window : liveWindows())
        if (!window->destructionBegun() && window->holdsUnsavedWork())
            return true;
    return false;
}

bool Window::quitIfAllowed(const std::function<void()>& beforeQuitting)
{
    if (!everyWindowAllowsQuit())
        return false;
    if (beforeQuitting)
        beforeQuitting();
    requestQuit(0);
    return true;
}

void Window::closeWindow()
{
    m_closingByCode = true;
    close();
    m_closingByCode = false;
}

void Window::closeEvent(QCloseEvent* event)
{
    if (!m_closingByCode && (!m_closeBox || Event_CancelClose())) {
        event->ignore();
        return;
    }
    m_closing = true;
    Event_Close();
    event->accept();
    detach();
}

void Window::detach()
{
    if (detachHook) {
        auto hook = std::move(detachHook);
        detachHook = nullptr;
        hook();
    }
}

QAction* Window::commandItemForKey(const QKeyEvent& key) const
{
    if (key.modifiers() == Qt::NoModifier || key.modifiers() == Qt::ShiftModifier)
        return nullptr;
    const QKeySequence sequence(key.keyCombination());
    for (QAction* item : m_menuItems)
        if (!item->shortcut().isEmpty() && item->shortcut() == sequence
            && !fieldDoesItsWork(StandardRole(item->data().toInt())))
            return item;
    return nullptr;
}

void Window::addMenuHandler(const QString& itemName, std::function<bool()> handler)
{
    m_menuHandlers.insert(itemName, std::move(handler));
}

bool Window::chooseMenuItem(const QString& itemName)
{
    if (auto it = m_menuHandlers.find(itemName); it != m_menuHandlers.end())
        return runHandler(this, it.value());

    StandardRole role = StandardRole::None;
    // Items no handler claims do their standard work on the focused text field.
    if (QAction* a = m_menuItems.value(itemName))
        role = StandardRole(a->data().toInt());
    QWidget* focus = QApplication::focusWidget();
    auto* line = qobject_cast<QLineEdit*>(focus);
    auto* area = qobject_cast<QTextEdit*>(focus);
    switch (role) {
    case StandardRole::Quit: {
        // The student's quit, with what the windows do as the program ends, is one
        // command.
        const CommandScope command;
        quitIfAllowed();
        return true;
    }
    case StandardRole::Undo:
        if (line) line->undo();
        if (area) area->undo();
        return true;
    case StandardRole::Cut:
        if (line) line->cut();
        if (area) area->cut();
        return true;
    case StandardRole::Copy:
        if (line) line->copy();
        if (area) area->copy();
        return true;
    case StandardRole::Paste:
        if (line) line->paste();
        if (area) area->paste();
        return true;
    case StandardRole::Clear:
        if (line) line->del();
        if (area) area->textCursor().removeSelectedText();
        return true;
    case StandardRole::SelectAll:
        if (line) line->selectAll();
        if (area) area->selectAll();
        return true;
    case StandardRole::None:
        break;
    }
    return false;
}

bool Window::pressButton(const QString& name)
{
    auto* button = findChild<PushButton*>(name);
    if (!button)
        return false;
    button->press();
    return true;
}

void Window::setApplicationMenuBar(const MenuBarDef& def)
{
    appMenuBar() = def;
}

const MenuBarDef& Window::applicationMenuBar()
{
    return appMenuBar();
}

QList<Window*> Window::liveWindows()
{
    QList<Window*> out;
    for (const auto& w : registry())
        if (w)
            out << w.data();
    return out;
}

namespace {
// Every wait that has begun and not ended, the earliest first.
std::vector<WaitCursor*>& waits()
{
    static std::vector<WaitCursor*> list;
    return list;
}
// How many boxes are on screen now (one may open from another's event loop).
int& boxesShown()
{
    static int count = 0;
    return count;
}
} // namespace

WaitCursor::WaitCursor(QWidget* window)
    : m_window(window)
{
    waits().push_back(this);
    if (m_window && boxesShown() == 0)
        m_window->setCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    end();
}

bool WaitCursor::anotherWaitsOn(const QWidget* window) const
{
    return std::any_of(waits().cbegin(), waits().cend(),
                       [&](const WaitCursor* wait) { return wait != this && wait->m_window == window; });
}

void WaitCursor::end()
{
    std::vector<WaitCursor*>& list = waits();
    const auto at = std::find(list.begin(), list.end(), this);
    if (at == list.end())
        return;
    list.erase(at);
    // A box on screen has taken the busy cursor off already; another wait over the
    // same window keeps it.
    if (m_window && boxesShown() == 0 && !anotherWaitsOn(m_window))
        m_window->unsetCursor();
}

WaitCursor::Aside::Aside()
{
    if (boxesShown()++ > 0)
        return;
    for (WaitCursor* wait : waits()) {
        if (wait->m_window)
            wait->m_window->unsetCursor();
    }
}

WaitCursor::Aside::~Aside()
{
    if (--boxesShown() > 0)
        return;
    for (WaitCursor* wait : waits()) {
        if (wait->m_window)
            wait->m_window->setCursor(Qt::WaitCursor);
    }
}

void Window::destroyAll()
{
    // The program's end, with what the windows write as they close, is one command:
    // the one that asked for it, where one did.
    const CommandScope command;
    for (Window* w : liveWindows()) {
        // A window still open at the end is closed as any close would, so that
        // what its close puts right (the question window's position markers)
        // does not outlive it; a window already closing has done so.
        if (!w->m_closing) {
            w->m_closing = true;
            w->Event_Close();
        }
        w->detach();
        w->m_destructionBegun = true;
        delete w;
    }
    endHeldCommand();
}

} // namespace toolkit
