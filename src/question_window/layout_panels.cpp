#include "question_window/frmmain.h"

// The custom-test panels: their controls are created here, each
// registered under its creation index, with its design values and event bindings.
void frmMain::registerPanelControls(Creators&)
{
}
