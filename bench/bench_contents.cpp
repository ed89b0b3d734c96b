// Opening the table of contents, statistics included, on a bank of 100,000 questions.
// bench_contents [BANK]  (the bank is generated when the file is missing)
//
// A copy of the bank goes into a temporary application folder; a quarter of its
// questions are marked answered and one in twenty wrong, so that the statistics
// count real rows and the list of wrongly answered questions holds 5,000 of them.

#include "benchsupport.h"
#include "contents/frmcontents.h"
#include "database/connection.h"

#include <QApplication>

namespace {

using bench::kChapters;
using bench::kQuestions;
constexpr int kRuns = 9;

double medianMs(const std::function<void()>& work, const std::function<void()>& after = {})
{
    return bench::medianMs(kRuns, work, {}, after);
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
    bench::offscreenUnlessSet();
    QApplication qapp(argc, argv);
    const std::unique_ptr<bench::StagedBank> staged = bench::stageForWindows(argc, argv);
    if (!staged)
        return 1;
    const QString db = staged->path();
    {
        auto conn = db::Connection::open(db);
        if (!conn
            || !conn->exec(QStringLiteral("UPDATE Questions SET Remember = 'X' WHERE rowid % 4 = 0"))
            || !conn->exec(QStringLiteral("UPDATE Questions SET X = 'X', Elephant = 'X' WHERE rowid % 20 = 0"))) {
            std::fprintf(stderr, "cannot mark the bank\n");
            return 1;
        }
    }

    std::printf("bank: %s, %d questions over %d chapters; median of %d runs\n\n", qPrintable(staged->source()), kQuestions,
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
