// Memory of an open bank: the resident memory the question window adds when it
// opens on "All", on a bank of 10,000 and on one of 100,000 questions; the
// difference, divided by the 90,000 questions between them, is what each question
// of an open bank costs.
// bench_memory [FOLDER]  (the two banks are generated there when missing)
//
// Every measurement is a fresh process (this program with --open BANK), so that no
// run inherits the heap of another; the two sizes take turns.

#include "benchsupport.h"
#include "database/recordset.h"
#include "question_window/frmmain.h"

#include <QApplication>
#include <QFile>
#include <QProcess>

#include <cstring>

namespace {

constexpr int kRuns = 9;
constexpr int kSmall = 10000;
constexpr int kLarge = 100000;

long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

// In the child: opens the window on the staged bank and prints the resident
// memory it added, in KiB.
int openAndMeasure(int argc, char** argv)
{
    bench::offscreenUnlessSet();
    QApplication qapp(argc, argv);
    char* args[] = {argv[0], argv[2], nullptr};
    const std::unique_ptr<bench::StagedBank> staged = bench::stageForWindows(2, args);
    if (!staged)
        return 1;
    const long before = residentKb();
    frmMain* w = frmMain::ref();
    const long after = residentKb();
    if (!w->rs || before < 0 || after < 0)
        return 1;
    // Besides the resident memory: what the question set and the marker set hold
    // for their rows.
    std::printf("%ld %d %zu\n", after - before, w->positionCount(), w->rs->rowMemory() + (w->wq ? w->wq->rowMemory() : 0));
    return 0;
}

// The resident memory the window added on that bank, in KiB; -1 on failure.
// *setBytes: what its two sets hold for their rows.
long measure(const QString& self, const QString& bank, int expected, size_t* setBytes)
{
    QProcess child;
    child.start(self, {QStringLiteral("--open"), bank});
    if (!child.waitForFinished(120000) || child.exitCode() != 0)
        return -1;
    const QList<QByteArray> out = child.readAllStandardOutput().trimmed().split(' ');
    if (out.size() != 3 || out[1].toInt() != expected)
        return -1;
    *setBytes = out[2].toULongLong();
    return out[0].toLong();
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

    std::vector<double> kb[2];
    size_t setBytes[2] = {0, 0};
    for (int run = 0; run < kRuns; ++run) {
        for (int i = 0; i < 2; ++i) {
            const long added = measure(QCoreApplication::applicationFilePath(), banks[i], sizes[i], &setBytes[i]);
            if (added < 0) {
                std::fprintf(stderr, "the window did not open on %s\n", qPrintable(banks[i]));
                return 1;
            }
            kb[i].push_back(double(added));
        }
    }
    for (auto& v : kb)
        std::sort(v.begin(), v.end());
    const double small = kb[0][kRuns / 2];
    const double large = kb[1][kRuns / 2];
    const double perQuestion = (large - small) * 1024.0 / double(kLarge - kSmall);
    std::printf("resident memory the question window adds on \"All\"; medians of %d interleaved runs\n\n", kRuns);
    std::printf("%-40s %10.0f KiB\n", "10,000 questions", small);
    std::printf("%-40s %10.0f KiB\n", "100,000 questions", large);
    std::printf("%-40s %10.1f bytes (goal: at most 16)\n", "per question", perQuestion);
    std::printf("%-40s %10.1f bytes\n", "of which the question and marker sets",
                double(setBytes[1] - setBytes[0]) / double(kLarge - kSmall));
    return 0;
}
