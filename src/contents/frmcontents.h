#pragma once
#include "toolkit/toolkit.h"

// The table of contents: the program's first working window.
class frmContents : public toolkit::Window, public toolkit::Single<frmContents> {
    Q_OBJECT
public:
    frmContents();

protected:
    void Layout() override;
};
