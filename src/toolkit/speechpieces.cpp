#include "toolkit/speechpieces.h"

#include <QTextBoundaryFinder>

#include <algorithm>

namespace toolkit::speechengine {

namespace {

bool pronounceable(QStringView s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

bool endsSentence(QChar c) { return QStringView(u".!?;:").contains(c); }

// Where a piece that begins at `from` and has no blank to end at is cut: at `limit`
// when a character ends there, else where the character across it begins (a letter
// is never parted from its accent, nor a character from the other half of its
// surrogate pair), or, for one character longer than a piece, where it ends. A
// character begins at `from`, and whether one ends at `limit` is seen from the
// characters next to it: only those are looked at, so that cutting a long text
// costs no more than reading it.
qsizetype characterEnd(const QString& text, qsizetype from, qsizetype limit)
{
    const qsizetype reach = std::min(text.size(), limit + 2);
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text.constData() + from, reach - from);
    characters.setPosition(limit - from);
    if (characters.isAtBoundary())
        return limit;
    if (const qsizetype before = characters.toPreviousBoundary(); before > 0)
        return from + before;
    QTextBoundaryFinder rest(QTextBoundaryFinder::Grapheme, text.constData() + from, text.size() - from);
    rest.setPosition(limit - from);
    const qsizetype after = rest.toNextBoundary();
    return after < 0 ? text.size() : from + after;
}

// Where the sentence that begins at `from` ends (one past its last character), or,
// when it is longer than `longest`, where it is cut.
qsizetype pieceEnd(const QString& text, qsizetype from, qsizetype longest)
{
    const qsizetype n = text.size();
    const qsizetype limit = std::min(n, from + longest);
    for (qsizetype i = from; i < limit; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\n'))
            return i + 1;
        if (endsSentence(c) && i + 1 < n && text[i + 1].isSpace())
            return i + 1;
    }
    if (limit == n)
        return n;
    for (qsizetype i = limit - 1; i > from + longest / 3; --i)
        if (text[i] == QLatin1Char(',') && text[i + 1].isSpace())
            return i + 1;
    for (qsizetype i = limit - 1; i > from; --i)
        if (text[i].isSpace())
            return i;
    return characterEnd(text, from, limit);
}

} // namespace

QStringList piecesOf(const QString& text)
{
    QStringList pieces;
    QString pending;
    for (qsizetype from = 0; from < text.size();) {
        const qsizetype end = pieceEnd(text, from, pieces.isEmpty() ? kFirstPiece : kLongestPiece);
        pending += QStringView(text).mid(from, end - from);
        from = end;
        if (pronounceable(pending) && pronounceable(QStringView(text).mid(from))) {
            pieces.append(pending);
            pending.clear();
        }
    }
    if (!pending.isEmpty())
        pieces.append(pending);
    return pieces;
}

Join joinOf(QStringView before, QStringView after)
{
    if (before.isEmpty() || after.isEmpty() || before.back() == QLatin1Char('\n'))
        return Join::Apart;
    // A closing quote or bracket after the mark does not hide it.
    qsizetype last = before.size() - 1;
    while (last > 0 && (before[last] == QLatin1Char('"') || before[last] == QLatin1Char('\'') ||
                        before[last].category() == QChar::Punctuation_Close ||
                        before[last].category() == QChar::Punctuation_FinalQuote))
        --last;
    if (QStringView(u".!?;:,").contains(before[last]) && after.front().isSpace())
        return Join::Pause;
    return Join::Word;
}

namespace {

// Longer than any word flite pronounces as one: a run of characters it spells.
constexpr qsizetype kLongestWord = 30;

} // namespace

QStringList firstWordsOf(QStringView piece, int count)
{
    QStringList words;
    for (qsizetype from = 0; words.size() < count;) {
        while (from < piece.size() && piece[from].isSpace())
            ++from;
        qsizetype to = from;
        while (to < piece.size() && !piece[to].isSpace())
            ++to;
        if (to == from || to - from > kLongestWord)
            break;
        words << piece.mid(from, to - from).toString();
        from = to;
    }
    return words;
}

QStringList lastWordsOf(QStringView piece, int count)
{
    QStringList words;
    for (qsizetype to = piece.size(); words.size() < count;) {
        while (to > 0 && piece[to - 1].isSpace())
            --to;
        qsizetype from = to;
        while (from > 0 && !piece[from - 1].isSpace())
            --from;
        if (to == from || to - from > kLongestWord)
            break;
        words.prepend(piece.mid(from, to - from).toString());
        to = from;
    }
    return words;
}

} // namespace toolkit::speechengine
