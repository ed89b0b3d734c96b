#pragma once
#include <QList>
#include <QString>

namespace toolkit {

// What a menu item does when no handler of the front window claims it.
enum class StandardRole { None, Quit, Undo, Cut, Copy, Paste, Clear, SelectAll };

// One menu or menu item: name (unique within its bar), text ("-" for a separator;
// '&' before the access letter), shortcut as stored ("Cmd+Q": Cmd becomes Ctrl here).
struct MenuItemRec {
    QString name;
    QString text;
    QString shortcut;
    bool autoEnable = true;
    bool visible = true;
    StandardRole role = StandardRole::None;
    QList<MenuItemRec> items; // a menu's own items
};

// A menu bar: its menus in order.
struct MenuBarDef {
    QString name;
    QList<MenuItemRec> menus;
};

// "Cmd+Shift+A" -> "Ctrl+Shift+A"; "Option" -> "Alt".
QString portableShortcut(const QString& stored);

} // namespace toolkit
