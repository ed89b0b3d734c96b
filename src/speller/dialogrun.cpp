/*
 * Runs the dialog spell check as a walk kept in the shared module state: the queue of fields, the
 * stripped text of its first field, and the current word's number, start and end. Each field is
 * walked from its last word to its first: startField puts the end at the text's length and the
 * number at the word count, and movePast steps both back past the word and the blank in front of
 * it. checkSpellingWithDialog goes on from that state until it meets a misspelled word that is not
 * ignored, and showWord puts it in the dialog and selects it in its field. Skip, ignore and
 * replace each move past the word and run the next step. An empty checkedStringText means that no
 * field is under way.
 */
#include "speller/dialogrun.h"

#include "speller/fieldcheck.h"
#include "speller/magicspeller.h"
#include "speller/magicspellerinterfacewnd.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

namespace speller {

namespace {

QTextEdit* fieldInProgress()
{
    // The field in progress is the queue's head; one whose widget has been destroyed gives
    // nullptr.
    const auto& queue = state().MagicSpeller_fieldsToCheck;
    return queue.isEmpty() ? nullptr : queue.first().data();
}

// Starts the walk of the first queued field at its last word.
void startField()
{
    ModuleState& s = state();
    const QTextEdit* field = fieldInProgress();
    // A destroyed field is walked as an empty text, so the next step drops it from the queue.
    s.checkedStringText = stripNonWordChars(field ? field->toPlainText() : QString());
    s.checkedStringWordEnd = int(s.checkedStringText.size());
    s.checkedStringWordNum = int(wordsOf(s.checkedStringText).size());
}

// The word in front of the current one becomes current.
void movePast()
{
    ModuleState& s = state();
    // The start less one skips the blank in front of the word: in "ab cd", at word 2 (end 5, start
    // 3), the end becomes 2 and the number 1, and the next step puts the start at 2 - 2 = 0.
    s.checkedStringWordEnd = s.checkedStringWordStart - 1;
    s.checkedStringWordNum -= 1;
}

void showWord(MagicSpellerInterfaceWnd* dialog)
{
    ModuleState& s = state();
    if (dialog) {
        dialog->gLoadingLst = true;
        dialog->theWordEF->setText(s.thisWord);
        // The 21 characters before the word, the word and up to 19 after it.
        const int from = qMax(s.checkedStringWordStart - 21, 0);
        const int count = qMin(int(s.thisWord.size()) + 40, int(s.checkedStringText.size()));
        dialog->contextFld->setText(QStringLiteral("...") + s.checkedStringText.mid(from, count) + QStringLiteral("..."));
        getSuggestions(s.thisWord);
        dialog->suggestionsLst->clear();
        // The list is never empty: without suggestions it shows a placeholder row.
        if (s.MagicSpeller_wordSuggestions.isEmpty())
            dialog->suggestionsLst->addItem(QStringLiteral("no suggestions"));
        else
            dialog->suggestionsLst->addItems(s.MagicSpeller_wordSuggestions);
        // A new word starts with no suggestion chosen, whatever the list had.
        dialog->suggestionsLst->chooseNone();
        dialog->gLoadingLst = false;
        dialog->toggleControlEnable(true);
        // Replace follows the field: it may be one that cannot be edited.
        dialog->replacementEF_SelChange();
    }
    if (QTextEdit* field = fieldInProgress())
        selectQuietly(field, s.checkedStringWordStart, s.checkedStringWordStart + int(s.thisWord.size()));
}

} // namespace

void MagicSpeller_checkSpelling()
{
    state().checkSpellingWithDialog = &checkSpellingWithDialog;
    MagicSpellerInterfaceWnd::ref();
}

void checkSpellingWithDialog()
{
    ModuleState& s = state();
    MagicSpellerInterfaceWnd* dialog = MagicSpellerInterfaceWnd::openInstance();
    // Without the dictionary database nothing is walked; the progress is only shown and hidden
    // again.
    if (s.MagicSpellerDB) {
        if (dialog)
            dialog->toggleProgress(true);
        auto& queue = s.MagicSpeller_fieldsToCheck;
        if (!queue.isEmpty()) {
            if (dialog) {
                // The controls stay disabled during the search; showWord enables them again once a
                // word is found.
                dialog->toggleControlEnable(false);
                dialog->replacementEF->clear();
            }
            if (s.checkedStringText.isEmpty())
                startField();
            QStringList words = wordsOf(s.checkedStringText);
            bool found = false;
            for (;;) {
                // A number from 1 to the word count is a word still to look at; anything else
                // means the field is done.
                if (s.checkedStringWordNum > 0 && s.checkedStringWordNum <= words.size()) {
                    s.thisWord = words.at(s.checkedStringWordNum - 1);
                    // Walking back, the end is known, so the start is the end less the word's
                    // length.
                    s.checkedStringWordStart = s.checkedStringWordEnd - int(s.thisWord.size());
                    if (wordSpelledWrong(s.thisWord) && !ignoringWord(s.thisWord)) {
                        found = true;
                        break;
                    }
                    movePast();
                } else {
                    // A finished field leaves the queue and the next starts at its last word; an
                    // empty queue ends the run.
                    queue.removeFirst();
                    if (queue.isEmpty()) {
                        s.checkedStringText.clear();
                        break;
                    }
                    startField();
                    words = wordsOf(s.checkedStringText);
                }
            }
            if (found)
                showWord(dialog);
        }
        // Reached both when no field was queued and when the walk has just used up the queue.
        if (queue.isEmpty()) {
            s.checkedStringText.clear();
            if (dialog)
                dialog->completeSpelling();
        }
    }
    if (dialog)
        dialog->toggleProgress(false);
}

void skipWord()
{
    movePast();
    checkSpellingWithDialog();
}

void ignoreWord()
{
    // Appended even when already listed; ignoringWord ignores letter case, so the word in any case
    // is passed over from now on.
    state().ignoreList.append(state().thisWord);
    movePast();
    checkSpellingWithDialog();
}

void replaceWord(const QString& replacement)
{
    ModuleState& s = state();
    // Nothing is moved either: the word stays current and the dialog keeps it on show.
    if (!currentFieldEditable())
        return;
    QTextEdit* field = fieldInProgress();
    QuietChange quiet;
    QTextDocument* document = field->document();
    // characterCount includes the closing paragraph separator, so one less is the text's length;
    // both ends are held to it in case the field changed after it was stripped.
    const int length = int(document->characterCount()) - 1;
    const int start = qBound(0, s.checkedStringWordStart, length);
    const int end = qBound(start, s.checkedStringWordStart + int(s.thisWord.size()), length);
    colourNormal(document, start, end);
    // An edit of the field like any other: the question window sees its text change.
    QTextCursor cursor(document);
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    // The replacement takes the replaced text's format without its colour, so it goes in
    // uncoloured.
    QTextCharFormat format = cursor.charFormat();
    format.clearForeground();
    cursor.insertText(replacement, format);
    selectQuietly(field, cursor.position(), cursor.position());
    // Only positions in front of the word are still to be walked, and the replacement moves none
    // of them, so the walk goes on in the old text whatever the replacement's length.
    movePast();
    checkSpellingWithDialog();
}

bool ignoringWord(const QString& word)
{
    for (const QString& ignored : state().ignoreList)
        if (ignored.compare(word, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void endSpellCheck()
{
    // With the text cleared too, the next run starts from startField.
    state().MagicSpeller_fieldsToCheck.clear();
    state().checkedStringText.clear();
}

bool currentFieldEditable()
{
    const QTextEdit* field = fieldInProgress();
    return field && !field->isReadOnly();
}

} // namespace speller
