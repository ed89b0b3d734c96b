/*
 * Reads and writes a one-file container of named byte items: a magic line, a line with the item
 * count, one "name, tab, size" line per item, then the items' bytes back to back in index order.
 * open() checks every part of that layout and gives nullptr on any mismatch or on trailing bytes;
 * write() builds the same header and replaces the file through QSaveFile. Items are found by
 * 1-based position or by first matching name.
 */
#include "rules/dictionarycontainer.h"

#include <QFile>
#include <QSaveFile>

namespace speller {

namespace {
const QByteArray kMagic = QByteArrayLiteral("MagicSpeller container 1");

// The next line of the header from `pos`, without its line feed; false at the end.
bool nextLine(const QByteArray& data, qsizetype& pos, QByteArray* line)
{
    // Only a line ended by a line feed counts; item bodies are read by size, never through this.
    const qsizetype end = data.indexOf('\n', pos);
    if (end < 0)
        return false;
    *line = data.mid(pos, end - pos);
    pos = end + 1;
    return true;
}
} // namespace

std::unique_ptr<DictionaryContainer> DictionaryContainer::open(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray data = file.readAll();
    qsizetype pos = 0;
    QByteArray line;
    if (!nextLine(data, pos, &line) || line != kMagic || !nextLine(data, pos, &line))
        return nullptr;
    bool ok = false;
    const qlonglong count = line.toLongLong(&ok);
    // Each index line takes at least one byte, so a count above the file size cannot be valid and
    // is refused before the loop.
    if (!ok || count < 0 || count > data.size())
        return nullptr;
    QList<QPair<QString, qlonglong>> index;
    for (qlonglong i = 0; i < count; ++i) {
        if (!nextLine(data, pos, &line))
            return nullptr;
        // The last tab separates name from size; write() refuses names holding a tab.
        const qsizetype tab = line.lastIndexOf('\t');
        if (tab < 0)
            return nullptr;
        const qlonglong size = line.mid(tab + 1).toLongLong(&ok);
        if (!ok || size < 0)
            return nullptr;
        index.append({QString::fromUtf8(line.left(tab)), size});
    }
    auto container = std::unique_ptr<DictionaryContainer>(new DictionaryContainer);
    container->m_path = path;
    for (const auto& [name, size] : index) {
        // Each body must fit in the bytes left: with 100 bytes left, a size of 120 rejects the
        // file.
        if (size > data.size() - pos)
            return nullptr;
        container->m_items.append({name, data.mid(pos, size)});
        pos += size;
    }
    // Bytes beyond the last item make the file invalid.
    if (pos != data.size())
        return nullptr;
    return container;
}

bool DictionaryContainer::write(const QString& path, const QList<Item>& items, QString* error)
{
    QByteArray header = kMagic + '\n' + QByteArray::number(items.size()) + '\n';
    for (const Item& item : items) {
        // A tab or line break in a name would split its header line, and open() would then refuse
        // the file.
        if (item.first.contains(QLatin1Char('\t')) || item.first.contains(QLatin1Char('\n'))
            || item.first.contains(QLatin1Char('\r'))) {
            if (error)
                *error = QStringLiteral("item name with a tab or line break: ") + item.first;
            return false;
        }
        header += item.first.toUtf8() + '\t' + QByteArray::number(item.second.size()) + '\n';
    }
    // The target is replaced only when commit() succeeds, so a failed write leaves the old file in
    // place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    file.write(header);
    for (const Item& item : items)
        file.write(item.second);
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

QString DictionaryContainer::name(int position) const
{
    // Positions run from 1 to count(); any other gives an empty name.
    return position >= 1 && position <= count() ? m_items.at(position - 1).first : QString();
}

bool DictionaryContainer::contains(const QString& name) const
{
    for (const Item& item : m_items)
        if (item.first == name)
            return true;
    return false;
}

QByteArray DictionaryContainer::item(const QString& name) const
{
    // An absent name and an empty item both give an empty array; contains() tells them apart.
    for (const Item& item : m_items)
        if (item.first == name)
            return item.second;
    return QByteArray();
}

} // namespace speller
