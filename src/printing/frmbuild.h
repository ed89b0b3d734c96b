#pragma once
// The printing centre: the window from which the printed tests, answer sheets and
// the other print-outs are started, and where the title, typeface, printer font
// size and the title and text colours that every print-out shares are set. It also
// sets the typeface, screen font size and text colour of the question window, which
// takes them from the Settings row when "Exit" is pressed.
#include "toolkit/swatch.h"
#include "toolkit/toolkit.h"

#include <memory>

namespace db {
class Connection;
class RecordSet;
using RecordSetPtr = std::shared_ptr<RecordSet>;
} // namespace db

class QFrame;

class frmBuild : public toolkit::Window, public toolkit::Single<frmBuild> {
    Q_OBJECT
public:
    frmBuild();
    ~frmBuild() override;

    // ================= properties =================
    db::RecordSetPtr rs;                   // the Settings row (a terminology print-out may put its rows here)
    std::shared_ptr<db::Connection> QRT7B; // this window's own connection

    // ================= controls =================
    // left column: the test variants and the answer sheets
    toolkit::GroupBox* GroupBox1 = nullptr;
    toolkit::RadioButton* optNoAnswers = nullptr;
    toolkit::RadioButton* optAnswers = nullptr;
    toolkit::RadioButton* optNotes = nullptr;
    toolkit::RadioButton* optNotesAnswers = nullptr;
    toolkit::PushButton* cmdBuild = nullptr;
    QFrame* Line1 = nullptr;
    toolkit::PushButton* cmdAnswers = nullptr;
    toolkit::PushButton* cmdAnswerSheet = nullptr;
    toolkit::PushButton* cmdCorrection = nullptr;
    toolkit::PushButton* cmdPrintPictures = nullptr;
    // middle column: titles and typefaces
    toolkit::GroupBox* GroupBox5 = nullptr;
    toolkit::GroupBox* GroupBox2 = nullptr;
    toolkit::RadioButton* optDefaultTitle = nullptr;
    toolkit::RadioButton* optCustomTitle = nullptr;
    toolkit::Label* StaticText1 = nullptr;
    toolkit::TextField* txtTestTitle = nullptr;
    toolkit::Label* StaticText6 = nullptr;
    toolkit::Label* StaticText7 = nullptr;
    toolkit::ColorSwatch* recTitleColor = nullptr;
    toolkit::ColorSwatch* recTextColor = nullptr;
    toolkit::Label* StaticText2 = nullptr;
    toolkit::Label* StaticText3 = nullptr;
    toolkit::Label* StaticText8 = nullptr;
    toolkit::TextField* txtFont = nullptr;
    toolkit::TextField* txtPrintFont = nullptr;
    toolkit::TextField* txtFontSize = nullptr;
    toolkit::ComboBox* popFont = nullptr;
    toolkit::PushButton* cmdChange = nullptr;
    toolkit::PushButton* cmdRestore = nullptr;
    // right column: terminology and flash cards
    toolkit::GroupBox* GroupBox3 = nullptr;
    toolkit::PushButton* cmCustomTest = nullptr;
    toolkit::PushButton* cmdCustomJeopardy = nullptr;
    toolkit::PushButton* cmdGlossary = nullptr;
    toolkit::CheckBox* chkNumbered = nullptr;
    toolkit::PushButton* cmdTermTest = nullptr;
    toolkit::TextField* txtRanTest = nullptr;
    toolkit::Label* StaticText4 = nullptr;
    toolkit::PushButton* cmdRanJep = nullptr;
    toolkit::TextField* txtJep = nullptr;
    toolkit::Label* StaticText5 = nullptr;
    toolkit::GroupBox* GroupBox4 = nullptr;
    toolkit::PushButton* cmdFlash1 = nullptr;
    toolkit::PushButton* cmdFlash2 = nullptr;
    toolkit::PushButton* cmdRead = nullptr;
    toolkit::PushButton* cmdExit = nullptr;
    // hidden
    toolkit::TextField* txtN = nullptr;
    toolkit::TextField* txtP = nullptr;
    toolkit::TextField* txtTerms = nullptr;
    toolkit::TextField* txtDef = nullptr;
    toolkit::TextField* txtCount = nullptr;
    toolkit::PushButton* cmdTitleColor = nullptr;
    toolkit::PushButton* cmdTextColor = nullptr;

    // ================= handlers =================
    void optNoAnswers_Action();
    void optAnswers_Action();
    void optNotes_Action();
    void optNotesAnswers_Action();
    void cmdAnswers_Action();
    void cmdBuild_Action();
    void cmdAnswerSheet_Action();
    void cmdCorrection_Action();
    void cmdExit_Action();
    void cmdPrintPictures_Action();
    void cmCustomTest_Action();
    void cmdCustomJeopardy_Action();
    void cmdGlossary_Action();
    void cmdTermTest_Action();
    void cmdRanJep_Action();
    void cmdFlash1_Action();
    void cmdFlash2_Action();
    void cmdRead_Action();
    void optDefaultTitle_Action();
    void optCustomTitle_Action();
    bool recTitleColor_MouseDown(int x, int y);
    bool recTextColor_KeyDown(const QString& key);
    bool recTextColor_MouseDown(int x, int y);
    void popFont_Open();
    void popFont_Change();
    void cmdRestore_Action();
    void cmdChange_Action();
    void cmdTitleColor_Action();
    void cmdTextColor_Action();

    // ================= the printed tests (printedtests.cpp) =================
    void PrintAnswersAndNotes();
    void PrintNotesNoAnswers();
    void PrintAnswers();
    void PrintQuestions();
    // A blank answer sheet of the question set, one numbered line per question.
    void AnswerSheet();

    // The body text size of the print-outs: the number txtPrintFont begins with,
    // made whole; 10 where that is 0 or less.
    int printSize() const;

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createLeftColumn();
    void createMiddleColumn();
    void createRightColumn();
    void createHiddenControls();
    // Selects the Settings row into rs afresh (a terminology print-out may have
    // replaced it); false when there is none.
    bool selectSettings();
    bool storeSettings(const QList<QPair<QString, QVariant>>& columns);
    void pickColor(toolkit::ColorSwatch* swatch, const QString& column);
};
