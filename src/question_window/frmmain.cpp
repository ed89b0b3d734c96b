/*
 * Builds the question window's frame and wires its events. Layout sets the backdrop, menu bar,
 * size, placement and title-bar buttons. CreateControls has each group register one creator per
 * control under a creation index, runs them in ascending index order across five ranges, logs the
 * indices run and then drops the creators. bindAction wraps a control's Action so that traceHook
 * hears the control's name before the bound member runs, and records the binding by name for
 * actionBinding. Gaining activation reaches Event_Activate.
 */
#include "question_window/frmmain.h"
#include "toolkit/pictures.h"
#include "database/connection.h"
#include "database/recordset.h"

#include <QEvent>

frmMain::frmMain() = default;

frmMain::~frmMain() = default;

void frmMain::Layout()
{
    // The backdrop first, then the rest of the frame record.
    setBackdrop(catalogue::MarrowdeneNite());
    setMenuBarDef(MenuBar2());
    setDesign(QStringLiteral("Halvoran Lernwise Version 1.0 - Apple Version"), 1277, 765);
    setPlacement(Placement::CenterParent);
    setVisibleAtCreation(false);
    // No close box and no zoom: the window is left through its Exit button.
    setCloseBox(false);
    // Minimize is added while maximize and fullscreen are removed, all in one flags value.
    setWindowFlags((windowFlags() | Qt::WindowMinimizeButtonHint) & ~Qt::WindowMaximizeButtonHint
                   & ~Qt::WindowFullscreenButtonHint);
}

void frmMain::addCreator(Creators& creators, int index, std::function<void()> creator)
{
    // Five ranges cover 1..211 between them, so an index outside that span would never run; qFatal
    // stops the program instead of dropping the control silently.
    if (index < 1 || index > 211)
        qFatal("frmMain: creation index %d out of range", index);
    // emplace leaves an existing entry in place, so a false second means another group already
    // holds the index.
    if (!creators.emplace(index, std::move(creator)).second)
        qFatal("frmMain: creation index %d registered twice", index);
}

void frmMain::CreateControls()
{
    // Both are emptied so that a second call starts over; otherwise createdIndices would list
    // every index twice.
    m_creators.clear();
    m_createdIndices.clear();
    registerHiddenControls(m_creators);
    registerStatusControls(m_creators);
    registerChapterControls(m_creators);
    registerCanvasControls(m_creators);
    registerPanelControls(m_creators);
    registerRowControls(m_creators);
    registerFontControls(m_creators);
    _CreateControls0();
    _CreateControls1();
    _CreateControls2();
    _CreateControls3();
    _CreateControls4();
    // Every creator has run by now and none is needed again, so the captured functions are
    // released.
    m_creators.clear();

    // The window's own MouseDown is a click outside any control. A click that a
    // control lets go on reaches the content too: it is not the window's.
    contentCanvas()->onMouseDown = [this](int x, int y) {
        // childAt works in content coordinates; returning false leaves the click unhandled by the
        // window.
        if (content()->childAt(x, y))
            return false;
        return Event_MouseDown(x, y);
    };
}

void frmMain::_CreateControls0() { runCreators(1, 50); }
void frmMain::_CreateControls1() { runCreators(51, 100); }
void frmMain::_CreateControls2() { runCreators(101, 150); }
void frmMain::_CreateControls3() { runCreators(151, 200); }
void frmMain::_CreateControls4() { runCreators(201, 211); }

void frmMain::runCreators(int first, int last)
{
    // lower_bound finds the first registered index at or above first, so gaps cost nothing. For
    // example, with 48, 50 and 52 registered, runCreators(1, 50) runs 48 and 50 and stops at 52.
    for (auto it = m_creators.lower_bound(first); it != m_creators.end() && it->first <= last; ++it) {
        it->second();
        m_createdIndices.append(it->first);
    }
}

void frmMain::bindAction(toolkit::PushButton* button, ActionMethod handler)
{
    const QString name = button->objectName();
    // A second bind under the same name replaces the first, both here and in onAction.
    m_actionBindings.insert(name, handler);
    // The name is captured by value, so the trace reports the name the control had when it was
    // bound.
    button->onAction = [this, handler, name] {
        // The hook is read at each dispatch, so a hook set after binding still sees every press.
        if (traceHook)
            traceHook(name);
        (this->*handler)();
    };
}

void frmMain::bindAction(toolkit::RadioButton* radio, ActionMethod handler)
{
    const QString name = radio->objectName();
    m_actionBindings.insert(name, handler);
    radio->onAction = [this, handler, name] {
        if (traceHook)
            traceHook(name);
        (this->*handler)();
    };
}

void frmMain::bindAction(toolkit::Timer* timer, ActionMethod handler)
{
    const QString name = timer->objectName();
    m_actionBindings.insert(name, handler);
    timer->onAction = [this, handler, name] {
        if (traceHook)
            traceHook(name);
        (this->*handler)();
    };
}

void frmMain::changeEvent(QEvent* event)
{
    toolkit::Window::changeEvent(event);
    // Only gaining activation counts; losing it raises no Event_Activate.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}
