/*
 * Records the tests' sink through its monitor with parec and measures the sound in the recording.
 * The free functions walk 16-bit mono samples in fixed windows, calling a window loud when its
 * root-mean-square reaches a threshold, and turn loud windows into stretches, pauses or a first
 * word in milliseconds. SinkRecording appends whatever parec writes to one byte array as output
 * arrives, and its measures pass that array to the free functions. start() must succeed before any
 * measure means anything. sinkLatencyMs asks pactl for the sink's configured latency, and
 * ServerHeldAtSeconds restarts the silent stream through a shell script.
 */
#include "sinkrecording.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace testsupport {

namespace {

// The sink of the tests' sound server.
const QString kSinkMonitor = QStringLiteral("halvoran_null.monitor");
// 16000 * 20 / 1000 = 320 samples per window.
constexpr int kWindow = kSinkRate * kSoundWindowMs / 1000;

// Louder than a whisper: a word's quiet parts (an "s", a "t") are not.
constexpr double kWhisper = 300;
// Louder than the pause flite makes between sentences (its noise stays near 25):
// every part of a word is.
constexpr double kPause = 100;

// The caller must leave `window` samples from the pointer on. Squares are summed in double, so
// nothing overflows. A window of samples all at ±400 has RMS 400: loud against 300. At ±50 it
// passes neither 300 nor 100.
bool loudWindow(const qint16* samples, double than = kWhisper, int window = kWindow)
{
    double sum = 0;
    for (int i = 0; i < window; ++i)
        sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / window) >= than;
}

} // namespace

QList<QPair<qint64, qint64>> soundStretches(const qint16* samples, qint64 count, qint64 fromMs)
{
    // A loud window starting less than 250 ms after the last stretch's end extends that stretch.
    // Loud windows at 0 and 200 ms give one stretch, 0-220; at 0 and 300 ms they give two.
    constexpr qint64 kPauseMs = 250;
    QList<QPair<qint64, qint64>> found;
    // Only whole windows are tested, on a grid that starts at fromMs rather than at zero.
    for (qint64 at = fromMs * kSinkRate / 1000; at + kWindow <= count; at += kWindow) {
        if (!loudWindow(samples + at))
            continue;
        const qint64 startMs = at * 1000 / kSinkRate;
        if (!found.isEmpty() && startMs - found.last().second < kPauseMs)
            found.last().second = startMs + kSoundWindowMs;
        else
            found.append({startMs, startMs + kSoundWindowMs});
    }
    return found;
}

qint64 longestPause(const qint16* samples, qint64 count, qint64 fromMs, qint64 toMs, qint64* endsAt)
{
    const qint64 end = toMs < 0 ? count : std::min(count, toMs * kSinkRate / 1000);
    qint64 longest = 0;
    qint64 lastLoud = -1; // one past the last loud window, in samples
    for (qint64 at = fromMs * kSinkRate / 1000; at + kWindow <= end; at += kWindow) {
        if (!loudWindow(samples + at, kPause))
            continue;
        // A gap counts only between two loud windows, so silence before the first or after the
        // last is never a pause. Loud windows at 1000 and 1500 ms leave lastLoud at 1020 ms, a gap
        // of 480 ms. Only a strictly longer gap replaces the longest, and endsAt is written only
        // when one does.
        if (lastLoud >= 0 && at - lastLoud > longest * kSinkRate / 1000) {
            longest = (at - lastLoud) * 1000 / kSinkRate;
            if (endsAt)
                *endsAt = at * 1000 / kSinkRate;
        }
        lastLoud = at + kWindow;
    }
    return longest;
}

QList<QPair<qint64, qint64>> pauses(const qint16* samples, qint64 count, qint64 atLeastMs, qint64 fromMs,
                                    qint64 toMs, int windowMs)
{
    // A windowMs of 10 gives 160-sample windows, a finer step than the default 320.
    const int window = kSinkRate * windowMs / 1000;
    const qint64 end = toMs < 0 ? count : std::min(count, toMs * kSinkRate / 1000);
    QList<QPair<qint64, qint64>> found;
    qint64 lastLoud = -1; // one past the last loud window, in samples
    // A negative fromMs is clamped to sample 0.
    for (qint64 at = std::max<qint64>(0, fromMs * kSinkRate / 1000); at + window <= end; at += window) {
        if (!loudWindow(samples + at, kPause, window))
            continue;
        // Each gap kept runs from the end of one loud window to the start of the next.
        if (lastLoud >= 0 && (at - lastLoud) * 1000 / kSinkRate >= atLeastMs)
            found.append({lastLoud * 1000 / kSinkRate, at * 1000 / kSinkRate});
        lastLoud = at + window;
    }
    return found;
}

qint64 firstWordAt(const qint16* samples, qint64 count, qint64 fromMs)
{
    int run = 0;
    for (qint64 at = fromMs * kSinkRate / 1000; at + kWindow <= count; at += kWindow) {
        // A quiet window resets the run. Loud windows at 100, 120 and 140 ms return 100.
        run = loudWindow(samples + at) ? run + 1 : 0;
        if (run == 3)
            return (at - 2 * kWindow) * 1000 / kSinkRate;
    }
    return -1;
}

SinkRecording::SinkRecording(int rate, int latencyMs)
    : m_rate(rate)
    , m_latencyMs(latencyMs)
{
    // Output is taken only through the event loop or now(), so the recording grows only while the
    // test waits or polls.
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, [this] { take(); });
}

SinkRecording::~SinkRecording()
{
    m_process.kill();
    // The wait lets the killed process be reaped before m_process is destroyed.
    m_process.waitForFinished(2000);
}

void SinkRecording::take()
{
    const QByteArray more = m_process.readAllStandardOutput();
    if (more.isEmpty())
        return;
    m_data += more;
    // Updated only when bytes arrive. With the clock at 3000 ms and 2950 ms recorded, m_behind is
    // 50.
    m_behind = m_clock.elapsed() - ms();
}

qint64 SinkRecording::playingNow()
{
    // Output is drained first so m_behind is fresh. With m_behind at 50 and the clock at 4000, the
    // result is 3950 even if less has been handed over.
    now();
    return m_clock.elapsed() - m_behind;
}

bool SinkRecording::start()
{
    // The clock starts before the process, so m_behind also covers parec's startup.
    m_clock.start();
    m_process.start(QStringLiteral("parec"),
                    {QStringLiteral("-d"), kSinkMonitor, QStringLiteral("--raw"), QStringLiteral("--format=s16le"),
                     QStringLiteral("--rate=%1").arg(m_rate), QStringLiteral("--channels=1"),
                     QStringLiteral("--latency-msec=%1").arg(m_latencyMs)});
    if (!m_process.waitForStarted(3000))
        return false;
    QElapsedTimer waited;
    waited.start();
    // A tenth of a second.
    const int enough = m_rate / 10 * 2;
    // The wait allows five seconds plus twice the latency asked, since a recording that asks for
    // seconds gets its first bytes that late.
    while (m_data.size() < enough && waited.elapsed() < 5000 + 2 * m_latencyMs)
        QTest::qWait(10);
    return m_data.size() >= enough;
}

const qint16* SinkRecording::samples() const { return reinterpret_cast<const qint16*>(m_data.constData()); }
// A trailing odd byte is left out of the count.
qint64 SinkRecording::count() const { return m_data.size() / 2; }
// For example, 16000 samples at 16 kHz are 1000 ms.
qint64 SinkRecording::ms() const { return count() * 1000 / m_rate; }

qint64 SinkRecording::now()
{
    // A zero timeout polls for output already waiting, without blocking.
    m_process.waitForReadyRead(0);
    take();
    return ms();
}

QList<QPair<qint64, qint64>> SinkRecording::stretches(qint64 fromMs) const
{
    return soundStretches(samples(), count(), fromMs);
}

QString SinkRecording::describe(qint64 fromMs) const
{
    QStringList parts;
    for (const auto& s : stretches(fromMs))
        parts << QStringLiteral("%1-%2").arg(s.first).arg(s.second);
    return parts.join(QLatin1Char(' '));
}

qint64 SinkRecording::longestPause(qint64 fromMs, qint64 toMs, qint64* endsAt) const
{
    return testsupport::longestPause(samples(), count(), fromMs, toMs, endsAt);
}

qint64 SinkRecording::firstWordAt(qint64 fromMs) const
{
    return testsupport::firstWordAt(samples(), count(), fromMs);
}

QList<QPair<qint64, qint64>> SinkRecording::pauses(qint64 atLeastMs, qint64 fromMs, qint64 toMs, int windowMs) const
{
    return testsupport::pauses(samples(), count(), atLeastMs, fromMs, toMs, windowMs);
}

int SinkRecording::loudest(qint64 fromMs, qint64 toMs) const
{
    // Both ends are clamped to the recording, with `to` never below `from`, so an inverted or
    // out-of-range span gives 0.
    const qint64 from = std::clamp<qint64>(fromMs * m_rate / 1000, 0, count());
    const qint64 to = std::clamp<qint64>(toMs * m_rate / 1000, from, count());
    int most = 0;
    for (qint64 i = from; i < to; ++i)
        most = std::max(most, std::abs(int(samples()[i])));
    return most;
}

int SinkRecording::largestJump(qint64 fromMs, qint64 toMs) const
{
    // The span starts at sample 1 at least, because each sample is compared with the one before
    // it.
    const qint64 from = std::clamp<qint64>(fromMs * m_rate / 1000, 1, count());
    const qint64 to = std::clamp<qint64>(toMs * m_rate / 1000, from, count());
    int most = 0;
    for (qint64 i = from; i < to; ++i)
        most = std::max(most, std::abs(int(samples()[i]) - int(samples()[i - 1])));
    return most;
}

QString serverFolder()
{
    // A 'unix:' prefix is dropped, and the folder holding the socket path is returned.
    return QFileInfo(qEnvironmentVariable("PULSE_SERVER").remove(QStringLiteral("unix:"))).dir().path();
}

qint64 sinkLatencyMs()
{
    QProcess pactl;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL=C keeps pactl's labels in English, so 'Sink #', 'Name:' and 'Latency:' can be
    // matched.
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    pactl.setProcessEnvironment(env);
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("sinks")});
    if (!pactl.waitForFinished(5000))
        return -1;
    const QString listed = QString::fromUtf8(pactl.readAllStandardOutput());
    for (const QString& sink : listed.split(QStringLiteral("Sink #"), Qt::SkipEmptyParts)) {
        if (!sink.contains(QLatin1String("Name: halvoran_null")))
            continue;
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("Latency: \\d+ usec, configured (\\d+) usec")).match(sink);
        // The configured latency is returned, converted from usec to ms: 25000 usec gives 25. A
        // matching sink without that line gives -1.
        return m.hasMatch() ? m.captured(1).toLongLong() / 1000 : -1;
    }
    return -1;
}

namespace {

// The tests' silent stream played anew, asking the server for `ms`.
bool playSilenceAsking(int ms)
{
    // Only the script's exit code counts: 0 means the stream was restarted.
    return QProcess::execute(QStringLiteral("sh"),
                             {QStringLiteral(HALVORAN_SOURCE_DIR "/tests/support/soundserver.sh"),
                              QStringLiteral("silence"), serverFolder(), QString::number(ms)}) == 0;
}

} // namespace

ServerHeldAtSeconds::ServerHeldAtSeconds(bool wanted)
    : m_wanted(wanted)
{
    // The destructor asks 10 ms again whether or not this succeeded.
    if (m_wanted)
        m_done = playSilenceAsking(5000);
}

ServerHeldAtSeconds::~ServerHeldAtSeconds()
{
    if (m_wanted)
        playSilenceAsking(10);
}

} // namespace testsupport
