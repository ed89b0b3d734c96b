#pragma once
// The controls the windows are built of: ordinary Qt widgets under the names the
// windows give them, with the event hooks the handlers are bound to.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QObject>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <utility>

class QPixmap;
class QStyleOptionProgressBar;

namespace toolkit {

// A picture shared by reference: identity matters (a button face is told apart by
// comparing it with the catalogue's own object).
using Picture = std::shared_ptr<const QPixmap>;

using KeyHandler = std::function<bool(const QString& key)>;
using MouseHandler = std::function<bool(int x, int y)>;
using Handler = std::function<void()>;

// Whether the event hooks of a control (or of any object inside a window) may run:
// not once the destruction of its window has begun. Qt still delivers events then
// (hiding the window moves the focus out of a field), but the window's handlers
// would run on a window that is being taken apart.
bool handlersMayRun(const QObject* object);

// One command of the student's, for as long as it lives: a handler run from a
// click, a key or a timer, with everything it runs (other handlers pressed from
// code, the windows it opens, the boxes it shows), and a quit with the program's
// end that follows it. Scopes nest; the outermost one is the command. The layers
// below learn through the observer when a command begins (true) and when it has
// ended (false): the database layer lets one command wait for a busy file once.
class CommandScope {
public:
    CommandScope();
    ~CommandScope();
    CommandScope(const CommandScope&) = delete;
    CommandScope& operator=(const CommandScope&) = delete;
};
// Set while a command runs, the observer is told at once that one has begun.
void setCommandObserver(std::function<void(bool begins)> observer);
// The program ends after the command that asked it to: its end (the windows
// closed, what they write as they close) belongs to that command. Held until
// endHeldCommand().
void holdCommandUntilEnd();
void endHeldCommand();

// For as long as it lives, a handler of the window that holds `context` is
// running. A window closed meanwhile (by a timer or a quit that fires inside a
// message box the handler opened) is not deleted under the handler's feet: its
// deletion waits until the last of its handlers has returned.
class HandlerRun {
public:
    explicit HandlerRun(const QObject* context);
    ~HandlerRun();
    HandlerRun(const HandlerRun&) = delete;
    HandlerRun& operator=(const HandlerRun&) = delete;

private:
    CommandScope m_command;   // first in, last out: the whole run is one command
    QPointer<QObject> m_window;   // the window, while it exists
};

// Runs a handler of the window that holds `context`, counted as running.
template <class F, class... Args>
decltype(auto) runHandler(const QObject* context, const F& handler, Args&&... args)
{
    const HandlerRun run(context);
    return handler(std::forward<Args>(args)...);
}

// A handler for a signal connected by hand: runs `f` (without the signal's
// arguments) only while the handlers of `context` may run.
template <class F>
auto guarded(const QObject* context, F f)
{
    return [context, f = std::move(f)] {
        if (handlersMayRun(context))
            runHandler(context, f);
    };
}

// Places a control at window coordinates, whatever container it sits in.
void placeAt(QWidget* control, QWidget* windowContent, int left, int top, int width, int height);

// The key of a key event as the handlers see it: its text, or a control character
// for the keys that have one (Return is "\r", Backspace "\b", arrows 28 to 31).
QString keyText(const QKeyEvent* event);

// Whether a key event is one the KeyDown handlers are raised for. A modifier or
// lock key pressed by itself (Shift, Control, Alt, Meta, AltGr, Caps Lock, ...),
// which X11 reports as a key of its own, is none, nor is a key that switches the
// keyboard's layout or level (ISO_Next_Group, the level-five shift), and neither
// is a standard editing key that changes no text (Copy, Select All): the student
// typed nothing, and a handler would take it for typing (it would hold a question
// as edited).
// A window's menu keys never reach its fields at all (see Window).
bool raisesKeyDown(const QKeyEvent* event);

class PushButton : public QPushButton {
    Q_OBJECT
public:
    PushButton(QWidget* parent, const QString& name, const QString& caption = QString());
    Handler onAction;
    // Runs the Action handler at once, also while the button, its container or its
    // window is hidden; a disabled button does nothing, as with a click.
    void press();
};

// The key and focus events of a text field, raised to the window's handlers. A
// key handler that returns true swallows the key.
template <class Base>
class TextEvents : public Base {
public:
    using Base::Base;
    KeyHandler onKeyDown;
    KeyHandler onKeyUp;
    Handler onGotFocus;
    Handler onLostFocus;
    // Whether the field is taking a key press now: a change of its text made now
    // was typed (a key's release follows), not made with the mouse.
    bool takingKey() const { return m_takingKey; }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (onKeyDown && raisesKeyDown(event) && handlersMayRun(this) && runHandler(this, onKeyDown, keyText(event)))
            return;
        const bool outer = !m_takingKey;
        m_takingKey = true;
        const QPointer<QObject> alive(this);
        Base::keyPressEvent(event);
        if (outer && alive)
            m_takingKey = false;
    }
    void keyReleaseEvent(QKeyEvent* event) override
    {
        if (onKeyUp && handlersMayRun(this))
            runHandler(this, onKeyUp, keyText(event));
        Base::keyReleaseEvent(event);
    }
    // GotFocus stands for the student moving into the field. Focus that only went
    // away to a menu (the field's own contextual menu, the menu bar) or to another
    // window (a dialog the field opened, a message) and now comes back is no such
    // move: the field stayed its window's focus, and its handler must not run again
    // under the menu's or the dialog's feet (it may move the caret, for one).
    void focusInEvent(QFocusEvent* event) override
    {
        const bool returning = m_awayForAWhile && leavesForAWhile(event->reason());
        m_awayForAWhile = false;
        Base::focusInEvent(event);
        if (onGotFocus && handlersMayRun(this) && !returning)
            runHandler(this, onGotFocus);
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        m_awayForAWhile = leavesForAWhile(event->reason());
        Base::focusOutEvent(event);
        if (onLostFocus && handlersMayRun(this))
            runHandler(this, onLostFocus);
    }

private:
    // The reasons Qt gives when a popup or another window takes the keyboard for a
    // while and gives it back, the field staying its window's focus widget.
    static bool leavesForAWhile(Qt::FocusReason reason)
    {
        return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
    }
    bool m_awayForAWhile = false;
    bool m_takingKey = false;
};

class TextField : public TextEvents<QLineEdit> {
    Q_OBJECT
public:
    TextField(QWidget* parent, const QString& name, const QString& text = QString());
};

// A multi-line (optionally styled) text field. text()/setText() are plain text:
// nothing typed or stored is ever taken as markup.
class TextArea : public TextEvents<QTextEdit> {
    Q_OBJECT
public:
    TextArea(QWidget* parent, const QString& name, const QString& text = QString());
    QString text() const { return toPlainText(); }
    void setText(const QString& text)
    {
        // The new text takes the field's own look, not the look of the text at the
        // caret (a word coloured as misspelled, say), which a fill would otherwise copy.
        // Changing the caret's look also gives the field a cursor of its own (a
        // double-click leaves a copy sharing it) before an empty fill clears the
        // document: a shared cursor that a handler changes while the document clears
        // splits into one the document never learns of.
        setCurrentCharFormat(QTextCharFormat());
        setPlainText(text);
    }
};

class Label : public QLabel {
    Q_OBJECT
public:
    Label(QWidget* parent, const QString& name, const QString& caption = QString());
    MouseHandler onMouseDown;
protected:
    void mousePressEvent(QMouseEvent* event) override;
};

// Steps the label's font down one pixel at a time (not below 8 pixels) until its
// text fits the label's box: a wrapping label by the height its lines take, any
// other by the width of its text. The system's typefaces can run wider than the
// design's boxes; a text cut off at the edge of its box is worse than a smaller one.
void shrinkFontToFit(QLabel* label);
// The same for a single line that must end within `width` pixels of the label's
// contents, where something else stands beside it inside the label's box.
void shrinkFontToWidth(QLabel* label, int width);

// A drawing area with an optional backdrop picture drawn from its top-left corner,
// at its own size, or, for a backdrop that must cover the area whatever its size,
// scaled (keeping its proportions) until it reaches every edge.
class Canvas : public QWidget {
    Q_OBJECT
public:
    Canvas(QWidget* parent, const QString& name);
    void setBackdrop(Picture picture);
    Picture backdrop() const { return m_backdrop; }
    void setBackdropCovers(bool covers);
    bool backdropCovers() const { return m_covers; }
    // Where the backdrop is drawn, in the canvas's coordinates (empty without one).
    QRect backdropRect() const;
    MouseHandler onMouseDown;
protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
private:
    Picture m_backdrop;
    bool m_covers = false;
};

// Shows one picture (the splash window's picture well).
class ImageWell : public QLabel {
    Q_OBJECT
public:
    ImageWell(QWidget* parent, const QString& name);
    void setImage(Picture picture);
    Picture image() const { return m_image; }
private:
    Picture m_image;
};

// A group box draws its frame and caption only: the faint dark shade some styles
// lay over a box's inside (Fusion's darkens it by a level or two, more along the
// frame) is left out, so that what the box holds stands on the picture under it
// unchanged. The label colours of each skin are chosen for that picture alone. Its
// frame is a dark line and a light one, so that it shows on any picture.
class GroupBox : public QGroupBox {
    Q_OBJECT
public:
    GroupBox(QWidget* parent, const QString& name, const QString& caption = QString());
    KeyHandler onKeyDown;
protected:
    void keyPressEvent(QKeyEvent* event) override;
};

class RadioButton : public QRadioButton {
    Q_OBJECT
public:
    RadioButton(QWidget* parent, const QString& name, const QString& caption = QString());
    // Action runs when the button becomes chosen, by a click or by code, and when the
    // student clicks the button that is already chosen (choosing it again). Choosing
    // it from code while it is chosen runs nothing.
    Handler onAction;
    // While Action runs: whether it runs for a click on the button already chosen, so
    // that an Action can leave alone what only the first choice should do.
    bool chosenAgain() const { return m_chosenAgain; }

protected:
    void nextCheckState() override;

private:
    bool m_clickChangedState = false;
    bool m_chosenAgain = false;
};

class CheckBox : public QCheckBox {
    Q_OBJECT
public:
    CheckBox(QWidget* parent, const QString& name, const QString& caption = QString());
    Handler onAction;
};

class ComboBox : public QComboBox {
    Q_OBJECT
public:
    ComboBox(QWidget* parent, const QString& name);
    Handler onChange;
    // Sets the text or row from code without running the Change handler.
    void setTextQuietly(const QString& text);
    void setIndexQuietly(int index);
};

// A list box whose Change runs when the student or the code moves to another row.
// Getting the keyboard focus chooses nothing: a list that has no current row keeps
// none (Qt's views would make the first row current, which would read as a choice).
class ListBox : public QListWidget {
    Q_OBJECT
public:
    ListBox(QWidget* parent, const QString& name);
    Handler onChange;
    Handler onDoubleClick;
    // The text of a row and column (column 0 is the row's own text).
    QString cell(int row, int column = 0) const;
protected:
    void focusInEvent(QFocusEvent* event) override;
};

// A progress bar that is never a busy indicator: with no room between its minimum
// and its maximum (an empty set has a maximum of 0) it stands empty.
class ProgressBar : public QProgressBar {
    Q_OBJECT
public:
    ProgressBar(QWidget* parent, const QString& name);
protected:
    void initStyleOption(QStyleOptionProgressBar* option) const override;
};

// A timer with the three modes of the windows' designs. A single-shot timer
// switches itself off before its action runs.
class Timer : public QObject {
    Q_OBJECT
public:
    enum Mode { Off = 0, Single = 1, Multiple = 2 };
    Timer(QObject* parent, const QString& name, Mode mode, int periodMs);
    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    int period() const { return m_period; }
    void setPeriod(int periodMs);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isRunning() const { return m_timer.isActive(); }
    Handler onAction;
    // Fires now, as the running timer would (tests use this instead of waiting).
    void fire();
    // For a repeating timer whose handler has nothing new to do until a moment it
    // can name (the stopwatch's display changes once a second): the milliseconds
    // from now to that moment. The timer then wakes at that moment, never sooner
    // than its period, instead of after every period; mode and period stay as set.
    void setNextDue(std::function<int()> msUntilDue);
private:
    void restart();
    Mode m_mode;
    int m_period;
    bool m_enabled = true;
    std::function<int()> m_nextDue;
    QTimer m_timer;
};

} // namespace toolkit
