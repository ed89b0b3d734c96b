// The platform layer: windows by class name, buttons pressed by name, timers,
// scripted message boxes, menu bars and placement in window coordinates.
#include "testsupport.h"
#include "toolkit/toolkit.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QtTest>

namespace {
int g_opens = 0;

class frmProbe : public toolkit::Window, public toolkit::Single<frmProbe> {
public:
    toolkit::GroupBox* GroupBox1 = nullptr;
    toolkit::PushButton* cmdHidden = nullptr;
    toolkit::PushButton* cmdInner = nullptr;
    toolkit::TextField* txtA = nullptr;
    toolkit::TextField* txtB = nullptr;
    int presses = 0;
    int quitMenu = 0;

protected:
    void Layout() override
    {
        setDesign(QStringLiteral("Probe"), 400, 300);
        setVisibleAtCreation(false);
        toolkit::MenuBarDef bar;
        bar.name = QStringLiteral("ProbeBar");
        toolkit::MenuItemRec edit{QStringLiteral("EditMenu"), QStringLiteral("&Edit")};
        toolkit::MenuItemRec selectAll{QStringLiteral("EditSelectAll"), QStringLiteral("Select All"),
                                       QStringLiteral("Cmd+A")};
        selectAll.role = toolkit::StandardRole::SelectAll;
        edit.items << selectAll
                   << toolkit::MenuItemRec{QStringLiteral("Sep1"), QStringLiteral("-")}
                   << toolkit::MenuItemRec{QStringLiteral("AllQuestions"), QStringLiteral("All Questions"),
                                           QStringLiteral("Cmd+A")}
                   << toolkit::MenuItemRec{QStringLiteral("Hidden"), QStringLiteral("Hidden"), QString(), true, false};
        bar.menus << edit;
        setMenuBarDef(bar);
    }
    void CreateControls() override
    {
        GroupBox1 = new toolkit::GroupBox(content(), QStringLiteral("GroupBox1"), QStringLiteral("Box"));
        place(GroupBox1, 100, 50, 200, 150);
        cmdInner = new toolkit::PushButton(GroupBox1, QStringLiteral("cmdInner"), QStringLiteral("In"));
        place(cmdInner, 120, 80, 60, 20);
        cmdHidden = new toolkit::PushButton(content(), QStringLiteral("cmdHidden"), QStringLiteral("H"));
        place(cmdHidden, 10, 10, 20, 20);
        cmdHidden->setVisible(false);
        cmdHidden->onAction = [this] { ++presses; };
        cmdInner->onAction = [this] { ++presses; };
        txtA = new toolkit::TextField(content(), QStringLiteral("txtA"), QStringLiteral("alpha"));
        txtB = new toolkit::TextField(content(), QStringLiteral("txtB"), QStringLiteral("beta"));
    }
    void AddMenuHandlers() override
    {
        addMenuHandler(QStringLiteral("AllQuestions"), [this] {
            ++quitMenu;
            return true;
        });
    }
    void Event_Open() override { ++g_opens; }
};
// A window larger than any screen a test runs on, centred on the screen.
class frmHuge : public toolkit::Window, public toolkit::Single<frmHuge> {
protected:
    void Layout() override
    {
        setDesign(QStringLiteral("Huge"), 4000, 3000);
        setPlacement(Placement::CenterScreen);
        setNoMenuBar();
    }
};
// A window whose command opens a message box and then goes on with the window.
class frmBoxProbe : public toolkit::Window, public toolkit::Single<frmBoxProbe> {
public:
    toolkit::PushButton* cmdAsk = nullptr;
    toolkit::TextField* txtAfter = nullptr;
    toolkit::Timer* TimerLeave = nullptr;
    bool armTimer = false;          // the command arms the window's delayed exit first
    bool queueCall = false;         // after its box the command queues a call on the window
    bool closedUnderCommand = false;

protected:
    void Layout() override
    {
        setDesign(QStringLiteral("Box probe"), 300, 200);
        setNoMenuBar();
    }
    void CreateControls() override
    {
        cmdAsk = new toolkit::PushButton(content(), QStringLiteral("cmdAsk"), QStringLiteral("Ask"));
        place(cmdAsk, 10, 10, 80, 24);
        txtAfter = new toolkit::TextField(content(), QStringLiteral("txtAfter"));
        place(txtAfter, 10, 50, 200, 24);
        TimerLeave = new toolkit::Timer(this, QStringLiteral("TimerLeave"), toolkit::Timer::Off, 0);
        TimerLeave->onAction = [this] { closeWindow(); };
        cmdAsk->onAction = [this, self = QPointer<frmBoxProbe>(this)] {
            if (armTimer) {
                TimerLeave->setMode(toolkit::Timer::Single);
                TimerLeave->setEnabled(true);
            }
            toolkit::message(QStringLiteral("Look at this."));
            if (!self) {
                g_goneUnderCommand = true;
                return;
            }
            closedUnderCommand = isClosing();
            txtAfter->setText(QStringLiteral("after the box"));
            // An event of the window that still waits when the command returns.
            if (queueCall)
                QMetaObject::invokeMethod(this, [] { g_queuedCallRan = true; }, Qt::QueuedConnection);
        };
    }

public:
    static inline bool g_goneUnderCommand = false;
    static inline bool g_queuedCallRan = false;
};
} // namespace

class TestToolkit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::init(); }
    void cleanup()
    {
        if (frmProbe::isOpen())
            frmProbe::openInstance()->closeWindow();
        if (frmHuge::isOpen())
            frmHuge::openInstance()->closeWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        toolkit::MessageLog::clear();
    }

    void windowIsCreatedOnceAndAnewAfterClose()
    {
        g_opens = 0;
        QVERIFY(!frmProbe::isOpen());
        frmProbe* first = frmProbe::ref();
        QCOMPARE(g_opens, 1);
        QVERIFY(!first->isVisible()); // created hidden, as its design says
        QCOMPARE(frmProbe::ref(), first);
        QCOMPARE(g_opens, 1);
        first->txtA->setText(QStringLiteral("changed"));
        first->closeWindow();
        QVERIFY(!frmProbe::isOpen());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmProbe* second = frmProbe::ref();
        QCOMPARE(g_opens, 2);
        // A new instance starts from its design values.
        QCOMPARE(second->txtA->text(), QStringLiteral("alpha"));
    }

    void pressByName_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("disable");
        QTest::addColumn<bool>("hideContainer");
        QTest::addColumn<int>("expected");
        QTest::newRow("hidden button") << "cmdHidden" << false << false << 1;
        QTest::newRow("inside a hidden container") << "cmdInner" << false << true << 1;
        QTest::newRow("disabled button") << "cmdHidden" << true << false << 0;
        QTest::newRow("disabled and hidden") << "cmdInner" << true << true << 0;
    }
    void pressByName()
    {
        QFETCH(QString, button);
        QFETCH(bool, disable);
        QFETCH(bool, hideContainer);
        QFETCH(int, expected);
        frmProbe* w = frmProbe::ref();
        w->findChild<toolkit::PushButton*>(button)->setEnabled(!disable);
        w->GroupBox1->setVisible(!hideContainer);
        QVERIFY(w->pressButton(button));
        QCOMPARE(w->presses, expected);
        QVERIFY(!w->pressButton(QStringLiteral("noSuchButton")));
    }

    // A radio button's Action runs when the button becomes chosen, by the student or
    // by code, and when the student clicks (or presses Space on) the button already
    // chosen; choosing it from code while it is chosen runs nothing.
    void radioButtonAction_data()
    {
        QTest::addColumn<QString>("steps"); // c: click it, k: Space on it, s: choose it by code, o: click the other
        QTest::addColumn<int>("actions");
        QTest::newRow("click") << "c" << 1;
        QTest::newRow("click, click again") << "cc" << 2;
        QTest::newRow("click, Space again") << "ck" << 2;
        QTest::newRow("by code") << "s" << 1;
        QTest::newRow("by code twice") << "ss" << 1;
        QTest::newRow("click, then by code") << "cs" << 1;
        QTest::newRow("by code, then click") << "sc" << 2;
        QTest::newRow("click, other, click") << "coc" << 2;
    }
    void radioButtonAction()
    {
        QFETCH(QString, steps);
        QFETCH(int, actions);
        QWidget box;
        box.resize(300, 100);
        toolkit::RadioButton first(&box, QStringLiteral("optFirst"), QStringLiteral("First"));
        toolkit::RadioButton other(&box, QStringLiteral("optOther"), QStringLiteral("Other"));
        first.setGeometry(10, 10, 120, 20);
        other.setGeometry(10, 50, 120, 20);
        int runs = 0, otherRuns = 0;
        first.onAction = [&] { ++runs; };
        other.onAction = [&] { ++otherRuns; };
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        for (const QChar step : steps) {
            switch (step.toLatin1()) {
            case 'c': QTest::mouseClick(&first, Qt::LeftButton, {}, QPoint(8, 10)); break;
            case 'k': QTest::keyClick(&first, Qt::Key_Space); break;
            case 's': first.setChecked(true); break;
            case 'o': QTest::mouseClick(&other, Qt::LeftButton, {}, QPoint(8, 10)); break;
            }
        }
        QCOMPARE(runs, actions);
        QCOMPARE(otherRuns, int(steps.count(QLatin1Char('o'))));
        QVERIFY(first.isChecked() == !steps.endsWith(QLatin1Char('o')));
    }

    void controlsArePlacedInWindowCoordinates()
    {
        frmProbe* w = frmProbe::ref();
        // cmdInner sits at (120, 80) of the window, inside a box at (100, 50).
        QCOMPARE(w->cmdInner->pos(), QPoint(20, 30));
        QCOMPARE(w->cmdInner->mapTo(w->content(), QPoint(0, 0)), QPoint(120, 80));
        QCOMPARE(w->content()->size(), QSize(400, 300));
    }

    // A window is centred where it fits and kept on the screen's available area; in
    // a direction in which it is larger it starts at the area's edge, so that its
    // title and menu bar are on the screen. Sizes are those of the program's windows
    // (with their menu bars) on a 1024x768 screen.
    void windowsStayOnASmallScreen_data()
    {
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QRect>("over");   // what it is centred on
        QTest::addColumn<QRect>("area");   // the screen's available area
        QTest::addColumn<QPoint>("topLeft");
        const QRect screen(0, 0, 1024, 768);
        const QRect belowPanel(0, 27, 1024, 741);
        QTest::newRow("table of contents") << QSize(1280, 800) << screen << screen << QPoint(0, 0);
        QTest::newRow("question window") << QSize(1277, 787) << screen << screen << QPoint(0, 0);
        QTest::newRow("picture window, too wide") << QSize(1084, 694) << screen << screen << QPoint(0, 37);
        QTest::newRow("splash, fits") << QSize(850, 631) << screen << screen << QPoint(87, 68);
        QTest::newRow("below a panel, too big") << QSize(1280, 800) << belowPanel << belowPanel << QPoint(0, 27);
        QTest::newRow("below a panel, fits") << QSize(421, 190) << belowPanel << belowPanel << QPoint(301, 302);
        QTest::newRow("on a parent near the corner")
            << QSize(421, 190) << QRect(700, 500, 400, 300) << screen << QPoint(603, 555);
        QTest::newRow("on a parent above the screen")
            << QSize(421, 190) << QRect(-300, -200, 400, 300) << screen << QPoint(0, 0);
        QTest::newRow("second screen") << QSize(1280, 800) << QRect(1024, 0, 1024, 768) << QRect(1024, 0, 1024, 768)
                                       << QPoint(1024, 0);
    }
    void windowsStayOnASmallScreen()
    {
        QFETCH(QSize, frame);
        QFETCH(QRect, over);
        QFETCH(QRect, area);
        QFETCH(QPoint, topLeft);
        QCOMPARE(toolkit::placedWindow(frame, over, area), topLeft);
    }
    // The same on the screen the test runs on, with a real window.
    void aWindowLargerThanTheScreenStartsAtItsTopLeft()
    {
        frmHuge* w = frmHuge::ref();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QCOMPARE(w->content()->size(), QSize(4000, 3000)); // its size stays
        QCOMPARE(w->frameGeometry().topLeft(), w->screen()->availableGeometry().topLeft());
    }

    // A window closed while a command of its own waits on a message box (its
    // delayed exit fires in the box's event loop, or another window closes it) is
    // deleted only once that command has returned, and then it is deleted, also
    // when an event of the window still waits in the queue as the command returns.
    void aWindowClosedUnderItsCommandsBoxOutlivesTheCommand_data()
    {
        QTest::addColumn<bool>("byItsTimer");
        QTest::addColumn<bool>("queueCall");
        QTest::newRow("its delayed exit") << true << false;
        QTest::newRow("closed from outside") << false << false;
        QTest::newRow("its delayed exit, a call queued after the box") << true << true;
        QTest::newRow("closed from outside, a call queued after the box") << false << true;
    }
    void aWindowClosedUnderItsCommandsBoxOutlivesTheCommand()
    {
        QFETCH(bool, byItsTimer);
        QFETCH(bool, queueCall);
        frmBoxProbe::g_goneUnderCommand = false;
        frmBoxProbe::g_queuedCallRan = false;
        QPointer<frmBoxProbe> w = frmBoxProbe::ref();
        w->armTimer = byItsTimer;
        w->queueCall = queueCall;
        QVERIFY(QTest::qWaitForWindowExposed(w));
        toolkit::MessageLog::startScripting();
        toolkit::MessageLog::whileShown([&w, byItsTimer](const QString&) {
            if (!byItsTimer)
                QTimer::singleShot(0, [&w] {
                    if (w)
                        w->closeWindow();
                });
            QEventLoop loop;
            QTimer::singleShot(30, &loop, &QEventLoop::quit);
            loop.exec();
        });
        QTest::mouseClick(w->cmdAsk, Qt::LeftButton);
        QVERIFY(!frmBoxProbe::g_goneUnderCommand);
        QVERIFY(w);
        QVERIFY(w->closedUnderCommand);
        QCOMPARE(w->txtAfter->text(), QStringLiteral("after the box"));
        QVERIFY(!frmBoxProbe::isOpen());
        // The deletion that waited comes once the command is done, after what the
        // command queued.
        QTRY_VERIFY(w.isNull());
        QCOMPARE(frmBoxProbe::g_queuedCallRan, queueCall);
    }

    void scriptedMessagesAndQuestions()
    {
        toolkit::MessageLog::answer(true);
        toolkit::MessageLog::answer(false);
        toolkit::message(QStringLiteral("Hello."));
        QVERIFY(toolkit::ask(QStringLiteral("First?")));
        QVERIFY(!toolkit::ask(QStringLiteral("Second?")));
        QCOMPARE(toolkit::MessageLog::shown(),
                 QStringList({QStringLiteral("Hello."), QStringLiteral("First?"), QStringLiteral("Second?")}));
        QCOMPARE(toolkit::MessageLog::pendingAnswers(), 0);
    }

    void timerModes()
    {
        QObject owner;
        int fired = 0;
        toolkit::Timer single(&owner, QStringLiteral("T"), toolkit::Timer::Off, 0);
        single.onAction = [&] { ++fired; };
        QVERIFY(!single.isRunning());
        single.setMode(toolkit::Timer::Single);
        // A 0 ms single shot runs after the current event, not inside the starter.
        QCOMPARE(fired, 0);
        QTRY_COMPARE(fired, 1);
        QCOMPARE(single.mode(), toolkit::Timer::Off);
        QTest::qWait(20);
        QCOMPARE(fired, 1);

        int ticks = 0;
        toolkit::Timer repeating(&owner, QStringLiteral("R"), toolkit::Timer::Multiple, 1);
        repeating.onAction = [&] { ++ticks; };
        QTRY_VERIFY(ticks >= 3);
        QCOMPARE(repeating.mode(), toolkit::Timer::Multiple);
        repeating.setEnabled(false);
        const int stopped = ticks;
        QTest::qWait(20);
        QCOMPARE(ticks, stopped);
    }

    void menuItemsByNameAndSharedShortcut()
    {
        frmProbe* w = frmProbe::ref();
        QVERIFY(w->menuItem(QStringLiteral("EditSelectAll")));
        QVERIFY(w->menuItem(QStringLiteral("Sep1"))->isSeparator());
        QVERIFY(!w->menuItem(QStringLiteral("Hidden"))->isVisible());
        w->menuItem(QStringLiteral("Hidden"))->setVisible(true);
        QVERIFY(w->menuItem(QStringLiteral("Hidden"))->isVisible());
        // Two items with Cmd+A: the first keeps the key, the second shows it only.
        QCOMPARE(w->menuItem(QStringLiteral("EditSelectAll"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));
        QVERIFY(w->menuItem(QStringLiteral("AllQuestions"))->shortcut().isEmpty());
        // A bound item reaches its handler; triggering the action does too.
        QVERIFY(w->chooseMenuItem(QStringLiteral("AllQuestions")));
        w->menuItem(QStringLiteral("AllQuestions"))->trigger();
        QCOMPARE(w->quitMenu, 2);
    }

    void standardEditItemActsOnFocusedField()
    {
        frmProbe* w = frmProbe::ref();
        w->showWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->activateWindow();
        w->txtB->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtB));
        w->chooseMenuItem(QStringLiteral("EditSelectAll"));
        QCOMPARE(w->txtB->selectedText(), QStringLiteral("beta"));
        QVERIFY(w->txtA->selectedText().isEmpty());
    }

    // The keyboard focus coming to a list without a current row, however it comes,
    // chooses no row; a key or a click does.
    void aListGettingTheFocusChoosesNothing_data()
    {
        QTest::addColumn<int>("reason");
        QTest::newRow("window activated") << int(Qt::ActiveWindowFocusReason);
        QTest::newRow("Tab") << int(Qt::TabFocusReason);
        QTest::newRow("Backtab") << int(Qt::BacktabFocusReason);
        QTest::newRow("other") << int(Qt::OtherFocusReason);
    }
    void aListGettingTheFocusChoosesNothing()
    {
        QFETCH(int, reason);
        QWidget window;
        auto* field = new QLineEdit(&window);
        auto* list = new toolkit::ListBox(&window, QStringLiteral("List1"));
        list->setGeometry(0, 30, 200, 150);
        list->addItems({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")});
        int changes = 0;
        list->onChange = [&changes] { ++changes; };
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());

        list->setFocus(Qt::FocusReason(reason));
        QTRY_VERIFY(list->hasFocus());
        QCOMPARE(changes, 0);
        QCOMPARE(list->currentRow(), -1);

        // Once emptied and filled anew, the list again keeps no row on the focus.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(changes, 1);
        QCOMPARE(list->currentRow(), 0);
        list->clear();
        list->addItems({QStringLiteral("four"), QStringLiteral("five")});
        changes = 0;
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        list->setFocus(Qt::FocusReason(reason));
        QTRY_VERIFY(list->hasFocus());
        QCOMPARE(changes, 0);
        QCOMPARE(list->currentRow(), -1);

        const QRect second = list->visualItemRect(list->item(1));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
        QCOMPARE(changes, 1);
        QCOMPARE(list->currentItem()->text(), QStringLiteral("five"));
    }

    // A bar whose maximum is its minimum (a set of no questions) stands empty, as a
    // bar with room and no progress does, rather than showing the busy indicator.
    void anEmptyRangeIsAnEmptyBar()
    {
        toolkit::ProgressBar bar(nullptr, QStringLiteral("ProgressBar1"));
        bar.setTextVisible(false);
        bar.resize(219, 11);
        bar.setRange(0, 1);
        bar.setValue(0);
        const QImage empty = bar.grab().toImage();
        bar.setValue(1);
        QVERIFY(bar.grab().toImage() != empty);

        bar.setMaximum(0);
        bar.setValue(0);
        QCOMPARE(bar.value(), 0);
        QCOMPARE(bar.maximum(), 0);
        QCOMPARE(bar.grab().toImage(), empty);
    }

    void shortcutsBecomeCtrl_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("portable");
        QTest::newRow("quit") << "Cmd+Q" << "Ctrl+Q";
        QTest::newRow("shifted") << "Cmd+Shift+R" << "Ctrl+Shift+R";
        QTest::newRow("option") << "Option+Cmd+B" << "Alt+Ctrl+B";
    }
    void shortcutsBecomeCtrl()
    {
        QFETCH(QString, stored);
        QFETCH(QString, portable);
        QCOMPARE(toolkit::portableShortcut(stored), portable);
    }
};

QTEST_MAIN(TestToolkit)
#include "test_toolkit.moc"
