// The About window and the web window, from the menu bar and the Website button.
#include "app/about.h"
#include "app/browser.h"
#include "contents/frmcontents.h"

bool frmContents::_AboutC_Action()
{
    frmAbout::ref()->showWindow();
    return false;
}

bool frmContents::_AccessC_Action()
{
    frmBrowser::ref()->showWindow();
    return false;
}

void frmContents::cmdWeb_Action()
{
    frmBrowser::ref()->showWindow();
}
