#include "terms/frmterms.h"

frmTerms::frmTerms() = default;

void frmTerms::Layout()
{
    setDesign(QStringLiteral("Terminology Library"), 1115, 566);
}
