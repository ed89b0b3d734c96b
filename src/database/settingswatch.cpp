#include "database/settingswatch.h"

#include "database/connection.h"

#include <sqlite3.h>

#include <atomic>
#include <mutex>
#include <set>

namespace db {

namespace {

std::atomic<std::uint64_t> g_settingsChanges{0};

// The connections whose open transaction has changed the settings row. Only their
// rollback puts back a row someone may have read: a read transaction ends with a
// ROLLBACK too, and counting those would take every read lock for a change.
std::mutex g_pendingLock;
std::set<void*> g_pending;

void onRowChange(void* handle, int, const char*, const char* table, sqlite3_int64)
{
    if (table && sqlite3_stricmp(table, "Settings1") == 0) {
        ++g_settingsChanges;
        const std::lock_guard<std::mutex> lock(g_pendingLock);
        g_pending.insert(handle);
    }
}

int onCommit(void* handle)
{
    const std::lock_guard<std::mutex> lock(g_pendingLock);
    g_pending.erase(handle);
    return 0;
}

void onRollback(void* handle)
{
    const std::lock_guard<std::mutex> lock(g_pendingLock);
    if (g_pending.erase(handle) > 0)
        ++g_settingsChanges;
}

} // namespace

void watchSettings(sqlite3* handle)
{
    sqlite3_update_hook(handle, onRowChange, handle);
    sqlite3_commit_hook(handle, onCommit, handle);
    sqlite3_rollback_hook(handle, onRollback, handle);
    {
        // A handle freed and handed out again is a new connection.
        const std::lock_guard<std::mutex> lock(g_pendingLock);
        g_pending.erase(handle);
    }
    // A new connection may be to a file that changed while none was open.
    ++g_settingsChanges;
}

std::uint64_t settingsChanges()
{
    return g_settingsChanges.load();
}

SettingsStamp SettingsStamp::of(const std::shared_ptr<Connection>& connection)
{
    SettingsStamp stamp;
    stamp.connection_ = connection;
    stamp.changes_ = settingsChanges();
    stamp.dataVersion_ = connection ? connection->dataVersion() : -1;
    return stamp;
}

bool SettingsStamp::operator==(const SettingsStamp& other) const
{
    const std::shared_ptr<Connection> mine = connection_.lock();
    return mine && mine == other.connection_.lock() && changes_ == other.changes_
        && dataVersion_ >= 0 && dataVersion_ == other.dataVersion_;
}

bool SettingsStamp::sameWithinProgram(const SettingsStamp& earlier) const
{
    const std::shared_ptr<Connection> mine = connection_.lock();
    return mine && mine == earlier.connection_.lock() && changes_ == earlier.changes_;
}

} // namespace db
