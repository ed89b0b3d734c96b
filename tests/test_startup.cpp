// Start-up and the splash window: one launch, by the button or by the timer,
// never while the Open handler is still running; Exit before launch never makes
// the table of contents; missing files change nothing.
#include "app/app.h"
#include "toolkit/pictures.h"
#include "app/splash.h"
#include "contents/frmcontents.h"
#include "speller/magicspeller.h"
#include "testsupport.h"
#include "toolkit/dialogs.h"

#include <QDir>
#include <QMenuBar>
#include <QProcess>
#include <QScopeGuard>
#include <QtTest>

#include <csignal>

namespace {
// A splash window whose launch timer runs out while its Open handler is busy
// (as when the spell checker's message box is up).
class BusySplash : public frmSplash {
public:
    bool launchedDuringOpen = false;
protected:
    void Event_Open() override
    {
        Timer1->fire();
        launchedDuringOpen = frmContents::isOpen();
        frmSplash::Event_Open();
    }
};

int contentsCount = 0;

// Whether the running process ignores the signal (its ignored signals in /proc).
bool ignores(qint64 pid, int signal)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigIgn:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1)) & 1;
    return false;
}
} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private:
    void closeAll()
    {
        testsupport::closeAllWindows();
        QVERIFY(!frmSplash::isOpen());
        QVERIFY(!frmContents::isOpen());
        testsupport::resetQuits();
    }

private slots:
    void initTestCase() { testsupport::init(); }
    void cleanup() { closeAll(); }

    void startUpMakesTheSplashAndTheApplicationMenuBar()
    {
        testsupport::AppFolder app;
        startup::run();
        QVERIFY(frmSplash::isOpen());
        frmSplash* s = frmSplash::openInstance();
        QVERIFY(s->isVisible());
        QVERIFY(!frmContents::isOpen());
        QVERIFY(s->Canvas4->image());
        QCOMPARE(s->Canvas4->image().get(), catalogue::QRT7BOstrel().get());
        QCOMPARE(s->content()->size(), QSize(850, 631));
        QCOMPARE(s->MoviePlayer1->movie(), QFileInfo(app.file("splash1.aif")).absoluteFilePath());
        QVERIFY(s->MoviePlayer1->isPlaying());
        QVERIFY(!s->MoviePlayer1->stepButtons);
        QCOMPARE(speller::state().MagicSpeller_maxSuggestions, 5);
        QVERIFY(s->Timer1->isRunning());
        QCOMPARE(s->Timer1->period(), 15000);
        QCOMPARE(s->Timer1->mode(), toolkit::Timer::Single);
        // The application's menu bar: File (standard quit, Quit) and Help.
        const toolkit::MenuBarDef& bar = toolkit::Window::applicationMenuBar();
        QCOMPARE(bar.menus.size(), 2);
        QCOMPARE(bar.menus[0].items[0].name, QStringLiteral("FileQuit"));
        QCOMPARE(bar.menus[0].items[0].shortcut, QStringLiteral("Cmd+Q"));
        QVERIFY(bar.menus[0].items[1].shortcut.isEmpty());
        QStringList help;
        for (const auto& i : bar.menus[1].items)
            help << i.text;
        QCOMPARE(help, QStringList({"About Halvoran", "-", "Access Marrowdene Website"}));

        startup::finalize();
        QVERIFY(!MenuBar1::created());
        QVERIFY(toolkit::Window::liveWindows().isEmpty());
    }

    void launchButtonLaunchesOnce()
    {
        testsupport::AppFolder app;
        frmSplash* s = frmSplash::ref();
        s->cmdLaunch->click();
        QVERIFY(frmContents::isOpen());
        frmContents* contents = frmContents::openInstance();
        QVERIFY(contents->isVisible());
        QVERIFY(!s->isVisible());
        QVERIFY(!s->MoviePlayer1->isPlaying());
        QVERIFY(!s->Timer1->isRunning());
        // The timer, had it not been disabled, would have run out by now.
        s->Timer1->setPeriod(5);
        QTest::qWait(50);
        QVERIFY(frmSplash::isOpen()); // only hidden after a launch by the button
        QCOMPARE(frmContents::openInstance(), contents);
    }

    void timerLaunchesAndClosesTheSplash()
    {
        testsupport::AppFolder app;
        frmSplash* s = frmSplash::ref();
        s->Timer1->setPeriod(5);
        QTRY_VERIFY(frmContents::isOpen());
        QVERIFY(frmContents::openInstance()->isVisible());
        QVERIFY(!frmSplash::isOpen());
    }

    void exitBeforeLaunchNeverMakesTheContents()
    {
        testsupport::AppFolder app;
        frmSplash* s = frmSplash::ref();
        s->cmdExit->click();
        QCOMPARE(testsupport::quitRequests(), 1);
        QCOMPARE(testsupport::lastQuitCode(), 0);
        QVERIFY(!frmContents::isOpen());
    }

    void launchWaitsForTheOpenHandler()
    {
        testsupport::AppFolder app;
        QPointer<BusySplash> s = new BusySplash;
        s->create();
        QVERIFY(!s->launchedDuringOpen);
        QTRY_VERIFY(frmContents::isOpen());
        QVERIFY(frmContents::openInstance()->isVisible());
        // The timer's launch also closes the splash window.
        QTRY_VERIFY(s.isNull());
    }

    void missingFilesChangeNothing()
    {
        testsupport::AppFolder::Options none;
        none.pictures = false;
        none.sound = false;
        testsupport::AppFolder app(none);
        frmSplash* s = frmSplash::ref();
        QVERIFY(s->MoviePlayer1->movie().isEmpty());
        QVERIFY(!s->MoviePlayer1->isPlaying());
        QCOMPARE(speller::state().MagicSpeller_maxSuggestions, 5);
        s->cmdLaunch->click();
        QVERIFY(frmContents::isOpen());
    }

    void dictionaryOpensOnlyWhenItsFolderExists()
    {
        // No "base dictionary" folder: no dictionary, no message.
        speller::finalize();
        {
            testsupport::AppFolder app;
            toolkit::MessageLog::clear();
            frmSplash::ref();
            QVERIFY(!speller::state().MagicSpellerDB);
            QVERIFY(toolkit::MessageLog::shown().isEmpty());
            closeAll();
        }
        // The folder without the dictionary: the message, and every word right.
        {
            testsupport::AppFolder app;
            QVERIFY(QDir(app.path()).mkdir(QStringLiteral("base dictionary")));
            toolkit::MessageLog::clear();
            frmSplash::ref();
            QVERIFY(!speller::state().MagicSpellerDB);
            QCOMPARE(toolkit::MessageLog::shown(), QStringList{QStringLiteral("The spelling database could not be opened.")});
            QVERIFY(!speller::wordSpelledWrong(QStringLiteral("teh")));
            QCOMPARE(speller::state().MagicSpeller_maxSuggestions, 5);
            closeAll();
        }
        // The shipped dictionary: the program starts with it open.
        testsupport::AppFolder::Options withDictionary;
        withDictionary.dictionary = true;
        testsupport::AppFolder app(withDictionary);
        toolkit::MessageLog::clear();
        startup::run();
        const speller::ModuleState& s = speller::state();
        QVERIFY(s.MagicSpellerDB);
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
        QCOMPARE(s.MagicSpellerUserDictLoc, app.file("base dictionary/MagicSpeller user dict"));
        QVERIFY(QFile::exists(s.MagicSpellerUserDictLoc));
        QVERIFY(!speller::wordSpelledWrong(QStringLiteral("question")));
        QVERIFY(speller::wordSpelledWrong(QStringLiteral("qeustion")));
        QCOMPARE(s.MagicSpeller_maxSuggestions, 5);
        speller::getSuggestions(QStringLiteral("qeustion"));
        QVERIFY(s.MagicSpeller_wordSuggestions.contains(QStringLiteral("question")));
        startup::finalize();
        QVERIFY(!speller::state().MagicSpellerDB);
    }

    // A write past the file-size limit (ulimit -f) raises SIGXFSZ, which by default
    // ends the program at once, with no word and a cut-off file. The program itself,
    // started as a shell starts it (the signal at its default, whatever this test's
    // own process does with it), ignores it from its start, so that such a write
    // fails with its reason instead.
    void theProgramIgnoresTheFileSizeSignal()
    {
        // A copy in a folder of the test's own: the program uses the folder above its own.
        testsupport::AppFolder app;
        const QString program = app.file(QStringLiteral("bin/halvoran"));
        QVERIFY(QFile::copy(QStringLiteral(HALVORAN_PROGRAM), program));
        QProcess run;
        run.setChildProcessModifier([] { std::signal(SIGXFSZ, SIG_DFL); });
        run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        run.start(program, QStringList());
        QVERIFY(run.waitForStarted());
        auto stop = qScopeGuard([&] {
            run.kill();
            run.waitForFinished();
        });
        QTRY_VERIFY_WITH_TIMEOUT(ignores(run.processId(), SIGXFSZ) || run.state() != QProcess::Running, 10000);
        QCOMPARE(run.state(), QProcess::Running);
    }
};

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
