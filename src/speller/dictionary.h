#pragma once
#include "speller/dictionarycontainer.h"
#include "speller/textencoding.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <memory>

namespace speller {

// The lines of one word list (or of the user dictionary) as read into memory:
// the words as stored and in the order of their lines, their lower-cased forms in
// the same order, and the set of those forms for a lookup.
struct WordList {
    QStringList words;
    QStringList lower;
    QSet<QString> lookup; // only where lookups go: the "_start" lists and the user dictionary
    bool indexed = true;

    void append(const QString& word);
    void append(const QString& word, const QString& lowerCased);
    bool holds(const QString& lowerCased) const { return lookup.contains(lowerCased); }
};

// The opened dictionary. The word lists are read once, when the dictionary is
// opened; the user dictionary's words are kept beside their file, which is only
// ever appended to, so that a learned word counts at once without a file being
// read again. A lookup is then a set look-up instead of a scan of two files.
class Dictionary {
public:
    explicit Dictionary(std::unique_ptr<DictionaryContainer> container);

    const DictionaryContainer& container() const { return *m_container; }

    // Reads every item of the container but the encoding marker as a word list in
    // this encoding. Empty lines are dropped; CR, LF and CR LF all end a line.
    void readWordLists(const TextEncoding& encoding);
    // The word list of this name; nullptr when the container has no such item.
    const WordList* list(const QString& name) const;

    // Reads the user dictionary file; an unreadable file leaves it empty.
    void readUserWords(const QString& path, const TextEncoding& encoding);
    const WordList& userWords() const { return m_userWords; }
    // Records a word that has just been appended to the user dictionary file.
    void addUserWord(const QString& word) { m_userWords.append(word); }

    // Splits a text into its non-empty lines.
    static QStringList lines(const QString& text);

private:
    std::unique_ptr<DictionaryContainer> m_container;
    QHash<QString, WordList> m_lists;
    WordList m_userWords;
};

} // namespace speller
