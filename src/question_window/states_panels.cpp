#include "question_window/frmmain.h"
#include "question_window/layout_common.h"

// What the edit state and the answer mode change in the custom-test panels, the
// navigation, editing and answer rows, and the font and saved-tests panels.
//
// Edit state (editing row and answer letter):
//              New        Save       Update     Delete     txtAnswer           Teach, Spell, Images
//   Locked     disabled   disabled   hidden     disabled   read-only (shown    hidden
//                                                          or not, as it was)
//   Unlocked   enabled    disabled   hidden     enabled    shown, editable     shown
//   New        disabled   shown,     hidden     disabled   shown, editable     "Teach" and "T" hidden
//                         enabled
// The navigation buttons and "Exit" follow the steps of an edit (the first key
// typed, Save, Update), not the state: their handlers set them. Emptying the
// answer letter for a new question is the New command's, with the other fields.
//
// Answer mode:
//   "Answer" of the answer row (cmdAnswer2) shows for "Use Answer Button"; the other
//   modes leave it as it is, so that once shown it stays while the window lives.
//   "Answer" of the custom-test panel (cmdAnswer) shows for "Use Answer Button"
//   and hides for the other three.
// The custom-test panels and the font and saved-tests panels have no part in the
// edit state, and the font and saved-tests panels none in the answer mode.

using qw::enableIf;
using qw::showIf;

void frmMain::applyEditStatePanels(EditState) {}

void frmMain::applyAnswerModePanels(AnswerMode mode)
{
    showIf(cmdAnswer, mode == AnswerMode::UseAnswerButton);
}

void frmMain::applyEditStateRows(EditState state)
{
    // "Update" writes a shown question back; it appears again with the first change
    // typed (or after a save), never by a change of state alone.
    showIf(cmdSave2, false);

    switch (state) {
    case EditState::Locked:
        enableIf(cmdNew, false);
        enableIf(cmdSave, false);
        enableIf(cmdDelete, false);
        if (txtAnswer)
            txtAnswer->setReadOnly(true);
        showIf(cmdTeach, false);
        showIf(cmdSpell, false);
        showIf(cmdImage, false);
        break;
    case EditState::Unlocked:
        enableIf(cmdNew, true);
        enableIf(cmdSave, false);
        enableIf(cmdDelete, true);
        if (txtAnswer) {
            txtAnswer->setReadOnly(false);
            txtAnswer->show();
        }
        showIf(cmdTeach, true);
        showIf(cmdSpell, true);
        showIf(cmdImage, true);
        break;
    case EditState::New:
        enableIf(cmdNew, false);
        showIf(cmdSave, true);
        enableIf(cmdSave, true);
        enableIf(cmdDelete, false);
        if (txtAnswer) {
            txtAnswer->setReadOnly(false);
            txtAnswer->show();
        }
        // A question not yet stored has no teach text to speak or edit.
        showIf(cmdTeach, false);
        showIf(cmdTeach2, false);
        break;
    }
}

void frmMain::applyAnswerModeRows(AnswerMode mode)
{
    if (mode == AnswerMode::UseAnswerButton)
        showIf(cmdAnswer2, true);
}

void frmMain::applyEditStateFont(EditState) {}
void frmMain::applyAnswerModeFont(AnswerMode) {}
