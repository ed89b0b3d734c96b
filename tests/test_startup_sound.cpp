// A sound server that stops answering (a PulseAudio server of the test's own,
// frozen with SIGSTOP) holds no window and keeps no one from quitting.
//
// Quitting ends the program all the same: by the splash window's Exit while the
// start sound plays, by the table of contents' Exit after a launch, by Ctrl+Q once
// the sound has ended, and by the contents' Exit or Ctrl+Q while the question window
// plays a movie with sound; and a sound that has ended, or that Launch cut short,
// holds nothing on the server.
//
// The windows answer all the same: with the server frozen before the program
// starts, the splash window's Exit, Launch and timer act and a question's movie
// ("V") leaves the window answering; with it frozen while the start sound plays, Launch
// acts, and after the sound has ended, "V" does; with it frozen while a question's
// movie plays, the question window's Exit does. A sound or movie that cannot start
// is given up, with one line on the error output however many there are.
//
// The program runs in a process of its own, this executable started again with
// kProgramFolder set, on an X server of the test's own. That process runs the
// program's own entry point (src/app/main.cpp, built into this test under another
// name), so that its start-up, event loop, finalisation and end are the program's;
// a start-up function of this test, run as the application object is made, puts a
// student at its windows who takes clicks and keys as lines on the standard input,
// so that the test can freeze the sound server between them.
#include "app/splash.h"
#include "contents/frmcontents.h"
#include "database/connection.h"
#include "question_window/frmmain.h"
#include "testsupport.h"
#include "toolkit/appfolder.h"
#include "toolkit/controls.h"
#include "toolkit/media.h"

#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <sched.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>

// The program's entry point: src/app/main.cpp's main, built into this test under
// this name (CMakeLists.txt).
int halvoranProgramMain(int argc, char** argv);

namespace {

// The start sound is made this many times its length (2 s) where Launch is to cut
// it, and Launch waited for this long after the program's start: with the media
// thread starved and every core busy, the program takes up to a minute to start.
constexpr int kStartSoundTimes = 64;
constexpr int kLaunchWithinMs = 90000;

// Set in the program's process: the application folder it runs in.
constexpr const char* kProgramFolder = "HALVORAN_TEST_PROGRAM_FOLDER";
const QString kChapter = QStringLiteral("The Earth in Space");

void tell(const QByteArray& line)
{
    std::printf("%s\n", line.constData());
    std::fflush(stdout);
}

// Whether the player holds an engine of the media module: the engine's view lies
// inside it from the engine's making on (its picture widget only once Qt
// Multimedia is up, which a frozen server may keep from ever happening).
bool holdsEngine(QWidget* player)
{
    return player->findChild<QWidget*>(QStringLiteral("mediaView")) != nullptr;
}

// Set by "launch busy": Launch is clicked once the start sound is asked for.
bool launchWhenSoundAsked = false;

// A machine too busy to give the media module's thread any time, while the sound
// server (another process) answers as ever (kStarveMedia set): from its start, the
// thread, and every thread it starts, runs at the idle priority on one core, where
// a thread of this process spins. "ease" gives them their time back.
constexpr const char* kStarveMedia = "HALVORAN_TEST_STARVE_MEDIA";
std::atomic<bool> easeMedia{false};

QList<pid_t> threadsOfThisProcess()
{
    QList<pid_t> ids;
    for (const QString& name : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        ids.append(pid_t(name.toInt()));
    return ids;
}

void starveTheMediaThread()
{
    cpu_set_t all;
    CPU_ZERO(&all);
    if (sched_getaffinity(0, sizeof all, &all) != 0)
        return;
    int core = 0;
    while (core < CPU_SETSIZE && !CPU_ISSET(core, &all))
        ++core;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(core, &one);
    std::thread([all, one] {
        std::thread spinner([one] {
            sched_setaffinity(0, sizeof one, &one);
            while (!easeMedia)
                ;
        });
        const sched_param idle{};
        // Every thread the media thread starts inherits its priority and core.
        bool found = false;
        while (!found && !easeMedia) {
            for (pid_t id : threadsOfThisProcess()) {
                QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(id));
                if (comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == "media") {
                    sched_setaffinity(id, sizeof one, &one);
                    sched_setscheduler(id, SCHED_IDLE, &idle);
                    found = true;
                }
            }
            if (!found)
                usleep(100);
        }
        spinner.join();
        const sched_param normal{};
        for (pid_t id : threadsOfThisProcess()) {
            if (sched_getscheduler(id) == SCHED_IDLE) {
                sched_setscheduler(id, SCHED_OTHER, &normal);
                sched_setaffinity(id, sizeof all, &all);
            }
        }
    }).detach();
}

// What the student does, by the line that asks for it. Each line is answered with
// "did" and the line once the student's hands are free again: a window that waits
// on the sound server answers nothing.
void act(const QByteArray& command)
{
    frmSplash* splash = frmSplash::openInstance();
    frmContents* contents = frmContents::openInstance();
    frmMain* question = frmMain::openInstance();
    if (command == "launch" && splash) {
        QTest::mouseClick(splash->cmdLaunch, Qt::LeftButton);
        if (frmContents::isOpen() && frmContents::openInstance()->isVisible())
            tell("launched");
    } else if (command == "launch busy") {
        launchWhenSoundAsked = true;
    } else if (command == "ease") {
        easeMedia = true;
    } else if (command == "start sound let go" && splash) {
        // Whether the splash window's player has let go of its engine.
        if (!holdsEngine(splash->MoviePlayer1))
            tell("start sound let go");
    } else if (command == "video" && contents && !contents->List1->findItems(kChapter, Qt::MatchExactly).isEmpty()) {
        // The chapter loaded into the question window, whose first question has a
        // movie, and the movie shown.
        QListWidget* chapters = contents->List1;
        const QRect chapter = chapters->visualItemRect(chapters->findItems(kChapter, Qt::MatchExactly).first());
        QTest::mouseClick(chapters->viewport(), Qt::LeftButton, {}, chapter.center());
        QTest::mouseClick(contents->cmdLoadChapter, Qt::LeftButton);
        if ((question = frmMain::openInstance()))
            QTest::mouseClick(question->cmdVideo, Qt::LeftButton);
        // The player shows once it has taken its movie's size (a short while at
        // most; with the server frozen, the movie never loads).
        if (question) {
            QPointer<toolkit::MoviePlayer> player = question->mov1;
            auto* shown = new QTimer(QCoreApplication::instance());
            QObject::connect(shown, &QTimer::timeout, shown, [player, shown] {
                if (player && !player->isVisible())
                    return;
                if (player)
                    tell("video shown");
                shown->deleteLater();
            });
            shown->start(20);
        }
    } else if (command == "play" && question && question->mov1->controllerBar()) {
        QTest::mouseClick(question->mov1->controllerBar()->findChild<QWidget*>(QStringLiteral("playPause")),
                          Qt::LeftButton);
        if (question->mov1->isPlaying())
            tell("movie playing");
    } else if (command == "question exit" && question) {
        QTest::mouseClick(question->cmdExit, Qt::LeftButton);
        if (!frmMain::isOpen() || !question->isVisible())
            tell("question closed");
    } else if (command == "splash exit" && splash) {
        QTest::mouseClick(splash->cmdExit, Qt::LeftButton);
    } else if (command == "contents exit" && contents) {
        QTest::mouseClick(contents->cmdExit, Qt::LeftButton);
    } else if (command == "ctrl+q" && contents) {
        QTest::keyClick(question ? static_cast<QWidget*>(question) : contents, Qt::Key_Q, Qt::ControlModifier);
    } else if (command != "ping") {
        tell("cannot " + command);
        return;
    }
    tell("did " + command);
}

// Set up in the program's process, as its application object is made (before the
// start-up routine): the application folder, and a student at the windows who does
// what the lines of the standard input say: "launch", "video", "play", "question
// exit", "splash exit", "contents exit", "ctrl+q" (in the question window when it is
// open), "launch busy" (Launch once the start sound is asked for, the window busy
// for a moment before), "ease" (the media thread starved by kStarveMedia gets its
// time back), "start sound let go" (told back when the splash window's player holds
// no engine) and "ping" (nothing). It tells "launched" when the table of contents is
// shown, "video shown" when the question window shows its movie player, "movie
// playing" when that plays, "question closed" when the question window has gone,
// "ended" when the start sound has stopped playing and "let go" when its player
// then holds no engine; and, whoever launched, "contents shown" once the table of
// contents is shown and "splash closed" once the splash window has gone after that.
void studentAtTheProgram()
{
    if (!qEnvironmentVariableIsSet(kProgramFolder))
        return;
    toolkit::setAppFolderForTests(qEnvironmentVariable(kProgramFolder));
    if (qEnvironmentVariableIsSet(kStarveMedia))
        starveTheMediaThread();

    auto* commands = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(commands, &QSocketNotifier::activated, commands, [commands] {
        static QByteArray input;
        char buffer[256];
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            commands->setEnabled(false);
            return;
        }
        input.append(buffer, got);
        for (qsizetype end = input.indexOf('\n'); end >= 0; end = input.indexOf('\n')) {
            const QByteArray command = input.left(end).trimmed();
            input.remove(0, end + 1);
            act(command);
        }
    });
    auto* soundWatch = new QTimer(QCoreApplication::instance());
    QObject::connect(soundWatch, &QTimer::timeout, soundWatch, [soundWatch] {
        static bool played = false;
        static bool ended = false;
        frmSplash* splash = frmSplash::openInstance();
        if (!splash)
            return;
        if (launchWhenSoundAsked && splash->MoviePlayer1->isPlaying()) {
            // The window's thread busy for half a second as the start sound loads
            // (a slow, loaded machine): what the player reports meanwhile waits in
            // the queue, and Launch comes before it.
            launchWhenSoundAsked = false;
            QThread::msleep(500);
            QTest::mouseClick(splash->cmdLaunch, Qt::LeftButton);
            if (frmContents::isOpen() && frmContents::openInstance()->isVisible())
                tell("launched");
        }
        const bool playing = splash->MoviePlayer1->isPlaying();
        if (played && !playing && !ended) {
            ended = true;
            tell("ended");
        }
        played = played || playing;
        if (ended && !holdsEngine(splash->MoviePlayer1)) {
            tell("let go");
            soundWatch->stop();
        }
    });
    soundWatch->start(20);
    // The splash window's timer, unaided: the table of contents comes and the
    // splash window goes.
    auto* launchWatch = new QTimer(QCoreApplication::instance());
    QObject::connect(launchWatch, &QTimer::timeout, launchWatch, [launchWatch] {
        static bool shown = false;
        if (!shown && frmContents::isOpen() && frmContents::openInstance()->isVisible()) {
            shown = true;
            tell("contents shown");
        }
        if (shown && !frmSplash::isOpen()) {
            tell("splash closed");
            launchWatch->stop();
        }
    });
    launchWatch->start(20);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(studentAtTheProgram)

namespace {

// The program's process, seen from the test.
class Program {
public:
    Program(const QString& folder, const QString& soundServer, const QString& display, bool starveMedia = false)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (starveMedia)
            env.insert(QString::fromLatin1(kStarveMedia), QStringLiteral("1"));
        env.insert(QStringLiteral("PULSE_SERVER"), soundServer);
        env.insert(QStringLiteral("DISPLAY"), display);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QString::fromLatin1(kProgramFolder), folder);
        // The program's process is no test.
        env.remove(QStringLiteral("QT_QTESTLIB_RUNNING"));
        m_process.setProcessEnvironment(env);
        m_process.start(QCoreApplication::applicationFilePath(), {});
    }
    ~Program()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    QProcess& process() { return m_process; }
    void send(const QString& command) { m_process.write((command + QLatin1Char('\n')).toUtf8()); }
    bool hasTold(const QByteArray& line)
    {
        m_told += m_process.readAllStandardOutput();
        return m_told.split('\n').contains(line);
    }
    // The lines of its error output so far that hold `part`.
    int errorLinesWith(const QByteArray& part)
    {
        m_errors += m_process.readAllStandardError();
        const QList<QByteArray> lines = m_errors.split('\n');
        return int(std::count_if(lines.begin(), lines.end(), [&](const QByteArray& l) { return l.contains(part); }));
    }
    // What it told and wrote to its error output so far.
    QString output()
    {
        m_told += m_process.readAllStandardOutput();
        m_errors += m_process.readAllStandardError();
        return QString::fromUtf8(m_told + m_errors);
    }

private:
    QProcess m_process;
    QByteArray m_told;
    QByteArray m_errors;
};

} // namespace

class TestStartupSound : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_server;
    // An X server of the test's own: the program's windows are real windows, as
    // at a student's desk (their teardown differs from the offscreen platform's).
    QProcess m_xServer;
    QString m_display;

    QString socket() const { return QStringLiteral("unix:") + m_server.filePath(QStringLiteral("socket")); }
    pid_t serverPid() const
    {
        QFile pidFile(m_server.filePath(QStringLiteral("server.pid")));
        return pidFile.open(QIODevice::ReadOnly) ? pid_t(pidFile.readAll().trimmed().toInt()) : 0;
    }
    int serverScript(const QString& command) const
    {
        return QProcess::execute(QStringLiteral("sh"), {QStringLiteral(HALVORAN_SOURCE_DIR "/tests/support/soundserver.sh"),
                                                        command, m_server.path()});
    }
    // The streams the process plays on the server; -1 when the server does not say.
    int streamsOf(qint64 pid) const
    {
        QProcess pactl;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PULSE_SERVER"), socket());
        pactl.setProcessEnvironment(env);
        pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("sink-inputs")});
        if (!pactl.waitForFinished(5000) || pactl.exitCode() != 0)
            return -1;
        return int(pactl.readAllStandardOutput().count(QStringLiteral("application.process.id = \"%1\"").arg(pid).toUtf8()));
    }

    // The program started on `folder` until its start sound reaches the server, then
    // launched (`launch`) and the question window's movie playing (`movie`); with
    // `soundEnded`, the start sound played to its end first. Qt's media player now
    // and then never finishes loading a sound (it stays "loading", and nothing
    // reaches the server): such a start is tried again.
    void startPlaying(std::unique_ptr<Program>& program, const QString& folder, bool soundEnded, bool launch,
                      bool movie)
    {
        const auto heard = [&] {
            return QTest::qWaitFor([&] { return streamsOf(program->process().processId()) > 0; }, 10000);
        };
        for (int attempt = 1;; ++attempt) {
            program = std::make_unique<Program>(folder, socket(), m_display);
            QVERIFY(program->process().waitForStarted());
            bool started = heard();
            if (started && soundEnded) {
                // A sound that has ended lets go of its player, and its stream with
                // it, while the server answers (long before the splash window closes).
                QTRY_VERIFY2_WITH_TIMEOUT(program->hasTold("let go"), qPrintable(program->output()), 10000);
                QTRY_COMPARE_WITH_TIMEOUT(streamsOf(program->process().processId()), 0, 2000);
            }
            if (started && launch) {
                program->send(QStringLiteral("launch"));
                QTRY_VERIFY2_WITH_TIMEOUT(program->hasTold("launched"), qPrintable(program->output()), 20000);
            }
            if (started && movie) {
                program->send(QStringLiteral("video"));
                program->send(QStringLiteral("play"));
                QTRY_VERIFY2_WITH_TIMEOUT(program->hasTold("movie playing"), qPrintable(program->output()), 20000);
                started = heard();
            }
            if (started)
                return;
            QVERIFY2(attempt < 3, qPrintable(QStringLiteral("no sound reached the server\n") + program->output()));
        }
    }
    // The start sound of the folder played `times` over in one file (AIFF: the
    // frame count in COMM, the samples in SSND).
    static void lengthenStartSound(testsupport::AppFolder& folder, int times)
    {
        QFile file(folder.file(QStringLiteral("splash1.aif")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray sound = file.readAll();
        file.close();
        QVERIFY(sound.startsWith("FORM") && sound.mid(8, 4) == "AIFF");
        QByteArray chunks;
        for (qsizetype at = 12; at + 8 <= sound.size();) {
            const QByteArray id = sound.mid(at, 4);
            const quint32 size = qFromBigEndian<quint32>(sound.constData() + at + 4);
            QByteArray body = sound.mid(at + 8, size);
            if (id == "COMM") {
                qToBigEndian<quint32>(qFromBigEndian<quint32>(body.constData() + 2) * quint32(times), body.data() + 2);
            } else if (id == "SSND") {
                const QByteArray head = body.left(8);
                body = head + body.mid(8).repeated(times);
            }
            QByteArray sizeBytes(4, '\0');
            qToBigEndian<quint32>(quint32(body.size()), sizeBytes.data());
            chunks += id + sizeBytes + body;
            if (body.size() % 2)
                chunks += '\0';
            at += 8 + size + (size % 2);
        }
        QByteArray formSize(4, '\0');
        qToBigEndian<quint32>(quint32(4 + chunks.size()), formSize.data());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QVERIFY(file.write("FORM" + formSize + "AIFF" + chunks) > 0);
    }
    // The first question of kChapter gets a movie with sound and no picture.
    static void giveTheFirstQuestionAMovie(testsupport::AppFolder& folder)
    {
        QVERIFY(QFile::copy(folder.file(QStringLiteral("splash1.aif")), folder.file(QStringLiteral("Video/chime.aif"))));
        QVERIFY(testsupport::openDatabase(folder)->exec(
            QStringLiteral("UPDATE Questions SET Video = ? WHERE Chapter = ? AND QNUM = '1'"),
            {QStringLiteral("chime.aif"), kChapter}));
    }
    // `quit` ends the program, with exit status 0, within 20 s: no speed target (it
    // takes a second, to several on a loaded machine), a program that waits on the
    // frozen server never ends.
    static void quitEnds(Program& program, const QString& quit)
    {
        QElapsedTimer clock;
        clock.start();
        program.send(quit);
        const bool ended = program.process().waitForFinished(20000);
        const qint64 endedMs = clock.elapsed();
        QVERIFY2(ended, qPrintable(QStringLiteral("still running %1 ms after the quit, the sound server frozen\n%2")
                                       .arg(endedMs)
                                       .arg(program.output())));
        QCOMPARE(program.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.process().exitCode(), 0);
        qInfo("ended %lld ms after the quit", endedMs);
    }

private slots:
    void initTestCase()
    {
        testsupport::init();
        QVERIFY(m_server.isValid());
        QCOMPARE(serverScript(QStringLiteral("start")), 0);
        QVERIFY(serverPid() > 0);
        // Xvfb names the first free display on its standard output.
        m_xServer.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                                 QStringLiteral("0"), QStringLiteral("1400x900x24"),
                                                 QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        QVERIFY2(m_xServer.waitForStarted(), "Xvfb (scripts/setup.sh installs it)");
        QTRY_VERIFY_WITH_TIMEOUT(m_xServer.canReadLine(), 10000);
        m_display = QLatin1Char(':') + QString::fromLatin1(m_xServer.readLine().trimmed());
    }
    void cleanupTestCase()
    {
        serverScript(QStringLiteral("stop"));
        m_xServer.terminate();
        if (!m_xServer.waitForFinished(5000))
            m_xServer.kill();
    }

    // A start sound cut short by Launch lets go of its stream, as one that has
    // played to its end does: nothing of the program's stays on the server for the
    // rest of the run. The sound is made long enough that Launch surely cuts it.
    // Launched once the sound is heard, or while it loads with the window too busy
    // to have heard from the player yet (the player then lets go once it has
    // loaded), or with the machine too busy to load it for longer than a sound has
    // to start, the server answering all the while: it is not given up as if the
    // server did not answer, and lets go once it has loaded.
    void aStartSoundCutShortByLaunchHoldsNothingOnTheServer_data()
    {
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("slowLoad");
        QTest::newRow("launched once the sound is heard") << false << false;
        QTest::newRow("launched as the sound loads, the window busy") << true << false;
        QTest::newRow("launched as the sound loads, the machine busy") << true << true;
    }
    void aStartSoundCutShortByLaunchHoldsNothingOnTheServer()
    {
        QFETCH(bool, busy);
        QFETCH(bool, slowLoad);
        testsupport::AppFolder folder;
        // Long enough that Launch cuts it also where a loaded machine takes many
        // seconds to start the program and launch it (with the media thread
        // starved as well, up to a minute with every core busy).
        lengthenStartSound(folder, kStartSoundTimes);
        std::unique_ptr<Program> program;
        QElapsedTimer clock;
        clock.start();
        if (busy) {
            program = std::make_unique<Program>(folder.path(), socket(), m_display, slowLoad);
            QVERIFY(program->process().waitForStarted());
            program->send(QStringLiteral("launch busy"));
            QTRY_VERIFY2_WITH_TIMEOUT(program->hasTold("launched"), qPrintable(program->output()), kLaunchWithinMs);
        } else {
            startPlaying(program, folder.path(), false, true, false);
            if (QTest::currentTestFailed())
                return;
        }
        // The sound lasts 2 s times kStartSoundTimes from its start: launched well
        // before, it was cut short.
        const qint64 launchedAt = clock.elapsed();
        QVERIFY2(launchedAt < 2000 * kStartSoundTimes - 4000, "Launch came too late to cut the start sound short");
        QTRY_COMPARE_WITH_TIMEOUT(streamsOf(program->process().processId()), 0, 5000);
        // Still nothing a few seconds on, when the whole sound would have played.
        QTest::qWait(2000);
        QCOMPARE(streamsOf(program->process().processId()), 0);
        // The server answers: no sound is given up as if it did not, also once the
        // time a sound has to start, counted from before Launch, has run out.
        QTest::qWait(int(qMax<qint64>(0, launchedAt + 7000 - clock.elapsed())));
        QVERIFY2(program->errorLinesWith("the sound server does not answer") == 0, qPrintable(program->output()));
        if (slowLoad) {
            // The machine eases: the sound loads, and is let go of at once.
            program->send(QStringLiteral("ease"));
            QElapsedTimer eased;
            eased.start();
            // Once eased, the thread makes Qt Multimedia's set-up and loads the sound
            // before it can let go: many seconds on a machine with every core busy.
            while (!program->hasTold("start sound let go") && eased.elapsed() < 60000) {
                program->send(QStringLiteral("start sound let go"));
                QTest::qWait(200);
            }
            QVERIFY2(program->hasTold("start sound let go"),
                     qPrintable(QStringLiteral("not let go %1 ms after the ease\n%2").arg(eased.elapsed()).arg(program->output())));
            qInfo("let go %lld ms after the ease", eased.elapsed());
            QTest::qWait(500);
            QCOMPARE(streamsOf(program->process().processId()), 0);
            QCOMPARE(program->errorLinesWith("the sound server does not answer"), 0);
        }
        quitEnds(*program, QStringLiteral("contents exit"));
    }

    void quittingEndsWithTheSoundServerFrozen_data()
    {
        QTest::addColumn<bool>("soundEnded");
        QTest::addColumn<bool>("launch");
        QTest::addColumn<bool>("movie");
        QTest::addColumn<QString>("quit");
        QTest::newRow("the splash window's Exit, the start sound playing") << false << false << false << "splash exit";
        QTest::newRow("the contents' Exit, launched while the sound played")
            << false << true << false << "contents exit";
        QTest::newRow("Ctrl+Q in the contents, the sound ended") << true << true << false << "ctrl+q";
        // The question window holds a player with sound: closed on the way out, or
        // released with the other windows once the event loop has ended.
        QTest::newRow("the contents' Exit, a question's movie playing") << false << true << true << "contents exit";
        QTest::newRow("Ctrl+Q in the question window, its movie playing") << false << true << true << "ctrl+q";
    }
    void quittingEndsWithTheSoundServerFrozen()
    {
        QFETCH(bool, soundEnded);
        QFETCH(bool, launch);
        QFETCH(bool, movie);
        QFETCH(QString, quit);
        testsupport::AppFolder folder;
        if (movie)
            giveTheFirstQuestionAMovie(folder);
        const pid_t server = serverPid();
        // Whatever happens, the server goes on at the end.
        const auto resume = qScopeGuard([&] { ::kill(server, SIGCONT); });

        std::unique_ptr<Program> program;
        startPlaying(program, folder.path(), soundEnded, launch, movie);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(::kill(server, SIGSTOP) == 0);
        quitEnds(*program, quit);
    }

    void windowsAnswerWithTheSoundServerFrozen_data()
    {
        // When the server is frozen: before the program starts, once the start
        // sound is heard, once it has played to its end (and let go of the server),
        // or once the question window's movie is heard.
        QTest::addColumn<QString>("frozen");
        // What the student does, each a line for the program and the line it tells
        // back once done; with no line for the program, what the program tells by
        // itself within 20 s.
        QTest::addColumn<QStringList>("steps");
        // Whether a sound cannot start: it is given up, with one line on the error
        // output, before the program is quit.
        QTest::addColumn<bool>("givenUp");
        QTest::addColumn<QString>("quit");
        const QStringList none;
        QTest::newRow("frozen before the start: the splash window's Exit at once")
            << "start" << none << false << "splash exit";
        QTest::newRow("frozen before the start: the splash window's Exit")
            << "start" << none << true << "splash exit";
        QTest::newRow("frozen before the start: the splash window's timer")
            << "start" << QStringList{">contents shown", ">splash closed", "ping>did ping"} << true
            << "contents exit";
        QTest::newRow("frozen before the start: Launch")
            << "start" << QStringList{"launch>launched", "ping>did ping"} << true << "contents exit";
        QTest::newRow("frozen before the start: V")
            << "start" << QStringList{"launch>launched", "video>video shown", "ping>did ping"} << true << "ctrl+q";
        QTest::newRow("frozen during the start sound: Launch")
            << "sound" << QStringList{"launch>launched", "ping>did ping"} << false << "contents exit";
        QTest::newRow("frozen after the start sound ended: V")
            << "ended" << QStringList{"launch>launched", "video>video shown", "ping>did ping"} << true << "ctrl+q";
        QTest::newRow("frozen while a question's movie plays: the question window's Exit")
            << "movie" << QStringList{"question exit>question closed", "ping>did ping"} << false << "contents exit";
    }
    // 5 s for each answer (20 s for the splash window's 15 s timer) is no speed
    // target: a window that waits on the frozen server never answers.
    void windowsAnswerWithTheSoundServerFrozen()
    {
        QFETCH(QString, frozen);
        QFETCH(QStringList, steps);
        QFETCH(bool, givenUp);
        QFETCH(QString, quit);
        testsupport::AppFolder folder;
        giveTheFirstQuestionAMovie(folder);
        const pid_t server = serverPid();
        const auto resume = qScopeGuard([&] { ::kill(server, SIGCONT); });

        std::unique_ptr<Program> program;
        if (frozen == QLatin1String("start")) {
            QVERIFY(::kill(server, SIGSTOP) == 0);
            program = std::make_unique<Program>(folder.path(), socket(), m_display);
            QVERIFY(program->process().waitForStarted());
        } else {
            startPlaying(program, folder.path(), frozen == QLatin1String("ended"), frozen == QLatin1String("movie"),
                         frozen == QLatin1String("movie"));
            if (QTest::currentTestFailed())
                return;
            QVERIFY(::kill(server, SIGSTOP) == 0);
        }
        for (const QString& step : steps) {
            const QString command = step.section(QLatin1Char('>'), 0, 0);
            const QByteArray reply = step.section(QLatin1Char('>'), 1).toUtf8();
            if (!command.isEmpty())
                program->send(command);
            QTRY_VERIFY2_WITH_TIMEOUT(program->hasTold(reply),
                                      qPrintable(QStringLiteral("no \"%1\" after \"%2\", the sound server frozen\n%3")
                                                     .arg(QString::fromUtf8(reply), command, program->output())),
                                      command.isEmpty() ? 20000 : 5000);
        }
        const QByteArray notAnswering = "the sound server does not answer";
        if (givenUp)
            QTRY_VERIFY2_WITH_TIMEOUT(program->errorLinesWith(notAnswering) > 0, qPrintable(program->output()), 10000);
        quitEnds(*program, quit);
        if (givenUp)
            QCOMPARE(program->errorLinesWith(notAnswering), 1);
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(kProgramFolder))
        return halvoranProgramMain(argc, argv);
    QApplication app(argc, argv);
    TestStartupSound test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_startup_sound.moc"
