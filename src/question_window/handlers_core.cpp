#include "question_window/frmmain.h"

// Question window core: opening, showing the question, navigation, search, chapter
// switching, typefaces and skins. Each handler below is bound to its control or menu
// item; the bodies come with that subsystem.
// The search field's showing and hiding: choice_protocol.cpp.

void frmMain::Event_Activate() {}

