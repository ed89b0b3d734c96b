/*
 * Builds and runs the spell-check dialog window. Layout fixes its size and makes it
 * application-modal, and CreateControls places the labels, suggestion list, replacement field,
 * buttons, a 200 ms timer and an activity wheel, wiring each to a handler. Event_Open restores the
 * saved position and starts the check, or closes without a spelling database; Event_Close saves
 * the position and ends the check. The button handlers pass the user's choice to the speller
 * functions, while completeSpelling, toggleControlEnable and toggleProgress let the check update
 * the controls.
 */
#include "speller/magicspellerinterfacewnd.h"

#include "speller/dialogrun.h"
#include "speller/magicspeller.h"

#include <QKeyEvent>

namespace {
// How far the controls below the context move when the context is shown or hidden.
constexpr int kContextStep = 45;
// The content's width and starting height; DisclosureTriangle1_Action keeps the width at kWidth
// whenever it resizes the content.
constexpr int kWidth = 345;
constexpr int kHeight = 365;
} // namespace

MagicSpellerInterfaceWnd::MagicSpellerInterfaceWnd() = default;

void MagicSpellerInterfaceWnd::Layout()
{
    setDesign(QStringLiteral("Spell Check"), kWidth, kHeight);
    setWindowFlag(Qt::Dialog);
    setCloseBox(false);
    setNoMenuBar();
    // Modal: the fields it checks cannot change under it. The code that opened it
    // carries on at once; the dialog's buttons drive the check.
    setWindowModality(Qt::ApplicationModal);
    setVisibleAtCreation(true);
}

void MagicSpellerInterfaceWnd::CreateControls()
{
    _CreateControls0();
}

void MagicSpellerInterfaceWnd::_CreateControls0()
{
    auto label = [this](const QString& name, const QString& caption, int left, int top, int width, int height) {
        auto* l = new toolkit::Label(content(), name, caption);
        place(l, left, top, width, height);
        return l;
    };
    // Every push button is 69 by 20; the member pointer is bound to this window so the button's
    // action runs that handler.
    auto button = [this](const QString& name, const QString& caption, int left, int top, void (MagicSpellerInterfaceWnd::*handler)()) {
        auto* b = new toolkit::PushButton(content(), name, caption);
        place(b, left, top, 69, 20);
        b->onAction = [this, handler] { (this->*handler)(); };
        return b;
    };

    suggestionFld = label(QStringLiteral("suggestionFld"), QStringLiteral("Suggestions:"), 18, 111, 89, 20);

    suggestionsLst = new speller::SuggestionList(content(), QStringLiteral("suggestionsLst"));
    place(suggestionsLst, 109, 111, 215, 160);
    suggestionsLst->setSelectionMode(QAbstractItemView::SingleSelection);
    suggestionsLst->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    suggestionsLst->onChange = [this] { suggestionsLst_Change(); };
    suggestionsLst->onCellClick = [this] { suggestionsLst_CellClick(); };

    replaceFld = label(QStringLiteral("replaceFld"), QStringLiteral("Replace With:"), 18, 285, 89, 20);

    replacementEF = new toolkit::TextField(content(), QStringLiteral("replacementEF"));
    place(replacementEF, 109, 283, 215, 22);
    // Both a text change and a caret move recompute whether Replace may be pressed.
    connect(replacementEF, &QLineEdit::textChanged, this, [this] { replacementEF_SelChange(); });
    connect(replacementEF, &QLineEdit::cursorPositionChanged, this, [this] { replacementEF_SelChange(); });

    foundFld = label(QStringLiteral("foundFld"), QStringLiteral("Word Found:"), 18, 14, 89, 20);

    theWordEF = new toolkit::TextField(content(), QStringLiteral("theWordEF"));
    place(theWordEF, 109, 12, 189, 22);
    theWordEF->setReadOnly(true);

    replaceBtn = button(QStringLiteral("replaceBtn"), QStringLiteral("Replace"), 260, 325, &MagicSpellerInterfaceWnd::replaceBtn_Action);
    // Replace stays disabled until the replacement field holds text. As the default button it is
    // the one Return presses in keyPressEvent.
    replaceBtn->setEnabled(false);
    replaceBtn->setDefault(true);

    skipBtn = button(QStringLiteral("skipBtn"), QStringLiteral("Skip"), 108, 325, &MagicSpellerInterfaceWnd::skipBtn_Action);

    DisclosureTriangle1 = new speller::DisclosureTriangle(content(), QStringLiteral("DisclosureTriangle1"));
    place(DisclosureTriangle1, 79, 39, 20, 20);
    // The triangle starts open, so the positions given here are those with the context label
    // shown.
    DisclosureTriangle1->setChecked(true);
    DisclosureTriangle1->onAction = [this] { DisclosureTriangle1_Action(); };

    contextFld = label(QStringLiteral("contextFld"), QString(), 108, 46, 190, 53);
    contextFld->setWordWrap(true);
    contextFld->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont small = contextFld->font();
    small.setPointSize(10);
    contextFld->setFont(small);

    cancelBtn = button(QStringLiteral("cancelBtn"), QStringLiteral("Cancel"), 18, 325, &MagicSpellerInterfaceWnd::cancelBtn_Action);

    addBtn = new speller::BevelButton(content(), QStringLiteral("addBtn"), QStringLiteral("+"));
    place(addBtn, 302, 12, 22, 22);
    addBtn->onAction = [this] { addBtn_Action(); };

    ignoreBtn = button(QStringLiteral("ignoreBtn"), QStringLiteral("Ignore"), 185, 325, &MagicSpellerInterfaceWnd::ignoreBtn_Action);

    // Off until suggestionsLst_Change starts it in Single mode; while its 200 ms run, a further
    // click on the list counts as a double click.
    dblClickTmr = new toolkit::Timer(this, QStringLiteral("dblClickTmr"), toolkit::Timer::Off, 200);

    activityWheel = new speller::ActivityWheel(content(), QStringLiteral("activityWheel"));
    place(activityWheel, 305, 44, 16, 16);

}

void MagicSpellerInterfaceWnd::Event_Open()
{
    const speller::ModuleState& s = speller::state();
    // The position comes from the module state that Event_Close wrote when the dialog last closed.
    move(s.windowX, s.windowY);
    if (s.MagicSpellerDB) {
        speller::checkSpellingWithDialog();
    } else {
        toolkit::message(QStringLiteral("The spelling database could not be found."));
        closeWindow();
    }
}

void MagicSpellerInterfaceWnd::Event_Close()
{
    speller::ModuleState& s = speller::state();
    s.windowX = x();
    s.windowY = y();
    speller::endSpellCheck();
}

void MagicSpellerInterfaceWnd::keyPressEvent(QKeyEvent* event)
{
    // Return presses the default button, Escape the cancel button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Only replaceBtn or cancelBtn can be the default, and completeSpelling moves the default
        // from the first to the second. If neither is default, Return is still consumed and does
        // nothing.
        for (toolkit::PushButton* b : {replaceBtn, cancelBtn})
            if (b->isDefault()) {
                b->press();
                return;
            }
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        cancelBtn->press();
        return;
    }
    toolkit::Window::keyPressEvent(event);
}

void MagicSpellerInterfaceWnd::suggestionsLst_CellClick()
{
    // A click within 200 ms of choosing a row is the second click of a double click.
    if (dblClickTmr->isRunning())
        speller::replaceWord(replacementEF->text());
}

void MagicSpellerInterfaceWnd::suggestionsLst_Change()
{
    const int chosen = suggestionsLst->chosenRow();
    // gLoadingLst is true while the check refills the list, and chosen is below 0 when no row is
    // chosen; neither counts as the user's choice.
    if (gLoadingLst || chosen < 0)
        return;
    // A first row reading "no suggestions" is not a word: the field is cleared instead, and its
    // textChanged then disables Replace.
    if (suggestionsLst->cell(0) == QLatin1String("no suggestions"))
        replacementEF->clear();
    else
        replacementEF->setText(suggestionsLst->cell(chosen));
    // Moving the caret to 0 shows the start of a suggestion that is longer than the field.
    replacementEF->setCursorPosition(0);
    dblClickTmr->setMode(toolkit::Timer::Single);
}

void MagicSpellerInterfaceWnd::replacementEF_SelChange()
{
    // Nothing is replaced in a field that cannot be edited (the questions are locked).
    replaceBtn->setEnabled(!replacementEF->text().isEmpty() && speller::currentFieldEditable());
}

void MagicSpellerInterfaceWnd::replaceBtn_Action()
{
    speller::replaceWord(replacementEF->text());
    // Disabled until the replacement field changes again, so one press replaces only once.
    replaceBtn->setEnabled(false);
}

void MagicSpellerInterfaceWnd::skipBtn_Action()
{
    speller::skipWord();
}

void MagicSpellerInterfaceWnd::ignoreBtn_Action()
{
    speller::ignoreWord();
}

void MagicSpellerInterfaceWnd::addBtn_Action()
{
    speller::addWord(theWordEF->text());
}

void MagicSpellerInterfaceWnd::cancelBtn_Action()
{
    closeWindow();
}

void MagicSpellerInterfaceWnd::DisclosureTriangle1_Action()
{
    // When closing, the step is -45: from a height of 365 the content becomes 320, and the
    // suggestions label moves from y 111 to 66. Opening again adds the 45 back.
    const int step = DisclosureTriangle1->isOpen() ? kContextStep : -kContextStep;
    content()->setFixedSize(kWidth, content()->height() + step);
    adjustSize();
    contextFld->setVisible(DisclosureTriangle1->isOpen());
    // Only the controls below the context move; the word field, the add button, the triangle and
    // the wheel stay where they are.
    for (QWidget* w : {static_cast<QWidget*>(suggestionFld), static_cast<QWidget*>(suggestionsLst),
                       static_cast<QWidget*>(replaceFld), static_cast<QWidget*>(replacementEF),
                       static_cast<QWidget*>(replaceBtn), static_cast<QWidget*>(cancelBtn),
                       static_cast<QWidget*>(skipBtn), static_cast<QWidget*>(ignoreBtn)})
        w->move(w->x(), w->y() + step);
}

void MagicSpellerInterfaceWnd::completeSpelling()
{
    theWordEF->setText(QStringLiteral("spell check complete"));
    contextFld->clear();
    {
        // The list's signals are blocked only while it is emptied, so clearing it does not reach
        // the change handler.
        const QSignalBlocker quiet(suggestionsLst);
        suggestionsLst->clear();
    }
    addBtn->setEnabled(false);
    skipBtn->setEnabled(false);
    replaceBtn->setEnabled(false);
    // The default moves to the renamed "Done" button, so Return now closes the window.
    replaceBtn->setDefault(false);
    cancelBtn->setText(QStringLiteral("Done"));
    cancelBtn->setEnabled(true);
    cancelBtn->setDefault(true);
}

void MagicSpellerInterfaceWnd::toggleControlEnable(bool enable)
{
    // Replace and add are left as they are; ignore follows the same flag as skip and cancel.
    cancelBtn->setEnabled(enable);
    skipBtn->setEnabled(enable);
    ignoreBtn->setEnabled(enable);
}

void MagicSpellerInterfaceWnd::toggleProgress(bool show)
{
    activityWheel->setVisible(show);
    // repaint draws the wheel at once, rather than at the next pass of the event loop as update
    // would.
    activityWheel->repaint();
}
