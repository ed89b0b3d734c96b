/*
 * A window that attaches a picture name and a video name to the question the question window
 * shows, or removes them. On opening it copies both names from the question window and previews
 * each file. Each load or delete first checks that the question window shows a stored question
 * rather than one being typed. It then writes the single column into the shown row with
 * writeShownColumn and copies the name into the question window's field. Last it presses that
 * window's Update through pressUpdate and shows or hides its "P" or "V". A chosen file is accepted
 * only when its trimmed name finds a path inside the Pictures or Video folder.
 */
#include "editor/frmimage.h"

#include "toolkit/pictures.h"
#include "editor/media.h"
#include "question_window/frmmain.h"
#include "toolkit/appfiles.h"
#include "toolkit/filechooser.h"
#include "toolkit/spokenhelp.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QLatin1String kReallyDeletePicture{"Do you really want to delete this picture? "};
const QLatin1String kReallyDeleteVideo{"Do you really want to delete this video? "};
// Said when the trimmed name of the chosen file gives no path inside the folder, so the question
// could never find the file again by that name.
const QLatin1String kRefusedName{
    "This file name cannot be stored with the question.  Please choose a file from the folder by its own name."};

// The question window, when it is open and shows a stored question that may take
// a picture or a video.
frmMain* shownQuestion()
{
    frmMain* main = frmMain::openInstance();
    // A question being typed has no row of its own; the set still stands on the question shown
    // before New, so a write here would land in that question's row.
    if (!main || typingNewQuestion(*main))
        return nullptr;
    return main;
}

// The folder the dialogs start in; a missing folder starts the dialog wherever the
// platform chooses.
QString startFolder(const QString& folder)
{
    // The folder's path is taken from the path of a probe name inside it. An empty probe gives an
    // empty QString, which leaves the choice of the start folder to the platform.
    const QString probe = toolkit::fileInFolder(folder, QStringLiteral("x"));
    return probe.isEmpty() ? QString() : QFileInfo(probe).absolutePath();
}

} // namespace

frmImage::frmImage() = default;

const QStringList& frmImage::helpSentences()
{
    // Built on the first call and kept, so every press of the help button speaks the same three
    // sentences.
    static const QStringList sentences{
        QStringLiteral("Pictures and videos must be stored in specific folders in order for this feature to work "
                       "correctly.  Images should be stored in the pictures folder in the main application "
                       "directory.  Likewise videos are stored in the video directory of the application folder.  "
                       "If you would like to add images or videos to your questions, you must first copy your "
                       "source files to their prospective directories."),
        QStringLiteral("To add a picture, click on the load image button, and select your image from the Pictures "
                       "folder.  Likewise to add a video to a question, click on the Load Video button and select "
                       "the desired file from the Videos folder"),
        QStringLiteral("The image or video file name will be stored in the database and attached to the question.  "
                       "To play, click on the P button to display a picture, and the V button to display a video on "
                       "the main test page.")};
    return sentences;
}

void frmImage::Layout()
{
    setDesign(QStringLiteral("Add Images And Videos To Questions"), 1084, 694);
    setPlacement(Placement::CenterScreen);
    setCloseBox(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // Fixed at the size setDesign gave it, with maximizing turned off, so the controls placed at
    // fixed coordinates below keep their places.
    setFixedSize(size());
}

void frmImage::CreateControls()
{
    QWidget* area = content();
    Canvas3 = new toolkit::Canvas(area, QStringLiteral("Canvas3"));
    place(Canvas3, 2, 0, 1082, 698);
    Canvas3->setBackdrop(catalogue::White());

    StaticText1 = new toolkit::Label(Canvas3, QStringLiteral("StaticText1"), QStringLiteral("Image File Name"));
    toolkit::placeAt(StaticText1, area, 27, 24, 224, 17);
    txtImage = new toolkit::TextField(Canvas3, QStringLiteral("txtImage"));
    toolkit::placeAt(txtImage, area, 25, 46, 226, 20);
    Canvas1 = new toolkit::Canvas(Canvas3, QStringLiteral("Canvas1"));
    toolkit::placeAt(Canvas1, area, 25, 78, 409, 317);
    cmdLoad = new toolkit::PushButton(Canvas3, QStringLiteral("cmdLoad"), QStringLiteral("Load Image"));
    toolkit::placeAt(cmdLoad, area, 25, 640, 103, 20);
    cmdLoad->onAction = [this] { cmdLoad_Action(); };
    cmdDelete = new toolkit::PushButton(Canvas3, QStringLiteral("cmdDelete"), QStringLiteral("Delete Image"));
    toolkit::placeAt(cmdDelete, area, 140, 640, 103, 20);
    cmdDelete->onAction = [this] { cmdDelete_Action(); };

    StaticText2 = new toolkit::Label(Canvas3, QStringLiteral("StaticText2"), QStringLiteral("Video File Name"));
    toolkit::placeAt(StaticText2, area, 509, 23, 244, 18);
    txtVideo = new toolkit::TextField(Canvas3, QStringLiteral("txtVideo"));
    toolkit::placeAt(txtVideo, area, 509, 46, 226, 21);
    mov1 = new toolkit::MoviePlayer(Canvas3, QStringLiteral("mov1"));
    mov1->controller = true;
    mov1->stepButtons = true;
    mov1->volumeControl = true;
    // The preview never starts by itself; the student plays it with the controller.
    mov1->autoPlay = false;
    mov1->autoResize = true;
    toolkit::placeAt(mov1, area, 509, 78, 402, 317);
    cmdLoadVideo = new toolkit::PushButton(Canvas3, QStringLiteral("cmdLoadVideo"), QStringLiteral("Load Video"));
    toolkit::placeAt(cmdLoadVideo, area, 509, 640, 103, 20);
    cmdLoadVideo->onAction = [this] { cmdLoadVideo_Action(); };
    cmdDeleteVideo =
        new toolkit::PushButton(Canvas3, QStringLiteral("cmdDeleteVideo"), QStringLiteral("Delete Video"));
    toolkit::placeAt(cmdDeleteVideo, area, 624, 640, 103, 20);
    cmdDeleteVideo->onAction = [this] { cmdDeleteVideo_Action(); };

    cmdRead = new toolkit::PushButton(Canvas3, QStringLiteral("cmdRead"), toolkit::kHelpCaption);
    toolkit::placeAt(cmdRead, area, 810, 640, 69, 20);
    cmdRead->onAction = [this] { cmdRead_Action(); };
    cmdExit = new toolkit::PushButton(Canvas3, QStringLiteral("cmdExit"), QStringLiteral("OK"));
    toolkit::placeAt(cmdExit, area, 905, 640, 58, 20);
    cmdExit->onAction = [this] { cmdExit_Action(); };
}

void frmImage::Event_Open()
{
    frmMain* main = frmMain::openInstance();
    // Taken straight from the question window whatever it shows; with no question window open,
    // both names start empty.
    txtImage->setText(main ? main->txtImage->text() : QString());
    txtVideo->setText(main ? main->txtVideo->text() : QString());

    // An empty name leaves nothing to delete or preview. Otherwise the preview is looked up by the
    // stored name in the Pictures folder, not where the file was first chosen.
    if (txtImage->text().isEmpty())
        cmdDelete->setEnabled(false);
    else
        Canvas1->setBackdrop(editor::media::questionPicture(txtImage->text()));

    if (txtVideo->text().isEmpty())
        cmdDeleteVideo->setEnabled(false);
    else
        mov1->setMovie(editor::media::questionVideo(txtVideo->text()));
}

void frmImage::cmdLoad_Action()
{
    frmMain* main = shownQuestion();
    if (!main)
        return;
    // Shown again because a delete hides the preview canvas.
    Canvas1->show();
    const toolkit::FileType jpeg{QStringLiteral("image/jpeg"), QStringLiteral("JPEG"),
                                 {QStringLiteral("jpg"), QStringLiteral("jpeg")}};
    mFile = toolkit::FileChooser::open(QStringLiteral("Choose Picture"), jpeg,
                                       startFolder(QStringLiteral("pictures")));
    // A cancelled dialog changes nothing in either window.
    if (!mFile)
        return;
    const QString name = QFileInfo(*mFile).fileName();
    // The field shows the name as chosen, while the row takes it trimmed; for example, "cat.jpg "
    // is stored as "cat.jpg".
    const QString stored = name.trimmed();
    // Only a bare file name inside the folder can be found again by the question.
    if (toolkit::fileInFolder(editor::media::kPicturesFolder, stored).isEmpty()) {
        toolkit::message(kRefusedName);
        return;
    }
    txtImage->setText(name);
    // The preview is read from the chosen path itself.
    Canvas1->setBackdrop(editor::media::pictureFile(*mFile));

    // The row is written before the question window takes the name, so a refused write leaves the
    // question window with the name the row keeps.
    if (!editor::media::writeShownColumn(*main, QStringLiteral("Picture"), stored))
        return;
    main->txtImage->setText(stored);
    // The question window's field now holds the stored name, so Update writes that name back into
    // Picture along with the other fields, and the window shows the row as stored.
    editor::media::pressUpdate(*main);
    cmdDelete->setEnabled(true);
    main->cmdPicture->show();
    // Pressing "P" toggles the question window's picture canvas: when it was hidden, it opens on
    // the new picture.
    main->cmdPicture->press();
}

void frmImage::cmdLoadVideo_Action()
{
    frmMain* main = shownQuestion();
    if (!main)
        return;
    mov1->show();
    // No file type is given, so the dialog offers any file; only the folder check below limits the
    // choice.
    mFile = toolkit::FileChooser::open(QString(), std::nullopt, startFolder(QStringLiteral("video")));
    if (!mFile)
        return;
    const QString name = QFileInfo(*mFile).fileName();
    const QString stored = name.trimmed();
    if (toolkit::fileInFolder(editor::media::kVideoFolder, stored).isEmpty()) {
        toolkit::message(kRefusedName);
        return;
    }
    txtVideo->setText(name);
    mov1->setMovie(*mFile);

    if (!editor::media::writeShownColumn(*main, QStringLiteral("Video"), stored))
        return;
    main->txtVideo->setText(stored);
    editor::media::pressUpdate(*main);
    cmdDeleteVideo->setEnabled(true);
    main->cmdVideo->show();
    // Pressing "V" toggles the question window's player: when it was hidden, it loads and shows
    // the new video.
    main->cmdVideo->press();
}

void frmImage::cmdDelete_Action()
{
    frmMain* main = shownQuestion();
    // The question is asked only when there is a stored question to change.
    if (!main || !toolkit::ask(kReallyDeletePicture))
        return;
    // The row first: a refused write leaves both windows showing the name it keeps.
    if (!editor::media::writeShownColumn(*main, QStringLiteral("Picture"), QString()))
        return;
    txtImage->setText(QString());
    // The question window's field is emptied before Update is pressed, because Update writes
    // Picture from that field and would otherwise put the old name back.
    main->txtImage->setText(QString());
    editor::media::pressUpdate(*main);
    Canvas1->hide();
    main->cmdPicture->hide();
    cmdDelete->setEnabled(false);
}

void frmImage::cmdDeleteVideo_Action()
{
    frmMain* main = shownQuestion();
    if (!main || !toolkit::ask(kReallyDeleteVideo))
        return;
    // The row first: a refused write leaves both windows showing the name it keeps.
    if (!editor::media::writeShownColumn(*main, QStringLiteral("Video"), QString()))
        return;
    txtVideo->setText(QString());
    main->txtVideo->setText(QString());
    editor::media::pressUpdate(*main);
    // Stopped before hiding, since a hidden player leaves no control to stop it.
    mov1->stop();
    mov1->hide();
    main->cmdVideo->hide();
    cmdDeleteVideo->setEnabled(false);
}

// A second press stops the help that a first press started.
void frmImage::cmdRead_Action() { toolkit::toggleSpokenHelp(cmdRead, helpSentences()); }

void frmImage::cmdExit_Action() { closeWindow(); }
