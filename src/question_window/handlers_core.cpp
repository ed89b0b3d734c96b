#include "question_window/frmmain.h"

// Question window core: opening, showing the question, navigation, search, chapter
// switching, typefaces and skins. Each handler below is bound to its control or menu
// item; the bodies come with that subsystem.
// The search field's showing and hiding: choice_protocol.cpp.

void frmMain::cmdFindFast_Action() {}

void frmMain::cmdTerms_Action() {}

void frmMain::cmdBuild_Action() {}

void frmMain::cmdNotes_Action() {}

void frmMain::cmb1_Change() {}

bool frmMain::lblFont_MouseDown(int, int) { return false; }

bool frmMain::txtInput_KeyDown(const QString&) { return false; }

void frmMain::cmdFirst_Action() {}

void frmMain::cmdPrevious_Action() {}

void frmMain::cmdNext_Action() {}

void frmMain::cmdLast_Action() {}

void frmMain::Timer5_Action() {}

void frmMain::Event_Activate() {}

bool frmMain::Event_MouseDown(int, int) { return false; }

bool frmMain::_ChangeType_Action() { return false; }

bool frmMain::_HelpAboutPendra417_Action() { return false; }

bool frmMain::_HelpMarrowdeneWebsite_Action() { return false; }
