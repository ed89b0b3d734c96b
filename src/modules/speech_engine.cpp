// The speech module: flite turns each text into sound and the sound server plays
// it, both on one thread of the module's own, so that neither a long synthesis nor
// a slow or frozen sound server holds up the windows. Loaded by the program the
// first time it reads a text aloud (see toolkit/speech.cpp).
#include "toolkit/speechengine_bridge.h"

#include <flite.h>
#include <pulse/error.h>
#include <pulse/simple.h>

#include <QByteArray>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

extern "C" cst_voice* register_cmu_us_slt(const char* voxdir);

namespace {

using toolkit::speechengine::Engine;
using toolkit::speechengine::Host;

// The sound goes out in pieces this long, so that a stop is heard within one of
// them; the server holds little more than a piece ahead, so that the end of a text
// (drain) and a stop (flush) come quickly.
constexpr int kPieceMs = 20;
constexpr int kServerBufferMs = 200;
// A connection to the sound server is kept while texts follow one another and
// closed after this long without one, so that the sound device is left free.
constexpr auto kKeepConnection = std::chrono::seconds(2);
// Samples quieter than this throughout are silence: flite gives a short silence for
// a text without a word in it (" .").
constexpr int kAudible = 64;

bool audible(const cst_wave* wave)
{
    if (!wave)
        return false;
    const short* s = wave->samples;
    return std::any_of(s, s + wave->num_samples, [](short v) { return std::abs(int(v)) > kAudible; });
}

class SoundEngine : public Engine {
public:
    SoundEngine() { std::thread([this] { run(); }).detach(); }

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
        std::lock_guard lock(m_mutex);
        if (m_waiting)
            finishedLocked(m_waitingText, false, QString());
        m_waiting = true;
        m_waitingText = text;
        m_waitingWords = words.toUtf8();
        m_wake.notify_one();
    }

    void stop(quint64 text) override
    {
        std::lock_guard lock(m_mutex);
        if (m_waiting && m_waitingText == text) {
            m_waiting = false;
            finishedLocked(text, false, QString());
        } else if (m_current == text) {
            m_stopRequest.store(text);
        }
    }

private:
    void finishedLocked(quint64 text, bool played, const QString& failure)
    {
        if (m_host)
            m_host->finished(text, played, failure);
    }
    bool stopped(quint64 text) const { return m_stopRequest.load() == text; }

    // The engine's thread: one text after another, for as long as the process lives.
    void run()
    {
        flite_init();
        cst_voice* voice = register_cmu_us_slt(nullptr);
        for (;;) {
            quint64 text = 0;
            QByteArray words;
            {
                std::unique_lock lock(m_mutex);
                const auto hasText = [this] { return m_waiting; };
                if (!m_out) {
                    m_wake.wait(lock, hasText);
                } else if (!m_wake.wait_for(lock, kKeepConnection, hasText)) {
                    lock.unlock();
                    disconnect();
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
                played = speakNow(voice, text, words, &failure);
            else
                failure = QStringLiteral("the flite voice could not be loaded");
            std::lock_guard lock(m_mutex);
            m_current = 0;
            finishedLocked(text, played, failure);
        }
    }

    // True when the text's sound was played to its end.
    bool speakNow(cst_voice* voice, quint64 text, const QByteArray& words, QString* failure)
    {
        // Without a sound server there is nothing to synthesise for: the text is
        // through at once.
        if (!connect(m_rate ? m_rate : 16000, failure))
            return false;
        cst_wave* wave = flite_text_to_wave(words.constData(), voice);
        bool played = false;
        if (!stopped(text) && audible(wave) && connect(wave->sample_rate, failure))
            played = play(wave, text, failure);
        if (wave)
            delete_wave(wave);
        return played;
    }

    bool connect(int rate, QString* failure)
    {
        if (m_out && m_rate == rate)
            return true;
        disconnect();
        pa_sample_spec sound{};
        sound.format = PA_SAMPLE_S16NE;
        sound.rate = uint32_t(rate);
        sound.channels = 1;
        pa_buffer_attr buffer;
        buffer.maxlength = uint32_t(-1);
        buffer.tlength = uint32_t(pa_usec_to_bytes(kServerBufferMs * 1000, &sound));
        buffer.prebuf = uint32_t(-1);
        buffer.minreq = uint32_t(-1);
        buffer.fragsize = uint32_t(-1);
        int error = 0;
        m_out = pa_simple_new(nullptr, "Halvoran Lernwise", PA_STREAM_PLAYBACK, nullptr, "Reading aloud", &sound,
                              nullptr, &buffer, &error);
        if (!m_out) {
            *failure = QStringLiteral("no sound output: %1").arg(QString::fromUtf8(pa_strerror(error)));
            return false;
        }
        m_rate = rate;
        return true;
    }

    void disconnect()
    {
        if (m_out)
            pa_simple_free(m_out);
        m_out = nullptr;
        m_rate = 0;
    }

    bool play(const cst_wave* wave, quint64 text, QString* failure)
    {
        {
            std::lock_guard lock(m_mutex);
            if (m_host)
                m_host->started(text, qint64(wave->num_samples) * 1000 / wave->sample_rate);
        }
        const int piece = std::max(1, wave->sample_rate * kPieceMs / 1000);
        int error = 0;
        const auto outputFailed = [&] {
            *failure = QStringLiteral("the sound output failed: %1").arg(QString::fromUtf8(pa_strerror(error)));
            disconnect();
            return false;
        };
        for (int at = 0; at < wave->num_samples; at += piece) {
            if (stopped(text)) {
                pa_simple_flush(m_out, &error);
                return false;
            }
            const int count = std::min(piece, wave->num_samples - at);
            if (pa_simple_write(m_out, wave->samples + at, size_t(count) * sizeof(short), &error) < 0)
                return outputFailed();
        }
        // What the server still holds is played before the text counts as heard.
        if (pa_simple_drain(m_out, &error) < 0)
            return outputFailed();
        return !stopped(text);
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    Host* m_host = nullptr;
    bool m_waiting = false;
    quint64 m_waitingText = 0;
    QByteArray m_waitingWords;
    quint64 m_current = 0;
    std::atomic<quint64> m_stopRequest{0};
    // Used on the engine's thread only.
    pa_simple* m_out = nullptr;
    int m_rate = 0;
};

} // namespace

extern "C" Q_DECL_EXPORT Engine* halvoran_speech_engine()
{
    static Engine* const engine = new SoundEngine;
    return engine;
}
