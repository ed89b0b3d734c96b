#pragma once
#include "toolkit/controls.h"

namespace toolkit {

// A small triangle pointing one way; windows use it as a tiny clickable control.
class PopupArrow : public Canvas {
    Q_OBJECT
public:
    enum class Direction { Left, Right, Up, Down };
    PopupArrow(QWidget* parent, const QString& name, Direction direction = Direction::Right);
    Direction direction() const { return m_direction; }
    void setDirection(Direction direction);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Direction m_direction;
};

} // namespace toolkit
