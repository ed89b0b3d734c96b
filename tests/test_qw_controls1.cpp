// The question window's status bar, score box, memory panel, chapter box, command
// row, notes panel and question canvas: where their controls stand and how they
// start, what the edit state and the answer mode make of them, picking a choice with
// the choice buttons and the letters, the level check and the search field.
#include "toolkit/pictures.h"
#include "question_window/frmmain.h"
#include "question_window/states.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTextEdit>
#include <QtTest>
#include <memory>

// Registers the handler member-pointer type and AnswerMode with Qt's meta-type system, so both can
// serve as QTest data columns and be read back with QFETCH in the data-driven tests below.
Q_DECLARE_METATYPE(frmMain::ActionMethod)
Q_DECLARE_METATYPE(AnswerMode)

namespace {

// Reads the text a control shows for comparison against the design table: button text, label text,
// line edit text, or a text edit's plain text. Any other widget, such as a group box, canvas or
// progress bar, yields an empty string, which is why those rows list "".
QString caption(QWidget* control)
{
    if (auto* b = qobject_cast<QAbstractButton*>(control))
        return b->text();
    if (auto* l = qobject_cast<QLabel*>(control))
        return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(control))
        return e->text();
    if (auto* t = qobject_cast<QTextEdit*>(control))
        return t->toPlainText();
    return QString();
}

// Only line edits and text edits can report read-only here. Every other widget returns false, so a
// read-only expectation placed on another widget type fails instead of passing.
bool isReadOnly(QWidget* field)
{
    if (auto* e = qobject_cast<QLineEdit*>(field))
        return e->isReadOnly();
    if (auto* t = qobject_cast<QTextEdit*>(field))
        return t->isReadOnly();
    return false;
}

// The window as its design makes it, before anything of the opening step has run.
class DesignedWindow : public frmMain {
public:
    // Replacing the opening step with nothing leaves every control at its design values, so
    // windows made by designed() can be compared directly with the design tables.
    void Event_Open() override {}
};

} // namespace

// Most tests share the window from frmMain::ref(). The trace list gathers names from two sources:
// frmMain::traceHook, and the onAction hooks that init installs on the four carriers.
class TestQwControls1 : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::AppFolder> app;
    // A guarded pointer reads as null once the window is destroyed, so it never points at freed
    // memory between tests.
    QPointer<frmMain> w;
    // Names are kept in the order they were reported; scored() keeps only the carrier names from
    // it.
    QStringList trace;

    // The design values, on a window whose opening step has not run.
    frmMain* designed()
    {
        // Each call builds a separate window that this function never deletes. create() gives it a
        // native window without showing it, so geometry can be read before any show.
        auto* d = new DesignedWindow;
        d->create();
        return d;
    }

    // The order is A to D, so index i stands for letter 'A' + i; marked() and the per-letter tests
    // rely on this.
    QList<toolkit::Canvas*> buttons() const { return {w->radA, w->radB, w->radC, w->radD}; }
    QList<toolkit::RadioButton*> carriers() const { return {w->optA, w->optB, w->optC, w->optD}; }
    // Only entries that are exactly optA to optD count. For example, a trace of {"cmdClone",
    // "optC"} yields {"optC"}.
    QStringList scored() const { return trace.filter(QRegularExpression(QStringLiteral("^opt[ABCD]$"))); }
    // The letters whose choice button shows the catalogue's radOn object.
    QString marked() const
    {
        // Builds a string that names each button's state by letter.
        QString letters;
        const QList<toolkit::Canvas*> b = buttons();
        for (int i = 0; i < 4; ++i) {
            // Pictures are compared by shared-pointer identity, not by pixel content. A button
            // showing radOn adds its letter, radOff adds nothing, and any other picture adds '?'.
            // With A on, B off and C showing a copy, the result is "A?".
            if (b[i]->backdrop() == catalogue::radOn())
                letters += QChar('A' + i);
            else if (b[i]->backdrop() != catalogue::radOff())
                letters += QLatin1Char('?');
        }
        return letters;
    }
    QString chosen() const
    {
        // Letters of the checked carriers, in order A to D; an empty string means none is checked.
        QString letters;
        const QList<toolkit::RadioButton*> r = carriers();
        for (int i = 0; i < 4; ++i)
            if (r[i]->isChecked())
                letters += QChar('A' + i);
        return letters;
    }

private slots:
    void initTestCase()
    {
        // The app folder is created once for the whole run and released in cleanupTestCase.
        testsupport::init();
        app = std::make_unique<testsupport::AppFolder>();
        // marked() and the identity test need two distinct, non-null catalogue pictures, so the
        // run stops here if they are missing or are the same object.
        QVERIFY(catalogue::radOn());
        QVERIFY(catalogue::radOff());
        QVERIFY(catalogue::radOn() != catalogue::radOff());
        // The hook stays installed for the whole run and appends every reported name to trace.
        frmMain::traceHook = [this](const QString& name) { trace << name; };
    }
    void init()
    {
        // The message log is emptied so each test sees only the messages it causes.
        trace.clear();
        toolkit::MessageLog::clear();
        // The shared window for this test; QVERIFY fails the test if ref() returns none.
        w = frmMain::ref();
        QVERIFY(w);
        // The choice is followed up to the carrier being chosen; what scoring does
        // with it is not looked at here.
        for (toolkit::RadioButton* carrier : carriers())
            carrier->onAction = [this, carrier] { trace << carrier->objectName(); };
        // A second clear drops anything recorded while the window was fetched and the hooks were
        // installed, so each test starts from an empty trace.
        trace.clear();
    }
    void cleanup()
    {
        // Every window is closed after each test, and the window must report itself closed, so
        // nothing carries over into the next test's ref().
        testsupport::closeAllWindows();
        QVERIFY(!frmMain::isOpen());
    }
    void cleanupTestCase()
    {
        // The hook is removed before the app folder is released, so no later report lands in this
        // object's trace.
        frmMain::traceHook = nullptr;
        app.reset();
    }

    // ------------------------------------------------------------ design values

    void controlsStandWhereDesigned_data()
    {
        // name and parent are object names, and an empty parent means the window's content widget
        // itself.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        // rect is in window coordinates as testsupport::windowRect gives them, and text is what
        // caption() reads.
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shown"); // its own visibility, whatever its container's

        // Rows may belong to different containers; the rect is still measured against the window,
        // not the parent.
        QTest::newRow("status bar") << "GroupBox1" << "" << QRect(2, 718, 1278, 39) << "" << true;
        QTest::newRow("stopwatch") << "txtTimer2" << "GroupBox3" << QRect(471, 730, 44, 17) << "00:00" << true;
        QTest::newRow("progress") << "ProgressBar1" << "GroupBox1" << QRect(228, 733, 219, 11) << "" << true;
        QTest::newRow("session start") << "lbl2" << "GroupBox5" << QRect(540, 730, 98, 16) << "Session Start: " << true;
        QTest::newRow("date") << "lblDate" << "GroupBox5" << QRect(641, 730, 213, 16) << "lblDate" << true;
        QTest::newRow("maker") << "lblMarrowdene" << "GroupBox6" << QRect(931, 730, 126, 16) << "Marrowdene Software" << true;
        QTest::newRow("edit state") << "lblState" << "GroupBox7" << QRect(1112, 730, 65, 16) << "Locked" << true;
        QTest::newRow("bookmark") << "lblB" << "GroupBox1" << QRect(1189, 730, 33, 16) << "B" << true;
        QTest::newRow("position") << "txtSet" << "GroupBox1" << QRect(1233, 730, 33, 16) << "txtSet" << true;
        QTest::newRow("score box") << "grp1" << "" << QRect(979, 1, 289, 59) << "" << true;
        QTest::newRow("score") << "txtScore" << "grp1" << QRect(1201, 27, 54, 20) << "" << true;
        QTest::newRow("incorrect caption") << "lblIncorrect" << "grp1" << QRect(1064, 7, 58, 20) << "Incorrect" << true;
        QTest::newRow("cheat") << "cmdCheat" << "" << QRect(1131, 58, 134, 19) << "Cheat" << true;
        // A shown value of false means the control's own hidden flag is set. Children of such a
        // panel, such as txtX, can still list true, because only their own flag is checked.
        QTest::newRow("memory panel") << "grp2" << "" << QRect(851, 246, 275, 89) << "" << false;
        QTest::newRow("question memory") << "txtX" << "grp2" << QRect(991, 251, 26, 21) << "" << true;
        QTest::newRow("remember") << "txtRemember" << "grp2" << QRect(1023, 251, 26, 21) << "" << false;
        QTest::newRow("remember caption") << "StaticText14" << "grp2" << QRect(866, 332, 87, 23) << "Remember" << false;
        QTest::newRow("clear memory") << "cmdClearMemory" << "grp2" << QRect(1058, 253, 52, 18) << "Clear" << true;
        QTest::newRow("command row") << "GroupBox11" << "" << QRect(667, 676, 599, 44) << "" << true;
        QTest::newRow("transport") << "cmdTransfer" << "GroupBox11" << QRect(945, 688, 78, 20) << "Transport" << false;
        QTest::newRow("exit") << "cmdExit" << "GroupBox11" << QRect(1200, 688, 58, 20) << "Exit" << true;
        QTest::newRow("clone") << "cmdClone" << "GroupBox11" << QRect(1075, 688, 35, 20) << "CL" << true;
        QTest::newRow("chapter box") << "GroupBox13" << "" << QRect(15, 1, 945, 59) << "" << true;
        QTest::newRow("chapter") << "txtChapter" << "GroupBox13" << QRect(27, 27, 316, 22) << "" << true;
        QTest::newRow("chooser") << "cmb1" << "GroupBox13" << QRect(490, 27, 267, 22) << "" << true;
        QTest::newRow("chooser caption") << "lblChapter3" << "GroupBox13" << QRect(519, 6, 174, 20) << "Select Another Chapter" << true;
        QTest::newRow("type") << "lblFont" << "GroupBox13" << QRect(700, 7, 57, 20) << "Type" << true;
        QTest::newRow("notes panel") << "grpNotes" << "" << QRect(851, 67, 411, 172) << "" << false;
        QTest::newRow("notes") << "txtNotes" << "grpNotes" << QRect(860, 79, 389, 147) << "" << true;
        QTest::newRow("search field") << "txtInput" << "" << QRect(1066, 655, 165, 21) << "" << false;
        QTest::newRow("copy") << "cmdCopy" << "" << QRect(1207, 233, 48, 20) << "Copy" << false;
        QTest::newRow("canvas frame") << "GroupBox14" << "" << QRect(14, 67, 828, 562) << "" << true;
        QTest::newRow("canvas") << "Canvas1" << "GroupBox14" << QRect(24, 78, 808, 542) << "" << true;
        QTest::newRow("question") << "txtQuestion" << "Canvas1" << QRect(46, 95, 777, 106) << "" << true;
        QTest::newRow("letter B") << "lblB1" << "Canvas1" << QRect(63, 293, 17, 37) << "B" << true;
        QTest::newRow("choice D") << "txtD" << "Canvas1" << QRect(83, 505, 740, 95) << "" << true;
        QTest::newRow("carrier A") << "optA" << "Canvas1" << QRect(37, 92, 23, 28) << "Untitled" << false;
        QTest::newRow("choice button D") << "radD" << "Canvas1" << QRect(38, 503, 22, 21) << "" << true;
        QTest::newRow("movie") << "mov1" << "Canvas1" << QRect(38, 87, 612, 469) << "" << false;
        QTest::newRow("picture") << "Canvas4" << "" << QRect(4, 1, 109, 90) << "" << false;
    }
    void controlsStandWhereDesigned()
    {
        // Each data row gets its own freshly designed window.
        frmMain* w = designed();
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, rect);
        QFETCH(QString, text);
        QFETCH(bool, shown);
        auto* control = w->content()->findChild<QWidget*>(name);
        QVERIFY2(control, qPrintable(name));
        // Parents are compared by object name; an empty parent stands for the content widget's own
        // name.
        QCOMPARE(control->parentWidget()->objectName(), parent.isEmpty() ? w->content()->objectName() : parent);
        // For top-level controls the parent pointer must also be the content widget itself, not
        // just another widget with the same name.
        if (parent.isEmpty())
            QCOMPARE(control->parentWidget(), w->content());
        QCOMPARE(testsupport::windowRect(w, control), rect);
        QCOMPARE(caption(control), text);
        // isHidden reads only the control's own flag, so a control inside a hidden panel still
        // counts as shown.
        QCOMPARE(!control->isHidden(), shown);
        // isEnabled also depends on ancestors, so this passes only if the control and all its
        // containers are enabled.
        QVERIFY(control->isEnabled());
    }

    void eventsReachTheirHandlers_data()
    {
        // Each row pairs a control's object name with the frmMain member that should handle its
        // action; the row name equals the control name.
        QTest::addColumn<QString>("name");
        QTest::addColumn<frmMain::ActionMethod>("handler");
        QTest::newRow("cmdClearSnoop") << "cmdClearSnoop" << &frmMain::cmdClearSnoop_Action;
        QTest::newRow("cmdClearMemory") << "cmdClearMemory" << &frmMain::cmdClearMemory_Action;
        QTest::newRow("cmdClearElephant") << "cmdClearElephant" << &frmMain::cmdClearElephant_Action;
        QTest::newRow("cmdCheat") << "cmdCheat" << &frmMain::cmdCheat_Action;
        QTest::newRow("cmdTerms") << "cmdTerms" << &frmMain::cmdTerms_Action;
        QTest::newRow("cmdBuild") << "cmdBuild" << &frmMain::cmdBuild_Action;
        QTest::newRow("cmdExit") << "cmdExit" << &frmMain::cmdExit_Action;
        QTest::newRow("cmdNotes") << "cmdNotes" << &frmMain::cmdNotes_Action;
        QTest::newRow("cmdTransfer") << "cmdTransfer" << &frmMain::cmdTransfer_Action;
        QTest::newRow("cmdRecall") << "cmdRecall" << &frmMain::cmdRecall_Action;
        QTest::newRow("cmdSearch") << "cmdSearch" << &frmMain::cmdSearch_Action;
        QTest::newRow("cmdClone") << "cmdClone" << &frmMain::cmdClone_Action;
        QTest::newRow("cmdCopy") << "cmdCopy" << &frmMain::cmdCopy_Action;
        QTest::newRow("optA") << "optA" << &frmMain::optA_Action;
        QTest::newRow("optB") << "optB" << &frmMain::optB_Action;
        QTest::newRow("optC") << "optC" << &frmMain::optC_Action;
        QTest::newRow("optD") << "optD" << &frmMain::optD_Action;
    }
    void eventsReachTheirHandlers()
    {
        QPointer<frmMain> w = designed();
        QFETCH(QString, name);
        QFETCH(frmMain::ActionMethod, handler);
        // Member-function pointers are compared directly, so the binding must be exactly this
        // method.
        QVERIFY(w->actionBinding(name) == handler);
        // The click itself reaches the bound handler, once (a handler may press the
        // window's other buttons after).
        auto* control = w->content()->findChild<QWidget*>(name);
        QVERIFY2(control, qPrintable(name));
        // handlersRunByClick returns the handlers a real click ran, in order. The clicked
        // control's own handler must come first and appear exactly once; value(0) gives an empty
        // string rather than failing out of range when nothing ran.
        const QStringList ran = testsupport::handlersRunByClick(w, control);
        QCOMPARE(ran.value(0), name);
        QCOMPARE(ran.count(name), 1);
    }

    void canvasShowsItsPicturesAtCreation()
    {
        frmMain* w = designed();
        QVERIFY(w->Canvas1->backdrop());
        // Raw pointers are compared, so the canvas must hold the catalogue's own Bluffc object,
        // not an equal copy.
        QCOMPARE(w->Canvas1->backdrop().get(), catalogue::Bluffc().get());
        for (toolkit::Canvas* b : {w->radA, w->radB, w->radC, w->radD})
            QCOMPARE(b->backdrop().get(), catalogue::radOff().get());
        for (toolkit::RadioButton* r : {w->optA, w->optB, w->optC, w->optD})
            QVERIFY(!r->isChecked());
        // Canvas4 starts with a null backdrop.
        QVERIFY(!w->Canvas4->backdrop());
    }

    // The large letters are 20 pixels high and bold, and each one is drawn whole
    // inside its 17-pixel box, not cut off by the choice field to its right.
    void choiceLettersFitTheirBoxes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("letter");
        // Each large letter is paired with the choice field to its right.
        QTest::addColumn<QString>("field"); // the choice field beside it
        QTest::newRow("A") << "lblA" << "A" << "txtA";
        QTest::newRow("B") << "lblB1" << "B" << "txtB";
        QTest::newRow("C") << "lblC" << "C" << "txtC";
        QTest::newRow("D") << "lblD" << "D" << "txtD";
    }
    void choiceLettersFitTheirBoxes()
    {
        QFETCH(QString, name);
        QFETCH(QString, letter);
        QFETCH(QString, field);
        frmMain* w = designed();
        auto* label = w->content()->findChild<QLabel*>(name);
        auto* beside = w->content()->findChild<QWidget*>(field);
        QVERIFY(label && beside);
        QCOMPARE(label->text(), letter);
        QVERIFY(label->font().bold());
        // QFontInfo reports the pixel size the font actually resolved to, not just the size that
        // was requested.
        QCOMPARE(QFontInfo(label->font()).pixelSize(), 20);
        const QFontMetrics metrics(label->font());
        // horizontalAdvance is the width the letter needs. It must fit in contentsRect, which
        // excludes the label's margins and frame.
        const int drawnWidth = metrics.horizontalAdvance(letter);
        QVERIFY2(drawnWidth <= label->contentsRect().width(),
                 qPrintable(QStringLiteral("%1 needs %2 pixels").arg(letter).arg(drawnWidth)));
        QVERIFY(metrics.height() <= label->height());
        // QRect::right() is left + width - 1. For lblB1 at x 63 with width 17, right() is 79, so
        // txtB must start at x 80 or later.
        QVERIFY(testsupport::windowRect(w, label).right() < testsupport::windowRect(w, beside).left());
    }

    void closedPanelsHideWhatTheyHold()
    {
        frmMain* w = designed();
        // The memory panel's fields are hidden with their panel although their own
        // visibility is on; once it opens, the Remember carrier still stays hidden.
        QVERIFY(!w->txtX->isVisibleTo(w));
        QVERIFY(!w->cmdClearSnoop->isVisibleTo(w));
        // Showing only the panel makes visible those children whose own flag is on.
        w->grp2->show();
        QVERIFY(w->txtX->isVisibleTo(w));
        QVERIFY(w->cmdClearSnoop->isVisibleTo(w));
        // txtRemember and StaticText14 carry their own hidden flag from the design, so they stay
        // hidden inside an open panel.
        QVERIFY(!w->txtRemember->isVisibleTo(w));
        QVERIFY(!w->StaticText14->isVisibleTo(w));
        // The movie player goes with the canvas.
        w->mov1->show();
        w->Canvas1->hide();
        QVERIFY(!w->mov1->isVisibleTo(w));
    }

    // ------------------------------------------------------------ state tables

    void editStateSetsFieldsAndCopy_data()
    {
        // steps is a comma-separated list of edit-state names applied in order; an empty string
        // applies none.
        QTest::addColumn<QString>("steps");
        // notesOpen opens both grpNotes and grp2 before the steps; Copy is expected only where the
        // fields are editable and the notes are open.
        QTest::addColumn<bool>("notesOpen");
        QTest::addColumn<bool>("editable");
        QTest::addColumn<bool>("copyShown");
        QTest::addColumn<QString>("label");

        QTest::newRow("as created") << "" << true << false << false << "Locked";
        QTest::newRow("unlocked, notes closed") << "Unlocked" << false << true << false << "Unlocked";
        QTest::newRow("unlocked, notes open") << "Unlocked" << true << true << true << "Unlocked";
        QTest::newRow("locked again") << "Unlocked,Locked" << true << false << false << "Locked";
        // New keeps the editability of the state before it: after Unlocked the fields stay
        // editable, while from Locked they stay read-only.
        QTest::newRow("new after unlock") << "Unlocked,New" << true << true << true << "New";
        QTest::newRow("new from locked") << "New" << true << false << false << "New";
        QTest::newRow("saved: unlocked again") << "Unlocked,New,Unlocked" << false << true << false << "Unlocked";
        QTest::newRow("locked from new") << "Unlocked,New,Locked" << true << false << false << "Locked";
    }
    void editStateSetsFieldsAndCopy()
    {
        QFETCH(QString, steps);
        QFETCH(bool, notesOpen);
        QFETCH(bool, editable);
        QFETCH(bool, copyShown);
        QFETCH(QString, label);

        if (notesOpen) {
            w->grpNotes->show();
            w->grp2->show();
        }
        // SkipEmptyParts turns the "" row into no steps at all, so the as-created values are
        // checked.
        for (const QString& step : steps.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            // An unknown name leaves ok false, and the row fails before anything is applied.
            const EditState state = editStateFromText(step, &ok);
            QVERIFY(ok);
            w->applyEditState(state);
        }
        QCOMPARE(w->lblState->text(), label);
        const QList<QWidget*> editing = {w->txtQuestion, w->txtA, w->txtB, w->txtC, w->txtD, w->txtNotes, w->txtLevel};
        // Every editable field must be read-only exactly when the state does not allow editing.
        for (QWidget* field : editing)
            QVERIFY2(isReadOnly(field) == !editable, qPrintable(field->objectName()));
        // The rest of the chapter box and the score box are never edited by hand.
        const QList<QWidget*> display = {w->txtChapter, w->txtQNUM, w->txtCall, w->txtCount, w->txtSqlCall,
                                         w->txtCorrect, w->txtIncorrect, w->txtCount1, w->txtScore};
        // The counters and the chapter fields stay read-only in every state.
        for (QWidget* field : display)
            QVERIFY2(isReadOnly(field), qPrintable(field->objectName()));
        QCOMPARE(w->cmdCopy->isVisibleTo(w), copyShown);
        // The edit state never opens or closes the panels.
        QCOMPARE(w->grpNotes->isVisibleTo(w), notesOpen);
        QCOMPARE(w->grp2->isVisibleTo(w), notesOpen);
    }

    // The lock commands as the student gives them: the status label toggles between
    // Locked and Unlocked and locks a new question as "Lock Questions" does; with
    // the whole bank on show neither the label nor "Unlock Questions" unlocks, while
    // "Lock Questions" still locks. The fields and "Copy" follow as the state tables say.
    void lockCommandsFollowTheKey_data()
    {
        // key is written into txtK. With "All", unlocking is refused by both the label and the
        // menu, while the menu can still lock.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("before");
        // command is "label" for a click on lblState, or a menu item's name for chooseMenuItem.
        QTest::addColumn<QString>("command");  // "label" or a menu item
        QTest::addColumn<bool>("notesOpen");
        QTest::addColumn<QString>("label");
        // refused expects exactly the refusal message in the log; otherwise the log must stay
        // empty.
        QTest::addColumn<bool>("refused");

        const QString unlockItem = QStringLiteral("QuestionsUnlockQuestions");
        const QString lockItem = QStringLiteral("QuestionsLockQuestions");
        QTest::newRow("label unlocks") << "Minerals" << "Locked" << "label" << true << "Unlocked" << false;
        QTest::newRow("label locks") << "Minerals" << "Unlocked" << "label" << true << "Locked" << false;
        // Clicking the label while in New locks, just as a Locked-to-Unlocked toggle would in
        // reverse.
        QTest::newRow("label locks New") << "Minerals" << "New" << "label" << false << "Locked" << false;
        QTest::newRow("menu unlocks, notes closed") << "Minerals" << "Locked" << unlockItem << false << "Unlocked" << false;
        QTest::newRow("menu unlocks, notes open") << "Minerals" << "Locked" << unlockItem << true << "Unlocked" << false;
        QTest::newRow("menu locks New") << "Minerals" << "New" << lockItem << true << "Locked" << false;
        QTest::newRow("All: label refuses") << "All" << "Locked" << "label" << false << "Locked" << true;
        QTest::newRow("All: label refuses to lock too") << "All" << "Unlocked" << "label" << true << "Unlocked" << true;
        QTest::newRow("All: menu refuses to unlock") << "All" << "Locked" << unlockItem << false << "Locked" << true;
        QTest::newRow("All: menu still locks") << "All" << "Unlocked" << lockItem << true << "Locked" << false;
    }
    void lockCommandsFollowTheKey()
    {
        QFETCH(QString, key);
        QFETCH(QString, before);
        QFETCH(QString, command);
        QFETCH(bool, notesOpen);
        QFETCH(QString, label);
        QFETCH(bool, refused);

        // The key is set first, so the command reads it when it runs.
        w->txtK->setText(key);
        // Pressing cmdNotes opens the notes, which the Copy check at the end depends on.
        if (notesOpen)
            w->cmdNotes->press();
        // New is reached by way of Unlocked, the route the state table gives editable fields.
        if (before != QLatin1String("Locked"))
            w->applyEditState(EditState::Unlocked);
        if (before == QLatin1String("New"))
            w->applyEditState(EditState::New);
        // The log is cleared again so only the command's own message is compared.
        toolkit::MessageLog::clear();
        if (command == QLatin1String("label"))
            QTest::mouseClick(w->lblState, Qt::LeftButton);
        else
            w->chooseMenuItem(command);

        QCOMPARE(toolkit::MessageLog::shown(),
                 refused ? QStringList{QStringLiteral(
                               "You can not unlock the questions when displaying all the questions in the database.  "
                               "Please select a single chapter to edit add or delete questions.")}
                         : QStringList());
        QCOMPARE(w->lblState->text(), label);
        // The field checks below cover only Locked and Unlocked.
        if (label == QLatin1String("New"))
            return;
        const bool unlocked = label == QLatin1String("Unlocked");
        // txtAnswer is checked here as well as the state-table fields.
        for (QWidget* field : {static_cast<QWidget*>(w->txtQuestion), static_cast<QWidget*>(w->txtD),
                               static_cast<QWidget*>(w->txtNotes), static_cast<QWidget*>(w->txtLevel),
                               static_cast<QWidget*>(w->txtAnswer)})
            QVERIFY2(isReadOnly(field) == !unlocked, qPrintable(field->objectName()));
        // Exactly one of the two menu items is visible: Unlock while locked, Lock while unlocked.
        QCOMPARE(w->QuestionsUnlockQuestions()->isVisible(), !unlocked);
        QCOMPARE(w->QuestionsLockQuestions()->isVisible(), unlocked);
        // Copy needs both an unlocked state and the notes opened through cmdNotes.
        QCOMPARE(w->cmdCopy->isVisibleTo(w), unlocked && notesOpen);
        QCOMPARE(w->cmdSpell->isVisibleTo(w), unlocked);
        if (unlocked)
            QVERIFY(w->txtAnswer->isVisibleTo(w));
    }

    void answerModeSwapsScoreBoxAndCheat_data()
    {
        QTest::addColumn<AnswerMode>("before");
        QTest::addColumn<AnswerMode>("mode");
        // scoreBox is true where grp1 should show and cmdCheat should hide; DontTell swaps the
        // two.
        QTest::addColumn<bool>("scoreBox");

        QTest::newRow("use answer button") << AnswerMode::DontTell << AnswerMode::UseAnswerButton << true;
        QTest::newRow("bypass") << AnswerMode::DontTell << AnswerMode::BypassAnswerButton << true;
        QTest::newRow("turbo") << AnswerMode::DontTell << AnswerMode::TurboAnswer << true;
        QTest::newRow("don't tell") << AnswerMode::TurboAnswer << AnswerMode::DontTell << false;
        QTest::newRow("don't tell twice") << AnswerMode::DontTell << AnswerMode::DontTell << false;
    }
    void answerModeSwapsScoreBoxAndCheat()
    {
        QFETCH(AnswerMode, before);
        QFETCH(AnswerMode, mode);
        QFETCH(bool, scoreBox);
        // The earlier mode is applied first, so the row tests the change between modes, for
        // example from TurboAnswer to DontTell.
        w->applyAnswerMode(before);
        // A revealed score keeps its caption across modes.
        w->cmdCheat->setText(QStringLiteral("Hide score?"));
        w->applyAnswerMode(mode);
        QCOMPARE(w->grp1->isVisibleTo(w), scoreBox);
        QCOMPARE(w->cmdCheat->isVisibleTo(w), !scoreBox);
        QCOMPARE(w->cmdCheat->text(), QStringLiteral("Hide score?"));
        // The counters go on being kept while the box is hidden.
        QVERIFY(w->txtScore->parentWidget() == w->grp1);
    }

    // ------------------------------------------------------------ picking a choice

    void choiceButtonMarksAndTimerChooses_data()
    {
        QTest::addColumn<int>("index");
        // One row per choice, named by its letter.
        for (int i = 0; i < 4; ++i)
            QTest::newRow(qPrintable(QString(QChar('A' + i)))) << i;
    }
    void choiceButtonMarksAndTimerChooses()
    {
        QFETCH(int, index);
        const QString letter(QChar('A' + index));
        w->show();
        // A real mouse click needs a window that is shown and exposed.
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The point (5, 5) lies inside the 22 by 21 choice button.
        QTest::mouseClick(buttons()[index], Qt::LeftButton, {}, QPoint(5, 5));
        // Marked at once; chosen and scored only when the timer fires.
        QCOMPARE(marked(), letter);
        QCOMPARE(chosen(), QString());
        QVERIFY(scored().isEmpty());
        QVERIFY(w->Timer3->isRunning());
        // Timer3 is armed with a period of 1 and runs from the event loop, so nothing is chosen
        // until events are processed.
        QCOMPARE(w->Timer3->period(), 1);
        // QTRY_COMPARE spins the event loop until the timer fires and the carrier's onAction
        // records its name.
        QTRY_COMPARE(scored(), QStringList{QStringLiteral("opt") + letter});
        QCOMPARE(chosen(), letter);
        QCOMPARE(marked(), letter);
        // The timer stops after choosing once, so it does not choose again.
        QVERIFY(!w->Timer3->isRunning());
    }

    void resetBeforeTheTimerChoosesNothing()
    {
        // Calling the mouse handler directly marks B and arms Timer3 without any event loop.
        w->radB->onMouseDown(0, 0);
        QCOMPARE(marked(), QStringLiteral("B"));
        QVERIFY(w->Timer3->isRunning());
        // Timer4 resets the marks before Timer3 has had a chance to run.
        w->Timer4->fire();
        QCOMPARE(marked(), QString());
        QTRY_VERIFY(!w->Timer3->isRunning());
        // Pending events are processed so that a late Timer3 would have had its chance to choose
        // before the checks.
        QCoreApplication::processEvents();
        QCOMPARE(chosen(), QString());
        QVERIFY(scored().isEmpty());
    }

    void pressingTheMarkedButtonAgainKeepsTheChoice()
    {
        w->radC->onMouseDown(0, 0);
        // Firing Timer3 directly makes the choice at once instead of waiting.
        w->Timer3->fire();
        QCOMPARE(chosen(), QStringLiteral("C"));
        QCOMPARE(scored(), QStringList{"optC"});
        // A second press changes no picture and starts the timer again; the letter
        // already chosen is not scored twice.
        w->radC->onMouseDown(0, 0);
        QCOMPARE(marked(), QStringLiteral("C"));
        QVERIFY(w->Timer3->isRunning());
        w->Timer3->fire();
        QCOMPARE(chosen(), QStringLiteral("C"));
        // The carrier was already checked, so no second optC is recorded.
        QCOMPARE(scored(), QStringList{"optC"});
        // Another button moves the mark, and its letter is chosen and scored.
        w->radA->onMouseDown(0, 0);
        QCOMPARE(marked(), QStringLiteral("A"));
        QCOMPARE(chosen(), QStringLiteral("C"));
        w->Timer3->fire();
        QCOMPARE(chosen(), QStringLiteral("A"));
        QCOMPARE(scored(), QStringList({"optC", "optA"}));
    }

    void choiceButtonsAreToldApartByPictureIdentity()
    {
        // Pictures that look the same but are not the catalogue's own objects count
        // as neither radOn nor radOff.
        const auto lookalikeOn = std::make_shared<const QPixmap>(*catalogue::radOn());
        // Copies of the catalogue pixmaps hold the same image but are different objects, so
        // marked() would read them as '?'.
        const auto lookalikeOff = std::make_shared<const QPixmap>(*catalogue::radOff());
        w->radA->setBackdrop(lookalikeOn);
        w->radB->setBackdrop(lookalikeOff);
        // With no button showing the radOn object, firing the timer chooses nothing.
        w->Timer3->fire();
        QCOMPARE(chosen(), QString());
        // A press on a button that is not radOff marks nothing but still arms the timer.
        w->radB->onMouseDown(0, 0);
        // The press leaves both copied pictures in place, since B does not show the radOff object
        // itself.
        QCOMPARE(w->radB->backdrop(), lookalikeOff);
        QCOMPARE(w->radA->backdrop(), lookalikeOn);
        QVERIFY(w->Timer3->isRunning());
        w->Timer3->fire();
        QCOMPARE(chosen(), QString());
        QVERIFY(scored().isEmpty());
    }

    void letterMarksAndScoresAtOnce_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("letter");
        QTest::newRow("A") << "lblA" << "A";
        QTest::newRow("B") << "lblB1" << "B";
        QTest::newRow("C") << "lblC" << "C";
        QTest::newRow("D") << "lblD" << "D";
    }
    void letterMarksAndScoresAtOnce()
    {
        QFETCH(QString, label);
        QFETCH(QString, letter);
        // Another choice was marked and chosen before.
        w->lblA_MouseDown(0, 0);
        w->radD->onMouseDown(0, 0);
        w->Timer3->fire();
        // Cleared so that only the letter click is counted.
        trace.clear();
        auto* l = w->content()->findChild<toolkit::Label*>(label);
        QVERIFY(l);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The point (4, 10) lies inside the letter's 17-pixel-wide box.
        QTest::mouseClick(l, Qt::LeftButton, {}, QPoint(4, 10));
        QCOMPARE(marked(), letter);
        QCOMPARE(chosen(), letter);
        // Clicking D again records nothing, because its carrier is already checked; any other
        // letter is marked, chosen and recorded once, with no timer involved.
        QCOMPARE(scored(), letter == QLatin1String("D") ? QStringList() : QStringList{"opt" + letter});
        QVERIFY(!w->Timer3->isRunning());
    }

    void resetClearsTheChoiceAndTheAnswerFields()
    {
        // The letter handler chooses C at once, with no timer.
        w->lblC_MouseDown(0, 0);
        QCOMPARE(chosen(), QStringLiteral("C"));
        // The answer fields are shown first so that the reset has something to hide.
        if (w->txtAnswer)
            w->txtAnswer->show();
        if (w->txtSA)
            w->txtSA->show();
        w->Timer4->fire();
        QCOMPARE(chosen(), QString());
        QCOMPARE(marked(), QString());
        for (toolkit::Canvas* b : buttons())
            QCOMPARE(b->backdrop().get(), catalogue::radOff().get());
        if (w->txtAnswer)
            QVERIFY(w->txtAnswer->isHidden());
        if (w->txtSA)
            QVERIFY(w->txtSA->isHidden());
        // After the reset the same letter is chosen and scored again.
        trace.clear();
        w->lblC_MouseDown(0, 0);
        QCOMPARE(chosen(), QStringLiteral("C"));
        QCOMPARE(scored(), QStringList{"optC"});
    }

    // ------------------------------------------------------------ level check

    void levelCheckKeepsOneOrTwo_data()
    {
        QTest::addColumn<bool>("unlocked");
        QTest::addColumn<QString>("before");
        // before is the text already in txtLevel, typed is the keys sent, and after is the text
        // expected once the check has run.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("after");

        const QString range = QStringLiteral("You must enter a level of either 1 or 2.");
        QTest::newRow("1 passes") << true << "" << "1" << "" << "1";
        QTest::newRow("2 passes") << true << "" << "2" << "" << "2";
        QTest::newRow("3 is too high") << true << "" << "3" << range << "1";
        // With the cursor at the end, typing "2" after "1" gives "12", which is out of range, so
        // the field is set back to "1".
        QTest::newRow("12 is too high") << true << "1" << "2" << range << "1";
        QTest::newRow("0 is too low") << true << "" << "0" << range << "1";
        QTest::newRow("letters are no level") << true << "" << "x" << "You must enter either 1 or 2" << "1";
        // "\b" stands for a backspace. It empties "2", which brings the message and a reset to
        // "1".
        QTest::newRow("emptied") << true << "2" << "\b" << "You must enter either 1 or 2" << "1";
        // The check runs in every edit state, on the text the field holds.
        QTest::newRow("locked, stored 2") << false << "2" << "a" << "" << "2";
        QTest::newRow("locked, stored empty") << false << "" << "a" << "You must enter either 1 or 2" << "1";
    }
    void levelCheckKeepsOneOrTwo()
    {
        QFETCH(bool, unlocked);
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        QFETCH(QString, after);
        if (unlocked)
            w->applyEditState(EditState::Unlocked);
        w->txtLevel->setText(before);
        // end(false) moves the cursor to the end without selecting, so typed keys are added after
        // the stored text.
        w->txtLevel->end(false);
        toolkit::MessageLog::clear();
        // The backspace row sends a single Backspace key in place of text.
        if (typed == QLatin1String("\b"))
            QTest::keyClick(w->txtLevel, Qt::Key_Backspace);
        else
            QTest::keyClicks(w->txtLevel, typed);
        // At most one message is expected per row.
        QCOMPARE(toolkit::MessageLog::shown(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(w->txtLevel->text(), after);
    }

    // ------------------------------------------------------------ search field

    void searchFieldOpensAndClosesWithTheFocus()
    {
        w->show();
        w->activateWindow();
        // Focus checks need the window to be active, not just shown.
        QVERIFY(QTest::qWaitForWindowActive(w));
        // txtSet is given 7 so that lblB can be seen taking its value.
        w->txtSet->setText(QStringLiteral("7"));
        QTest::mouseClick(w->cmdSearch, Qt::LeftButton);
        QVERIFY(w->txtInput->isVisible());
        // cmdSearch stays disabled while the search field is open.
        QVERIFY(!w->cmdSearch->isEnabled());
        QTRY_VERIFY(w->txtInput->hasFocus());
        // Opening the search field copies txtSet's text into lblB.
        QCOMPARE(w->lblB->text(), QStringLiteral("7"));
        QTest::keyClicks(w->txtInput, QStringLiteral("rock"));
        // Clicking elsewhere closes it; the typed text stays in the hidden field.
        w->txtChapter->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(w->txtInput->isHidden());
        QVERIFY(w->cmdSearch->isEnabled());
        // Closing only hides the field, so its text and lblB's value remain.
        QCOMPARE(w->txtInput->text(), QStringLiteral("rock"));
        QCOMPARE(w->lblB->text(), QStringLiteral("7"));
    }
};

// QTEST_MAIN provides main() with an application object for these widget tests; the moc include is
// needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestQwControls1)
#include "test_qw_controls1.moc"
