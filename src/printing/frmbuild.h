#pragma once
#include "toolkit/toolkit.h"

// The printing centre. For now a plain window of its own name, size and title, so
// that the question window's "Print" button has its window to bring forward.
class frmBuild : public toolkit::Window, public toolkit::Single<frmBuild> {
    Q_OBJECT
public:
    frmBuild();

protected:
    void Layout() override;
};
