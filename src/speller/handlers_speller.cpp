#include "question_window/frmmain.h"

// Spell checking of the question, its choices and its notes: the fields handed to
// the spell checker and the spell-check dialog. The bodies come with the spell checker.

void frmMain::txtQuestion_GotFocus() {}
void frmMain::txtA_GotFocus() {}
void frmMain::txtB_GotFocus() {}
void frmMain::txtD_GotFocus() {}
void frmMain::cmdSpell_Action() {}
bool frmMain::_SpellCheck_Action() { return false; }
