#include "rules/stopwatch.h"

#include <algorithm>

Stopwatch::Stopwatch(Clock clock)
    : m_clock(std::move(clock))
{
}

void Stopwatch::restore(qint32 elapsedSeconds, qint32 startSeconds, bool running)
{
    m_elapsed = elapsedSeconds;
    m_start = startSeconds;
    m_running = running;
}

qint32 Stopwatch::clockSeconds() const
{
    return qint32(m_clock() / 1000000);
}

void Stopwatch::start()
{
    if (m_running)
        return;
    // The second at which the watch would have read zero: the time spent stopped
    // moves it forward, so the watch goes on from where it stood.
    m_start = clockSeconds() - m_elapsed;
    m_running = true;
}

void Stopwatch::stop()
{
    if (!m_running)
        return;
    update();
    m_running = false;
}

void Stopwatch::reset()
{
    m_running = false;
    m_elapsed = 0;
}

qint32 Stopwatch::update()
{
    if (m_running)
        m_elapsed = std::max<qint32>(0, clockSeconds() - m_start);
    return m_elapsed;
}

QString Stopwatch::format(qint64 seconds)
{
    seconds = std::max<qint64>(0, seconds);
    const QChar zero(QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, zero).arg(seconds % 60, 2, 10, zero);
}

int Stopwatch::msToNextSecond(qint64 clockMicroseconds)
{
    const qint64 intoSecond = ((clockMicroseconds % 1000000) + 1000000) % 1000000;
    // Rounded up, so that the moment reached lies on or past the second.
    return int((1000000 - intoSecond + 999) / 1000);
}
