// Record sets against the bare sqlite3 statement on a bank of 100,000 questions.
// bench_database [BANK]  (the bank is generated when the file is missing)

#include "benchsupport.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "database/schema.h"

#include <QFile>
#include <QString>

#include <sqlite3.h>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using bench::kChapters;
constexpr int kRuns = 9;

bench::Pair interleaved(const std::function<void()>& set, const std::function<void()>& bare)
{
    return bench::interleavedMs(kRuns, set, bare);
}

// Steps the statement through its rows and reads no column.
int bareStep(sqlite3* db, const QString& sql, const QStringList& params = {})
{
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt, nullptr);
    for (int i = 0; i < params.size(); ++i) {
        const QByteArray p = params[i].toUtf8();
        sqlite3_bind_text(stmt, i + 1, p.constData(), int(p.size()), SQLITE_TRANSIENT);
    }
    int rows = 0;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        ++rows;
    sqlite3_finalize(stmt);
    return rows;
}

// Steps the statement through every row and copies every column out as the record
// set does for the row it stands on, converting the Question column to text as a
// reader of the set would: the same work as reading every row of a set.
int bareRead(sqlite3* db, const QString& sql, const QStringList& params = {})
{
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt, nullptr);
    for (int i = 0; i < params.size(); ++i) {
        const QByteArray p = params[i].toUtf8();
        sqlite3_bind_text(stmt, i + 1, p.constData(), int(p.size()), SQLITE_TRANSIENT);
    }
    int rows = 0;
    std::string bytes;
    qint64 chars = 0;
    const int n = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        bytes.clear();
        for (int i = 0; i < n; ++i) {
            const int type = sqlite3_column_type(stmt, i);
            if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
                const char* data = type == SQLITE_BLOB ? static_cast<const char*>(sqlite3_column_blob(stmt, i))
                                                       : reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
                bytes.append(data, size_t(sqlite3_column_bytes(stmt, i)));
            }
        }
        chars += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))).size();
        ++rows;
    }
    sqlite3_finalize(stmt);
    return chars >= 0 ? rows : 0;
}

// Selects into a record set and reads every row of it (the Question column as
// text), inside one transaction as a walk over many rows should.
int setRead(db::Connection& conn, const QString& sql, const QVariantList& params = {})
{
    conn.begin();
    const db::RecordSetPtr rs = conn.select(sql, params);
    qint64 chars = 0;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        chars += rs->field(QStringLiteral("Question")).size();
    conn.commit();
    return chars >= 0 ? rs->rowCount() : 0;
}

void row(const char* what, int rows, const bench::Pair& p)
{
    std::printf("%-40s %8d %12.2f %12.2f %8.2fx\n", what, rows, p.a, p.b, p.ratio());
}

QString searchStatement()
{
    return QStringLiteral("SELECT * FROM Questions WHERE (Question) Like ? Or (A) Like ? Or (B) Like ? "
                          "Or (C) Like ? Or (D) Like ? Or (Memo) Like ?");
}

} // namespace

int main(int argc, char** argv)
{
    const QString bank = bench::bankFile(argc, argv);
    if (bank.isEmpty())
        return 1;
    QString error;
    auto conn = db::Connection::open(bank, &error);
    if (!conn) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    sqlite3* bare = conn->handle();
    const QString all = db::schema::kAllQuestions;
    const QString chapter = db::schema::kChapterQuestions;
    const QString key = QStringLiteral("chapter 3");
    // "sigNAL" hits a fair share of rows, "mitochondria osmosis" few.
    const QStringList common(6, QStringLiteral("%signal%"));
    const QStringList rare(6, QStringLiteral("%mitochondria osmosis%"));
    auto variants = [](const QStringList& l) { return QVariantList(l.begin(), l.end()); };

    std::printf("bank: %s, %d questions over %d chapters; medians of %d interleaved runs (set, bare, set, bare...)\n",
                qPrintable(bank), conn->select(all)->rowCount(), kChapters, kRuns);
    std::printf("both sides read every row: the set by rowid, the bare statement in its scan\n\n");
    std::printf("%-40s %8s %12s %12s %9s\n", "", "rows", "record set ms", "bare ms", "ratio");

    int n = 0;
    row("whole bank, every row read", n, interleaved([&] { n = setRead(*conn, all); }, [&] { bareRead(bare, all); }));
    row("one chapter, every row read", n,
        interleaved([&] { n = setRead(*conn, chapter, {key}); }, [&] { bareRead(bare, chapter, {key}); }));
    row("search, six Like (common word)", n,
        interleaved([&] { n = setRead(*conn, searchStatement(), variants(common)); },
                    [&] { bareRead(bare, searchStatement(), common); }));
    row("search, six Like (rare phrase)", n,
        interleaved([&] { n = setRead(*conn, searchStatement(), variants(rare)); },
                    [&] { bareRead(bare, searchStatement(), rare); }));

    // Only the rowids against only the stepping: what opening a set costs before
    // any row is read.
    row("whole bank opened, no row read", n,
        interleaved([&] { n = conn->select(all)->rowCount(); }, [&] { bareStep(bare, all); }));

    // An open set walked outside a transaction takes the read lock for every row.
    auto rs = conn->select(chapter, {key});
    qint64 chars = 0;
    row("open chapter walked, lock per row", rs->rowCount(),
        interleaved(
            [&] {
                for (rs->moveFirst(); !rs->eof(); rs->moveNext())
                    chars += rs->field("Question").size();
            },
            [&] { bareRead(bare, chapter, {key}); }));
    row("open chapter walked, one transaction", rs->rowCount(),
        interleaved(
            [&] {
                conn->begin();
                for (rs->moveFirst(); !rs->eof(); rs->moveNext())
                    chars += rs->field("Question").size();
                conn->commit();
            },
            [&] { bareRead(bare, chapter, {key}); }));

    // A chapter-wide change, row by row through the record set in one transaction,
    // against the same change as one UPDATE statement.
    bool flip = false;
    int changed = 0;
    const bench::Pair change = interleaved(
        [&] {
            flip = !flip;
            auto rows = conn->select(chapter, {key});
            conn->begin();
            changed = 0;
            for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
                rows->edit();
                rows->setField("X", flip ? "X" : "");
                rows->setField("Remember", flip ? "X" : "R");
                changed += rows->update() ? 1 : 0;
            }
            conn->commit();
        },
        [&] {
            flip = !flip;
            conn->exec("UPDATE Questions SET X = ?, Remember = ? WHERE UPPER(Chapter) = UPPER(?)",
                       {flip ? "X" : "", flip ? "X" : "R", key});
        });
    row("chapter-wide change (set / one UPDATE)", changed, change);
    std::printf("  (target: the set's change under 500 ms)\n");

    // Memory a set over the whole bank holds while it lives (the connection's page
    // cache is warm already, so the difference is the set's own).
    malloc_trim(0);
    const size_t before = mallinfo2().uordblks;
    auto whole = conn->select(all);
    const size_t after = mallinfo2().uordblks;
    std::printf("\nmemory held by a record set over %d rows: %zu bytes, %.2f bytes per row "
                "(rowids %zu bytes; target < 16 per row)\n",
                whole->rowCount(), after - before, double(after - before) / whole->rowCount(),
                whole->rowMemory());
    return 0;
}
