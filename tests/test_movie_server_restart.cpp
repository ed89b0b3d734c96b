// A movie in the question window after the sound server went away (the tests' own
// PulseAudio server, whose sink plays into nothing, stopped while a movie plays):
// with a new server started on the same socket, the student hides and shows the
// movie with "V" and presses Play, or presses Play alone, and the movie plays again,
// its picture moving and its sound heard on the new server, without a word on the
// error output; with no server to reach, its picture plays without sound and the
// error output says once that the sound was lost, not that the server does not
// answer.
//
// The question's video is made here: a movie whose frames each differ, with a
// steady tone as its sound track. Its frames are counted where they reach the
// player's picture, its tone recorded from the sink's monitor.
#include "question_window/frmmain.h"
#include "sinkrecording.h"
#include "testsupport.h"
#include "tonemovie.h"
#include "toolkit/controls.h"
#include "toolkit/media.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QToolButton>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>
#include <QtTest>

#include <memory>
#include <set>

using testsupport::SinkRecording;

namespace {

const QString kChapter = QStringLiteral("The Earth in Space");
// The question with a video, and the name it is stored under.
constexpr int kVideoQuestion = 2;
const QString kVideoName = QStringLiteral("rotation.avi");

QString serverScript() { return QStringLiteral(HALVORAN_SOURCE_DIR "/tests/support/soundserver.sh"); }

// Whether the tests' server answers.
bool serverAnswers()
{
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("info")});
    return pactl.waitForFinished(3000) && pactl.exitStatus() == QProcess::NormalExit && pactl.exitCode() == 0;
}

// Ends the server and starts a new one on the same socket.
bool restartServer()
{
    return QProcess::execute(QStringLiteral("sh"),
                             {serverScript(), QStringLiteral("start"), testsupport::serverFolder()}) == 0;
}

// What reached the error output about movies.
QStringList& movieWarnings()
{
    static QStringList warnings;
    return warnings;
}
QtMessageHandler previousHandler = nullptr;
void keepMovieWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.startsWith(QLatin1String("Movies and sounds")))
        movieWarnings() << text;
    if (previousHandler)
        previousHandler(type, context, text);
}

// The frames that reach the picture of a player, by their place in the movie:
// whichever picture widget the player holds at the time.
class FrameCount : public QObject {
public:
    explicit FrameCount(QWidget* player)
        : m_player(player)
    {
    }
    // Looks for the player's picture widget now (the player may have made a new one).
    void follow()
    {
        auto* widget = m_player ? m_player->findChild<QVideoWidget*>() : nullptr;
        if (!widget || widget == m_widget)
            return;
        m_widget = widget;
        connect(widget->videoSink(), &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
            if (frame.isValid())
                m_times.insert(frame.startTime());
        });
    }
    void clear() { m_times.clear(); }
    // How many frames from different places in the movie came.
    int moving() const { return int(m_times.size()); }

private:
    QPointer<QWidget> m_player;
    QPointer<QVideoWidget> m_widget;
    std::set<qint64> m_times;
};

// Waits up to `ms` for `count` frames from different places in the movie.
bool framesCome(FrameCount& frames, int count, int ms)
{
    return QTest::qWaitFor(
        [&] {
            frames.follow();
            return frames.moving() >= count;
        },
        ms);
}

// Whether the recording from `fromMs` holds a stretch of sound at least `ms` long.
bool toneHeard(const SinkRecording& sink, qint64 fromMs, qint64 ms)
{
    for (const auto& stretch : sink.stretches(fromMs))
        if (stretch.second - stretch.first >= ms)
            return true;
    return false;
}

void click(QAbstractButton* button)
{
    QVERIFY(button->isVisible() && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class TestMovieServerRestart : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::AppFolder> app;
    QTemporaryDir made;

    frmMain* openWindow()
    {
        frmMain* w = testsupport::openQuestionWindowOn(kChapter);
        if (!w)
            return nullptr;
        w->show();
        if (!QTest::qWaitForWindowExposed(w))
            return nullptr;
        for (int presses = 0; w->txtSet->text().toInt() < kVideoQuestion && presses < kVideoQuestion; ++presses)
            QTest::mouseClick(w->cmdNext, Qt::LeftButton);
        return w->txtSet->text().toInt() == kVideoQuestion ? w : nullptr;
    }

    QToolButton* playButton(frmMain* w)
    {
        QWidget* bar = w->mov1->controllerBar();
        return bar ? bar->findChild<QToolButton*>(QStringLiteral("playPause")) : nullptr;
    }

private slots:
    void initTestCase()
    {
        testsupport::init();
        QVERIFY2(qEnvironmentVariableIsSet("PULSE_SERVER"),
                 "run through ctest, which starts the tests' sound server, or set PULSE_SERVER");
        QVERIFY(serverAnswers());
        // One steady tone through the whole movie.
        testsupport::Tones steady;
        steady.count = 1;
        steady.toneMs = 15000; // still playing after the waits below, even under load
        steady.gapMs = 0;
        steady.rate = 48000;
        steady.channels = 1;
        QVERIFY(testsupport::writeToneMovie(made.filePath(kVideoName), steady));
        toolkit::MoviePlayer::setBackendEnabled(true);
        previousHandler = qInstallMessageHandler(keepMovieWarnings);
    }
    void cleanupTestCase()
    {
        testsupport::closeAllWindows();
        toolkit::MoviePlayer::setBackendEnabled(false);
        qInstallMessageHandler(previousHandler);
    }
    void init()
    {
        app = std::make_unique<testsupport::AppFolder>();
        QDir().mkpath(app->file(QStringLiteral("Video")));
        QVERIFY(QFile::copy(made.filePath(kVideoName), QDir(app->file(QStringLiteral("Video"))).filePath(kVideoName)));
        movieWarnings().clear();
    }
    void cleanup()
    {
        testsupport::closeAllWindows();
        // Later tests find a server that answers, whatever happened here.
        if (!serverAnswers())
            QVERIFY(restartServer());
        app.reset();
    }

    // The server goes away while the movie plays, and a new one comes on the same
    // socket (or none); then V, V and Play, or Play alone. The movie's picture moves;
    // with a server its tone is heard and nothing is said, without one the error
    // output says once that the sound was lost, and nothing of a server that does
    // not answer.
    void aMovieAfterTheServerWentAwayPlaysAgain_data()
    {
        QTest::addColumn<bool>("newServer");
        QTest::addColumn<bool>("showAgain");
        QTest::newRow("new server, V, V, Play") << true << true;
        QTest::newRow("new server, Play") << true << false;
        QTest::newRow("no server, V, V, Play") << false << true;
    }
    void aMovieAfterTheServerWentAwayPlaysAgain()
    {
        QFETCH(bool, newServer);
        QFETCH(bool, showAgain);
        frmMain* w = openWindow();
        QVERIFY(w);
        QVERIFY(w->cmdVideo->isVisible());
        click(w->cmdVideo);
        QTRY_VERIFY(w->mov1->isVisible());
        QToolButton* play = playButton(w);
        QVERIFY(play);
        FrameCount frames(w->mov1);

        // Before: the movie plays, picture and sound.
        {
            SinkRecording sink;
            QVERIFY(sink.start());
            const qint64 pressedAt = sink.ms();
            frames.clear();
            click(play);
            QVERIFY(w->mov1->isPlaying());
            QVERIFY2(framesCome(frames, 10, 10000), qPrintable(QString::number(frames.moving())));
            QTRY_VERIFY2_WITH_TIMEOUT(toneHeard(sink, pressedAt, 1000), qPrintable(sink.describe(pressedAt)), 10000);
        }

        // The server goes while the movie plays, and a new one comes (or none).
        QVERIFY(w->mov1->isPlaying());
        if (newServer) {
            QVERIFY(restartServer());
            QVERIFY(serverAnswers());
        } else {
            QCOMPARE(QProcess::execute(QStringLiteral("sh"),
                                       {serverScript(), QStringLiteral("stop"), testsupport::serverFolder()}),
                     0);
            QTRY_VERIFY(!serverAnswers());
        }
        QTest::qWait(1000);

        std::unique_ptr<SinkRecording> sink;
        if (newServer) {
            sink = std::make_unique<SinkRecording>();
            QVERIFY(sink->start());
        }
        if (showAgain) {
            click(w->cmdVideo);
            QVERIFY(!w->mov1->isVisible());
            // The window's thread is busy for a moment after V (a loaded machine):
            // what the player reports of the stop, on the lost output, comes only
            // after V and Play.
            QThread::msleep(500);
            click(w->cmdVideo);
            QTRY_VERIFY(w->mov1->isVisible());
            play = playButton(w);
            QVERIFY(play);
        }
        // The movie stopped with its sound; Play starts it again.
        QTRY_VERIFY(!w->mov1->isPlaying());
        frames.clear();
        const qint64 pressedAt = sink ? sink->ms() : 0;
        click(play);
        QVERIFY(w->mov1->isPlaying());
        QVERIFY2(framesCome(frames, 10, 10000), qPrintable(QStringLiteral("%1 frames after Play; said: %2")
                                                                 .arg(frames.moving())
                                                                 .arg(movieWarnings().join(QLatin1Char('\n')))));
        if (sink)
            QTRY_VERIFY2_WITH_TIMEOUT(toneHeard(*sink, pressedAt, 1000), qPrintable(sink->describe(pressedAt)), 10000);
        // Long enough for a movie given up to have said so.
        QTest::qWait(newServer ? 1000 : 5500);
        if (newServer) {
            QVERIFY2(movieWarnings().isEmpty(), qPrintable(movieWarnings().join(QLatin1Char('\n'))));
        } else {
            QCOMPARE(movieWarnings().size(), 1);
            QVERIFY2(movieWarnings().first().contains(QLatin1String("sound output was lost")) &&
                         !movieWarnings().first().contains(QLatin1String("does not answer")),
                     qPrintable(movieWarnings().first()));
        }
        // Still playing, and shown so.
        QVERIFY(w->mov1->isPlaying());
        QCOMPARE(play->toolTip(), QStringLiteral("Pause"));
    }
};

QTEST_MAIN(TestMovieServerRestart)
#include "test_movie_server_restart.moc"
