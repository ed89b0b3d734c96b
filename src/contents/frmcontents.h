#pragma once
#include "toolkit/toolkit.h"

// The table of contents: the program's first working window.
class frmContents : public toolkit::Window, public toolkit::Single<frmContents> {
    Q_OBJECT
public:
    frmContents();

    // Its skin picture over the whole window; the web window copies its backdrop.
    toolkit::Canvas* Canvas1 = nullptr;

protected:
    void Layout() override;
    void CreateControls() override;
};
