#include "question_window/frmmain.h"
#include "app/checkedwrites.h"
#include "question_window/layout_common.h"
#include "app/about.h"
#include "app/browser.h"
#include "printing/frmbuild.h"
#include "database/bankcount.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "database/selections.h"
#include "terms/frmterms.h"

// Switching the window to another chapter, the notes panel, and the commands that
// bring the program's other windows forward.

void frmMain::cmb1_Change()
{
    if (!QRT7B)
        return;
    // The name as every chapter name is kept: without blanks around it, and spelt as
    // the chapter is stored where the typed name names one in other letter case (the
    // look-ups ignore case, but the key is what is shown and what Exit records).
    const int row = qw::chapterRowOf(cmb1, cmb1->currentText());
    const QString key = row >= 0 ? cmb1->itemText(row) : cmb1->currentText().trimmed();
    const bool wholeBank = db::selections::isWholeBank(key);
    // The key is bound: a chapter name with a quote in it is a name like any other.
    db::RecordSetPtr set = db::selections::keySet(*QRT7B, key);
    if (!set) {
        // The database refused: the window keeps its chapter and its set.
        db::reportRefusal(*QRT7B, QStringLiteral("The chapter could not be read"));
        qw::showKeyInChapterBox(cmb1, txtK->text());
        return;
    }

    // A new chapter starts at its first question, with the marker of position 1, in
    // a new count. Markers the file refused to clear (said) would hold its positions
    // as answered: the window keeps its chapter, its set and its count, and the box
    // names the chapter on show again.
    if (!startNewSet(std::move(set), true)) {
        qw::showKeyInChapterBox(cmb1, txtK->text());
        return;
    }
    txtAnswer->hide();
    txtSA->hide();
    txtK->setText(key);
    qw::showKeyInChapterBox(cmb1, key);
    // A refused count leaves the total shown before.
    if (const std::optional<int> bank = db::questionCount(*QRT7B))
        txtSqlCall->setText(QString::number(*bank));

    // UpdateDisplay gives the six question fields the stored typeface again.
    showPosition();

    // "Lock Questions" stays at hand while the questions are unlocked or a new
    // question is typed: it is the way to drop what cannot be saved (a new question
    // whose chapter is gone meanwhile), and the menu shows one of the two lock items.
    if (QAction* lock = QuestionsLockQuestions())
        lock->setVisible(!editStateIs(*this, EditState::Locked));
    cmdSave2->hide();
    for (toolkit::TextField* counter : {txtCount1, txtCorrect, txtIncorrect, txtScore})
        counter->setText(QStringLiteral("0"));
    showRenumberItems(wholeBank);
}

void frmMain::cmdNotes_Action()
{
    // Whether the panel is open, not whether it is on screen: the window itself may
    // be hidden when the button is pressed.
    if (!grpNotes->isHidden()) {
        grpNotes->hide();
        grp2->hide();
        cmdCopy->hide();
        return;
    }
    grpNotes->show();
    grp2->show();
    cmdCopy->setVisible(editStateIs(*this, EditState::Unlocked));
}

void frmMain::cmdTerms_Action()
{
    if (frmTerms* terms = frmTerms::ref())
        terms->showWindow();
}

void frmMain::cmdBuild_Action()
{
    if (frmBuild* build = frmBuild::ref())
        build->showWindow();
}

bool frmMain::_HelpAboutPendra417_Action()
{
    if (frmAbout* about = frmAbout::ref())
        about->showWindow();
    return false;
}

bool frmMain::_HelpMarrowdeneWebsite_Action()
{
    if (frmBrowser* browser = frmBrowser::ref())
        browser->showWindow();
    return false;
}
