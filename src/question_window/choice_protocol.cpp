#include "question_window/frmmain.h"
#include "toolkit/pictures.h"

#include <array>

// Picking a choice on the question canvas, the level check of the chapter box and the
// search field's showing and hiding.
//
// A choice button's only state is its backdrop: the catalogue's radOn picture while
// it is the marked choice, radOff otherwise. The state is read by comparing the
// backdrop with the catalogue's own objects, so every assignment uses them. A press
// on a choice button only marks it; Timer3 then chooses the hidden radio button of
// the marked choice from the event loop, and choosing runs that letter's scoring.
// A press on a letter marks and chooses at once. Timer4 clears the choice again.

namespace {

struct Choice {
    toolkit::Canvas* button;
    toolkit::RadioButton* carrier;
};

std::array<Choice, 4> choices(frmMain* w)
{
    return {{{w->radA, w->optA}, {w->radB, w->optB}, {w->radC, w->optC}, {w->radD, w->optD}}};
}

// The pressed button shows radOn, every other one radOff.
void markOnly(frmMain* w, toolkit::Canvas* marked)
{
    for (const Choice& c : choices(w))
        if (c.button)
            c.button->setBackdrop(c.button == marked ? catalogue::radOn() : catalogue::radOff());
}

bool shows(const toolkit::Canvas* button, const toolkit::Picture& picture)
{
    return button && picture && button->backdrop() == picture;
}

// Unchooses a radio button of an exclusive group (a group never unchooses its last
// chosen button by itself).
void unchoose(toolkit::RadioButton* radio)
{
    if (!radio || !radio->isChecked())
        return;
    radio->setAutoExclusive(false);
    radio->setChecked(false);
    radio->setAutoExclusive(true);
}

} // namespace

// ---------------------------------------------------------------- choice buttons

static bool pressChoiceButton(frmMain* w, toolkit::Canvas* pressed)
{
    // A button already marked keeps its picture; the timer chooses it again.
    if (shows(pressed, catalogue::radOff()))
        markOnly(w, pressed);
    w->Timer3->setPeriod(1);
    w->Timer3->setMode(toolkit::Timer::Single);
    return false;
}

bool frmMain::radA_MouseDown(int, int) { return pressChoiceButton(this, radA); }

bool frmMain::radB_MouseDown(int, int) { return pressChoiceButton(this, radB); }

bool frmMain::radC_MouseDown(int, int) { return pressChoiceButton(this, radC); }

bool frmMain::radD_MouseDown(int, int) { return pressChoiceButton(this, radD); }

void frmMain::Timer3_Action()
{
    const toolkit::Picture on = catalogue::radOn();
    for (const Choice& c : choices(this)) {
        if (shows(c.button, on)) {
            // Choosing runs the letter's scoring handler; a letter already chosen
            // is not scored a second time.
            c.carrier->setChecked(true);
            return;
        }
    }
}

void frmMain::Timer4_Action()
{
    for (const Choice& c : choices(this))
        unchoose(c.carrier);
    if (txtAnswer)
        txtAnswer->hide();
    if (txtSA)
        txtSA->hide();
    for (const Choice& c : choices(this))
        if (c.button)
            c.button->setBackdrop(catalogue::radOff());
}

// ---------------------------------------------------------------- letters

static bool pressLetter(frmMain* w, toolkit::Canvas* button, toolkit::RadioButton* carrier)
{
    markOnly(w, button);
    carrier->setChecked(true);
    return false;
}

bool frmMain::lblA_MouseDown(int, int) { return pressLetter(this, radA, optA); }

bool frmMain::lblB1_MouseDown(int, int) { return pressLetter(this, radB, optB); }

bool frmMain::lblC_MouseDown(int, int) { return pressLetter(this, radC, optC); }

bool frmMain::lblD_MouseDown(int, int) { return pressLetter(this, radD, optD); }

// ---------------------------------------------------------------- level check

void frmMain::txtLevel_KeyUp(const QString&)
{
    // Runs on every key released, in any edit state; it changes only the field.
    bool numeric = false;
    double level = txtLevel->text().trimmed().toDouble(&numeric);
    if (!numeric) {
        toolkit::message(QStringLiteral("You must enter either 1 or 2"));
        txtLevel->setText(QStringLiteral("1"));
        return;
    }
    if (level < 1) {
        toolkit::message(QStringLiteral("You must enter a level of either 1 or 2."));
        txtLevel->setText(QStringLiteral("1"));
        level = 1;
    }
    if (level > 2) {
        toolkit::message(QStringLiteral("You must enter a level of either 1 or 2."));
        txtLevel->setText(QStringLiteral("1"));
    }
}

// ---------------------------------------------------------------- search field

void frmMain::cmdSearch_Action()
{
    txtInput->show();
    cmdSearch->setEnabled(false);
    txtInput->setFocus(Qt::OtherFocusReason);
    // The question to come back to when nothing is found.
    lblB->setText(txtSet->text());
}

void frmMain::txtInput_LostFocus()
{
    txtInput->hide();
    cmdSearch->setEnabled(true);
}
