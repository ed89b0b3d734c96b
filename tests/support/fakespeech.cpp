/*
 * Each request is run by later() as a queued call, in the order made. start() reports Speaking and
 * starts the single-shot m_endTimer for durationMs × pieces; its timeout ends the text into
 * completed. stop() and a new text end it into interrupted instead. end() does nothing while
 * nothing is spoken, so a queued stop after a text has ended records nothing.
 */
#include "fakespeech.h"

#include <algorithm>

namespace testsupport {

namespace {
bool pronounceable(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
}
} // namespace

FakeSpeechEngine::FakeSpeechEngine(int duration)
    : durationMs(duration)
{
    m_endTimer.setSingleShot(true);
    QObject::connect(&m_endTimer, &QTimer::timeout, this, [this] { end(completed); });
}

void FakeSpeechEngine::install()
{
    toolkit::Speech::useRecorder(false);
    toolkit::Speech::setEngine(this);
    m_installed = true;
}

FakeSpeechEngine::~FakeSpeechEngine()
{
    if (m_installed) {
        toolkit::Speech::setEngine(nullptr);
        toolkit::Speech::useRecorder(true);
    }
}

void FakeSpeechEngine::later(std::function<void()> step)
{
    QMetaObject::invokeMethod(this, std::move(step), Qt::QueuedConnection);
}

void FakeSpeechEngine::tell(State st, qint64 soundMs)
{
    if (report)
        report(st, soundMs);
}

void FakeSpeechEngine::speak(const QString& text)
{
    handed << text;
    later([this, text] { start(text); });
}

void FakeSpeechEngine::start(const QString& text)
{
    // A new text cuts off the one still speaking, which goes to interrupted.
    if (m_speaking)
        end(interrupted);
    // No report and m_speaking stays false, so a later stop() finds nothing to end.
    if (text.isEmpty() || neverStarts.contains(text))
        return;
    if (!pronounceable(text)) {
        failed << text;
        tell(State::Error);
        tell(State::Error);
        return;
    }
    m_speaking = true;
    m_current = text;
    heard << text;
    // With a negative duration, "hello" is reported with 5 × 80 = 400 ms, and no timer is started.
    tell(State::Speaking, durationMs >= 0 ? durationMs : qint64(text.size()) * kMsPerChar);
    if (durationMs < 0)
        return;
    // With pieces 3 and durationMs 100: two more Speaking reports on the next turns, and the end
    // after 300 ms.
    const int count = std::max(1, pieces);
    for (int piece = 1; piece < count; ++piece)
        later([this, text] {
            // Skipped once the text has ended or been replaced.
            if (m_speaking && m_current == text)
                tell(State::Speaking, durationMs);
        });
    if (!neverEnds.contains(text))
        m_endTimer.start(durationMs * count);
}

void FakeSpeechEngine::end(QStringList& into)
{
    if (!m_speaking)
        return;
    m_endTimer.stop();
    m_speaking = false;
    into << m_current;
    tell(State::Ready);
}

void FakeSpeechEngine::stop()
{
    ++stopRequests;
    later([this] { end(interrupted); });
}

void FakeSpeechEngine::finishCurrent()
{
    later([this] { end(completed); });
}

} // namespace testsupport
