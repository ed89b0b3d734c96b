#pragma once
#include "toolkit/controls.h"

#include <functional>

// The spell-checking text field: a multi-line styled text field that passes every
// key it receives on to its window before normal editing takes it. The window's
// answer is not used: every key reaches the field.
class MagicSpellerEF : public toolkit::TextArea {
    Q_OBJECT
public:
    MagicSpellerEF(QWidget* parent, const QString& name, const QString& text = QString());

    // Raised for every key, with the key as text (Return "\r", arrows 28 to 31).
    std::function<bool(QString)> onSpellerKeyDown;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
