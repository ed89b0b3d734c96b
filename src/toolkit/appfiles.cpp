#include "toolkit/appfiles.h"

#include "toolkit/appfolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace toolkit {

namespace {

// The child folder of `parent` named `name` without regard to letter case; the exact
// name is preferred when both spellings exist.
QString childFolder(const QString& parent, const QString& name)
{
    QDir dir(parent);
    if (QFileInfo(dir.filePath(name)).isDir())
        return dir.filePath(name);
    const QStringList folders = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& f : folders)
        if (f.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(f);
    return dir.filePath(name);
}

bool isBareName(const QString& name)
{
    if (name.trimmed().isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QChar(0)))
        return false;
    // "C:x" names a drive on some systems; a colon has no place in a name we look up.
    if (name.contains(QLatin1Char(':')))
        return false;
    return !QDir::isAbsolutePath(name);
}

} // namespace

QString fileInFolder(const QString& folder, const QString& name)
{
    if (!isBareName(folder) || !isBareName(name))
        return QString();
    const QString dirPath = childFolder(appFolder(), folder);
    const QString path = QDir(dirPath).filePath(name);
    // A link inside the folder may still point outside it: follow what exists.
    const QString realDir = QFileInfo(dirPath).canonicalFilePath();
    const QString realFile = QFileInfo(path).canonicalFilePath();
    if (!realFile.isEmpty()) {
        if (realDir.isEmpty() || !realFile.startsWith(realDir + QLatin1Char('/')))
            return QString();
    }
    return path;
}

QImage readPicture(const QString& path)
{
    if (path.isEmpty())
        return QImage();
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return QImage();
    // Given the open file, the reader does not try the name with extensions added.
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    // A photo stands as its orientation tag says (cameras store it on its side).
    reader.setAutoTransform(true);
    return reader.read();
}

} // namespace toolkit
