#pragma once
// Knowing when the Settings row may have changed, so that a reader that shows it on
// every question (the question window's typeface, size and colour) can keep a copy
// and read the row again only when it has to.

#include <cstdint>
#include <memory>

struct sqlite3;

namespace db {

class Connection;

// Counts every row change of the Settings table made through this connection and
// every rollback on it (which can take a change back). Every connection the program
// opens is watched.
void watchSettings(sqlite3* handle);

// The count over all connections of this program: it moves whenever the Settings row
// may have changed through one of them.
std::uint64_t settingsChanges();

// What a copy of the Settings row was read under: a copy is current while the
// connection is the same one, this program changed nothing in the table since, and
// no other connection to the file (another program, a handle opened around the
// program) committed anything since.
class SettingsStamp {
public:
    // The stamp of the row as `connection` would read it now.
    static SettingsStamp of(const std::shared_ptr<Connection>& connection);
    bool operator==(const SettingsStamp& other) const;
    // Whether the file's data version could be read: while another program holds the
    // file it cannot, and the stamp then says nothing of that program's changes.
    bool versionKnown() const { return dataVersion_ >= 0; }
    // Whether this program changed nothing in the table since `earlier`, and the
    // connection is the same one. Other programs' changes are not looked at.
    bool sameWithinProgram(const SettingsStamp& earlier) const;

private:
    std::weak_ptr<Connection> connection_;
    std::uint64_t changes_ = 0;
    std::int64_t dataVersion_ = -1;
};

} // namespace db
