// The question window's frame: one hidden instance created at the first reference
// and anew after it closed; its hidden command buttons pressed by name, its hidden
// fields, its timers, and its menu bar with every item found, shown and hidden by
// name and bound to the window's handler.
#include "toolkit/pictures.h"
#include "question_window/frmmain.h"
#include "question_window/states.h"
#include "speller/magicspellerEF.h"
#include "testsupport.h"
#include "toolkit/swatch.h"

#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QtTest>

#include <memory>

using Lookup = QAction* (frmMain::*)() const;
// Member-pointer types and enums need metatype registration before QTest::addColumn and QFETCH can
// carry them in data rows; Lookup is the shape of the window's const getters that return one menu
// action each.
Q_DECLARE_METATYPE(frmMain::ActionMethod)
Q_DECLARE_METATYPE(frmMain::MenuMethod)
Q_DECLARE_METATYPE(Lookup)
Q_DECLARE_METATYPE(toolkit::StandardRole)
Q_DECLARE_METATYPE(toolkit::Timer::Mode)
Q_DECLARE_METATYPE(AnswerMode)

class TestFrmMainFrame : public QObject {
    Q_OBJECT
    QStringList trace;
    // What was dispatched, without the stopwatch's ticks, which run all the time.
    QStringList calls() const
    {
        // Timer1 starts in Multiple mode with a one-step period as soon as the window exists, so
        // its ticks land in the trace between any two dispatches. Filtering them out lets a test
        // compare exact lists; for example, a trace of {"Timer1", "cmdPrint", "Timer1"} becomes
        // {"cmdPrint"}.
        QStringList c = trace;
        // removeAll drops every occurrence, not only the first, and leaves the member trace
        // untouched because it works on the copy.
        c.removeAll(QStringLiteral("Timer1"));
        return c;
    }

    void closeAll()
    {
        // Used by cleanup after each ordinary test function, so the next function begins with no
        // question window open.
        testsupport::closeAllWindows();
    }

    // The rows of the menu tables share one application folder and one window, made
    // at the first row and let go once another test function begins or the case ends.
    // A row whose handler closed the window gets a new one on the same folder.
    testsupport::RowsFolder shared;
    // Names the two test functions whose rows reuse the shared window; cleanup consults it and
    // leaves that window open between their rows.
    static bool sharesWindow()
    {
        // currentTestFunction gives the bare function name, without the data-row tag, so every row
        // of either table matches.
        const QLatin1String function(QTest::currentTestFunction());
        return function == QLatin1String("menuItems") || function == QLatin1String("menuItemReachesItsHandler");
    }
    frmMain* sharedWindow()
    {
        // The call to get comes first so the shared application folder exists before ref opens a
        // window on it; ref then returns the open instance or makes a new one if an earlier row's
        // handler closed it.
        shared.get();
        return frmMain::ref();
    }

private slots:
    void initTestCase()
    {
        // The hook receives the name of each handler the window dispatches; tests read those names
        // back through trace and calls.
        testsupport::init();
        // The lambda captures this, so the hook has to be reset once the test object finishes,
        // which cleanupTestCase does.
        frmMain::traceHook = [this](const QString& name) { trace << name; };
    }
    void init()
    {
        // The shared folder and its window are let go here, at the start of the next function,
        // because cleanup skips the menu tables and so cannot release them after their last row.
        if (shared.stale())
            shared.release();
        // Each row starts with an empty trace, so counts such as the number of Event_Open entries
        // only include what that row caused.
        trace.clear();
    }
    void cleanup()
    {
        // For the two menu-table functions the window has to survive into the next row, so nothing
        // is closed here; init or cleanupTestCase releases it later.
        if (sharesWindow())
            return;
        closeAll();
        // Once everything is closed, no instance may remain, otherwise the next test's first
        // reference would reuse a window instead of creating one.
        QVERIFY(!frmMain::isOpen());
    }
    void cleanupTestCase()
    {
        // This releases the shared folder and its window if the last function run was one of the
        // menu tables.
        shared.release();
        QVERIFY(!frmMain::isOpen());
        frmMain::traceHook = nullptr;
    }

    // Checks the lazy singleton: the first ref creates the window without showing it and runs Open
    // once, a second ref returns the same object, and the fixed design properties are as expected.
    void firstReferenceCreatesOneHiddenWindow()
    {
        testsupport::AppFolder app;
        // The folder is made before the check, and no window exists yet, so the ref below is the
        // one that creates it.
        QVERIFY(!frmMain::isOpen());
        frmMain* w = frmMain::ref();
        QVERIFY(w);
        QVERIFY(frmMain::isOpen());
        QVERIFY(!w->isVisible());
        // Opening may press the window's own buttons: count the Open events alone.
        QCOMPARE(trace.count(QStringLiteral("Event_Open")), 1);
        // A second reference yields the same instance without opening it again.
        QCOMPARE(frmMain::ref(), w);
        QCOMPARE(trace.count(QStringLiteral("Event_Open")), 1);

        // These values come from the design: a fixed content size of 1277 by 765, and a backdrop
        // compared by pointer so it must be the catalogue's own picture object.
        QCOMPARE(w->windowTitle(), QStringLiteral("Halvoran Lernwise Version 1.0 - Apple Version"));
        QCOMPARE(w->content()->size(), QSize(1277, 765));
        QCOMPARE(w->backdrop().get(), catalogue::MarrowdeneNite().get());
        QVERIFY(w->backdrop());
        // No close box and no maximise box, but a minimise box, so the only way to end the window
        // is through code such as closeWindow.
        QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(w->windowFlags() & Qt::WindowMinimizeButtonHint);
        QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(w->windowMenuBar());
        QCOMPARE(w->windowMenuBar()->objectName(), QStringLiteral("MenuBar2"));
        // The fresh window starts with AddMode off, NZ at zero and cl empty;
        // closedWindowIsCreatedAnew relies on a new instance returning to these.
        QVERIFY(!w->AddMode);
        QCOMPARE(w->NZ, 0);
        QVERIFY(!w->cl);

        // The user cannot close it: it has no close box.
        w->showWindow();
        // Even with the window shown, close() leaves the instance alive; the posted DeferredDelete
        // events are flushed so that a pending deleteLater would already have removed it before
        // the checks.
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(frmMain::isOpen());
        // openInstance must still be the very same pointer, so close did not swap in a
        // replacement.
        QCOMPARE(frmMain::openInstance(), w);
    }

    // After closeWindow, the old object is deleted, and the next ref builds a new one from the
    // design. State written into the old one (field text, AddMode, NZ, a stopped Timer1) must not
    // carry over.
    void closedWindowIsCreatedAnew()
    {
        testsupport::AppFolder app;
        // QPointer tracks the window's deletion: it becomes null once the deferred delete has run,
        // which is what is checked after the flush.
        QPointer<frmMain> first = frmMain::ref();
        first->txtCloneNum->setText(QStringLiteral("5"));
        first->AddMode = true;
        first->NZ = 4;
        first->Timer1->setMode(toolkit::Timer::Off);
        // closeWindow, unlike close(), ends the instance; the deferred delete has to be flushed
        // before isNull can turn true.
        first->closeWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(first.isNull());
        QVERIFY(!frmMain::isOpen());

        frmMain* second = frmMain::ref();
        QVERIFY(second);
        // The trace was cleared only by init, so it holds both openings: one for the first window
        // and one for the second.
        QCOMPARE(trace.count(QStringLiteral("Event_Open")), 2);
        // txtCloneNum's design text is its own name, so seeing it again proves the "5" set on the
        // first window went away with it.
        QCOMPARE(second->txtCloneNum->text(), QStringLiteral("txtCloneNum"));
        QVERIFY(!second->AddMode);
        QCOMPARE(second->NZ, 0);
        // Timer1 was switched off on the old window, yet it runs on the new one, because the timer
        // belongs to the instance and restarts with its design mode.
        QVERIFY(second->Timer1->isRunning());
    }

    void controlsAreCreatedInIndexOrder()
    {
        testsupport::AppFolder app;
        frmMain* w = frmMain::ref();
        // createdIndices lists the design indices in the order the controls were built; each must
        // be larger than the one before, for example 1, 2, 24 and never 24, 2.
        const QList<int>& created = w->createdIndices();
        for (int i = 1; i < created.size(); ++i)
            QVERIFY2(created[i - 1] < created[i], "creation indices out of order");
        // These are the indices of the window's hidden controls; each must appear in the creation
        // list even though it is never shown.
        const QList<int> hidden = {1, 2, 24, 25, 26, 27, 28, 29, 51, 52, 53, 54, 55, 56, 66, 84, 85, 86, 87,
                                   88, 89, 90, 91, 92, 93, 96, 113, 114, 115, 188, 189, 190, 191, 192, 204,
                                   205, 206, 209};
        for (int index : hidden)
            QVERIFY2(created.contains(index), qPrintable(QString::number(index)));
        // No name is used twice among the window's widgets.
        QSet<QString> names;
        // findChildren searches recursively, so controls inside group boxes are checked as well as
        // those placed directly on the content.
        for (QWidget* child : w->content()->findChildren<QWidget*>()) {
            // Unnamed widgets and those with the qt_ prefix, which Qt uses for its own internal
            // children, are skipped because they may legitimately repeat.
            if (child->objectName().isEmpty() || child->objectName().startsWith(QLatin1String("qt_")))
                continue;
            QVERIFY2(!names.contains(child->objectName()), qPrintable(child->objectName()));
            names.insert(child->objectName());
        }
        // A group registers an index only once.
        frmMain::Creators creators;
        // A fresh Creators holds a single entry after one addCreator call for index 7.
        frmMain::addCreator(creators, 7, [] {});
        QCOMPARE(creators.size(), size_t(1));
    }

    // Each row names a hidden command button, its design caption, the member the window binds to
    // it, and whether that member first asks a Yes/No question.
    void hiddenButtonRunsItsHandlerWhenPressedByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<frmMain::ActionMethod>("handler");
        QTest::addColumn<bool>("asks");   // the handler asks a Yes/No question first
        // asks defaults to false; only cmdResume and cmdResume2 pass true below.
        auto row = [](const char* name, const char* caption, frmMain::ActionMethod handler, bool asks = false) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(caption) << handler << asks;
        };
        row("cmdPrint2", "Print", &frmMain::cmdPrint2_Action);
        row("cmdReset", "T", &frmMain::cmdReset_Action);
        row("PushButton2", "Print Nootes", &frmMain::PushButton2_Action);
        row("cmdFindFast", "Find Fast", &frmMain::cmdFindFast_Action);
        row("cmdResume3", "Resume3", &frmMain::cmdResume3_Action);
        row("cmdResume", "Resume", &frmMain::cmdResume_Action, true);
        row("cmdResume2", "Resume2", &frmMain::cmdResume2_Action, true);
        row("cmdReport", "Report", &frmMain::cmdReport_Action);
        row("cmdReport2", "Report2", &frmMain::cmdReport2_Action);
        row("cmdUnanswered", "Unanswered", &frmMain::cmdUnanswered_Action);
        row("cmdElephant", "Elephant", &frmMain::cmdElephant_Action);
        row("cmdPrint", "Print", &frmMain::cmdPrint_Action);
        row("cmdInput", "Input", &frmMain::cmdInput_Action);
        row("cmdUpdate", "Update", &frmMain::cmdUpdate_Action);
    }
    // A hidden button must still be enabled and bound to its handler, so another window can
    // trigger it by name. Pressing it dispatches exactly that handler. When disabled, pressing
    // finds the button but dispatches nothing.
    void hiddenButtonRunsItsHandlerWhenPressedByName()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(frmMain::ActionMethod, handler);
        QFETCH(bool, asks);
        testsupport::AppFolder app;
        frmMain* w = frmMain::ref();
        // findChild searches the whole window by object name, so a button inside a group box is
        // found too.
        auto* button = w->findChild<toolkit::PushButton*>(name);
        QVERIFY(button);
        QCOMPARE(button->text(), caption);
        QVERIFY(button->isHidden());
        QVERIFY(button->isEnabled());
        // The binding is compared as a member-function pointer, so it must be the very same
        // member, not just one with a similar name.
        QVERIFY(w->actionBinding(name) == handler);

        // Another window presses it by name while the question window is hidden.
        trace.clear();
        QVERIFY(!w->isVisible());
        // The Yes is queued before the press because the handler asks right away; with no answer
        // waiting, the question would have nothing to consume.
        if (asks)
            toolkit::MessageLog::answer(true);   // Yes: the window stays open
        // The press goes through a fresh ref() call, in the same way another window would reach
        // it, and returns true because a button with that name exists.
        QVERIFY(frmMain::ref()->pressButton(name));
        // The trace must contain only the button's own name, so the handler neither ran twice nor
        // went on to press other buttons.
        QCOMPARE(calls(), QStringList{name});
        // For asking rows the queued Yes has been used up; for the other rows nothing was queued,
        // so nothing may be left either way.
        QCOMPARE(toolkit::MessageLog::pendingAnswers(), 0);
        if (asks)
            QCOMPARE(frmMain::openInstance(), w);

        // A disabled button does nothing when pressed.
        trace.clear();
        button->setEnabled(false);
        // pressButton still returns true because the name is found, but since the button is
        // disabled no handler is dispatched, as the empty calls list shows.
        QVERIFY(w->pressButton(name));
        QVERIFY(calls().isEmpty());
    }

    // Each row gives a hidden text field, the text it holds straight after opening, and the
    // container it sits in; an empty parent means the window's content.
    void hiddenFields_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("designText");
        QTest::addColumn<QString>("parent");
        auto row = [](const char* name, const char* text, const char* parent) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(text)
                                << QString::fromLatin1(parent);
        };
        // Fields that nothing writes before the window has opened keep their design text.
        row("txtN", "", "");
        row("txtTimer", "", "");
        // Fields can nest inside other fields, as txtSkin does inside txtTimer and txtTeach inside
        // txtChapterLook, so the parent check cannot assume a group box.
        row("txtSkin", "", "txtTimer");
        row("txtSnoop2", "", "");
        row("txtTemp", "", "GroupBox11");
        row("txtChapterLook", "", "GroupBox13");
        row("txtTeach", "", "txtChapterLook");
        row("txtQNUMLook", "", "GroupBox13");
        row("txtIDKey", "txtIDKey", "GroupBox13");
        row("txtCloneNum", "txtCloneNum", "");
        row("txtP", "txtP", "GroupBox16");
    }
    // Every row's field is hidden yet enabled, sits under its expected parent, and holds text that
    // a later lookup by the same name reads back. That is how windows share values through it.
    void hiddenFields()
    {
        QFETCH(QString, name);
        QFETCH(QString, designText);
        QFETCH(QString, parent);
        testsupport::AppFolder app;
        frmMain* w = frmMain::ref();
        auto* field = w->findChild<toolkit::TextField*>(name);
        QVERIFY(field);
        QCOMPARE(field->text(), designText);
        QVERIFY(field->isHidden());
        QVERIFY(field->isEnabled());
        // Inside its container once that exists; on the window's content before.
        QWidget* container = parent.isEmpty() ? nullptr : w->findChild<QWidget*>(parent);
        QCOMPARE(field->parentWidget(), container ? container : w->content());
        // A variable by name: what one window writes, the question window reads.
        field->setText(QStringLiteral("7"));
        // The second lookup by name must reach the same field, so the "7" written a moment ago is
        // what it reads.
        QCOMPARE(w->findChild<toolkit::TextField*>(name)->text(), QStringLiteral("7"));
    }

    // txtPrintBox stays hidden and does not accept rich text, so anything that looks like markup
    // is kept as typed characters.
    void printBoxIsMultiLinePlainText()
    {
        testsupport::AppFolder app;
        frmMain* w = frmMain::ref();
        QVERIFY(w->txtPrintBox->isHidden());
        QVERIFY(!w->txtPrintBox->acceptRichText());
        // The tags and the newline survive a round trip unchanged; a rich-text box would have
        // turned them into formatting and dropped the tags.
        w->txtPrintBox->setText(QStringLiteral("<b>1) Rock</b>\nA. Granite"));
        QCOMPARE(w->txtPrintBox->text(), QStringLiteral("<b>1) Rock</b>\nA. Granite"));
    }

    // Design mode and period for each timer, plus its bound handler; Timer1 alone starts running,
    // with period 1, Timer2 uses 500, and Timer6 has period 0.
    void timers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<toolkit::Timer::Mode>("mode");
        QTest::addColumn<int>("period");
        QTest::addColumn<frmMain::ActionMethod>("handler");
        QTest::newRow("Timer1") << "Timer1" << toolkit::Timer::Multiple << 1 << &frmMain::Timer1_Action;
        QTest::newRow("Timer2") << "Timer2" << toolkit::Timer::Off << 500 << &frmMain::Timer2_Action;
        QTest::newRow("Timer3") << "Timer3" << toolkit::Timer::Off << 1 << &frmMain::Timer3_Action;
        QTest::newRow("Timer4") << "Timer4" << toolkit::Timer::Off << 1 << &frmMain::Timer4_Action;
        QTest::newRow("Timer5") << "Timer5" << toolkit::Timer::Off << 1 << &frmMain::Timer5_Action;
        QTest::newRow("Timer6") << "Timer6" << toolkit::Timer::Off << 0 << &frmMain::Timer6_Action;
    }
    // Checks each timer's design values, then switches it to Single and waits for exactly one
    // traced tick, after which the timer must have turned itself Off.
    void timers()
    {
        QFETCH(QString, name);
        QFETCH(toolkit::Timer::Mode, mode);
        QFETCH(int, period);
        QFETCH(frmMain::ActionMethod, handler);
        testsupport::AppFolder app;
        frmMain* w = frmMain::ref();
        auto* timer = w->findChild<toolkit::Timer*>(name);
        QVERIFY(timer);
        QCOMPARE(timer->mode(), mode);
        QCOMPARE(timer->period(), period);
        // A timer counts as running exactly when its mode is anything other than Off, so only
        // Timer1 is running at this point.
        QCOMPARE(timer->isRunning(), mode != toolkit::Timer::Off);
        QVERIFY(w->actionBinding(name) == handler);

        // Started once by a handler: fires one period later and is off again.
        trace.clear();
        // A guarded pointer is needed because Timer6's handler closes the window, and with it the
        // timer, before the checks below.
        QPointer<toolkit::Timer> started(timer);
        started->setMode(toolkit::Timer::Single);
        // This waits up to 3000 ms for the trace to hold exactly one entry under the timer's name.
        // For Timer1, which was repeating, switching to Single limits it to one more tick.
        QTRY_COMPARE_WITH_TIMEOUT(trace.count(name), 1, 3000);
        // Timer6's action leaves the window, which takes its timers with it.
        QVERIFY(started || name == QLatin1String("Timer6"));
        if (started) {
            QCOMPARE(started->mode(), toolkit::Timer::Off);
            QVERIFY(!started->isRunning());
        }
    }

    // Timer1, left in Multiple mode, must tick at least three times within 5000 ms and keep its
    // mode, so a repeating timer does not switch itself off after firing.
    void runningStopwatchTimerRepeats()
    {
        testsupport::AppFolder app;
        frmMain* w = frmMain::ref();
        QTRY_VERIFY_WITH_TIMEOUT(trace.count(QStringLiteral("Timer1")) >= 3, 5000);
        QCOMPARE(w->Timer1->mode(), toolkit::Timer::Multiple);
    }

    // Each row lists a menu or item on the bar, the menu holding it (empty for a top-level menu),
    // its design text, the shortcut as written in the design, its standard role, and the window
    // getter returning its action.
    void menuItems_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shortcut");
        QTest::addColumn<toolkit::StandardRole>("role");
        QTest::addColumn<Lookup>("lookup");
        auto row = [](const char* name, const char* menu, const char* text, const char* shortcut,
                      toolkit::StandardRole role, Lookup lookup) {
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(menu)
                                << QString::fromLatin1(text) << QString::fromLatin1(shortcut) << role << lookup;
        };
        // A text of "-" marks a separator; the menuItems test expects isSeparator to hold exactly
        // for those rows.
        row("FileMenu", "", "&File", "", toolkit::StandardRole::None, &frmMain::FileMenu);
        row("FileQuit", "FileMenu", "&Quit", "Cmd+Q", toolkit::StandardRole::Quit, &frmMain::FileQuit);
        row("EditMenu", "", "&Edit", "", toolkit::StandardRole::None, &frmMain::EditMenu);
        row("EditUndo", "EditMenu", "&Undo", "Cmd+Z", toolkit::StandardRole::Undo, &frmMain::EditUndo);
        row("UntitledMenu1", "EditMenu", "-", "", toolkit::StandardRole::None, &frmMain::UntitledMenu1);
        row("EditCut", "EditMenu", "Cu&t", "Cmd+X", toolkit::StandardRole::Cut, &frmMain::EditCut);
        row("EditCopy", "EditMenu", "&Copy", "Cmd+C", toolkit::StandardRole::Copy, &frmMain::EditCopy);
        row("EditPaste", "EditMenu", "&Paste", "Cmd+V", toolkit::StandardRole::Paste, &frmMain::EditPaste);
        row("EditClear", "EditMenu", "&Delete", "", toolkit::StandardRole::Clear, &frmMain::EditClear);
        row("UntitledMenu0", "EditMenu", "-", "", toolkit::StandardRole::None, &frmMain::UntitledMenu0);
        row("EditSelectAll", "EditMenu", "Select &All", "Cmd+A", toolkit::StandardRole::SelectAll, &frmMain::EditSelectAll);
        row("UntitledSeparator10", "EditMenu", "-", "", toolkit::StandardRole::None, &frmMain::UntitledSeparator10);
        row("SpellCheck", "EditMenu", "Spell Check", "Cmd+K", toolkit::StandardRole::None, &frmMain::SpellCheck);
        row("UntitledSeparator11", "EditMenu", "-", "", toolkit::StandardRole::None, &frmMain::UntitledSeparator11);
        row("RenumberDatabase", "EditMenu", "Renumber Database", "", toolkit::StandardRole::None, &frmMain::RenumberDatabase);
        row("RenumberQuestions", "EditMenu", "Renumber Question Numbers", "", toolkit::StandardRole::None, &frmMain::RenumberQuestions);
        row("mnuOptions", "", "Options", "", toolkit::StandardRole::None, &frmMain::mnuOptions);
        row("mnuUserAnswerButton", "mnuOptions", "Use Answer Button", "", toolkit::StandardRole::None, &frmMain::mnuUserAnswerButton);
        row("mnuBipassAnswerButton", "mnuOptions", "Bypass Answer Button", "", toolkit::StandardRole::None, &frmMain::mnuBipassAnswerButton);
        row("OptionsTurboAnswer", "mnuOptions", "Turbo-Answer", "", toolkit::StandardRole::None, &frmMain::OptionsTurboAnswer);
        row("OptionsDontTell", "mnuOptions", "Don't Tell Me How I'm Doing", "", toolkit::StandardRole::None, &frmMain::OptionsDontTell);
        row("UntitledSeparator3", "mnuOptions", "-", "", toolkit::StandardRole::None, &frmMain::UntitledSeparator3);
        row("ChangeType", "mnuOptions", "Change Type Face", "", toolkit::StandardRole::None, &frmMain::ChangeType);
        row("UntitledSeparator12", "mnuOptions", "-", "", toolkit::StandardRole::None, &frmMain::UntitledSeparator12);
        row("OptionsStartStopwatch", "mnuOptions", "Start Stopwatch", "", toolkit::StandardRole::None, &frmMain::OptionsStartStopwatch);
        row("OptionsStopStopwatch", "mnuOptions", "Stop Stopwatch", "", toolkit::StandardRole::None, &frmMain::OptionsStopStopwatch);
        row("OptionsResetStopwatch", "mnuOptions", "Reset Stopwatch", "", toolkit::StandardRole::None, &frmMain::OptionsResetStopwatch);
        row("mnuQuestions", "", "Questions", "", toolkit::StandardRole::None, &frmMain::mnuQuestions);
        row("QuestionsLockQuestions", "mnuQuestions", "Lock Questions", "Cmd+L", toolkit::StandardRole::None, &frmMain::QuestionsLockQuestions);
        row("QuestionsUnlockQuestions", "mnuQuestions", "Unlock Questions", "Cmd+U", toolkit::StandardRole::None, &frmMain::QuestionsUnlockQuestions);
        row("UntitledSeparator", "mnuQuestions", "-", "", toolkit::StandardRole::None, &frmMain::UntitledSeparator);
        row("QuestionsDisplayLevel1QuestionsOnly", "mnuQuestions", "Display Level 1 Questions Only", "", toolkit::StandardRole::None, &frmMain::QuestionsDisplayLevel1QuestionsOnly);
        row("QuestionsDisplayLevel2QuestionsOnly", "mnuQuestions", "Display Level 2 Questions Only", "", toolkit::StandardRole::None, &frmMain::QuestionsDisplayLevel2QuestionsOnly);
        row("QuestionsResetToDisplayBothLevels", "mnuQuestions", "Reset To Display Both Levels", "", toolkit::StandardRole::None, &frmMain::QuestionsResetToDisplayBothLevels);
        row("UntitledSeparator0", "mnuQuestions", "-", "", toolkit::StandardRole::None, &frmMain::UntitledSeparator0);
        row("QuestionsDisplayIncorrectlyAnsweredQuestionsThisChapter", "mnuQuestions", "Display Incorrectly Answered Questions - This Chapter", "Cmd+I", toolkit::StandardRole::None, &frmMain::QuestionsDisplayIncorrectlyAnsweredQuestionsThisChapter);
        row("QuestionsDisplayAllIncorrectlyAnsweredQuestionsEntireDatabase", "mnuQuestions", "Display All Incorrectly Answered Questions", "", toolkit::StandardRole::None, &frmMain::QuestionsDisplayAllIncorrectlyAnsweredQuestionsEntireDatabase);
        row("UntitledSeparator1", "mnuQuestions", "-", "", toolkit::StandardRole::None, &frmMain::UntitledSeparator1);
        row("QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsThisChapter", "mnuQuestions", "Clear Memory Of All Incorrectly Answered Questions - This Chapter", "", toolkit::StandardRole::None, &frmMain::QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsThisChapter);
        row("QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsFullDatabase", "mnuQuestions", "Clear Memory Of All Incorrectly  Answered Questions", "", toolkit::StandardRole::None, &frmMain::QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsFullDatabase);
        row("UntitledSeparator2", "mnuQuestions", "-", "", toolkit::StandardRole::None, &frmMain::UntitledSeparator2);
        row("QuestionsDrillQuestionsSavedInElephantModeCurrentChapter", "mnuQuestions", "Drill Questions Saved In Elephant Mode - Current Chapter", "", toolkit::StandardRole::None, &frmMain::QuestionsDrillQuestionsSavedInElephantModeCurrentChapter);
        row("QuestionsAllElephant", "mnuQuestions", "Drill All Questions Saved In Elephant Mode", "Cmd+E", toolkit::StandardRole::None, &frmMain::QuestionsAllElephant);
        row("UntitledSeparator4", "mnuQuestions", "-", "", toolkit::StandardRole::None, &frmMain::UntitledSeparator4);
        row("ClearElephantChapter", "mnuQuestions", "Clear Elephant Memory - This Chapter", "", toolkit::StandardRole::None, &frmMain::ClearElephantChapter);
        row("ClearAllElephantMemory", "mnuQuestions", "Clear All Elephant Memory", "", toolkit::StandardRole::None, &frmMain::ClearAllElephantMemory);
        row("UntitledSeparator5", "mnuQuestions", "-", "", toolkit::StandardRole::None, &frmMain::UntitledSeparator5);
        row("RandomFromCurrent", "mnuQuestions", "Create Random Test - Current Chapter", "Cmd+R", toolkit::StandardRole::None, &frmMain::RandomFromCurrent);
        row("RandomMultiple", "mnuQuestions", "Create Random Test - Multiple Chapters", "Cmd+M", toolkit::StandardRole::None, &frmMain::RandomMultiple);
        // RandomAll is designed with Cmd+A, the same key as EditSelectAll; the menuItems test
        // skips its shortcut check, and commandAKeyGoesToSelectAllAndShowsOnRandomAll pins down
        // which of the two gets the key.
        row("RandomAll", "mnuQuestions", "Create Random Test- Enter Test Bank", "Cmd+A", toolkit::StandardRole::None, &frmMain::RandomAll);
        row("UntitledSeparator6", "mnuQuestions", "-", "", toolkit::StandardRole::None, &frmMain::UntitledSeparator6);
        row("QuestionsOrderQuestions", "mnuQuestions", "Order Questions", "", toolkit::StandardRole::None, &frmMain::QuestionsOrderQuestions);
        row("QuestionsRamdomizeQuestions", "mnuQuestions", "Ramdomize Questions", "", toolkit::StandardRole::None, &frmMain::QuestionsRamdomizeQuestions);
        row("UntitledSeparator9", "mnuQuestions", "-", "", toolkit::StandardRole::None, &frmMain::UntitledSeparator9);
        row("ClearMarkers", "mnuQuestions", "Clear Question Markers", "", toolkit::StandardRole::None, &frmMain::ClearMarkers);
        row("mnuHelp", "", "Help", "", toolkit::StandardRole::None, &frmMain::mnuHelp);
        row("HelpAboutPendra417", "mnuHelp", "About Halvoran", "", toolkit::StandardRole::None, &frmMain::HelpAboutPendra417);
        row("UntitledSeparator7", "mnuHelp", "-", "", toolkit::StandardRole::None, &frmMain::UntitledSeparator7);
        row("HelpMarrowdeneWebsite", "mnuHelp", "Marrowdene Website", "", toolkit::StandardRole::None, &frmMain::HelpMarrowdeneWebsite);
    }
    // Compares the static bar definition with the live actions in the shared window. It also shows
    // that hiding an action through its getter is seen through menuItem, because both return the
    // same object.
    void menuItems()
    {
        QFETCH(QString, name);
        QFETCH(QString, menu);
        QFETCH(QString, text);
        QFETCH(QString, shortcut);
        QFETCH(toolkit::StandardRole, role);
        QFETCH(Lookup, lookup);

        // The one definition of the bar: every item visible and enabling itself.
        const toolkit::MenuBarDef& def = MenuBar2();
        QCOMPARE(def.name, QStringLiteral("MenuBar2"));
        const toolkit::MenuItemRec* rec = nullptr;
        // A top-level menu matches by name alone. An item matches only inside the menu its row
        // names, so an item listed under the wrong menu leaves rec null and the check below fails.
        for (const auto& m : def.menus) {
            if (m.name == name)
                rec = &m;
            for (const auto& i : m.items)
                if (i.name == name && m.name == menu)
                    rec = &i;
        }
        QVERIFY2(rec, "item not in its menu");
        QCOMPARE(rec->text, text);
        QCOMPARE(rec->shortcut, shortcut);
        QCOMPARE(rec->role, role);
        QVERIFY(rec->visible);
        QVERIFY(rec->autoEnable);

        // The window's bar: the item found by name and by its lookup, hidden and shown.
        frmMain* w = sharedWindow();
        // The member-function pointer from the row is called on the window; it must give the same
        // action as a lookup by name.
        QAction* action = (w->*lookup)();
        QVERIFY(action);
        QCOMPARE(action, w->menuItem(name));
        QCOMPARE(action->objectName(), name);
        QCOMPARE(action->isSeparator(), text == QLatin1String("-"));
        if (!action->isSeparator())
            QCOMPARE(action->text().section(QLatin1Char('\t'), 0, 0), text);
        // The design form such as "Cmd+Q" is converted with toolkit::portableShortcut before
        // comparing. RandomAll is skipped because its action has no key bound at all.
        if (!shortcut.isEmpty() && name != QLatin1String("RandomAll"))
            QCOMPARE(action->shortcut(), QKeySequence(toolkit::portableShortcut(shortcut)));
        // Visibility is toggled on the action from the getter and read back through menuItem, so
        // both paths must lead to one object; it is set back to visible because later rows reuse
        // this window.
        action->setVisible(false);
        QVERIFY(!w->menuItem(name)->isVisible());
        action->setVisible(true);
        QVERIFY(w->menuItem(name)->isVisible());
    }

    void commandAKeyGoesToSelectAllAndShowsOnRandomAll()
    {
        testsupport::AppFolder app;
        frmMain* w = frmMain::ref();
        // Only Select All takes the key: its shortcut is Ctrl+A, while RandomAll has none, so
        // pressing the key cannot reach two actions.
        QCOMPARE(w->EditSelectAll()->shortcut(), QKeySequence(QStringLiteral("Ctrl+A")));
        QVERIFY(w->RandomAll()->shortcut().isEmpty());
        // RandomAll still shows the key: its text ends with a tab and the platform's native
        // spelling of Ctrl+A, so the menu displays the hint without binding it.
        QCOMPARE(w->RandomAll()->text(), QStringLiteral("Create Random Test- Enter Test Bank\t")
                                             + QKeySequence(QStringLiteral("Ctrl+A")).toString(QKeySequence::NativeText));
    }

    // Each row pairs a name with the member the window's menu bindings should dispatch for it.
    // Untitled1 is included even though no bar item carries that name.
    void menuItemReachesItsHandler_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<frmMain::MenuMethod>("handler");
        auto mrow = [](const char* item, frmMain::MenuMethod handler) {
            QTest::newRow(item) << QString::fromLatin1(item) << handler;
        };
        mrow("ChangeType", &frmMain::_ChangeType_Action);
        mrow("HelpAboutPendra417", &frmMain::_HelpAboutPendra417_Action);
        mrow("HelpMarrowdeneWebsite", &frmMain::_HelpMarrowdeneWebsite_Action);
        mrow("mnuBipassAnswerButton", &frmMain::_mnuBipassAnswerButton_Action);
        mrow("OptionsStartStopwatch", &frmMain::_OptionsStartStopwatch_Action);
        mrow("mnuUserAnswerButton", &frmMain::_mnuUserAnswerButton_Action);
        mrow("OptionsStopStopwatch", &frmMain::_OptionsStopStopwatch_Action);
        mrow("OptionsResetStopwatch", &frmMain::_OptionsResetStopwatch_Action);
        mrow("OptionsTurboAnswer", &frmMain::_OptionsTurboAnswer_Action);
        mrow("OptionsDontTell", &frmMain::_OptionsDontTell_Action);
        mrow("QuestionsDisplayAllIncorrectlyAnsweredQuestionsEntireDatabase", &frmMain::_QuestionsDisplayAllIncorrectlyAnsweredQuestionsEntireDatabase_Action);
        mrow("QuestionsDisplayIncorrectlyAnsweredQuestionsThisChapter", &frmMain::_QuestionsDisplayIncorrectlyAnsweredQuestionsThisChapter_Action);
        mrow("QuestionsDrillQuestionsSavedInElephantModeCurrentChapter", &frmMain::_QuestionsDrillQuestionsSavedInElephantModeCurrentChapter_Action);
        mrow("QuestionsAllElephant", &frmMain::_QuestionsAllElephant_Action);
        mrow("QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsThisChapter", &frmMain::_QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsThisChapter_Action);
        mrow("QuestionsDisplayLevel1QuestionsOnly", &frmMain::_QuestionsDisplayLevel1QuestionsOnly_Action);
        mrow("QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsFullDatabase", &frmMain::_QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsFullDatabase_Action);
        mrow("ClearElephantChapter", &frmMain::_ClearElephantChapter_Action);
        mrow("ClearAllElephantMemory", &frmMain::_ClearAllElephantMemory_Action);
        mrow("RandomMultiple", &frmMain::_RandomMultiple_Action);
        mrow("Untitled1", &frmMain::_Untitled1_Action);
        mrow("RandomFromCurrent", &frmMain::_RandomFromCurrent_Action);
        mrow("RandomAll", &frmMain::_RandomAll_Action);
        mrow("QuestionsRamdomizeQuestions", &frmMain::_QuestionsRamdomizeQuestions_Action);
        mrow("QuestionsOrderQuestions", &frmMain::_QuestionsOrderQuestions_Action);
        mrow("QuestionsDisplayLevel2QuestionsOnly", &frmMain::_QuestionsDisplayLevel2QuestionsOnly_Action);
        mrow("QuestionsResetToDisplayBothLevels", &frmMain::_QuestionsResetToDisplayBothLevels_Action);
        mrow("ClearMarkers", &frmMain::_ClearMarkers_Action);
        mrow("QuestionsUnlockQuestions", &frmMain::_QuestionsUnlockQuestions_Action);
        mrow("QuestionsLockQuestions", &frmMain::_QuestionsLockQuestions_Action);
        mrow("RenumberQuestions", &frmMain::_RenumberQuestions_Action);
        mrow("RenumberDatabase", &frmMain::_RenumberDatabase_Action);
        mrow("SpellCheck", &frmMain::_SpellCheck_Action);
    }
    // The binding table must hold each name exactly once and point to the expected member.
    // Choosing the item by name must then run that handler first. For items still in the open
    // window, clicking the item in its popped-up menu must run the same handler.
    void menuItemReachesItsHandler()
    {
        QFETCH(QString, item);
        QFETCH(frmMain::MenuMethod, handler);
        frmMain::MenuMethod bound = nullptr;
        int times = 0;
        // Counting every match, not stopping at the first, catches a name bound twice, since times
        // must come out as exactly 1.
        for (const auto& b : frmMain::menuBindings()) {
            if (QString::fromLatin1(b.item) == item) {
                bound = b.handler;
                ++times;
            }
        }
        QCOMPARE(times, 1);
        QVERIFY(bound == handler);

        frmMain* w = sharedWindow();
        // A handler may ask before it acts: the student declines.
        bool result = false;
        // Four No answers are queued so a handler that asks up to four questions is declined each
        // time rather than left waiting. The log is cleared afterwards so unused answers don't
        // carry into the next choice or row.
        auto choose = [&](const std::function<bool()>& how) {
            for (int i = 0; i < 4; ++i)
                toolkit::MessageLog::answer(false);
            trace.clear();
            result = how();
            toolkit::MessageLog::clear();
        };
        // The item's handler runs first (it may press the window's buttons after).
        choose([&] { return w->chooseMenuItem(item); });
        // The item's own handler must be the first traced call, and must run only once, even if it
        // later presses buttons that add other names.
        QCOMPARE(calls().value(0), item);
        QCOMPARE(calls().count(item), 1);
        // Served items answer false; the placeholder under a name no item bears, true.
        QCOMPARE(result, item == QLatin1String("Untitled1"));
        // When the handler left the window closed, the click check is skipped; the next row's
        // sharedWindow then makes a new window on the same folder.
        if (item != QLatin1String("Untitled1") && frmMain::isOpen()) {
            // Choosing it from the menu bar runs the same handler (an item hidden
            // and disabled for the shown set is made available first).
            // The student opens the item's menu and clicks the item in it.
            QAction* action = w->menuItem(item);
            QVERIFY(action);
            // The shown answer mode or edit state may have hidden or disabled this action, and a
            // hidden or disabled action gets no clickable place in the menu.
            action->setVisible(true);
            action->setEnabled(true);
            QMenu* menu = nullptr;
            // associatedObjects lists the menu bar and menus the action was added to; the first
            // QMenu among them is the menu that must be popped up.
            for (QObject* holder : action->associatedObjects())
                if ((menu = qobject_cast<QMenu*>(holder)))
                    break;
            QVERIFY2(menu, "item stands in no menu");
            // The menu is popped up at a fixed screen point and the test waits for it to be
            // exposed, because before that actionGeometry has no layout to report.
            menu->popup(QPoint(20, 20));
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            const QRect place = menu->actionGeometry(action);
            QVERIFY2(!place.isEmpty(), "item not laid out in its menu");
            choose([&] {
                QTest::mouseClick(menu, Qt::LeftButton, {}, place.center());
                return false;
            });
            // A click on an item closes the menu, so a menu still visible would mean the click
            // landed on nothing that triggers.
            QVERIFY(!menu->isVisible());
            QCOMPARE(calls().value(0), item);
            QCOMPARE(calls().count(item), 1);
        }
    }

    // Edit items with no handler in the window fall through to the focused text field:
    // chooseMenuItem answers true and the field selects, clears and undoes, while no window
    // handler appears in the trace.
    void unservedEditItemsActOnTheFocusedField()
    {
        testsupport::AppFolder app;
        frmMain* w = frmMain::ref();
        // A probe field is placed on the content with known text; the window must be shown and
        // active for focus to land there, which the QTRY check waits for.
        auto* field = new toolkit::TextField(w->content(), QStringLiteral("probe"), QStringLiteral("granite"));
        w->place(field, 100, 100, 200, 22);
        field->show();
        w->showWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        field->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), field);
        trace.clear();
        // true here means the window served nothing itself, as the placeholder row in the handler
        // table shows; the select-all reached the field instead.
        QVERIFY(w->chooseMenuItem(QStringLiteral("EditSelectAll")));
        QCOMPARE(field->selectedText(), QStringLiteral("granite"));
        // Delete removes the selected text, so the whole of "granite" goes, and the Undo that
        // follows must bring it back in one step.
        QVERIFY(w->chooseMenuItem(QStringLiteral("EditClear")));
        QVERIFY(field->text().isEmpty());
        QVERIFY(w->chooseMenuItem(QStringLiteral("EditUndo")));
        QCOMPARE(field->text(), QStringLiteral("granite"));
        QVERIFY(calls().isEmpty());
        // The key Ctrl+A, with a field focused, selects that field's text.
        field->deselect();
        // A real key press, not a menu choice: with the field focused, Ctrl+A selects its text,
        // and the empty trace shows RandomAll's handler did not run.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(field->selectedText(), QStringLiteral("granite"));
        QVERIFY(calls().isEmpty());
    }

    // Each answer mode pairs with the one Options item it hides.
    void answerModeItems_data()
    {
        QTest::addColumn<AnswerMode>("mode");
        QTest::addColumn<QString>("hiddenItem");
        QTest::newRow("use") << AnswerMode::UseAnswerButton << "mnuUserAnswerButton";
        QTest::newRow("bypass") << AnswerMode::BypassAnswerButton << "mnuBipassAnswerButton";
        QTest::newRow("turbo") << AnswerMode::TurboAnswer << "OptionsTurboAnswer";
        QTest::newRow("dont tell") << AnswerMode::DontTell << "OptionsDontTell";
    }
    void answerModeItems()
    {
        QFETCH(AnswerMode, mode);
        QFETCH(QString, hiddenItem);
        testsupport::AppFolder app;
        frmMain* w = frmMain::ref();
        // From any earlier mode: only the mode's own item is hidden afterwards.
        w->applyAnswerMode(AnswerMode::TurboAnswer);
        w->applyAnswerMode(mode);
        for (const char* item : {"mnuUserAnswerButton", "mnuBipassAnswerButton", "OptionsTurboAnswer", "OptionsDontTell"})
            QCOMPARE(w->menuItem(QString::fromLatin1(item))->isVisible(), hiddenItem != QLatin1String(item));
    }

    // Lock and Unlock swap visibility with the edit state: Unlocked and New show Lock only, and
    // Locked shows Unlock only. The two renumber items also switch places, visibility and enabled
    // state together.
    void lockAndRenumberItems()
    {
        testsupport::AppFolder app;
        frmMain* w = frmMain::ref();
        w->applyEditState(EditState::Unlocked);
        QVERIFY(!w->QuestionsUnlockQuestions()->isVisible());
        QVERIFY(w->QuestionsLockQuestions()->isVisible());
        // Entering a new question keeps what unlocking gave the menu.
        w->applyEditState(EditState::New);
        QVERIFY(!w->QuestionsUnlockQuestions()->isVisible());
        QVERIFY(w->QuestionsLockQuestions()->isVisible());
        w->applyEditState(EditState::Locked);
        QVERIFY(w->QuestionsUnlockQuestions()->isVisible());
        QVERIFY(!w->QuestionsLockQuestions()->isVisible());

        // true shows and enables Renumber Database while hiding and disabling Renumber Questions;
        // false does the reverse, so exactly one of them is usable at a time.
        w->showRenumberItems(true);
        QVERIFY(w->RenumberDatabase()->isVisible() && w->RenumberDatabase()->isEnabled());
        QVERIFY(!w->RenumberQuestions()->isVisible() && !w->RenumberQuestions()->isEnabled());
        w->showRenumberItems(false);
        QVERIFY(!w->RenumberDatabase()->isVisible() && !w->RenumberDatabase()->isEnabled());
        QVERIFY(w->RenumberQuestions()->isVisible() && w->RenumberQuestions()->isEnabled());
    }

    // Each row gives a text, whether it names an answer mode, and the mode it parses to; unknown
    // texts, empty included, parse to UseAnswerButton.
    void modeAndStateTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("known");
        QTest::addColumn<AnswerMode>("mode");
        QTest::newRow("use") << "Use Answer Button" << true << AnswerMode::UseAnswerButton;
        QTest::newRow("bypass") << "Bypass Answer Button" << true << AnswerMode::BypassAnswerButton;
        QTest::newRow("turbo") << "Turbo-Answer" << true << AnswerMode::TurboAnswer;
        QTest::newRow("dont tell") << "Don't Tell Me How I'm Doing" << true << AnswerMode::DontTell;
        // Parsing ignores case, so the upper-case form still gives TurboAnswer, while "Turbo
        // Answer" without the hyphen is rejected.
        QTest::newRow("capitals") << "TURBO-ANSWER" << true << AnswerMode::TurboAnswer;
        QTest::newRow("empty") << "" << false << AnswerMode::UseAnswerButton;
        QTest::newRow("other") << "Turbo Answer" << false << AnswerMode::UseAnswerButton;
    }
    void modeAndStateTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, known);
        QFETCH(AnswerMode, mode);
        // ok starts at the opposite of the expected value, so the check below passes only if
        // answerModeFromText writes ok in both outcomes rather than leaving it as it was.
        bool ok = !known;
        QCOMPARE(answerModeFromText(text, &ok), mode);
        QCOMPARE(ok, known);
        if (known)
            QCOMPARE(answerModeText(mode).toUpper(), text.toUpper());
        for (EditState s : {EditState::Locked, EditState::Unlocked, EditState::New})
            QCOMPARE(editStateFromText(editStateText(s).toLower(), &ok), s);
        // "Open" is not an edit state, so ok must become false.
        editStateFromText(QStringLiteral("Open"), &ok);
        QVERIFY(!ok);
    }

    // The speller field reports each key to its handler, but it types the key itself whatever the
    // handler returns.
    void spellCheckingFieldPassesEveryKeyOn()
    {
        QWidget host;
        MagicSpellerEF field(&host, QStringLiteral("txtQuestion"));
        QStringList keys;
        // The window's answer is not used: even "swallow" lets the key through.
        field.onSpellerKeyDown = [&keys](QString key) {
            keys << key;
            return true;
        };
        QTest::keyClicks(&field, QStringLiteral("Ore"));
        QTest::keyClick(&field, Qt::Key_Backspace);
        QTest::keyClick(&field, Qt::Key_Return);
        QCOMPARE(keys, QStringList({"O", "r", "e", "\b", "\r"}));
        // Backspace removed the "e" and Return added a newline, giving "Or\n"; the handler's true
        // return swallowed nothing.
        QCOMPARE(field.text(), QStringLiteral("Or\n"));
    }

    // A fresh swatch is filled white. After setFillColor the centre pixel shows the new colour,
    // while the pixel at the left edge, at x 0, is black.
    void colourSwatchShowsItsFill()
    {
        QWidget host;
        toolkit::ColorSwatch swatch(&host, QStringLiteral("recTextColor"));
        swatch.resize(20, 20);
        QCOMPARE(swatch.fillColor(), QColor(Qt::white));
        swatch.setFillColor(QColor(0x12, 0x34, 0x56));
        // grab renders the widget into a pixmap without showing it on screen, so the pixels can be
        // read back from the host-less render.
        const QImage image = swatch.grab().toImage();
        QCOMPARE(image.pixelColor(10, 10), QColor(0x12, 0x34, 0x56));
        QCOMPARE(image.pixelColor(0, 10), QColor(Qt::black));
    }

    // Shows the window, then checks that the menu bar is drawn on top of the 765-pixel content and
    // that the backdrop picture shows through wherever no control sits.
    void shownWindowDrawsItsBackdrop()
    {
        testsupport::AppFolder app;
        frmMain* w = frmMain::ref();
        w->showWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QImage shot = w->grab().toImage();
        // The full window grab must be at least the content height plus the menu bar's height,
        // since the bar takes its space above the content rather than over it.
        QVERIFY(shot.height() >= 765 + w->windowMenuBar()->height());
        QCOMPARE(w->backdrop().get(), catalogue::MarrowdeneNite().get());
        // Where no control lies, the backdrop picture shows.
        const QImage content = w->content()->grab().toImage();
        const QImage backdrop = catalogue::MarrowdeneNite()->toImage();
        QPoint free(-1, -1);
        // The content is scanned on a 20-pixel grid from (5, 5), stopping at the first point with
        // no child widget; the bounds keep every probe inside the 1277 by 765 content.
        for (int y = 5; y < 760 && free.x() < 0; y += 20)
            for (int x = 5; x < 1270 && free.x() < 0; x += 20)
                if (!w->content()->childAt(x, y))
                    free = QPoint(x, y);
        QVERIFY(free.x() >= 0);
        // The pixel is compared at the same coordinates in the content and in the picture, so the
        // backdrop must be drawn at the content's origin without scaling.
        QCOMPARE(content.pixelColor(free), backdrop.pixelColor(free));
        // Only when HALVORAN_SHOTS is set is the window grab saved as frmmain.png in that folder;
        // otherwise nothing is written.
        if (!qEnvironmentVariableIsEmpty("HALVORAN_SHOTS"))
            shot.save(QDir(qEnvironmentVariable("HALVORAN_SHOTS")).filePath(QStringLiteral("frmmain.png")));
    }
};

// QTEST_MAIN creates the application and runs every private slot in turn, and the moc include is
// needed because this Q_OBJECT class is declared in the .cpp file.
QTEST_MAIN(TestFrmMainFrame)
#include "test_frmmain_frame.moc"
