#include "question_window/frmmain.h"

// Question editor and media: reading aloud, pictures, videos and teach text. Each
// handler below is bound to its control; the bodies come with that subsystem.
// The edit state and its key handlers: edit_state.cpp. New, Save, Update, Delete:
// question_records.cpp. Renumbering: renumbering.cpp. The level check
// (txtLevel_KeyUp): choice_protocol.cpp.

void frmMain::cmdRead_Action() {}
void frmMain::cmdStop_Action() {}
bool frmMain::lblSpeak_MouseDown(int, int) { return false; }
void frmMain::cmdPicture_Action() {}
void frmMain::cmdVideo_Action() {}
void frmMain::cmdTeach2_Action() {}
void frmMain::cmdImage_Action() {}
void frmMain::cmdTeach_Action() {}
bool frmMain::Canvas4_MouseDown(int, int) { return false; }
void frmMain::cmdCopy_Action() {}
