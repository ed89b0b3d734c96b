#pragma once
// Checking the words of text fields: the rule that turns a text into words, the
// word around a position, the colours of misspelled and correct words, the
// contextual menu's choices and the recolouring of whole fields.
//
// Colours: a misspelled word is drawn in MagicSpeller_hiliteColor; every other
// word has no colour of its own, so that it shows the field's own text colour (the
// student's chosen colour, set through the field's palette) and follows it when it
// changes. A colour change never changes a field's plain text.
#include <QString>
#include <QStringList>

class QTextDocument;
class QTextEdit;

namespace speller {

// The text with each line break and each punctuation mark that ends a word turned
// into one blank, so that an offset into the result is the same offset into the text.
QString stripNonWordChars(const QString& text);
// The words of a stripped text: the pieces between single blanks. Two blanks in a
// row give an empty word between them.
QStringList wordsOf(const QString& stripped);

// Where the word around a position of a text stands: its offset and length.
struct WordSpan {
    int start = 0;
    int length = 0;
};
WordSpan wordAround(const QString& text, int position);

// Selects the word around originPos in theField and keeps it in thisWord.
void getThisWord();

// Colours the span [start, end) of a document.
void colourNormal(QTextDocument* document, int start, int end);
void colourHilite(QTextDocument* document, int start, int end);
// While it lives, changes the checker makes to a field's selection, colours or
// text start no inline check (they would change the word under consideration).
class QuietChange {
public:
    QuietChange();
    ~QuietChange();
    QuietChange(const QuietChange&) = delete;
    QuietChange& operator=(const QuietChange&) = delete;
private:
    bool m_was;
};

// Selects [start, end) in the field without starting an inline check.
void selectQuietly(QTextEdit* field, int start, int end);

// Text typed at the caret takes the field's own colour (nothing happens while the
// field has a selection: a selection keeps its colours).
void typeInNormalColour(QTextEdit* field);

// What a contextual-menu item of a spell-checking field does. Items are told apart
// by this, never by their caption: a suggestion may well read "Learn".
enum class MenuCommand { Suggestion, NoSuggestions, NoSpellingError, Learn };
// Carries out a contextual-menu choice on theField's selected word: learns it, or
// replaces it by the suggestion (only while the field is editable); then the caret
// goes back to where it stood before the menu.
void MagicSpeller_CMreplace(MenuCommand command, const QString& itemText);

// Recolours every word of every field in MagicSpeller_fieldsToCheck and empties
// the list. With an empty list or without a dictionary it does nothing.
void MagicSpeller_hiliteErrors();

} // namespace speller
