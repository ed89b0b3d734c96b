#pragma once
// What the sink of the tests' sound server plays (tests/support/soundserver.sh
// starts it; PULSE_SERVER names it), recorded from its monitor as 16 kHz mono
// samples, and the stretches of sound in it.
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QString>

namespace testsupport {

inline constexpr int kSinkRate = 16000;
// Sound is looked for in windows this long.
inline constexpr int kSoundWindowMs = 20;

// Stretches of sound in 16 kHz samples from `fromMs` on, as [start, end) in ms:
// 20 ms windows louder than a whisper, joined across pauses shorter than the pause
// between two texts (at least a third of a second: the silence flite puts at a
// text's ends).
QList<QPair<qint64, qint64>> soundStretches(const qint16* samples, qint64 count, qint64 fromMs = 0);

// The longest silence between two sounds in 16 kHz samples from `fromMs` to `toMs`
// (to their end when negative), in ms, with where it ends in `endsAt`: the longest
// run of 20 ms windows no louder than flite's pause between two sentences, with a
// louder one on each side.
qint64 longestPause(const qint16* samples, qint64 count, qint64 fromMs = 0, qint64 toMs = -1,
                    qint64* endsAt = nullptr);

// The silences between two sounds in 16 kHz samples from `fromMs` to `toMs` (to
// their end when negative) that last at least `atLeastMs`, as [start, end) in ms,
// measured as longestPause() measures them but in windows `windowMs` long (shorter
// ones tell a short pause from none).
QList<QPair<qint64, qint64>> pauses(const qint16* samples, qint64 count, qint64 atLeastMs, qint64 fromMs = 0,
                                    qint64 toMs = -1, int windowMs = kSoundWindowMs);

// Where the first word after `fromMs` begins: the first of at least three windows
// in a row louder than a whisper (a click fills one or two); -1 when there is none.
qint64 firstWordAt(const qint16* samples, qint64 count, qint64 fromMs = 0);

// The latency a recording asks of the server unless told otherwise: low, so that
// what is recorded comes at once, and the server, which runs at the lowest latency
// any of its clients asks for, plays everything at a few milliseconds.
inline constexpr int kRecordLatencyMs = 20;

// Recorded at 16 kHz unless told otherwise. At another rate (the sink's own 48 kHz,
// where a sound cut off in its loud part stands out from a voice's own steps) only
// the measures of single samples hold: ms, loudest and largestJump. A recording that
// asks for a latency of seconds leaves the server at the one its other clients ask
// for; what it records comes that much later.
class SinkRecording {
public:
    explicit SinkRecording(int rate = kSinkRate, int latencyMs = kRecordLatencyMs);
    ~SinkRecording();
    // Starts recording; false when no sound comes (the sink plays silence all the
    // time, so the recording runs once bytes come).
    bool start();
    // How long has been recorded: where the sink is now.
    qint64 ms() const;
    // As ms(), with what the recorder has handed over and the windows' thread has
    // not yet taken (on a busy machine, many milliseconds of it) taken first.
    qint64 now();
    // Where in the recording the sound the sink plays now will be, also when it
    // has not come yet (a recording that asks for seconds gets it that late): the
    // recording runs with the clock from where its last handing over left it (a
    // sink that changes its latency moves the recording against the clock).
    qint64 playingNow();

    QList<QPair<qint64, qint64>> stretches(qint64 fromMs = 0) const;
    QString describe(qint64 fromMs = 0) const;
    qint64 longestPause(qint64 fromMs = 0, qint64 toMs = -1, qint64* endsAt = nullptr) const;
    // Where the first word after `fromMs` begins: the first of at least three
    // windows in a row louder than a whisper (a click fills one or two); -1 when
    // none has been recorded.
    qint64 firstWordAt(qint64 fromMs) const;
    // The largest magnitude of a sample in [fromMs, toMs).
    int loudest(qint64 fromMs, qint64 toMs) const;
    // The largest difference between two samples in a row in [fromMs, toMs): a sound
    // cut off in its loud part jumps further than a voice's own samples do.
    int largestJump(qint64 fromMs, qint64 toMs) const;
    QList<QPair<qint64, qint64>> pauses(qint64 atLeastMs, qint64 fromMs = 0, qint64 toMs = -1,
                                        int windowMs = kSoundWindowMs) const;

private:
    const qint16* samples() const;
    qint64 count() const;
    const int m_rate;
    const int m_latencyMs;
    QProcess m_process;
    QByteArray m_data;
    QElapsedTimer m_clock;
    // The clock less the recording's length at the last handing over.
    qint64 m_behind = 0;
    void take();
};

// The folder the tests' sound server runs in, beside its socket (PULSE_SERVER).
QString serverFolder();

// The latency the tests' sink runs at now, as the server has configured it, in ms
// (-1 when the server does not say).
qint64 sinkLatencyMs();

// While it lives, the tests' silent stream asks the server for a latency of
// seconds instead of 10 ms, as a recorder or another program's player can hold a
// desktop's server (a player's 5 s leave its sink at about 2.5 s): the server then
// runs at the latency the program's own streams ask for, as it does when the
// program is its only client (a recording that asks for 2 s keeps it there). Not
// `wanted`, it leaves the server as it is.
class ServerHeldAtSeconds {
public:
    explicit ServerHeldAtSeconds(bool wanted = true);
    ~ServerHeldAtSeconds();
    ServerHeldAtSeconds(const ServerHeldAtSeconds&) = delete;
    ServerHeldAtSeconds& operator=(const ServerHeldAtSeconds&) = delete;
    bool done() const { return !m_wanted || m_done; }

private:
    const bool m_wanted;
    bool m_done = false;
};

} // namespace testsupport
