#include "toolkit/controls.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>

#include <algorithm>

namespace toolkit {

void placeAt(QWidget* control, QWidget* windowContent, int left, int top, int width, int height)
{
    QPoint origin(0, 0);
    QWidget* parent = control->parentWidget();
    if (parent && parent != windowContent && windowContent)
        origin = parent->mapTo(windowContent, QPoint(0, 0));
    control->setGeometry(left - origin.x(), top - origin.y(), width, height);
}

QString keyText(const QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    case Qt::Key_Backspace:
        return QString(QChar(8));
    case Qt::Key_Tab:
        return QString(QChar(9));
    case Qt::Key_Escape:
        return QString(QChar(27));
    case Qt::Key_Left:
        return QString(QChar(28));
    case Qt::Key_Right:
        return QString(QChar(29));
    case Qt::Key_Up:
        return QString(QChar(30));
    case Qt::Key_Down:
        return QString(QChar(31));
    case Qt::Key_Delete:
        return QString(QChar(127));
    default:
        return event->text();
    }
}

namespace {

// The keys that only change what another key means, or switch a lock.
bool isModifierKey(int key)
{
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
        return true;
    default:
        return false;
    }
}

// The keys that switch the keyboard's layout (group) or its level, which X11
// reports by their keysym alone: Qt gives them no key code and no text. From
// ISO_Lock (0xfe01) to ISO_Last_Group_Lock (0xfe0f), and the level-five shift,
// latch and lock (0xfe11 to 0xfe13).
bool switchesLayoutOrLevel(const QKeyEvent* event)
{
    if (event->key() != 0 && event->key() != Qt::Key_unknown)
        return false;
    const quint32 keysym = event->nativeVirtualKey();
    return (keysym >= 0xfe01 && keysym <= 0xfe0f) || (keysym >= 0xfe11 && keysym <= 0xfe13);
}

} // namespace

bool raisesKeyDown(const QKeyEvent* event)
{
    if (isModifierKey(event->key()) || switchesLayoutOrLevel(event))
        return false;
    return !event->matches(QKeySequence::Copy) && !event->matches(QKeySequence::SelectAll)
        && !event->matches(QKeySequence::Deselect);
}

PushButton::PushButton(QWidget* parent, const QString& name, const QString& caption)
    : QPushButton(caption, parent)
{
    setObjectName(name);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (onAction && handlersMayRun(this))
            runHandler(this, onAction);
    });
}

void PushButton::press()
{
    if (!isEnabled())
        return;
    if (onAction && handlersMayRun(this))
        runHandler(this, onAction);
}

TextField::TextField(QWidget* parent, const QString& name, const QString& text)
    : TextEvents<QLineEdit>(text, parent)
{
    setObjectName(name);
}

TextArea::TextArea(QWidget* parent, const QString& name, const QString& text)
    : TextEvents<QTextEdit>(parent)
{
    setObjectName(name);
    setAcceptRichText(false);
    setPlainText(text);
}

Label::Label(QWidget* parent, const QString& name, const QString& caption)
    : QLabel(caption, parent)
{
    setObjectName(name);
    setTextFormat(Qt::PlainText);
}

void Label::mousePressEvent(QMouseEvent* event)
{
    if (onMouseDown && handlersMayRun(this)
        && runHandler(this, onMouseDown, int(event->position().x()), int(event->position().y())))
        return;
    QLabel::mousePressEvent(event);
}

Canvas::Canvas(QWidget* parent, const QString& name)
    : QWidget(parent)
{
    setObjectName(name);
}

void Canvas::setBackdrop(Picture picture)
{
    m_backdrop = std::move(picture);
    update();
}

void Canvas::setBackdropCovers(bool covers)
{
    m_covers = covers;
    update();
}

QRect Canvas::backdropRect() const
{
    if (!m_backdrop || m_backdrop->isNull())
        return QRect();
    const QSize natural = m_backdrop->deviceIndependentSize().toSize();
    if (!m_covers)
        return QRect(QPoint(0, 0), natural);
    return QRect(QPoint(0, 0), natural.scaled(size(), Qt::KeepAspectRatioByExpanding));
}

void Canvas::paintEvent(QPaintEvent*)
{
    if (!m_backdrop)
        return;
    QPainter painter(this);
    if (m_covers) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(backdropRect(), *m_backdrop);
    } else {
        painter.drawPixmap(0, 0, *m_backdrop);
    }
}

void Canvas::mousePressEvent(QMouseEvent* event)
{
    if (onMouseDown && handlersMayRun(this)
        && runHandler(this, onMouseDown, int(event->position().x()), int(event->position().y())))
        return;
    QWidget::mousePressEvent(event);
}

ImageWell::ImageWell(QWidget* parent, const QString& name)
    : QLabel(parent)
{
    setObjectName(name);
    setAlignment(Qt::AlignCenter);
}

void ImageWell::setImage(Picture picture)
{
    m_image = std::move(picture);
    if (m_image)
        setPixmap(*m_image);
    else
        clear();
}

namespace {

// The application's style in all but a group box's frame, which it draws as two
// thin lines, a dark one and a light one just inside it, and nothing within. One
// of the two stands out from any picture under the box, light or dark or the grey
// between; a shade over the inside would change the picture under the labels.
class GroupBoxStyle : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element != PE_FrameGroupBox) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // The frame begins where the style's own does: a little below the top edge,
        // or below the caption of a box that has one.
        constexpr int kTopMargin = 3;
        const auto* box = qobject_cast<const QGroupBox*>(widget);
        const int top = box && !box->isCheckable() && box->title().isEmpty()
            ? kTopMargin
            : qMax(proxy()->pixelMetric(PM_ExclusiveIndicatorHeight, option, widget), option->fontMetrics.height())
                + kTopMargin;
        const QRect frame = option->rect.adjusted(0, top, 0, 0);
        if (frame.width() < 3 || frame.height() < 3)
            return;
        // Each line as four thin fills: a fill costs no more than the pixels it covers.
        const auto outline = [painter](const QRect& r, const QColor& colour) {
            painter->fillRect(QRect(r.left(), r.top(), r.width(), 1), colour);
            painter->fillRect(QRect(r.left(), r.bottom(), r.width(), 1), colour);
            painter->fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), colour);
            painter->fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), colour);
        };
        outline(frame.adjusted(0, 0, -1, -1), QColor(0, 0, 0, 204));
        outline(frame.adjusted(1, 1, 0, 0), QColor(255, 255, 255, 204));
    }
};

// One for every group box, made with the first; kept to the end of the program,
// as the application's own style is.
QStyle* groupBoxStyle()
{
    static QStyle* const style = new GroupBoxStyle;
    return style;
}

} // namespace

GroupBox::GroupBox(QWidget* parent, const QString& name, const QString& caption)
    : QGroupBox(caption, parent)
{
    setObjectName(name);
    setStyle(groupBoxStyle());
}

void GroupBox::keyPressEvent(QKeyEvent* event)
{
    if (onKeyDown && raisesKeyDown(event) && handlersMayRun(this) && runHandler(this, onKeyDown, keyText(event)))
        return;
    QGroupBox::keyPressEvent(event);
}

RadioButton::RadioButton(QWidget* parent, const QString& name, const QString& caption)
    : QRadioButton(caption, parent)
{
    setObjectName(name);
    connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on && onAction && handlersMayRun(this))
            runHandler(this, onAction);
    });
    // A click on the chosen button changes no state, so toggled stays silent: the
    // click itself raises the Action. A click that did choose the button has
    // raised it through toggled already.
    connect(this, &QAbstractButton::clicked, this, [this] {
        const bool changed = m_clickChangedState;
        m_clickChangedState = false;
        if (!changed && isChecked() && onAction && handlersMayRun(this)) {
            const QPointer<RadioButton> self(this); // the Action may close the window
            m_chosenAgain = true;
            runHandler(this, onAction);
            if (self)
                m_chosenAgain = false;
        }
    });
}

// Called by a click only, just before the button's state changes.
void RadioButton::nextCheckState()
{
    m_clickChangedState = true;
    QRadioButton::nextCheckState();
}

CheckBox::CheckBox(QWidget* parent, const QString& name, const QString& caption)
    : QCheckBox(caption, parent)
{
    setObjectName(name);
    connect(this, &QCheckBox::toggled, this, [this](bool) {
        if (onAction && handlersMayRun(this))
            runHandler(this, onAction);
    });
}

ComboBox::ComboBox(QWidget* parent, const QString& name)
    : QComboBox(parent)
{
    setObjectName(name);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int) {
        if (onChange && handlersMayRun(this))
            runHandler(this, onChange);
    });
}

void ComboBox::setTextQuietly(const QString& text)
{
    QSignalBlocker blocker(this);
    const int index = findText(text, Qt::MatchFixedString);
    if (index >= 0)
        setCurrentIndex(index);
    else if (isEditable())
        setEditText(text);
}

void ComboBox::setIndexQuietly(int index)
{
    QSignalBlocker blocker(this);
    setCurrentIndex(index);
}

ListBox::ListBox(QWidget* parent, const QString& name)
    : QListWidget(parent)
{
    setObjectName(name);
    connect(this, &QListWidget::currentRowChanged, this, [this](int) {
        if (onChange && handlersMayRun(this))
            runHandler(this, onChange);
    });
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem*) {
        if (onDoubleClick && handlersMayRun(this))
            runHandler(this, onDoubleClick);
    });
}

QString ListBox::cell(int row, int column) const
{
    const QListWidgetItem* it = item(row);
    if (!it)
        return QString();
    if (column == 0)
        return it->text();
    return it->data(Qt::UserRole + column).toString();
}

void ListBox::focusInEvent(QFocusEvent* event)
{
    // A view without a current row takes the first one as the focus arrives, unless
    // a current index was set on it (even an invalid one). Setting "none" keeps it
    // without a row; the arrow keys still start from the first row.
    if (!currentIndex().isValid() && selectionModel() && !selectionModel()->hasSelection())
        setCurrentIndex(QModelIndex());
    QListWidget::focusInEvent(event);
}

ProgressBar::ProgressBar(QWidget* parent, const QString& name)
    : QProgressBar(parent)
{
    setObjectName(name);
}

void ProgressBar::initStyleOption(QStyleOptionProgressBar* option) const
{
    QProgressBar::initStyleOption(option);
    if (option->maximum <= option->minimum) {
        option->maximum = option->minimum + 1;
        option->progress = option->minimum;
    }
}

Timer::Timer(QObject* parent, const QString& name, Mode mode, int periodMs)
    : QObject(parent)
    , m_mode(mode)
    , m_period(periodMs)
{
    setObjectName(name);
    connect(&m_timer, &QTimer::timeout, this, &Timer::fire);
    restart();
}

void Timer::setMode(Mode mode)
{
    m_mode = mode;
    restart();
}

void Timer::setPeriod(int periodMs)
{
    m_period = periodMs;
    restart();
}

void Timer::setEnabled(bool enabled)
{
    m_enabled = enabled;
    restart();
}

void Timer::setNextDue(std::function<int()> msUntilDue)
{
    m_nextDue = std::move(msUntilDue);
    restart();
}

void Timer::restart()
{
    m_timer.stop();
    if (!m_enabled || m_mode == Off)
        return;
    // A repeating timer that knows when it is next due is armed once for that
    // moment, and again after each firing: an idle window is woken only when its
    // handler has something to show. To the millisecond: a coarse timer may come
    // early, and an early tick shows nothing new.
    const bool paced = m_mode == Multiple && m_nextDue;
    m_timer.setSingleShot(m_mode == Single || paced);
    m_timer.setTimerType(paced ? Qt::PreciseTimer : Qt::CoarseTimer);
    m_timer.start(paced ? std::max(m_period, m_nextDue()) : m_period);
}

void Timer::fire()
{
    if (m_mode == Single) {
        m_mode = Off;
        m_timer.stop();
    }
    const QPointer<Timer> self(this);
    if (onAction && handlersMayRun(this))
        runHandler(this, onAction);
    // Armed for the next moment it is due, unless the handler has switched it off or
    // started it anew.
    if (self && m_mode == Multiple && m_nextDue && !m_timer.isActive())
        restart();
}

namespace {
void shrinkFont(QLabel* label, const std::function<bool(const QFont&)>& fits)
{
    constexpr int kSmallest = 8;
    QFont font = label->font();
    for (int size = QFontInfo(font).pixelSize(); size > kSmallest && !fits(font);) {
        font.setPixelSize(--size);
        label->setFont(font);
    }
}
} // namespace

void shrinkFontToFit(QLabel* label)
{
    const QRect box = label->contentsRect();
    if (label->wordWrap()) {
        shrinkFont(label, [&](const QFont&) { return label->heightForWidth(box.width()) <= box.height(); });
        return;
    }
    shrinkFontToWidth(label, box.width());
}

void shrinkFontToWidth(QLabel* label, int width)
{
    shrinkFont(label, [&](const QFont& font) { return QFontMetrics(font).horizontalAdvance(label->text()) <= width; });
}

// ---- commands ----

namespace {

struct Commands {
    int depth = 0;
    bool held = false;   // the program's end is part of the command that asked for it
    std::function<void(bool)> observer;
};

Commands& commands()
{
    static Commands state;
    return state;
}

void enterCommand()
{
    Commands& c = commands();
    if (c.depth++ == 0 && c.observer)
        c.observer(true);
}

void leaveCommand()
{
    Commands& c = commands();
    if (c.depth > 0 && --c.depth == 0 && c.observer)
        c.observer(false);
}

} // namespace

CommandScope::CommandScope() { enterCommand(); }
CommandScope::~CommandScope() { leaveCommand(); }

void setCommandObserver(std::function<void(bool begins)> observer)
{
    Commands& c = commands();
    const bool told = bool(c.observer);
    c.observer = std::move(observer);
    if (!told && c.depth > 0 && c.observer)
        c.observer(true);
}

void holdCommandUntilEnd()
{
    Commands& c = commands();
    if (c.held)
        return;
    c.held = true;
    enterCommand();
}

void endHeldCommand()
{
    Commands& c = commands();
    if (!c.held)
        return;
    c.held = false;
    leaveCommand();
}

} // namespace toolkit
