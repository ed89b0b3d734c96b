/*
 * Paints and wires the spell-check dialog's own controls. Each painter draws only from the
 * widget's palette and its open, pressed and enabled state, so a change of state needs nothing but
 * a repaint. The triangle and the suggestion list pass their Qt signals on to the toolkit handlers
 * only where toolkit::handlersMayRun allows it. The wheel's timer runs only while the wheel is
 * shown, each tick moving it one spoke on and repainting it.
 */
#include "speller/dialogcontrols.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace speller {

DisclosureTriangle::DisclosureTriangle(QWidget* parent, const QString& name)
    : QAbstractButton(parent)
{
    setObjectName(name);
    setCheckable(true);
    setFocusPolicy(Qt::NoFocus);
    // Qt raises clicked for a click or a key press but not for setChecked, so code that opens or
    // closes the triangle runs no onAction.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (onAction && toolkit::handlersMayRun(this))
            toolkit::runHandler(this, onAction);
    });
}

void DisclosureTriangle::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Five pixels in on every side: at the 20 by 20 size hint the triangle fills a 10 by 10
    // square.
    const QRectF r = QRectF(rect()).adjusted(5, 5, -5, -5);
    QPainterPath path;
    // Open, the base runs across at a fifth of the height and the point sits a tenth above the
    // bottom; closed, the base stands at a fifth of the width and the point a tenth short of the
    // right edge, at mid-height.
    if (isOpen()) {
        path.moveTo(r.left(), r.top() + r.height() * 0.2);
        path.lineTo(r.right(), r.top() + r.height() * 0.2);
        path.lineTo(r.center().x(), r.bottom() - r.height() * 0.1);
    } else {
        path.moveTo(r.left() + r.width() * 0.2, r.top());
        path.lineTo(r.right() - r.width() * 0.1, r.center().y());
        path.lineTo(r.left() + r.width() * 0.2, r.bottom());
    }
    path.closeSubpath();
    const QColor ink = isEnabled() ? palette().color(QPalette::WindowText) : palette().color(QPalette::Mid);
    // A pressed triangle is drawn 60% lighter; a disabled one takes the palette's Mid colour.
    painter.fillPath(path, isDown() ? ink.lighter(160) : ink);
}

BevelButton::BevelButton(QWidget* parent, const QString& name, const QString& caption)
    : toolkit::PushButton(parent, name, caption)
{
    setFocusPolicy(Qt::NoFocus);
    QFont f = font();
    f.setBold(true);
    setFont(f);
}

void BevelButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    const QPalette& p = palette();
    painter.fillRect(r, isDown() ? p.color(QPalette::Mid) : p.color(QPalette::Button));
    // Light on the top and left, dark on the bottom and right; the other way round
    // while pressed.
    const QColor light = isDown() ? p.color(QPalette::Dark) : p.color(QPalette::Light);
    const QColor dark = isDown() ? p.color(QPalette::Light) : p.color(QPalette::Dark);
    painter.setPen(light);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(dark);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
    // A disabled caption is drawn in the Mid colour, like the triangle.
    painter.setPen(isEnabled() ? p.color(QPalette::ButtonText) : p.color(QPalette::Mid));
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

ActivityWheel::ActivityWheel(QWidget* parent, const QString& name)
    : QWidget(parent)
{
    setObjectName(name);
    // Twelve steps of 80 ms each: the wheel turns once in 960 ms.
    m_turn.setInterval(80);
    connect(&m_turn, &QTimer::timeout, this, [this] {
        m_step = (m_step + 1) % 12;
        update();
    });
}

void ActivityWheel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    // The spokes run from 45% of the radius out to half the smaller side less one pixel.
    const qreal outer = qMin(width(), height()) / 2.0 - 1;
    const qreal inner = outer * 0.45;
    const QColor ink = palette().color(QPalette::WindowText);
    for (int i = 0; i < 12; ++i) {
        // The spoke of the current step is darkest; the ones behind it fade.
        const int behind = (m_step - i + 12) % 12;
        QColor c = ink;
        c.setAlphaF(1.0 - behind * 0.07);
        // The pen is a quarter of the radius wide, never under 1.5, with round ends.
        painter.setPen(QPen(c, qMax<qreal>(1.5, outer / 4), Qt::SolidLine, Qt::RoundCap));
        // Spoke i stands at i × 30 degrees; the -90 puts spoke 0 straight up, since Qt's y axis
        // points down.
        const qreal a = qDegreesToRadians(i * 30.0 - 90);
        painter.drawLine(centre + QPointF(qCos(a) * inner, qSin(a) * inner),
                         centre + QPointF(qCos(a) * outer, qSin(a) * outer));
    }
}

void ActivityWheel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_turn.start();
}

void ActivityWheel::hideEvent(QHideEvent* event)
{
    // The timer is stopped while the wheel is hidden, so a hidden wheel costs no repaints.
    m_turn.stop();
    QWidget::hideEvent(event);
}

SuggestionList::SuggestionList(QWidget* parent, const QString& name)
    : toolkit::ListBox(parent, name)
{
    // Drops every connection from currentRowChanged to this object, so a current row that moves on
    // its own raises no Change.
    disconnect(this, &QListWidget::currentRowChanged, this, nullptr);
    connect(this, &QListWidget::itemSelectionChanged, this, [this] {
        if (onChange && toolkit::handlersMayRun(this))
            toolkit::runHandler(this, onChange);
    });
}

int SuggestionList::chosenRow() const
{
    const QList<QListWidgetItem*> chosen = selectedItems();
    // With several rows selected, the first in the selection's order is the chosen one.
    return chosen.isEmpty() ? -1 : row(chosen.first());
}

void SuggestionList::chooseNone()
{
    // Blocks itemSelectionChanged, so clearing the selection raises no Change.
    const QSignalBlocker quiet(this);
    clearSelection();
    // clearSelection leaves a current row behind; it is cleared as well.
    selectionModel()->clearCurrentIndex();
    viewport()->update();
}

void SuggestionList::mousePressEvent(QMouseEvent* event)
{
    // onCellClick runs before the base class takes the press, so before the row is selected; a
    // press on empty space reports nothing.
    if (itemAt(event->position().toPoint()) && onCellClick)
        onCellClick();
    toolkit::ListBox::mousePressEvent(event);
}

void SuggestionList::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click comes as a double click of its own.
    if (itemAt(event->position().toPoint()) && onCellClick)
        onCellClick();
    toolkit::ListBox::mouseDoubleClickEvent(event);
}

} // namespace speller
