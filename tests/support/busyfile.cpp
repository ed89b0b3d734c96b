#include "busyfile.h"

#include "contents/frmcontents.h"
#include "database/busywait.h"
#include "database/connection.h"
#include "question_window/frmmain.h"
#include "testsupport.h"
#include "toolkit/dialogs.h"
#include "toolkit/seams.h"

#include <QtTest>

#include <algorithm>

#include <sqlite3.h>

namespace testsupport {

namespace {
// What a watched connection tells: the statements it begins, and its closing, so
// that a connection gone is never touched again.
constexpr unsigned kTraced = SQLITE_TRACE_STMT | SQLITE_TRACE_CLOSE;
} // namespace

FileTaker::FileTaker(const AppFolder& app, std::shared_ptr<db::Connection> watched, const QString& statement,
                     bool forAMoment, int skip)
    : m_other(openDatabase(app)), m_watched(std::move(watched)), m_statement(statement), m_forAMoment(forAMoment),
      m_skip(skip)
{
    // The other program never waits for the file either: it takes it when it is free.
    sqlite3_busy_timeout(m_other->handle(), 0);
    watch(m_watched->handle());
}

FileTaker::FileTaker(const AppFolder& app, const QString& statement, bool forAMoment, int skip)
    : m_other(openDatabase(app)), m_statement(statement), m_forAMoment(forAMoment), m_skip(skip)
{
    Q_ASSERT(!s_opening);
    sqlite3_busy_timeout(m_other->handle(), 0);
    // Opened before the hand-over begins: the other program's own connection is
    // never watched.
    s_opening = this;
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(&FileTaker::opened));
}

FileTaker::~FileTaker()
{
    if (s_opening == this) {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&FileTaker::opened));
        s_opening = nullptr;
    }
    for (sqlite3* handle : m_traced)
        sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    // The wait the program gives every connection of its own, back on every one
    // that was made to give up at once: a window still open goes on as the
    // program runs it.
    for (sqlite3* handle : m_hooked)
        db::busywait::install(handle);
    letGo();
}

void FileTaker::letGo()
{
    if (m_holding)
        sqlite3_exec(m_other->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
    m_holding = false;
}

void FileTaker::watch(sqlite3* handle)
{
    m_traced.push_back(handle);
    sqlite3_trace_v2(handle, kTraced, &FileTaker::traced, this);
}

void FileTaker::forget(sqlite3* handle)
{
    for (std::vector<sqlite3*>* list : {&m_traced, &m_hooked})
        list->erase(std::remove(list->begin(), list->end(), handle), list->end());
}

int FileTaker::opened(sqlite3* handle, const char**, const sqlite3_api_routines*)
{
    if (s_opening)
        s_opening->watch(handle);
    return SQLITE_OK;
}

int FileTaker::traced(unsigned type, void* self, void* subject, void*)
{
    auto* taker = static_cast<FileTaker*>(self);
    if (type == SQLITE_TRACE_CLOSE) {
        taker->forget(static_cast<sqlite3*>(subject));
    } else if (type == SQLITE_TRACE_STMT) {
        auto* statement = static_cast<sqlite3_stmt*>(subject);
        taker->statementBegins(sqlite3_db_handle(statement), QString::fromUtf8(sqlite3_sql(statement)));
    }
    return 0;
}

void FileTaker::statementBegins(sqlite3* handle, const QString& sql)
{
    if (m_took || !sql.contains(m_statement, Qt::CaseInsensitive))
        return;
    if (m_skip > 0) {
        --m_skip;
        return;
    }
    // The statement has not taken its own lock yet: the other program is first.
    m_took = sqlite3_exec(m_other->handle(), "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    m_holding = m_took;
    if (m_took) {
        m_hooked.push_back(handle);
        sqlite3_busy_handler(handle, &FileTaker::busy, this);
    }
}

int FileTaker::busy(void* self, int tries)
{
    auto* taker = static_cast<FileTaker*>(self);
    if (tries == 0)
        ++taker->m_refusals;
    if (taker->m_forAMoment || (taker->m_letGoAfter > 0 && taker->m_refusals >= taker->m_letGoAfter))
        taker->letGo();
    return 0;   // the wait has run out
}

BusyFileTest::BusyFileTest() = default;
BusyFileTest::~BusyFileTest() = default;

void BusyFileTest::initTestCase()
{
    testsupport::init();
}

void BusyFileTest::init()
{
    toolkit::MessageLog::clear();
    resetQuits();
    app = std::make_unique<AppFolder>();
}

void BusyFileTest::cleanup()
{
    closeAllWindows();
    toolkit::Seams::reset();
    app.reset();
}

frmContents* BusyFileTest::openContents() { return testsupport::openContents(); }

frmMain* BusyFileTest::openChapter(const QString& chapter) { return openChapterFromContents(chapter); }

} // namespace testsupport
