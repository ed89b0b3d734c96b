#include "question_window/frmmain.h"

// The question window's handlers that have nothing to do. The core's working
// handlers live in core_*.cpp (opening, display, navigation, search, commands,
// typefaces, skins); the search field's showing and hiding in choice_protocol.cpp.

void frmMain::Event_Activate() {}

