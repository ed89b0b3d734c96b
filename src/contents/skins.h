#pragma once
// The fifteen skins of the table of contents: backdrop picture, label scheme and
// the colours in which both lists paint their rows.
#include "toolkit/controls.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace contents {

enum class LabelScheme { White, Black, Gray, MixColors };

struct Skin {
    QString name;
    toolkit::Picture (*backdrop)();
    LabelScheme openingScheme;   // when the window opens with the stored skin
    LabelScheme changeScheme;    // when the skin is chosen in the skin chooser
    QColor row;                  // background of a row that is not selected
    QColor selectedRow;          // background of the selected row
};

// In the order the skin chooser lists them.
const QList<Skin>& skins();
// The skin of that exact name, or nothing.
const Skin* findSkin(const QString& name);

// The text colour of the list rows: black for "Dune" and "Apple", dark grey for
// "White", "Marrowdene 1" and "Brenvick Cherry", white for every other known skin.
// Nothing for a name that is no skin: the list keeps its own readable colours.
std::optional<QColor> rowTextColour(const QString& skinName);

// The colour a scheme gives a label, by the label's name ("lbl6" with its index).
QColor schemeColour(LabelScheme scheme, const QString& labelName, int index = 0);

} // namespace contents
