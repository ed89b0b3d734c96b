/*
 * Holds word lists in memory for lookups: each WordList keeps its text and a lower-cased copy,
 * with each line's place in both, and indexed lists add an open-addressing table of line numbers
 * hashed on the lower-cased form. Dictionary reads every container item into such lists once,
 * caches pointers to the "_start" lists by word length and range, and keeps the user words as an
 * indexed list that append() grows.
 */
#include "rules/dictionary.h"

#include "rules/wordlists.h"

#include <QFile>

#include <algorithm>

namespace speller {

void WordList::assign(const QString& text, const QString& lowerText)
{
    m_text = text;
    m_lower = lowerText;
    m_words.clear();
    m_slots.clear();
    // Lower-casing changes no line break and empties no line, so the lines of both
    // texts pair up one for one, even where a letter's lower case is longer.
    auto isBreak = [](QChar c) { return c == QLatin1Char('\n') || c == QLatin1Char('\r'); };
    // a walks the text and b its lower-cased copy separately, because a line's lower-cased form
    // can differ in length; runs of breaks are skipped, so empty lines give no entry.
    qsizetype a = 0, b = 0;
    const qsizetype n = m_text.size(), m = m_lower.size();
    while (true) {
        while (a < n && isBreak(m_text.at(a)))
            ++a;
        while (b < m && isBreak(m_lower.at(b)))
            ++b;
        if (a >= n || b >= m)
            break;
        qsizetype endA = a, endB = b;
        while (endA < n && !isBreak(m_text.at(endA)))
            ++endA;
        while (endB < m && !isBreak(m_lower.at(endB)))
            ++endB;
        m_words.push_back({quint32(a), quint32(endA - a), quint32(b), quint32(endB - b)});
        a = endA;
        b = endB;
    }
    if (m_indexed) {
        // At least twice as many slots as words, and never fewer than 16, so a probe always
        // reaches a free slot.
        rehash(std::max<size_t>(16, m_words.size() * 2));
    }
}

void WordList::append(const QString& word)
{
    const QString folded = word.toLower();
    const Place place{quint32(m_text.size()), quint32(word.size()), quint32(m_lower.size()), quint32(folded.size())};
    m_text += word + QLatin1Char('\n');
    m_lower += folded + QLatin1Char('\n');
    m_words.push_back(place);
    if (!m_indexed)
        return;
    // Keeps at least twice as many slots as words: with 16 slots the ninth word gives 16 < 18, so
    // rehash(36) makes 64 slots; otherwise the new word goes straight into the table.
    if (m_slots.size() < m_words.size() * 2)
        rehash(std::max<size_t>(16, m_words.size() * 4));
    else
        addPlace(m_words.size() - 1);
}

void WordList::rehash(size_t capacity)
{
    // Rounds up to a power of two so that masking with size - 1 replaces a modulo: 36 becomes 64.
    size_t size = 1;
    while (size < capacity)
        size <<= 1;
    m_slots.assign(size, 0);
    for (size_t i = 0; i < m_words.size(); ++i)
        addPlace(i);
}

void WordList::addPlace(size_t index)
{
    const size_t mask = m_slots.size() - 1;
    size_t at = qHash(m_words[index].lowerIn(m_lower)) & mask;
    // Linear probing; the table is kept at least twice the word count, so a free slot is always
    // found.
    while (m_slots[at] != 0)
        at = (at + 1) & mask;
    // Stored one higher so that 0 can mark a free slot.
    m_slots[at] = quint32(index) + 1;
}

bool WordList::holds(QStringView lowerCased) const
{
    // An unindexed list has no slots and answers false.
    if (m_words.empty() || m_slots.empty())
        return false;
    const size_t mask = m_slots.size() - 1;
    // Follows addPlace's probe sequence and stops at the first free slot; the argument must
    // already be lower-cased, since stored forms are compared exactly.
    for (size_t at = qHash(lowerCased) & mask; m_slots[at] != 0; at = (at + 1) & mask)
        if (lower(m_slots[at] - 1) == lowerCased)
            return true;
    return false;
}

Dictionary::Dictionary(std::unique_ptr<DictionaryContainer> container)
    : m_container(std::move(container))
    , m_userWords(true)
{
}

void Dictionary::readWordLists(const TextEncoding& encoding)
{
    m_lists.clear();
    // Container positions are 1-based; the first item of a name wins.
    for (int i = 1; i <= m_container->count(); ++i) {
        const QString name = m_container->name(i);
        if (name.contains(QLatin1Char('=')) || m_lists.contains(name))
            continue; // a marker item, whose name is its content; or a second item of a name
        const QString text = encoding.decode(m_container->item(name));
        WordList list(name.endsWith(QLatin1String("_start")));
        list.assign(text, text.toLower());
        m_lists.insert(name, std::move(list));
    }
    // The lists of the lookups, by length and range, found without making their names.
    const uint rangeCodes[3] = {'a', 'f', 'p'};
    // The pointers are taken only after the last insert into m_lists, since inserts may move
    // stored lists; a missing list stays nullptr.
    for (int length = 2; length <= 15; ++length)
        for (const uint code : rangeCodes)
            m_startLists[length][wordlists::rangeIndex(code)] = list(wordlists::startList(wordlists::group(length), code));
}

const WordList* Dictionary::list(const QString& name) const
{
    const auto it = m_lists.constFind(name);
    return it == m_lists.constEnd() ? nullptr : &*it;
}

const WordList* Dictionary::startList(qsizetype length, uint firstCode) const
{
    if (length < 2)
        return nullptr;
    // Lengths above 15 share the length-15 row: a 20-letter word looks in m_startLists[15].
    return m_startLists[std::min<qsizetype>(length, 15)][wordlists::rangeIndex(firstCode)];
}

void Dictionary::readUserWords(const QString& path, const TextEncoding& encoding)
{
    // Reset first, so a failed open leaves an empty indexed list, not the previous words.
    m_userWords = WordList(true);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QString text = encoding.decode(file.readAll());
    m_userWords.assign(text, text.toLower());
}

} // namespace speller
