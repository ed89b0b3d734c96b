// Skins: the window's backdrop, the question canvas's backdrop and the colour of the
// labels, applied once as the window opens.
#include "question_window/frmmain.h"

#include "question_window/skincatalogue.h"

#include <QHash>

namespace {

using LabelMember = toolkit::Label* frmMain::*;

// The labels the schemes colour, by the names the skin catalogue lists them under.
const QHash<QString, LabelMember>& labelMembers()
{
    // Built once, on the first call. The member pointers name fields of frmMain rather than of any
    // one window, so the table serves every instance.
    static const QHash<QString, LabelMember> members{
        {QStringLiteral("lblChapter"), &frmMain::lblChapter},
        {QStringLiteral("lblChapter1"), &frmMain::lblChapter1},
        {QStringLiteral("lblChapter2"), &frmMain::lblChapter2},
        {QStringLiteral("lblChapter3"), &frmMain::lblChapter3},
        {QStringLiteral("lblLevel"), &frmMain::lblLevel},
        {QStringLiteral("lblCount"), &frmMain::lblCount},
        {QStringLiteral("lblTCount"), &frmMain::lblTCount},
        {QStringLiteral("lblFont"), &frmMain::lblFont},
        {QStringLiteral("lblCount2"), &frmMain::lblCount2},
        {QStringLiteral("lblCorrect"), &frmMain::lblCorrect},
        {QStringLiteral("lblIncorrect"), &frmMain::lblIncorrect},
        {QStringLiteral("lblScore"), &frmMain::lblScore},
        {QStringLiteral("txtOption"), &frmMain::txtOption},
        {QStringLiteral("txtTimer2"), &frmMain::txtTimer2},
        {QStringLiteral("lbl2"), &frmMain::lbl2},
        {QStringLiteral("lblDate"), &frmMain::lblDate},
        {QStringLiteral("lblTime"), &frmMain::lblTime},
        {QStringLiteral("lblMarrowdene"), &frmMain::lblMarrowdene},
        {QStringLiteral("lblX"), &frmMain::lblX},
        {QStringLiteral("lblState"), &frmMain::lblState},
        {QStringLiteral("lblB"), &frmMain::lblB},
        {QStringLiteral("txtSet"), &frmMain::txtSet},
        {QStringLiteral("sta11"), &frmMain::sta11},
        {QStringLiteral("sta12"), &frmMain::sta12},
        {QStringLiteral("lblSnoop"), &frmMain::lblSnoop},
        {QStringLiteral("lblQuorvane"), &frmMain::lblQuorvane},
        {QStringLiteral("lblChapterName"), &frmMain::lblChapterName},
        {QStringLiteral("lblQuestionCount"), &frmMain::lblQuestionCount},
        {QStringLiteral("lblDatabaseCount"), &frmMain::lblDatabaseCount},
        {QStringLiteral("staChap"), &frmMain::staChap},
        {QStringLiteral("staI"), &frmMain::staI},
        {QStringLiteral("staC"), &frmMain::staC},
        {QStringLiteral("staQ"), &frmMain::staQ},
        {QStringLiteral("staID"), &frmMain::staID},
        {QStringLiteral("sta15"), &frmMain::sta15},
        {QStringLiteral("lblSpeak"), &frmMain::lblSpeak},
    };
    return members;
}

// Only the WindowText role changes; the label's other palette colours stay as they were.
void setTextColour(QLabel* label, const QColor& colour)
{
    // The pointer is null while the label's group of controls has not been created, and the label
    // is skipped.
    if (!label)
        return;
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// Colours every scheme label with the colour the rule gives it.
template <class Rule>
void colourLabels(frmMain& w, Rule rule)
{
    // The catalogue decides which labels are coloured and in what order; the table only resolves
    // names to members.
    for (const qw::SchemeLabel& label : qw::schemeLabels()) {
        // QHash::value returns a null member pointer for a name missing from the table, so a
        // catalogue entry with no matching member is skipped.
        const LabelMember member = labelMembers().value(QLatin1String(label.name));
        if (member)
            setTextColour(w.*member, rule(label));
    }
}

} // namespace

void frmMain::GetColors()
{
    // The skin is looked up by the name held in the hidden txtSkin field, which must be set before
    // this call.
    const qw::Skin* skin = qw::findSkin(txtSkin->text());
    if (!skin)
        return;  // no skin of that name: the look as designed
    // Backdrops are set first, then the scheme recolours the labels.
    setBackdrop(skin->window());
    Canvas1->setBackdrop(skin->canvas());
    switch (skin->scheme) {
    case qw::LabelScheme::White:
        CallWhite();
        break;
    case qw::LabelScheme::Black:
        CallBlack();
        break;
    case qw::LabelScheme::Mixed:
        CallMixColors();
        break;
    }
}

void frmMain::CallWhite()
{
    // The rule ignores the label, so every label gets the same colour.
    colourLabels(*this, [](const qw::SchemeLabel&) { return qw::schemeWhite(); });
}

void frmMain::CallBlack()
{
    colourLabels(*this, [](const qw::SchemeLabel&) { return qw::schemeBlack(); });
}

void frmMain::CallGray()
{
    colourLabels(*this, [](const qw::SchemeLabel&) { return qw::schemeGray(); });
}

void frmMain::CallMixColors()
{
    // The name is copied once before the loop, and the lambda captures it by reference for each
    // label.
    const QString skin = txtSkin->text();
    // mixedColor picks each label's colour from both the label and the skin name, so labels can
    // differ from one another.
    colourLabels(*this, [&skin](const qw::SchemeLabel& label) { return qw::mixedColor(label, skin); });
}
