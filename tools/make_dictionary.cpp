// Makes the spelling dictionary "MagicSpeller SCOWL-6 base dict" from word lists
// of one word a line (UTF-8, as Debian's scowl lists are), and from the terms of
// a book's glossary when a question database is given:
//   make_dictionary <output file> [--glossary <question database>] <word list>...
// Every distinct word of two or more characters goes into the list of its length
// and the range of its first letter, and into the list of its length and the range
// of its last letter; each list is sorted, lower-cased text first. The dictionary
// names its encoding, utf-8.
//
// The glossary's terms are the book's own technical words (a name such as "Mohs
// scale" or "El Nino" that no general word list holds), spelt as the book defines
// them; their words join the dictionary. The definitions do not: they are running
// text, whose slips would become right words.
#include "rules/dictionarycontainer.h"
#include "rules/wordlists.h"
#include "rules/wordrule.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QList>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cstdio>

namespace {
uint codeOf(const QString& character) { return character.isEmpty() ? 0 : character.toUcs4().value(0); }

// A word that a spell-checking field can hand over: two or more characters, none
// of which separates words there (a list entry such as "e.g." or "'tis" can never be
// asked, so it would only take room).
bool canBeAsked(const QString& word)
{
    if (word.size() < 2 || word.contains(QLatin1Char('\t')))
        return false;
    return !speller::wordrule::blankSeparators(word).contains(QLatin1Char(' '));
}

// The words of the glossary's terms, split as a field splits them. False when the
// database cannot be read.
bool readGlossaryTerms(const QString& path, QSet<QString>* words)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* statement = nullptr;
    bool ok = sqlite3_prepare_v2(db, "select terms from Terms", -1, &statement, nullptr) == SQLITE_OK;
    int step = SQLITE_DONE;
    while (ok && (step = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const QString term = speller::wordrule::blankSeparators(QString::fromUtf8(text ? text : ""));
        for (const QString& word : term.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (canBeAsked(word))
                words->insert(speller::wordrule::lookupForm(word));
    }
    ok = ok && step == SQLITE_DONE;
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return ok;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments();
    QString glossary;
    if (args.size() > 3 && args.at(2) == QLatin1String("--glossary")) {
        glossary = args.at(3);
        args.remove(2, 2);
    }
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: make_dictionary <output file> [--glossary <question database>] <word list>...\n");
        return 2;
    }
    QSet<QString> words;
    for (qsizetype i = 2; i < args.size(); ++i) {
        QFile file(args.at(i));
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(args.at(i)));
            return 1;
        }
        const QString text = QString::fromUtf8(file.readAll());
        for (QStringView line : QStringView(text).split(QLatin1Char('\n'))) {
            const QString word = speller::wordrule::lookupForm(line.trimmed().toString());
            if (canBeAsked(word))
                words.insert(word);
        }
    }
    qsizetype glossaryWords = 0;
    if (!glossary.isEmpty()) {
        QSet<QString> terms;
        if (!readGlossaryTerms(glossary, &terms)) {
            std::fprintf(stderr, "cannot read the glossary of %s\n", qPrintable(glossary));
            return 1;
        }
        QSet<QString> known;
        for (const QString& word : std::as_const(words))
            known.insert(word.toLower());
        for (const QString& word : std::as_const(terms))
            if (!known.contains(word.toLower())) {
                words.insert(word);
                ++glossaryWords;
            }
    }
    if (words.isEmpty()) {
        std::fprintf(stderr, "no words read\n");
        return 1;
    }

    QHash<QString, QStringList> lists;
    for (const QString& word : std::as_const(words)) {
        const QString lower = word.toLower();
        const QString group = speller::wordlists::group(word.size());
        lists[speller::wordlists::startList(group, codeOf(lower.left(lower.at(0).isHighSurrogate() ? 2 : 1)))].append(word);
        const bool pair = lower.size() > 1 && lower.back().isLowSurrogate();
        lists[speller::wordlists::endList(group, codeOf(lower.right(pair ? 2 : 1)))].append(word);
    }

    QList<speller::DictionaryContainer::Item> items;
    items.append({speller::wordlists::encodingItem(QStringLiteral("utf-8")), QByteArray()});
    QStringList groups;
    for (int n = 2; n <= 15; ++n)
        groups << speller::wordlists::group(n);
    const QStringList ranges = {QStringLiteral("_a_e"), QStringLiteral("_f_o"), QStringLiteral("_p_z")};
    for (const QString& group : groups) {
        for (const char* kind : {"_start", "_end"}) {
            for (const QString& range : ranges) {
                const QString name = group + range + QLatin1String(kind);
                QList<QPair<QString, QString>> list; // lower-cased, as written
                for (const QString& word : lists.value(name))
                    list.append({word.toLower(), word});
                std::sort(list.begin(), list.end());
                QByteArray bytes;
                for (const auto& entry : std::as_const(list))
                    bytes += entry.second.toUtf8() + '\n';
                items.append({name, bytes});
            }
        }
    }
    QString error;
    if (!speller::DictionaryContainer::write(args.at(1), items, &error)) {
        std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(args.at(1)), qPrintable(error));
        return 1;
    }
    std::printf("%lld words (%lld from the glossary alone) in %lld lists\n", qlonglong(words.size()),
                qlonglong(glossaryWords), qlonglong(items.size() - 1));
    return 0;
}
