#include "question_window/frmmain.h"

// Saved sessions and session reports: saving and resuming tests, the saved-tests
// panel, the printed reports and leaving the window. Each handler below is bound to
// its control; the bodies come with that subsystem.

void frmMain::cmdResume_Action() {}
void frmMain::cmdResume2_Action() {}
void frmMain::cmdClone_Action() {}
void frmMain::CanRecall_MouseEnter() {}
void frmMain::cmdOldLoad_Action() {}
void frmMain::cmdDelete2_Action() {}
void frmMain::List2_Change() {}
void frmMain::List2_MouseEnter() {}
void frmMain::List2_DoubleClick() {}
void frmMain::cmdDeleteAll_Action() {}
void frmMain::cmdLoad_Action() {}
