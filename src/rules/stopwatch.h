#pragma once
// The session stopwatch of the question window, without the window: whole seconds
// on the watch, the clock second at which it would have read zero, and whether it
// runs. The time is always recomputed from a clock counting microseconds, never
// counted in ticks, so late or missed ticks never make it drift.
#include <QString>
#include <QtGlobal>

#include <functional>

class Stopwatch {
public:
    using Clock = std::function<qint64()>; // microseconds since some fixed start

    // The window passes the toolkit's clock seam, tests a clock of their own.
    explicit Stopwatch(Clock clock);

    // Takes over a watch kept elsewhere (the window keeps its values in properties).
    void restore(qint32 elapsedSeconds, qint32 startSeconds, bool running);

    // Runs on from the time on the watch; a start while running changes nothing.
    void start();
    // Takes the time once more and stops; a stop while stopped changes nothing.
    void stop();
    // Stopped at zero, whether it ran or not.
    void reset();
    // Recomputes the time from the clock while running; while stopped the watch
    // keeps the time it stopped at, however long it stands. Returns the time.
    qint32 update();

    bool running() const { return m_running; }
    qint32 elapsed() const { return m_elapsed; }
    qint32 startSeconds() const { return m_start; }
    QString text() const { return format(m_elapsed); }

    // "mm:ss": minutes and seconds with at least two digits each; the minutes are
    // never wrapped into hours (6000 seconds read "100:00").
    static QString format(qint64 seconds);

    // Milliseconds from the clock reading `clockMicroseconds` to the clock's next
    // whole second (1 to 1000): when a running watch's display next changes, since
    // the second it counts from is a whole one. Nothing new shows before then.
    static int msToNextSecond(qint64 clockMicroseconds);

private:
    // Whole seconds of the clock, the fraction dropped.
    qint32 clockSeconds() const;

    Clock m_clock;
    qint32 m_elapsed = 0;
    qint32 m_start = 0;
    bool m_running = false;
};
