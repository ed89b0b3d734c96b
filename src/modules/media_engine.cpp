// The media module: the movie player's engine over Qt Multimedia, loaded by the
// program the first time it plays a movie or a sound (see toolkit/media.cpp).
//
// Qt Multimedia waits on the sound server while it sets itself up (the first
// player made), while it loads, starts, stops and tears down a player, and for as
// long as the server does not answer. So every media player lives on the module's
// own thread: the GUI thread only posts what the student asked for and takes the
// reports, the picture and the position back by its event loop. A movie that does
// not load or start within a short time is given up.
#include "toolkit/mediaengine_bridge.h"

#include <QAudioOutput>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QMutex>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

using toolkit::mediaengine::Engine;
using toolkit::mediaengine::Host;

// A movie that has not loaded, or not begun to play, this long after it was asked
// for is given up, when the sound server does not answer either.
constexpr int kStartWithinMs = 5000;
// A sound server that answers takes a new client within a fraction of this, also on
// a busy machine.
constexpr int kAnswerWithinMs = 1500;
// An end reported this far or more before the movie's length is no end (endedEarly);
// the movie is played anew after at most this many of them for each Play.
constexpr qint64 kEarlyEndMs = 1000;
constexpr int kEarlyEndReplays = 2;
// A movie loaded anew to be played that has not loaded this long after is loaded
// again, at most kReloadTries times (see playAnewFrom).
constexpr int kReloadWithinMs = 2000;
// A sound loaded and played at once (the start sound) loads in a tenth of a second:
// one that has not loaded this long after is loaded again, then watched as above.
constexpr int kFirstLoadWithinMs = 1000;
constexpr int kReloadTries = 2;

// Qt Multimedia's own set-up has been made (on the module's thread, by the first
// player): from then on the GUI thread may make picture widgets, whose making
// reaches that set-up too and would wait for it while it waits on the server.
std::atomic<bool> g_mediaUp{false};

void finishThread(QThread* thread, int waitMs);

// The module's thread, started with the first engine. It is never deleted: at the
// end of the program it may still be waiting on the sound server.
QThread*& threadSlot()
{
    static QThread* thread = nullptr;
    return thread;
}
QThread* mediaThread()
{
    QThread*& thread = threadSlot();
    if (!thread) {
        thread = new QThread;
        thread->setObjectName(QStringLiteral("media"));
        thread->start();
        // Qt's own state is torn down after the application object: the thread,
        // which uses it, has ended before.
        qAddPostRoutine([] { finishThread(threadSlot(), -1); });
    }
    return thread;
}

// Ends the thread once it has done what was posted to it before; waits for that at
// most waitMs (-1: without a limit).
void finishThread(QThread* thread, int waitMs)
{
    if (!thread || thread->isFinished())
        return;
    static bool asked = false;
    if (!std::exchange(asked, true)) {
        auto* last = new QObject;
        last->moveToThread(thread);
        QMetaObject::invokeMethod(
            last,
            [last] {
                delete last;
                QThread::currentThread()->quit();
            },
            Qt::QueuedConnection);
    }
    thread->wait(waitMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(waitMs));
}

// Said once while the server does not answer, not for every movie given up.
bool& silenceTold()
{
    static bool told = false;
    return told;
}

// Said once while movies play without their sound, until one is heard again (set
// on the GUI side, cleared on the module's thread).
std::atomic<bool>& soundLossTold()
{
    static std::atomic<bool> told{false};
    return told;
}

// A connection of its own to the sound server, made by the server's client library
// on that library's own thread, so that nothing here waits on a server that does
// not answer. `changed` is told each state of the connection there, its `owner`
// given back; the owner makes this its last member, so that the rest of it stands
// before the thread can tell it anything.
class LibraryConnection {
public:
    LibraryConnection(pa_context_notify_cb_t changed, void* owner)
    {
        m_loop = pa_threaded_mainloop_new();
        if (m_loop)
            m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "Halvoran Lernwise");
        if (!m_context) {
            m_failedToStart = true;
            return;
        }
        pa_context_set_state_callback(m_context, changed, owner);
        if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0
            || pa_threaded_mainloop_start(m_loop) < 0)
            m_failedToStart = true;
    }
    ~LibraryConnection()
    {
        stop();
        if (m_context) {
            pa_context_set_state_callback(m_context, nullptr, nullptr);
            pa_context_disconnect(m_context);
            pa_context_unref(m_context);
        }
        if (m_loop)
            pa_threaded_mainloop_free(m_loop);
    }
    LibraryConnection(const LibraryConnection&) = delete;
    LibraryConnection& operator=(const LibraryConnection&) = delete;

    // Ends the library's thread (it never waits on the server): what is left of the
    // connection, the owner's streams on it too, is then this thread's alone.
    void stop()
    {
        if (m_loop && !std::exchange(m_stopped, true))
            pa_threaded_mainloop_stop(m_loop);
    }
    // No connection could be asked for.
    bool failedToStart() const { return m_failedToStart; }
    pa_threaded_mainloop* loop() const { return m_loop; }

private:
    pa_threaded_mainloop* m_loop = nullptr;
    pa_context* m_context = nullptr;
    bool m_failedToStart = false;
    bool m_stopped = false;
};

// Whether the sound server answers: a connection of its own is offered to it. The
// answer is read when it has come.
class ServerCheck {
public:
    enum class Answer { None, Yes, No };

    // Yes: the server took the connection; No: there is none, or it refused;
    // None: no answer yet.
    Answer answer() const { return m_connection.failedToStart() ? Answer::No : m_answer.load(); }

private:
    static void changed(pa_context* context, void* self)
    {
        switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            static_cast<ServerCheck*>(self)->m_answer = Answer::Yes;
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            static_cast<ServerCheck*>(self)->m_answer = Answer::No;
            break;
        default:
            break;
        }
    }

    std::atomic<Answer> m_answer{Answer::None};
    LibraryConnection m_connection{&ServerCheck::changed, this};
};

// The latency a movie or sound asks of the sound server while it plays, as reading
// aloud does: the sink then takes its sound a few milliseconds at a time.
constexpr int kShortLatencyMs = 20;
// The sink runs at the short latency once it is configured to at most this and
// holds no more than this ahead of what is heard.
constexpr int kSinkRunningMs = 60;
// An output that plays further behind than that whatever its clients ask (a
// Bluetooth headset, many USB, HDMI and network outputs) has come down as far as it
// will once its latency has stopped falling: over this long, the lowest latency of
// its later half no more than kStillFallingMs below that of its earlier half. A
// sink catching up with seconds it had rendered ahead falls by as much as the time
// that passes; one that has caught up only wavers by the blocks it renders.
constexpr int kSettledOverMs = 200;
constexpr int kStillFallingMs = 25;
// A Play waits at most this long for the sink (a server that does not answer is the
// start watch's business: the movie is then started, and waited for there).
constexpr int kSinkWaitMs = 3000;

// A silent stream of the program's own that asks the sound server for the short
// latency while a movie or sound plays. A server runs at the lowest latency any of
// its clients asks for; where another client holds it at seconds (a recorder, or a
// player that asks for seconds), its sink has rendered seconds of sound ahead of
// what is heard. Qt's player asks for no latency of its own and starts its stream
// at once: into such a sink, it lost pieces of its first seconds while the sink
// caught up. So Play waits until this stream has brought the sink as far down as
// it comes (the short latency, or the floor of an output that cannot reach it) and
// the sink has caught up, and the stream is kept while the movie plays or is
// paused, so that the sink stays there. Made on the server's client library's own
// thread, so that nothing here waits on a server that does not answer.
class ShortLatency {
public:
    ShortLatency() = default;
    ~ShortLatency()
    {
        m_connection.stop();
        if (m_stream) {
            pa_stream_set_state_callback(m_stream, nullptr, nullptr);
            pa_stream_set_write_callback(m_stream, nullptr, nullptr);
            pa_stream_disconnect(m_stream);
            pa_stream_unref(m_stream);
        }
    }
    ShortLatency(const ShortLatency&) = delete;
    ShortLatency& operator=(const ShortLatency&) = delete;

    // The stream could not be made, or the server let it go.
    bool failed() const { return m_failed || m_connection.failedToStart(); }

    // Whether the sink has come down as far as it comes and caught up with what it
    // had rendered ahead: it runs at the short latency, or its latency has stopped
    // falling. Once it has, it stays there for as long as the stream lives. Asks the
    // server anew for the next call.
    bool sinkSettled()
    {
        pa_threaded_mainloop* loop = m_connection.loop();
        if (failed() || !loop)
            return false;
        if (m_settled)
            return true;
        pa_threaded_mainloop_lock(loop);
        if (m_stream && pa_stream_get_state(m_stream) == PA_STREAM_READY) {
            const pa_timing_info* timing = pa_stream_get_timing_info(m_stream);
            if (timing && timing->playing)
                m_settled = settledWith(*timing);
            if (pa_operation* op = pa_stream_update_timing_info(m_stream, nullptr, nullptr))
                pa_operation_unref(op);
        }
        pa_threaded_mainloop_unlock(loop);
        return m_settled;
    }

private:
    struct Reading {
        pa_usec_t at;         // when the server measured it
        pa_usec_t latency;    // what the sink held ahead of what is heard
        pa_usec_t configured; // the latency the sink was set to
    };

    // Takes the server's latest measure; whether the sink has settled with it.
    bool settledWith(const pa_timing_info& timing)
    {
        constexpr pa_usec_t running = pa_usec_t(kSinkRunningMs) * 1000;
        if (timing.configured_sink_usec <= running && timing.sink_usec <= running)
            return true;
        const pa_usec_t at = pa_timeval_load(&timing.timestamp);
        if (!m_readings.empty() && at <= m_readings.back().at)
            return false; // no new measure yet
        // The sink was set anew (the stream's own latency reached it, or another
        // client came or went): only what it did since counts.
        if (!m_readings.empty() && m_readings.back().configured != timing.configured_sink_usec)
            m_readings.clear();
        m_readings.push_back({at, timing.sink_usec, timing.configured_sink_usec});
        constexpr pa_usec_t over = pa_usec_t(kSettledOverMs) * 1000;
        while (m_readings.size() > 2 && at - m_readings[1].at >= over)
            m_readings.erase(m_readings.begin());
        if (at - m_readings.front().at < over)
            return false;
        const pa_usec_t middle = at - over / 2;
        pa_usec_t earlier = PA_USEC_MAX;
        pa_usec_t later = PA_USEC_MAX;
        for (const Reading& r : m_readings) {
            pa_usec_t& lowest = r.at < middle ? earlier : later;
            lowest = std::min(lowest, r.latency);
        }
        return later != PA_USEC_MAX && earlier != PA_USEC_MAX
               && later + pa_usec_t(kStillFallingMs) * 1000 >= earlier;
    }

    static void contextChanged(pa_context* context, void* data)
    {
        auto* self = static_cast<ShortLatency*>(data);
        switch (pa_context_get_state(context)) {
        case PA_CONTEXT_READY:
            self->makeStream(context);
            break;
        case PA_CONTEXT_FAILED:
        case PA_CONTEXT_TERMINATED:
            self->m_failed = true;
            break;
        default:
            break;
        }
    }
    static void streamChanged(pa_stream* stream, void* data)
    {
        const pa_stream_state_t state = pa_stream_get_state(stream);
        if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED)
            static_cast<ShortLatency*>(data)->m_failed = true;
    }
    // Silence, as much as the server asks for.
    static void writable(pa_stream* stream, size_t bytes, void*)
    {
        while (bytes > 0) {
            void* buffer = nullptr;
            size_t size = bytes;
            if (pa_stream_begin_write(stream, &buffer, &size) < 0 || !buffer || size == 0)
                return;
            std::memset(buffer, 0, size);
            if (pa_stream_write(stream, buffer, size, nullptr, 0, PA_SEEK_RELATIVE) < 0)
                return;
            bytes -= std::min(bytes, size);
        }
    }
    // On the library's thread, its lock held.
    void makeStream(pa_context* context)
    {
        const pa_sample_spec format{PA_SAMPLE_S16LE, 48000, 1};
        m_stream = pa_stream_new(context, "Movie latency", &format, nullptr);
        if (!m_stream) {
            m_failed = true;
            return;
        }
        pa_stream_set_state_callback(m_stream, &ShortLatency::streamChanged, this);
        pa_stream_set_write_callback(m_stream, &ShortLatency::writable, this);
        // The sink takes one request at a time (early requests): it runs at this
        // latency, whatever the buffer, which leaves a busy machine room.
        pa_buffer_attr buffer;
        buffer.maxlength = uint32_t(-1);
        buffer.tlength = uint32_t(pa_usec_to_bytes(pa_usec_t(10 * kShortLatencyMs) * 1000, &format));
        buffer.prebuf = uint32_t(-1);
        buffer.minreq = uint32_t(pa_usec_to_bytes(pa_usec_t(kShortLatencyMs) * 1000, &format));
        buffer.fragsize = uint32_t(-1);
        if (pa_stream_connect_playback(m_stream, nullptr, &buffer, PA_STREAM_EARLY_REQUESTS, nullptr, nullptr) < 0)
            m_failed = true;
    }

    pa_stream* m_stream = nullptr;
    std::atomic<bool> m_failed{false};
    bool m_settled = false;
    std::vector<Reading> m_readings; // the sink's latest measures, kSettledOverMs of them
    LibraryConnection m_connection{&ShortLatency::contextChanged, this};
};

// The player on the module's thread. What reaches the GUI side goes through its
// signals, queued to the engine's receiver there, so that nothing does once the
// engine has gone.
class Worker : public QObject {
    Q_OBJECT
public:
    // Set by the GUI side when it lets go: what is still posted is not done.
    std::atomic<bool> gone{false};

    // The latest picture, handed over one at a time.
    QMutex frameLock;
    QVideoFrame frame;
    bool framePosted = false;

    ~Worker() override
    {
        // The player goes first: its picture stops coming before the sink goes.
        if (m_player) {
            m_player->disconnect();
            m_player->stop();
        }
        delete m_player;
        delete m_audio;
        delete m_sink;
        m_latency.reset();
    }

    void make()
    {
        if (gone)
            return;
        m_player = new QMediaPlayer;
        m_audio = new QAudioOutput;
        m_player->setAudioOutput(m_audio);
        m_sink = new QVideoSink;
        m_player->setVideoOutput(m_sink);
        connect(m_player, &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState s) {
            if (m_renewing || m_reloading)
                return;
            if (s == QMediaPlayer::StoppedState && endedEarly())
                return;
            // Stopped or played to its end: the sink may go back to the latency its
            // other clients ask for (paused, it is kept for the next Play).
            if (s == QMediaPlayer::StoppedState && !m_playHeld && !m_playOnLoad)
                m_latency.reset();
            emit playbackState(int(s), m_done);
        });
        connect(m_player, &QMediaPlayer::errorOccurred, this, [this] { playerFailed(); });
        connect(m_player, &QMediaPlayer::positionChanged, this, [this](qint64 ms) {
            if (m_wantPlay && ms > 0)
                outputWorks();
            emit position(ms);
        });
        connect(m_player, &QMediaPlayer::durationChanged, this, &Worker::duration);
        connect(m_player, &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
            if (m_reloading)
                return;
            if ((status == QMediaPlayer::LoadedMedia || status == QMediaPlayer::BufferedMedia) && m_seekOnLoad > 0)
                m_player->setPosition(std::exchange(m_seekOnLoad, 0));
            // Loaded to be played (startPlaying, playAnewFrom); a load whose player
            // stopped early is about to be played anew (endedEarly).
            if (status == QMediaPlayer::LoadedMedia && std::exchange(m_playOnLoad, false)) {
                m_reloadWatch->stop();
                if (m_wantPlay && !m_endedEarly)
                    m_player->play();
            }
            // A movie that is loaded and not asked to play is held paused at its
            // first frame: the frame shows, and its size reaches the player, before
            // the student presses Play. Once per movie: the player reports
            // LoadedMedia again after every stop, and a stopped movie stays stopped.
            if (status == QMediaPlayer::LoadedMedia && m_holdFirstFrame) {
                m_holdFirstFrame = false;
                if (m_player->playbackState() == QMediaPlayer::StoppedState)
                    m_player->pause();
            }
            if (m_renewing)
                return;
            if (status == QMediaPlayer::EndOfMedia && endedEarly())
                return;
            // Played to its end, the movie's sound stream is done with: played
            // again on it, it stays silent (see play()).
            if (status == QMediaPlayer::EndOfMedia)
                m_soundStarted = false;
            if (status == QMediaPlayer::LoadedMedia)
                m_sourceLoaded = true;
            if (status == QMediaPlayer::LoadedMedia && !m_wantPlay)
                outputWorks();
            emit mediaStatus(int(status), m_player->hasVideo());
        });
        // The sink reports from the thread that makes the pictures, while it holds
        // its lock: the picture is only kept here, and the GUI side told once.
        connect(
            m_sink, &QVideoSink::videoFrameChanged, this,
            [this](const QVideoFrame& f) {
                QMutexLocker lock(&frameLock);
                frame = f;
                if (!std::exchange(framePosted, true))
                    emit framed();
            },
            Qt::DirectConnection);
        m_sinkWait = new QTimer(this);
        m_sinkWait->setInterval(10);
        connect(m_sinkWait, &QTimer::timeout, this, [this] { sinkWaited(); });
        m_reloadWatch = new QTimer(this);
        m_reloadWatch->setSingleShot(true);
        connect(m_reloadWatch, &QTimer::timeout, this, [this] { reloadOverdue(); });
        g_mediaUp = true;
        emit made();
    }

    // What the GUI side asks for, done in the order asked. `asked` numbers the
    // request, so that a report can be told from one about an earlier request.
    void setSource(const QString& path, quint64 asked)
    {
        m_done = asked;
        if (gone || !m_player)
            return;
        m_holdFirstFrame = !path.isEmpty();
        letGoOfTheSink();
        m_wantPlay = false;
        m_endedEarly = false;
        m_asked = true;
        m_soundStarted = false;
        m_seekOnLoad = 0;
        m_pendingSource = QUrl();
        const QUrl source = path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path);
        if (source != m_player->source())
            m_sourceLoaded = false;
        if (!path.isEmpty() && outputToRenew()) {
            renewOutput(true, false);
        } else if (!source.isEmpty() && source == m_player->source()) {
            // Qt takes the movie it has, given again, as no news: it neither loads
            // it nor reports, and the GUI side would wait for its load in vain.
            // Taken off the player first, it is loaded anew, held at its first
            // frame and reported loaded, as a movie given for the first time is.
            m_reloading = true;
            m_player->setSource(QUrl());
            m_reloading = false;
        }
        if (source.isEmpty()) {
            m_player->setSource(source);
            return;
        }
        // Loaded after the requests already posted: a Play that came with the movie
        // (the start sound) loads it once the sink has come down, and plays it as
        // it loads. Loaded now, it would have to be loaded again for its sound to
        // start with Play (see startPlaying).
        m_pendingSource = source;
        QMetaObject::invokeMethod(this, [this] { loadPending(); }, Qt::QueuedConnection);
    }
    // The movie given is loaded, unless a Play waits for the sink to load it.
    void loadPending()
    {
        if (gone || !m_player || m_pendingSource.isEmpty() || m_playHeld)
            return;
        m_player->setSource(std::exchange(m_pendingSource, QUrl()));
    }
    void play(quint64 asked)
    {
        m_done = asked;
        if (gone || !m_player)
            return;
        m_holdFirstFrame = false;
        m_wantPlay = true;
        m_endedEarly = false;
        m_playedAgain = 0;
        m_asked = true;
        // Started once the sink runs at the short latency (see ShortLatency).
        if (!m_latency)
            m_latency = std::make_unique<ShortLatency>();
        m_playHeld = true;
        m_sinkWaiting.start();
        m_sinkWait->start();
        sinkWaited();
    }
    void pause(quint64 asked)
    {
        m_done = asked;
        m_wantPlay = false;
        m_endedEarly = false;
        m_playOnLoad = false;
        // The short latency is kept: Play after Pause goes on at once on a sink that
        // has come down already, where making the stream anew waits for it again.
        m_playHeld = false;
        if (m_sinkWait)
            m_sinkWait->stop();
        if (!m_pendingSource.isEmpty()) {
            // Not loaded yet: it loads, and holds at its first frame.
            m_holdFirstFrame = true;
            loadPending();
            return;
        }
        if (!gone && m_player)
            m_player->pause();
    }
    void stop(quint64 asked)
    {
        m_done = asked;
        if (gone || !m_player)
            return;
        m_holdFirstFrame = false;
        m_wantPlay = false;
        m_endedEarly = false;
        m_soundStarted = false;
        m_seekOnLoad = 0;
        letGoOfTheSink();
        loadPending();
        m_player->stop();
    }
    void setPosition(qint64 ms)
    {
        m_seekOnLoad = 0;
        if (!gone && m_player)
            m_player->setPosition(ms);
    }
    void setVolume(float volume)
    {
        m_volume = volume;
        if (!gone && m_audio)
            m_audio->setVolume(volume);
    }

signals:
    void made();
    // The movie plays on without its sound: its sound output could not be made
    // again after the sound server went away.
    void soundLost(const QString& source);
    void playbackState(int state, quint64 asked);
    void mediaStatus(int status, bool hasVideo);
    void position(qint64 ms);
    void duration(qint64 ms);
    void failed(quint64 asked);
    void framed();

private:
    // A held Play goes on once the sink has come down as far as it comes, or when
    // it cannot be brought there (no stream, or not within kSinkWaitMs).
    void sinkWaited()
    {
        if (!m_playHeld || gone || !m_player) {
            m_playHeld = false;
            m_sinkWait->stop();
            return;
        }
        if (m_latency && !m_latency->sinkSettled() && !m_latency->failed() && m_sinkWaiting.elapsed() < kSinkWaitMs)
            return;
        m_playHeld = false;
        m_sinkWait->stop();
        startPlaying();
    }
    // No Play is held, and the short latency is given up.
    void letGoOfTheSink()
    {
        m_playHeld = false;
        m_playOnLoad = false;
        if (m_sinkWait)
            m_sinkWait->stop();
        m_latency.reset();
    }

    void startPlaying()
    {
        if (!m_pendingSource.isEmpty()) {
            // Loaded and played at once: its sound stream is made as it starts. Its
            // load is watched as one loaded anew is (see playAnewFrom): now and then,
            // on a busy machine, it stays loading for good, and nothing is heard.
            const QUrl source = std::exchange(m_pendingSource, QUrl());
            watchLoadToPlay(source, 0, 0, kFirstLoadWithinMs);
            m_player->setSource(source);
            m_soundStarted = true;
            m_player->play();
            return;
        }
        if (outputToRenew() && !m_player->source().isEmpty()) {
            // Loaded anew on an output made anew, and played: its sound stream is
            // made as it starts.
            renewOutput(true, true);
            m_soundStarted = true;
            m_seekOnLoad = 0;
            return;
        }
        // The sound stream of a loaded movie is made when it is loaded, and its
        // clock runs from then on, not from Play: started later, it plays the time
        // in between as silence first and then drops sound to catch up with the
        // picture (a movie stopped and played again on the same stream stays
        // silent). So a movie that has not played since it was loaded or stopped
        // is loaded anew and played at once, its sound stream made as it starts,
        // from the frame it was held at; one played to its end, from its start, as
        // Qt's player plays it again.
        const QMediaPlayer::MediaStatus status = m_player->mediaStatus();
        if (!m_soundStarted && status != QMediaPlayer::LoadingMedia && status != QMediaPlayer::NoMedia
            && status != QMediaPlayer::InvalidMedia) {
            const qint64 at = m_player->position();
            const bool atItsEnd = status == QMediaPlayer::EndOfMedia && at >= m_player->duration();
            playAnewFrom(atItsEnd ? 0 : at);
            return;
        }
        m_soundStarted = true;
        m_player->play();
    }

    // A sound server that goes away (ended, or restarted) takes the player's sound
    // output with it, and the whole movie fails: the player's pipeline keeps the
    // lost connection, and Qt loads a movie given again under the same name not
    // at all. So a failed player is not played again as it is: its output is made
    // anew, on the server there is now, and the movie loaded again.
    bool outputToRenew() const { return m_broken || !m_audio; }

    // The output is made anew (with sound, or without when the new one failed as
    // well) and the movie taken off the player; with `reload` it is loaded again,
    // and played when it was to play. Nothing of this reaches the GUI side as a
    // change of state: the movie is still the one asked for.
    void renewOutput(bool withSound, bool reload)
    {
        const QUrl source = m_player->source();
        m_playOnLoad = false;
        m_renewing = true;
        m_player->setSource(QUrl());
        m_player->setAudioOutput(nullptr);
        delete m_audio;
        m_audio = nullptr;
        if (withSound) {
            m_audio = new QAudioOutput;
            m_audio->setVolume(m_volume);
            m_player->setAudioOutput(m_audio);
        }
        m_broken = false;
        m_retried = true;
        if (reload)
            m_player->setSource(source);
        m_renewing = false;
        if (reload && m_wantPlay)
            m_player->play();
    }

    // The movie failed. Right after it was given or asked to play, when it is not
    // the file's fault (the movie loaded before, or a loaded one lost its output),
    // it is tried once more on an output made anew, then without sound (the server
    // cannot be reached); otherwise, or when that fails as well, the failure is
    // reported and the next request starts anew. After the current report: the
    // player is still reporting from inside its pipeline.
    void playerFailed()
    {
        if (std::exchange(m_failurePosted, true))
            return;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_failurePosted = false;
                if (gone || !m_player)
                    return;
                if (m_sourceLoaded)
                    m_outputLost = true;
                if (m_asked && m_outputLost && !m_player->source().isEmpty() && (!m_retried || m_audio)) {
                    const bool withSound = !m_retried;
                    renewOutput(withSound, true);
                    if (!withSound)
                        emit soundLost(m_player->source().fileName());
                    return;
                }
                m_broken = true;
                m_asked = false;
                letGoOfTheSink();
                emit failed(m_done);
            },
            Qt::QueuedConnection);
    }

    // The movie is loaded anew and played as soon as it has loaded, its sound
    // stream made as it starts, from `from` ms (applied once it has loaded). Played
    // while the new load is still setting up its pipeline, on a busy machine the
    // file's parser now and then found nothing linked behind it and stopped: nothing
    // was heard.
    //
    // Now and then, on a busy machine, the file's parser in the new load finds
    // nothing linked behind it and stops (GStreamer's "streaming stopped, reason
    // not-linked"): Qt's player reports nothing and stays loading for good. So a
    // load that has not come within kReloadWithinMs is tried again, and one that
    // never comes is said and reported as a failure.
    void playAnewFrom(qint64 from, int tries = 0)
    {
        const QUrl source = m_player->source().isEmpty() ? m_reloadSource : m_player->source();
        m_seekOnLoad = from;
        m_reloading = true;
        m_player->setSource(QUrl());
        m_reloading = false;
        m_soundStarted = true;
        watchLoadToPlay(source, from, tries, kReloadWithinMs);
        // Given back once the player has let go of it.
        QMetaObject::invokeMethod(
            this,
            [this, source] {
                if (gone || !m_player || !m_playOnLoad || !m_player->source().isEmpty())
                    return;
                m_reloading = true;
                m_player->setSource(source);
                m_reloading = false;
            },
            Qt::QueuedConnection);
    }
    // The load of `source`, to be played from `from` ms once it has loaded, is
    // watched: one that has not come within `withinMs` is loaded again
    // (reloadOverdue), `tries` times having been loaded again already.
    void watchLoadToPlay(const QUrl& source, qint64 from, int tries, int withinMs)
    {
        m_reloadSource = source;
        m_reloadFrom = from;
        m_reloadTries = tries;
        m_playOnLoad = true;
        m_reloadWatch->start(withinMs);
    }
    void reloadOverdue()
    {
        if (gone || !m_player || !m_playOnLoad)
            return;
        if (m_reloadTries < kReloadTries) {
            playAnewFrom(m_reloadFrom, m_reloadTries + 1);
            return;
        }
        qWarning("Movies and sounds: \"%s\" could not be loaded again to be played",
                 qPrintable(m_reloadSource.fileName()));
        m_playOnLoad = false;
        m_broken = true;
        m_asked = false;
        letGoOfTheSink();
        emit failed(m_done);
    }

    // On a busy machine Qt's player now and then reports a movie played to its end
    // the moment it starts, having played nothing (its position still where it
    // began, far from its length): the student pressed Play and hears nothing. A
    // movie loaded and played at once (the start sound) can stop so before it has
    // even learnt its length, when the file's parser found nothing linked behind it
    // yet (GStreamer's "streaming stopped, reason not-linked"). Such an end is no
    // news: the movie is played anew from where it stood, kEarlyEndReplays times at
    // most for each Play; an early end after that is reported as the end it claims
    // to be. True while the reports of such an end are swallowed, until it plays
    // again.
    bool endedEarly()
    {
        if (m_endedEarly)
            return true;
        if (!m_wantPlay || m_playedAgain >= kEarlyEndReplays || m_player->error() != QMediaPlayer::NoError
            || m_player->mediaStatus() == QMediaPlayer::InvalidMedia)
            return false;
        const qint64 length = m_player->duration();
        const qint64 reached = m_player->position();
        if (length > 0 ? reached + kEarlyEndMs >= length : reached > 0)
            return false;
        m_endedEarly = true;
        ++m_playedAgain;
        // After the current report: the player is reporting from inside its pipeline.
        QMetaObject::invokeMethod(
            this,
            [this, reached] {
                if (!std::exchange(m_endedEarly, false) || gone || !m_player || !m_wantPlay)
                    return;
                playAnewFrom(reached);
            },
            Qt::QueuedConnection);
        return true;
    }

    // The movie was loaded and is held, or it plays: its output works (with sound,
    // or without).
    void outputWorks()
    {
        m_asked = false;
        m_retried = false;
        if (m_audio) {
            m_outputLost = false;
            soundLossTold() = false;
        }
    }

    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_audio = nullptr;
    QVideoSink* m_sink = nullptr;
    bool m_holdFirstFrame = false; // the next LoadedMedia pauses at the first frame
    bool m_soundStarted = false;   // played since the movie was loaded, stopped or played to its end
    int m_playedAgain = 0;         // played anew after an early end since the last Play
    bool m_endedEarly = false;     // an early end is swallowed and the movie about to play anew
    bool m_reloading = false;      // loading the movie anew: what the player reports is no news
    bool m_playOnLoad = false;     // loaded anew, to be played once it has loaded
    QUrl m_pendingSource;          // given, and not yet given to the player
    QTimer* m_reloadWatch = nullptr; // runs while a movie loads anew to be played
    QUrl m_reloadSource;           // the movie loading anew
    qint64 m_reloadFrom = 0;       // ms: where it is to play from
    int m_reloadTries = 0;         // loaded again since Play for want of its load
    qint64 m_seekOnLoad = 0;       // ms: where the movie loaded anew is to play from
    quint64 m_done = 0;            // the last request done
    float m_volume = 1.0f;
    bool m_wantPlay = false;       // the movie is to play
    bool m_asked = false;          // a movie was given or asked to play and has not loaded or played since
    bool m_broken = false;         // the player failed: the next request makes its output anew
    bool m_retried = false;        // the output was made anew for the latest request
    bool m_sourceLoaded = false;   // the movie given loaded once: a failure is not its file's
    bool m_outputLost = false;     // a movie that had loaded failed, and none has played with sound since
    bool m_renewing = false;
    bool m_failurePosted = false;
    std::unique_ptr<ShortLatency> m_latency; // from Play while the movie plays
    QTimer* m_sinkWait = nullptr;  // looks whether the sink runs at the short latency
    QElapsedTimer m_sinkWaiting;
    bool m_playHeld = false;       // Play waits for the sink
};

// The GUI side of one player.
class MediaEngine : public Engine {
public:
    MediaEngine(QWidget* parent, Host* host)
        : m_host(host)
    {
        m_view = new QWidget(parent);
        m_view->setObjectName(QStringLiteral("mediaView"));
        auto* layout = new QVBoxLayout(m_view);
        layout->setContentsMargins(0, 0, 0, 0);
        m_reports = new QObject;
        m_startWatch = new QTimer(m_reports);
        m_startWatch->setSingleShot(true);
        m_startWatch->setInterval(kStartWithinMs);
        QObject::connect(m_startWatch, &QTimer::timeout, m_reports, [this] { askTheServer(); });
        m_answerWatch = new QTimer(m_reports);
        m_answerWatch->setInterval(50);
        QObject::connect(m_answerWatch, &QTimer::timeout, m_reports, [this] { serverAnswered(); });

        m_worker = new Worker;
        m_worker->moveToThread(mediaThread());
        // Nothing that comes after the movie was given up counts.
        const auto report = [this](auto signal, auto what) {
            QObject::connect(
                m_worker, signal, m_reports,
                [this, what](auto... values) {
                    if (!m_givenUp)
                        what(values...);
                },
                Qt::QueuedConnection);
        };
        report(&Worker::made, [this] { makePicture(); });
        // A stop that a later request (still on its way) undoes is no news.
        report(&Worker::playbackState, [this](int state, quint64 asked) {
            if (state == QMediaPlayer::StoppedState && asked == m_asked)
                m_host->stopped();
        });
        report(&Worker::mediaStatus, [this](int status, bool hasVideo) { statusChanged(status, hasVideo); });
        report(&Worker::position, [this](qint64 ms) { moved(ms); });
        report(&Worker::duration, [this](qint64 ms) { m_duration = ms; });
        // So is a failure: what the player did before a later request (a stop that
        // failed on a lost sound output, reported after Play) is undone by it, and
        // the later request reports a failure of its own.
        report(&Worker::failed, [this](quint64 asked) {
            if (asked != m_asked)
                return;
            const bool wasLoading = std::exchange(m_loading, false);
            m_starting = false;
            watchStart();
            m_host->failed();
            if (wasLoading)
                m_host->loaded();
        });
        report(&Worker::framed, [this] { showFrame(); });
        report(&Worker::soundLost, [](const QString& name) {
            if (!soundLossTold().exchange(true))
                qWarning("Movies and sounds: the sound output was lost (the sound server went away and cannot be "
                         "reached again): \"%s\" plays without its sound",
                         qPrintable(name));
        });
        post([](Worker* w) { w->make(); });
        if (g_mediaUp)
            makePicture();
    }
    ~MediaEngine() override { abandon(); }

    QWidget* videoWidget() override { return m_view; }
    void setSource(const QString& path) override
    {
        // Another movie's picture size is not this one's.
        if (path != m_source) {
            m_videoSize = QSize();
            m_hasVideo = false;
        }
        m_source = path;
        m_position = 0;
        m_duration = 0;
        m_loading = !path.isEmpty();
        m_starting = false;
        watchStart();
        post([path, asked = ++m_asked](Worker* w) { w->setSource(path, asked); });
    }
    void play() override
    {
        m_starting = true;
        m_playedFrom = m_position;
        watchStart();
        post([asked = ++m_asked](Worker* w) { w->play(asked); });
    }
    void pause() override
    {
        m_starting = false;
        watchStart();
        post([asked = ++m_asked](Worker* w) { w->pause(asked); });
    }
    void stop() override
    {
        m_position = 0;
        m_starting = false;
        watchStart();
        post([asked = ++m_asked](Worker* w) { w->stop(asked); });
    }
    qint64 position() const override { return m_position; }
    qint64 duration() const override { return m_duration; }
    void setPosition(qint64 ms) override
    {
        m_position = ms;
        if (m_starting)
            m_playedFrom = ms;
        post([ms](Worker* w) { w->setPosition(ms); });
    }
    void setVolume(float volume) override
    {
        post([volume](Worker* w) { w->setVolume(volume); });
    }
    QSize videoSize() const override { return m_videoSize; }
    bool hasVideo() const override { return m_hasVideo; }
    bool loading() const override { return m_loading; }

    // Never waits: the worker is told to do nothing more and is torn down on its
    // thread, after what was posted to it before.
    void abandon() override
    {
        if (!m_worker)
            return;
        delete m_reports; // nothing reaches the host from here on
        m_reports = nullptr;
        m_serverCheck.reset();
        m_worker->gone = true;
        m_worker->deleteLater();
        m_worker = nullptr;
        delete m_view.data();
    }

private:
    template <typename F>
    void post(F what)
    {
        if (!m_worker)
            return;
        Worker* worker = m_worker;
        QMetaObject::invokeMethod(worker, [worker, what] { what(worker); }, Qt::QueuedConnection);
    }

    // The picture widget, once Qt Multimedia is up (see g_mediaUp).
    void makePicture()
    {
        if (m_picture || !m_view)
            return;
        m_picture = new QVideoWidget(m_view);
        m_view->layout()->addWidget(m_picture);
    }

    void showFrame()
    {
        QVideoFrame frame;
        {
            QMutexLocker lock(&m_worker->frameLock);
            frame = m_worker->frame;
            m_worker->framePosted = false;
        }
        if (m_picture)
            m_picture->videoSink()->setVideoFrame(frame);
        if (frame.isValid() && frame.size() != m_videoSize) {
            m_videoSize = frame.size();
            m_host->videoSizeChanged();
        }
    }

    void statusChanged(int status, bool hasVideo)
    {
        if (status != QMediaPlayer::NoMedia && status != QMediaPlayer::LoadingMedia)
            m_hasVideo = hasVideo;
        const bool wasLoading = m_loading;
        switch (status) {
        case QMediaPlayer::LoadedMedia:
        case QMediaPlayer::BufferingMedia:
        case QMediaPlayer::BufferedMedia:
            if (std::exchange(m_loading, false))
                silenceTold() = false;
            break;
        case QMediaPlayer::EndOfMedia:
            m_loading = false;
            if (std::exchange(m_starting, false))
                silenceTold() = false;
            break;
        case QMediaPlayer::InvalidMedia:
            m_loading = false;
            m_starting = false;
            break;
        default:
            break;
        }
        watchStart();
        if (wasLoading && !m_loading)
            m_host->loaded();
        if (status == QMediaPlayer::EndOfMedia && !hasVideo)
            m_host->soundEnded();
    }

    // The position moved while the movie was to play: it plays.
    void moved(qint64 ms)
    {
        m_position = ms;
        if (m_starting && ms > 0 && ms != m_playedFrom) {
            m_starting = false;
            silenceTold() = false;
            watchStart();
        }
    }

    // The watch runs while the movie is to load or to begin to play and has not; a
    // movie that does, or fails, ends it.
    void watchStart()
    {
        if (!m_loading && !m_starting)
            m_startWatch->stop();
        else if (!m_startWatch->isActive() && !m_serverCheck)
            m_startWatch->start();
    }

    // The watch ran out. Only a sound server that does not answer gives the movie
    // up: one that answers is slow to start it (a busy machine), and the movie is
    // waited for; its next request, if it comes first, is watched anew.
    void askTheServer()
    {
        m_serverCheck = std::make_unique<ServerCheck>();
        m_asking.start();
        m_answerWatch->start();
    }
    void serverAnswered()
    {
        const ServerCheck::Answer answer = m_serverCheck->answer();
        if (answer == ServerCheck::Answer::None && m_asking.elapsed() < kAnswerWithinMs)
            return;
        m_answerWatch->stop();
        m_serverCheck.reset();
        if (answer != ServerCheck::Answer::Yes && (m_loading || m_starting))
            giveUp();
    }

    void giveUp()
    {
        if (!std::exchange(silenceTold(), true))
            qWarning("Movies and sounds: \"%s\" did not start within %d seconds and is given up: the sound server "
                     "does not answer",
                     qPrintable(QFileInfo(m_source).fileName()), kStartWithinMs / 1000);
        m_loading = false;
        m_starting = false;
        m_givenUp = true;
        m_worker->gone = true;
        m_host->gaveUp();
    }

    Host* m_host;
    QString m_source;
    QPointer<QWidget> m_view;       // what the host shows: the picture widget comes into it
    QPointer<QVideoWidget> m_picture;
    QObject* m_reports = nullptr;   // the receiver of the worker's reports
    QTimer* m_startWatch = nullptr;
    QTimer* m_answerWatch = nullptr; // looks for the server's answer
    std::unique_ptr<ServerCheck> m_serverCheck; // asked once the watch ran out
    QElapsedTimer m_asking;
    Worker* m_worker = nullptr;
    qint64 m_position = 0;
    qint64 m_duration = 0;
    qint64 m_playedFrom = 0;        // the position when Play was asked for
    quint64 m_asked = 0;            // the number of the latest request
    QSize m_videoSize;
    bool m_hasVideo = false;        // the movie has a picture, as reported once it loaded
    bool m_loading = false;         // a movie was given and has not loaded yet
    bool m_starting = false;        // Play was asked for and the position has not moved yet
    bool m_givenUp = false;
};

} // namespace

extern "C" Q_DECL_EXPORT Engine* halvoran_create_media_engine(QWidget* parent, Host* host)
{
    return new MediaEngine(parent, host);
}

extern "C" Q_DECL_EXPORT bool halvoran_finish_media_engines(int waitMs)
{
    QThread* thread = threadSlot();
    finishThread(thread, waitMs);
    return !thread || thread->isFinished();
}

#include "media_engine.moc"
