#include "database/settingswatch.h"

#include "database/connection.h"

#include <sqlite3.h>

#include <atomic>

namespace db {

namespace {

std::atomic<std::uint64_t> g_settingsChanges{0};

void onRowChange(void*, int, const char*, const char* table, sqlite3_int64)
{
    if (table && sqlite3_stricmp(table, "Settings1") == 0)
        ++g_settingsChanges;
}

void onRollback(void*)
{
    ++g_settingsChanges;
}

} // namespace

void watchSettings(sqlite3* handle)
{
    sqlite3_update_hook(handle, onRowChange, nullptr);
    sqlite3_rollback_hook(handle, onRollback, nullptr);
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
