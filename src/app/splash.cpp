#include "app/splash.h"
#include "toolkit/pictures.h"
#include "contents/frmcontents.h"
#include "speller/magicspeller.h"

#include <QDir>
#include <QFileInfo>

frmSplash::frmSplash() = default;

void frmSplash::Layout()
{
    setDesign(QString(), 850, 631);
    setPlacement(Placement::CenterScreen);
    setCloseBox(false);
    setWindowFlags((windowFlags() | Qt::WindowStaysOnTopHint) & ~Qt::WindowMinimizeButtonHint
                   & ~Qt::WindowMaximizeButtonHint);
    setNoMenuBar();
    setVisibleAtCreation(true);
}

void frmSplash::CreateControls()
{
    cmdLaunch = new toolkit::PushButton(content(), QStringLiteral("cmdLaunch"), QStringLiteral("Launch Program"));
    place(cmdLaunch, 13, 590, 122, 21);
    cmdLaunch->onAction = [this] { cmdLaunch_Action(); };

    cmdExit = new toolkit::PushButton(content(), QStringLiteral("cmdExit"), QStringLiteral("Exit"));
    place(cmdExit, 780, 590, 60, 21);
    cmdExit->onAction = [this] { cmdExit_Action(); };

    Canvas4 = new toolkit::ImageWell(content(), QStringLiteral("Canvas4"));
    Canvas4->setImage(catalogue::QRT7BOstrel());
    place(Canvas4, 1, 1, 848, 574);

    // Armed at creation: the 15 seconds count from here.
    Timer1 = new toolkit::Timer(this, QStringLiteral("Timer1"), toolkit::Timer::Single, 15000);
    Timer1->onAction = [this] { Timer1_Action(); };

    MoviePlayer1 = new toolkit::MoviePlayer(Canvas4, QStringLiteral("MoviePlayer1"));
    MoviePlayer1->border = true;
    MoviePlayer1->controller = false;
    MoviePlayer1->autoPlay = true;
    MoviePlayer1->looping = false;
    MoviePlayer1->autoResize = true;
    MoviePlayer1->volumeControl = true;
    MoviePlayer1->stepButtons = true;
    place(MoviePlayer1, 131, 123, 93, 66);
    // A sound has no picture: the player shows nothing over the splash picture.
    MoviePlayer1->hide();

    auto white = [](QLabel* l) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        l->setPalette(p);
    };
    StaticText26 = new toolkit::Label(Canvas4, QStringLiteral("StaticText26"), QStringLiteral("Build 1.04"));
    place(StaticText26, 720, 555, 79, 18);
    QFont f26 = StaticText26->font();
    f26.setBold(true);
    f26.setUnderline(true);
    StaticText26->setFont(f26);
    StaticText26->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    white(StaticText26);

    StaticText21 = new toolkit::Label(Canvas4, QStringLiteral("StaticText21"), QStringLiteral("Apple Macintosh"));
    place(StaticText21, 702, 13, 137, 21);
    QFont f21 = StaticText21->font();
    f21.setBold(true);
    StaticText21->setFont(f21);
    StaticText21->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    white(StaticText21);
}

void frmSplash::Event_Open()
{
    // 1. The spell checker, from the base dictionary (only when its folder exists).
    const QDir dictFolder(toolkit::appFile(QStringLiteral("base dictionary")));
    if (dictFolder.exists())
        speller::MagicSpeller_initialize(dictFolder.filePath(QStringLiteral("MagicSpeller SCOWL-6 base dict")));
    // 2. Suggestions, whether or not a dictionary was opened.
    speller::state().MagicSpeller_maxSuggestions = 5;
    // 3. The start sound.
    MoviePlayer1->volumeControl = true;
    MoviePlayer1->stepButtons = false;
    MoviePlayer1->setMovie(toolkit::appFile(QStringLiteral("splash1.aif")));
    MoviePlayer1->play();

    m_openReturned = true;
    if (m_launchWaiting) {
        // The timer ran out while a message of the Open handler was up: launch now
        // that the handler is done, after the current event.
        m_launchWaiting = false;
        QMetaObject::invokeMethod(this, [this] { Timer1_Action(); }, Qt::QueuedConnection);
    }
}

void frmSplash::cmdLaunch_Action()
{
    // A table of contents that the file refused (another program holds it busy)
    // has closed again, the refusal said: the splash stays, to launch once more.
    frmContents* contents = frmContents::ref();
    if (!contents)
        return;
    contents->showWindow();
    hide();
    // The start sound cut short lets go of its stream on the sound server, as one
    // that has played to its end does, rather than keeping it for the whole run.
    MoviePlayer1->release();
    Timer1->setEnabled(false);
}

void frmSplash::cmdExit_Action()
{
    toolkit::requestQuit(0);
}

void frmSplash::Timer1_Action()
{
    if (!m_openReturned) {
        m_launchWaiting = true;
        return;
    }
    cmdLaunch->press();
    // Launch that the file refused (another program holds it busy) has said so and
    // left the splash on screen: closing it now would leave the program running
    // with no window at all. It stays, with Launch and Exit, as after the button.
    if (!frmContents::isOpen())
        return;
    closeWindow();
}
