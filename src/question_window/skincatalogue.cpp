/*
 * Holds two fixed tables: the skins, and the labels that every colour scheme paints. Each table is
 * built once, on its first use. findSkin looks up a stored skin name in the skin table.
 * schemeLabels and mixedColor together give each label's colour under the mixed scheme, where
 * lblSpeak alone depends on the skin name.
 */
#include "question_window/skincatalogue.h"

#include "toolkit/pictures.h"

namespace qw {

const QList<Skin>& skins()
{
    using S = LabelScheme;
// The macro turns each picture name into both a catalogue function pointer and its name as text,
// so the two always match. For example, beach1 gives &catalogue::beach1 and "beach1".
#define QW_SKIN(title, win, can, scheme) \
    Skin{QStringLiteral(title), &catalogue::win, &catalogue::can, scheme, QStringLiteral(#win), QStringLiteral(#can)}
    // A function-local static is built on the first call and returned by reference after that, so
    // the pointers findSkin returns stay valid while the program runs. "Marrowdene 1" reuses
    // Whitec for its canvas.
    static const QList<Skin> table{
        QW_SKIN("Beach 1", beach1, beach1C, S::Mixed),
        QW_SKIN("Apple", Apple2, Apple2c, S::Black),
        QW_SKIN("Bluff", Bluff, Bluffc, S::White),
        QW_SKIN("White", White, Whitec, S::Black),
        QW_SKIN("Brenvick Cherry", Cherry, Cherryc, S::White),
        QW_SKIN("Marrowdene 1", Marrowdene13, Whitec, S::Black),
        QW_SKIN("Marrowdene 2", MarrowdeneNite, MarrowdeneNitec, S::White),
        QW_SKIN("Beach 3", Beach3, Beach3c, S::White),
        QW_SKIN("Beach 4", Beach4, Beach4c, S::Black),
        QW_SKIN("Beach 2", Beach22, Beach22c, S::White),
        QW_SKIN("Dune", Dune3, Dune3c, S::Black),
        QW_SKIN("Breakers", breakers, BreakersC, S::Mixed),
        QW_SKIN("Gray", Gray, Grayc, S::White),
        QW_SKIN("Sunset", sunset, sunsetc, S::White),
        QW_SKIN("Fire", Fire, FireC, S::White),
    };
#undef QW_SKIN
    return table;
}

const Skin* findSkin(const QString& name)
{
    for (const Skin& s : skins()) {
        // The whole name must match, with letter case ignored. "beach 1" finds "Beach 1", but
        // "Beach1" finds nothing, and neither does a name with extra blanks.
        if (s.name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    }
    return nullptr;
}

QColor schemeWhite() { return QColor(0xFF, 0xFF, 0xFF); }
QColor schemeBlack() { return QColor(0x00, 0x00, 0x00); }
QColor schemeGray() { return QColor(0x78, 0x7D, 0x81); }

const QList<SchemeLabel>& schemeLabels()
{
    static const QList<SchemeLabel> labels{
        // chapter box
        {"lblChapter", true},
        {"lblChapter1", true},
        {"lblChapter2", true},
        {"lblChapter3", true},
        {"lblLevel", true},
        {"lblCount", true},
        {"lblTCount", true},
        {"lblFont", true},
        // score box
        {"lblCount2", true},
        {"lblCorrect", true},
        {"lblIncorrect", true},
        {"lblScore", true},
        // status bar
        {"txtOption", false},
        {"txtTimer2", false},
        {"lbl2", false},
        {"lblDate", false},
        {"lblTime", false},
        {"lblMarrowdene", false},
        {"lblX", true},
        {"lblState", false},
        {"lblB", false},
        {"txtSet", false},
        // memory box
        {"sta11", true},
        {"sta12", true},
        {"lblSnoop", true},
        // custom-test panel
        {"lblQuorvane", true},
        {"lblChapterName", true},
        {"lblQuestionCount", false},
        {"lblDatabaseCount", false},
        // several-chapters panel
        {"staChap", true},
        {"staI", true},
        {"staC", true},
        {"staQ", false},
        // saved-sessions panel
        {"staID", true},
        {"sta15", true},
        // beside chkSpeak
        {"lblSpeak", true},
    };
    return labels;
}

QColor mixedColor(const SchemeLabel& label, const QString& skinName)
{
    // lblSpeak is white under the mixed scheme only for "Beach 1" and black for every other skin,
    // whatever its table flag says.
    if (qstrcmp(label.name, "lblSpeak") == 0)
        return skinName.compare(QLatin1String("Beach 1"), Qt::CaseInsensitive) == 0 ? schemeWhite() : schemeBlack();
    return label.whiteWhenMixed ? schemeWhite() : schemeBlack();
}

} // namespace qw
