#pragma once
// The question window's skins: each of the fifteen names the table of contents
// offers gives the window a backdrop, the question canvas a second backdrop and
// the labels one of the colour schemes. Kept apart from the window so that the
// table can be read and tested without one.
#include "toolkit/controls.h"

#include <QColor>
#include <QList>
#include <QString>

namespace qw {

enum class LabelScheme { White, Black, Mixed };

struct Skin {
    QString name;                       // exactly as stored in Settings1.skin
    toolkit::Picture (*window)();       // the window's backdrop
    toolkit::Picture (*canvas)();       // Canvas1's backdrop
    LabelScheme scheme;
    QString windowPictureName;          // catalogue names, for messages and tests
    QString canvasPictureName;
};

// The fifteen skins in the order they are tried.
const QList<Skin>& skins();
// The skin of that name (whole name, letter case ignored, blanks as written);
// nullptr when the name is none of the fifteen.
const Skin* findSkin(const QString& name);

// Scheme colours.
QColor schemeWhite();   // &hFFFFFF
QColor schemeBlack();   // &h000000
QColor schemeGray();    // &h787D81

// The 36 labels every scheme colours, by control name, each with its colour under
// the mixed scheme. "lblSpeak" is listed with white: under the mixed scheme it is
// white only for "Beach 1" (mixedSpeakColor).
struct SchemeLabel {
    const char* name;
    bool whiteWhenMixed;
};
const QList<SchemeLabel>& schemeLabels();
QColor mixedColor(const SchemeLabel& label, const QString& skinName);

} // namespace qw
