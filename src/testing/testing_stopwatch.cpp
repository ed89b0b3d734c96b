// The session stopwatch in the status bar: the arrows beside it, the Options items
// and the timer that keeps its display current. The arithmetic lives in Stopwatch;
// the window keeps the watch's values in its properties elapsedTime and startTime,
// and whether it runs is whether Timer1 repeats.
#include "question_window/frmmain.h"
#include "rules/stopwatch.h"
#include "toolkit/seams.h"

namespace {

bool ticking(const toolkit::Timer* timer)
{
    return timer->mode() == toolkit::Timer::Multiple && timer->enabled();
}

Stopwatch watchOf(const frmMain& w)
{
    // The clock seam is read at each use, so that a test's clock counts.
    Stopwatch watch([] { return toolkit::Seams::microseconds(); });
    watch.restore(w.elapsedTime, w.startTime, ticking(w.Timer1));
    return watch;
}

// Back into the window: the properties, the timer and, when asked, the display.
void keep(frmMain& w, const Stopwatch& watch, bool show)
{
    w.elapsedTime = watch.elapsed();
    w.startTime = watch.startSeconds();
    if (watch.running() != ticking(w.Timer1)) {
        if (watch.running()) {
            w.Timer1->setMode(toolkit::Timer::Multiple);
            w.Timer1->setEnabled(true);
        } else {
            w.Timer1->setMode(toolkit::Timer::Off);
        }
    }
    if (show)
        w.txtTimer2->setText(watch.text());
}

void resetWatch(frmMain& w)
{
    Stopwatch watch = watchOf(w);
    watch.reset();
    keep(w, watch, true);
}

} // namespace

void frmMain::StartStopWatch()
{
    Stopwatch watch = watchOf(*this);
    watch.start();
    keep(*this, watch, false);
}

void frmMain::StopStopWatch()
{
    Stopwatch watch = watchOf(*this);
    const bool wasRunning = watch.running();
    watch.stop();
    keep(*this, watch, wasRunning);
}

void frmMain::UpdateStopWatch()
{
    Stopwatch watch = watchOf(*this);
    watch.update();
    keep(*this, watch, true);
}

void frmMain::Timer1_Action()
{
    UpdateStopWatch();
}

void frmMain::cmdReset_Action()
{
    resetWatch(*this);
}

// A key in the status bar shows the time as it stands; a stopped watch stays
// where it was stopped.
bool frmMain::GroupBox1_KeyDown(const QString&)
{
    UpdateStopWatch();
    return false;
}

// The left arrow stops and starts the watch in turn.
bool frmMain::PopupArrow1_MouseDown(int, int)
{
    if (SW == 0) {
        StopStopWatch();
        SW = 1;
    } else if (SW == 1) {
        StartStopWatch();
        SW = 0;
    }
    return false;
}

// The right arrow resets; the next click on the left arrow starts from zero.
bool frmMain::PopupArrow2_MouseDown(int, int)
{
    resetWatch(*this);
    SW = 1;
    return false;
}

bool frmMain::_OptionsStartStopwatch_Action()
{
    StartStopWatch();
    return false;
}

bool frmMain::_OptionsStopStopwatch_Action()
{
    StopStopWatch();
    return false;
}

bool frmMain::_OptionsResetStopwatch_Action()
{
    resetWatch(*this);
    return false;
}
