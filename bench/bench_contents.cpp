// Opening the table of contents and refreshing its statistics on a bank of 100,000
// questions, against the four passes over the bank the refresh used to make.
// bench_contents [BANK]  (the bank is generated when the file is missing)
//
// A copy of the bank goes into a temporary application folder; a quarter of its
// questions are marked answered and one in twenty wrong, so that the statistics
// count real rows and the list of wrongly answered questions holds 5,000 of them.

#include "benchsupport.h"
#include "rules/bankstatistics.h"
#include "contents/frmcontents.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "database/selections.h"

#include <QApplication>

namespace {

using bench::kChapters;
using bench::kQuestions;
const int kRuns = bench::runs(11);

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

// The refresh as it was: the bank's count, the key's questions as a set, the
// wrongly answered questions as a set read row by row, and the answer marks: four
// passes over the bank in one read transaction. It fills the same fields.
void fourPassRefresh(frmContents* w)
{
    db::Connection& c = *w->QRT7B;
    const QString key = w->txtK->text();
    const bool allKey = key == QLatin1String("All");
    db::Transaction snapshot(c);
    contents::BankCounts counts;
    counts.chapterText = w->txtChapter->text();
    counts.allKey = allKey;
    counts.bank = c.select(QStringLiteral("SELECT COUNT(*) AS n FROM Questions"))->field(QStringLiteral("n")).toInt();
    counts.chapter = c.select(db::schema::kChapterQuestions, {key})->rowCount();
    w->List2->clear();
    const db::RecordSetPtr wrong = db::selections::select(c, db::selections::questionMemory(), allKey, key);
    QStringList rows;
    for (wrong->moveFirst(); !wrong->eof(); wrong->moveNext()) {
        rows << wrong->field(QStringLiteral("Question")) << QString();
        ++counts.wrong;
    }
    w->List2->addItems(rows);
    QString marks = QStringLiteral("SELECT COUNT(CASE WHEN UPPER(Remember) = 'R' THEN 1 END) AS unanswered, "
                                   "COUNT(CASE WHEN UPPER(Remember) = 'X' THEN 1 END) AS answered FROM Questions");
    if (!allKey)
        marks += QStringLiteral(" WHERE UPPER(Chapter) = UPPER(?)");
    const db::RecordSetPtr m = c.select(marks, allKey ? QVariantList() : QVariantList{key});
    counts.unanswered = m->field(QStringLiteral("unanswered")).toInt();
    counts.answered = m->field(QStringLiteral("answered")).toInt();
    snapshot.commit();
    const contents::BankStatistics stats = contents::bankStatistics(counts);
    w->txtN->setText(stats.N);
    w->txtUn->setText(stats.Un);
    w->staCount->setText(stats.text);
}

QStringList shown(const frmContents* w)
{
    QStringList out{w->staCount->text(), w->txtN->text(), w->txtUn->text()};
    for (int i = 0; i < w->List2->count(); ++i)
        out << w->List2->item(i)->text();
    return out;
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
    int questions = 0;
    {
        auto conn = db::Connection::open(db);
        if (!conn
            || !conn->exec(QStringLiteral("UPDATE Questions SET Remember = 'X' WHERE rowid % 4 = 0"))
            || !conn->exec(QStringLiteral("UPDATE Questions SET X = 'X', Elephant = 'X' WHERE rowid % 20 = 0"))) {
            std::fprintf(stderr, "cannot mark the bank\n");
            return 1;
        }
        questions = conn->select(QStringLiteral("SELECT COUNT(*) AS n FROM Questions"))->field(QStringLiteral("n")).toInt();
    }

    std::printf("bank: %s, %d questions over %d chapters; medians of %d interleaved runs\n\n",
                qPrintable(staged->source()), questions, kChapters, kRuns);
    std::printf("%-40s %10s %12s %8s %10s\n", "", "ms", "4 passes ms", "ratio", "List2 rows");

    bool same = true;
    for (const QString& key : {QStringLiteral("All"), QStringLiteral("Chapter 3")}) {
        if (!setLastChapter(db, key)) {
            std::fprintf(stderr, "cannot set the last session\n");
            return 1;
        }
        int listed = 0;
        const double open = bench::medianMs(kRuns, [&] { listed = frmContents::ref()->List2->count(); }, {}, closeAll);
        std::printf("%-40s %10.1f %12s %8s %10d\n", qPrintable(QStringLiteral("open table of contents, \"%1\"").arg(key)),
                    open, "", "", listed);

        frmContents* w = frmContents::ref();
        const bench::Pair refresh = bench::interleavedMs(kRuns, [&] { w->cmdGet->press(); }, [&] { fourPassRefresh(w); });
        std::printf("%-40s %10.1f %12.1f %7.2fx %10d\n",
                    qPrintable(QStringLiteral("statistics refresh, \"%1\"").arg(key)), refresh.a, refresh.b,
                    refresh.ratio(), w->List2->count());
        w->cmdGet->press();
        const QStringList onePass = shown(w);
        fourPassRefresh(w);
        same = same && onePass == shown(w);
        closeAll();
    }
    std::printf("\none pass and four passes show the same figures and list: %s (goal: ratio at most 0.60)\n",
                same ? "yes" : "NO");
    return same ? 0 : 1;
}
