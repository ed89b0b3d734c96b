// The program's own UPPER and LIKE (every letter folded) against SQLite's (A to Z
// only) on a bank of 100,000 questions: the whole-bank search and the chapter select,
// run the way a record set runs them (the rowids of the matching rows).
// bench_lettercase [BANK]  (the bank is generated when the file is missing)
//
// The two are timed in turns, run after run, so that a busy machine slows both
// alike; the ratio is ours over SQLite's. Target: at most 1.5.

#include "benchsupport.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "database/schema.h"

#include <QString>
#include <QStringList>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 15;

int rowids(sqlite3* db, const QString& sql, const QStringList& params)
{
    sqlite3_stmt* stmt = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    if (sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &stmt, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return -1;
    }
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

double msOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Result {
    int sqliteRows = 0, ourRows = 0;
    double sqliteMs = 0, ourMs = 0, ratio = 0;
};

// One untimed warm-up of each, then kRuns turns of SQLite's and ours.
Result compare(sqlite3* sqliteFolding, sqlite3* ourFolding, const QString& sql, const QStringList& params)
{
    Result r;
    r.sqliteRows = rowids(sqliteFolding, sql, params);
    r.ourRows = rowids(ourFolding, sql, params);
    std::vector<double> theirs, ours, ratios;
    for (int i = 0; i < kRuns; ++i) {
        const double a = msOf([&] { rowids(sqliteFolding, sql, params); });
        const double b = msOf([&] { rowids(ourFolding, sql, params); });
        theirs.push_back(a);
        ours.push_back(b);
        ratios.push_back(b / a);
    }
    r.sqliteMs = median(theirs);
    r.ourMs = median(ours);
    r.ratio = median(ratios);
    return r;
}

void print(const char* what, const Result& r)
{
    std::printf("%-40s %7d %7d %10.2f %10.2f %7.2fx\n", what, r.sqliteRows, r.ourRows, r.sqliteMs, r.ourMs, r.ratio);
}

} // namespace

int main(int argc, char** argv)
{
    const QString bank = bench::bankFile(argc, argv);
    if (bank.isEmpty())
        return 1;
    // SQLite's own functions: a connection of its own, not through our layer.
    sqlite3* plain = nullptr;
    if (sqlite3_open_v2(bank.toUtf8().constData(), &plain, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "cannot open %s\n", qPrintable(bank));
        return 1;
    }
    QString error;
    auto conn = db::Connection::open(bank, &error);
    if (!conn) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }

    // The search as the record set runs it: the rowids of the matching rows.
    QString search = db::schema::kSearchQuestions;
    search.replace(QLatin1String("SELECT * FROM"), QLatin1String("SELECT rowid FROM"));
    QString chapter = db::schema::kChapterQuestions;
    chapter.replace(QLatin1String("SELECT * FROM"), QLatin1String("SELECT rowid FROM"));

    std::printf("bank: %s, %d questions; median of %d interleaved runs\n\n", qPrintable(bank),
                conn->select(db::schema::kAllQuestions)->rowCount(), kRuns);
    std::printf("%-40s %7s %7s %10s %10s %8s\n", "", "rows", "rows", "SQLite ms", "ours ms", "ratio");

    print("whole-bank search, common word", compare(plain, conn->handle(), search, QStringList(6, "%signal%")));
    print("whole-bank search, rare phrase",
          compare(plain, conn->handle(), search, QStringList(6, "%mitochondria osmosis%")));
    print("whole-bank search, two words", compare(plain, conn->handle(), search, QStringList(6, "%cell%signal%")));
    print("whole-bank search, not ASCII", compare(plain, conn->handle(), search, QStringList(6, "%ökologie%")));
    print("chapter select (UPPER on both sides)", compare(plain, conn->handle(), chapter, {"CHAPTER 3"}));

    // For scale: the search as the question window runs it, record set included.
    const QVariantList patterns(6, QVariant(QStringLiteral("%signal%")));
    const double set = bench::medianMs(kRuns, [&] { conn->select(db::schema::kSearchQuestions, patterns); });
    std::printf("\nwhole-bank search into a record set (ours), common word: %.2f ms\n", set);
    std::printf("target: ratio at most 1.5 for the whole-bank search\n");
    sqlite3_close(plain);
    return 0;
}
