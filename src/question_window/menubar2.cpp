/*
 * Defines the main window's menu bar as data and wires its items to frmMain handlers. build
 * assembles a MenuBarDef of five menus from item, separator and menu records, and MenuBar2 builds
 * it once and hands out that same instance. menuBindings pairs item names with member handlers,
 * and AddMenuHandlers registers one callback per pair through addMenuHandler. An item therefore
 * reaches its handler only if its name in the bar and in the table match exactly. The show methods
 * switch item visibility for the answer mode, the lock state and the renumber scope, skipping any
 * action that comes back null.
 */
#include "question_window/frmmain.h"

namespace {

using toolkit::MenuItemRec;
using toolkit::StandardRole;

// Strings are read as Latin-1, so names, captions and shortcuts must stay in that range. An
// omitted shortcut is empty and the role defaults to None.
MenuItemRec item(const char* name, const char* text, const char* shortcut = "",
                 StandardRole role = StandardRole::None)
{
    MenuItemRec rec;
    rec.name = QString::fromLatin1(name);
    rec.text = QString::fromLatin1(text);
    rec.shortcut = QString::fromLatin1(shortcut);
    rec.role = role;
    return rec;
}

MenuItemRec separator(const char* name)
{
    // A separator is recorded as an item whose text is "-", with no shortcut or role; each one
    // still carries its own name.
    return item(name, "-");
}

MenuItemRec menu(const char* name, const char* text, QList<MenuItemRec> items)
{
    MenuItemRec rec = item(name, text);
    // The sub-items are moved into the record rather than copied.
    rec.items = std::move(items);
    return rec;
}

toolkit::MenuBarDef build()
{
    toolkit::MenuBarDef bar;
    bar.name = QStringLiteral("MenuBar2");
    bar.menus << menu("FileMenu", "&File", {
        item("FileQuit", "&Quit", "Cmd+Q", StandardRole::Quit),
    });
    // The standard edit items have no handler of the window: they act on the
    // focused text field.
    bar.menus << menu("EditMenu", "&Edit", {
        item("EditUndo", "&Undo", "Cmd+Z", StandardRole::Undo),
        separator("UntitledMenu1"),
        item("EditCut", "Cu&t", "Cmd+X", StandardRole::Cut),
        item("EditCopy", "&Copy", "Cmd+C", StandardRole::Copy),
        item("EditPaste", "&Paste", "Cmd+V", StandardRole::Paste),
        item("EditClear", "&Delete", "", StandardRole::Clear),
        separator("UntitledMenu0"),
        // Holds Cmd+A; "Create Random Test- Enter Test Bank" shows the same key.
        item("EditSelectAll", "Select &All", "Cmd+A", StandardRole::SelectAll),
        separator("UntitledSeparator10"),
        item("SpellCheck", "Spell Check", "Cmd+K"),
        separator("UntitledSeparator11"),
        item("RenumberDatabase", "Renumber Database"),
        item("RenumberQuestions", "Renumber Question Numbers"),
    });
    // Options holds the four answer-mode items that showAnswerModeItems toggles, followed by the
    // type face and stopwatch commands.
    bar.menus << menu("mnuOptions", "Options", {
        item("mnuUserAnswerButton", "Use Answer Button"),
        item("mnuBipassAnswerButton", "Bypass Answer Button"),
        item("OptionsTurboAnswer", "Turbo-Answer"),
        item("OptionsDontTell", "Don't Tell Me How I'm Doing"),
        separator("UntitledSeparator3"),
        item("ChangeType", "Change Type Face"),
        separator("UntitledSeparator12"),
        item("OptionsStartStopwatch", "Start Stopwatch"),
        item("OptionsStopStopwatch", "Stop Stopwatch"),
        item("OptionsResetStopwatch", "Reset Stopwatch"),
    });
    // Lock Questions and Unlock Questions are the pair that showLockItems toggles.
    bar.menus << menu("mnuQuestions", "Questions", {
        item("QuestionsLockQuestions", "Lock Questions", "Cmd+L"),
        item("QuestionsUnlockQuestions", "Unlock Questions", "Cmd+U"),
        separator("UntitledSeparator"),
        item("QuestionsDisplayLevel1QuestionsOnly", "Display Level 1 Questions Only"),
        item("QuestionsDisplayLevel2QuestionsOnly", "Display Level 2 Questions Only"),
        item("QuestionsResetToDisplayBothLevels", "Reset To Display Both Levels"),
        separator("UntitledSeparator0"),
        item("QuestionsDisplayIncorrectlyAnsweredQuestionsThisChapter",
             "Display Incorrectly Answered Questions - This Chapter", "Cmd+I"),
        item("QuestionsDisplayAllIncorrectlyAnsweredQuestionsEntireDatabase",
             "Display All Incorrectly Answered Questions"),
        separator("UntitledSeparator1"),
        item("QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsThisChapter",
             "Clear Memory Of All Incorrectly Answered Questions - This Chapter"),
        item("QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsFullDatabase",
             "Clear Memory Of All Incorrectly  Answered Questions"),
        separator("UntitledSeparator2"),
        item("QuestionsDrillQuestionsSavedInElephantModeCurrentChapter",
             "Drill Questions Saved In Elephant Mode - Current Chapter"),
        item("QuestionsAllElephant", "Drill All Questions Saved In Elephant Mode", "Cmd+E"),
        separator("UntitledSeparator4"),
        item("ClearElephantChapter", "Clear Elephant Memory - This Chapter"),
        item("ClearAllElephantMemory", "Clear All Elephant Memory"),
        separator("UntitledSeparator5"),
        item("RandomFromCurrent", "Create Random Test - Current Chapter", "Cmd+R"),
        item("RandomMultiple", "Create Random Test - Multiple Chapters", "Cmd+M"),
        item("RandomAll", "Create Random Test- Enter Test Bank", "Cmd+A"),
        separator("UntitledSeparator6"),
        item("QuestionsOrderQuestions", "Order Questions"),
        item("QuestionsRamdomizeQuestions", "Ramdomize Questions"),
        separator("UntitledSeparator9"),
        item("ClearMarkers", "Clear Question Markers"),
    });
    bar.menus << menu("mnuHelp", "Help", {
        item("HelpAboutPendra417", "About Halvoran"),
        separator("UntitledSeparator7"),
        item("HelpMarrowdeneWebsite", "Marrowdene Website"),
    });
    return bar;
}

} // namespace

const toolkit::MenuBarDef& MenuBar2()
{
    // A function-local static is initialised on the first call only, and C++ runs that
    // initialisation once even if threads race. Later calls return the same object, so the
    // reference stays valid for the program's life.
    static const toolkit::MenuBarDef def = build();
    return def;
}

const QList<frmMain::MenuBinding>& frmMain::menuBindings()
{
    // AddMenuHandlers registers handlers in this table's order, not in menu order. Names are plain
    // C strings that are converted with fromLatin1 at registration.
    static const QList<MenuBinding> bindings = {
        {"mnuBipassAnswerButton", &frmMain::_mnuBipassAnswerButton_Action},
        {"OptionsStartStopwatch", &frmMain::_OptionsStartStopwatch_Action},
        {"mnuUserAnswerButton", &frmMain::_mnuUserAnswerButton_Action},
        {"OptionsStopStopwatch", &frmMain::_OptionsStopStopwatch_Action},
        {"OptionsResetStopwatch", &frmMain::_OptionsResetStopwatch_Action},
        {"OptionsTurboAnswer", &frmMain::_OptionsTurboAnswer_Action},
        {"OptionsDontTell", &frmMain::_OptionsDontTell_Action},
        {"QuestionsUnlockQuestions", &frmMain::_QuestionsUnlockQuestions_Action},
        {"QuestionsLockQuestions", &frmMain::_QuestionsLockQuestions_Action},
        {"QuestionsDisplayAllIncorrectlyAnsweredQuestionsEntireDatabase",
         &frmMain::_QuestionsDisplayAllIncorrectlyAnsweredQuestionsEntireDatabase_Action},
        {"QuestionsDisplayIncorrectlyAnsweredQuestionsThisChapter",
         &frmMain::_QuestionsDisplayIncorrectlyAnsweredQuestionsThisChapter_Action},
        {"QuestionsDrillQuestionsSavedInElephantModeCurrentChapter",
         &frmMain::_QuestionsDrillQuestionsSavedInElephantModeCurrentChapter_Action},
        {"QuestionsAllElephant", &frmMain::_QuestionsAllElephant_Action},
        {"QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsThisChapter",
         &frmMain::_QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsThisChapter_Action},
        {"QuestionsDisplayLevel1QuestionsOnly", &frmMain::_QuestionsDisplayLevel1QuestionsOnly_Action},
        {"QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsFullDatabase",
         &frmMain::_QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsFullDatabase_Action},
        {"ClearElephantChapter", &frmMain::_ClearElephantChapter_Action},
        {"ClearAllElephantMemory", &frmMain::_ClearAllElephantMemory_Action},
        {"RandomMultiple", &frmMain::_RandomMultiple_Action},
        {"Untitled1", &frmMain::_Untitled1_Action},
        {"RandomFromCurrent", &frmMain::_RandomFromCurrent_Action},
        {"RandomAll", &frmMain::_RandomAll_Action},
        {"QuestionsRamdomizeQuestions", &frmMain::_QuestionsRamdomizeQuestions_Action},
        {"QuestionsOrderQuestions", &frmMain::_QuestionsOrderQuestions_Action},
        {"QuestionsDisplayLevel2QuestionsOnly", &frmMain::_QuestionsDisplayLevel2QuestionsOnly_Action},
        {"QuestionsResetToDisplayBothLevels", &frmMain::_QuestionsResetToDisplayBothLevels_Action},
        {"ClearMarkers", &frmMain::_ClearMarkers_Action},
        {"RenumberQuestions", &frmMain::_RenumberQuestions_Action},
        {"RenumberDatabase", &frmMain::_RenumberDatabase_Action},
        {"SpellCheck", &frmMain::_SpellCheck_Action},
        {"ChangeType", &frmMain::_ChangeType_Action},
        {"HelpAboutPendra417", &frmMain::_HelpAboutPendra417_Action},
        {"HelpMarrowdeneWebsite", &frmMain::_HelpMarrowdeneWebsite_Action},
    };
    return bindings;
}

void frmMain::AddMenuHandlers()
{
    for (const MenuBinding& binding : menuBindings()) {
        // name and handler are copied into the lambda by value, so each callback keeps its own
        // item name and method after the loop moves on.
        const QString name = QString::fromLatin1(binding.item);
        const MenuMethod handler = binding.handler;
        addMenuHandler(name, [this, name, handler] {
            // When a trace hook is set, it receives the item's name before the handler runs; with
            // none set, the handler is called straight away.
            if (traceHook)
                traceHook(name);
            // Calls the member handler on this window through the pointer-to-member and passes
            // back whatever it returns.
            return (this->*handler)();
        });
    }
}

void frmMain::showAnswerModeItems(AnswerMode mode)
{
    // Pairs each of the four answer-mode items with the mode it selects. A getter may return null,
    // and the loop skips that entry.
    const std::pair<AnswerMode, QAction*> items[] = {
        {AnswerMode::UseAnswerButton, mnuUserAnswerButton()},
        {AnswerMode::BypassAnswerButton, mnuBipassAnswerButton()},
        {AnswerMode::TurboAnswer, OptionsTurboAnswer()},
        {AnswerMode::DontTell, OptionsDontTell()},
    };
    for (const auto& [itemMode, action] : items)
        if (action)
            action->setVisible(itemMode != mode);
}

void frmMain::showLockItems(bool unlocked)
{
    // Only the opposite action is offered: unlocked true shows Lock Questions and hides Unlock
    // Questions, and false does the reverse. A null action is left alone.
    if (QAction* unlock = QuestionsUnlockQuestions())
        unlock->setVisible(!unlocked);
    if (QAction* lock = QuestionsLockQuestions())
        lock->setVisible(unlocked);
}

void frmMain::showRenumberItems(bool wholeBank)
{
    // wholeBank true shows and enables Renumber Database and hides and disables Renumber Question
    // Numbers; false swaps them. So when both actions exist, exactly one renumber item is usable.
    if (QAction* database = RenumberDatabase()) {
        database->setVisible(wholeBank);
        database->setEnabled(wholeBank);
    }
    if (QAction* questions = RenumberQuestions()) {
        questions->setVisible(!wholeBank);
        questions->setEnabled(!wholeBank);
    }
}
