// The speech module: flite turns each text into sound and the sound server plays
// it, on one thread of the module's own, so that neither a long synthesis nor a
// slow or frozen sound server holds up the windows. Loaded by the program the
// first time it reads a text aloud (see toolkit/speech.cpp).
#include "toolkit/speechengine_bridge.h"
#include "toolkit/speechpieces.h"

#include <flite.h>
#include <pulse/pulseaudio.h>

#include <QString>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

extern "C" cst_voice* register_cmu_us_slt(const char* voxdir);

namespace {

using toolkit::speechengine::Engine;
using toolkit::speechengine::Host;
using toolkit::speechengine::Join;

// flite hands its sound over in slices about this long as it makes them.
constexpr int kSliceMs = 20;
// The sound server holds up to this much sound ahead of what is heard, so that a
// busy machine can keep the reading thread from running for a second or more
// without a break in the sound (the server's own default, which its players use).
// A stop throws away what it holds, so it is never heard after a stop.
constexpr int kServerBufferMs = 2000;
// The sound starts once the server holds this much of it (or the text is all there).
constexpr int kStartAfterMs = 200;
// The sound server takes the sound to its sink this much at a time: the sink runs
// at this latency, whatever the buffer. A server runs at the lowest latency any of
// its clients asks for, and with no other client at the one the program's stream
// asks for: had it asked for seconds (the buffer's length, as a stream asks by
// default), the sink would take seconds of sound at a time, more than the stream
// holds when it starts, and the stream would run dry at once and lose what comes
// after, and a stop would be heard seconds late.
constexpr int kSinkTakesMs = 20;
// A connection to the sound server is kept while texts follow one another and
// closed after this long without one, so that the sound device is left free.
constexpr auto kKeepConnection = std::chrono::seconds(2);
// Samples quieter than this throughout are silence: flite gives a short silence for
// a text without a word in it (" .").
constexpr int kAudible = 64;
// The rate the voice speaks at; another one is followed once it is seen.
constexpr int kVoiceRate = 16000;
// Where a sentence too long for one piece is cut between two words, flite ends the
// piece before the cut as it ends a sentence and begins the piece after it as it
// begins one, each with a pause of about a fifth of a second; together they would
// be heard as a stop in the middle of the sentence. Of each, only this much is
// kept, so that the words on either side meet as two words inside a sentence do
// (their own quiet parts, a closing "s" or the hold before a "k", make the gap
// between them).
constexpr int kJoinPauseMs = 10;
// Where flite pauses between two pieces (after a sentence, a comma), each is made
// with this many words of the other beside it (see read()).
constexpr int kJoinContextWords = 3;
// A stopped text's sound is not cut off where it is heard, which clicks as loud as
// the voice is there: from this long after the sample being heard it fades out
// over kFadeMs, and its stream is closed once the fade has been heard. The first
// leaves the server time to take the fade before it plays that far, also where a
// loaded machine keeps the fade's way to the server (this thread, then the client
// library's) waiting some tens of milliseconds.
constexpr int kFadeAfterMs = 40;
constexpr int kFadeMs = 10;
// A server that has not told within this long what it plays (frozen, or slow on a
// loaded machine) is taken to play on as it last told, and the fade is written from
// there; a frozen one plays nothing of it meanwhile, and the stream is thrown away
// with it.
constexpr auto kFadeAnswer = std::chrono::milliseconds(50);

bool audible(const short* s, int count)
{
    return std::any_of(s, s + count, [](short v) { return std::abs(int(v)) > kAudible; });
}

// The sound server, reached through its client library's own thread (a threaded
// main loop). No call here waits on the server without also giving up at once when
// `cancelled` turns true: a frozen server holds up a text only until it is stopped.
// Whoever changes what `cancelled` answers calls wake().
class SoundOutput {
public:
    enum class Result { Done, Cancelled, Failed };
    using Cancelled = bool (*)(void* owner);

    SoundOutput(Cancelled cancelled, void* owner)
        : m_loop(pa_threaded_mainloop_new())
        , m_cancelled(cancelled)
        , m_owner(owner)
    {
        if (m_loop)
            pa_threaded_mainloop_start(m_loop);
    }

    void wake()
    {
        if (!m_loop)
            return;
        pa_threaded_mainloop_lock(m_loop);
        pa_threaded_mainloop_signal(m_loop, 0);
        pa_threaded_mainloop_unlock(m_loop);
    }

    // A connection to the server is kept (it may have been lost since).
    bool isOpen() const { return m_context != nullptr; }
    int rate() const { return m_rate; }
    // There is a stream, and neither it nor its connection has been lost (the server
    // restarted, say).
    bool alive()
    {
        if (!m_loop)
            return false;
        Locked locked(m_loop);
        const Using using_(this);
        return aliveLocked();
    }

    // A new stream at `rate`, on the kept connection while the server still has it,
    // or else on a new one.
    Result open(int rate, QString* failure)
    {
        if (!m_loop) {
            *failure = QStringLiteral("no sound output: the sound server's client could not start");
            return Result::Failed;
        }
        Locked locked(m_loop);
        const Using using_(this);
        closeStreamLocked();
        if (!m_context || pa_context_get_state(m_context) != PA_CONTEXT_READY) {
            closeLocked();
            m_context = pa_context_new(pa_threaded_mainloop_get_api(m_loop), "Halvoran Lernwise");
            if (!m_context) {
                *failure = QStringLiteral("no sound output: the sound server's client could not start");
                return Result::Failed;
            }
            pa_context_set_state_callback(m_context, &SoundOutput::changed, this);
            if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0)
                return refusedLocked(failure);
            if (const Result r =
                    readyLocked(m_context, pa_context_get_state, PA_CONTEXT_READY, PA_CONTEXT_IS_GOOD, failure);
                r != Result::Done)
                return r;
        }
        pa_sample_spec sound{};
        sound.format = PA_SAMPLE_S16NE;
        sound.rate = uint32_t(rate);
        sound.channels = 1;
        m_stream = pa_stream_new(m_context, "Reading aloud", &sound, nullptr);
        if (!m_stream)
            return refusedLocked(failure);
        pa_stream_set_state_callback(m_stream, &SoundOutput::streamChanged, this);
        pa_stream_set_write_callback(m_stream, &SoundOutput::writable, this);
        pa_buffer_attr buffer;
        buffer.maxlength = uint32_t(-1);
        buffer.tlength = uint32_t(pa_usec_to_bytes(pa_usec_t(kServerBufferMs) * 1000, &sound));
        buffer.prebuf = uint32_t(pa_usec_to_bytes(pa_usec_t(kStartAfterMs) * 1000, &sound));
        buffer.minreq = uint32_t(pa_usec_to_bytes(pa_usec_t(kSinkTakesMs) * 1000, &sound));
        buffer.fragsize = uint32_t(-1);
        // Early requests: the sink runs at the latency of one request (minreq).
        // Interpolated timing, kept up to date by the library: what is heard is known
        // at the moment a stop fades it out, not only as of the server's last answer,
        // which a loaded machine may have taken tens of milliseconds to read.
        const auto flags = pa_stream_flags_t(PA_STREAM_EARLY_REQUESTS | PA_STREAM_INTERPOLATE_TIMING |
                                             PA_STREAM_AUTO_TIMING_UPDATE);
        if (pa_stream_connect_playback(m_stream, nullptr, &buffer, flags, nullptr, nullptr) < 0)
            return refusedLocked(failure);
        if (const Result r = readyLocked(m_stream, pa_stream_get_state, PA_STREAM_READY, PA_STREAM_IS_GOOD, failure);
            r != Result::Done)
            return r;
        if (const Result r = startLateEnoughLocked(failure); r != Result::Done)
            return r;
        m_rate = rate;
        return Result::Done;
    }

    void close()
    {
        if (!m_loop)
            return;
        Locked locked(m_loop);
        const Using using_(this);
        closeLocked();
    }

    // Hands `count` samples to the server as it has room for them. On a stop, the
    // stream is dropped with what the server holds of it.
    Result write(const short* samples, int count, QString* failure)
    {
        Locked locked(m_loop);
        const Using using_(this);
        while (count > 0) {
            if (m_cancelled(m_owner)) {
                dropLocked();
                return Result::Cancelled;
            }
            if (!aliveLocked())
                return failed(failure);
            const size_t room = pa_stream_writable_size(m_stream);
            if (room == size_t(-1))
                return failed(failure);
            if (room < sizeof(short)) {
                pa_threaded_mainloop_wait(m_loop);
                continue;
            }
            const int n = int(std::min<size_t>(room / sizeof(short), size_t(count)));
            if (pa_stream_write(m_stream, samples, size_t(n) * sizeof(short), nullptr, 0, PA_SEEK_RELATIVE) < 0)
                return failed(failure);
            rememberLocked(samples, n);
            samples += n;
            count -= n;
        }
        return Result::Done;
    }

    // Waits until what the server holds has been played.
    Result drain(QString* failure)
    {
        Locked locked(m_loop);
        const Using using_(this);
        return awaitLocked(pa_stream_drain(m_stream, &SoundOutput::answered, this), failure);
    }

    // Waits for the server to answer: a server that does not (frozen) is sent no
    // sound of a text, which it would play once it goes on, however long after the
    // text was given up.
    Result answers(QString* failure)
    {
        Locked locked(m_loop);
        const Using using_(this);
        if (!aliveLocked())
            return failed(failure);
        return awaitLocked(pa_stream_update_timing_info(m_stream, &SoundOutput::answered, this), failure);
    }

    // Ends the sound with a short fade and throws away what the server holds and
    // the stream with it. A stream that was flushed and written to again sometimes
    // starts with a click: the next text gets a new one.
    void drop()
    {
        Locked locked(m_loop);
        const Using using_(this);
        dropLocked();
    }

    // Ends the sound as drop() does, from another thread than the reading one (the
    // program's end), where the reading thread is not using the output now (it is
    // making the next piece with flite, which can take a loaded machine half a
    // second, or it is idle): that thread would see the stop only afterwards. False
    // when it is using the output: it sees the stop there at once.
    bool dropFromOutside()
    {
        if (!m_loop)
            return false;
        Locked locked(m_loop);
        if (m_inUse > 0)
            return false;
        // The reading thread waits meanwhile (see Using), also while the fade is
        // being heard and the lock is let go.
        m_dropping = true;
        dropLocked();
        m_dropping = false;
        pa_threaded_mainloop_signal(m_loop, 0);
        return true;
    }

private:
    // The reading thread is using the output, with the lock held; it waits first
    // while another thread drops the sound.
    struct Using {
        explicit Using(SoundOutput* out)
            : out(out)
        {
            if (!out->m_loop)
                return;
            while (out->m_dropping)
                pa_threaded_mainloop_wait(out->m_loop);
            ++out->m_inUse;
        }
        ~Using()
        {
            if (out->m_loop)
                --out->m_inUse;
        }
        SoundOutput* out;
    };
    struct Locked {
        explicit Locked(pa_threaded_mainloop* loop)
            : loop(loop)
        {
            if (loop)
                pa_threaded_mainloop_lock(loop);
        }
        ~Locked()
        {
            if (loop)
                pa_threaded_mainloop_unlock(loop);
        }
        pa_threaded_mainloop* loop;
    };

    static void changed(pa_context*, void* self)
    {
        pa_threaded_mainloop_signal(static_cast<SoundOutput*>(self)->m_loop, 0);
    }
    static void streamChanged(pa_stream*, void* self)
    {
        pa_threaded_mainloop_signal(static_cast<SoundOutput*>(self)->m_loop, 0);
    }
    static void writable(pa_stream*, size_t, void* self)
    {
        pa_threaded_mainloop_signal(static_cast<SoundOutput*>(self)->m_loop, 0);
    }
    static void answered(pa_stream*, int success, void* self)
    {
        auto* out = static_cast<SoundOutput*>(self);
        out->m_answer = success ? 1 : 0;
        pa_threaded_mainloop_signal(out->m_loop, 0);
    }

    // Waits until the context or stream being connected is ready; a state it cannot
    // become ready from is a refusal, and a stop closes what was opened.
    template <typename Object, typename State>
    Result readyLocked(const Object* object, State (*stateOf)(const Object*), State ready, int (*good)(State),
                       QString* failure)
    {
        for (;;) {
            const State st = stateOf(object);
            if (st == ready)
                return Result::Done;
            if (!good(st))
                return refusedLocked(failure);
            if (m_cancelled(m_owner)) {
                closeLocked();
                return Result::Cancelled;
            }
            pa_threaded_mainloop_wait(m_loop);
        }
    }
    Result refusedLocked(QString* failure)
    {
        *failure = QStringLiteral("no sound output: %1").arg(errorText());
        closeLocked();
        return Result::Failed;
    }

    // Waits for the server's answer to `op`. On a stop, the stream is dropped with
    // what the server holds of it.
    Result awaitLocked(pa_operation* op, QString* failure)
    {
        if (!op)
            return failed(failure);
        m_answer = -1;
        Result result = Result::Done;
        while (m_answer < 0) {
            if (m_cancelled(m_owner)) {
                result = Result::Cancelled;
                break;
            }
            if (!aliveLocked()) {
                result = Result::Failed;
                break;
            }
            pa_threaded_mainloop_wait(m_loop);
        }
        if (pa_operation_get_state(op) == PA_OPERATION_RUNNING)
            pa_operation_cancel(op);
        pa_operation_unref(op);
        if (result == Result::Cancelled)
            dropLocked();
        else if (result == Result::Failed || m_answer == 0)
            return failed(failure);
        return result;
    }
    // A sink that cannot run as fast as asked (one of a fixed latency) takes more
    // sound at a time than kStartAfterMs: the stream starts only once it holds that
    // much, lest it run dry at once.
    Result startLateEnoughLocked(QString* failure)
    {
        if (const Result r = awaitLocked(pa_stream_update_timing_info(m_stream, &SoundOutput::answered, this), failure);
            r != Result::Done)
            return r;
        const pa_timing_info* timing = pa_stream_get_timing_info(m_stream);
        const pa_buffer_attr* attr = pa_stream_get_buffer_attr(m_stream);
        if (!timing || !attr)
            return Result::Done;
        const size_t takes =
            pa_usec_to_bytes(timing->configured_sink_usec, pa_stream_get_sample_spec(m_stream)) + attr->minreq;
        if (takes <= attr->prebuf)
            return Result::Done;
        pa_buffer_attr later = *attr;
        later.prebuf = uint32_t(std::min<size_t>(takes, attr->tlength));
        return awaitLocked(pa_stream_set_buffer_attr(m_stream, &later, &SoundOutput::answered, this), failure);
    }
    bool aliveLocked() const
    {
        return m_context && m_stream && pa_context_get_state(m_context) == PA_CONTEXT_READY &&
               pa_stream_get_state(m_stream) == PA_STREAM_READY;
    }
    QString errorText() const
    {
        return QString::fromUtf8(pa_strerror(m_context ? pa_context_errno(m_context) : PA_ERR_UNKNOWN));
    }
    Result failed(QString* failure)
    {
        *failure = QStringLiteral("the sound output failed: %1").arg(errorText());
        closeLocked();
        return Result::Failed;
    }
    void dropLocked()
    {
        if (aliveLocked()) {
            fadeLocked();
            if (pa_operation* op = pa_stream_flush(m_stream, nullptr, nullptr))
                pa_operation_unref(op);
        }
        closeStreamLocked();
    }

    // What was written to the stream is kept for as long as the server may hold it
    // unplayed, so that a stop can fade out the sound being heard.
    void rememberLocked(const short* samples, int count)
    {
        const size_t keep = size_t(m_rate) * (kServerBufferMs + 1000) / 1000;
        m_sent.insert(m_sent.end(), samples, samples + count);
        if (m_sent.size() > 2 * keep) {
            const size_t dropped = m_sent.size() - keep;
            m_sent.erase(m_sent.begin(), m_sent.begin() + qsizetype(dropped));
            m_sentFrom += qint64(dropped);
        }
    }
    // Asks the server what it plays now, and waits a little for the answer: one
    // that does not come soon (a frozen server, a loaded machine) leaves the
    // library's timing as it was last brought up to date, which it carries on by
    // the clock. False when the stream is gone.
    bool askWhatIsHeardLocked()
    {
        pa_operation* op = pa_stream_update_timing_info(m_stream, &SoundOutput::answered, this);
        if (!op)
            return false;
        m_answer = -1;
        const auto giveUp = std::chrono::steady_clock::now() + kFadeAnswer;
        while (m_answer < 0 && aliveLocked() && std::chrono::steady_clock::now() < giveUp)
            sleepLocked(std::chrono::milliseconds(1));
        if (pa_operation_get_state(op) == PA_OPERATION_RUNNING)
            pa_operation_cancel(op);
        pa_operation_unref(op);
        return aliveLocked();
    }
    // The sample of the stream being heard at this moment, carried on by the clock
    // from the server's last word on it; -1 when the server has not said, or plays
    // none of it (it has not started, or has run dry).
    qint64 heardNowLocked()
    {
        const pa_timing_info* timing = aliveLocked() ? pa_stream_get_timing_info(m_stream) : nullptr;
        pa_usec_t heard = 0;
        if (!timing || !timing->playing || pa_stream_get_time(m_stream, &heard) < 0)
            return -1;
        return qint64(heard * pa_usec_t(m_rate) / PA_USEC_PER_SEC);
    }
    // Writes over what the server holds from a moment after the sample being heard:
    // the same sound fading out, then silence; and waits until the fade has been
    // heard. The server plays what is written over at once, also where it has made
    // it ready for the sound card already.
    void fadeLocked()
    {
        if (m_rate <= 0 || m_sent.empty() || !askWhatIsHeardLocked())
            return;
        // Taken after the wait for the answer, which a starved thread may have
        // noticed late: the fade starts ahead of what is heard now, not of what was
        // heard when the server answered.
        const qint64 heard = heardNowLocked();
        if (heard < 0)
            return;
        const qint64 end = m_sentFrom + qint64(m_sent.size());
        const qint64 from = std::max(m_sentFrom, heard + qint64(m_rate) * kFadeAfterMs / 1000);
        if (from >= end)
            return;
        const qint64 fade = qint64(m_rate) * kFadeMs / 1000;
        std::vector<short> tail(size_t(end - from), 0);
        for (qint64 i = 0; i < fade && i < qint64(tail.size()); ++i) {
            const double gain = 0.5 * (1 + std::cos(M_PI * double(i + 1) / double(fade + 1)));
            tail[size_t(i)] = short(std::lround(m_sent[size_t(from - m_sentFrom + i)] * gain));
        }
        if (pa_stream_write(m_stream, tail.data(), tail.size() * sizeof(short), nullptr,
                            from * qint64(sizeof(short)), PA_SEEK_ABSOLUTE) < 0)
            return;
        sleepLocked(std::chrono::milliseconds((from + fade - heard) * 1000 / m_rate + 10));
    }
    // Lets the server's thread run meanwhile.
    void sleepLocked(std::chrono::milliseconds time)
    {
        pa_threaded_mainloop_unlock(m_loop);
        std::this_thread::sleep_for(time);
        pa_threaded_mainloop_lock(m_loop);
    }
    void closeStreamLocked()
    {
        if (m_stream) {
            pa_stream_set_state_callback(m_stream, nullptr, nullptr);
            pa_stream_set_write_callback(m_stream, nullptr, nullptr);
            pa_stream_disconnect(m_stream);
            pa_stream_unref(m_stream);
            m_stream = nullptr;
        }
        m_rate = 0;
        m_sent.clear();
        m_sentFrom = 0;
    }
    void closeLocked()
    {
        closeStreamLocked();
        if (m_context) {
            pa_context_set_state_callback(m_context, nullptr, nullptr);
            pa_context_disconnect(m_context);
            pa_context_unref(m_context);
            m_context = nullptr;
        }
    }

    pa_threaded_mainloop* const m_loop;
    const Cancelled m_cancelled;
    void* const m_owner;
    pa_context* m_context = nullptr;
    pa_stream* m_stream = nullptr;
    int m_rate = 0;
    int m_answer = -1; // to the operation waited for: 1 done, 0 refused, -1 not yet
    // With the lock: calls of the reading thread under way; another thread dropping
    // the sound.
    int m_inUse = 0;
    bool m_dropping = false;
    // The latest of what was written to the stream, from its sample m_sentFrom on.
    std::vector<short> m_sent;
    qint64 m_sentFrom = 0;
};

// Reads texts aloud: one at a time, each synthesised piece by piece with flite, its
// sound handed to the sound server slice by slice as flite makes it.
class FliteReader : public Engine {
public:
    FliteReader()
        : m_output([](void* self) { return static_cast<FliteReader*>(self)->abandoned(); }, this)
    {
        std::thread([this] { run(); }).detach();
    }

    void setHost(Host* host) override
    {
        std::lock_guard lock(m_mutex);
        m_host = host;
    }
    void dropHost(Host* host) override
    {
        std::lock_guard lock(m_mutex);
        if (m_host == host)
            m_host = nullptr;
    }

    void speak(quint64 text, const QString& words) override
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_waiting)
                finishedLocked(m_waitingText, false, QString());
            m_waiting = true;
            m_waitingText = text;
            m_waitingWords = words;
            m_wanted.store(text);
            m_wake.notify_one();
        }
        // The text before, if it still waits on the server, is given up now.
        m_output.wake();
    }

    void stop(quint64 text) override
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_waiting && m_waitingText == text) {
                m_waiting = false;
                finishedLocked(text, false, QString());
            }
            quint64 wanted = text;
            m_wanted.compare_exchange_strong(wanted, 0);
        }
        m_output.wake();
    }

    bool silence(int waitMs) override
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_waiting) {
                m_waiting = false;
                finishedLocked(m_waitingText, false, QString());
            }
            m_wanted.store(0);
        }
        // Where the reading thread is busy with flite, the sound is faded out from
        // here; the thread drops the text when it comes back.
        if (m_output.dropFromOutside())
            return true;
        m_output.wake();
        std::unique_lock lock(m_mutex);
        return m_idle.wait_for(lock, std::chrono::milliseconds(waitMs), [this] { return m_current.load() == 0; });
    }

private:
    // What is known of the text being read while flite makes its sound.
    struct Reading {
        FliteReader* reader;
        quint64 text;
        bool started = false; // its first sound went to the server
        bool retried = false; // a lost connection was opened again for it
        QString failure;
        // The piece being made: how it meets the piece before and the piece after;
        // once its first slice has come, the stretch of its sound that is played,
        // [from, to), in samples.
        Join before = Join::Apart;
        Join after = Join::Apart;
        // How many words of the piece before and of the piece after flite was given
        // with it (at a Pause join).
        int wordsBefore = 0;
        int wordsAfter = 0;
        bool bounded = false;
        int from = 0;
        int to = 0;
    };

    void finishedLocked(quint64 text, bool played, const QString& failure)
    {
        if (m_host)
            m_host->finished(text, played, failure);
    }
    // The text being read is no longer the one asked for: stopped, or another given.
    bool abandoned() const { return m_wanted.load() != m_current; }

    // The engine's thread: one text after another, for as long as the process lives.
    void run()
    {
        flite_init();
        cst_voice* voice = register_cmu_us_slt(nullptr);
        if (voice) {
            cst_audio_streaming_info* streaming = new_audio_streaming_info();
            streaming->min_buffsize = kVoiceRate * kSliceMs / 1000;
            streaming->asc = &FliteReader::made;
            feat_set(voice->features, "streaming_info", audio_streaming_info_val(streaming));
            m_streaming = streaming;
        }
        for (;;) {
            quint64 text = 0;
            QString words;
            {
                std::unique_lock lock(m_mutex);
                const auto hasText = [this] { return m_waiting; };
                if (!m_output.isOpen()) {
                    m_wake.wait(lock, hasText);
                } else if (!m_wake.wait_for(lock, kKeepConnection, hasText)) {
                    lock.unlock();
                    m_output.close();
                    continue;
                }
                m_waiting = false;
                text = m_waitingText;
                words.swap(m_waitingWords);
                m_current = text;
            }
            QString failure;
            bool played = false;
            if (voice)
                played = read(voice, text, words, &failure);
            else
                failure = QStringLiteral("the flite voice could not be loaded");
            std::lock_guard lock(m_mutex);
            m_current = 0;
            m_idle.notify_all();
            finishedLocked(text, played, failure);
        }
    }

    // True when the text's sound was played to its end.
    bool read(cst_voice* voice, quint64 text, const QString& words, QString* failure)
    {
        // The stream of the text before goes on only when that text was played to
        // its end; a stopped one was dropped. A stream or connection the server
        // dropped since (it restarted) is opened anew: the client library marks it
        // lost as soon as the server has gone. Without a sound server there is
        // nothing to synthesise for: the text is through at once.
        if (!m_output.alive() && m_output.open(kVoiceRate, failure) != SoundOutput::Result::Done)
            return false;
        if (m_output.answers(failure) != SoundOutput::Result::Done)
            return false;
        Reading reading{this, text, false, false, QString()};
        m_streaming->userdata = &reading;
        const QStringList pieces = toolkit::speechengine::piecesOf(words);
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            if (abandoned() || !reading.failure.isEmpty())
                break;
            using toolkit::speechengine::joinOf;
            reading.before = i > 0 ? joinOf(pieces[i - 1], pieces[i]) : Join::Apart;
            reading.after = i + 1 < pieces.size() ? joinOf(pieces[i], pieces[i + 1]) : Join::Apart;
            reading.bounded = false;
            // Where flite pauses between two pieces, each is given a few words of the
            // other, the piece before the first words after the join and the piece
            // after the last words before it: the pause flite makes then is the one
            // it makes reading on (not the longer one at the end of a text, nor its
            // start), and the words on either side are said as flite says them
            // reading on, the first word after a pause not as a text's first word.
            // The piece's sound ends where the words given after it begin and starts
            // where its own first word does (see bound()).
            QString piece = pieces[i];
            reading.wordsBefore = 0;
            reading.wordsAfter = 0;
            if (reading.before == Join::Pause) {
                const QStringList context = toolkit::speechengine::lastWordsOf(pieces[i - 1], kJoinContextWords);
                if (context.isEmpty()) {
                    reading.before = Join::Apart;
                } else {
                    piece = context.join(QLatin1Char(' ')) + QLatin1Char(' ') + piece;
                    reading.wordsBefore = int(context.size());
                }
            }
            if (reading.after == Join::Pause) {
                const QStringList next = toolkit::speechengine::firstWordsOf(pieces[i + 1], kJoinContextWords);
                if (next.isEmpty()) {
                    reading.after = Join::Apart;
                } else {
                    piece += QLatin1Char(' ') + next.join(QLatin1Char(' '));
                    reading.wordsAfter = int(next.size());
                }
            }
            if (cst_wave* wave = flite_text_to_wave(piece.toUtf8().constData(), voice))
                delete_wave(wave);
        }
        m_streaming->userdata = nullptr;
        if (!reading.failure.isEmpty()) {
            *failure = reading.failure;
            return false;
        }
        if (abandoned()) {
            if (reading.started)
                m_output.drop();
            return false;
        }
        // Nothing audible: nothing was played.
        if (!reading.started)
            return false;
        // What the server still holds is played before the text counts as heard.
        return m_output.drain(failure) == SoundOutput::Result::Done && !abandoned();
    }

    // flite's report of the next slice of a piece's sound: [start, start + size) of
    // `wave`, whose length is known from the piece's first slice on.
    static int made(const cst_wave* wave, int start, int size, int, cst_audio_streaming_info* streaming)
    {
        auto* reading = static_cast<Reading*>(streaming->userdata);
        if (!reading || !reading->reader->take(*reading, wave, start, size, streaming->utt))
            return CST_AUDIO_STREAM_STOP;
        return CST_AUDIO_STREAM_CONT;
    }

    // Where in the piece's sound its first word begins and its last word ends, in
    // samples, from the pauses flite puts at its two ends (-1 when not known).
    static std::pair<int, int> wordsOf(const cst_utterance* utt, int rate)
    {
        cst_relation* segments = utt ? utt_relation(utt, "Segment") : nullptr;
        const cst_item* first = segments ? relation_head(segments) : nullptr;
        const cst_item* last = segments ? relation_tail(segments) : nullptr;
        const auto pause = [](const cst_item* segment) {
            return segment && std::strcmp(item_feat_string(segment, "name"), "pau") == 0;
        };
        const auto at = [rate](const cst_item* segment) { return int(item_feat_float(segment, "end") * rate); };
        const int begins = pause(first) && first != last ? at(first) : -1;
        const int ends = pause(last) && item_prev(last) ? at(item_prev(last)) : -1;
        return {begins, ends};
    }

    // Where in the piece's sound the first word heard from its token `from` on
    // begins (tokens are the words flite was given, counted from 0), in samples;
    // -1 when none is heard.
    static int wordFrom(const cst_utterance* utt, int from, int rate)
    {
        cst_relation* tokens = utt ? utt_relation(utt, "Token") : nullptr;
        const cst_item* token = tokens ? relation_head(tokens) : nullptr;
        for (int i = 0; token && i < from; ++i)
            token = item_next(token);
        for (; token; token = item_next(token)) {
            for (const cst_item* word = item_daughter(token); word; word = item_next(word)) {
                const cst_item* segment = path_to_item(word, "R:SylStructure.daughter1.daughter1.R:Segment");
                if (segment)
                    return item_prev(segment) ? int(item_feat_float(item_prev(segment), "end") * rate) : 0;
            }
        }
        return -1;
    }
    static int tokenCount(const cst_utterance* utt)
    {
        cst_relation* tokens = utt ? utt_relation(utt, "Token") : nullptr;
        int n = 0;
        for (const cst_item* token = tokens ? relation_head(tokens) : nullptr; token; token = item_next(token))
            ++n;
        return n;
    }

    // The stretch of the piece's sound that is played: all of it, but where it
    // meets another piece. Between two words of a sentence, the pause that flite
    // puts at either side is cut down to kJoinPauseMs; where flite pauses when it
    // reads on, the piece before ends where the words given after it begin (after
    // the pause flite makes reading on) and the piece after begins where its own
    // first word does, after the words given before it and that pause.
    static void bound(Reading& reading, const cst_wave* wave, const cst_utterance* utt)
    {
        reading.bounded = true;
        reading.from = 0;
        reading.to = INT_MAX;
        if (reading.before == Join::Apart && reading.after == Join::Apart)
            return;
        const int kept = kJoinPauseMs * wave->sample_rate / 1000;
        const auto [begins, ends] = wordsOf(utt, wave->sample_rate);
        if (reading.before == Join::Word && begins > 0) {
            reading.from = std::max(0, begins - kept);
        } else if (reading.before == Join::Pause) {
            // A piece with no word of its own heard plays nothing (the words before
            // it were heard with the piece before).
            const int own = wordFrom(utt, reading.wordsBefore, wave->sample_rate);
            reading.from = own >= 0 ? own : wave->num_samples;
        }
        if (reading.after == Join::Word && ends > reading.from) {
            reading.to = ends + kept;
        } else if (reading.after == Join::Pause) {
            // Words given after it that are not heard leave the piece's own end.
            const int next = wordFrom(utt, tokenCount(utt) - reading.wordsAfter, wave->sample_rate);
            if (next > reading.from)
                reading.to = next;
        }
    }
    // How long the stretch of the piece's sound that is played lasts.
    static qint64 playedMs(const Reading& reading, const cst_wave* wave)
    {
        const int samples = std::min(reading.to, wave->num_samples) - reading.from;
        return qint64(std::max(0, samples)) * 1000 / std::max(1, wave->sample_rate);
    }

    // False when the text is to be read no further.
    bool take(Reading& reading, const cst_wave* wave, int start, int size, const cst_utterance* utt)
    {
        if (abandoned())
            return false;
        if (!reading.bounded) {
            bound(reading, wave, utt);
            if (reading.started) {
                const qint64 pieceMs = playedMs(reading, wave);
                report([&](Host* host) { host->extended(reading.text, pieceMs); });
            }
        }
        int from = std::max(start, reading.from);
        const int to = std::min(start + size, reading.to);
        if (from >= to)
            return true;
        if (!reading.started) {
            // The silence before the text's first word is held back until a word
            // comes: a text with none is never played.
            if (!audible(wave->samples + from, to - from))
                return true;
            from = reading.from;
        }
        for (;;) {
            if (m_output.rate() != wave->sample_rate && !reading.started &&
                m_output.open(wave->sample_rate, &reading.failure) != SoundOutput::Result::Done)
                return false;
            QString failure;
            const auto result = m_output.write(wave->samples + from, to - from, &failure);
            if (result == SoundOutput::Result::Cancelled)
                return false;
            if (result == SoundOutput::Result::Done)
                break;
            // The connection was lost before any of this text's sound went out
            // (while its first piece was made): once, a new one is opened and the
            // text played on it.
            if (reading.started || reading.retried) {
                reading.failure = failure;
                return false;
            }
            reading.retried = true;
            if (m_output.open(wave->sample_rate, &reading.failure) != SoundOutput::Result::Done)
                return false;
        }
        if (!reading.started) {
            reading.started = true;
            const qint64 pieceMs = playedMs(reading, wave);
            report([&](Host* host) { host->started(reading.text, pieceMs); });
        }
        return true;
    }

    template <typename F> void report(F tell)
    {
        std::lock_guard lock(m_mutex);
        if (m_host)
            tell(m_host);
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    // Told when the text being read is through (silence() waits for it).
    std::condition_variable m_idle;
    Host* m_host = nullptr;
    bool m_waiting = false;
    quint64 m_waitingText = 0;
    QString m_waitingWords;
    // The text asked for last and not stopped; 0 for none.
    std::atomic<quint64> m_wanted{0};
    // The text the engine's thread is reading; 0 for none.
    std::atomic<quint64> m_current{0};
    SoundOutput m_output;
    // Used on the engine's thread only.
    cst_audio_streaming_info* m_streaming = nullptr;
};

} // namespace

extern "C" Q_DECL_EXPORT Engine* halvoran_speech_engine()
{
    static Engine* const engine = new FliteReader;
    return engine;
}
