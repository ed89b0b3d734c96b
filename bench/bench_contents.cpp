// Opening the table of contents, statistics included, on a bank of 100,000 questions.
// bench_contents [BANK]  (the bank is generated when the file is missing)
//
// A copy of the bank goes into a temporary application folder; a quarter of its
// questions are marked answered and one in twenty wrong, so that the statistics
// count real rows and the list of wrongly answered questions holds 5,000 of them.

#include "bankgen.h"
#include "contents/frmcontents.h"
#include "question_window/database/connection.h"
#include "toolkit/toolkit.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kQuestions = 100000;
constexpr int kChapters = 10;
constexpr int kRuns = 9;

double medianMs(const std::function<void()>& work, const std::function<void()>& after = {})
{
    std::vector<double> ms;
    work();   // warm the page cache
    if (after)
        after();
    for (int i = 0; i < kRuns; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (after)
            after();
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

void closeAll()
{
    toolkit::Window::destroyAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool setLastChapter(const QString& path, const QString& key)
{
    auto conn = db::Connection::open(path);
    return conn && conn->exec(QStringLiteral("UPDATE Settings1 SET Chapter = ?"), {key});
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("offscreen")).toUtf8());
    QApplication qapp(argc, argv);
    // A message box would wait for a click that never comes.
    toolkit::MessageLog::startScripting();
    toolkit::setQuitHandler([](int) {});

    const QString bank = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("bank100k.rsd");
    if (!QFile::exists(bank)) {
        std::printf("generating %s ...\n", qPrintable(bank));
        const std::string error = bankgen::makeBank(bank.toStdString(), kQuestions, kChapters, HALVORAN_DATA_DIR);
        if (!error.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    QTemporaryDir folder;
    const QString db = QDir(folder.path()).filePath(QStringLiteral("QRT7B.rsd"));
    if (!QFile::copy(bank, db)) {
        std::fprintf(stderr, "cannot copy %s\n", qPrintable(bank));
        return 1;
    }
    {
        auto conn = db::Connection::open(db);
        if (!conn
            || !conn->exec(QStringLiteral("UPDATE Questions SET Remember = 'X' WHERE rowid % 4 = 0"))
            || !conn->exec(QStringLiteral("UPDATE Questions SET X = 'X', Elephant = 'X' WHERE rowid % 20 = 0"))) {
            std::fprintf(stderr, "cannot mark the bank\n");
            return 1;
        }
    }
    toolkit::setAppFolderForTests(folder.path());

    std::printf("bank: %s, %d questions over %d chapters; median of %d runs\n\n", qPrintable(bank), kQuestions,
                kChapters, kRuns);
    std::printf("%-44s %10s %10s\n", "", "ms", "List2 rows");

    for (const QString& key : {QStringLiteral("All"), QStringLiteral("Chapter 3")}) {
        if (!setLastChapter(db, key)) {
            std::fprintf(stderr, "cannot set the last session\n");
            return 1;
        }
        int listed = 0;
        const double open = medianMs([&] { listed = frmContents::ref()->List2->count(); }, closeAll);
        std::printf("%-44s %10.1f %10d\n", qPrintable(QStringLiteral("open table of contents, key \"%1\"").arg(key)),
                    open, listed);

        frmContents* w = frmContents::ref();
        const double refresh = medianMs([&] { w->cmdGet->press(); });
        std::printf("%-44s %10.1f %10d\n", qPrintable(QStringLiteral("statistics refresh (cmdGet), key \"%1\"").arg(key)),
                    refresh, w->List2->count());
        closeAll();
    }
    return 0;
}
