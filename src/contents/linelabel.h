#pragma once
// A label for the texts the window builds itself, whose lines end with a carriage
// return: shown line by line, while text() keeps the carriage returns that other
// windows read and print.
#include "toolkit/controls.h"

namespace contents {

class LineLabel : public toolkit::Label {
    Q_OBJECT
public:
    using toolkit::Label::Label;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace contents
