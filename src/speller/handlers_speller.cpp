#include "question_window/frmmain.h"
#include "speller/dialogrun.h"
#include "speller/fieldcheck.h"
#include "speller/magicspeller.h"

// Spell checking of the question, its choices and its notes: the fields handed to
// the spell checker for recolouring and for the spell-check dialog.

namespace {

// A field that gets the focus shows its misspelled words at once.
void recolour(QTextEdit* field)
{
    speller::state().MagicSpeller_fieldsToCheck.append(field);
    speller::MagicSpeller_hiliteErrors();
}

// The dialog checks the question, then the choices A to D, then the notes.
void checkAll(frmMain& w)
{
    for (QTextEdit* field : {static_cast<QTextEdit*>(w.txtQuestion), static_cast<QTextEdit*>(w.txtA),
                             static_cast<QTextEdit*>(w.txtB), static_cast<QTextEdit*>(w.txtC),
                             static_cast<QTextEdit*>(w.txtD), static_cast<QTextEdit*>(w.txtNotes)})
        speller::state().MagicSpeller_fieldsToCheck.append(field);
    speller::MagicSpeller_checkSpelling();
}

} // namespace

void frmMain::txtQuestion_GotFocus() { recolour(txtQuestion); }
void frmMain::txtA_GotFocus() { recolour(txtA); }
void frmMain::txtB_GotFocus() { recolour(txtB); }
void frmMain::txtD_GotFocus() { recolour(txtD); }
void frmMain::cmdSpell_Action() { checkAll(*this); }

bool frmMain::_SpellCheck_Action()
{
    checkAll(*this);
    return false;
}
