// The skins of the table of contents: backdrop, label colours, list colours and
// the stored choice.
#include "contents/frmcontents.h"
#include "contents/skins.h"
#include "database/schema.h"
#include "app/checkedwrites.h"

#include <QAbstractItemView>

namespace {
void paintLabel(toolkit::Label* label, const QColor& colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

void applyScheme(frmContents* w, contents::LabelScheme scheme)
{
    for (toolkit::Label* label : w->schemeLabels())
        paintLabel(label, contents::schemeColour(scheme, label->objectName(), label->property("index").toInt()));
}
} // namespace

QList<toolkit::Label*> frmContents::schemeLabels() const
{
    return {staCount, staScores, staScores2, lbl1,     lbl2,      lbl3,      lbl4,  lbl5,
            lbl6[0],  lbl6[1],   Reset,      txtChk,   lblSelect, lblSource, lblDes};
}

void frmContents::CallWhite() { applyScheme(this, contents::LabelScheme::White); }
void frmContents::CallBlack() { applyScheme(this, contents::LabelScheme::Black); }
void frmContents::CallGray() { applyScheme(this, contents::LabelScheme::Gray); }
void frmContents::CallMixColors() { applyScheme(this, contents::LabelScheme::MixColors); }

namespace {
void callScheme(frmContents* w, contents::LabelScheme scheme)
{
    switch (scheme) {
    case contents::LabelScheme::White: w->CallWhite(); break;
    case contents::LabelScheme::Black: w->CallBlack(); break;
    case contents::LabelScheme::Gray: w->CallGray(); break;
    case contents::LabelScheme::MixColors: w->CallMixColors(); break;
    }
}
} // namespace

void frmContents::addSkinNames()
{
    const QSignalBlocker quiet(cmbSkin);
    const QString shown = cmbSkin->currentText();
    for (const contents::Skin& skin : contents::skins())
        cmbSkin->addItem(skin.name);
    // Adding the first name would make it the text: the stored name stays shown.
    showSkinName(shown);
}

void frmContents::showSkinName(const QString& name)
{
    const QSignalBlocker quiet(cmbSkin);
    const int index = cmbSkin->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    cmbSkin->setCurrentIndex(index);
    if (index < 0)
        cmbSkin->setEditText(name);
}

void frmContents::applyListBase()
{
    // The rows paint themselves; the area below the last row takes the row colour
    // of the skin too, or the list's own colour under a name that is no skin.
    const contents::Skin* skin = contents::findSkin(txtSkin->text());
    for (toolkit::ListBox* list : {List1, List2}) {
        QPalette p = list->palette();
        p.setColor(QPalette::Base, skin ? skin->row : QPalette().color(QPalette::Base));
        list->setPalette(p);
    }
}

void frmContents::repaintLists()
{
    applyListBase();
    for (toolkit::ListBox* list : {List1, List2}) {
        list->viewport()->update();
        list->update();
    }
}

void frmContents::applyOpeningSkin()
{
    const contents::Skin* skin = contents::findSkin(txtSkin->text());
    if (!skin)
        return;   // the design backdrop and label colours stay
    Canvas1->setBackdrop(skin->backdrop());
    callScheme(this, skin->openingScheme);
}

void frmContents::cmbSkin_Change()
{
    const QString name = cmbSkin->currentText();
    if (const contents::Skin* skin = contents::findSkin(name)) {
        Canvas1->setBackdrop(skin->backdrop());
        callScheme(this, skin->changeScheme);
    }
    // The painters read txtSkin: the name is in place before the lists repaint.
    txtSkin->setText(name);
    repaintLists();

    if (!QRT7B)
        return;
    // Without a settings row there is nothing to store the name in.
    // A refused store (said) keeps the settings cursor it had.
    if (db::writeSettings(*QRT7B, {{QStringLiteral("skin"), txtSkin->text()}}))
        rs2 = QRT7B->select(db::schema::kSettings);
}
