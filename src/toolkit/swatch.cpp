#include "toolkit/swatch.h"

#include <QPainter>

namespace toolkit {

ColorSwatch::ColorSwatch(QWidget* parent, const QString& name)
    : Canvas(parent, name)
{
}

void ColorSwatch::setFillColor(const QColor& color)
{
    m_fill = color;
    update();
}

void ColorSwatch::setBorderColor(const QColor& color)
{
    m_border = color;
    update();
}

void ColorSwatch::setBorderWidth(int pixels)
{
    m_borderWidth = qMax(0, pixels);
    update();
}

void ColorSwatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_border);
    const QRect inner = rect().adjusted(m_borderWidth, m_borderWidth, -m_borderWidth, -m_borderWidth);
    painter.fillRect(inner, m_fill);
    // A swatch that takes keys shows when it has them: a dotted line inside its
    // border, dark on a light fill and light on a dark one.
    if (hasFocus()) {
        const QColor ink = qGray(m_fill.rgb()) < 128 ? Qt::white : Qt::black;
        painter.setPen(QPen(ink, 1, Qt::DotLine));
        painter.drawRect(inner.adjusted(2, 2, -3, -3));
    }
}

} // namespace toolkit
