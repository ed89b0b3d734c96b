/*
 * Puts a file layer of the test's own under SQLite, as the default layer, above the system's one.
 * The layer is a copy of the system's with only xOpen replaced. xOpen opens the system's file and
 * hands SQLite kMethods, each of which passes the call on to that file. Writes and truncations of
 * a file under the folder are refused with an I/O error while g_failing is set, and each refusal
 * adds one to g_refused. The state lives in globals of this file, shared by every file the layer
 * opens.
 */
#include "failingdisk.h"

#include <QByteArray>

#include <sqlite3.h>

#include <atomic>
#include <cstring>

namespace testsupport {

namespace {

sqlite3_vfs* g_system = nullptr;   // the layer underneath
sqlite3_vfs g_layer;
// The trailing slash keeps the prefix test in xOpen to this folder: with "/tmp/a/" a file
// "/tmp/ab/x.db" does not match, though "/tmp/a" would.
QByteArray g_folder;               // with a trailing slash
std::atomic<bool> g_failing{false};
std::atomic<int> g_refused{0};

// Our file: the system's file object follows it in the same allocation.
struct File {
    sqlite3_file base;
    sqlite3_file* real;
    bool onDisk;   // inside the failing folder
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

bool refuses(sqlite3_file* f)
{
    // Reached only by writes and truncations; reads, syncs and locks pass through and are never
    // counted.
    if (!g_failing || !reinterpret_cast<File*>(f)->onDisk)
        return false;
    ++g_refused;
    return true;
}

int xClose(sqlite3_file* f)
{
    sqlite3_file* r = real(f);
    // The system's file may have no methods (xOpen closes it when that happens), and then there is
    // nothing to close.
    return r->pMethods ? r->pMethods->xClose(r) : SQLITE_OK;
}
int xRead(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset)
{
    return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
}
int xWrite(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset)
{
    if (refuses(f))
        return SQLITE_IOERR_WRITE;
    return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    if (refuses(f))
        return SQLITE_IOERR_TRUNCATE;
    return real(f)->pMethods->xTruncate(real(f), size);
}
int xSync(sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); }
int xFileSize(sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); }
int xLock(sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); }
int xUnlock(sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); }
int xCheckReservedLock(sqlite3_file* f, int* out)
{
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int xFileControl(sqlite3_file* f, int op, void* arg) { return real(f)->pMethods->xFileControl(real(f), op, arg); }
int xSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int xDeviceCharacteristics(sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); }
int xShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out)
{
    return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
}
int xShmLock(sqlite3_file* f, int offset, int n, int flags)
{
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void xShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int xShmUnmap(sqlite3_file* f, int deleteFlag) { return real(f)->pMethods->xShmUnmap(real(f), deleteFlag); }
int xFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out)
{
    return real(f)->pMethods->xFetch(real(f), offset, amount, out);
}
int xUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* page)
{
    return real(f)->pMethods->xUnfetch(real(f), offset, page);
}

// The system's files are of version 3; a file of a lower version is refused at
// its opening rather than given methods it lacks.
const sqlite3_io_methods kMethods = {3,       xClose,      xRead,       xWrite,     xTruncate,
                                     xSync,   xFileSize,   xLock,       xUnlock,    xCheckReservedLock,
                                     xFileControl, xSectorSize, xDeviceCharacteristics, xShmMap, xShmLock,
                                     xShmBarrier, xShmUnmap, xFetch, xUnfetch};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
{
    auto* file = reinterpret_cast<File*>(f);
    // Cleared first: where xOpen fails, SQLite calls xClose only on a file whose pMethods is set,
    // so a failed open is never closed through the layer.
    file->base.pMethods = nullptr;
    // The system's file object sits right after File, in the space that szOsFile sets aside.
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    std::memset(file->real, 0, size_t(g_system->szOsFile));
    const int rc = g_system->xOpen(g_system, name, file->real, flags, outFlags);
    if (rc != SQLITE_OK)
        return rc;
    if (!file->real->pMethods || file->real->pMethods->iVersion < 3) {
        xClose(f);
        return SQLITE_CANTOPEN;
    }
    // Temporary files have no name and so are never on the failing disk.
    file->onDisk = name && std::strncmp(name, g_folder.constData(), size_t(g_folder.size())) == 0;
    file->base.pMethods = &kMethods;
    return SQLITE_OK;
}

} // namespace

FailingDisk::FailingDisk(const QString& folder)
{
    // Found before registering, so this is the system's layer that every call is passed on to.
    g_system = sqlite3_vfs_find(nullptr);
    g_layer = *g_system;
    g_layer.pNext = nullptr;
    g_layer.zName = "failing-disk";
    // Room for File followed by the system's file object, which xOpen places at file + 1.
    g_layer.szOsFile = int(sizeof(File)) + g_system->szOsFile;
    g_layer.xOpen = xOpen;
    g_folder = folder.toUtf8();
    if (!g_folder.endsWith('/'))
        g_folder += '/';
    g_failing = false;
    g_refused = 0;
    // Registered as the default, so every connection opened from here on goes through the layer;
    // one opened earlier keeps its layer.
    sqlite3_vfs_register(&g_layer, 1);
}

FailingDisk::~FailingDisk()
{
    g_failing = false;
    sqlite3_vfs_unregister(&g_layer);
    // The system's layer becomes the default again for connections opened later.
    sqlite3_vfs_register(g_system, 1);
}

void FailingDisk::fail(bool failing) { g_failing = failing; }

int FailingDisk::refusedWrites() const { return g_refused; }

} // namespace testsupport
