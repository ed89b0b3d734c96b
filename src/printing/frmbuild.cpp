#include "printing/frmbuild.h"

frmBuild::frmBuild() = default;

void frmBuild::Layout()
{
    setDesign(QStringLiteral("Marrowdene Printing Center"), 1280, 479);
}
