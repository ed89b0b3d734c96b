// What the student waits for at Exit of the question window, at the first and at the
// last question, on a bank of 300,000 questions over 30 chapters.
// bench_exit [BANK]  (the bank is generated when the file is missing: bank300k.rsd)
//
// Exit records the session, with the place "Resume Test" brings the student back to,
// closes the question window and refreshes the table of contents for the session's
// chapter. All of it is the student's wait, and none of it may grow with the position
// on show: Exit at the last question should cost what it costs at the first.
//
// Each run goes the student's way, with the mouse: the table of contents shown, "Load
// All" clicked (or the chapter's row double-clicked), "First" or "Last" clicked in the
// question window, then "Exit" clicked. The time is that of the Exit click, from the
// press to the return of its handling. The chapter is the bank's last, so that its
// last question is the bank's last too. A saved test of the whole chapter, saved once
// with "CL" and loaded in each run from the saved-tests panel ("R", its row, "Load",
// Yes), is timed the same way. The first and the last question are timed in turns
// so that both see the same load; each figure is the median of BENCH_RUNS runs (5 by
// default) after one untimed warm-up round. Every run is checked: the window closed,
// the table of contents back, the session recorded with the place at the question
// that was on show, and nothing said. The program's pictures are staged with the
// bank when the build has them (bench/run.sh builds them), as on a student's machine.
//
// The ratio last / first is printed beside its goal (at most 1.2); the run does not
// fail on it: the figures are for reading. It fails only when a run did not go the
// whole way.

#include "windowbench.h"
#include "contents/frmcontents.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "question_window/frmmain.h"
#include "toolkit/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QtTest>

#include <chrono>

namespace {

constexpr int kBankQuestions = 300000;
constexpr int kBankChapters = 30; // 10,000 questions per chapter
constexpr double kGoal = 1.2;
const int kRuns = bench::runs(5);

using bench::click;
using bench::scalar;
using bench::showContents;
using toolkit::MessageLog;

enum class Road { WholeBank, Chapter, SavedTest };
enum class At { First, Last };

struct Case {
    Road road;
    At at;
    std::vector<double> ms;
};

// The row of the list that reads `text`, clicked (or double-clicked) where it stands.
bool clickRow(QListWidget* list, const QString& text, bool twice = false)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    list->scrollToItem(found.first());
    const QPoint at = list->visualItemRect(found.first()).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    if (twice)
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    return true;
}

// The question window, opened from the table of contents on the whole bank or on the
// chapter; nullptr when it did not open.
frmMain* openFromContents(Road road, const QString& chapter)
{
    frmContents* contents = showContents();
    if (!contents)
        return nullptr;
    if (road == Road::WholeBank) {
        click(contents->cmdLoadAll);
    } else {
        // The chapter's row double-clicked: "Load Chapter" stays unavailable after
        // "Load All" while the row it would take is the one still highlighted.
        if (!clickRow(contents->List1, chapter, true))
            return nullptr;
    }
    frmMain* w = frmMain::openInstance();
    if (!w || !w->isVisible() || !QTest::qWaitForWindowExposed(w))
        return nullptr;
    QApplication::setActiveWindow(w);
    return w;
}

// The saved test loaded from the saved-tests panel: "R", its row, "Load", Yes.
bool loadSavedTest(frmMain* w, const QString& number)
{
    click(w->cmdRecall);
    if (w->CanRecall->isHidden() || !clickRow(w->List2, number) || w->txtID->text() != number)
        return false;
    MessageLog::clear();
    MessageLog::answer(true);
    click(w->cmdLoad);
    // The one question asked, answered Yes; nothing else said.
    const bool asked = MessageLog::shown().size() == 1 && MessageLog::pendingAnswers() == 0;
    MessageLog::clear();
    return asked && w->txtCloneTell->text() == QLatin1String("Clone");
}

const char* roadName(Road road)
{
    switch (road) {
    case Road::WholeBank: return "whole bank";
    case Road::Chapter: return "chapter";
    case Road::SavedTest: return "saved test";
    }
    return "";
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform says at every window brought to the front that it cannot
    // raise it: that says nothing about the figures.
    static const QtMessageHandler previous = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (text != QLatin1String("This plugin does not support raise()"))
            previous(type, context, text);
    });
    bench::offscreenUnlessSet();
    QApplication qapp(argc, argv);
    bench::quietWindows();
    const QString bankPath = bench::bankFile(argc, argv, QStringLiteral("bank300k.rsd"), kBankQuestions, kBankChapters);
    if (bankPath.isEmpty())
        return 1;
    bench::StagedBank staged(bankPath);
    if (!staged.ok())
        return 1;
    const QString resources = QStringLiteral(HALVORAN_APP_RESOURCES);
    const bool pictures = QFileInfo(resources).isDir()
        && QFile::link(resources, QDir(staged.folder()).filePath(QStringLiteral("Resources")));
    auto conn = db::Connection::open(staged.path());
    if (!conn) {
        std::fprintf(stderr, "cannot open the copy\n");
        return 1;
    }
    const int questions = scalar(*conn, QStringLiteral("select count(*) from Questions")).toInt();
    const int chapters = scalar(*conn, QStringLiteral("select count(*) from Chapters")).toInt();
    // The bank's last chapter: its last question is the bank's last too.
    const QString chapter = scalar(*conn, QStringLiteral("select Chapter from Questions order by rowid desc limit 1"));
    const int inChapter =
        scalar(*conn, QStringLiteral("select count(*) from Questions where Chapter = ?"), {chapter}).toInt();
    if (questions < 2 || inChapter < 2) {
        std::fprintf(stderr, "the bank needs a chapter of at least two questions\n");
        return 1;
    }

    // One saved test of the whole chapter, saved by the student with "CL".
    QString savedTest;
    {
        frmMain* w = openFromContents(Road::Chapter, chapter);
        if (!w) {
            std::fprintf(stderr, "the question window did not open on %s\n", qPrintable(chapter));
            return 1;
        }
        MessageLog::clear();
        click(w->cmdClone);
        savedTest = w->txtCloneNum->text();
        if (MessageLog::shown() != QStringList{QStringLiteral("Done")} || savedTest.isEmpty()) {
            std::fprintf(stderr, "the saved test was not saved: %s\n", qPrintable(MessageLog::shown().join(" / ")));
            return 1;
        }
        MessageLog::clear();
        click(w->cmdExit);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::vector<Case> cases;
    for (Road road : {Road::WholeBank, Road::Chapter, Road::SavedTest})
        for (At at : {At::First, At::Last})
            cases.push_back({road, at, {}});

    std::printf("bank: %s, %d questions over %d chapters; chapter \"%s\" of %d questions; saved test %s of it;\n"
                "pictures %s; Exit clicked at the first and at the last question; medians of %d runs in turns\n\n",
                qPrintable(staged.source()), questions, chapters, qPrintable(chapter), inChapter,
                qPrintable(savedTest), pictures ? "staged" : "missing", kRuns);

    for (int round = 0; round <= kRuns; ++round) {
        for (Case& c : cases) {
            MessageLog::clear();
            frmMain* w = openFromContents(c.road, chapter);
            if (!w) {
                std::fprintf(stderr, "the question window did not open (%s); said: %s\n", roadName(c.road),
                             qPrintable(MessageLog::shown().join(QLatin1String(" / "))));
                return 1;
            }
            if (c.road == Road::SavedTest && !loadSavedTest(w, savedTest)) {
                std::fprintf(stderr, "the saved test %s did not load\n", qPrintable(savedTest));
                return 1;
            }
            QWidget* move = c.at == At::First ? w->cmdFirst : w->cmdLast;
            if (!move->isVisible() || !move->isEnabled()) {
                std::fprintf(stderr, "%s is not there to click\n", qPrintable(move->objectName()));
                return 1;
            }
            click(move);
            const int count = c.road == Road::WholeBank ? questions : inChapter;
            const int position = c.at == At::First ? 1 : count;
            if (w->txtSet->text() != QString::number(position)) {
                std::fprintf(stderr, "%s left the window at %s, not at %d\n", qPrintable(move->objectName()),
                             qPrintable(w->txtSet->text()), position);
                return 1;
            }

            const auto start = std::chrono::steady_clock::now();
            click(w->cmdExit);
            const auto end = std::chrono::steady_clock::now();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

            // The whole road was gone: the window closed, the table of contents back,
            // nothing said, and the place recorded is the question that was on show
            // (Call in the whole bank, QNUM in a chapter: both count from 1 in this bank).
            const QString recordedChapter = scalar(*conn, QStringLiteral("select Chapter from Settings1"));
            const QString recordedNumber = scalar(*conn, QStringLiteral("select Total from Settings1"));
            const QString wantedChapter = c.road == Road::WholeBank ? QStringLiteral("All") : chapter;
            if (frmMain::isOpen() || !frmContents::isOpen() || !frmContents::openInstance()->isVisible()
                || !MessageLog::shown().isEmpty() || recordedChapter != wantedChapter
                || recordedNumber != QString::number(position)) {
                std::fprintf(stderr,
                             "Exit (%s, position %d) did not finish: recorded \"%s\" %s; said: %s\n",
                             roadName(c.road), position, qPrintable(recordedChapter), qPrintable(recordedNumber),
                             qPrintable(MessageLog::shown().join(QLatin1String(" / "))));
                return 1;
            }
            if (round > 0)
                c.ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        }
    }

    const auto median = [](std::vector<double> ms) {
        std::sort(ms.begin(), ms.end());
        return ms[ms.size() / 2];
    };
    std::printf("%-48s %10s %10s %10s\n", "Exit clicked", "first ms", "last ms", "last/first");
    for (size_t i = 0; i + 1 < cases.size(); i += 2) {
        const Case& first = cases[i];
        const Case& last = cases[i + 1];
        QString what;
        switch (first.road) {
        case Road::WholeBank: what = QStringLiteral("whole bank \"All\", %1 questions").arg(questions); break;
        case Road::Chapter: what = QStringLiteral("chapter \"%1\", %2 questions").arg(chapter).arg(inChapter); break;
        case Road::SavedTest: what = QStringLiteral("saved test %1 of the chapter loaded").arg(savedTest); break;
        }
        const double a = median(first.ms);
        const double b = median(last.ms);
        const double ratio = a > 0 ? b / a : 0;
        std::printf("%-48s %10.1f %10.1f %9.2fx  (goal: at most %.1fx) %s\n", qPrintable(what), a, b, ratio, kGoal,
                    ratio <= kGoal ? "met" : "NOT MET");
    }

    // For scale: the part of every Exit that is the table of contents' refresh of its
    // figures for the session's key (the hidden "Get" Exit presses), on its own.
    if (frmContents* contents = showContents()) {
        for (const QString& key : {QStringLiteral("All"), chapter}) {
            contents->txtK->setText(key);
            contents->txtChapter->setText(key);
            const double ms = bench::medianMs(kRuns, [&] { contents->cmdGet->press(); });
            std::printf("%-48s %10.1f\n",
                        qPrintable(QStringLiteral("  of which the contents' refresh, \"%1\"").arg(key)), ms);
        }
    }
    // The figures are for reading: a goal not met does not fail the run.
    toolkit::Window::destroyAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
