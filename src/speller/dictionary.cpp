/*
 * Reads a dictionary's word lists and the user dictionary into WordList objects. readWordLists
 * decodes every item of the container, splits it with lines() and appends each word with its
 * lower-cased form; a word met in several lists shares one pair of strings. Only lists named
 * "_start" fill their lookup set, while the user dictionary, left indexed by default, fills its
 * set as well.
 */
#include "speller/dictionary.h"

#include <QFile>

namespace speller {

void WordList::append(const QString& word)
{
    QString folded = word.toLower();
    if (folded == word)
        folded = word; // share the text instead of holding it twice
    append(word, folded);
}

void WordList::append(const QString& word, const QString& lowerCased)
{
    words.append(word);
    lower.append(lowerCased);
    // A list that is not indexed keeps its words and lower-cased forms but no set to look them up
    // in.
    if (indexed)
        lookup.insert(lowerCased);
}

Dictionary::Dictionary(std::unique_ptr<DictionaryContainer> container)
    : m_container(std::move(container))
{
}

QStringList Dictionary::lines(const QString& text)
{
    QStringList result;
    qsizetype start = 0;
    const qsizetype n = text.size();
    // i runs to n itself, so a last line without a line break is taken; the empty piece between CR
    // and LF is dropped.
    for (qsizetype i = 0; i <= n; ++i) {
        if (i == n || text.at(i) == QLatin1Char('\n') || text.at(i) == QLatin1Char('\r')) {
            if (i > start)
                result.append(text.mid(start, i - start));
            start = i + 1;
        }
    }
    return result;
}

void Dictionary::readWordLists(const TextEncoding& encoding)
{
    // Reading again starts afresh: no list is kept from an earlier read.
    m_lists.clear();
    // Every word stands in a "_start" and in an "_end" list: one text serves both.
    QHash<QString, QPair<QString, QString>> seen;
    // The container's items are counted from 1.
    for (int i = 1; i <= m_container->count(); ++i) {
        const QString name = m_container->name(i);
        if (name.contains(QLatin1Char('=')))
            continue; // a marker item: its name is its content
        WordList& list = m_lists[name];
        // Set before the first append, which looks at it.
        list.indexed = name.endsWith(QLatin1String("_start"));
        const QStringList words = lines(encoding.decode(m_container->item(name)));
        list.words.reserve(words.size());
        list.lower.reserve(words.size());
        if (list.indexed)
            list.lookup.reserve(words.size());
        for (const QString& word : words) {
            auto it = seen.constFind(word);
            if (it == seen.constEnd()) {
                QString folded = word.toLower();
                if (folded == word)
                    folded = word;
                it = seen.insert(word, {word, folded});
            }
            list.append(it->first, it->second);
        }
    }
}

const WordList* Dictionary::list(const QString& name) const
{
    const auto it = m_lists.constFind(name);
    return it == m_lists.constEnd() ? nullptr : &*it;
}

void Dictionary::readUserWords(const QString& path, const TextEncoding& encoding)
{
    // Emptied first, so an unreadable file leaves no words from an earlier read.
    m_userWords = WordList();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    for (const QString& word : lines(encoding.decode(file.readAll())))
        m_userWords.append(word);
}

} // namespace speller
