/*
 * Registers the creators of controls the student never sees: single-line fields whose text holds
 * state, a multi-line field for print-outs, push buttons bound to frmMain handlers, and six
 * timers. Each creator builds one control, hides it and, for buttons and timers, binds its handler
 * through bindAction. Fields and buttons get their parent through host(), so several sit inside a
 * panel's group box or inside another hidden control. Timers are parented to the window itself
 * rather than to its content.
 */
#include "question_window/frmmain.h"
#include "rules/stopwatch.h"
#include "toolkit/seams.h"

// The hidden fields, hidden command buttons and timers. The fields are variables
// that this window's handlers and other windows read and write by name; the buttons
// are commands other windows run by pressing them by name. None of them is ever
// shown, so they have no place on the window. Several sit inside containers of
// other groups; until a container exists they sit on the window's content.

namespace {

// Creates the field already holding `text`, then hides it. Nothing here shows it again, so only
// its text matters to the handlers that read or write it.
toolkit::TextField* hiddenField(QWidget* parent, const QString& name, const QString& text)
{
    auto* field = new toolkit::TextField(parent, name, text);
    field->hide();
    return field;
}

} // namespace

void frmMain::registerHiddenControls(Creators& c)
{
    // Built once and copied into each creator that needs it. The creators run after this function
    // returns, so the lambda keeps only `this` and takes everything else as arguments. Hiding
    // comes before binding, so the button never appears even for a moment.
    auto hiddenButton = [this](QWidget* parent, const QString& name, const QString& caption,
                               ActionMethod handler) {
        auto* button = new toolkit::PushButton(parent, name, caption);
        button->hide();
        bindAction(button, handler);
        return button;
    };

    addCreator(c, 1, [this, hiddenButton] {
        cmdPrint2 = hiddenButton(content(), QStringLiteral("cmdPrint2"), QStringLiteral("Print"), &frmMain::cmdPrint2_Action);
    });
    // cmdReset is hosted by cmdPrint2, so it is a child of a hidden button and stays invisible
    // whatever its own visibility.
    addCreator(c, 2, [this, hiddenButton] {
        cmdReset = hiddenButton(host(cmdPrint2), QStringLiteral("cmdReset"), QStringLiteral("T"), &frmMain::cmdReset_Action);
        // Marked as a default button although it is never shown. cmdCreate on the random-test
        // panel is the only other button in these files marked so.
        cmdReset->setDefault(true);
    });
    addCreator(c, 24, [this] { txtN = hiddenField(content(), QStringLiteral("txtN"), QString()); });
    addCreator(c, 25, [this, hiddenButton] {
        PushButton2 = hiddenButton(content(), QStringLiteral("PushButton2"), QStringLiteral("Print Nootes"), &frmMain::PushButton2_Action);
    });
    addCreator(c, 26, [this, hiddenButton] {
        cmdFindFast = hiddenButton(host(PushButton2), QStringLiteral("cmdFindFast"), QStringLiteral("Find Fast"), &frmMain::cmdFindFast_Action);
    });
    addCreator(c, 27, [this] { txtTimer = hiddenField(content(), QStringLiteral("txtTimer"), QString()); });
    // txtSkin and cmdResume3 take the hidden field txtTimer as their host, so they cannot be seen
    // while it is hidden.
    addCreator(c, 28, [this] { txtSkin = hiddenField(host(txtTimer), QStringLiteral("txtSkin"), QString()); });
    addCreator(c, 29, [this, hiddenButton] {
        cmdResume3 = hiddenButton(host(txtTimer), QStringLiteral("cmdResume3"), QStringLiteral("Resume3"), &frmMain::cmdResume3_Action);
    });
    addCreator(c, 51, [this, hiddenButton] {
        cmdResume = hiddenButton(content(), QStringLiteral("cmdResume"), QStringLiteral("Resume"), &frmMain::cmdResume_Action);
    });
    addCreator(c, 52, [this, hiddenButton] {
        cmdResume2 = hiddenButton(content(), QStringLiteral("cmdResume2"), QStringLiteral("Resume2"), &frmMain::cmdResume2_Action);
    });
    addCreator(c, 53, [this, hiddenButton] {
        cmdReport = hiddenButton(content(), QStringLiteral("cmdReport"), QStringLiteral("Report"), &frmMain::cmdReport_Action);
    });
    addCreator(c, 54, [this] { txtSnoop2 = hiddenField(content(), QStringLiteral("txtSnoop2"), QString()); });
    addCreator(c, 55, [this, hiddenButton] {
        cmdReport2 = hiddenButton(host(txtSnoop2), QStringLiteral("cmdReport2"), QStringLiteral("Report2"), &frmMain::cmdReport2_Action);
    });
    addCreator(c, 56, [this, hiddenButton] {
        cmdUnanswered = hiddenButton(content(), QStringLiteral("cmdUnanswered"), QStringLiteral("Unanswered"), &frmMain::cmdUnanswered_Action);
    });
    // These fields live in group boxes built by other registration steps (GroupBox11 and
    // GroupBox13). Their host is whatever host() returns for those boxes when this creator runs.
    addCreator(c, 66, [this] { txtTemp = hiddenField(host(GroupBox11), QStringLiteral("txtTemp"), QString()); });
    addCreator(c, 84, [this] { txtChapterLook = hiddenField(host(GroupBox13), QStringLiteral("txtChapterLook"), QString()); });
    addCreator(c, 85, [this] { txtTeach = hiddenField(host(txtChapterLook), QStringLiteral("txtTeach"), QString()); });
    addCreator(c, 86, [this] { txtQNUMLook = hiddenField(host(GroupBox13), QStringLiteral("txtQNUMLook"), QString()); });
    addCreator(c, 87, [this] { txtVideo = hiddenField(host(GroupBox13), QStringLiteral("txtVideo"), QString()); });
    addCreator(c, 88, [this] { txtK = hiddenField(host(GroupBox13), QStringLiteral("txtK"), QString()); });
    // txtIDKey and txtCloneTell start out holding their own names as text, not empty text, as do
    // txtCloneNum, txtKey, txtP and txtE below. A handler that reads one before anything writes it
    // sees that name.
    addCreator(c, 89, [this] { txtIDKey = hiddenField(host(GroupBox13), QStringLiteral("txtIDKey"), QStringLiteral("txtIDKey")); });
    addCreator(c, 90, [this] { txtCloneTell = hiddenField(host(GroupBox13), QStringLiteral("txtCloneTell"), QStringLiteral("txtCloneTell")); });
    addCreator(c, 91, [this, hiddenButton] {
        cmdElephant = hiddenButton(content(), QStringLiteral("cmdElephant"), QStringLiteral("Elephant"), &frmMain::cmdElephant_Action);
    });
    addCreator(c, 92, [this, hiddenButton] {
        cmdPrint = hiddenButton(host(cmdElephant), QStringLiteral("cmdPrint"), QStringLiteral("Print"), &frmMain::cmdPrint_Action);
    });
    addCreator(c, 93, [this, hiddenButton] {
        cmdInput = hiddenButton(host(cmdElephant), QStringLiteral("cmdInput"), QStringLiteral("Input"), &frmMain::cmdInput_Action);
    });
    addCreator(c, 96, [this] {
        // Multi-line: a whole print-out of a chapter is assembled in it.
        txtPrintBox = new toolkit::TextArea(host(grpNotes), QStringLiteral("txtPrintBox"));
        // With rich text off, text pasted into the area arrives without its formatting.
        txtPrintBox->setAcceptRichText(false);
        txtPrintBox->hide();
    });
    addCreator(c, 113, [this] { txtImage = hiddenField(content(), QStringLiteral("txtImage"), QString()); });
    addCreator(c, 114, [this] { txtCloneNum = hiddenField(content(), QStringLiteral("txtCloneNum"), QStringLiteral("txtCloneNum")); });
    addCreator(c, 115, [this] { txtKey = hiddenField(content(), QStringLiteral("txtKey"), QStringLiteral("txtKey")); });
    // The font panel's group box hosts txtP and txtE, so they go where that panel goes.
    addCreator(c, 188, [this] { txtP = hiddenField(host(GroupBox16), QStringLiteral("txtP"), QStringLiteral("txtP")); });
    addCreator(c, 189, [this] { txtE = hiddenField(host(GroupBox16), QStringLiteral("txtE"), QStringLiteral("txtE")); });
    // The timers hang on the window (this), not on content(), so they belong to no panel and no
    // container.
    addCreator(c, 190, [this] {
        // Created running; the stopwatch switches it off and on.
        Timer1 = new toolkit::Timer(this, QStringLiteral("Timer1"), toolkit::Timer::Multiple, 1);
        bindAction(Timer1, &frmMain::Timer1_Action);
        // Its ticks only show the stopwatch's whole seconds: it wakes the window as
        // the next second begins, not every millisecond in between.
        Timer1->setNextDue([] { return Stopwatch::msToNextSecond(toolkit::Seams::microseconds()); });
    });
    addCreator(c, 191, [this] {
        // Created stopped, like Timer3 to Timer6 below. Something has to switch each one on before
        // its handler runs.
        Timer2 = new toolkit::Timer(this, QStringLiteral("Timer2"), toolkit::Timer::Off, 500);
        bindAction(Timer2, &frmMain::Timer2_Action);
    });
    addCreator(c, 192, [this, hiddenButton] {
        // Hosted by the font panel's canvas, so it is a child of a widget that is itself hidden
        // until the panel opens.
        cmdUpdate = hiddenButton(host(canFont), QStringLiteral("cmdUpdate"), QStringLiteral("Update"), &frmMain::cmdUpdate_Action);
    });
    addCreator(c, 204, [this] {
        Timer3 = new toolkit::Timer(this, QStringLiteral("Timer3"), toolkit::Timer::Off, 1);
        bindAction(Timer3, &frmMain::Timer3_Action);
    });
    addCreator(c, 205, [this] {
        Timer4 = new toolkit::Timer(this, QStringLiteral("Timer4"), toolkit::Timer::Off, 1);
        bindAction(Timer4, &frmMain::Timer4_Action);
    });
    addCreator(c, 206, [this] {
        Timer5 = new toolkit::Timer(this, QStringLiteral("Timer5"), toolkit::Timer::Off, 1);
        bindAction(Timer5, &frmMain::Timer5_Action);
    });
    addCreator(c, 209, [this] {
        Timer6 = new toolkit::Timer(this, QStringLiteral("Timer6"), toolkit::Timer::Off, 0);
        bindAction(Timer6, &frmMain::Timer6_Action);
    });
}
