#pragma once
#include "database/connection.h"
#include "database/recordset.h"
#include "toolkit/toolkit.h"

#include <array>
#include <functional>
#include <optional>

class QAction;

namespace contents {
class SkinRowDelegate;
}

// The table of contents: the program's first working window. It lists the chapters,
// shows the statistics of the current key and the last session, carries the skin
// chooser and starts every study mode of the question window. Its state lives in
// controls, many of them hidden: other windows read and write them by name.
class frmContents : public toolkit::Window, public toolkit::Single<frmContents> {
    Q_OBJECT
public:
    frmContents();
    ~frmContents() override;

    // ---- properties ----
    db::RecordSetPtr rs;         // chapters at opening
    qint32 Untitled = 0;
    db::RecordSetPtr cs;         // a chapter's questions while chapters are managed
    db::RecordSetPtr rs2;        // the settings row while the skin is stored
    std::shared_ptr<db::Connection> QRT7B;

    // ---- controls ----
    // Its skin picture over the whole window; the web window copies its backdrop.
    toolkit::Canvas* Canvas1 = nullptr;

    // Chapter box
    toolkit::GroupBox* GroupBox3 = nullptr;
    std::array<toolkit::Label*, 2> lbl6{};   // 0: "Chapter", 1: "User:"
    toolkit::Label* Reset = nullptr;
    toolkit::TextField* txtChapter = nullptr;
    toolkit::ListBox* List1 = nullptr;

    // Last session box
    toolkit::GroupBox* grp1 = nullptr;
    toolkit::Label* lbl1 = nullptr;
    toolkit::Label* staScores = nullptr;
    toolkit::Label* staScores2 = nullptr;
    toolkit::CheckBox* chkQuestions = nullptr;
    toolkit::Label* txtChk = nullptr;
    toolkit::Label* lbl5 = nullptr;
    toolkit::ComboBox* cmbSkin = nullptr;
    toolkit::PushButton* cmdReLoad = nullptr;
    toolkit::PushButton* cmdPrint = nullptr;

    // Question bank box
    toolkit::GroupBox* GroupBox1 = nullptr;
    toolkit::Label* lbl2 = nullptr;
    toolkit::Label* staCount = nullptr;
    toolkit::PushButton* cmdReport2 = nullptr;
    toolkit::PushButton* cmdReset = nullptr;

    // Wrongly answered questions
    toolkit::GroupBox* GroupBox2 = nullptr;
    toolkit::Label* lbl3 = nullptr;
    toolkit::ListBox* List2 = nullptr;
    toolkit::TextField* txtUser = nullptr;
    toolkit::PushButton* cmdMistakes = nullptr;

    // Chapter management
    toolkit::GroupBox* grpQuorvane = nullptr;
    toolkit::Label* lbl4 = nullptr;
    toolkit::Label* lblSelect = nullptr;
    toolkit::Label* lblSource = nullptr;
    toolkit::TextField* txtNewChapter = nullptr;
    toolkit::Label* lblDes = nullptr;
    toolkit::TextField* txtRename = nullptr;
    toolkit::PushButton* cmdNew = nullptr;
    toolkit::PushButton* cmdSave = nullptr;
    toolkit::PushButton* cmdDelete = nullptr;
    toolkit::PushButton* cmdInput = nullptr;
    toolkit::PushButton* cmdMerge = nullptr;
    toolkit::PushButton* cmdCopy = nullptr;
    toolkit::PushButton* cmdRename = nullptr;
    toolkit::PushButton* cmdCancel = nullptr;

    // Study-mode buttons
    toolkit::GroupBox* GroupBox5 = nullptr;
    toolkit::PushButton* cmdLoadChapter = nullptr;
    toolkit::PushButton* cmdLoadAll = nullptr;
    toolkit::PushButton* PushButton1 = nullptr;
    toolkit::PushButton* PushButton2 = nullptr;

    // Other windows and leaving
    toolkit::GroupBox* GroupBox4 = nullptr;
    toolkit::PushButton* cmdWeb = nullptr;
    toolkit::PushButton* cmdTerms = nullptr;
    toolkit::PushButton* cmdExit = nullptr;

    // Hidden state fields and the statistics command
    toolkit::TextField* txtK = nullptr;
    toolkit::TextField* txtSkin = nullptr;
    toolkit::TextField* txtN = nullptr;
    toolkit::TextField* txtUn = nullptr;
    toolkit::TextField* txtCorrect = nullptr;
    toolkit::TextField* txtIncorrect = nullptr;
    toolkit::TextField* txtScore = nullptr;
    toolkit::TextField* txtCount = nullptr;
    toolkit::TextField* txtTime2 = nullptr;
    toolkit::TextField* txtChapterLook = nullptr;
    toolkit::TextField* txtDate = nullptr;
    toolkit::TextField* txtTime = nullptr;
    toolkit::TextField* txtQuestion = nullptr;
    toolkit::TextField* txtCC = nullptr;
    toolkit::TextField* txtTC = nullptr;
    toolkit::TextField* txtXX = nullptr;
    toolkit::TextField* txtCheck = nullptr;
    toolkit::PushButton* cmdGet = nullptr;

    // ---- chapter management ----
    void cmdNew_Action();
    void cmdSave_Action();
    void cmdDelete_Action();
    void cmdRename_Action();
    void cmdInput_Action();
    void cmdMerge_Action();
    void cmdCopy_Action();
    void cmdCancel_Action();
    void LoadList();
    // Looks the destination up; false when the chapter table could not be read
    // (said, except inside a create path, whose own run says it).
    bool CheckList();
    void CallCopy();
    void CallMessage();

    // ---- study modes ----
    void cmdReport2_Action();
    void cmdReLoad_Action();
    void cmdPrint_Action();
    void cmdTerms_Action();
    void cmdExit_Action();
    void cmdWeb_Action();
    void PushButton1_Action();
    void cmdLoadChapter_Action();
    void cmdLoadAll_Action();
    void PushButton2_Action();
    void List1_Change();
    void List1_MouseEnter();
    void List1_DoubleClick();
    bool Reset_KeyDown(const QString& key);
    bool Reset_MouseDown(int x, int y);
    void cmdMistakes_Action();
    void List2_Open();
    void List2_DoubleClick();

    // ---- skins ----
    void cmbSkin_Change();
    void CallWhite();
    void CallBlack();
    void CallGray();
    void CallMixColors();

    // ---- statistics and the last session ----
    void cmdGet_Action();
    // Shows the last session of the Settings row; false when the file refused the
    // read (said), and everything shown stays.
    bool GetScore();

    // ---- menus ----
    QAction* mnuHelp() const;
    QAction* AccessC() const;
    QAction* UntitledSeparator() const;
    QAction* AboutC() const;
    QAction* FileMenu() const;
    QAction* Quit() const;
    QAction* FileQuit() const;
    bool _Quit_Action();
    bool _AboutC_Action();
    bool _AccessC_Action();

    // The fifteen labels the skins colour, in the order the schemes set them.
    QList<toolkit::Label*> schemeLabels() const;
    // The row painter both lists share.
    contents::SkinRowDelegate* rowPainter() const { return m_rowPainter; }

protected:
    void Layout() override;
    void CreateControls() override;
    void AddMenuHandlers() override;
    void Event_Open() override;
    bool Event_CancelClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _CreateControls0();
    void _CreateControls1();
    // Fills the list of skin names without running the change rule.
    void addSkinNames();
    // Shows a skin name in cmbSkin from code, without running the change rule.
    void showSkinName(const QString& name);
    // The lists' empty area below their rows in the row colour of the current skin.
    void applyListBase();
    void repaintLists();
    // The opening rule: backdrop and label scheme of the name in txtSkin.
    void applyOpeningSkin();

    contents::SkinRowDelegate* m_rowPainter = nullptr;

    // ---- chapter management ----
    // How the last chapter operation ended; the create paths of Merge and Copy
    // read it after pressing Save and Commit.
    enum class Outcome { Done, Declined, Refused, Failed };
    // The chapter acted on: the row selected in the list (trimmed), or empty.
    QString chosenChapter() const;
    int selectedRow() const;
    // The key was set from elsewhere than the list since a row was chosen there (the
    // last session's chapter on opening and on the return from the question window):
    // a row still highlighted in the list is the chapter the student sees
    // chosen, and a click on it changes no selection. Before a command takes the key,
    // that row is made the key again, with its counts (List1_Change). "Find All" and
    // "Load All Chapters" choose the whole bank themselves: their key stands.
    // Counts the file refused at the last refresh are read again here. false when
    // the counts could not be read (said): the command stops, as its own reads would
    // only be refused again.
    bool takeHighlightedRow();
    bool m_keyFromElsewhere = false;
    // The last statistics refresh was refused by the file (and said): a command that
    // pressed cmdGet stops there rather than saying the same refusal a second time.
    bool m_statisticsRefused = false;
    void commitRename();
    void commitMerge();
    // Creates the missing destination and merges or copies into it, all in one transaction.
    void createDestinationAndRun(const QString& source, const QString& destination, bool merge);
    // A report of success: held while a create path runs, so that nothing is
    // reported before the transaction it belongs to has committed.
    void report(const QString& text);
    // The list rebuilt and `chosen` chosen again by its name (rows another program
    // added or removed meanwhile may have moved it from `row`), as a selection does
    // (the key fields follow) or quietly; the statistics refreshed either way. Where
    // the table cannot be read the list stays as shown, with `ownChange` (the change
    // just made here) applied to it.
    void refreshChapters(const QString& chosen, int row, bool quietly, const std::function<void()>& ownChange = {});
    // LoadList: false, and the list as it was shown, when the table cannot be read.
    bool reloadList();
    // The row naming the chapter: `hint` where it does, else the first that does; -1.
    int rowOfChapter(const QString& name, int hint) const;
    // The stored name of the chapter called `name`, or empty text when the table
    // holds none. Nothing when the table could not be read: a refused read names no
    // chapter either way. The refusal is said through the one report, except inside
    // a create path: its transaction is open, and its own run says why it failed
    // once the transaction has ended.
    std::optional<QString> storedChapter(const QString& name);
    // Asks a Yes/No question, or inside the create path's transaction gives the
    // answer the student gave to it before the transaction began.
    bool confirm(const QString& question);

    Outcome m_outcome = Outcome::Refused;
    int m_createPaths = 0;
    bool m_confirmedAhead = false;
    QStringList m_heldReports;
};
