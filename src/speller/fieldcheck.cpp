#include "speller/fieldcheck.h"

#include "speller/magicspeller.h"
#include "rules/wordrule.h"
#include "toolkit/dialogs.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <utility>
#include <vector>

namespace speller {

namespace {

int textLength(const QTextDocument* document)
{
    return int(document->characterCount()) - 1;
}

QTextCursor spanCursor(QTextDocument* document, int start, int end)
{
    const int length = textLength(document);
    start = qBound(0, start, length);
    end = qBound(start, end, length);
    QTextCursor cursor(document);
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    return cursor;
}

} // namespace

QuietChange::QuietChange()
    : m_was(state().gDisableInlineChecking)
{
    state().gDisableInlineChecking = true;
}

QuietChange::~QuietChange()
{
    state().gDisableInlineChecking = m_was;
}

// Line breaks, the marks that end a word and quote marks around a word (an
// apostrophe between two letters stays) become blanks, one for one.
QString stripNonWordChars(const QString& text)
{
    return wordrule::blankSeparators(text);
}

QStringList wordsOf(const QString& stripped)
{
    return stripped.split(QLatin1Char(' '), Qt::KeepEmptyParts);
}

WordSpan wordAround(const QString& text, int position)
{
    const int L = int(text.size());
    const int p = qBound(0, position, L);
    // A window of at most 40 characters around the position; it starts one
    // character before the 20 in front of the position.
    const int A = qMax(p - 20, 0);
    const int N = qMin(20, L - p) + p - A;
    const int W = qMax(A - 1, 0);
    // The whole text is turned into words before the window is cut from it: whether
    // an apostrophe is a quote depends on its neighbours, which a cut could hide.
    const QStringList words = wordsOf(stripNonWordChars(text).mid(W, N));

    int running = 0;
    int k = int(words.size());
    for (int i = 0; i < words.size(); ++i) {
        const int next = running + int(words.at(i).size()) + 1;
        if (next > p - A) {
            k = i;
            break;
        }
        running = next;
    }
    WordSpan span;
    span.start = W + running;
    span.length = k < words.size() ? int(words.at(k).size()) : 0;
    // The window stops one character short of the text's end: a last word that
    // runs to the end of the text gets its last letter back.
    if (k == words.size() - 1 && N < 40 && L > 0) {
        const ushort last = text.at(L - 1).unicode();
        if (last >= 65 && last <= 122)
            span.length += 1;
    }
    span.start = qMin(span.start, L);
    span.length = qBound(0, span.length, L - span.start);
    return span;
}

void getThisWord()
{
    ModuleState& s = state();
    QTextEdit* field = s.theField;
    if (!field)
        return;
    const QString text = field->toPlainText();
    const WordSpan span = wordAround(text, s.originPos);
    selectQuietly(field, span.start, span.start + span.length);
    s.thisWord = text.mid(span.start, span.length);
}

void colourNormal(QTextDocument* document, int start, int end)
{
    // Only the pieces that have a colour of their own lose it; the rest of their
    // look (typeface, size) stays.
    std::vector<std::pair<std::pair<int, int>, QTextCharFormat>> coloured;
    for (QTextBlock block = document->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int from = qMax(fragment.position(), start);
            const int to = qMin(fragment.position() + fragment.length(), end);
            QTextCharFormat format = fragment.charFormat();
            if (from >= to || !format.hasProperty(QTextFormat::ForegroundBrush))
                continue;
            format.clearForeground();
            coloured.push_back({{from, to}, format});
        }
    }
    if (coloured.empty())
        return;
    QTextCursor block(document);
    block.beginEditBlock();
    for (const auto& [span, format] : coloured)
        spanCursor(document, span.first, span.second).setCharFormat(format);
    block.endEditBlock();
}

void colourHilite(QTextDocument* document, int start, int end)
{
    QTextCharFormat format;
    format.setForeground(state().MagicSpeller_hiliteColor);
    spanCursor(document, start, end).mergeCharFormat(format);
}

void selectQuietly(QTextEdit* field, int start, int end)
{
    QuietChange quiet;
    field->setTextCursor(spanCursor(field->document(), start, end));
}

void typeInNormalColour(QTextEdit* field)
{
    if (!field || field->textCursor().hasSelection())
        return;
    QTextCharFormat format = field->currentCharFormat();
    format.clearForeground();
    field->setCurrentCharFormat(format);
}

void MagicSpeller_CMreplace(MenuCommand command, const QString& itemText)
{
    ModuleState& s = state();
    QuietChange quiet;
    QTextEdit* field = s.theField;
    if (!field)
        return;
    QTextCursor selection = field->textCursor();
    const int wordStart = selection.selectionStart();
    const int wordEnd = selection.selectionEnd();
    const int before = qBound(0, s.preCMselStart, textLength(field->document()));
    int caret = before;
    switch (command) {
    case MenuCommand::NoSuggestions:
    case MenuCommand::NoSpellingError:
        break;
    case MenuCommand::Learn: {
        const QString text = field->toPlainText();
        const QString word = text.mid(selection.selectionStart(), selection.selectionEnd() - selection.selectionStart());
        const LearnResult result = learnWord(word);
        if (result != LearnResult::Learned)
            toolkit::message(learnFailureMessage(result));
        colourNormal(field->document(), selection.selectionStart(), selection.selectionEnd());
        break;
    }
    case MenuCommand::Suggestion:
        // A field that cannot be edited is not changed behind the student's back:
        // the menu offers its suggestions disabled.
        if (!field->isReadOnly()) {
            QTextCharFormat format = selection.charFormat();
            format.clearForeground();
            selection.insertText(itemText, format);
            // The caret the student left follows the change of the text: one in front
            // of the word stays where it is, one behind it moves with the word's end,
            // and one in the word keeps its place in it, within the replacement.
            const int newLength = int(itemText.size());
            if (before >= wordEnd && before > wordStart)
                caret = before + newLength - (wordEnd - wordStart);
            else if (before > wordStart)
                caret = qMin(before, wordStart + newLength);
        }
        break;
    }
    s.preCMselStart = qBound(0, caret, textLength(field->document()));
    QTextCursor back(field->document());
    back.setPosition(s.preCMselStart);
    field->setTextCursor(back);
    typeInNormalColour(field);
}

void MagicSpeller_hiliteErrors()
{
    ModuleState& s = state();
    if (s.MagicSpeller_fieldsToCheck.isEmpty() || !s.MagicSpellerDB)
        return;
    QuietChange quiet;
    const QList<QPointer<QTextEdit>> fields = s.MagicSpeller_fieldsToCheck;
    for (QTextEdit* field : fields) {
        if (!field)
            continue;
        const QString text = field->toPlainText();
        if (text.isEmpty())
            continue;
        QTextDocument* document = field->document();
        // One step of the field's history: the colours come and go together.
        QTextCursor block(document);
        block.beginEditBlock();
        colourNormal(document, 0, int(text.size()));
        int D = 0;
        for (const QString& word : wordsOf(stripNonWordChars(text))) {
            if (wordSpelledWrong(word))
                colourHilite(document, D, D + int(word.size()));
            D += int(word.size()) + 1;
        }
        block.endEditBlock();
        QTextCursor end(document);
        end.movePosition(QTextCursor::End);
        field->setTextCursor(end);
        typeInNormalColour(field);
    }
    s.MagicSpeller_fieldsToCheck.clear();
}

} // namespace speller
