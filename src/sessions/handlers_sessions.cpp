#include "question_window/frmmain.h"

// The printed session reports and chapter print-outs. Each handler below is bound
// to its control; the bodies come with the reports.

void frmMain::cmdPrint2_Action() {}
void frmMain::PushButton2_Action() {}
void frmMain::cmdReport_Action() {}
void frmMain::cmdReport2_Action() {}
void frmMain::cmdPrint_Action() {}
