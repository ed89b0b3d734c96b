#pragma once
// The spell-check dialog "Spell Check": shows each misspelled word of a dialog
// check with the text around it and its suggestions, and lets the student replace,
// skip, ignore or add the word, or stop. The check itself is in dialogrun.h.
#include "speller/dialogcontrols.h"
#include "toolkit/toolkit.h"

class MagicSpellerInterfaceWnd : public toolkit::Window, public toolkit::Single<MagicSpellerInterfaceWnd> {
    Q_OBJECT
public:
    MagicSpellerInterfaceWnd();

    // True while the check refills the suggestions: choosing a row then does nothing.
    bool gLoadingLst = false;

    toolkit::Label* suggestionFld = nullptr;
    speller::SuggestionList* suggestionsLst = nullptr;
    toolkit::Label* replaceFld = nullptr;
    toolkit::TextField* replacementEF = nullptr;
    toolkit::Label* foundFld = nullptr;
    toolkit::TextField* theWordEF = nullptr;
    toolkit::PushButton* replaceBtn = nullptr;
    toolkit::PushButton* skipBtn = nullptr;
    speller::DisclosureTriangle* DisclosureTriangle1 = nullptr;
    toolkit::Label* contextFld = nullptr;
    toolkit::PushButton* cancelBtn = nullptr;
    speller::BevelButton* addBtn = nullptr;
    toolkit::PushButton* ignoreBtn = nullptr;
    toolkit::Timer* dblClickTmr = nullptr;
    speller::ActivityWheel* activityWheel = nullptr;

    void suggestionsLst_CellClick();
    void suggestionsLst_Change();
    void replacementEF_SelChange();
    void replaceBtn_Action();
    void skipBtn_Action();
    void DisclosureTriangle1_Action();
    void cancelBtn_Action();
    void addBtn_Action();
    void ignoreBtn_Action();

    // Called by the check.
    void completeSpelling();
    void toggleControlEnable(bool enable);
    void toggleProgress(bool show);

protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Open() override;
    void Event_Close() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void _CreateControls0();
};
