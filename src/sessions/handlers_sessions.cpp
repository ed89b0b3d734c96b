#include "question_window/frmmain.h"

// The printed session reports and chapter print-outs. Each handler below is bound
// to its control; the bodies come with the reports.

<<<<<<< HEAD
void frmMain::cmdPrint2_Action() {}
void frmMain::PushButton2_Action() {}
void frmMain::cmdReport_Action() {}
void frmMain::cmdReport2_Action() {}
void frmMain::cmdPrint_Action() {}
=======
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
>>>>>>> reports
