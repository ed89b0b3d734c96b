#pragma once
#include <QString>

namespace toolkit {

// The application's folder: the parent of the folder that holds the executable.
// Everything the program reads (database, pictures, videos, dictionary, start sound)
// lies in it; "Resources" is its child, beside the executable's folder.
QString appFolder();
QString resourcesFolder();
// A file or folder directly inside the application's folder.
QString appFile(const QString& name);

// Tests build a temporary application folder and point the program at it.
void setAppFolderForTests(const QString& path);

} // namespace toolkit
