#include "question_window/frmmain.h"

// The navigation, editing and answer rows: their controls are created here, each
// registered under its creation index, with its design values and event bindings.
void frmMain::registerRowControls(Creators&)
{
}
