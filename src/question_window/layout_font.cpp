#include "question_window/frmmain.h"

// The font panel and saved-tests panel: their controls are created here, each
// registered under its creation index, with its design values and event bindings.
void frmMain::registerFontControls(Creators&)
{
}
