// Makes the spelling dictionary "MagicSpeller SCOWL-6 base dict" from word lists
// of one word a line (UTF-8, as Debian's scowl lists are):
//   make_dictionary <output file> <word list>...
// Every distinct word of two or more characters goes into the list of its length
// and the range of its first letter, and into the list of its length and the range
// of its last letter; each list is sorted, lower-cased text first. The dictionary
// names its encoding, utf-8.
#include "rules/dictionarycontainer.h"
#include "rules/wordlists.h"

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
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: make_dictionary <output file> <word list>...\n");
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
            const QString word = line.trimmed().toString();
            // One word a line: a line with blanks inside is no word of ours.
            if (word.size() >= 2 && !word.contains(QLatin1Char(' ')) && !word.contains(QLatin1Char('\t')))
                words.insert(word);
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
    std::printf("%lld words in %lld lists\n", qlonglong(words.size()), qlonglong(items.size() - 1));
    return 0;
}
