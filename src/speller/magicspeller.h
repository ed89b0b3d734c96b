#pragma once
#include "rules/dictionary.h"
#include "rules/textencoding.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTextCursor>
#include <QTextEdit>

#include <functional>
#include <memory>

// The spell checker's module: its state, shared by the spell-checking text fields
// and the spell-check dialog, and its dictionary operations.
//
// Callers:
//   - start-up: MagicSpeller_initialize(base dictionary file), then
//     state().MagicSpeller_maxSuggestions = 5;
//   - a spelling check: wordSpelledWrong(word); for a misspelled word
//     getSuggestions(word), then read state().MagicSpeller_wordSuggestions;
//   - "Learn" in a field's contextual menu: learnWord(word) and the message of its
//     answer (learnFailureMessage);
//   - the dialog's "+" button: addWord(word), which also moves the dialog run on.
namespace speller {

struct ModuleState {
    // The opened dictionary; nullptr when there is none: every word is then spelled
    // right, no suggestions are made and nothing is learned.
    std::shared_ptr<Dictionary> MagicSpellerDB;
    // The user dictionary file "MagicSpeller user dict" beside the opened
    // dictionary; empty when there is none.
    QString MagicSpellerUserDictLoc;
    // The encoding of the word lists and the user dictionary.
    TextEncoding gDictEncoding;

    // The most suggestions kept; below 1 becomes 5 at the next getSuggestions.
    int MagicSpeller_maxSuggestions = 0;
    // The ranked suggestions of the last getSuggestions that did any work, best first.
    QStringList MagicSpeller_wordSuggestions;
    // The scored candidates of the last getSuggestions not taken into the result:
    // each "<score><TAB><candidate>", in the order found.
    QStringList initialSuggestions;

    // The fields to recolour or to walk in a dialog run; the first is walked.
    QList<QPointer<QTextEdit>> MagicSpeller_fieldsToCheck;
    // The words a dialog run skips; never emptied while the program runs.
    QStringList ignoreList;
    // Misspelled words are drawn in the highlight colour, the others in the text colour.
    QColor MagicSpeller_hiliteColor{0, 0, 0};
    QColor MagicSpeller_textColor{0, 0, 0};

    // The field being checked inline or whose word the contextual menu concerns.
    QPointer<QTextEdit> theField;
    QString thisWord;          // the word under consideration
    int originPos = 0;         // the caret position around which a word is looked for
    int preCMselStart = 0;     // the selection start restored after a contextual-menu choice
    bool gDisableInlineChecking = false; // true while the checker itself changes a field

    // The dialog run: the walked field's text with punctuation as blanks, and the
    // current word by number (from 1, counting down), by start and by end offset.
    QString checkedStringText;
    int checkedStringWordNum = 0;
    int checkedStringWordStart = 0;
    int checkedStringWordEnd = 0;
    // The spell-check dialog's left and top.
    int windowX = 0;
    int windowY = 0;

    // The dialog run's next step (checkSpellingWithDialog), set by the dialog run;
    // addWord calls it when it has learned a word.
    std::function<void()> checkSpellingWithDialog;
};
ModuleState& state();

// Opens the dictionary at program start: the given file, or the file of the same
// name in the application's folder; reads its encoding item; creates the user
// dictionary beside it when absent; sets the highlight colour and the dialog's
// first position. Shows "The spelling database could not be opened." when neither
// file is a dictionary.
void MagicSpeller_initialize(const QString& dictionaryFile);

// True when the word is spelled wrongly. Empty and one-character words, words that
// start with a number other than 0, that contain "0" or "--", words with characters
// the dictionary's encoding cannot hold, and every word while no dictionary is open,
// count as spelled right. A word with hyphens inside is right when it stands in the
// dictionary or when each part between its hyphens is right.
bool wordSpelledWrong(const QString& word);

enum class LearnResult {
    Learned,
    NoUserDictionary,  // no user dictionary file is known
    NotWritten,        // the file could not be appended to, or the word cannot be one line
};
// Appends the word as one line to the user dictionary; it counts as spelled right
// at once. A word with a line break or another control character, or with a
// character the encoding cannot hold, is not written.
LearnResult learnWord(const QString& word);
// The message for a word that was not learned; empty for Learned.
QString learnFailureMessage(LearnResult result);

// The dialog's "+": learns the word (with a message when that fails), gives the
// current word of the walked field the text colour, moves the run to the word in
// front of it and lets the run go on.
void addWord(const QString& word);

// Fills MagicSpeller_wordSuggestions with at most MagicSpeller_maxSuggestions
// words, best (lowest edit distance) first, ties in the order found. Does nothing
// for an empty word or while no dictionary is open.
void getSuggestions(const QString& word);
// Appends the scored candidates of one bucket ("userWords", or a word-list group
// such as "letters_7") to initialSuggestions.
void getSuggestionsSearchCriteria(const QString& word, const QString& bucket);
// The Levenshtein distance; letter case counts.
int EditDistance(const QString& a, const QString& b);
// Whether the text's first character counts as an upper-case letter.
bool MagicSpeller_isUppercase(const QString& text);

// Resets the module state (no dictionary, empty lists) at the start and end of the program.
void finalize();

} // namespace speller
