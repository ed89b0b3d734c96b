#pragma once
// Files the database names by a bare file name (a question's picture or video):
// looked up inside their own folder of the application folder, never outside it.
#include <QImage>
#include <QString>

namespace toolkit {

// The path of `name` inside the folder `folder` of the application folder ("Pictures",
// "Video"; the folder is found whatever the letter case of its name on disk). The name
// must be a single file name: a separator, "..", an absolute name or one that resolves
// outside the folder is refused with an empty result, as is an empty name. The file
// itself need not exist.
QString fileInFolder(const QString& folder, const QString& name);

// Reads the picture at `path`: the file is opened by us and its format told from its
// content (some pictures carry no extension, or a wrong one). A missing, unreadable or
// damaged file, or an empty path, gives a null picture. A picture with an orientation
// tag (a photo from a camera) is turned as the tag says, on screen and in print alike.
QImage readPicture(const QString& path);

} // namespace toolkit
