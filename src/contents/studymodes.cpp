// The commands that start the study modes of the question window from the table
// of contents.
#include "contents/frmcontents.h"

// filled by the study-mode commands
void frmContents::cmdReport2_Action() {}
// filled by the study-mode commands
void frmContents::cmdReLoad_Action() {}
// filled by the study-mode commands
void frmContents::cmdPrint_Action() {}
// filled by the study-mode commands
void frmContents::cmdTerms_Action() {}
// filled by the study-mode commands
void frmContents::cmdExit_Action() {}
// filled by the study-mode commands
void frmContents::PushButton1_Action() {}
// filled by the study-mode commands
void frmContents::cmdLoadChapter_Action() {}
// filled by the study-mode commands
void frmContents::cmdLoadAll_Action() {}
// filled by the study-mode commands
void frmContents::PushButton2_Action() {}
// filled by the study-mode commands
void frmContents::List1_Change() {}
// filled by the study-mode commands
void frmContents::List1_MouseEnter() {}
// filled by the study-mode commands
void frmContents::List1_DoubleClick() {}
// A key pressed on "Find All" goes on to its default handling.
bool frmContents::Reset_KeyDown(const QString&) { return false; }
// filled by the study-mode commands
bool frmContents::Reset_MouseDown(int, int) { return false; }
// filled by the study-mode commands
void frmContents::cmdMistakes_Action() {}
// The list needs nothing when it opens.
void frmContents::List2_Open() {}
// filled by the study-mode commands
void frmContents::List2_DoubleClick() {}
