// The session stopwatch: its "mm:ss" text, start, stop and reset on a clock the test
// moves by hand, and the window's arrows, Options items, timer and status-bar key.
#include "contents/frmcontents.h"
#include "question_window/frmmain.h"
#include "rules/stopwatch.h"
#include "testsupport.h"
#include "toolkit/seams.h"

#include <QtTest>

#include <memory>

namespace {

// A clock the test moves; it starts at an odd fraction of a second, as a real one does.
struct FakeClock {
    qint64 us = 5'000'000'000LL + 400'000;
    void advance(double seconds) { us += qint64(seconds * 1'000'000); }
    Stopwatch::Clock clock()
    {
        return [this] { return us; };
    }
};

// Counts the timer events the GUI thread is woken for.
class TimerEvents : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Timer)
            ++count;
        return false;
    }
};

} // namespace

class TestStopwatch : public QObject {
    Q_OBJECT
private:
    FakeClock m_clock;
    std::unique_ptr<testsupport::AppFolder> m_app;

    frmMain* openWindow()
    {
        m_app = std::make_unique<testsupport::AppFolder>();
        frmContents* contents = frmContents::ref();
        contents->txtK->setText(QStringLiteral("Minerals"));
        contents->txtSkin->setText(QString());
        return frmMain::ref();
    }
    static bool ticking(const frmMain* w)
    {
        return w->Timer1->mode() == toolkit::Timer::Multiple && w->Timer1->enabled();
    }
    // What the display shows after a tick, or after a key when the watch is stopped.
    static QString shown(frmMain* w)
    {
        if (ticking(w))
            w->Timer1->fire();
        return w->txtTimer2->text();
    }

private slots:
    void initTestCase()
    {
        testsupport::init();
        toolkit::Seams::microseconds = m_clock.clock();
    }
    void cleanupTestCase() { toolkit::Seams::reset(); }
    void cleanup()
    {
        toolkit::Seams::microseconds = m_clock.clock();
        toolkit::MessageLog::clear();
        testsupport::closeAllWindows();
        m_app.reset();
    }

    // ------------------------------------------------------------ the plain watch

    void text_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "00:00";
        QTest::newRow("a minute and five") << qint64(65) << "01:05";
        QTest::newRow("last second of the hour") << qint64(3599) << "59:59";
        QTest::newRow("an hour, no hours field") << qint64(3600) << "60:00";
        QTest::newRow("a hundred minutes") << qint64(6000) << "100:00";
    }
    void text()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(Stopwatch::format(seconds), text);
        // The watch shows the same after running that long.
        FakeClock clock;
        Stopwatch watch(clock.clock());
        watch.start();
        clock.advance(double(seconds) + 0.3);
        watch.update();
        QCOMPARE(watch.text(), text);
    }

    void startStopReset()
    {
        FakeClock clock;
        Stopwatch watch(clock.clock());
        QVERIFY(!watch.running());
        watch.start();
        clock.advance(100);
        watch.start(); // a start while running changes nothing
        clock.advance(30);
        QCOMPARE(watch.update(), 130);
        watch.stop();
        QVERIFY(!watch.running());
        QCOMPARE(watch.text(), QStringLiteral("02:10"));

        // Stopped, the watch keeps its time however long it stands or is looked at.
        clock.advance(500);
        QCOMPARE(watch.update(), 130);
        watch.stop();
        QCOMPARE(watch.elapsed(), 130);

        // Started again it goes on from there.
        watch.start();
        clock.advance(7);
        QCOMPARE(watch.update(), 137);

        // A reset while running leaves it stopped at zero; a start counts from zero.
        watch.reset();
        QVERIFY(!watch.running());
        QCOMPARE(watch.text(), QStringLiteral("00:00"));
        clock.advance(40);
        QCOMPARE(watch.update(), 0);
        watch.start();
        clock.advance(3);
        QCOMPARE(watch.update(), 3);
    }

    // Ticks are not counted: many late or few ticks give the same time.
    void ticksDoNotDrift()
    {
        FakeClock clock;
        Stopwatch watch(clock.clock());
        watch.start();
        for (int i = 0; i < 1000; ++i) {
            clock.advance(0.0613);
            watch.update();
        }
        // 61.3 s on a clock that started 0.4 s into its second: 61 whole seconds.
        QCOMPARE(watch.elapsed(), 61);
    }

    // ------------------------------------------------------------ the window

    void runsFromZeroWhenOpened()
    {
        frmMain* w = openWindow();
        QVERIFY(ticking(w));
        QCOMPARE(w->txtTimer2->text(), QStringLiteral("00:00"));
        QCOMPARE(w->elapsedTime, 0);
        QCOMPARE(w->SW, 0);
        m_clock.advance(65);
        QCOMPARE(shown(w), QStringLiteral("01:05"));
        QCOMPARE(w->elapsedTime, 65);
    }

    // Waiting for the student, the window is woken when the display has a new second
    // to show, not at every millisecond in between; on the real clock the display
    // still counts each second.
    void idleWindowWakesForEachNewSecondOnly()
    {
        toolkit::Seams::reset(); // the real clock: its seconds pass while the test waits
        frmMain* w = openWindow();
        QVERIFY(ticking(w));
        TimerEvents timers;
        qApp->installEventFilter(&timers);
        QTRY_COMPARE_WITH_TIMEOUT(w->txtTimer2->text(), QStringLiteral("00:01"), 3000);
        QTRY_COMPARE_WITH_TIMEOUT(w->txtTimer2->text(), QStringLiteral("00:02"), 3000);
        qApp->removeEventFilter(&timers);
        // Two seconds at most, with a tick for each and room for a text cursor's
        // blinking; a timer at its 1 ms period would have woken the window hundreds
        // of times.
        QVERIFY2(timers.count <= 20, qPrintable(QStringLiteral("%1 timer events").arg(timers.count)));
    }

    // The left arrow stops and starts in turn and the time goes on where it stopped;
    // neither a tick nor a key in the status bar moves a stopped watch.
    void leftArrowAndStatusBarKey()
    {
        frmMain* w = openWindow();
        m_clock.advance(130);
        QTest::mouseClick(w->PopupArrow1, Qt::LeftButton);
        QVERIFY(!ticking(w));
        QCOMPARE(w->SW, 1);
        QCOMPARE(w->txtTimer2->text(), QStringLiteral("02:10"));

        m_clock.advance(300);
        w->Timer1->fire();
        QTest::keyClick(w->GroupBox1, Qt::Key_A);
        QCOMPARE(w->txtTimer2->text(), QStringLiteral("02:10"));
        QCOMPARE(w->elapsedTime, 130);

        QTest::mouseClick(w->PopupArrow1, Qt::LeftButton);
        QVERIFY(ticking(w));
        QCOMPARE(w->SW, 0);
        m_clock.advance(5);
        QCOMPARE(shown(w), QStringLiteral("02:15"));
        // While it runs a key shows the time as it stands; a modifier pressed by
        // itself is no key.
        m_clock.advance(5);
        QTest::keyClick(w->GroupBox1, Qt::Key_Shift);
        QCOMPARE(w->txtTimer2->text(), QStringLiteral("02:15"));
        QTest::keyClick(w->GroupBox1, Qt::Key_A);
        QCOMPARE(w->txtTimer2->text(), QStringLiteral("02:20"));
    }

    // The right arrow resets; one click on the left arrow then starts from zero.
    void rightArrowResets()
    {
        frmMain* w = openWindow();
        m_clock.advance(42);
        w->Timer1->fire();
        QTest::mouseClick(w->PopupArrow2, Qt::LeftButton);
        QVERIFY(!ticking(w));
        QCOMPARE(w->SW, 1);
        QCOMPARE(w->txtTimer2->text(), QStringLiteral("00:00"));
        QCOMPARE(w->elapsedTime, 0);
        m_clock.advance(20);
        QTest::mouseClick(w->PopupArrow1, Qt::LeftButton);
        QVERIFY(ticking(w));
        m_clock.advance(9);
        QCOMPARE(shown(w), QStringLiteral("00:09"));
    }

    // The Options items act and leave the arrow's toggle as it was, so the arrow's
    // first click after them may only bring it into step.
    void optionsItems_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("afterItem");       // display after the item, 70 s in
        QTest::addColumn<QString>("afterFirstClick"); // 10 s later, after one click on the left arrow
        QTest::addColumn<QString>("afterSecondClick"); // 10 s later, after a second click and a tick
        QTest::newRow("stop") << "OptionsStopStopwatch" << "01:10" << "01:10" << "01:20";
        QTest::newRow("reset") << "OptionsResetStopwatch" << "00:00" << "00:00" << "00:10";
    }
    void optionsItems()
    {
        QFETCH(QString, item);
        QFETCH(QString, afterItem);
        QFETCH(QString, afterFirstClick);
        QFETCH(QString, afterSecondClick);
        frmMain* w = openWindow();
        m_clock.advance(70);
        w->chooseMenuItem(item);
        QVERIFY(!ticking(w));
        QCOMPARE(w->SW, 0);
        QCOMPARE(w->txtTimer2->text(), afterItem);
        m_clock.advance(10);
        QTest::mouseClick(w->PopupArrow1, Qt::LeftButton);
        QVERIFY(!ticking(w));
        QCOMPARE(w->SW, 1);
        QCOMPARE(w->txtTimer2->text(), afterFirstClick);
        QTest::mouseClick(w->PopupArrow1, Qt::LeftButton);
        QVERIFY(ticking(w));
        m_clock.advance(10);
        QCOMPARE(shown(w), afterSecondClick);

        // Start while running changes nothing; Start after Stop goes on.
        w->chooseMenuItem(QStringLiteral("OptionsStartStopwatch"));
        m_clock.advance(1);
        const QString before = shown(w);
        w->chooseMenuItem(QStringLiteral("OptionsStopStopwatch"));
        m_clock.advance(50);
        w->chooseMenuItem(QStringLiteral("OptionsStartStopwatch"));
        QVERIFY(ticking(w));
        QCOMPARE(shown(w), before);
    }

    // The hidden "T" button resets whether the watch runs or not.
    void resetButton()
    {
        frmMain* w = openWindow();
        m_clock.advance(90);
        w->cmdReset->press();
        QVERIFY(!ticking(w));
        QCOMPARE(w->txtTimer2->text(), QStringLiteral("00:00"));
        QCOMPARE(w->elapsedTime, 0);
        QCOMPARE(w->SW, 0);
        m_clock.advance(90);
        w->StartStopWatch();
        m_clock.advance(4);
        QCOMPARE(shown(w), QStringLiteral("00:04"));
    }
};

QTEST_MAIN(TestStopwatch)
#include "test_stopwatch.moc"
