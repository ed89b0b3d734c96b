// The question window waiting for the student: the CPU time the program takes over
// 30 seconds while the window stands open with its stopwatch running and nobody at
// the keyboard, before any movie and after 30 movies shown, played and hidden (V,
// Play, V on the question with the sample video). Run under Xvfb with the tests'
// sound server, as bench/run.sh does:
//   xvfb-run -a -s "-screen 0 1400x1000x24" bench_idle
//
// The program is started as a student starts it, in this process: the splash
// window, Launch, a double-click on the chapter in the table of contents, Next to
// the question with the video; every press is a real mouse click. The application
// folder is a copy of the staged one (its database, pictures and video). Printed:
// the CPU seconds of the whole process and of its GUI thread over each 30 seconds,
// how often the GUI thread was woken (timer events, paints and the area painted);
// the goal is at most 0.15 CPU seconds (0.5 %) in both.

#include "app/app.h"
#include "app/splash.h"
#include "benchsupport.h"
#include "contents/frmcontents.h"
#include "question_window/frmmain.h"
#include "toolkit/media.h"

#include <QAbstractButton>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QPaintEvent>
#include <QTest>
#include <QTimer>

#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace {

// BENCH_IDLE_SECONDS shortens the wait for a quick look; the goal stays 0.5 %.
const int kIdleMs = 1000 * (qEnvironmentVariableIntValue("BENCH_IDLE_SECONDS") > 0
                                ? qEnvironmentVariableIntValue("BENCH_IDLE_SECONDS")
                                : 30);
constexpr int kCycles = 30;
const double kGoalSeconds = 0.005 * kIdleMs / 1000; // 0.5 %
const QString kChapter = QStringLiteral("The Earth in Space");
constexpr int kVideoPosition = 2; // the chapter's question with rotation.avi

// utime + stime of a /proc stat line, in seconds.
double cpuSeconds(const QString& statFile)
{
    QFile f(statFile);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray line = f.readAll();
    // The fields after the command name, which ends at the last ')'.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return 0;
    // utime and stime are the 14th and 15th fields of the line, 12th and 13th here.
    const double ticks = fields[11].toDouble() + fields[12].toDouble();
    return ticks / double(sysconf(_SC_CLK_TCK));
}

// What woke the GUI thread: timer events by the class of their receiver, paints and
// the pixels they covered.
class Wakeups : public QObject {
public:
    QHash<QString, int> timers;
    QHash<int, int> events; // every event the GUI thread's objects got, by type
    int paints = 0;
    qint64 paintedPixels = 0;
    void clear()
    {
        timers.clear();
        events.clear();
        paints = 0;
        paintedPixels = 0;
    }
    int timerEvents() const
    {
        int n = 0;
        for (int count : timers)
            n += count;
        return n;
    }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        ++events[int(event->type())];
        if (event->type() == QEvent::Timer) {
            ++timers[QString::fromLatin1(receiver->metaObject()->className())];
        } else if (event->type() == QEvent::Paint) {
            ++paints;
            for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
                paintedPixels += qint64(r.width()) * r.height();
        }
        return false;
    }
};

void waitMs(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Waits (up to `ms`) for `done`, looking every 20 ms.
bool waitFor(const std::function<bool()>& done, int ms)
{
    for (int waited = 0; waited < ms; waited += 20) {
        if (done())
            return true;
        waitMs(20);
    }
    return done();
}

bool click(QWidget* button)
{
    if (!button || !button->isVisible() || !button->isEnabled())
        return false;
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

struct Idle {
    double process = 0;
    double gui = 0;
};

// CPU seconds of each thread of the process, by thread id, with its name.
QHash<QString, QPair<QString, double>> threadTimes()
{
    QHash<QString, QPair<QString, double>> times;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm(tasks.filePath(tid + QStringLiteral("/comm")));
        const QString name = comm.open(QIODevice::ReadOnly) ? QString::fromUtf8(comm.readAll()).trimmed() : tid;
        times.insert(tid, qMakePair(name, cpuSeconds(tasks.filePath(tid + QStringLiteral("/stat")))));
    }
    return times;
}

Idle measureIdle(Wakeups& wakeups, const QString& threadStat, const char* title)
{
    wakeups.clear();
    const double process0 = cpuSeconds(QStringLiteral("/proc/self/stat"));
    const double gui0 = cpuSeconds(threadStat);
    const auto threads0 = threadTimes();
    waitMs(kIdleMs);
    const auto threads1 = threadTimes();
    const Idle idle{cpuSeconds(QStringLiteral("/proc/self/stat")) - process0, cpuSeconds(threadStat) - gui0};
    const double seconds = kIdleMs / 1000.0;
    std::printf("%s\n", title);
    std::printf("  %-38s %8.2f s  (%.2f %%; goal: at most %.2f s)\n", "CPU, whole process", idle.process,
                100.0 * idle.process / seconds, kGoalSeconds);
    std::printf("  %-38s %8.2f s  (%.2f %%)\n", "CPU, GUI thread", idle.gui, 100.0 * idle.gui / seconds);
    for (auto it = threads1.cbegin(); it != threads1.cend(); ++it) {
        const double used = it.value().second - threads0.value(it.key()).second;
        if (used >= 0.01 && QStringLiteral("/proc/self/task/%1/stat").arg(it.key()) != threadStat)
            std::printf("    %-36s %8.2f s\n", qPrintable(QStringLiteral("thread \"%1\"").arg(it.value().first)),
                        used);
    }
    std::printf("  %-38s %8.1f /s\n", "timer events on the GUI thread", wakeups.timerEvents() / seconds);
    QList<QPair<int, QString>> byClass;
    for (auto it = wakeups.timers.cbegin(); it != wakeups.timers.cend(); ++it)
        byClass << qMakePair(it.value(), it.key());
    std::sort(byClass.begin(), byClass.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (const auto& [count, name] : byClass)
        std::printf("    %-36s %8.1f /s\n", qPrintable(name), count / seconds);
    std::printf("  %-38s %8.1f /s, %.0f pixels each\n", "paint events", wakeups.paints / seconds,
                wakeups.paints ? double(wakeups.paintedPixels) / wakeups.paints : 0.0);
    QList<QPair<int, int>> byType;
    for (auto it = wakeups.events.cbegin(); it != wakeups.events.cend(); ++it)
        byType << qMakePair(it.value(), it.key());
    std::sort(byType.begin(), byType.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QStringList types;
    for (const auto& [count, type] : byType.mid(0, 6))
        types << QStringLiteral("%1: %2/s").arg(type).arg(count / seconds, 0, 'f', 1);
    std::printf("  %-38s %s\n", "events by type (QEvent::Type)", qPrintable(types.join(QStringLiteral(", "))));
    std::printf("\n");
    return idle;
}

// Copies the staged application folder's files that the question window reads.
bool copyTree(const QString& from, const QString& to)
{
    const QDir source(from);
    if (!source.exists() || !QDir().mkpath(to))
        return false;
    for (const QString& name : source.entryList(QDir::Files))
        if (!QFile::copy(source.filePath(name), QDir(to).filePath(name)))
            return false;
    for (const QString& name : source.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (name != QLatin1String("bin") && !copyTree(source.filePath(name), QDir(to).filePath(name)))
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "no X display: run under xvfb-run\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    App app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    QTemporaryDir folder;
    if (!folder.isValid() || !copyTree(QStringLiteral(HALVORAN_APP_DIR), folder.path())) {
        std::fprintf(stderr, "cannot copy the application folder %s\n", HALVORAN_APP_DIR);
        return 1;
    }
    toolkit::setAppFolderForTests(folder.path());
    bench::quietWindows();
    const QString threadStat = QStringLiteral("/proc/self/task/%1/stat").arg(long(syscall(SYS_gettid)));
    Wakeups wakeups;
    app.installEventFilter(&wakeups);

    startup::run();
    frmSplash* splash = frmSplash::ref();
    waitMs(500);
    if (!click(splash->cmdLaunch)) {
        std::fprintf(stderr, "no Launch button\n");
        return 1;
    }
    frmContents* contents = nullptr;
    if (!waitFor([&] { return frmContents::isOpen() && (contents = frmContents::ref())->isVisible(); }, 5000)) {
        std::fprintf(stderr, "the table of contents did not open\n");
        return 1;
    }
    const QList<QListWidgetItem*> rows = contents->List1->findItems(kChapter, Qt::MatchExactly);
    if (rows.isEmpty()) {
        std::fprintf(stderr, "no chapter \"%s\" in the table of contents\n", qPrintable(kChapter));
        return 1;
    }
    const QPoint row = contents->List1->visualItemRect(rows.first()).center();
    QTest::mouseClick(contents->List1->viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(contents->List1->viewport(), Qt::LeftButton, {}, row);
    if (!waitFor([] { return frmMain::isOpen() && frmMain::ref()->isVisible(); }, 5000)) {
        std::fprintf(stderr, "the question window did not open\n");
        return 1;
    }
    frmMain* w = frmMain::ref();
    while (w->txtSet->text().toInt() < kVideoPosition)
        if (!click(w->cmdNext)) {
            std::fprintf(stderr, "cannot walk to the question with the video\n");
            return 1;
        }
    if (!w->cmdVideo->isVisible()) {
        std::fprintf(stderr, "the question shows no V button\n");
        return 1;
    }
    waitMs(2000);

    std::printf("the question window open on \"%s\", question %d, stopwatch running; %d s each\n\n",
                qPrintable(kChapter), kVideoPosition, kIdleMs / 1000);
    const Idle before = measureIdle(wakeups, threadStat, "before any movie");

    int played = 0;
    for (int i = 0; i < kCycles; ++i) {
        // The player shows once it has taken its movie's size (2 s at most): the
        // student looks for it as long as that and a busy machine's margin.
        if (!click(w->cmdVideo) || !waitFor([&] { return w->mov1->isVisible(); }, 5000)) {
            std::fprintf(stderr, "V did not show the movie\n");
            return 1;
        }
        auto* play = w->mov1->findChild<QAbstractButton*>(QStringLiteral("playPause"));
        waitFor([&] { return play && play->isVisible() && play->isEnabled(); }, 2000);
        if (!click(play)) {
            std::fprintf(stderr, "no Play button on the movie (%s)\n",
                         !play ? "none" : !play->isVisible() ? "not visible" : "not enabled");
            return 1;
        }
        if (waitFor([&] { return w->mov1->position() > 0; }, 3000))
            ++played;
        waitMs(200);
        if (!click(w->cmdVideo) || !w->mov1->isHidden()) {
            std::fprintf(stderr, "V did not hide the movie\n");
            return 1;
        }
        waitMs(100);
    }
    // Whatever a movie left to finish has finished (the movie is four seconds long).
    waitMs(6000);
    const Idle after = measureIdle(wakeups, threadStat,
                                   qPrintable(QStringLiteral("after %1 movie cycles (%2 of them seen playing)")
                                                  .arg(kCycles)
                                                  .arg(played)));
    std::printf("%-40s %8.2f s / %.2f s (goal: at most %.2f s each)\n", "idle CPU before / after the movies",
                before.process, after.process, kGoalSeconds);

    toolkit::MoviePlayer::letGoAtProgramEnd();
    startup::finalize();
    startup::endIfPlayersLetGo(0);
    return 0;
}
