// One answer on a bank of any size (100,000 questions by default): from the choice to the next question
// on show, with the memory marks and the position marker committed.
// bench_answer [BANK]  (the bank is generated when the file is missing)
//
// The question window is opened on the whole bank in "Turbo-Answer", where a choice
// runs the check, the Answer step and Next in one go. The choice is the letter of
// the choice (it checks at once; a click on a choice's picture waits for Timer3's
// 1 ms first). Measured at the first, the middle and the last positions, because
// finding the position's marker used to cost a walk over every marker before it.

#include "benchsupport.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "question_window/frmmain.h"

#include <QApplication>

namespace {
constexpr int kRuns = 15;
} // namespace

int main(int argc, char** argv)
{
    bench::offscreenUnlessSet();
    QApplication qapp(argc, argv);
    const std::unique_ptr<bench::StagedBank> staged = bench::stageForWindows(argc, argv);
    if (!staged)
        return 1;
    const QString path = staged->path();
    {
        auto conn = db::Connection::open(path);
        if (!conn || !conn->exec(QStringLiteral("UPDATE Settings1 SET state = 'Turbo-Answer'"))) {
            std::fprintf(stderr, "cannot set the answer mode\n");
            return 1;
        }
    }

    auto check = db::Connection::open(path);
    const db::RecordSetPtr total = check ? check->select(QStringLiteral("select count(*) as n from Questions")) : nullptr;
    const int questions = total ? total->field(QStringLiteral("n")).toInt() : 0;
    if (questions < 2) {
        std::fprintf(stderr, "the bank needs at least two questions\n");
        return 1;
    }

    // Without the table of contents the window opens on the whole bank.
    frmMain* w = frmMain::ref();
    if (!w->rs || w->positionCount() != questions) {
        std::fprintf(stderr, "the window did not open on the bank\n");
        return 1;
    }
    // The first, the middle and the last positions that have a next question.
    QList<int> positions;
    for (int position : {1, 2, 10, questions / 2, questions - 1})
        if (position >= 1 && position < questions && !positions.contains(position))
            positions << position;

    std::printf("bank: %s, %d questions; whole bank open in Turbo-Answer; median of %d runs\n\n", qPrintable(staged->source()),
                questions, kRuns);
    std::printf("%-52s %10s\n", "", "ms");
    for (int position : positions) {
        const double ms = bench::medianMs(
            kRuns, [&] { w->lblA_MouseDown(0, 0); },
            [&] {
                // A fresh, unanswered position each run, so that every run counts.
                check->exec(QStringLiteral("UPDATE Mark SET XX = '' WHERE ID = ?"), {QString::number(position)});
                w->moveToPosition(position);
                w->showPosition();
            });
        // The run must have done the whole road.
        const bool moved = w->txtSet->text() == QString::number(position + 1);
        const db::RecordSetPtr marker =
            check->select(QStringLiteral("select XX from Mark where ID = ?"), {QString::number(position)});
        const bool marked = marker && marker->field(QStringLiteral("XX")) == QLatin1String("X");
        if (!moved || !marked) {
            std::fprintf(stderr, "the answer at position %d did not finish\n", position);
            return 1;
        }
        std::printf("%-52s %10.2f\n",
                    qPrintable(QStringLiteral("choice to next question, position %1").arg(position)), ms);
    }

    // For comparison: what finding the marker by re-selecting every marker and walking
    // from the first one to the position costs on its own.
    auto conn = db::Connection::open(path);
    for (int position : {1, questions / 2, questions - 1}) {
        const QString id = QString::number(position);
        const double ms = bench::medianMs(kRuns, [&] {
            db::RecordSetPtr marks = conn->select(db::schema::kMarks);
            while (!marks->eof() && marks->field(QStringLiteral("ID")) != id)
                marks->moveNext();
        });
        std::printf("%-52s %10.2f\n",
                    qPrintable(QStringLiteral("(a marker walk to position %1, not done)").arg(position)), ms);
    }
    toolkit::Window::destroyAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
