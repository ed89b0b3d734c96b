#pragma once
// The question window: the window in which the student studies, answers, edits and
// prints. This one header declares the whole class; its controls are created by one
// layout file per group of controls (layout_*.cpp); its handlers live in the folder
// of the subsystem they belong to, one file per task within it (core_*.cpp here,
// testing_*.cpp in src/testing, the editor's files in src/editor, and so on). The
// sections below name where each group's bodies are.
#include "question_window/states.h"
#include "speller/magicspellerEF.h"
#include "toolkit/popuparrow.h"
#include "toolkit/swatch.h"
#include "toolkit/toolkit.h"

#include <QHash>
#include <QSet>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace db {
class Connection;
class RecordSet;
using RecordSetPtr = std::shared_ptr<RecordSet>;
} // namespace db

// The question window's menu bar: File, Edit, Options, Questions, Help. One
// definition for the program's life; every question window builds its bar from it.
const toolkit::MenuBarDef& MenuBar2();

class frmMain : public toolkit::Window, public toolkit::Single<frmMain> {
    Q_OBJECT
public:
    frmMain();
    ~frmMain() override;

    // ================= properties (other windows read and write them) =================
    db::RecordSetPtr rs;                    // the current question set; its row is the question shown
    bool AddMode = false;                   // a new question is being entered
    bool updateWritten = false;             // the last Update wrote the question shown
    db::RecordSetPtr rs2;                   // the single Settings1 row
    qint32 elapsedTime = 0;                 // stopwatch: whole seconds elapsed
    qint32 startTime = 0;                   // stopwatch: clock seconds at the (re)start minus elapsedTime
    qint32 SW = 0;                          // stopwatch as toggled by PopupArrow1: 0 running, 1 stopped
    db::RecordSetPtr xc;                    // questions of the chapter chosen in List1
    std::shared_ptr<db::Connection> QRT7B;  // this window's own connection to QRT7B.rsd
    db::RecordSetPtr cl;                    // Clone rows while the set is being saved
    qint32 NZ = 0;                          // chapters moved into List12
    db::RecordSetPtr wq;                    // Mark rows, moved in step with rs

    // The latest check of a chosen letter, so that the Answer step knows whether the
    // verdict in txtSA belongs to the question on show: the same set, the same row,
    // and the letter still chosen (navigation unchooses it when it leaves the question).
    struct LastCheck {
        std::weak_ptr<db::RecordSet> set;
        int row = -1;
        QChar letter;
        bool right = false;
    };
    LastCheck lastCheck;

    // ================= controls (creation index in the comment) =================
    // ---- hidden fields, command buttons and timers (layout_hidden.cpp) ----
    toolkit::PushButton* cmdPrint2 = nullptr; // 1
    toolkit::PushButton* cmdReset = nullptr; // 2
    toolkit::TextField* txtN = nullptr; // 24
    toolkit::PushButton* PushButton2 = nullptr; // 25
    toolkit::PushButton* cmdFindFast = nullptr; // 26
    toolkit::TextField* txtTimer = nullptr; // 27
    toolkit::TextField* txtSkin = nullptr; // 28
    toolkit::PushButton* cmdResume3 = nullptr; // 29
    toolkit::PushButton* cmdResume = nullptr; // 51
    toolkit::PushButton* cmdResume2 = nullptr; // 52
    toolkit::PushButton* cmdReport = nullptr; // 53
    toolkit::TextField* txtSnoop2 = nullptr; // 54
    toolkit::PushButton* cmdReport2 = nullptr; // 55
    toolkit::PushButton* cmdUnanswered = nullptr; // 56
    toolkit::TextField* txtTemp = nullptr; // 66
    toolkit::TextField* txtChapterLook = nullptr; // 84
    toolkit::TextField* txtTeach = nullptr; // 85
    toolkit::TextField* txtQNUMLook = nullptr; // 86
    toolkit::TextField* txtVideo = nullptr; // 87
    toolkit::TextField* txtK = nullptr; // 88
    toolkit::TextField* txtIDKey = nullptr; // 89
    toolkit::TextField* txtCloneTell = nullptr; // 90
    toolkit::PushButton* cmdElephant = nullptr; // 91
    toolkit::PushButton* cmdPrint = nullptr; // 92
    toolkit::PushButton* cmdInput = nullptr; // 93
    toolkit::TextArea* txtPrintBox = nullptr; // 96
    toolkit::TextField* txtImage = nullptr; // 113
    toolkit::TextField* txtCloneNum = nullptr; // 114
    toolkit::TextField* txtKey = nullptr; // 115
    toolkit::TextField* txtP = nullptr; // 188
    toolkit::TextField* txtE = nullptr; // 189
    toolkit::Timer* Timer1 = nullptr; // 190
    toolkit::Timer* Timer2 = nullptr; // 191
    toolkit::PushButton* cmdUpdate = nullptr; // 192
    toolkit::Timer* Timer3 = nullptr; // 204
    toolkit::Timer* Timer4 = nullptr; // 205
    toolkit::Timer* Timer5 = nullptr; // 206
    toolkit::Timer* Timer6 = nullptr; // 209

    // ---- status bar, score box and memory panel (layout_status.cpp) ----
    toolkit::GroupBox* GroupBox1 = nullptr; // 3
    toolkit::GroupBox* GroupBox3 = nullptr; // 4
    toolkit::Label* txtTimer2 = nullptr; // 5
    toolkit::ProgressBar* ProgressBar1 = nullptr; // 6
    toolkit::GroupBox* GroupBox4 = nullptr; // 7
    toolkit::Label* txtOption = nullptr; // 8
    toolkit::GroupBox* GroupBox5 = nullptr; // 9
    toolkit::Label* txtDate = nullptr; // 10
    toolkit::Label* lblTime = nullptr; // 11
    toolkit::Label* lblDate = nullptr; // 12
    toolkit::Label* lbl2 = nullptr; // 13
    toolkit::PopupArrow* PopupArrow1 = nullptr; // 14
    toolkit::PopupArrow* PopupArrow2 = nullptr; // 15
    toolkit::GroupBox* GroupBox6 = nullptr; // 16
    toolkit::Label* lblMarrowdene = nullptr; // 17
    toolkit::GroupBox* GroupBox8 = nullptr; // 18
    toolkit::Label* lblX = nullptr; // 19
    toolkit::GroupBox* GroupBox7 = nullptr; // 20
    toolkit::Label* lblState = nullptr; // 21
    toolkit::Label* txtSet = nullptr; // 22
    toolkit::Label* lblB = nullptr; // 23
    toolkit::GroupBox* grp1 = nullptr; // 30
    toolkit::TextField* txtCorrect = nullptr; // 31
    toolkit::Label* lblScore = nullptr; // 32
    toolkit::Label* lblCount2 = nullptr; // 33
    toolkit::Label* lblIncorrect = nullptr; // 34
    toolkit::Label* lblCorrect = nullptr; // 35
    toolkit::TextField* txtScore = nullptr; // 36
    toolkit::TextField* txtCount1 = nullptr; // 37
    toolkit::TextField* txtIncorrect = nullptr; // 38
    toolkit::GroupBox* grp2 = nullptr; // 39
    toolkit::TextField* txtX = nullptr; // 40
    toolkit::TextField* txtElephant = nullptr; // 41
    toolkit::TextField* txtSnoop = nullptr; // 42
    toolkit::Label* sta11 = nullptr; // 43
    toolkit::Label* sta12 = nullptr; // 44
    toolkit::Label* lblSnoop = nullptr; // 45
    toolkit::TextField* txtRemember = nullptr; // 46
    toolkit::Label* StaticText14 = nullptr; // 47
    toolkit::PushButton* cmdClearSnoop = nullptr; // 48
    toolkit::PushButton* cmdClearMemory = nullptr; // 49
    toolkit::PushButton* cmdClearElephant = nullptr; // 50
    toolkit::PushButton* cmdCheat = nullptr; // 57

    // ---- chapter box, command row and notes panel (layout_chapter.cpp) ----
    toolkit::GroupBox* GroupBox11 = nullptr; // 58
    toolkit::PushButton* cmdTerms = nullptr; // 59
    toolkit::PushButton* cmdBuild = nullptr; // 60
    toolkit::PushButton* cmdExit = nullptr; // 61
    toolkit::PushButton* cmdNotes = nullptr; // 62
    toolkit::PushButton* cmdTransfer = nullptr; // 63
    toolkit::PushButton* cmdRecall = nullptr; // 64
    toolkit::PushButton* cmdSearch = nullptr; // 65
    toolkit::PushButton* cmdClone = nullptr; // 67
    toolkit::GroupBox* GroupBox13 = nullptr; // 68
    toolkit::Label* lblChapter = nullptr; // 69
    toolkit::TextField* txtChapter = nullptr; // 70
    toolkit::Label* lblChapter1 = nullptr; // 71
    toolkit::TextField* txtQNUM = nullptr; // 72
    toolkit::Label* lblChapter2 = nullptr; // 73
    toolkit::TextField* txtCall = nullptr; // 74
    toolkit::ComboBox* cmb1 = nullptr; // 75
    toolkit::Label* lblChapter3 = nullptr; // 76
    toolkit::TextField* txtLevel = nullptr; // 77
    toolkit::Label* lblLevel = nullptr; // 78
    toolkit::TextField* txtCount = nullptr; // 79
    toolkit::Label* lblCount = nullptr; // 80
    toolkit::TextField* txtSqlCall = nullptr; // 81
    toolkit::Label* lblTCount = nullptr; // 82
    toolkit::Label* lblFont = nullptr; // 83
    toolkit::GroupBox* grpNotes = nullptr; // 94
    MagicSpellerEF* txtNotes = nullptr; // 95
    toolkit::TextField* txtInput = nullptr; // 112
    toolkit::PushButton* cmdCopy = nullptr; // 211

    // ---- question canvas (layout_canvas.cpp) ----
    toolkit::GroupBox* GroupBox14 = nullptr;
    toolkit::Canvas* Canvas1 = nullptr;
    MagicSpellerEF* txtQuestion = nullptr;
    toolkit::Label* lblA = nullptr;
    toolkit::Label* lblB1 = nullptr;
    toolkit::Label* lblC = nullptr;
    toolkit::RadioButton* optC = nullptr;
    toolkit::Label* lblD = nullptr;
    toolkit::RadioButton* optD = nullptr;
    MagicSpellerEF* txtA = nullptr;
    MagicSpellerEF* txtB = nullptr;
    MagicSpellerEF* txtC = nullptr;
    MagicSpellerEF* txtD = nullptr;
    toolkit::RadioButton* optA = nullptr;
    toolkit::RadioButton* optB = nullptr;
    toolkit::Canvas* radB = nullptr;
    toolkit::Canvas* radC = nullptr;
    toolkit::Canvas* radD = nullptr;
    toolkit::Canvas* radA = nullptr;
    toolkit::MoviePlayer* mov1 = nullptr;
    toolkit::Canvas* Canvas4 = nullptr;

    // ---- custom-test panels (layout_panels.cpp) ----
    toolkit::GroupBox* grpQuorvane = nullptr;
    toolkit::ListBox* List1 = nullptr;
    toolkit::PushButton* cmdAdd = nullptr;
    toolkit::TextField* txtSelectChapter = nullptr;
    toolkit::Label* lblChapterName = nullptr;
    toolkit::Label* lblQuestionCount = nullptr;
    toolkit::TextField* txtQuestionCount = nullptr;
    toolkit::Label* lblDatabaseCount = nullptr;
    toolkit::TextField* txtDatabaseCount = nullptr;
    toolkit::PushButton* cmdCancel = nullptr;
    toolkit::TextField* txtAddData = nullptr;
    toolkit::TextField* txtAddChapter = nullptr;
    toolkit::TextField* txtMessage = nullptr;
    toolkit::Label* lblQuorvane = nullptr;
    toolkit::PushButton* cmdAnswer = nullptr;
    toolkit::Canvas* canChapters = nullptr;
    toolkit::PushButton* cmdLoadList = nullptr;
    toolkit::PushButton* cmdCancel1 = nullptr;
    toolkit::PushButton* cmdClear = nullptr;
    toolkit::PushButton* cmdCreate = nullptr;
    toolkit::TextField* txtNum = nullptr;
    toolkit::Label* staQ = nullptr;
    toolkit::PushButton* cmdHelp = nullptr;
    toolkit::ListBox* List12 = nullptr;
    toolkit::ListBox* List11 = nullptr;
    toolkit::TextField* txtCount2 = nullptr;
    toolkit::Label* staC = nullptr;
    toolkit::Label* staI = nullptr;
    toolkit::TextField* txtList = nullptr;
    toolkit::Label* staChap = nullptr;

    // ---- navigation, editing and answer rows (layout_rows.cpp) ----
    toolkit::GroupBox* GroupBox9 = nullptr; // 151
    toolkit::PushButton* cmdFirst = nullptr; // 152
    toolkit::PushButton* cmdPrevious = nullptr; // 153
    toolkit::PushButton* cmdNext = nullptr; // 154
    toolkit::PushButton* cmdLast = nullptr; // 155
    toolkit::GroupBox* GroupBox10 = nullptr; // 156
    toolkit::PushButton* cmdNew = nullptr; // 157
    toolkit::PushButton* cmdSave = nullptr; // 158
    toolkit::PushButton* cmdSave2 = nullptr; // 159
    toolkit::PushButton* cmdDelete = nullptr; // 160
    toolkit::PushButton* cmdAnswer2 = nullptr; // 161
    toolkit::GroupBox* GroupBox12 = nullptr; // 162
    toolkit::PushButton* cmdRead = nullptr; // 163
    toolkit::PushButton* cmdStop = nullptr; // 164
    toolkit::CheckBox* chkSpeak = nullptr; // 165
    toolkit::Label* lblSpeak = nullptr; // 166
    toolkit::TextField* txtAnswer = nullptr; // 167
    toolkit::TextField* txtSA = nullptr; // 168
    toolkit::PushButton* cmdPicture = nullptr; // 169
    toolkit::PushButton* cmdVideo = nullptr; // 170
    toolkit::PushButton* cmdTeach2 = nullptr; // 171
    toolkit::PushButton* cmdImage = nullptr; // 172
    toolkit::PushButton* cmdSpell = nullptr; // 173
    toolkit::PushButton* cmdTeach = nullptr; // 174

    // ---- font panel and saved-tests panel (layout_font.cpp) ----
    toolkit::Canvas* canFont = nullptr; // 175
    toolkit::GroupBox* GroupBox16 = nullptr; // 176
    toolkit::Label* StaticText16 = nullptr; // 177
    toolkit::TextField* txtFont = nullptr; // 178
    toolkit::Label* StaticText17 = nullptr; // 179
    toolkit::TextField* txtFontSize = nullptr; // 180
    toolkit::Label* StaticText18 = nullptr; // 181
    toolkit::ColorSwatch* recTextColor = nullptr; // 182
    toolkit::PushButton* cmdOk = nullptr; // 183
    toolkit::PushButton* cmdDefaults = nullptr; // 184
    toolkit::TextField* txtColor = nullptr; // 185
    toolkit::PushButton* cmdColor = nullptr; // 186
    toolkit::ComboBox* cmb2 = nullptr; // 187
    toolkit::Canvas* CanRecall = nullptr; // 193
    toolkit::PushButton* cmdOldLoad = nullptr; // 194
    toolkit::PushButton* cmdDelete2 = nullptr; // 195
    toolkit::PushButton* cmdCancel2 = nullptr; // 196
    toolkit::GroupBox* GroupBox15 = nullptr; // 197
    toolkit::ListBox* List2 = nullptr; // 198
    toolkit::PushButton* cmdDeleteAll = nullptr; // 199
    toolkit::TextField* txtID = nullptr; // 200
    toolkit::TextField* txtChapter2 = nullptr; // 201
    toolkit::Label* staID = nullptr; // 202
    toolkit::Label* sta15 = nullptr; // 203
    toolkit::TextField* txtLook = nullptr; // 207
    toolkit::PushButton* cmdLoad = nullptr; // 208

    // ================= creation =================
    // Each group of controls registers a creator per control under its creation
    // index (1..211); the creators run in index order, so that a container exists
    // before the controls inside it and a later control lies above an earlier one.
    using Creators = std::map<int, std::function<void()>>;
    // Adds a creator; an index given twice is a programming error and stops the program.
    static void addCreator(Creators& creators, int index, std::function<void()> creator);
    void registerHiddenControls(Creators& creators);   // layout_hidden.cpp
    void registerStatusControls(Creators& creators);   // layout_status.cpp
    void registerChapterControls(Creators& creators);  // layout_chapter.cpp
    void registerCanvasControls(Creators& creators);   // layout_canvas.cpp
    void registerPanelControls(Creators& creators);    // layout_panels.cpp
    void registerRowControls(Creators& creators);      // layout_rows.cpp
    void registerFontControls(Creators& creators);     // layout_font.cpp
    // The parent for a control: its container, or the window's content while the
    // container's group is not created (so that every group can be built alone).
    QWidget* host(QWidget* container) const { return container ? container : content(); }
    // Creation indices that have run, in order (for checks of the creation order).
    const QList<int>& createdIndices() const { return m_createdIndices; }

    void Layout() override;
    void CreateControls() override;
    void _CreateControls0(); // indices 1-50
    void _CreateControls1(); // 51-100
    void _CreateControls2(); // 101-150
    void _CreateControls3(); // 151-200
    void _CreateControls4(); // 201-211
    void AddMenuHandlers() override;

    // ================= event binding =================
    using ActionMethod = void (frmMain::*)();
    using MenuMethod = bool (frmMain::*)();
    // Binds a control's Action event to the window's method; the binding is kept by
    // control name, so that a press by name is traced to its method.
    void bindAction(toolkit::PushButton* button, ActionMethod handler);
    void bindAction(toolkit::RadioButton* radio, ActionMethod handler);
    void bindAction(toolkit::Timer* timer, ActionMethod handler);
    ActionMethod actionBinding(const QString& controlName) const { return m_actionBindings.value(controlName); }
    // The menu items served by the window, in the order they are registered.
    struct MenuBinding {
        const char* item;
        MenuMethod handler;
    };
    static const QList<MenuBinding>& menuBindings();
    // Called with the control or menu-item name each time a bound Action or menu
    // handler is dispatched (tests observe the traffic through it).
    static inline std::function<void(const QString& name)> traceHook;

    // ================= edit state and answer mode =================
    // Puts the controls and menu items into the given edit state / answer mode;
    // each group of controls applies its own part (states_status.cpp, states_panels.cpp).
    void applyEditState(EditState state);
    void applyAnswerMode(AnswerMode mode);
    void applyEditStateStatus(EditState state);
    void applyEditStateChapter(EditState state);
    void applyEditStateCanvas(EditState state);
    void applyEditStatePanels(EditState state);
    void applyEditStateRows(EditState state);
    void applyEditStateFont(EditState state);
    void applyAnswerModeStatus(AnswerMode mode);
    void applyAnswerModeChapter(AnswerMode mode);
    void applyAnswerModeCanvas(AnswerMode mode);
    void applyAnswerModePanels(AnswerMode mode);
    void applyAnswerModeRows(AnswerMode mode);
    void applyAnswerModeFont(AnswerMode mode);

    // ================= menu items at run time (menubar2.cpp) =================
    // The mode's own item hidden, the other three shown.
    void showAnswerModeItems(AnswerMode mode);
    // Unlocked: Unlock hidden, Lock shown; locked: the reverse.
    void showLockItems(bool unlocked);
    // Whole bank ("All"): Renumber Database shown and enabled, Renumber Question
    // Numbers hidden and disabled; a chapter: the reverse.
    void showRenumberItems(bool wholeBank);

    // ================= menu-item lookups =================
    QAction* mnuHelp() const { return menuItem(QStringLiteral("mnuHelp")); }
    QAction* HelpMarrowdeneWebsite() const { return menuItem(QStringLiteral("HelpMarrowdeneWebsite")); }
    QAction* UntitledSeparator7() const { return menuItem(QStringLiteral("UntitledSeparator7")); }
    QAction* HelpAboutPendra417() const { return menuItem(QStringLiteral("HelpAboutPendra417")); }
    QAction* mnuQuestions() const { return menuItem(QStringLiteral("mnuQuestions")); }
    QAction* ClearMarkers() const { return menuItem(QStringLiteral("ClearMarkers")); }
    QAction* UntitledSeparator9() const { return menuItem(QStringLiteral("UntitledSeparator9")); }
    QAction* QuestionsRamdomizeQuestions() const { return menuItem(QStringLiteral("QuestionsRamdomizeQuestions")); }
    QAction* QuestionsOrderQuestions() const { return menuItem(QStringLiteral("QuestionsOrderQuestions")); }
    QAction* UntitledSeparator6() const { return menuItem(QStringLiteral("UntitledSeparator6")); }
    QAction* RandomAll() const { return menuItem(QStringLiteral("RandomAll")); }
    QAction* RandomMultiple() const { return menuItem(QStringLiteral("RandomMultiple")); }
    QAction* RandomFromCurrent() const { return menuItem(QStringLiteral("RandomFromCurrent")); }
    QAction* UntitledSeparator5() const { return menuItem(QStringLiteral("UntitledSeparator5")); }
    QAction* ClearAllElephantMemory() const { return menuItem(QStringLiteral("ClearAllElephantMemory")); }
    QAction* ClearElephantChapter() const { return menuItem(QStringLiteral("ClearElephantChapter")); }
    QAction* UntitledSeparator4() const { return menuItem(QStringLiteral("UntitledSeparator4")); }
    QAction* QuestionsAllElephant() const { return menuItem(QStringLiteral("QuestionsAllElephant")); }
    QAction* QuestionsDrillQuestionsSavedInElephantModeCurrentChapter() const { return menuItem(QStringLiteral("QuestionsDrillQuestionsSavedInElephantModeCurrentChapter")); }
    QAction* UntitledSeparator2() const { return menuItem(QStringLiteral("UntitledSeparator2")); }
    QAction* QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsFullDatabase() const { return menuItem(QStringLiteral("QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsFullDatabase")); }
    QAction* QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsThisChapter() const { return menuItem(QStringLiteral("QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsThisChapter")); }
    QAction* UntitledSeparator1() const { return menuItem(QStringLiteral("UntitledSeparator1")); }
    QAction* QuestionsDisplayAllIncorrectlyAnsweredQuestionsEntireDatabase() const { return menuItem(QStringLiteral("QuestionsDisplayAllIncorrectlyAnsweredQuestionsEntireDatabase")); }
    QAction* QuestionsDisplayIncorrectlyAnsweredQuestionsThisChapter() const { return menuItem(QStringLiteral("QuestionsDisplayIncorrectlyAnsweredQuestionsThisChapter")); }
    QAction* UntitledSeparator0() const { return menuItem(QStringLiteral("UntitledSeparator0")); }
    QAction* QuestionsResetToDisplayBothLevels() const { return menuItem(QStringLiteral("QuestionsResetToDisplayBothLevels")); }
    QAction* QuestionsDisplayLevel2QuestionsOnly() const { return menuItem(QStringLiteral("QuestionsDisplayLevel2QuestionsOnly")); }
    QAction* QuestionsDisplayLevel1QuestionsOnly() const { return menuItem(QStringLiteral("QuestionsDisplayLevel1QuestionsOnly")); }
    QAction* UntitledSeparator() const { return menuItem(QStringLiteral("UntitledSeparator")); }
    QAction* QuestionsUnlockQuestions() const { return menuItem(QStringLiteral("QuestionsUnlockQuestions")); }
    QAction* QuestionsLockQuestions() const { return menuItem(QStringLiteral("QuestionsLockQuestions")); }
    QAction* mnuOptions() const { return menuItem(QStringLiteral("mnuOptions")); }
    QAction* OptionsResetStopwatch() const { return menuItem(QStringLiteral("OptionsResetStopwatch")); }
    QAction* OptionsStopStopwatch() const { return menuItem(QStringLiteral("OptionsStopStopwatch")); }
    QAction* OptionsStartStopwatch() const { return menuItem(QStringLiteral("OptionsStartStopwatch")); }
    QAction* UntitledSeparator12() const { return menuItem(QStringLiteral("UntitledSeparator12")); }
    QAction* ChangeType() const { return menuItem(QStringLiteral("ChangeType")); }
    QAction* UntitledSeparator3() const { return menuItem(QStringLiteral("UntitledSeparator3")); }
    QAction* OptionsDontTell() const { return menuItem(QStringLiteral("OptionsDontTell")); }
    QAction* OptionsTurboAnswer() const { return menuItem(QStringLiteral("OptionsTurboAnswer")); }
    QAction* mnuBipassAnswerButton() const { return menuItem(QStringLiteral("mnuBipassAnswerButton")); }
    QAction* mnuUserAnswerButton() const { return menuItem(QStringLiteral("mnuUserAnswerButton")); }
    QAction* EditMenu() const { return menuItem(QStringLiteral("EditMenu")); }
    QAction* RenumberQuestions() const { return menuItem(QStringLiteral("RenumberQuestions")); }
    QAction* RenumberDatabase() const { return menuItem(QStringLiteral("RenumberDatabase")); }
    QAction* UntitledSeparator11() const { return menuItem(QStringLiteral("UntitledSeparator11")); }
    QAction* SpellCheck() const { return menuItem(QStringLiteral("SpellCheck")); }
    QAction* UntitledSeparator10() const { return menuItem(QStringLiteral("UntitledSeparator10")); }
    QAction* EditSelectAll() const { return menuItem(QStringLiteral("EditSelectAll")); }
    QAction* UntitledMenu0() const { return menuItem(QStringLiteral("UntitledMenu0")); }
    QAction* EditClear() const { return menuItem(QStringLiteral("EditClear")); }
    QAction* EditPaste() const { return menuItem(QStringLiteral("EditPaste")); }
    QAction* EditCopy() const { return menuItem(QStringLiteral("EditCopy")); }
    QAction* EditCut() const { return menuItem(QStringLiteral("EditCut")); }
    QAction* UntitledMenu1() const { return menuItem(QStringLiteral("UntitledMenu1")); }
    QAction* EditUndo() const { return menuItem(QStringLiteral("EditUndo")); }
    QAction* FileMenu() const { return menuItem(QStringLiteral("FileMenu")); }
    QAction* FileQuit() const { return menuItem(QStringLiteral("FileQuit")); }

    // ================= window events and handlers =================
    void Event_Open() override;
    // ---- question window core: opening, display, navigation, search, fonts, skins (core_*.cpp) ----
    void cmdFindFast_Action();
    void cmdTerms_Action();
    void cmdBuild_Action();
    void cmdNotes_Action();
    void cmdSearch_Action();
    void cmb1_Change();
    bool lblFont_MouseDown(int x, int y);
    bool txtInput_KeyDown(const QString& key);
    void txtInput_LostFocus();
    void cmdFirst_Action();
    void cmdPrevious_Action();
    void cmdNext_Action();
    void cmdLast_Action();
    bool recTextColor_MouseDown(int x, int y);
    void cmdOk_Action();
    void cmdDefaults_Action();
    void cmdColor_Action();
    void cmb2_Open();
    void cmb2_Change();
    void Timer5_Action();
    void Timer6_Action();
    void Event_Activate();
    bool Event_MouseDown(int x, int y);
    bool _ChangeType_Action();
    bool _HelpAboutPendra417_Action();
    bool _HelpMarrowdeneWebsite_Action();
    void UpdateDisplay();
    void UpDateCall();
    void CallWhite();
    void GetColors();
    void CallBlack();
    void CallGray();
    void ReloadChapter();
    void ReloadDatabase();
    void CallFonts();
    void CallMixColors();

    // ---- position model (core_navigation.cpp) ----
    // The one way the question set rs, the marker cursor wq and the position field
    // txtSet move: every command that moves within rs or replaces it goes through
    // these, so that all three always name the same position and an answer marks the
    // position on show. Positions count from 1; 0 stands for an empty set (rs and wq
    // on no row, txtSet "0").
    int positionCount() const;   // rows of rs, 0 without a set
    int currentPosition() const; // the position rs stands on (past the end: the count; no row: 0)
    // Puts rs on the row of the position, wq on that position's marker and txtSet to
    // it; a position outside the set is held to its first or last row. Returns the
    // position reached. Shows nothing: call showPosition() after it.
    int moveToPosition(int position);
    // Makes the set the new rs and stands on its first position. txtCount and the
    // maximum of ProgressBar1 become its size; a set of Questions rows clears
    // txtCloneTell. A null set (a rejected select) keeps the former set: false,
    // and nothing said. The positions of the new set whose questions were answered
    // in the current count are marked answered, the others unmarked; newCount
    // begins a new count (another chapter, a resumed session), in which nothing has
    // been answered yet. Where the file refuses the read of what the set on show
    // had answered, that is said here, and the set on show stays with its markers
    // and position: false as well. With answeredRead the caller has already read
    // what the set on show had answered (rememberAnsweredRows) while the set still
    // held its rows, so that nothing read after a change of the rows can refuse it.
    bool startNewSet(db::RecordSetPtr set, bool newCount = false, bool answeredRead = false);
    // Begins a count that holds the given rows of the set's table as answered
    // already, and the bank's questions heldQuestions besides, the set on show and
    // its markers left aside: a saved test resumed, the last session resumed. A saved
    // test's rows stand for the questions copiedQuestions names (row -> rowid in
    // Questions, -1 for none). Refused (said): false, and the window keeps its set,
    // its memory and its count.
    bool startCountWith(db::RecordSetPtr set, const QSet<qint64>& answered, const QSet<qint64>& heldQuestions = {},
                        const QHash<qint64, qint64>& copiedQuestions = {});
    // The bank's questions answered in the current count, whatever rows showed them
    // (a saved test's rows stand for the questions they copy), read without a word:
    // nothing when the file refused a read.
    std::optional<QSet<qint64>> countedQuestions() const;
    // wq alone onto the marker whose ID is the position (past its last row when
    // there is none; before its first when the file refused the walk for it).
    void moveMarkerTo(int position);
    // moveToPosition where the file lets the question at that position (and its
    // marker) be read: a read the file refused is said, rs, wq and txtSet go back to
    // where they stood and false is returned, so that the window goes on showing the
    // question it could read. Inside a read transaction the refusal is left to the
    // caller to say once the transaction has ended (sayRefusal false).
    bool moveToReadPosition(int position, bool sayRefusal = true);
    // The question fields hold the row rs stands on, as read from the file. Not so
    // when the read of that row was refused: nothing is written, judged or counted
    // from fields that are not its own.
    bool showsReadRow() const;
    // The window after a move: UpdateDisplay, ProgressBar1 at txtSet, the answer
    // controls cleared, then refreshAfterMove().
    void showPosition();
    // "T", "P" and "V" by the question shown, picture and video closed, the question
    // read aloud while Voice Assist is ticked.
    void refreshAfterMove();
    // optA..optD unset, txtAnswer hidden, radA..radD showing radOff; txtSA hidden
    // too unless keepVerdict (Turbo-Answer keeps the last verdict in view).
    void resetAnswerControls(bool keepVerdict = false);

    // ---- testing and scoring: answering, drills, random tests, stopwatch (src/testing/) ----
    void cmdReset_Action();
    bool GroupBox1_KeyDown(const QString& key);
    bool PopupArrow1_MouseDown(int x, int y);
    bool PopupArrow2_MouseDown(int x, int y);
    void cmdResume3_Action();
    void cmdClearSnoop_Action();
    void cmdClearMemory_Action();
    void cmdClearElephant_Action();
    void cmdUnanswered_Action();
    void cmdCheat_Action();
    void cmdTransfer_Action();
    void cmdElephant_Action();
    void cmdInput_Action();
    void List1_Change();
    void cmdAdd_Action();
    void cmdCancel_Action();
    void cmdAnswer_Action();
    bool lblA_MouseDown(int x, int y);
    bool lblB1_MouseDown(int x, int y);
    bool lblC_MouseDown(int x, int y);
    void optC_Action();
    bool lblD_MouseDown(int x, int y);
    void optD_Action();
    void optA_Action();
    void optB_Action();
    bool radB_MouseDown(int x, int y);
    bool radC_MouseDown(int x, int y);
    bool radD_MouseDown(int x, int y);
    bool radA_MouseDown(int x, int y);
    void cmdLoadList_Action();
    void cmdCancel1_Action();
    void cmdClear_Action();
    void cmdCreate_Action();
    bool txtNum_KeyDown(const QString& key);
    void cmdHelp_Action();
    void List12_DropObject(const QString& item, int action);
    void List12_Open();
    void List12_Change();
    void List12_DoubleClick();
    void List12_MouseEnter();
    void List11_DoubleClick();
    void List11_Change();
    void List11_MouseEnter();
    void cmdAnswer2_Action();
    void Timer1_Action();
    void Timer2_Action();
    void Timer3_Action();
    void Timer4_Action();
    bool _mnuBipassAnswerButton_Action();
    bool _OptionsStartStopwatch_Action();
    bool _mnuUserAnswerButton_Action();
    bool _OptionsStopStopwatch_Action();
    bool _OptionsResetStopwatch_Action();
    bool _OptionsTurboAnswer_Action();
    bool _OptionsDontTell_Action();
    bool _QuestionsDisplayAllIncorrectlyAnsweredQuestionsEntireDatabase_Action();
    bool _QuestionsDisplayIncorrectlyAnsweredQuestionsThisChapter_Action();
    bool _QuestionsDrillQuestionsSavedInElephantModeCurrentChapter_Action();
    bool _QuestionsAllElephant_Action();
    bool _QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsThisChapter_Action();
    bool _QuestionsDisplayLevel1QuestionsOnly_Action();
    bool _QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsFullDatabase_Action();
    bool _ClearElephantChapter_Action();
    bool _ClearAllElephantMemory_Action();
    bool _RandomMultiple_Action();
    bool _Untitled1_Action();
    bool _RandomFromCurrent_Action();
    bool _RandomAll_Action();
    bool _QuestionsRamdomizeQuestions_Action();
    bool _QuestionsOrderQuestions_Action();
    bool _QuestionsDisplayLevel2QuestionsOnly_Action();
    bool _QuestionsResetToDisplayBothLevels_Action();
    bool _ClearMarkers_Action();
    void StartStopWatch();
    void StopStopWatch();
    void UpdateStopWatch();
    void GetDataBaseNumber();
    void UpDateXX();
    void CallRandomChapter();
    void CallRandomAll();
    QString EscapeSQLData(const QString& text);
    void UpDateMark();

    // ---- question editor and media (src/editor/) ----
    bool lblState_MouseDown(int x, int y);
    bool txtLevel_KeyDown(const QString& key);
    void txtLevel_KeyUp(const QString& key);
    bool txtNotes_MagicSpellerEF_KeyDown(const QString& key);
    bool txtQuestion_MagicSpellerEF_KeyDown(const QString& key);
    bool txtA_MagicSpellerEF_KeyDown(const QString& key);
    bool txtB_MagicSpellerEF_KeyDown(const QString& key);
    bool txtC_MagicSpellerEF_KeyDown(const QString& key);
    bool txtD_MagicSpellerEF_KeyDown(const QString& key);
    void cmdNew_Action();
    void cmdSave_Action();
    void cmdSave2_Action();
    void cmdDelete_Action();
    void cmdRead_Action();
    void cmdStop_Action();
    bool lblSpeak_MouseDown(int x, int y);
    bool txtAnswer_KeyDown(const QString& key);
    void cmdPicture_Action();
    void cmdVideo_Action();
    void cmdTeach2_Action();
    void cmdImage_Action();
    void cmdTeach_Action();
    void cmdUpdate_Action();
    bool Canvas4_MouseDown(int x, int y);
    void cmdCopy_Action();
    bool _QuestionsUnlockQuestions_Action();
    bool _QuestionsLockQuestions_Action();
    bool _RenumberQuestions_Action();
    bool _RenumberDatabase_Action();
    void LockStuff();
    void UnlockStuff();
    void CallSpeak();
    // While a change of the shown question is pending, or a new question is being
    // typed, every command that would show another question or another set (the
    // chapter box, Search, the drills, level filters and orders, the tests, the saved
    // tests, the reports that show what they print, the commands the table of
    // contents presses) is unavailable, as the navigation buttons are, until Update,
    // Save or Lock. Other windows ask before they reach into this one.
    bool positionHeld() const { return m_positionHeld; }
    void holdPosition(bool held);
    // Ending the program while a change is pending or a new question is being
    // typed asks first; No keeps the program and the typed text as they are.
    bool allowsQuit() override;
    bool holdsUnsavedWork() override;

    // The window has begun to leave again (its opening found nothing to show, or the
    // file refused it): it goes at its delayed exit, and no command is handed to it.
    bool leaving() const { return m_leaving; }
    void beginLeaving();
    // The window was opened by the command that is still running: the event loop has
    // not turned since its opening, so nothing on show is the student's doing. A
    // command of the table of contents that opened it only to run in it (a report)
    // closes it again, so that no Exit records it as a session.
    bool openedThisTurn() const { return m_openedThisTurn; }

    // ---- saved sessions, reports, leaving (src/sessions/) ----
    void Event_Close() override;
    void cmdPrint2_Action();
    void PushButton2_Action();
    void cmdResume_Action();
    void cmdResume2_Action();
    void cmdReport_Action();
    void cmdReport2_Action();
    void cmdExit_Action();
    void cmdRecall_Action();
    void cmdClone_Action();
    void cmdPrint_Action();
    void CanRecall_MouseEnter();
    void cmdOldLoad_Action();
    void cmdDelete2_Action();
    void cmdCancel2_Action();
    void List2_Change();
    void List2_MouseEnter();
    void List2_DoubleClick();
    void cmdDeleteAll_Action();
    void cmdLoad_Action();

    // ---- spell checking of the question fields (handlers_speller.cpp) ----
    void txtQuestion_GotFocus();
    void txtA_GotFocus();
    void txtB_GotFocus();
    void txtD_GotFocus();
    void cmdSpell_Action();
    bool _SpellCheck_Action();

protected:
    void changeEvent(QEvent* event) override;

private:
    void runCreators(int first, int last);
    Creators m_creators;
    QList<int> m_createdIndices;
    QHash<QString, ActionMethod> m_actionBindings;
    bool m_positionHeld = false;
    bool m_leaving = false;
    bool m_openedThisTurn = false;
    // Exit could not clear the position markers and has said so: the close leaves
    // them to the next opening without saying it again.
    bool m_markersLeftToOpening = false;
    // Nothing is marked and nothing can mark any more: Exit's commit cleared the
    // markers, the window leaves from its opening, which reset them, or it was
    // opened only to print a report and counted nothing. The close has nothing to
    // clear, and a read of the markers then would only meet a file another program
    // holds.
    bool m_markersCleared = false;
    // The Count the saved test being loaded was saved with (for a test saved before
    // its Count was kept, the positions it holds as answered), read with its rows:
    // its first display shows it.
    int m_loadedTestAnswered = 0;
    // Runs a report; a window opened only for it closes again afterwards.
    void runReport(const std::function<void()>& report);
    // The row whose values the question fields hold (UpdateDisplay).
    std::weak_ptr<db::RecordSet> m_shownSet;
    int m_shownRow = -1;
    // The questions answered in the current count, as rowids by the table their set
    // selects from: a set selected anew marks the positions that hold them. A saved
    // test's row answered is kept as its question of the bank too (holdRows).
    QHash<QString, QSet<qint64>> m_answeredRows;
    // The bank's question each row of the loaded saved test stands for (-1: none),
    // read as it loaded, so that what the count holds never hangs on its rows.
    QHash<qint64, qint64> m_copiedQuestions;
    // Adds the rows of the table to the memory, a saved test's rows with the bank's
    // questions they stand for.
    void holdRows(QHash<QString, QSet<qint64>>& memory, const QString& table, const QSet<qint64>& rows) const;
    // Adds the questions at the marked positions of the set on show to
    // m_answeredRows; a refused read of the markers is said: false.
    bool rememberAnsweredRows();
    // The questions at the marked positions of the set on show, read whole; a
    // refused read is said: nothing.
    std::optional<QSet<qint64>> readAnsweredRows(bool sayRefusal = true) const;
    // What putting a set on show does to the count's memory and to the markers,
    // worked out before anything of it is written or shown, so that a refused write
    // leaves the window as it was.
    struct SetChange {
        bool sameSet = false;                         // the markers stay as they are
        QHash<QString, QSet<qint64>> answered;        // the count's memory with the set on show
        QHash<QString, QSet<qint64>> forgotten;
        QStringList held;                             // positions of the set to mark answered
        int positions = 0;                            // the set's size
        db::RecordSetPtr markers;                     // wq for the set, where selected already
    };
    // Reads (and says a refusal of) what the set on show answered unless
    // answeredRead; a row just deleted (goneRow of goneTable) is no question answered.
    std::optional<SetChange> planSetChange(const db::RecordSet& set, bool newCount, bool answeredRead,
                                           const QString& goneTable = QString(), qint64 goneRow = -1) const;
    // Rewrites the markers for the planned set inside the caller's transaction, and
    // selects its marker cursor there; says nothing.
    bool writeMarkers(SetChange& change) const;
    // Puts the set on show with the planned memory and markers; writes nothing.
    void showNewSet(db::RecordSetPtr set, SetChange change);
    // A row deleted, or a row just inserted, is no question answered in this
    // count: SQLite gives a new row the rowid a delete freed, so a rowid remembered
    // past its row's delete would hold a new question as answered. The rowid leaves
    // m_answeredRows at once, and again once the set on show has been remembered at
    // the next change of set (that set may still hold the rowid at a marked
    // position: the row deleted after it was answered there).
    void forgetAnsweredRow(const QString& table, qint64 rowid);
    QHash<QString, QSet<qint64>> m_forgottenRows;
};
