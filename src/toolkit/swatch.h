#pragma once
#include "toolkit/controls.h"

#include <QColor>

namespace toolkit {

// A colour swatch: a rectangle filled with one colour inside a thin border. Its fill
// is a value the windows read and write, like a field's text.
class ColorSwatch : public Canvas {
    Q_OBJECT
public:
    ColorSwatch(QWidget* parent, const QString& name);
    QColor fillColor() const { return m_fill; }
    void setFillColor(const QColor& color);
    QColor borderColor() const { return m_border; }
    void setBorderColor(const QColor& color);
    int borderWidth() const { return m_borderWidth; }
    void setBorderWidth(int pixels);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_fill = Qt::white;
    QColor m_border = Qt::black;
    int m_borderWidth = 1;
};

} // namespace toolkit
