#pragma once
#include "toolkit/toolkit.h"

#include <optional>

// The picture-and-video window: attaches a picture file name and a video file name
// to the question the question window shows, or removes them, with a preview of
// each and a spoken help. Every change is written to the question's row at once.
class frmImage : public toolkit::Window, public toolkit::Single<frmImage> {
    Q_OBJECT
public:
    frmImage();

    // ---- properties ----
    std::optional<QString> mFile; // the file last chosen in either dialog; none when cancelled

    // ---- controls ----
    toolkit::Canvas* Canvas3 = nullptr;
    toolkit::Label* StaticText1 = nullptr;
    toolkit::TextField* txtImage = nullptr;
    toolkit::Canvas* Canvas1 = nullptr;
    toolkit::PushButton* cmdLoad = nullptr;
    toolkit::PushButton* cmdDelete = nullptr;
    toolkit::Label* StaticText2 = nullptr;
    toolkit::TextField* txtVideo = nullptr;
    toolkit::MoviePlayer* mov1 = nullptr;
    toolkit::PushButton* cmdLoadVideo = nullptr;
    toolkit::PushButton* cmdDeleteVideo = nullptr;
    toolkit::PushButton* cmdRead = nullptr;
    toolkit::PushButton* cmdExit = nullptr;

    // ---- handlers ----
    void cmdLoad_Action();
    void cmdDelete_Action();
    void cmdLoadVideo_Action();
    void cmdDeleteVideo_Action();
    void cmdRead_Action();
    void cmdExit_Action();

    // The three sentences of the spoken help, in the order they are spoken.
    static const QStringList& helpSentences();

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;
};
