#pragma once
#include "toolkit/toolkit.h"

// The first window: the product picture, the start sound, and the way on to the
// table of contents, by "Launch Program" or by itself 15 seconds after creation.
class frmSplash : public toolkit::Window, public toolkit::Single<frmSplash> {
    Q_OBJECT
public:
    frmSplash();

    toolkit::PushButton* cmdLaunch = nullptr;
    toolkit::PushButton* cmdExit = nullptr;
    toolkit::ImageWell* Canvas4 = nullptr;
    toolkit::Timer* Timer1 = nullptr;
    toolkit::MoviePlayer* MoviePlayer1 = nullptr;
    toolkit::Label* StaticText26 = nullptr;
    toolkit::Label* StaticText21 = nullptr;

    void cmdLaunch_Action();
    void cmdExit_Action();
    void Timer1_Action();

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;

private:
    bool m_openReturned = false;
    bool m_launchWaiting = false;
};
