#pragma once
// The dialog check: walks the fields of MagicSpeller_fieldsToCheck word by word,
// each field from its last word to its first, stops at each misspelled word that is
// not ignored, shows it in the spell-check dialog and carries out the student's
// choice. The dialog (MagicSpellerInterfaceWnd) is its face.
#include <QString>

namespace speller {

// Opens the spell-check dialog over the queued fields. The dialog is modal and
// shows the first misspelled word (or its end state) at once; its buttons drive
// the rest of the run.
void MagicSpeller_checkSpelling();

// One step: finds and shows the next reportable word, or ends the run.
void checkSpellingWithDialog();
// The student's choices; each moves past the current word and runs a step.
void skipWord();
void ignoreWord();
// Replaces the current word in its field. A field that cannot be edited is left as
// it is (the dialog offers no replacement for it).
void replaceWord(const QString& replacement);
// Whether the word is ignored (letter case aside).
bool ignoringWord(const QString& word);
// The dialog has closed: the queue and the walked field are given up.
void endSpellCheck();

// Whether the field the run stands on can take a replacement.
bool currentFieldEditable();

} // namespace speller
