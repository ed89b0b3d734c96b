#include "toolkit/pictures.h"
#include "toolkit/appfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>

namespace catalogue {

namespace {
// One slot per entry; filled by the first successful load and never emptied.
toolkit::Picture load(toolkit::Picture& slot, const char* fileName)
{
    if (slot)
        return slot;
    const QString folder = toolkit::resourcesFolder();
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return nullptr;
    // Opened as a file of its own: a reader given a name would try that name with
    // picture extensions added, and read "sunset.jpg" for "sunset".
    QFile file(QDir(folder).filePath(QString::fromUtf8(fileName)));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    QImageReader reader(&file);
    // Five pictures carry no extension: the format is told from the content.
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull())
        return nullptr;
    slot = std::make_shared<const QPixmap>(QPixmap::fromImage(image));
    return slot;
}
} // namespace

#define HALVORAN_DEFINE_PICTURE(name, file) \
    toolkit::Picture name()                 \
    {                                       \
        static toolkit::Picture slot;       \
        return load(slot, file);            \
    }
HALVORAN_PICTURES(HALVORAN_DEFINE_PICTURE)
#undef HALVORAN_DEFINE_PICTURE

const QList<Entry>& entries()
{
#define HALVORAN_ENTRY(name, file) Entry{#name, file, &name},
    static const QList<Entry> list{HALVORAN_PICTURES(HALVORAN_ENTRY)};
#undef HALVORAN_ENTRY
    return list;
}

toolkit::Picture byName(const QString& name)
{
    for (const Entry& e : entries())
        if (name == QLatin1String(e.name))
            return e.accessor();
    return nullptr;
}

} // namespace catalogue
