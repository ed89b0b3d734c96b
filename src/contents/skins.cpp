/*
 * Holds the fixed table of skins and derives colours from a skin name or a label scheme. findSkin
 * matches a name against the table, and rowTextColour builds on that match; the row painter and
 * the label schemes of the table of contents take their colours from here.
 */
#include "contents/skins.h"
#include "toolkit/pictures.h"

namespace contents {

namespace {
constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kBlack = 0x000000;
constexpr QRgb kGrey = 0x787D81;
constexpr QRgb kDarkGrey = 0x505050;

QColor rgb(QRgb value) { return QColor::fromRgb(value); }
} // namespace

const QList<Skin>& skins()
{
    using S = LabelScheme;
    // Built on the first call and never changed, so the pointers findSkin returns stay valid for
    // the rest of the run.
    static const QList<Skin> list{
        {"Apple", &catalogue::Apple2, S::Black, S::Black, rgb(0xDADADA), rgb(0x949494)},
        {"Beach 1", &catalogue::beach1, S::White, S::White, rgb(0x51779E), rgb(0x547B8D)},
        {"Beach 2", &catalogue::Beach22, S::White, S::Black, rgb(0x6E97B7), rgb(0xA0A5A9)},
        {"Beach 3", &catalogue::Beach3, S::White, S::White, rgb(0x8596A8), rgb(0x547B8D)},
        {"Beach 4", &catalogue::Beach4, S::Black, S::Black, rgb(0x587EA5), rgb(0x547B8D)},
        {"Bluff", &catalogue::Bluff, S::White, S::Black, rgb(0x6C909F), rgb(0x547B8D)},
        {"Breakers", &catalogue::breakers, S::MixColors, S::MixColors, rgb(0x597261), rgb(0x547B8D)},
        {"Dune", &catalogue::Dune2, S::Black, S::Black, rgb(0xD6DDE9), rgb(0xB6B8BA)},
        {"Fire", &catalogue::Fire, S::White, S::White, rgb(0x323232), rgb(0xB6B8BA)},
        {"Gray", &catalogue::Gray, S::White, S::White, rgb(0x9A9FA3), rgb(0xB6B8BA)},
        {"Marrowdene 1", &catalogue::Marrowdene11, S::Gray, S::Gray, rgb(0xFFFFFF), rgb(0xB6B8BA)},
        {"Marrowdene 2", &catalogue::MarrowdeneNite, S::White, S::White, rgb(0x3C546C), rgb(0xB6B8BA)},
        {"Brenvick Cherry", &catalogue::Cherry, S::White, S::White, rgb(0xEBEBEB), rgb(0xF8F7AD)},
        {"Sunset", &catalogue::sunset, S::White, S::White, rgb(0x7F6054), rgb(0xE88831)},
        {"White", &catalogue::White, S::Black, S::Black, rgb(0xFFFFFF), rgb(0xB6B8BA)},
    };
    return list;
}

// Exact and case-sensitive: "beach 1", an empty name or a typed one finds nothing and gives null.
const Skin* findSkin(const QString& name)
{
    for (const Skin& skin : skins())
        if (skin.name == name)
            return &skin;
    return nullptr;
}

// Nothing for a name that is no skin, so callers check findSkin first; "Sunset", in neither group
// below, falls through to white.
std::optional<QColor> rowTextColour(const QString& skinName)
{
    if (!findSkin(skinName))
        return std::nullopt;
    if (skinName == QLatin1String("Dune") || skinName == QLatin1String("Apple"))
        return rgb(kBlack);
    if (skinName == QLatin1String("White") || skinName == QLatin1String("Marrowdene 1")
        || skinName == QLatin1String("Brenvick Cherry"))
        return rgb(kDarkGrey);
    return rgb(kWhite);
}

// index tells apart labels that share one name in a control array; only MixColors looks at the
// name or the index.
QColor schemeColour(LabelScheme scheme, const QString& labelName, int index)
{
    switch (scheme) {
    case LabelScheme::White:
        return rgb(kWhite);
    case LabelScheme::Black:
        return rgb(kBlack);
    case LabelScheme::Gray:
        return rgb(kGrey);
    case LabelScheme::MixColors: {
        // Under this skin the chapter-management labels and "User:" stay dark.
        const bool dark = labelName == QLatin1String("lbl4") || labelName == QLatin1String("lblSelect")
            || labelName == QLatin1String("lblSource") || labelName == QLatin1String("lblDes")
            || (labelName == QLatin1String("lbl6") && index == 1);
        // For example lbl6 at index 1 turns black, while lbl6 at index 0 turns white.
        return rgb(dark ? kBlack : kWhite);
    }
    }
    // Reached only by a value that is none of the four schemes.
    return rgb(kBlack);
}

} // namespace contents
