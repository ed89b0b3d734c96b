#pragma once
#include "database/connection.h"
#include "database/recordset.h"
#include "toolkit/toolkit.h"

// The terminology library: every term of the glossary in an alphabetical list,
// the chosen term and its definition in two fields and in large type, read aloud
// on request, and, once unlocked, terms added, changed and deleted. "Create Custom
// Test" opens the vocabulary test builder.
//
// The window keeps one connection for its whole life. `rs` stands on the row on
// display, and "Update" writes only that row, by its rowid; when no stored row is
// on display (after a deletion, or with the list's choice cleared) it writes nothing.
class frmTerms : public toolkit::Window, public toolkit::Single<frmTerms> {
    Q_OBJECT
public:
    frmTerms();

    // ---- properties ----
    std::shared_ptr<db::Connection> QRT7B;
    db::RecordSetPtr rs;

    // ---- controls ----
    toolkit::ListBox* List1 = nullptr;
    toolkit::TextArea* txtDef = nullptr;
    toolkit::TextField* txtTerm = nullptr;
    toolkit::PushButton* cmdExit = nullptr;
    toolkit::TextField* txtK = nullptr;        // hidden: the term chosen in the list
    toolkit::Canvas* Canvas1 = nullptr;
    toolkit::PushButton* cmdRead = nullptr;
    toolkit::Label* lblTerm = nullptr;
    toolkit::Label* lblDef = nullptr;
    toolkit::GroupBox* GroupBox1 = nullptr;
    toolkit::PushButton* cmdUnlock = nullptr;
    toolkit::PushButton* cmdNew = nullptr;
    toolkit::PushButton* cmdSave = nullptr;    // "Update"
    toolkit::PushButton* cmdDelete = nullptr;
    toolkit::TextField* txtLook = nullptr;     // hidden: "New" while a new term is entered
    toolkit::Canvas* Canvas2 = nullptr;
    toolkit::PushButton* cmdCreate = nullptr;
    toolkit::TextField* txtCount = nullptr;
    toolkit::Label* StaticText1 = nullptr;

    // ---- handlers ----
    void List1_Change();
    bool txtDef_KeyUp(const QString& key);
    bool txtTerm_KeyUp(const QString& key);
    void cmdExit_Action();
    void cmdRead_Action();
    void cmdUnlock_Action();
    void cmdNew_Action();
    void cmdSave_Action();
    void cmdDelete_Action();
    void cmdCreate_Action();
    void UpDateDisplay();

    // Whether the fields are unlocked for editing (the caption reads "Lock").
    bool unlocked() const;
    // Whether a stored row is on display, so that "Update" has a row to write into.
    bool showsStoredRow() const;

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;

private:
    void _CreateControls0();
    bool newMode() const;
    void endNewMode();
    // "Update" may act: the window is unlocked and there is a new term or a shown row.
    bool canUpdate() const;
    // "Delete" may act: a term chosen in the list is on display.
    bool canDelete() const;
    // The number of rows of the glossary table into txtCount.
    void showCount();
    // The list highlights the term on display (m_chosen), or no row when none was
    // chosen there.
    void highlightShownTerm();

    // The list row whose term is on display, as chosen in the list; null when none.
    QListWidgetItem* m_chosen = nullptr;
    // The rowid of the stored row on display; -1 when none is.
    qint64 m_shownRow = -1;
};
