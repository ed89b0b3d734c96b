// What the student waits for when a set goes on show that holds answered positions,
// on a bank of 300,000 questions over 30 chapters, with none, 40 and 400 of them held.
// bench_held_markers [BANK]  (the bank is generated when the file is missing: bank300k.rsd)
//
// A set that goes on show marks again the positions whose questions the count holds
// as answered already. Two roads of the student's, each with the mouse:
//
// - "Resume Test" in the table of contents, Yes: the last session comes back on the
//   whole bank, holding the questions answered in it before Exit. The session is
//   recorded as Exit records it (the Settings row, and the list of its answered
//   questions under the session's start, Date1 and Time1), with the questions
//   spread over the bank, and the place in the middle of it. The time is that of the
//   click on "Resume Test", from the press to the return of its handling, with the
//   question answered Yes (the question window opens on the way).
// - Questions > Order Questions after Questions > Ramdomize Questions on the whole
//   bank ("Load All"): the same questions in table order, holding those answered in
//   the random order. The answered positions are marked in the file as an answer
//   marks them, spread over the set. The time is that of the click on the menu item,
//   the menu being open.
//
// Every run is checked: the window on the whole bank at the place it should stand,
// nothing said but the resume's question, and the positions marked answered in the
// file exactly those of the questions held, each at its question. The cases are timed
// in turns so that all see the same load; each figure is the median of BENCH_RUNS runs
// (5 by default) after one untimed warm-up round.
//
// The ratio 400 held / none held of each road is printed beside its goal (at most
// 1.5): writing the held markers should cost about the same whatever their number.
// The run does not fail on it: the figures are for reading. It fails only when a run
// did not go the whole way.

#include "windowbench.h"
#include "contents/frmcontents.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "question_window/frmmain.h"
#include "rules/savedtests.h"
#include "toolkit/dialogs.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

#include <chrono>
#include <set>

namespace {

constexpr int kBankQuestions = 300000;
constexpr int kBankChapters = 30; // 10,000 questions per chapter
constexpr double kGoal = 1.5;
constexpr int kHeld[] = {0, 40, 400};
const int kRuns = bench::runs(5);

const QString kResumeLast = QStringLiteral("Are you sure you would like to resume the last saved test? ");
const QString kSessionDate = QStringLiteral("3/14/2024");
const QString kSessionTime = QStringLiteral("9:26:53 AM");

using bench::click;
using bench::scalar;
using bench::showContents;
using toolkit::MessageLog;

enum class Road { Resume, Order };

struct Case {
    Road road;
    int held;
    std::vector<double> ms;
};

// The positions the file holds marked answered, in position order; nothing where a
// marker's ID is no position.
std::optional<std::vector<int>> markedPositions(db::Connection& conn)
{
    std::vector<int> positions;
    const db::RecordSetPtr set = conn.select(QStringLiteral("select ID from Mark where XX<>''"));
    if (!set)
        return std::nullopt;
    for (; !set->eof(); set->moveNext()) {
        bool number = false;
        const int position = set->field(QStringLiteral("ID")).toInt(&number);
        if (!number)
            return std::nullopt;
        positions.push_back(position);
    }
    std::sort(positions.begin(), positions.end());
    return positions;
}

// `count` indexes spread evenly over a set of `size`, none of them the first: the
// held positions lie everywhere in the set, none where a set change stands anyway.
std::vector<int> spread(int count, int size)
{
    std::vector<int> indexes;
    for (int k = 0; k < count; ++k)
        indexes.push_back(1 + int(qint64(k) * (size - 1) / count));
    return indexes;
}

frmMain* shownQuestionWindow()
{
    frmMain* w = frmMain::openInstance();
    if (!w || !w->isVisible() || !QTest::qWaitForWindowExposed(w))
        return nullptr;
    QApplication::setActiveWindow(w);
    return w;
}

// The menu of the window's menu bar that holds the item, opened by a click on its
// title; nullptr where the item is not there to choose.
QMenu* openMenuOf(frmMain* w, const QString& item)
{
    QAction* action = w->menuItem(item);
    if (!action || !action->isVisible() || !action->isEnabled())
        return nullptr;
    QMenu* menu = nullptr;
    for (QObject* holder : action->associatedObjects())
        if ((menu = qobject_cast<QMenu*>(holder)))
            break;
    QMenuBar* bar = w->windowMenuBar();
    if (!menu || !bar)
        return nullptr;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    return QTest::qWaitForWindowExposed(menu) ? menu : nullptr;
}

bool clickItem(QMenu* menu, frmMain* w, const QString& item)
{
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(w->menuItem(item)).center());
    return !menu->isVisible();
}

bool chooseFromMenuBar(frmMain* w, const QString& item)
{
    QMenu* menu = openMenuOf(w, item);
    return menu && clickItem(menu, w, item);
}

// Exit clicked; true when the window closed.
bool exitByClick(frmMain* w)
{
    click(w->cmdExit);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return !frmMain::isOpen();
}

// The session recorded as Exit records it: counters, place (the question numbered
// `number` in the bank) and the list of the questions answered in it.
bool recordSession(db::Connection& conn, const std::vector<qint64>& answered, const QString& number)
{
    const QString count = QString::number(answered.size());
    if (!conn.begin())
        return false;
    bool ok = conn.exec(QStringLiteral("update Settings1 set Chapter = 'All', Total = ?, Correct = ?, Incorrect = '0', "
                                       "Score = ?, Count = ?, Date1 = ?, Time1 = ?"),
                        {number, count, answered.empty() ? QStringLiteral("0") : QStringLiteral("100"), count,
                         kSessionDate, kSessionTime})
              && conn.exec(QStringLiteral("delete from Answered"));
    const QString session = sessions::sessionStart(kSessionDate, kSessionTime);
    for (size_t k = 0; ok && k < answered.size(); ++k)
        ok = conn.exec(QStringLiteral("insert into Answered (Question, Session) values (?, ?)"), {answered[k], session});
    if (!ok) {
        conn.rollback();
        return false;
    }
    return conn.commit();
}

// Whether the positions marked in the file are exactly those of the held questions
// in the set on show, each at its question; says what is wrong where it is not.
bool heldMarkersRight(db::Connection& conn, frmMain* w, const std::vector<qint64>& held, const char* road)
{
    std::set<qint64> rows(held.begin(), held.end());
    std::vector<int> wanted;
    for (int index = 0; index < w->rs->rowCount(); ++index)
        if (rows.count(w->rs->rowidAt(index)))
            wanted.push_back(index + 1);
    const std::optional<std::vector<int>> marked = markedPositions(conn);
    if (wanted.size() == held.size() && marked && *marked == wanted)
        return true;
    std::fprintf(stderr, "%s: %zu questions held, %zu of them in the set, %zd positions marked%s\n", road, held.size(),
                 wanted.size(), marked ? qsizetype(marked->size()) : qsizetype(-1),
                 marked && marked->size() == wanted.size() ? ", not theirs" : "");
    return false;
}

const char* roadName(Road road)
{
    return road == Road::Resume ? "Resume Test" : "Order Questions";
}

} // namespace

int main(int argc, char** argv)
{
    // The offscreen platform says at every window brought to the front and every menu
    // opened that it cannot raise it or grab the keyboard: that says nothing about the
    // figures.
    static const QtMessageHandler previous = qInstallMessageHandler(nullptr);
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (text != QLatin1String("This plugin does not support raise()")
            && text != QLatin1String("This plugin does not support grabbing the keyboard"))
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
    auto conn = db::Connection::open(staged.path());
    if (!conn) {
        std::fprintf(stderr, "cannot open the copy\n");
        return 1;
    }
    // The bank in table order, as "Load All" and the resume of "All" show it.
    std::vector<qint64> bank;
    for (const db::RecordSetPtr rows = conn->select(QStringLiteral("select rowid as r from Questions order by rowid"));
         rows && !rows->eof(); rows->moveNext())
        bank.push_back(rows->field(QStringLiteral("r")).toLongLong());
    const int questions = int(bank.size());
    const int markers = scalar(*conn, QStringLiteral("select count(*) from Mark")).toInt();
    if (questions < 2 * kHeld[std::size(kHeld) - 1]) {
        std::fprintf(stderr, "the bank needs at least %d questions\n", 2 * kHeld[std::size(kHeld) - 1]);
        return 1;
    }
    // The resume's place: the middle of the bank, by the question's number in it.
    const int resumeAt = questions / 2;
    const QString resumeNumber =
        scalar(*conn, QStringLiteral("select Call from Questions where rowid = ?"), {bank[resumeAt - 1]});

    std::vector<Case> cases;
    for (Road road : {Road::Resume, Road::Order})
        for (int held : kHeld)
            cases.push_back({road, held, {}});

    std::printf("bank: %s, %d questions, %d position markers; whole bank on show; medians of %d runs in turns\n\n",
                qPrintable(staged.source()), questions, markers, kRuns);

    for (int round = 0; round <= kRuns; ++round) {
        for (Case& c : cases) {
            MessageLog::clear();
            frmContents* contents = showContents();
            if (!contents || frmMain::isOpen()) {
                std::fprintf(stderr, "the table of contents is not the student's window\n");
                return 1;
            }
            std::vector<qint64> held;
            double ms = 0;
            frmMain* w = nullptr;
            if (c.road == Road::Resume) {
                for (int index : spread(c.held, questions))
                    held.push_back(bank[index]);
                if (!recordSession(*conn, held, resumeNumber)) {
                    std::fprintf(stderr, "the session could not be recorded: %s\n", qPrintable(conn->lastError()));
                    return 1;
                }
                MessageLog::answer(true);
                const auto start = std::chrono::steady_clock::now();
                click(contents->cmdReLoad);
                ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                w = shownQuestionWindow();
                const bool asked = MessageLog::shown() == QStringList{kResumeLast} && MessageLog::pendingAnswers() == 0;
                if (!w || !asked || w->txtK->text() != QLatin1String("All") || w->positionCount() != questions
                    || w->txtSet->text() != QString::number(resumeAt)
                    || w->txtCount1->text() != QString::number(c.held)) {
                    std::fprintf(stderr, "Resume Test (%d held) did not finish: at %s of %d; said: %s\n", c.held,
                                 w ? qPrintable(w->txtSet->text()) : "no window", w ? w->positionCount() : 0,
                                 qPrintable(MessageLog::shown().join(QLatin1String(" / "))));
                    return 1;
                }
            } else {
                click(contents->cmdLoadAll);
                w = shownQuestionWindow();
                if (!w || w->txtK->text() != QLatin1String("All") || w->positionCount() != questions
                    || !chooseFromMenuBar(w, QStringLiteral("QuestionsRamdomizeQuestions"))) {
                    std::fprintf(stderr, "the whole bank did not come on show in random order\n");
                    return 1;
                }
                // Answered in the random order: marked as an answer marks them.
                QStringList positions;
                for (int index : spread(c.held, questions)) {
                    held.push_back(w->rs->rowidAt(index));
                    positions << QString::number(index + 1);
                }
                if (!positions.isEmpty()
                    && !conn->exec(QStringLiteral("update Mark set XX='X' where ID IN ") + db::kBoundList,
                                   {db::boundList(positions)})) {
                    std::fprintf(stderr, "the answered positions could not be marked: %s\n",
                                 qPrintable(conn->lastError()));
                    return 1;
                }
                QMenu* menu = openMenuOf(w, QStringLiteral("QuestionsOrderQuestions"));
                if (!menu) {
                    std::fprintf(stderr, "Order Questions is not there to choose\n");
                    return 1;
                }
                const auto start = std::chrono::steady_clock::now();
                const bool chosen = clickItem(menu, w, QStringLiteral("QuestionsOrderQuestions"));
                ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                bool inOrder = chosen && w->positionCount() == questions;
                for (int index = 0; inOrder && index < questions; ++index)
                    inOrder = w->rs->rowidAt(index) == bank[index];
                if (!inOrder || w->txtSet->text() != QLatin1String("1") || !MessageLog::shown().isEmpty()) {
                    std::fprintf(stderr, "Order Questions (%d held) did not finish: at %s; said: %s\n", c.held,
                                 qPrintable(w->txtSet->text()), qPrintable(MessageLog::shown().join(QLatin1String(" / "))));
                    return 1;
                }
            }
            if (!heldMarkersRight(*conn, w, held, roadName(c.road)))
                return 1;
            if (!exitByClick(w)) {
                std::fprintf(stderr, "the question window did not close at Exit\n");
                return 1;
            }
            if (round > 0)
                c.ms.push_back(ms);
        }
    }

    const auto median = [](std::vector<double> ms) {
        std::sort(ms.begin(), ms.end());
        return ms[ms.size() / 2];
    };
    std::printf("%-44s %10s %10s %10s %10s\n", "whole bank, ms", "none held", "40 held", "400 held", "400/none");
    for (size_t i = 0; i + 2 < cases.size(); i += 3) {
        const double none = median(cases[i].ms);
        const double some = median(cases[i + 1].ms);
        const double many = median(cases[i + 2].ms);
        const double ratio = none > 0 ? many / none : 0;
        const char* what = cases[i].road == Road::Resume ? "\"Resume Test\" clicked, Yes"
                                                         : "Order Questions chosen after Ramdomize";
        std::printf("%-44s %10.1f %10.1f %10.1f %9.2fx  (goal: at most %.1fx) %s\n", what, none, some, many, ratio,
                    kGoal, ratio <= kGoal ? "met" : "NOT MET");
    }
    // The figures are for reading: a goal not met does not fail the run.
    toolkit::Window::destroyAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
