#pragma once
#include "database/connection.h"
#include "database/recordset.h"
#include "toolkit/toolkit.h"

// The vocabulary test builder: the glossary's terms on the left, the words of the
// student's test on the right. A double-click moves a word across, adding it to or
// removing it from the test table, which the printing centre prints in the order
// the words were added. The test outlives the window and the program.
class frmVocab : public toolkit::Window, public toolkit::Single<frmVocab> {
    Q_OBJECT
public:
    frmVocab();

    // ---- properties ----
    std::shared_ptr<db::Connection> QRT7B;
    db::RecordSetPtr rs;
    db::RecordSetPtr cs;
    qint32 N = 0;

    // ---- controls ----
    toolkit::TextField* txtK = nullptr;        // hidden: the word chosen in either list
    toolkit::TextField* txtTerms2 = nullptr;   // hidden: the term copied into the test
    toolkit::TextArea* txtDef2 = nullptr;      // hidden: its definition
    toolkit::TextField* txtTerms1 = nullptr;   // hidden: the word chosen on the right
    toolkit::GroupBox* GroupBox1 = nullptr;
    toolkit::ListBox* List1 = nullptr;
    toolkit::PushButton* cmdClear = nullptr;
    toolkit::TextField* txtCountWords = nullptr;
    toolkit::Label* StaticText1 = nullptr;
    toolkit::PushButton* cmdPirint = nullptr;
    toolkit::ListBox* List2 = nullptr;
    toolkit::TextField* txtCount = nullptr;
    toolkit::Label* StaticText2 = nullptr;
    toolkit::PushButton* cmdExit = nullptr;
    toolkit::Canvas* Canvas1 = nullptr;
    toolkit::PushButton* cmdHelp = nullptr;
    toolkit::Label* StaticText3 = nullptr;
    toolkit::Label* StaticText4 = nullptr;
    toolkit::TextField* txtCheck = nullptr;    // hidden: the word found by the duplicate check

    // ---- handlers ----
    void List1_DoubleClick();
    void List1_Change();
    void cmdClear_Action();
    void cmdPirint_Action();
    void List2_Change();
    void List2_DoubleClick();
    void cmdExit_Action();
    void cmdHelp_Action();

    // The three sentences of the spoken help, in the order they are spoken.
    static const QStringList& helpSentences();

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;

private:
    void _CreateControls0();
};
