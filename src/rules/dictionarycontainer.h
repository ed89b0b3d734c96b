#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>

namespace speller {

// The dictionary file: one file holding a flat set of named items, each a block of
// bytes (a word list in the dictionary's encoding, or an empty marker item).
//
// Layout: the line "MagicSpeller container 1", the number of items on a line, then
// for each item a line "<name><TAB><size in bytes>", then the items' bytes one
// after the other in the same order. Names are UTF-8 and hold no tab or line break.
class DictionaryContainer {
public:
    using Item = QPair<QString, QByteArray>;

    // Opens a container file; nullptr when the file cannot be read or is not a
    // container (a bad header, a size that runs past the end of the file).
    static std::unique_ptr<DictionaryContainer> open(const QString& path);
    // Writes a container with these items in this order; false with a reason when
    // it cannot (a name with a tab or line break, a file that cannot be written).
    static bool write(const QString& path, const QList<Item>& items, QString* error = nullptr);

    QString path() const { return m_path; }
    int count() const { return int(m_items.size()); }
    // The name of the item at position 1 to count(), in the container's order.
    QString name(int position) const;
    bool contains(const QString& name) const;
    // The bytes of the item of that name (exact name); empty when there is none.
    QByteArray item(const QString& name) const;

private:
    QString m_path;
    QList<Item> m_items;
};

} // namespace speller
