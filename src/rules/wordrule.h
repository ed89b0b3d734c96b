#pragma once
#include <QChar>
#include <QString>

// Which characters end a word. The spell-checking fields turn each of them into one
// blank before they split a text into words, and the dictionary maker leaves out
// any entry that holds one, since no word of a field can.
namespace speller::wordrule {

// The punctuation that ends a word. The set is one of characters, not of codes:
// with a Unicode dictionary the codes of the Mac OS Roman marks (¿ ¡ … · ‚ „) would
// name letters such as À and á.
inline bool endsAWord(QChar c)
{
    switch (c.unicode()) {
    case '!': case '"': case '(': case ')': case ',': case '.': case '/':
    case ':': case ';': case '<': case '>': case '?':
    case '[': case '\\': case ']': case '{': case '|': case '}': case '~':
    case 0x00BF: // inverted question mark
    case 0x00A1: // inverted exclamation mark
    case 0x2026: // ellipsis
    case 0x00B7: // middle dot
    case 0x201A: // low single quote
    case 0x201E: // low double quote
    // Text pasted from a word processor quotes with these; none of them stands
    // inside a word.
    case 0x201C: // left double quote
    case 0x201D: // right double quote
    case 0x2018: // left single quote
        return true;
    default:
        return false;
    }
}

// The straight apostrophe and the typographic one (the right single quote), which
// word processors put in its place. Either stands inside a word ("don't",
// "Earth’s") and is a quote mark at a word's edge ('hello', ‘single’).
inline bool isApostrophe(QChar c)
{
    return c == QLatin1Char('\'') || c == QChar(0x2019);
}

// A quote mark of either kind: straight, typographic or low.
inline bool isQuote(QChar c)
{
    switch (c.unicode()) {
    case '"': case '\'': case 0x2018: case 0x2019: case 0x201A: case 0x201C: case 0x201D: case 0x201E:
        return true;
    default:
        return false;
    }
}

// A line break of a field: Return types a new paragraph, which the field's plain
// text gives as a line feed.
inline bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar::ParagraphSeparator
        || c == QChar::LineSeparator;
}

// Whether the character at offset i of a text separates words: a line break, a
// mark that ends a word, or an apostrophe that does not stand between two letters
// or digits (a quote around a word, or an apostrophe that opens or closes it).
inline bool separatesWords(const QString& text, qsizetype i)
{
    const QChar c = text.at(i);
    if (isLineBreak(c) || endsAWord(c))
        return true;
    if (!isApostrophe(c))
        return false;
    return i == 0 || i + 1 >= text.size() || !text.at(i - 1).isLetterOrNumber() || !text.at(i + 1).isLetterOrNumber();
}

// The text with every character that separates words turned into one blank, so
// that an offset into the result is the same offset into the text.
inline QString blankSeparators(const QString& text)
{
    QString stripped = text;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (separatesWords(text, i))
            stripped[i] = QLatin1Char(' ');
    return stripped;
}

// The form of a word that is looked up or learned: the typographic apostrophe
// counts as the straight one, which the word lists hold. The field's own text keeps
// what the student typed.
inline QString lookupForm(const QString& word)
{
    QString form = word;
    form.replace(QChar(0x2019), QLatin1Char('\''));
    return form;
}

} // namespace speller::wordrule
