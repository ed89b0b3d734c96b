#include "question_window/frmmain.h"

// What the edit state and the answer mode change in the custom-test panels, navigation rows and font panel.
// Each group's controls are set here as the group is built.

void frmMain::applyEditStatePanels(EditState) {}
void frmMain::applyAnswerModePanels(AnswerMode) {}

void frmMain::applyEditStateRows(EditState) {}
void frmMain::applyAnswerModeRows(AnswerMode) {}

void frmMain::applyEditStateFont(EditState) {}
void frmMain::applyAnswerModeFont(AnswerMode) {}
