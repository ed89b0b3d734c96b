#pragma once
// A failing disk under a folder, for the tests of a file that refuses every write.
#include <QString>

namespace testsupport {

// While this object lives, SQLite opens files through a layer of the test's own
// over the system's file layer (the default SQLite "VFS"), so every connection
// the program opens meanwhile goes through it. Once fail() is called, every write
// to a file inside the folder (the database, its journal) comes back as an I/O
// error, as from a failing disk; reads go on as before. Connections opened before
// this object are not affected.
class FailingDisk {
public:
    explicit FailingDisk(const QString& folder);
    ~FailingDisk();
    FailingDisk(const FailingDisk&) = delete;
    FailingDisk& operator=(const FailingDisk&) = delete;

    void fail(bool failing = true);
    // How many writes were refused so far.
    int refusedWrites() const;
};

} // namespace testsupport
