#pragma once
#include "rules/dictionarycontainer.h"
#include "rules/textencoding.h"

#include <QHash>
#include <QString>
#include <QStringView>

#include <memory>
#include <vector>

namespace speller {

// The lines of one word list (or of the user dictionary) held in memory: the words
// as stored, in the order of their lines, with their lower-cased forms, and for
// the lists that lookups read an index of those forms. The words stay inside the
// list's text; a list keeps only their places.
class WordList {
public:
    explicit WordList(bool indexed = true) : m_indexed(indexed) { }

    // The non-empty lines of the text, whose lower-cased copy is `lowerText`;
    // CR, LF and CR LF all end a line.
    void assign(const QString& text, const QString& lowerText);
    // One more line at the end.
    void append(const QString& word);

    qsizetype size() const { return qsizetype(m_words.size()); }
    QStringView word(qsizetype i) const { return m_words[size_t(i)].in(m_text); }
    QStringView lower(qsizetype i) const { return m_words[size_t(i)].lowerIn(m_lower); }
    // Whether a line's lower-cased form is this text (indexed lists only).
    bool holds(QStringView lowerCased) const;

private:
    struct Place {
        quint32 start, length, lowerStart, lowerLength;
        QStringView in(const QString& t) const { return QStringView(t).mid(start, length); }
        QStringView lowerIn(const QString& t) const { return QStringView(t).mid(lowerStart, lowerLength); }
    };
    void addPlace(size_t index);
    void rehash(size_t capacity);

    bool m_indexed;
    QString m_text;
    QString m_lower;
    std::vector<Place> m_words;
    std::vector<quint32> m_slots; // open addressing: word number + 1, 0 for free
};

// The opened dictionary. The word lists are read once, when the dictionary is
// opened; the user dictionary's words are kept beside their file, which is only
// ever appended to, so that a learned word counts at once without a file being
// read again. A lookup is then an index look-up instead of a scan of two files.
class Dictionary {
public:
    explicit Dictionary(std::unique_ptr<DictionaryContainer> container);

    const DictionaryContainer& container() const { return *m_container; }

    // Reads every item of the container but the encoding marker as a word list in
    // this encoding. Only the "_start" lists, which lookups read, are indexed.
    void readWordLists(const TextEncoding& encoding);
    // The word list of this name; nullptr when the container has no such item.
    const WordList* list(const QString& name) const;
    // The "_start" list for a word of this length whose lower-cased first character
    // has this code; nullptr when the container has none.
    const WordList* startList(qsizetype length, uint firstCode) const;

    // Reads the user dictionary file; an unreadable file leaves it empty.
    void readUserWords(const QString& path, const TextEncoding& encoding);
    const WordList& userWords() const { return m_userWords; }
    // Records a word that has just been appended to the user dictionary file.
    void addUserWord(const QString& word) { m_userWords.append(word); }

private:
    std::unique_ptr<DictionaryContainer> m_container;
    QHash<QString, WordList> m_lists;
    const WordList* m_startLists[16][3] = {}; // by length (2 to 15, 15 for longer) and range
    WordList m_userWords;
};

} // namespace speller
