// Spelling suggestions: candidates from the user dictionary and from the word
// lists of the word's length, one less and one more that share its first or its
// last few letters, ranked by edit distance, ties in the order found.
#include "speller/magicspeller.h"
#include "rules/wordrule.h"
#include "rules/wordlists.h"

#include <algorithm>
#include <vector>

namespace speller {

namespace {
const QString kUserWords = QStringLiteral("userWords");

// How many letters at the start or the end a candidate shares with a word of
// `length` characters: a third of it, rounded, at least 1.
int matchLength(qsizetype length)
{
    return std::max(1, int(qRound(double(length) / 3.0)));
}

void addCandidates(const QString& word, const WordList* list, bool byStart, int n, const QString& letters,
                   bool upper, QStringList& entries)
{
    if (!list)
        return; // a dictionary without this list offers nothing from it
    for (qsizetype i = 0; i < list->size(); ++i) {
        const QStringView folded = list->lower(i);
        if ((byStart ? folded.left(n) : folded.right(n)) != letters)
            continue;
        QString candidate = list->word(i).toString();
        if (upper && !candidate.isEmpty())
            candidate[0] = candidate.at(0).toUpper();
        entries.append(QString::number(EditDistance(word, candidate)) + QLatin1Char('\t') + candidate);
    }
}
} // namespace

void getSuggestionsSearchCriteria(const QString& given, const QString& bucket)
{
    ModuleState& s = state();
    const QString word = wordrule::lookupForm(given);
    if (!s.MagicSpellerDB || word.isEmpty())
        return;
    const int n = matchLength(word.size());
    const QString prefix = word.left(n).toLower();
    const QString suffix = word.right(n).toLower();
    const QString lookupForm = word.toLower();
    const bool upper = MagicSpeller_isUppercase(word);
    const WordList* first = nullptr;
    const WordList* second = nullptr;
    if (bucket == kUserWords) {
        first = second = &s.MagicSpellerDB->userWords();
    } else {
        first = s.MagicSpellerDB->list(wordlists::startList(bucket, s.gDictEncoding.firstCode(lookupForm)));
        second = s.MagicSpellerDB->list(wordlists::endList(bucket, s.gDictEncoding.lastCode(lookupForm)));
    }
    addCandidates(word, first, true, n, prefix, upper, s.initialSuggestions);
    addCandidates(word, second, false, n, suffix, upper, s.initialSuggestions);
}

void getSuggestions(const QString& given)
{
    ModuleState& s = state();
    // The candidates are scored against the word as the lists spell it.
    const QString word = wordrule::lookupForm(given);
    if (word.isEmpty() || !s.MagicSpellerDB)
        return;
    s.MagicSpeller_wordSuggestions.clear();
    s.initialSuggestions.clear();
    if (s.MagicSpeller_maxSuggestions < 1)
        s.MagicSpeller_maxSuggestions = 5;
    const int max = s.MagicSpeller_maxSuggestions;
    // The user dictionary, the word's own length, one less, one more.
    const qsizetype length = word.size();
    getSuggestionsSearchCriteria(word, kUserWords);
    getSuggestionsSearchCriteria(word, wordlists::group(length));
    if (length > 2)
        getSuggestionsSearchCriteria(word, wordlists::group(std::min<qsizetype>(length - 1, 14)));
    if (length < 15)
        getSuggestionsSearchCriteria(word, wordlists::group(length + 1));
    if (s.initialSuggestions.isEmpty())
        return;
    // The lowest 2 x max scores.
    QList<int> entryScores;
    entryScores.reserve(s.initialSuggestions.size());
    for (const QString& entry : std::as_const(s.initialSuggestions))
        entryScores.append(QStringView(entry).left(entry.indexOf(QLatin1Char('\t'))).toInt());
    std::vector<int> kept(entryScores.cbegin(), entryScores.cend());
    const qsizetype keep = std::min<qsizetype>(qsizetype(kept.size()), 2 * qsizetype(max));
    std::partial_sort(kept.begin(), kept.begin() + keep, kept.end());
    kept.resize(keep);
    // For each kept score the first entry found with that score.
    for (const int score : kept) {
        const qsizetype at = entryScores.indexOf(score);
        if (at < 0)
            continue;
        const QString& entry = s.initialSuggestions.at(at);
        s.MagicSpeller_wordSuggestions.append(entry.mid(entry.indexOf(QLatin1Char('\t')) + 1));
        s.initialSuggestions.removeAt(at);
        entryScores.removeAt(at);
    }
    // Repeats go; the first of equal words (case counts) stays.
    QStringList& result = s.MagicSpeller_wordSuggestions;
    for (qsizetype i = result.size() - 1; i >= 1; --i) {
        for (qsizetype j = 0; j < i; ++j) {
            if (result.at(j) == result.at(i)) {
                result.removeAt(i);
                break;
            }
        }
    }
    if (result.size() > max)
        result.resize(max);
}

int EditDistance(const QString& a, const QString& b)
{
    const qsizetype m = b.size();
    if (a.isEmpty())
        return int(m);
    if (m == 0)
        return int(a.size());
    // One row of m + 1 numbers instead of a table.
    std::vector<int> row(size_t(m) + 1);
    for (qsizetype j = 0; j <= m; ++j)
        row[size_t(j)] = int(j);
    int value = 0;
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int left = int(i);
        const QChar ca = a.at(i - 1);
        for (qsizetype j = 1; j <= m; ++j) {
            const int cost = ca == b.at(j - 1) ? 0 : 1;
            value = std::min({row[size_t(j)] + 1, left + 1, row[size_t(j - 1)] + cost});
            row[size_t(j - 1)] = left;
            left = value;
        }
        row[size_t(m)] = left;
    }
    return value;
}

bool MagicSpeller_isUppercase(const QString& text)
{
    if (text.isEmpty())
        return false;
    const uint code = text.at(0).unicode();
    return (code >= 65 && code <= 90) || (code >= 132 && code <= 134) || (code >= 153 && code <= 155) || code == 165;
}

} // namespace speller
