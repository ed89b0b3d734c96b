#pragma once
#include "speller/fieldcheck.h"
#include "toolkit/controls.h"

#include <functional>

class QMenu;

// The spell-checking text field: a multi-line styled text field that colours a
// misspelled word as soon as a key finishes it, offers suggestions and "Learn" in
// its contextual menu, and passes every key it receives on to its window before
// normal editing takes it (a modifier by itself, copying and selecting all are no
// keys of that kind: toolkit::raisesKeyDown). The window's answer is not used:
// every key reaches the field.
class MagicSpellerEF : public toolkit::TextArea {
    Q_OBJECT
public:
    MagicSpellerEF(QWidget* parent, const QString& name, const QString& text = QString());

    // Raised for every key that raises KeyDown, with the key as text (Return "\r",
    // arrows 28 to 31).
    std::function<bool(QString)> onSpellerKeyDown;

    // The contextual menu for a point of the field (viewport coordinates): the
    // suggestions for the misspelled word under it and "Learn", or "no spelling
    // error"; nothing without a dictionary. Each item's command is in its data.
    void buildContextualMenu(QMenu* base, const QPoint& point);
    // Carries out an item of that menu on the word the menu was built for.
    void chooseContextualMenuItem(const QAction* item);
    static speller::MenuCommand commandOf(const QAction* item);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    // The caret or the selection moved: checks the word the last key finished.
    void Event_SelChange();

    // The word the open (or last) contextual menu was built for: where it begins
    // and what it reads (the selection the menu made of it), so that a choice finds
    // it wherever the caret went, and acts only where the field still holds it there.
    int m_menuWordStart = -1;
    QString m_menuWordText;
    // The caret when the menu opened.
    int m_menuCaret = 0;
    QString theLastKey;  // the key last pressed and not yet taken by a selection change
    int prevSelPos = 0;  // the caret before that key, or after the last selection change
    int m_lastAnchor = -1;
    int m_lastPosition = -1;
    bool m_inSelChange = false;
    bool m_filled = false; // the window has just filled the field
};
