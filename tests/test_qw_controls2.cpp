// The question window's custom-test panels, navigation, editing and answer rows,
// font panel and saved-tests panel: where their controls stand and how they start,
// what the edit state and the answer mode make of them, the panels opening and
// closing each other, and chapters moving between the random test's two lists.
#include "toolkit/pictures.h"
#include "app/checkedwrites.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "question_window/frmmain.h"
#include "question_window/states.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QTextCursor>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QSet>
#include <QtTest>
#include <memory>

// Registering the member-function pointer type and the two enums lets QTest data columns carry
// them and lets QFETCH read them back; without it the addColumn and QFETCH calls for those types
// would not compile.
Q_DECLARE_METATYPE(frmMain::ActionMethod)
Q_DECLARE_METATYPE(EditState)
Q_DECLARE_METATYPE(AnswerMode)

namespace {

// Returns the visible text of a button, label or line edit, the three kinds the design table gives
// captions for. Any other widget, such as a list, panel or swatch, yields an empty string, which
// is why those rows of the table expect "".
QString caption(QWidget* control)
{
    if (auto* b = qobject_cast<QAbstractButton*>(control))
        return b->text();
    if (auto* l = qobject_cast<QLabel*>(control))
        return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(control))
        return e->text();
    return QString();
}

// Copies a list widget's item texts in row order, so a comparison with the chapter list checks
// order as well as membership. An empty list gives an empty QStringList.
QStringList rows(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Flags for the state tables: what a button or field looks like.
constexpr int Hidden = 0, Shown = 1, Enabled = 2, Editable = 4;

// Reads the widget's own hide flag rather than its effective visibility, so a control inside a
// hidden panel still reads Shown. Enabled is added when isEnabled is true, and Editable only for a
// line edit that is not read-only. For example, a visible, enabled, writable line edit gives 1 | 2
// | 4 = 7, and a hidden but enabled button gives 0 | 2 = 2.
int look(QWidget* w)
{
    int l = w->isHidden() ? Hidden : Shown;
    if (w->isEnabled())
        l |= Enabled;
    if (auto* e = qobject_cast<QLineEdit*>(w); e && !e->isReadOnly())
        l |= Editable;
    return l;
}

// The window as its controls are created, before its opening step fills it.
class DesignWindow : public frmMain {
public:
    // The empty override skips the opening step, so the design, edit-state and answer-mode tests
    // see the controls as they are at creation, not as opening would fill them.
    void Event_Open() override {}
};

} // namespace

// Private slots run in declaration order, and some tests depend on that order. The saved-tests
// test deletes its rows before the no-rows test runs, so the latter sees an empty table. The
// helpers and designWindow are not slots, so QtTest does not run them as tests.
class TestQwControls2 : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::AppFolder> app;
    // QPointer becomes null when the window is deleted, so a window closed by cleanup leaves no
    // dangling pointer behind.
    QPointer<frmMain> w;
    // Filled once in initTestCase from the Chapters table in the order the select returns. The
    // list and move tests expect List1 and List11 to follow that same order.
    QStringList chapters; // every chapter in table order

    // Scrolls the row into view first, so that visualItemRect gives a point inside the viewport
    // where the mouse events can land.
    void doubleClickRow(QListWidget* list, int row)
    {
        list->scrollToItem(list->item(row));
        const QRect r = list->visualItemRect(list->item(row));
        QVERIFY(!r.isEmpty());
        // A double-click as the mouse gives it: a click, then the second press.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        // The second press arrives as a double-click on the same point, which is what triggers the
        // list's double-click handling.
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }
    // Panel checks below use isVisible, which is false for every child of a window that is not
    // shown. Tests that check panel visibility call this first and wait until the window is
    // exposed.
    void showWindow()
    {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
    }
    // Every chapter stands in exactly one of the two lists.
    void verifyEveryChapterOnce()
    {
        // Reads both lists of the random-test panel as they stand after a move.
        const QStringList available = rows(w->List11);
        const QStringList included = rows(w->List12);
        QStringList all = available + included;
        // If the set of names is as large as the combined list, then no chapter stands in both
        // lists or twice in one.
        QCOMPARE(QSet<QString>(all.begin(), all.end()).size(), all.size());
        // Sorting both sides compares the union as a set of names, so the order in which moves
        // left the rows does not matter.
        all.sort();
        QStringList expected = chapters;
        expected.sort();
        QCOMPARE(all, expected);
        // The count field and NZ must both follow the include list. For example, with two chapters
        // included, txtCount2 reads "2" and NZ is 2.
        QCOMPARE(w->txtCount2->text(), QString::number(included.size()));
        QCOMPARE(w->NZ, included.size());
    }

private slots:
    // Runs once before all tests. It sets up the shared support and the application folder, then
    // reads the chapter names through a connection of its own.
    void initTestCase()
    {
        testsupport::init();
        app = std::make_unique<testsupport::AppFolder>();
        auto conn = db::openAppDatabase();
        QVERIFY(conn);
        auto set = conn->select(QStringLiteral("select Chapter from Chapters"));
        QVERIFY(set);
        for (set->moveFirst(); !set->eof(); set->moveNext())
            chapters << set->field(QStringLiteral("Chapter"));
        // Later tests pick chapters and rows by position beyond the first, so the run stops here
        // if the table has fewer than three chapters.
        QVERIFY(chapters.size() >= 3);
    }
    // Runs before each test. It clears the message log so that message checks see only this test's
    // messages, then takes the window from frmMain::ref.
    void init()
    {
        toolkit::MessageLog::clear();
        w = frmMain::ref();
        QVERIFY(w);
        // Until the window's opening step connects it, the panels use a connection of
        // the test's own.
        if (!w->QRT7B)
            w->QRT7B = db::openAppDatabase();
        // Every panel test below reads the database through QRT7B, so a missing connection fails
        // here instead of inside a handler.
        QVERIFY(w->QRT7B);
    }
    // Closing every window and checking that none stays open keeps one test's panels and list
    // contents from carrying into the next.
    void cleanup()
    {
        testsupport::closeAllWindows();
        QVERIFY(!frmMain::isOpen());
    }
    // Releasing the folder last matches its creation in initTestCase.
    void cleanupTestCase() { app.reset(); }

    // A window whose opening step does not run: its controls as designed.
    frmMain* designWindow()
    {
        // The design window has no parent and is not shown. Its controls keep their hide flags,
        // positions and texts from creation, which the table-driven checks compare against.
        auto* d = new DesignWindow;
        d->create();
        return d;
    }

    // ------------------------------------------------------------ design values

    void controlsStandWhereDesigned_data()
    {
        // One row per control. The rect is in window coordinates and the state is the look bit
        // set. A row with an empty parent names a control placed directly on the window content.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("parent");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state"); // its own visibility and enabled state

        // A child's state is its own and ignores its panel. List1 reads Shown | Enabled = 3 inside
        // the hidden grpQuorvane, and its left edge, 867, lies within the panel's span of 850 to
        // 850 + 418 = 1268.
        QTest::newRow("custom-test panel") << "grpQuorvane" << "" << QRect(850, 349, 418, 323) << "" << (Hidden | Enabled);
        QTest::newRow("chapter list") << "List1" << "grpQuorvane" << QRect(867, 418, 238, 242) << "" << (Shown | Enabled);
        // Shown alone, 1, means visible but not enabled as created; the same holds for New, Delete
        // and Load below.
        QTest::newRow("add") << "cmdAdd" << "grpQuorvane" << QRect(1111, 610, 69, 20) << "Add" << Shown;
        QTest::newRow("status") << "txtMessage" << "grpQuorvane" << QRect(1114, 499, 142, 26) << "Choose Chapter" << (Shown | Enabled);
        // Hidden | Enabled | Editable = 6: a writable line edit that is not shown.
        QTest::newRow("hidden QNUM") << "txtAddChapter" << "grpQuorvane" << QRect(985, 368, 93, 17) << "" << (Hidden | Enabled | Editable);
        QTest::newRow("panel answer") << "cmdAnswer" << "grpQuorvane" << QRect(1179, 576, 77, 20) << "Answer" << (Shown | Enabled);
        QTest::newRow("random-test panel") << "canChapters" << "" << QRect(2, 63, 840, 557) << "" << (Hidden | Enabled);
        QTest::newRow("load list") << "cmdLoadList" << "canChapters" << QRect(159, 552, 132, 23) << "cmdLoadList" << (Hidden | Enabled);
        QTest::newRow("create") << "cmdCreate" << "canChapters" << QRect(480, 519, 98, 20) << "Create Test" << (Shown | Enabled);
        QTest::newRow("number") << "txtNum" << "canChapters" << QRect(411, 517, 43, 22) << "" << (Shown | Enabled | Editable);
        QTest::newRow("number caption") << "staQ" << "canChapters" << QRect(205, 517, 208, 20) << "Enter Number Of Questions -->" << (Shown | Enabled);
        QTest::newRow("include list") << "List12" << "canChapters" << QRect(345, 138, 285, 368) << "" << (Shown | Enabled);
        QTest::newRow("available list") << "List11" << "canChapters" << QRect(46, 136, 285, 370) << "" << (Shown | Enabled);
        // The hidden shared-name field that the two-list test later reads after a row is chosen.
        QTest::newRow("shared name") << "txtList" << "canChapters" << QRect(185, 105, 94, 19) << "" << (Hidden | Enabled | Editable);
        QTest::newRow("navigation") << "GroupBox9" << "" << QRect(2, 676, 324, 44) << "" << (Shown | Enabled);
        QTest::newRow("first") << "cmdFirst" << "GroupBox9" << QRect(12, 686, 69, 20) << "First" << (Shown | Enabled);
        QTest::newRow("next") << "cmdNext" << "GroupBox9" << QRect(170, 686, 69, 20) << ">Next>" << (Shown | Enabled);
        QTest::newRow("new") << "cmdNew" << "GroupBox10" << QRect(342, 686, 69, 20) << "New" << Shown;
        QTest::newRow("update") << "cmdSave2" << "GroupBox10" << QRect(501, 686, 69, 20) << "Update" << (Shown | Enabled);
        QTest::newRow("delete") << "cmdDelete" << "GroupBox10" << QRect(582, 686, 69, 20) << "Delete" << Shown;
        QTest::newRow("answer") << "cmdAnswer2" << "" << QRect(15, 640, 66, 20) << "Answer" << (Hidden | Enabled);
        QTest::newRow("read") << "cmdRead" << "GroupBox12" << QRect(102, 641, 50, 20) << "Read" << (Shown | Enabled);
        QTest::newRow("voice box") << "chkSpeak" << "" << QRect(228, 645, 18, 15) << "Untitled" << (Shown | Enabled);
        QTest::newRow("voice label") << "lblSpeak" << "" << QRect(248, 643, 109, 17) << "Use Voice Assist" << (Shown | Enabled);
        QTest::newRow("letter") << "txtAnswer" << "" << QRect(369, 638, 44, 29) << "" << (Hidden | Enabled);
        QTest::newRow("verdict") << "txtSA" << "" << QRect(422, 638, 107, 29) << "" << (Hidden | Enabled | Editable);
        QTest::newRow("picture") << "cmdPicture" << "" << QRect(542, 640, 26, 20) << "P" << (Shown | Enabled);
        QTest::newRow("teach text") << "cmdTeach2" << "" << QRect(618, 640, 26, 20) << "T" << (Hidden | Enabled);
        QTest::newRow("teach") << "cmdTeach" << "" << QRect(788, 640, 54, 20) << "Teach" << (Hidden | Enabled);
        QTest::newRow("font panel") << "canFont" << "" << QRect(550, 55, 383, 231) << "" << (Hidden | Enabled);
        QTest::newRow("font frame") << "GroupBox16" << "canFont" << QRect(564, 63, 359, 210) << "" << (Shown | Enabled);
        QTest::newRow("type face") << "txtFont" << "GroupBox16" << QRect(579, 97, 240, 20) << "" << (Shown | Enabled | Editable);
        QTest::newRow("swatch") << "recTextColor" << "GroupBox16" << QRect(860, 147, 37, 37) << "" << (Shown | Enabled);
        QTest::newRow("ok") << "cmdOk" << "GroupBox16" << QRect(844, 244, 68, 20) << "Ok" << (Shown | Enabled);
        QTest::newRow("colour command") << "cmdColor" << "GroupBox16" << QRect(771, 201, 117, 15) << "Untitled" << (Hidden | Enabled);
        QTest::newRow("type faces") << "cmb2" << "GroupBox16" << QRect(579, 128, 240, 21) << "" << (Shown | Enabled);
        QTest::newRow("saved-tests panel") << "CanRecall" << "" << QRect(2, 77, 840, 556) << "" << (Hidden | Enabled);
        QTest::newRow("old load") << "cmdOldLoad" << "CanRecall" << QRect(360, 535, 87, 20) << "Old Load" << Hidden;
        // The saved list sits inside GroupBox15 rather than directly on CanRecall, so its parent
        // is checked by that name.
        QTest::newRow("saved list") << "List2" << "GroupBox15" << QRect(61, 168, 700, 335) << "" << (Shown | Enabled);
        QTest::newRow("delete all") << "cmdDeleteAll" << "CanRecall" << QRect(492, 574, 79, 20) << "Delate All" << (Shown | Enabled);
        QTest::newRow("saved id") << "txtID" << "CanRecall" << QRect(37, 115, 49, 22) << "" << (Shown | Enabled);
        QTest::newRow("previous bookmark") << "txtLook" << "CanRecall" << QRect(51, 524, 96, 19) << "" << (Hidden | Enabled | Editable);
        QTest::newRow("load") << "cmdLoad" << "CanRecall" << QRect(273, 574, 70, 20) << "Load" << Shown;
    }
    // Builds a fresh design window for each row and finds the control by its object name.
    void controlsStandWhereDesigned()
    {
        QFETCH(QString, name);
        QFETCH(QString, parent);
        QFETCH(QRect, rect);
        QFETCH(QString, text);
        QFETCH(int, state);
        frmMain* w = designWindow();
        // findChild searches recursively, so a control nested two containers deep, such as txtFont
        // inside GroupBox16 inside canFont, is still found.
        auto* control = w->content()->findChild<QWidget*>(name);
        QVERIFY2(control, qPrintable(name));
        // An empty parent column means the control must be a direct child of the content;
        // otherwise the parent is matched by object name.
        if (parent.isEmpty())
            QCOMPARE(control->parentWidget(), w->content());
        else
            QCOMPARE(control->parentWidget()->objectName(), parent);
        // windowRect gives the control's rectangle in window coordinates, so nested controls
        // compare with the same numbers as top-level ones.
        QCOMPARE(testsupport::windowRect(w, control), rect);
        QCOMPARE(caption(control), text);
        QCOMPARE(look(control), state);
    }

    // Checks the answer letter field, the verdict field and the font panel's defaults, plus the
    // bindings of their mouse and key events.
    void answerFieldsTakeOneLetterAndTheVerdict()
    {
        frmMain* w = designWindow();
        // A one-character limit together with read-only makes the letter field show a single
        // answer letter that the user cannot type over.
        QCOMPARE(w->txtAnswer->maxLength(), 1);
        QVERIFY(w->txtAnswer->isReadOnly());
        QVERIFY(w->txtAnswer->font().bold());
        QCOMPARE(w->txtAnswer->font().pixelSize(), 20);
        QVERIFY(w->txtSA->maxLength() > 1000);
        QVERIFY(!w->chkSpeak->isChecked());
        QCOMPARE(w->recTextColor->fillColor(), QColor(Qt::white));
        // The picture is checked to be non-null first, so a null backdrop cannot pass by equalling
        // a null picture.
        QVERIFY(catalogue::Beach3());
        QCOMPARE(w->canFont->backdrop(), catalogue::Beach3());
        // The mouse and key events handled for these controls are bound.
        QVERIFY(w->lblSpeak->onMouseDown);
        QVERIFY(w->recTextColor->onMouseDown);
        QVERIFY(w->txtAnswer->onKeyDown);
        QVERIFY(w->txtNum->onKeyDown);
        QVERIFY(w->List1->onChange);
        QVERIFY(w->List2->onChange && w->List2->onDoubleClick);
    }

    // Checks only that each listed index was used during creation. The ranges give 15 + 52 + 11 +
    // 2 = 80 indices; their order and any extra indices are not checked.
    void everyControlIsCreatedUnderItsIndex()
    {
        frmMain* w = designWindow();
        const QList<int>& made = w->createdIndices();
        QList<int> mine;
        for (int i = 97; i <= 111; ++i)
            mine << i;
        for (int i = 136; i <= 187; ++i)
            mine << i;
        for (int i = 193; i <= 203; ++i)
            mine << i;
        mine << 207 << 208;
        for (int index : mine)
            QVERIFY2(made.contains(index), qPrintable(QString::number(index)));
        // A later control lies above an earlier one in the same container.
        QVERIFY(w->List11->parentWidget()->children().indexOf(w->List11)
                > w->List12->parentWidget()->children().indexOf(w->List12));
    }

    // Pairs each button's object name with the member function its click is expected to run.
    void eventsReachTheirHandlers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<frmMain::ActionMethod>("handler");
        QTest::newRow("cmdAdd") << "cmdAdd" << &frmMain::cmdAdd_Action;
        QTest::newRow("cmdCancel") << "cmdCancel" << &frmMain::cmdCancel_Action;
        QTest::newRow("cmdAnswer") << "cmdAnswer" << &frmMain::cmdAnswer_Action;
        QTest::newRow("cmdLoadList") << "cmdLoadList" << &frmMain::cmdLoadList_Action;
        QTest::newRow("cmdCancel1") << "cmdCancel1" << &frmMain::cmdCancel1_Action;
        QTest::newRow("cmdClear") << "cmdClear" << &frmMain::cmdClear_Action;
        QTest::newRow("cmdCreate") << "cmdCreate" << &frmMain::cmdCreate_Action;
        QTest::newRow("cmdHelp") << "cmdHelp" << &frmMain::cmdHelp_Action;
        QTest::newRow("cmdFirst") << "cmdFirst" << &frmMain::cmdFirst_Action;
        QTest::newRow("cmdPrevious") << "cmdPrevious" << &frmMain::cmdPrevious_Action;
        QTest::newRow("cmdNext") << "cmdNext" << &frmMain::cmdNext_Action;
        QTest::newRow("cmdLast") << "cmdLast" << &frmMain::cmdLast_Action;
        QTest::newRow("cmdNew") << "cmdNew" << &frmMain::cmdNew_Action;
        QTest::newRow("cmdSave") << "cmdSave" << &frmMain::cmdSave_Action;
        QTest::newRow("cmdSave2") << "cmdSave2" << &frmMain::cmdSave2_Action;
        QTest::newRow("cmdDelete") << "cmdDelete" << &frmMain::cmdDelete_Action;
        QTest::newRow("cmdAnswer2") << "cmdAnswer2" << &frmMain::cmdAnswer2_Action;
        QTest::newRow("cmdRead") << "cmdRead" << &frmMain::cmdRead_Action;
        QTest::newRow("cmdStop") << "cmdStop" << &frmMain::cmdStop_Action;
        QTest::newRow("cmdPicture") << "cmdPicture" << &frmMain::cmdPicture_Action;
        QTest::newRow("cmdVideo") << "cmdVideo" << &frmMain::cmdVideo_Action;
        QTest::newRow("cmdTeach2") << "cmdTeach2" << &frmMain::cmdTeach2_Action;
        QTest::newRow("cmdImage") << "cmdImage" << &frmMain::cmdImage_Action;
        QTest::newRow("cmdSpell") << "cmdSpell" << &frmMain::cmdSpell_Action;
        QTest::newRow("cmdTeach") << "cmdTeach" << &frmMain::cmdTeach_Action;
        QTest::newRow("cmdOk") << "cmdOk" << &frmMain::cmdOk_Action;
        QTest::newRow("cmdDefaults") << "cmdDefaults" << &frmMain::cmdDefaults_Action;
        QTest::newRow("cmdColor") << "cmdColor" << &frmMain::cmdColor_Action;
        QTest::newRow("cmdOldLoad") << "cmdOldLoad" << &frmMain::cmdOldLoad_Action;
        QTest::newRow("cmdDelete2") << "cmdDelete2" << &frmMain::cmdDelete2_Action;
        QTest::newRow("cmdCancel2") << "cmdCancel2" << &frmMain::cmdCancel2_Action;
        QTest::newRow("cmdDeleteAll") << "cmdDeleteAll" << &frmMain::cmdDeleteAll_Action;
        QTest::newRow("cmdLoad") << "cmdLoad" << &frmMain::cmdLoad_Action;
    }
    // Checks the binding in two ways: the stored member pointer, then a real click traced through
    // the handlers.
    void eventsReachTheirHandlers()
    {
        QFETCH(QString, name);
        QFETCH(frmMain::ActionMethod, handler);
        // The local w shadows the member w, so this test works only on its own design window.
        QPointer<frmMain> w = designWindow();
        // Member-function pointers compare equal only when they name the same function, so a
        // button bound to a neighbouring handler fails here.
        QVERIFY2(w->actionBinding(name) == handler, qPrintable(name));
        // The click itself reaches the bound handler, once (a handler may press the
        // window's other buttons after).
        auto* control = w->content()->findChild<QWidget*>(name);
        QVERIFY2(control, qPrintable(name));
        // The names come back in the order the handlers ran. The clicked button's handler must
        // come first and run exactly once; later entries may be buttons that handler pressed.
        const QStringList ran = testsupport::handlersRunByClick(w, control);
        QCOMPARE(ran.value(0), name);
        QCOMPARE(ran.count(name), 1);
    }

    // ------------------------------------------------------------ edit state

    void editState_data()
    {
        // Each row applies a sequence of edit states, then expects a look for each control.
        // editorButtons set to -1 means only the hiding of the Teach buttons is checked.
        QTest::addColumn<QList<EditState>>("steps");
        QTest::addColumn<int>("newButton");
        QTest::addColumn<int>("save");
        QTest::addColumn<int>("update");
        QTest::addColumn<int>("deleteButton");
        QTest::addColumn<int>("letter");
        QTest::addColumn<int>("editorButtons"); // Teach, Spell, Images alike

        // After Unlocked: New 3, Save 1, Update 2, Delete 3, letter 7 (a writable field) and
        // editor buttons 3.
        QTest::newRow("unlock") << QList<EditState>{EditState::Unlocked} << (Shown | Enabled) << Shown << (Hidden | Enabled)
                                << (Shown | Enabled) << (Shown | Enabled | Editable) << (Shown | Enabled);
        QTest::newRow("unlock, lock") << QList<EditState>{EditState::Unlocked, EditState::Locked} << Shown << Shown
                                      << (Hidden | Enabled) << Shown << (Shown | Enabled) << (Hidden | Enabled);
        QTest::newRow("lock at opening") << QList<EditState>{EditState::Locked} << Shown << Shown << (Hidden | Enabled) << Shown
                                         << (Hidden | Enabled) << (Hidden | Enabled);
        // New follows Unlocked. Save becomes usable, the letter field stays writable and the Teach
        // buttons are hidden.
        QTest::newRow("new") << QList<EditState>{EditState::Unlocked, EditState::New} << Shown << (Shown | Enabled)
                             << (Hidden | Enabled) << Shown << (Shown | Enabled | Editable) << -1;
    }
    void editState()
    {
        QFETCH(QList<EditState>, steps);
        QFETCH(int, newButton);
        QFETCH(int, save);
        QFETCH(int, update);
        QFETCH(int, deleteButton);
        QFETCH(int, letter);
        QFETCH(int, editorButtons);
        // Each row gets a fresh design window, so states from other rows cannot leak in.
        frmMain* w = designWindow();

        // Navigation follows the steps of an edit, never the state alone.
        w->cmdFirst->setEnabled(false);
        // First is disabled and Next hidden beforehand, so that the checks after the steps can
        // show applyEditState left both as they were.
        w->cmdNext->hide();
        // States are applied in the row's order; the outcome depends on the sequence, not only on
        // the last state.
        for (EditState s : steps)
            w->applyEditState(s);

        QCOMPARE(look(w->cmdNew), newButton);
        QCOMPARE(look(w->cmdSave), save);
        QCOMPARE(look(w->cmdSave2), update);
        QCOMPARE(look(w->cmdDelete), deleteButton);
        QCOMPARE(look(w->txtAnswer), letter);
        // The sentinel -1 switches from comparing looks to checking that both Teach buttons are
        // hidden.
        if (editorButtons >= 0) {
            QCOMPARE(look(w->cmdTeach), editorButtons);
            QCOMPARE(look(w->cmdSpell), editorButtons);
            QCOMPARE(look(w->cmdImage), editorButtons);
        } else {
            QVERIFY(w->cmdTeach->isHidden());
            QVERIFY(w->cmdTeach2->isHidden());
        }
        QVERIFY(!w->cmdFirst->isEnabled());
        QVERIFY(w->cmdNext->isHidden());
        // When lblState exists its text must name the last state; when it is null, both sides are
        // the same expected text.
        QCOMPARE(w->lblState ? w->lblState->text() : editStateText(steps.last()), editStateText(steps.last()));
    }

    // What the editor's own events make of the editing and navigation rows, on a
    // window opened on a chapter: a key, a paste or a fill in each state, and the
    // commands that end a pending change.
    void editEvents_data()
    {
        // Each row names comma-separated events run in order on a window opened on a chapter, then
        // gives the expected state label, add mode and looks.
        QTest::addColumn<QString>("events");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("addMode");
        QTest::addColumn<int>("newButton");
        QTest::addColumn<int>("save");
        QTest::addColumn<int>("update");
        QTest::addColumn<int>("deleteButton");
        QTest::addColumn<int>("moving");  // First (Back and Last alike)
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("exit");

        // Shown | Enabled = 3.
        const int on = Shown | Enabled;
        // Hidden | Enabled = 2.
        const int away = Hidden | Enabled; // hidden, and acting when pressed by name
        //                               New    Save    Update  Delete  First   Next    Exit
        const QList<int> locked{Shown, Shown, away, Shown, on, on, on};
        const QList<int> unlocked{on, Shown, away, on, on, on, on};
        // A pending change of the shown question: Update offered, moving and leaving held.
        const QList<int> pendingUpdate{Shown, Hidden, on, Shown, Shown, away, Shown};
        // A new question holds moving from New on (nothing may replace it before it is
        // saved); leaving waits for the first change.
        const QList<int> newQuestion{Shown, on, away, Shown, Shown, Shown, on};
        // Once a new question has a change, Exit loses its enable as well, unlike the fresh new
        // question, where Exit is still on.
        const QList<int> pendingSave{Shown, on, away, Shown, Shown, Shown, Shown};
        // Spreads the seven looks into the row in column order, so every list passed must have
        // exactly seven entries.
        auto row = [](const char* name, const char* events, const char* label, bool addMode, QList<int> l) {
            QTest::newRow(name) << events << label << addMode << l[0] << l[1] << l[2] << l[3] << l[4] << l[5] << l[6];
        };
        // A key while Locked starts no pending change; every control keeps its locked look.
        row("key while Locked", "key", "Locked", false, locked);
        row("unlocked", "unlock", "Unlocked", false, unlocked);
        row("key while Unlocked", "unlock,key", "Unlocked", false, pendingUpdate);
        row("paste while Unlocked", "unlock,paste", "Unlocked", false, pendingUpdate);
        row("drop while Unlocked", "unlock,drop", "Unlocked", false, pendingUpdate);
        row("answer typed while Unlocked", "unlock,answer", "Unlocked", false, pendingUpdate);
        // A change of colour alone, or the window filling the fields, is no edit.
        row("re-coloured while Unlocked", "unlock,recolour", "Unlocked", false, unlocked);
        // Moving to the next question refills the fields without counting as an edit, so the
        // unlocked look stays.
        row("next question while Unlocked", "unlock,next", "Unlocked", false, unlocked);
        // After Update saves the change, Save is hidden, Update is shown but disabled, and moving,
        // Next and Exit are back on.
        row("Update", "unlock,key,update", "Unlocked", false, {on, Hidden, Shown, on, on, on, on});
        row("New", "unlock,new", "New", true, newQuestion);
        row("key while New", "unlock,new,key", "New", true, pendingSave);
        row("paste while New", "unlock,new,paste", "New", true, pendingSave);
        row("drop while New", "unlock,new,drop", "New", true, pendingSave);
        // After Save writes the new question, add mode ends and the window returns to Unlocked,
        // with Update on and every other command on.
        row("Save", "unlock,new,key,answer,save", "Unlocked", false, {on, Hidden, on, on, on, on, on});
        // Lock ends a new question: nothing is left pending.
        row("Lock in New", "unlock,new,key,lock", "Locked", false, locked);
        // Lock writes nothing and leaves a pending change holding moving and leaving.
        row("Lock with a change pending", "unlock,key,lock", "Locked", false,
            {Shown, Hidden, away, Shown, Shown, away, Shown});
        // Unlocking again does not restore Update; it waits for a new key. Moving and leaving stay
        // held because the earlier change is still pending.
        row("unlocked again: Update waits for a key", "unlock,key,lock,unlock", "Unlocked", false,
            {on, Hidden, away, on, Shown, away, Shown});
        // From the window's opening state the label click gives Unlocked, and from Unlocked it
        // gives Locked: a click switches between the two.
        row("label while Locked", "label", "Unlocked", false, unlocked);
        row("label while Unlocked", "unlock,label", "Locked", false, locked);
        // The label locks a new question as "Lock Questions" does.
        row("label while New", "unlock,new,label", "Locked", false, locked);
    }
    // Each row opens its own window on a chapter and replays its events through the real controls
    // and menu items.
    void editEvents()
    {
        QFETCH(QString, events);
        QFETCH(QString, label);
        QFETCH(bool, addMode);
        QFETCH(int, newButton);
        QFETCH(int, save);
        QFETCH(int, update);
        QFETCH(int, deleteButton);
        QFETCH(int, moving);
        QFETCH(int, next);
        QFETCH(int, exit);
        // Closes the window that init took from ref, so that only the chapter window opened next
        // is in play.
        testsupport::closeAllWindows();
        // The chapter must have more than two questions so that Next has a question to move to.
        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("Minerals"));
        QVERIFY(w->rs && w->rs->rowCount() > 2);
        // The log is cleared after opening, so the final check counts only messages raised by the
        // events.
        toolkit::MessageLog::clear();

        // Events run strictly in row order; an unknown name fails the row with that name.
        for (const QString& event : events.split(QLatin1Char(','))) {
            if (event == QLatin1String("unlock")) {
                w->chooseMenuItem(QStringLiteral("QuestionsUnlockQuestions"));
            } else if (event == QLatin1String("lock")) {
                w->chooseMenuItem(QStringLiteral("QuestionsLockQuestions"));
            } else if (event == QLatin1String("label")) {
                // A click on the state label switches between Locked and Unlocked.
                QTest::mouseClick(w->lblState, Qt::LeftButton);
            } else if (event == QLatin1String("key")) {
                // An arrow key changes no text: the key alone counts.
                QTest::keyClick(w->txtB, Qt::Key_Right);
            } else if (event == QLatin1String("answer")) {
                // Selecting first lets the single typed letter replace the existing one despite
                // the one-character limit.
                w->txtAnswer->selectAll();
                QTest::keyClicks(w->txtAnswer, QStringLiteral("c"));
            } else if (event == QLatin1String("paste")) {
                // Puts known text on the system clipboard for the paste that follows.
                QGuiApplication::clipboard()->setText(QStringLiteral("pasted "));
                w->txtC->paste();
                // Confirms the paste actually landed, so a paste that did nothing cannot pass as
                // "no change".
                QVERIFY(w->txtC->toPlainText().contains(QLatin1String("pasted ")));
            } else if (event == QLatin1String("drop")) {
                // The drag is sent as enter, move, then drop, the order in which Qt delivers a
                // drag, so the text edit handles the drop as it would one from the mouse.
                QMimeData dragged;
                dragged.setText(QStringLiteral("dropped "));
                QWidget* target = w->txtD->viewport();
                QDragEnterEvent enter(QPoint(4, 4), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(target, &enter);
                QDragMoveEvent move(QPoint(4, 4), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(target, &move);
                QDropEvent drop(QPointF(4, 4), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
                QCoreApplication::sendEvent(target, &drop);
                // Confirms the dropped text reached the field.
                QVERIFY(w->txtD->toPlainText().contains(QLatin1String("dropped ")));
            } else if (event == QLatin1String("recolour")) {
                // Changes only the colour of every character in txtA; the text stays the same,
                // which the "re-coloured" row expects to be no edit.
                QTextCursor all(w->txtA->document());
                all.select(QTextCursor::Document);
                QTextCharFormat red;
                red.setForeground(Qt::red);
                all.mergeCharFormat(red);
            } else if (event == QLatin1String("next")) {
                w->cmdNext->press();
            } else if (event == QLatin1String("new")) {
                w->cmdNew->press();
            } else if (event == QLatin1String("save")) {
                w->cmdSave->press();
            } else if (event == QLatin1String("update")) {
                w->cmdSave2->press();
            } else {
                QFAIL(qPrintable(event));
            }
        }

        // None of these events may raise a message to the user.
        QCOMPARE(toolkit::MessageLog::shown(), QStringList());
        QCOMPARE(w->lblState->text(), label);
        // AddMode is true only while a new question is being written.
        QCOMPARE(w->AddMode, addMode);
        QCOMPARE(look(w->cmdNew), newButton);
        QCOMPARE(look(w->cmdSave), save);
        QCOMPARE(look(w->cmdSave2), update);
        QCOMPARE(look(w->cmdDelete), deleteButton);
        // First, Previous and Last must all carry the single moving look, and a failure names the
        // button.
        for (QWidget* b : {w->cmdFirst, w->cmdPrevious, w->cmdLast})
            QVERIFY2(look(b) == moving, qPrintable(b->objectName()));
        QCOMPARE(look(w->cmdNext), next);
        QCOMPARE(look(w->cmdExit), exit);
    }

    // Checks that switching to New hides both Teach buttons while Spell stays visible.
    void newQuestionHidesItsTeachButtons()
    {
        frmMain* w = designWindow();
        // Showing cmdTeach2 first means its hiding afterwards is caused by New and not by the
        // design.
        w->cmdTeach2->show();
        w->applyEditState(EditState::Unlocked);
        QVERIFY(!w->cmdTeach->isHidden());
        w->applyEditState(EditState::New);
        QVERIFY(w->cmdTeach->isHidden());
        QVERIFY(w->cmdTeach2->isHidden());
        // Spell stays at hand while a new question is written.
        QVERIFY(!w->cmdSpell->isHidden());
    }

    // ------------------------------------------------------------ answer mode

    void answerMode_data()
    {
        // Modes are applied in the row's order; the two booleans say whether each answer button
        // ends up shown.
        QTest::addColumn<QList<AnswerMode>>("modes");
        QTest::addColumn<bool>("rowAnswer");   // cmdAnswer2
        QTest::addColumn<bool>("panelAnswer"); // cmdAnswer

        QTest::newRow("use answer button") << QList<AnswerMode>{AnswerMode::UseAnswerButton} << true << true;
        QTest::newRow("bypass") << QList<AnswerMode>{AnswerMode::BypassAnswerButton} << false << false;
        QTest::newRow("turbo") << QList<AnswerMode>{AnswerMode::TurboAnswer} << false << false;
        QTest::newRow("don't tell") << QList<AnswerMode>{AnswerMode::DontTell} << false << false;
        // After UseAnswerButton, Turbo hides the panel's Answer but leaves the row's Answer shown,
        // so the row answer is false only when no earlier mode showed it.
        QTest::newRow("use, then turbo") << QList<AnswerMode>{AnswerMode::UseAnswerButton, AnswerMode::TurboAnswer}
                                         << true << false;
        QTest::newRow("use, then don't tell")
            << QList<AnswerMode>{AnswerMode::UseAnswerButton, AnswerMode::DontTell} << true << false;
    }
    void answerMode()
    {
        QFETCH(QList<AnswerMode>, modes);
        QFETCH(bool, rowAnswer);
        QFETCH(bool, panelAnswer);
        // A fresh design window per row, so each row starts from the designed hidden answer
        // buttons.
        frmMain* w = designWindow();
        for (AnswerMode m : modes)
            w->applyAnswerMode(m);
        // Reads each button's own hide flag, since the design window is not shown and isVisible
        // would be false everywhere.
        QCOMPARE(!w->cmdAnswer2->isHidden(), rowAnswer);
        QCOMPARE(!w->cmdAnswer->isHidden(), panelAnswer);
        // The answer letter and the verdict belong to the answer step, not the mode.
        QVERIFY(w->txtAnswer->isHidden());
        QVERIFY(w->txtSA->isHidden());
    }

    // ------------------------------------------------------------ panels

    void transportTogglesTheCustomTestPanel()
    {
        // Transfer opens and closes the custom-test panel in turn; Cancel closes it too.
        showWindow();
        w->cmdTransfer->press();
        QVERIFY(w->grpQuorvane->isVisible());
        // On opening, the chapter list holds every chapter in table order.
        QCOMPARE(rows(w->List1), chapters);
        w->cmdTransfer->press();
        QVERIFY(!w->grpQuorvane->isVisible());
        QCOMPARE(rows(w->List1), chapters); // refilled on closing too, not doubled
        w->cmdTransfer->press();
        QVERIFY(w->grpQuorvane->isVisible());
        // Cancel closes the panel the same way Transfer does and leaves the chapter list
        // unchanged.
        w->cmdCancel->press();
        QVERIFY(!w->grpQuorvane->isVisible());
        QCOMPARE(rows(w->List1), chapters);
    }

    // Opens the random-test and saved-tests panels in turn and checks that each closes the other,
    // along with Canvas1 and the Recall and Clone buttons.
    void randomTestAndSavedTestsPanelsCloseEachOther()
    {
        showWindow();
        w->chooseMenuItem(QStringLiteral("RandomMultiple"));
        QVERIFY(w->canChapters->isVisible());
        QVERIFY(!w->CanRecall->isVisible());
        // Canvas1 may be null, so its checks run only when it exists.
        if (w->Canvas1)
            QVERIFY(!w->Canvas1->isVisible());
        QCOMPARE(rows(w->List11), chapters);
        // On first opening the include list is empty and the count reads 0.
        QCOMPARE(w->txtCount2->text(), QStringLiteral("0"));

        // Opening the saved tests closes the random-test panel and disables Recall and Clone while
        // it is shown.
        w->cmdRecall->press();
        QVERIFY(!w->canChapters->isVisible());
        QVERIFY(w->CanRecall->isVisible());
        QVERIFY(!w->cmdRecall->isEnabled());
        QVERIFY(!w->cmdClone->isEnabled());
        if (w->Canvas1) {
            QVERIFY(w->Canvas1->isHidden());
            QVERIFY(w->GroupBox14->isHidden());
        }

        // Reopening the random test closes the saved tests and enables Recall and Clone again.
        w->chooseMenuItem(QStringLiteral("RandomMultiple"));
        QVERIFY(w->canChapters->isVisible());
        QVERIFY(!w->CanRecall->isVisible());
        QVERIFY(w->cmdRecall->isEnabled());
        QVERIFY(w->cmdClone->isEnabled());

        // Closing the random-test panel brings Canvas1 back when it exists.
        w->cmdCancel1->press();
        QVERIFY(!w->canChapters->isVisible());
        if (w->Canvas1)
            QVERIFY(w->Canvas1->isVisible());

        // The saved-tests panel's own Cancel also closes it and enables Recall again.
        w->cmdRecall->press();
        w->cmdCancel2->press();
        QVERIFY(!w->CanRecall->isVisible());
        QVERIFY(w->cmdRecall->isEnabled());
        if (w->Canvas1)
            QVERIFY(w->Canvas1->isVisible());
    }

    // Whichever way the font panel opens, by the label's mouse handler or by the ChangeType menu
    // item, the type-face box must show its prompt.
    void fontPanelOpensWithTheTypefacePrompt()
    {
        showWindow();
        w->txtFont->setText(QStringLiteral("Serif"));
        // Calls the label's bound mouse handler directly with a point inside the label.
        w->lblFont->onMouseDown(3, 3);
        QVERIFY(w->canFont->isVisible());
        QCOMPARE(w->cmb2->currentText(), QStringLiteral("Select A New Type Face"));
        // The prompt is no typeface choice.
        QCOMPARE(w->txtFont->text(), QStringLiteral("Serif"));
        // An edited type face and a hidden panel make the second opening prove the prompt is set
        // again, not left over.
        w->cmb2->setEditText(QStringLiteral("Mono"));
        w->canFont->hide();
        w->chooseMenuItem(QStringLiteral("ChangeType"));
        QVERIFY(w->canFont->isVisible());
        QCOMPARE(w->cmb2->currentText(), QStringLiteral("Select A New Type Face"));
    }

    // Inserts six saved rows under three bookmarks and expects one list row per bookmark, with
    // columns ID, Time, Date, Chapter, Score.
    void savedTestsListShowsOneRowPerTest()
    {
        struct Saved {
            const char* bookmark;
            const char* chapter;
            const char* score;
        };
        // Bookmarks 1, 1, 1, 2, 2 and 3 collapse to three rows; bookmark 3 has an empty chapter
        // and still gets its row.
        const Saved saved[] = {{"1", "Rocks", "50"}, {"1", "Rocks", "50"}, {"1", "Rocks", "50"},
                               {"2", "Weather", "75"}, {"2", "Weather", "75"}, {"3", "", "0"}};
        for (const Saved& s : saved) {
            // Each insert goes through the same connection the panel reads, so the rows are there
            // when Recall fills the list.
            QVERIFY(w->QRT7B->insert(QStringLiteral("Clone"),
                                     {{QStringLiteral("Bookmark"), QString::fromLatin1(s.bookmark)},
                                      {QStringLiteral("Chapter"), QString::fromLatin1(s.chapter)},
                                      {QStringLiteral("Score"), QString::fromLatin1(s.score)},
                                      {QStringLiteral("Time"), QStringLiteral("10:00:00")},
                                      {QStringLiteral("Date"), QStringLiteral("Monday")}}));
        }
        w->cmdRecall->press();
        QCOMPARE(w->List2->count(), 3);
        // Row 1 is bookmark 2: column 3 holds its chapter, Weather, and column 4 its score, 75.
        QCOMPARE(w->List2->cell(0, 0), QStringLiteral("1"));
        QCOMPARE(w->List2->cell(1, 3), QStringLiteral("Weather"));
        QCOMPARE(w->List2->cell(1, 4), QStringLiteral("75"));
        QCOMPARE(w->List2->cell(1, 1), QStringLiteral("10:00:00"));
        QCOMPARE(w->List2->cell(2, 2), QStringLiteral("Monday"));
        // The list's header view is found as a child widget; its model gives the five column
        // titles.
        auto* heading = w->List2->findChild<QHeaderView*>();
        QVERIFY(heading);
        QStringList headings;
        for (int col = 0; col < 5; ++col)
            headings << heading->model()->headerData(col, Qt::Horizontal).toString();
        QCOMPARE(headings, (QStringList{"ID", "Time", "Date", "Chapter", "Score"}));
        // Reopening lists the tests again, not twice.
        w->cmdCancel2->press();
        w->cmdRecall->press();
        QCOMPARE(w->List2->count(), 3);
        // Emptying Clone leaves the table empty for the test that follows, which relies on it.
        QVERIFY(w->QRT7B->exec(QStringLiteral("delete from Clone")));
    }

    // Depends on the previous test having emptied Clone; an empty table must give an empty list
    // with no placeholder row.
    void noSavedTestsGiveNoRow()
    {
        w->cmdRecall->press();
        QCOMPARE(w->List2->count(), 0);
    }

    // ------------------------------------------------------------ two-list moves

    void doubleClickMovesAChapterEachWay()
    {
        // Moves chapters by real double-clicks in both directions and checks after each move that
        // every chapter stands in exactly one list.
        showWindow();
        w->chooseMenuItem(QStringLiteral("RandomMultiple"));
        const QString second = chapters.at(1);
        // Double-clicking row 1 of the available list moves the second chapter into the include
        // list.
        doubleClickRow(w->List11, 1);
        QCOMPARE(rows(w->List12), QStringList{second});
        QVERIFY(!rows(w->List11).contains(second));
        verifyEveryChapterOnce();

        // The next move is appended, so the include list reads second chapter, then first.
        doubleClickRow(w->List11, 0);
        QCOMPARE(rows(w->List12), (QStringList{second, chapters.at(0)}));
        verifyEveryChapterOnce();

        // Back to the end of the available list.
        doubleClickRow(w->List12, 0);
        // Moving the first included row back leaves only the first chapter included and puts the
        // second chapter last in the available list.
        QCOMPARE(rows(w->List12), QStringList{chapters.at(0)});
        QCOMPARE(rows(w->List11).last(), second);
        verifyEveryChapterOnce();
    }

    // Even when the shared name holds the other list's chosen row, a double-click moves the
    // clicked row's own text.
    void aRowMovesWithItsOwnTextWhateverWasChosenElsewhere()
    {
        showWindow();
        w->chooseMenuItem(QStringLiteral("RandomMultiple"));
        doubleClickRow(w->List11, 0); // List12: chapter 0
        const QString inIncludeList = chapters.at(0);
        // Choose a row of the available list, then a row of the include list: the
        // shared name now holds the include list's row.
        w->List11->setCurrentRow(2);
        // The text is captured before the move, while row 2 still holds it.
        const QString target = w->List11->item(2)->text();
        w->List12->setCurrentRow(0);
        // Choosing a row in the include list sets the shared name to that row's text, overwriting
        // the available list's choice.
        QCOMPARE(w->txtList->text(), inIncludeList);
        // A double-click on the row already chosen in the available list.
        doubleClickRow(w->List11, 2);
        // The moved row is appended after the chapter already included.
        QCOMPARE(rows(w->List12), (QStringList{inIncludeList, target}));
        QVERIFY(!rows(w->List11).contains(target));
        verifyEveryChapterOnce();

        // And the mirror: the available list's row was chosen last.
        w->List12->setCurrentRow(1);
        w->List11->setCurrentRow(0);
        // Mirror case: the shared name now holds the available list's row 0, yet row 1 of the
        // include list goes back.
        doubleClickRow(w->List12, 1);
        QCOMPARE(rows(w->List12), QStringList{inIncludeList});
        QCOMPARE(rows(w->List11).last(), target);
        verifyEveryChapterOnce();
    }

    // The shared name holds a chapter, but with no current row in either list the handlers, called
    // directly, must move nothing.
    void doubleClickWithNoChosenRowChangesNothing()
    {
        w->chooseMenuItem(QStringLiteral("RandomMultiple"));
        w->txtList->setText(chapters.at(0));
        // A current row of -1 clears the choice without selecting anything.
        w->List12->setCurrentRow(-1);
        w->List12_DoubleClick();
        w->List11->setCurrentRow(-1);
        w->List11_DoubleClick();
        QCOMPARE(rows(w->List11), chapters);
        QVERIFY(rows(w->List12).isEmpty());
        verifyEveryChapterOnce();
    }

    // Closing and reopening the random test must keep the include list as it was and must not list
    // its chapters again in the available list.
    void reopeningKeepsTheIncludeListWithoutDoubles()
    {
        showWindow();
        w->chooseMenuItem(QStringLiteral("RandomMultiple"));
        // Moves the chapters at positions 3 and 0 into the include list.
        doubleClickRow(w->List11, 3);
        doubleClickRow(w->List11, 0);
        const QStringList included = rows(w->List12);
        w->cmdCancel1->press();
        w->chooseMenuItem(QStringLiteral("RandomMultiple"));
        // The include list survives reopening unchanged, in the same order.
        QCOMPARE(rows(w->List12), included);
        verifyEveryChapterOnce();
        // Moving one back still leaves each chapter once.
        doubleClickRow(w->List12, 0);
        verifyEveryChapterOnce();
    }

    // Moves two chapters into the include list, then checks that Clear returns every chapter to
    // the available list.
    void clearBoxListsEveryChapterAgain()
    {
        showWindow();
        w->chooseMenuItem(QStringLiteral("RandomMultiple"));
        doubleClickRow(w->List11, 0);
        // Row 0 twice: after the first move the next chapter becomes row 0, so the first two
        // chapters are included.
        doubleClickRow(w->List11, 0);
        w->cmdClear->press();
        QVERIFY(rows(w->List12).isEmpty());
        // After Clear the available list is back in table order and the count reads 0.
        QCOMPARE(rows(w->List11), chapters);
        QCOMPARE(w->txtCount2->text(), QStringLiteral("0"));
        verifyEveryChapterOnce();
    }

    // Sends a drop carrying a chapter name straight to the include list's viewport; neither list
    // may change.
    void dropOnTheIncludeListAddsNothing()
    {
        showWindow();
        w->chooseMenuItem(QStringLiteral("RandomMultiple"));
        // Created on the heap and deleted right after sendEvent, which delivers the event
        // synchronously.
        auto* mime = new QMimeData;
        mime->setText(chapters.at(0));
        const QPoint at = w->List12->viewport()->rect().center();
        // The drop is sent with no preceding drag enter.
        QDropEvent drop(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w->List12->viewport(), &drop);
        delete mime;
        QVERIFY(rows(w->List12).isEmpty());
        verifyEveryChapterOnce();
    }
};

// Creates the application object and runs every private slot of the test class in declaration
// order.
QTEST_MAIN(TestQwControls2)
#include "test_qw_controls2.moc"
