#pragma once
#include <QChar>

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

} // namespace speller::wordrule
