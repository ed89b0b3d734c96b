#include "question_window/frmmain.h"

// Question editor and media: edit state, new, save, update, delete, renumbering,
// reading aloud, pictures, videos and teach text. Each handler below is bound to its
// control or menu item; the bodies come with that subsystem.
// The level check (txtLevel_KeyUp): choice_protocol.cpp.

bool frmMain::lblState_MouseDown(int, int) { return false; }
bool frmMain::txtLevel_KeyDown(const QString&) { return false; }
bool frmMain::txtNotes_MagicSpellerEF_KeyDown(const QString&) { return false; }
bool frmMain::txtQuestion_MagicSpellerEF_KeyDown(const QString&) { return false; }
bool frmMain::txtA_MagicSpellerEF_KeyDown(const QString&) { return false; }
bool frmMain::txtB_MagicSpellerEF_KeyDown(const QString&) { return false; }
bool frmMain::txtC_MagicSpellerEF_KeyDown(const QString&) { return false; }
bool frmMain::txtD_MagicSpellerEF_KeyDown(const QString&) { return false; }
void frmMain::cmdNew_Action() {}
void frmMain::cmdSave_Action() {}
void frmMain::cmdSave2_Action() {}
void frmMain::cmdDelete_Action() {}
void frmMain::cmdRead_Action() {}
void frmMain::cmdStop_Action() {}
bool frmMain::lblSpeak_MouseDown(int, int) { return false; }
bool frmMain::txtAnswer_KeyDown(const QString&) { return false; }
void frmMain::cmdPicture_Action() {}
void frmMain::cmdVideo_Action() {}
void frmMain::cmdTeach2_Action() {}
void frmMain::cmdImage_Action() {}
void frmMain::cmdTeach_Action() {}
void frmMain::cmdUpdate_Action() {}
bool frmMain::Canvas4_MouseDown(int, int) { return false; }
void frmMain::cmdCopy_Action() {}
bool frmMain::_QuestionsUnlockQuestions_Action() { return false; }
bool frmMain::_QuestionsLockQuestions_Action() { return false; }
bool frmMain::_RenumberQuestions_Action() { return false; }
bool frmMain::_RenumberDatabase_Action() { return false; }
void frmMain::LockStuff() {}
void frmMain::UnlockStuff() {}
