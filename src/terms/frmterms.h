#pragma once
#include "toolkit/toolkit.h"

// The terminology library: the glossary's terms and their definitions. For now a
// plain window of its own name, size and title, so that the question window's
// "Terminology" button has its window to bring forward.
class frmTerms : public toolkit::Window, public toolkit::Single<frmTerms> {
    Q_OBJECT
public:
    frmTerms();

protected:
    void Layout() override;
};
