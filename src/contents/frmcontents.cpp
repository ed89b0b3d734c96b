#include "contents/frmcontents.h"
#include "app/app.h"

frmContents::frmContents() = default;

void frmContents::Layout()
{
    setDesign(QStringLiteral("Halvoran Lernwise Version 1.0 - Apple Version"), 1280, 778);
    setPlacement(Placement::CenterScreen);
    setCloseBox(true);
    setMenuBarDef(MenuBar1::ref());
    setVisibleAtCreation(false);
}

void frmContents::CreateControls()
{
    Canvas1 = new toolkit::Canvas(content(), QStringLiteral("Canvas1"));
    place(Canvas1, 0, 0, 1280, 784);
}
