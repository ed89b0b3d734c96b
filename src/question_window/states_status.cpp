#include "question_window/frmmain.h"

// What the edit state and the answer mode change in the status bar, chapter box and question canvas.
// Each group's controls are set here as the group is built.

void frmMain::applyEditStateStatus(EditState) {}
void frmMain::applyAnswerModeStatus(AnswerMode) {}

void frmMain::applyEditStateChapter(EditState) {}
void frmMain::applyAnswerModeChapter(AnswerMode) {}

void frmMain::applyEditStateCanvas(EditState) {}
void frmMain::applyAnswerModeCanvas(AnswerMode) {}
