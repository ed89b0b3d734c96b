// Movies and sounds on a sound output that plays a few hundred milliseconds behind
// what it is given and whose latency cannot come down to the few milliseconds the
// program asks for (a Bluetooth headset, many USB, HDMI and network outputs). The
// test starts a sound server of its own whose sink plays into a fifo, and reads the
// fifo at the sink's rate, as such an output takes its sound: what is read is what
// is heard, when it is read. A Play, a Play after Pause and the start sound are
// heard about as soon as a plain client's sound is there, and a movie or sound is
// heard from its first tone, every tone of it. The start sound is heard each time
// it plays, also on a busy machine.
#include "app/splash.h"
#include "database/connection.h"
#include "question_window/frmmain.h"
#include "sinkrecording.h"
#include "testsupport.h"
#include "tonemovie.h"
#include "toolkit/media.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <fcntl.h>
#include <sched.h>
#include <memory>
#include <vector>
#include <unistd.h>

namespace {

const QString kChapter = QStringLiteral("The Earth in Space");
const QString kMovie = QStringLiteral("tones.avi");
const QString kSound = QStringLiteral("tones.wav");
const testsupport::Tones kTones; // four 1 s tones, each followed by 0.5 s of silence

// The sink's format (soundserver.sh start-pipe): 48 kHz, two channels of 16 bits.
constexpr int kPipeRate = 48000;
constexpr int kPipeFrameBytes = 4;

// How soon after a click the first tone must be heard on this output: a plain
// client is heard in 0.4 s (the output's own 0.3 s and its start), the rest the
// player's start and a margin for a machine under load. A Play that waited for
// the output to come down to a latency it never reaches came after 3.3 s or more;
// a machine of two cores starts the player slower than one of eight.
constexpr qint64 kHeardWithinMs = 2000;
// A tone heard: a 1000 ms tone less what Qt's player drops of the first seconds on
// such an output (it keeps its sound in step with the system's clock, and takes a
// sound card whose clock starts this far behind for one that runs slow: on the
// fifo's 0.3 s, 0.1 s of a tone at most).
constexpr qint64 kToneHeardMs = 850;
// How many times the start sound is played in a row.
constexpr int kStartRounds = 12;

// Reads the sink's fifo at the sink's rate on a thread of its own, as a sound card
// takes its sound, and keeps what it read as 16 kHz mono samples by the clock:
// sample i was heard i / 16 ms after the listening began. What the sink had not
// written when it was due is silence (the card ran dry).
class FifoListener : public QThread {
public:
    explicit FifoListener(const QString& fifo)
        : m_fifo(fifo)
    {
    }
    ~FifoListener() override
    {
        m_stop = true;
        wait();
    }
    bool open()
    {
        m_fd = ::open(QFile::encodeName(m_fifo).constData(), O_RDONLY | O_NONBLOCK);
        if (m_fd < 0)
            return false;
        m_clock.start();
        start(QThread::TimeCriticalPriority);
        return true;
    }
    // Where the listening is now, in ms.
    qint64 ms() const { return m_clock.elapsed(); }
    QList<QPair<qint64, qint64>> stretches(qint64 fromMs) const
    {
        QMutexLocker lock(&m_lock);
        return testsupport::soundStretches(samples(), count(), fromMs);
    }
    QString describe(qint64 fromMs) const
    {
        QStringList parts;
        for (const auto& s : stretches(fromMs))
            parts << QStringLiteral("%1-%2").arg(s.first).arg(s.second);
        return parts.join(QLatin1Char(' '));
    }
    // How long has been heard, in ms.
    qint64 heardMs() const
    {
        QMutexLocker lock(&m_lock);
        return count() * 1000 / testsupport::kSinkRate;
    }

protected:
    void run() override
    {
        QByteArray chunk;
        qint64 frames = 0;
        while (!m_stop) {
            QThread::msleep(5);
            const qint64 due = m_clock.elapsed() * kPipeRate / 1000 - frames;
            if (due <= 0)
                continue;
            chunk.fill(0, due * kPipeFrameBytes);
            qint64 got = 0;
            while (got < chunk.size()) {
                const ssize_t n = ::read(m_fd, chunk.data() + got, size_t(chunk.size() - got));
                if (n <= 0)
                    break;
                got += n;
            }
            // Every third frame's left channel: 16 kHz mono.
            QMutexLocker lock(&m_lock);
            for (qint64 f = frames; f < frames + due; ++f) {
                if (f % 3 != 0)
                    continue;
                qint16 sample = 0;
                std::memcpy(&sample, chunk.constData() + (f - frames) * kPipeFrameBytes, 2);
                m_samples.append(sample);
            }
            frames += due;
        }
        ::close(m_fd);
    }

private:
    const qint16* samples() const { return m_samples.constData(); }
    qint64 count() const { return m_samples.size(); }

    const QString m_fifo;
    int m_fd = -1;
    QElapsedTimer m_clock;
    std::atomic<bool> m_stop{false};
    mutable QMutex m_lock;
    QList<qint16> m_samples;
};

// A machine busy with other work: half again as many processes as the program has
// cores spin for as long as this lives, at the program's own priority.
class BusyMachine {
public:
    BusyMachine()
    {
        cpu_set_t cores;
        CPU_ZERO(&cores);
        const int count = sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 2;
        for (int i = 0; i < count + (count + 1) / 2; ++i) {
            auto* spinner = new QProcess;
            spinner->start(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
            m_spinners.emplace_back(spinner);
        }
    }
    ~BusyMachine()
    {
        for (const auto& spinner : m_spinners) {
            spinner->kill();
            spinner->waitForFinished();
        }
    }
    BusyMachine(const BusyMachine&) = delete;
    BusyMachine& operator=(const BusyMachine&) = delete;

private:
    std::vector<std::unique_ptr<QProcess>> m_spinners;
};

QString serverScript() { return QStringLiteral(HALVORAN_SOURCE_DIR "/tests/support/soundserver.sh"); }

QAbstractButton* playButton(toolkit::MoviePlayer* player)
{
    return player->controllerBar() ? player->controllerBar()->findChild<QAbstractButton*>(QStringLiteral("playPause"))
                                   : nullptr;
}

} // namespace

class TestMovieLatency : public QObject {
    Q_OBJECT
    QTemporaryDir serverDir{QDir::tempPath() + QStringLiteral("/halvoran-pipe-XXXXXX")};
    std::unique_ptr<FifoListener> ear;
    std::unique_ptr<testsupport::AppFolder> app;

    frmMain* openWith(const QString& file)
    {
        std::shared_ptr<db::Connection> conn = testsupport::openDatabase(*app);
        if (!conn->exec(QStringLiteral("UPDATE Questions SET Video = ? WHERE Chapter = ? AND QNUM = '1'"),
                        {file, kChapter}))
            return nullptr;
        frmMain* w = testsupport::openQuestionWindowOn(kChapter);
        w->show();
        if (!QTest::qWaitForWindowExposed(w) || w->txtSet->text() != QLatin1String("1"))
            return nullptr;
        return w;
    }

    // The player shows its movie once it has loaded: its first frame fits the player.
    // A sound has no frame: it is given two seconds.
    bool shownLoaded(frmMain* w, const QString& file)
    {
        if (file != kMovie) {
            QTest::qWait(2000);
            return w->mov1->isVisible();
        }
        return QTest::qWaitFor([w] { return w->mov1->isVisible() && w->mov1->size().width() == 160; }, 10000);
    }

    // The student presses the player's Play (or Pause); where the listening stood then.
    qint64 clickPlay(frmMain* w, bool playing = true)
    {
        QAbstractButton* play = playButton(w->mov1);
        if (!play || !play->isVisible() || !play->isEnabled())
            return -1;
        const qint64 at = ear->ms();
        QTest::mouseClick(play, Qt::LeftButton);
        return w->mov1->isPlaying() == playing ? at : -1;
    }

    // The tones heard from `fromMs` on, once `count` of them have been heard and
    // ended (or `waitMs` has passed).
    QList<QPair<qint64, qint64>> tonesAfter(qint64 fromMs, int count, qint64 waitMs)
    {
        static_cast<void>(QTest::qWaitFor(
            [&] {
                const auto heard = ear->stretches(fromMs);
                return heard.size() >= count && ear->heardMs() > heard[count - 1].second + 300;
            },
            int(waitMs)));
        return ear->stretches(fromMs);
    }

private slots:
    void initTestCase()
    {
        testsupport::init();
        QVERIFY(serverDir.isValid());
        QCOMPARE(QProcess::execute(QStringLiteral("sh"),
                                   {serverScript(), QStringLiteral("start-pipe"), serverDir.path()}),
                 0);
        qputenv("PULSE_SERVER", ("unix:" + serverDir.filePath(QStringLiteral("socket"))).toUtf8());
        ear = std::make_unique<FifoListener>(serverDir.filePath(QStringLiteral("fifo")));
        QVERIFY(ear->open());
        toolkit::MoviePlayer::setBackendEnabled(true);
    }
    void cleanupTestCase()
    {
        toolkit::MoviePlayer::setBackendEnabled(false);
        ear.reset();
        QProcess::execute(QStringLiteral("sh"), {serverScript(), QStringLiteral("stop"), serverDir.path()});
    }
    void init()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("the sound server does not answer")));
        app = std::make_unique<testsupport::AppFolder>();
        QVERIFY(testsupport::writeToneMovie(QDir(app->file(QStringLiteral("Video"))).filePath(kMovie), kTones));
        QVERIFY(testsupport::writeToneSound(QDir(app->file(QStringLiteral("Video"))).filePath(kSound), kTones));
    }
    void cleanup()
    {
        testsupport::closeAllWindows();
        app.reset();
    }

    // The student shows a question's movie or sound and presses Play once it has
    // loaded (after "again", a second time once it has played to its end), or the
    // splash window plays the start sound (an AIFF file of the same tones): the
    // first tone comes within kHeardWithinMs, and all four are heard.
    void heardSoonAndWhole_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("again");
        // The start sound first, as the program starts: no other player is there.
        QTest::newRow("the start sound") << QString() << false;
        QTest::newRow("a movie") << kMovie << false;
        QTest::newRow("a sound") << kSound << false;
        QTest::newRow("a movie played again after its end") << kMovie << true;
    }
    void heardSoonAndWhole()
    {
        QFETCH(QString, file);
        QFETCH(bool, again);
        qint64 at = -1;
        if (file.isEmpty()) {
            const QString splashSound = app->file(QStringLiteral("splash1.aif"));
            QFile::remove(splashSound);
            QVERIFY(testsupport::writeToneAiff(splashSound, kTones));
            at = ear->ms();
            QVERIFY(QTest::qWaitForWindowExposed(frmSplash::ref()));
        } else {
            frmMain* w = openWith(file);
            QVERIFY(w);
            QTest::mouseClick(w->cmdVideo, Qt::LeftButton);
            QVERIFY(shownLoaded(w, file));
            // As long as a student takes to read the question before reaching for Play.
            QTest::qWait(1500);
            if (again) {
                QVERIFY(clickPlay(w) >= 0);
                QVERIFY(QTest::qWaitFor([w] { return !w->mov1->isPlaying(); }, 20000));
                QTest::qWait(500);
            }
            at = clickPlay(w);
            QVERIFY(at >= 0);
        }
        const auto heard = tonesAfter(at, 4, 20000);
        const QString what = QStringLiteral("Play at %1 ms, heard %2").arg(at).arg(ear->describe(at));
        QVERIFY2(heard.size() == 4, qPrintable(what));
        QVERIFY2(heard[0].first - at <= kHeardWithinMs, qPrintable(what));
        for (const auto& tone : heard)
            QVERIFY2(tone.second - tone.first >= kToneHeardMs, qPrintable(what));
        qInfo("%s", qPrintable(what));
    }

    // The start sound, played again and again on a busy machine right after a
    // question's movie was shown and its window closed (the movie's player is torn
    // down as the sound loads): each time its first tone is heard, whole. Now and
    // then the sound's load stayed unfinished for good, or its parser found nothing
    // linked behind it as it started and the player stopped: the splash stayed
    // silent.
    void startSoundHeardEachTime()
    {
        BusyMachine busy;
        const QString splashSound = app->file(QStringLiteral("splash1.aif"));
        QFile::remove(splashSound);
        QVERIFY(testsupport::writeToneAiff(splashSound, kTones));
        QStringList silent;
        for (int round = 1; round <= kStartRounds; ++round) {
            frmMain* w = openWith(kMovie);
            QVERIFY(w);
            QTest::mouseClick(w->cmdVideo, Qt::LeftButton);
            QVERIFY(shownLoaded(w, kMovie));
            testsupport::closeAllWindows();
            const qint64 at = ear->ms();
            QVERIFY(QTest::qWaitForWindowExposed(frmSplash::ref()));
            const bool heard = QTest::qWaitFor(
                [&] {
                    const auto tones = ear->stretches(at);
                    return !tones.isEmpty() && tones.first().second - tones.first().first >= kToneHeardMs;
                },
                8000);
            if (!heard)
                silent << QStringLiteral("round %1 at %2 ms: heard %3").arg(round).arg(at).arg(ear->describe(at));
            testsupport::closeAllWindows();
        }
        QVERIFY2(silent.isEmpty(), qPrintable(silent.join(QStringLiteral("; "))));
    }

    // Paused in its first tone and played again a moment later, the movie goes on
    // as soon: the rest of the tone comes within kHeardWithinMs of the click, and
    // the next tone in its place after it.
    void playedOnAfterPauseIsHeardSoon()
    {
        frmMain* w = openWith(kMovie);
        QVERIFY(w);
        QTest::mouseClick(w->cmdVideo, Qt::LeftButton);
        QVERIFY(shownLoaded(w, kMovie));
        QTest::qWait(1500);
        const qint64 played = clickPlay(w);
        QVERIFY(played >= 0);
        // Half a second into the first tone.
        QVERIFY(QTest::qWaitFor([&] { return !ear->stretches(played).isEmpty(); }, 5000));
        const qint64 toneStart = ear->stretches(played).first().first;
        QVERIFY(QTest::qWaitFor([&] { return ear->heardMs() >= toneStart + 500; }, 3000));
        QVERIFY(clickPlay(w, false) >= 0);
        QTest::qWait(1500);
        const qint64 at = clickPlay(w);
        QVERIFY(at >= 0);
        const auto heard = tonesAfter(at, 2, 10000);
        const QString what = QStringLiteral("Play again at %1 ms, heard %2").arg(at).arg(ear->describe(played));
        QVERIFY2(heard.size() >= 2, qPrintable(what));
        QVERIFY2(heard[0].first - at <= kHeardWithinMs, qPrintable(what));
        QVERIFY2(heard[1].second - heard[1].first >= kToneHeardMs, qPrintable(what));
        qInfo("%s", qPrintable(what));
    }
};

QTEST_MAIN(TestMovieLatency)
#include "test_movie_latency.moc"
