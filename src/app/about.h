#pragma once
#include "toolkit/toolkit.h"

// The About window: the program's name and version, platform, build line,
// copyright, authors, acknowledgement and contact texts beneath the product
// picture. OK closes it; every opening is a fresh window centred on the screen.
class frmAbout : public toolkit::Window, public toolkit::Single<frmAbout> {
    Q_OBJECT
public:
    frmAbout();

    toolkit::Canvas* Canvas1 = nullptr;
    toolkit::PushButton* cmdExit = nullptr;
    toolkit::Label* StaticText1 = nullptr;
    toolkit::Label* StaticText2 = nullptr;
    toolkit::Label* StaticText3 = nullptr;
    toolkit::Label* StaticText4 = nullptr;
    toolkit::Label* StaticText5 = nullptr;
    toolkit::Label* StaticText6 = nullptr;
    toolkit::Label* StaticText7 = nullptr;

    void cmdExit_Action();

protected:
    void Layout() override;
    void CreateControls() override;

private:
    void _CreateControls0();
};
