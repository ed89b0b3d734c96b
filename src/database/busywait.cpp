#include "database/busywait.h"

#include <QElapsedTimer>

#include <sqlite3.h>

#include <algorithm>
#include <iterator>

namespace db::busywait {

namespace {

// One thread runs every statement: the wait is the program's, not a connection's.
struct Wait {
    bool inCommand = false;
    qint64 waitedUs = 0;   // waited so far, in this command or this statement
};

Wait& wait()
{
    static Wait state;
    return state;
}

// Called by SQLite while the file is busy: `tries` counts the calls for this one
// statement. Nonzero waits and tries again; zero gives up, and the statement is
// refused busy.
int waitWhileBusy(void*, int tries)
{
    // Short naps first, as SQLite's own busy timeout takes them: most locks are
    // let go within a few milliseconds.
    static const int naps[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    Wait& state = wait();
    if (tries == 0 && !state.inCommand)
        state.waitedUs = 0;
    const qint64 leftUs = qint64(kWaitMs) * 1000 - state.waitedUs;
    if (leftUs <= 0)
        return 0;
    const int nap = tries < int(std::size(naps)) ? naps[tries] : 100;
    const int napMs = int(std::min<qint64>(nap, (leftUs + 999) / 1000));
    QElapsedTimer slept;
    slept.start();
    sqlite3_sleep(napMs);
    state.waitedUs += std::max<qint64>(slept.nsecsElapsed() / 1000, 1);
    return 1;
}

} // namespace

void install(sqlite3* handle)
{
    sqlite3_busy_handler(handle, &waitWhileBusy, nullptr);
}

void commandBegins()
{
    // Told again while it runs, the command keeps what it has waited.
    if (wait().inCommand)
        return;
    wait().inCommand = true;
    wait().waitedUs = 0;
}

void commandEnds()
{
    wait().inCommand = false;
    wait().waitedUs = 0;
}

} // namespace db::busywait
