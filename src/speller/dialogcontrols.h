#pragma once
// Small controls of the spell-check dialog that Qt has no ready form of: the
// disclosure triangle, the square bevel button and the spinning activity wheel.
#include "toolkit/controls.h"

#include <QAbstractButton>
#include <QTimer>
#include <QWidget>

namespace speller {

// A triangle that the student turns open (pointing down) or closed (pointing
// right). Action runs when the student turns it, not when code sets it.
class DisclosureTriangle : public QAbstractButton {
    Q_OBJECT
public:
    DisclosureTriangle(QWidget* parent, const QString& name);
    bool isOpen() const { return isChecked(); }
    toolkit::Handler onAction;
    QSize sizeHint() const override { return {20, 20}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A square button with a raised rim, its caption in the middle.
class BevelButton : public toolkit::PushButton {
    Q_OBJECT
public:
    BevelButton(QWidget* parent, const QString& name, const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// Twelve spokes, one of them dark, turning while the wheel is shown.
class ActivityWheel : public QWidget {
    Q_OBJECT
public:
    ActivityWheel(QWidget* parent, const QString& name);
    int step() const { return m_step; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer m_turn;
    int m_step = 0;
};

// The list of suggestions: a click in a row is reported before the list takes it.
// Change is raised when the chosen (selected) row changes, not when the list's
// current row moves on its own: taking the keyboard focus, a list makes its first
// row current, and that row is no suggestion the student chose. (Like every list
// box, it makes no row current when it takes the focus.)
class SuggestionList : public toolkit::ListBox {
    Q_OBJECT
public:
    SuggestionList(QWidget* parent, const QString& name);
    toolkit::Handler onCellClick;
    // The chosen row; -1 when none is.
    int chosenRow() const;
    // No row chosen and none current, without raising Change.
    void chooseNone();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

} // namespace speller
