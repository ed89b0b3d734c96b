// Memory of an open bank: the resident memory the question window adds when it
// opens on "All", on a bank of 10,000 and on one of 100,000 questions; the
// difference, divided by the 90,000 questions between them, is what each question
// of an open bank costs.
// bench_memory [FOLDER]  (the two banks are generated there when missing)
//
// Every measurement is a fresh process (this program with --open BANK), so that no
// run inherits the heap of another; the two sizes take turns.
//
// Beside the resident memory it shows where the difference lies: what the question
// and marker sets hold, what the heap holds in use, what it keeps free after the
// opening (memory freed but not given back to the system, resident if touched),
// and what SQLite holds (its page cache is bounded: it should not grow with the bank).

#include "benchsupport.h"
#include "database/recordset.h"
#include "question_window/frmmain.h"

#include <QApplication>
#include <QFile>
#include <QProcess>

#include <cstring>

#include <malloc.h>
#include <sqlite3.h>

namespace {

constexpr int kRuns = 15;
constexpr int kSmall = 10000;
constexpr int kLarge = 100000;

// The figures of one opening, in the order the child prints them: the resident
// memory it added (KiB; all, anonymous, from files), then in bytes what the two
// sets hold for their rows, what the heap added in use (mapped blocks included),
// what it added to its free space, and what SQLite added to its own allocations.
enum Figure { Total, Anonymous, File, Sets, HeapUsed, HeapFree, Sqlite, kFigures };

// Resident memory in KiB: all of it, the anonymous part (heap, stacks) and the
// part read from files (the code of the program and its libraries as it runs).
struct Resident {
    long total = -1;
    long anonymous = -1;
    long file = -1;
    bool ok() const { return total >= 0 && anonymous >= 0 && file >= 0; }
};

Resident resident()
{
    Resident kb;
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return kb;
    const auto value = [](const QByteArray& line) {
        return line.mid(line.indexOf(':') + 1).trimmed().split(' ').first().toLong();
    };
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            kb.total = value(line);
        else if (line.startsWith("RssAnon:"))
            kb.anonymous = value(line);
        else if (line.startsWith("RssFile:"))
            kb.file = value(line);
    }
    return kb;
}

long long heapInUse(const struct mallinfo2& heap) { return (long long)(heap.uordblks + heap.hblkhd); }
// The heap's free space: blocks freed and kept, and its unused top. The allocator
// gives the top back to the system only above a threshold that it raises itself
// after freeing a large block, so memory freed during the opening can stay
// resident there; what of the top was never touched is not resident.
long long heapFree(const struct mallinfo2& heap) { return (long long)heap.fordblks; }

// In the child: opens the window on the staged bank and prints its positions and
// the figures of the opening.
int openAndMeasure(int argc, char** argv)
{
    bench::offscreenUnlessSet();
    QApplication qapp(argc, argv);
    char* args[] = {argv[0], argv[2], nullptr};
    const std::unique_ptr<bench::StagedBank> staged = bench::stageForWindows(2, args);
    if (!staged)
        return 1;
    const Resident before = resident();
    const struct mallinfo2 heapBefore = mallinfo2();
    const sqlite3_int64 sqliteBefore = sqlite3_memory_used();
    frmMain* w = frmMain::ref();
    const Resident after = resident();
    const struct mallinfo2 heapAfter = mallinfo2();
    const sqlite3_int64 sqliteAfter = sqlite3_memory_used();
    if (!w->rs || !before.ok() || !after.ok())
        return 1;
    std::printf("%d %ld %ld %ld %zu %lld %lld %lld\n", w->positionCount(), after.total - before.total,
                after.anonymous - before.anonymous, after.file - before.file,
                w->rs->rowMemory() + (w->wq ? w->wq->rowMemory() : 0), heapInUse(heapAfter) - heapInUse(heapBefore),
                heapFree(heapAfter) - heapFree(heapBefore),
                (long long)(sqliteAfter - sqliteBefore));
    return 0;
}

// The figures of one opening of the window on that bank; false when it did not
// open on it.
bool measure(const QString& self, const QString& bank, int expected, double figures[kFigures])
{
    QProcess child;
    child.start(self, {QStringLiteral("--open"), bank});
    if (!child.waitForFinished(120000) || child.exitCode() != 0)
        return false;
    const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split(' ');
    if (out.size() != 1 + kFigures || out[0].toInt() != expected)
        return false;
    for (int f = 0; f < kFigures; ++f)
        figures[f] = out[1 + f].toDouble();
    return true;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 2 && std::strcmp(argv[1], "--open") == 0)
        return openAndMeasure(argc, argv);

    QCoreApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
    QString banks[2];
    const int sizes[2] = {kSmall, kLarge};
    for (int i = 0; i < 2; ++i) {
        banks[i] = folder + QStringLiteral("/bank%1k.rsd").arg(sizes[i] / 1000);
        if (!QFile::exists(banks[i])) {
            std::printf("generating %s ...\n", qPrintable(banks[i]));
            const std::string error = bankgen::makeBank(banks[i].toStdString(), sizes[i], bench::kChapters, HALVORAN_DATA_DIR);
            if (!error.empty()) {
                std::fprintf(stderr, "%s\n", error.c_str());
                return 1;
            }
        }
    }

    // runs[size][figure]
    std::vector<double> runs[2][kFigures];
    for (int run = 0; run < kRuns; ++run) {
        for (int i = 0; i < 2; ++i) {
            double figures[kFigures];
            if (!measure(QCoreApplication::applicationFilePath(), banks[i], sizes[i], figures)) {
                std::fprintf(stderr, "the window did not open on %s\n", qPrintable(banks[i]));
                return 1;
            }
            for (int f = 0; f < kFigures; ++f)
                runs[i][f].push_back(figures[f]);
        }
    }
    // One figure's difference between the banks, per question, from its medians.
    const auto perQuestion = [&](Figure f, double unit) {
        return (median(runs[1][f]) - median(runs[0][f])) * unit / double(kLarge - kSmall);
    };
    std::printf("resident memory the question window adds on \"All\"; medians of %d interleaved runs\n\n", kRuns);
    std::printf("%-40s %10.0f KiB\n", "10,000 questions", median(runs[0][Total]));
    std::printf("%-40s %10.0f KiB\n", "100,000 questions", median(runs[1][Total]));
    std::printf("%-40s %10.1f bytes (goal: at most 16)\n", "per question", perQuestion(Total, 1024.0));
    std::printf("%-40s %10.1f bytes\n", "of which the question and marker sets", perQuestion(Sets, 1.0));
    // The pages of code and data read from files do not depend on the bank; they
    // vary by some 100 KiB from run to run, which is the noise of the total.
    std::printf("%-40s %10.1f bytes\n", "anonymous (heap, stacks)", perQuestion(Anonymous, 1024.0));
    std::printf("%-40s %10.1f bytes\n", "from files (code, libraries)", perQuestion(File, 1024.0));
    std::printf("\nper question as the heap and SQLite count it (not resident memory)\n");
    std::printf("%-40s %10.1f bytes\n", "heap in use", perQuestion(HeapUsed, 1.0));
    std::printf("%-40s %10.1f bytes\n", "heap free space, top included", perQuestion(HeapFree, 1.0));
    std::printf("%-40s %10.1f bytes\n", "SQLite, page cache included", perQuestion(Sqlite, 1.0));
    return 0;
}
