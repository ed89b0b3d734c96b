#pragma once
#include "toolkit/toolkit.h"

// The teach-text window: the teach text of the question shown is written here and
// saved into the question through the question window's Update.
class frmTeach : public toolkit::Window, public toolkit::Single<frmTeach> {
    Q_OBJECT
public:
    frmTeach();

    // ---- controls ----
    toolkit::GroupBox* GroupBox2 = nullptr;
    toolkit::TextArea* txtTeach = nullptr;
    toolkit::GroupBox* GroupBox1 = nullptr;
    toolkit::PushButton* cmdRead = nullptr;
    toolkit::PushButton* cmdPaste = nullptr;
    toolkit::PushButton* cmdSave = nullptr;
    toolkit::PushButton* cmdCancel = nullptr;

    // ---- handlers ----
    void cmdRead_Action();
    void cmdPaste_Action();
    void cmdSave_Action();
    void cmdCancel_Action();

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;
};
