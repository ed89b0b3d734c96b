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

double medianMs(const std::function<void()>& work)
{
    return bench::medianMs(kRuns, work);
}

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

void row(const char* what, int rows, double setMs, double bareMs)
{
    std::printf("%-34s %8d %12.2f %12.2f %8.2fx\n", what, rows, setMs, bareMs, setMs / bareMs);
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

    std::printf("bank: %s, %d questions over %d chapters; median of %d runs\n\n", qPrintable(bank),
                conn->select(all)->rowCount(), kChapters, kRuns);
    std::printf("%-34s %8s %12s %12s %9s\n", "", "rows", "record set ms", "bare ms", "ratio");

    int n = 0;
    double set = medianMs([&] { n = conn->select(all)->rowCount(); });
    double raw = medianMs([&] { bareStep(bare, all); });
    row("open whole bank", n, set, raw);

    set = medianMs([&] { n = conn->select(chapter, {key})->rowCount(); });
    raw = medianMs([&] { bareStep(bare, chapter, {key}); });
    row("open one chapter", n, set, raw);

    set = medianMs([&] { n = conn->select(searchStatement(), variants(common))->rowCount(); });
    raw = medianMs([&] { bareStep(bare, searchStatement(), common); });
    row("search, six Like (common word)", n, set, raw);

    set = medianMs([&] { n = conn->select(searchStatement(), variants(rare))->rowCount(); });
    raw = medianMs([&] { bareStep(bare, searchStatement(), rare); });
    row("search, six Like (rare phrase)", n, set, raw);

    // Not a target: walking the chapter and reading a column on every row, which
    // the set does by rowid lookups and the bare statement in its scan.
    auto rs = conn->select(chapter, {key});
    qint64 chars = 0;
    set = medianMs([&] {
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            chars += rs->field("Question").size();
    });
    raw = medianMs([&] {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(bare, "SELECT * FROM Questions WHERE UPPER(Chapter) = UPPER(?)", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, "chapter 3", -1, SQLITE_STATIC);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            chars += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))).size();
        sqlite3_finalize(stmt);
    });
    row("walk chapter reading Question", rs->rowCount(), set, raw);
    // Inside a transaction the connection takes its read lock once for the walk,
    // instead of once per row.
    const double inBatch = medianMs([&] {
        conn->begin();
        for (rs->moveFirst(); !rs->eof(); rs->moveNext())
            chars += rs->field("Question").size();
        conn->commit();
    });
    row("the same walk in one transaction", rs->rowCount(), inBatch, raw);

    // A chapter-wide change, row by row through the record set, in one transaction.
    bool flip = false;
    int changed = 0;
    const double change = medianMs([&] {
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
    });
    const double oneUpdate = medianMs([&] {
        flip = !flip;
        conn->exec("UPDATE Questions SET X = ?, Remember = ? WHERE UPPER(Chapter) = UPPER(?)",
                   {flip ? "X" : "", flip ? "X" : "R", key});
    });
    std::printf("\nchapter-wide change, %d rows edited one by one, one commit: %.1f ms (target < 500 ms)\n",
                changed, change);
    std::printf("the same change as one UPDATE statement:                  %.1f ms\n", oneUpdate);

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
