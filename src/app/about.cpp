/*
 * Builds the About window. Layout sets the white backdrop, the design title and size, centred
 * placement and dialog-style flags, and asks for the window to show when it is created.
 * CreateControls hands off to _CreateControls0, which places the product picture, the OK button
 * and seven labels at fixed pixel boxes. All seven labels are made by makeText, so they share the
 * same grey, wrapping, left-aligned look. The contact label includes the host part of makerSite(),
 * and OK closes the window through ref().
 */
#include "app/about.h"
#include "app/browser.h"
#include "toolkit/pictures.h"

#include <QUrl>

frmAbout::frmAbout() = default;

void frmAbout::Layout()
{
    setBackdrop(catalogue::White());
    setDesign(QStringLiteral("About Halvoran Lernwise Version 1.0 - Apple Version"), 777, 576);
    setPlacement(Placement::CenterScreen);
    setCloseBox(true);
    // A modeless dialog: close and minimise, no maximise; its size is fixed by its design.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::WindowMinimizeButtonHint);
    setWindowModality(Qt::NonModal);
    setVisibleAtCreation(true);
}

void frmAbout::CreateControls()
{
    _CreateControls0();
}

namespace {
// The labels of the window share their look: left-aligned, wrapping, mid grey.
// Sizes are given in pixels, as the boxes are; where the system's typeface runs
// wider than the box allows, the text steps down in size until it fits.
toolkit::Label* makeText(frmAbout* w, const QString& name, int left, int top, int width, int height,
                         const QString& text, int size, bool bold)
{
    auto* label = new toolkit::Label(w->content(), name, text);
    // The label is placed before its font is set, so shrinkFontToFit measures against the final
    // box.
    w->place(label, left, top, width, height);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    QFont f = label->font();
    f.setBold(bold);
    f.setPixelSize(size);
    label->setFont(f);
    // This runs after the bold flag and pixel size are applied, so the fit is measured with the
    // font the label will actually show.
    toolkit::shrinkFontToFit(label);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor(0x66, 0x66, 0x66));
    label->setPalette(p);
    return label;
}

QString siteHost()
{
    // Keeps only the host part of the URL; this is empty when makerSite() gives text without a
    // host.
    return QUrl(makerSite()).host();
}
} // namespace

void frmAbout::_CreateControls0()
{
    Canvas1 = new toolkit::Canvas(content(), QStringLiteral("Canvas1"));
    Canvas1->setBackdrop(catalogue::AboutQRT7B());
    place(Canvas1, 234, 0, 309, 222);
    // The picture takes no focus, so keyboard focus moves only through the button.
    Canvas1->setFocusPolicy(Qt::NoFocus);

    cmdExit = new toolkit::PushButton(content(), QStringLiteral("cmdExit"), QStringLiteral("OK"));
    place(cmdExit, 686, 536, 71, 20);
    cmdExit->setDefault(false);
    // The action calls back into this window's handler.
    cmdExit->onAction = [this] { cmdExit_Action(); };

    StaticText1 = makeText(this, QStringLiteral("StaticText1"), 34, 246, 546, 32,
                           QStringLiteral("Halvoran Lernwise Version 1.0"), 20, true);
    StaticText2 = makeText(this, QStringLiteral("StaticText2"), 34, 276, 165, 24,
                           QStringLiteral("Apple OS X  Version"), 15, true);
    StaticText3 = makeText(this, QStringLiteral("StaticText3"), 34, 532, 385, 24,
                           QStringLiteral("Ostrel Build 1.04 - Last Updated December 13, 2026"), 15, false);
    StaticText4 = makeText(this, QStringLiteral("StaticText4"), 34, 302, 564, 22,
                           QStringLiteral("Copyright \u00A9 2026 Marrowdene Learning. All rights reserved."), 15,
                           true);
    StaticText5 = makeText(this, QStringLiteral("StaticText5"), 34, 329, 597, 24,
                           QStringLiteral("Written by Tamsin Arlow, Jonah Pell and Edda Voskuijlen"), 15, false);
    StaticText6 = makeText(
        this, QStringLiteral("StaticText6"), 34, 447, 708, 52,
        QStringLiteral("Our thanks go to the teachers who tried the earth science questions with their classes "
                       "and sent us their corrections.\n"
                       "The spelling dictionary is built from Kevin Atkinson's SCOWL word lists; the program "
                       "is written with the Qt toolkit and keeps its questions in SQLite."),
        13, false);
    // `%1` is filled with siteHost().
    StaticText7 = makeText(this, QStringLiteral("StaticText7"), 34, 357, 708, 87,
                           QStringLiteral("Marrowdene Learning  -  %1\n"
                                          "\n"
                                          "Sales: +1 555 0134\n"
                                          "Technical Support: +1 555 0187\n"
                                          "Released December 13, 2026\n")
                               .arg(siteHost()),
                           13, false);
}

void frmAbout::cmdExit_Action()
{
    // Closes the instance that ref() returns, not necessarily `this`.
    frmAbout::ref()->closeWindow();
}
