#pragma once
// What the benchmarks share: the generated bank, the timing, and a program that
// runs with nobody at the screen.

#include "bankgen.h"
#include "toolkit/toolkit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace bench {

constexpr int kQuestions = 100000;
constexpr int kChapters = 10; // 10,000 questions per chapter

// The median of `runs` timed runs of `work`, after one untimed warm-up run that
// fills the page cache and the statement caches. `before` and `after` run untimed
// around every run.
inline double medianMs(int runs, const std::function<void()>& work,
                       const std::function<void()>& before = {}, const std::function<void()>& after = {})
{
    std::vector<double> ms;
    for (int i = 0; i <= runs; ++i) {
        if (before)
            before();
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto end = std::chrono::steady_clock::now();
        if (after)
            after();
        if (i > 0)
            ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// The runs of a benchmark: `fallback`, or BENCH_RUNS when set (1 for a run under
// callgrind, where instructions are counted and one run is enough).
inline int runs(int fallback)
{
    const int n = qEnvironmentVariableIntValue("BENCH_RUNS");
    return n > 0 ? n : fallback;
}

// Two pieces of work timed in turns (A, B, A, B, ...) so that both see the same
// machine load; the medians of `runs` timed runs each, after one untimed warm-up
// round. `before` and `after` run untimed around every single run.
struct Pair {
    double a = 0;
    double b = 0;
    double ratio() const { return b > 0 ? a / b : 0; }
};
inline Pair interleavedMs(int runs, const std::function<void()>& a, const std::function<void()>& b,
                          const std::function<void()>& before = {}, const std::function<void()>& after = {})
{
    std::vector<double> ms[2];
    const std::function<void()>* work[2] = {&a, &b};
    for (int i = 0; i <= runs; ++i) {
        for (int side = 0; side < 2; ++side) {
            if (before)
                before();
            const auto start = std::chrono::steady_clock::now();
            (*work[side])();
            const auto end = std::chrono::steady_clock::now();
            if (after)
                after();
            if (i > 0)
                ms[side].push_back(std::chrono::duration<double, std::milli>(end - start).count());
        }
    }
    for (auto& m : ms)
        std::sort(m.begin(), m.end());
    return {ms[0][ms[0].size() / 2], ms[1][ms[1].size() / 2]};
}

// The bank named on the command line (bank100k.rsd by default), generated when it
// does not exist yet. Empty when it could not be made.
inline QString bankFile(int argc, char** argv)
{
    const QString bank = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("bank100k.rsd");
    if (!QFile::exists(bank)) {
        std::printf("generating %s ...\n", qPrintable(bank));
        const std::string error = bankgen::makeBank(bank.toStdString(), kQuestions, kChapters, HALVORAN_DATA_DIR);
        if (!error.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return QString();
        }
    }
    return bank;
}

// A copy of the bank as the question database of a temporary application folder,
// which the program uses while the object lives.
class StagedBank {
public:
    explicit StagedBank(const QString& bank)
        : m_source(bank)
        , m_path(QDir(m_folder.path()).filePath(QStringLiteral("QRT7B.rsd")))
    {
        m_ok = m_folder.isValid() && QFile::copy(bank, m_path);
        if (!m_ok)
            std::fprintf(stderr, "cannot copy %s\n", qPrintable(bank));
        else
            toolkit::setAppFolderForTests(m_folder.path());
    }
    bool ok() const { return m_ok; }
    QString path() const { return m_path; }
    QString source() const { return m_source; }
    QString folder() const { return m_folder.path(); }

private:
    QTemporaryDir m_folder;
    QString m_source;
    QString m_path;
    bool m_ok = false;
};

// Windows opened with nobody at the screen: no message waits for a click, no
// quit request ends the run, nothing is spoken.
inline void offscreenUnlessSet()
{
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("offscreen")).toUtf8());
}
inline void quietWindows()
{
    toolkit::MessageLog::startScripting();
    toolkit::setQuitHandler([](int) {});
    toolkit::Speech::useRecorder();
}

// The common start of a benchmark that opens windows: nobody at the screen, and
// the bank of the command line staged as the program's database. nullptr when the
// bank could not be had.
inline std::unique_ptr<StagedBank> stageForWindows(int argc, char** argv)
{
    quietWindows();
    const QString bank = bankFile(argc, argv);
    if (bank.isEmpty())
        return nullptr;
    auto staged = std::make_unique<StagedBank>(bank);
    if (!staged->ok())
        return nullptr;
    return staged;
}

} // namespace bench
