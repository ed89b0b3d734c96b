/*
 * Gives the application folder, the parent of the executable's folder unless a test has set an
 * override, and builds the Resources path and other file paths from it.
 */
#include "toolkit/appfolder.h"

#include <QCoreApplication>
#include <QDir>

namespace toolkit {

namespace {
QString& overrideFolder()
{
    static QString folder;
    return folder;
}
} // namespace

QString appFolder()
{
    // An empty override counts as none set, so setting an empty path restores the executable-based
    // folder.
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    QDir exeDir(QCoreApplication::applicationDirPath());
    exeDir.cdUp();
    return exeDir.absolutePath();
}

QString resourcesFolder()
{
    return QDir(appFolder()).filePath(QStringLiteral("Resources"));
}

QString appFile(const QString& name)
{
    return QDir(appFolder()).filePath(name);
}

void setAppFolderForTests(const QString& path)
{
    overrideFolder() = path;
}

} // namespace toolkit
