// Clearing the memories on a bank of 100,000 questions: a chapter of 10,000 and the
// whole bank, through the question window's own commands (question answered Yes,
// cursor, statement, commit, the chapter selected again and shown).
// bench_clears [BANK]  (the bank is generated when the file is missing)
//
// A copy of the bank goes into a temporary application folder. Before every run one
// question in five is marked wrong and ever wrong and every other one answered, so
// that each clear changes real rows; one line repeats a clear with one in a hundred
// marked. For scale, the last line writes 1,000 rows one
// at a time with a commit after each, as a row-by-row clear would.
#include "benchsupport.h"
#include "contents/frmcontents.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "question_window/frmmain.h"

#include <QApplication>

namespace {

using bench::kChapters;
using bench::kQuestions;
constexpr int kRuns = 7;

double medianMs(const std::function<void()>& before, const std::function<void()>& work)
{
    return bench::medianMs(kRuns, work, before);
}

int count(db::Connection& conn, const char* where)
{
    const db::RecordSetPtr set =
        conn.select(QStringLiteral("select count(*) as n from Questions where ") + QLatin1String(where));
    return set ? set->field(QStringLiteral("n")).toInt() : -1;
}

} // namespace

int main(int argc, char** argv)
{
    bench::offscreenUnlessSet();
    QApplication qapp(argc, argv);
    const std::unique_ptr<bench::StagedBank> staged = bench::stageForWindows(argc, argv);
    if (!staged)
        return 1;
    const QString path = staged->path();
    auto conn = db::Connection::open(path);
    if (!conn) {
        std::fprintf(stderr, "cannot open the copy\n");
        return 1;
    }
    const auto mark = [&] {
        conn->exec(QStringLiteral("UPDATE Questions SET X = CASE WHEN rowid % 5 = 0 THEN 'X' ELSE '' END, "
                                  "Elephant = CASE WHEN rowid % 5 = 0 THEN 'X' ELSE '' END, "
                                  "Snoop = 'B', Remember = CASE WHEN rowid % 2 = 0 THEN 'X' ELSE 'R' END"));
        toolkit::MessageLog::clear();
        toolkit::MessageLog::answer(true);
    };

    frmContents::ref()->txtK->setText(QStringLiteral("Chapter 3"));
    frmMain* w = frmMain::ref();
    std::printf("bank: %s, %d questions over %d chapters; median of %d runs\n\n", qPrintable(staged->source()), kQuestions,
                kChapters, kRuns);
    std::printf("%-62s %10s %12s\n", "", "ms", "rows left");

    const auto report = [&](const char* what, double median, const char* left) {
        std::printf("%-62s %10.1f %12d\n", what, median, count(*conn, left));
    };
    report("Question Memory, chapter of 10,000 (menu)",
           medianMs(mark, [&] { w->_QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsThisChapter_Action(); }),
           "Chapter = 'Chapter 3' and (X <> '' or Remember <> 'R')");
    report("Elephant Memory, chapter of 10,000 (menu)",
           medianMs(mark, [&] { w->_ClearElephantChapter_Action(); }), "Chapter = 'Chapter 3' and Elephant <> ''");
    report("Question Memory, whole bank of 100,000 (Clear button)",
           medianMs(mark, [&] { w->cmdClearMemory->press(); }), "X <> '' or Remember <> 'R'");
    report("Elephant Memory, whole bank (Clear button)", medianMs(mark, [&] { w->cmdClearElephant->press(); }),
           "Elephant <> ''");
    report("Snoop Memory, whole bank (Clear button)", medianMs(mark, [&] { w->cmdClearSnoop->press(); }),
           "Snoop <> ''");
    report("Clear Question Markers, whole bank (menu)", medianMs(mark, [&] { w->_ClearMarkers_Action(); }),
           "Remember <> 'R'");

    // A bank studied a little: one question in a hundred marked. Only those rows are written.
    const auto markFew = [&] {
        conn->exec(QStringLiteral("UPDATE Questions SET X = CASE WHEN rowid % 100 = 0 THEN 'X' ELSE '' END, "
                                  "Remember = CASE WHEN rowid % 100 = 0 THEN 'X' ELSE 'R' END"));
        toolkit::MessageLog::clear();
        toolkit::MessageLog::answer(true);
    };
    report("Question Memory, whole bank, 1 in 100 marked (Clear button)",
           medianMs(markFew, [&] { w->cmdClearMemory->press(); }), "X <> '' or Remember <> 'R'");

    // For scale: a clear that edits and commits row by row.
    const db::RecordSetPtr rows =
        conn->select(QString(db::schema::kChapterQuestions) + QStringLiteral(" limit 1000"), {QStringLiteral("Chapter 5")});
    const double oneByOne = bench::medianMs(1, [&] {
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            rows->edit();
            rows->setField(QStringLiteral("X"), QString());
            rows->setField(QStringLiteral("Remember"), QStringLiteral("R"));
            rows->update();
            conn->commit();
        }
    }, mark);
    std::printf("%-62s %10.1f %12s\n", "for scale: 1,000 rows edited with a commit each (once)", oneByOne, "");
    std::printf("%-62s %10.1f %12s\n", "  ... as a chapter of 10,000 would take", oneByOne * 10, "");

    toolkit::Window::destroyAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
