/*
 * Paints a filled triangle pointing in one of four directions across the whole widget, and
 * repaints it when the direction changes.
 */
#include "toolkit/popuparrow.h"

#include <QPainter>
#include <QPen>
#include <QPolygonF>

namespace toolkit {

PopupArrow::PopupArrow(QWidget* parent, const QString& name, Direction direction)
    : Canvas(parent, name)
    , m_direction(direction)
{
}

void PopupArrow::setDirection(Direction direction)
{
    m_direction = direction;
    update();
}

void PopupArrow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by one pixel so the rim pen is not clipped at the widget's edge: for a 12 by 12 widget
    // r runs from 1 to 11, so Right gives (1,1), (11,6), (1,11).
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    QPolygonF triangle;
    switch (m_direction) {
    case Direction::Right:
        triangle << r.topLeft() << QPointF(r.right(), r.center().y()) << r.bottomLeft();
        break;
    case Direction::Left:
        triangle << r.topRight() << QPointF(r.left(), r.center().y()) << r.bottomRight();
        break;
    case Direction::Up:
        triangle << r.bottomLeft() << QPointF(r.center().x(), r.top()) << r.bottomRight();
        break;
    case Direction::Down:
        triangle << r.topLeft() << QPointF(r.center().x(), r.bottom()) << r.topRight();
        break;
    }
    // A light rim keeps the arrow visible on the dark skins as well as the light ones.
    painter.setPen(QPen(QColor(255, 255, 255, 210), 1.2));
    // The fill follows the palette's text colour, so it changes with the skin.
    painter.setBrush(palette().color(QPalette::WindowText));
    painter.drawPolygon(triangle);
}

} // namespace toolkit
