#pragma once
// What the question window's media commands and the picture-and-video and
// teach-text windows share.
#include "toolkit/controls.h"

#include <QString>

#include <functional>

class frmMain;

namespace editor::media {

inline const QString kPicturesFolder = QStringLiteral("Pictures");
inline const QString kVideoFolder = QStringLiteral("Video");

// The picture the question names, read from the Pictures folder; nothing for an
// empty, refused, missing or unreadable name.
toolkit::Picture questionPicture(const QString& name);
// A picture file chosen by the student, wherever it lies; nothing when unreadable.
toolkit::Picture pictureFile(const QString& path);
// The path of the question's video in the Video folder; empty for a refused name.
QString questionVideo(const QString& name);

// Writes one column of the row the question window shows (Picture, Video) and
// commits; false when there is no stored row on show or the write was refused.
bool writeShownColumn(frmMain& w, const QString& column, const QString& value);

// Enables and presses the question window's Update, which writes its fields into
// the row shown and shows the question again as stored. Whether it was written.
bool pressUpdate(frmMain& w);
// Makes `change` to the question window's teach text and presses Update. Whether it
// was written; when not (said by Update), the teach text and its "T" are the row's
// again, so that a later Update of another field writes nothing of the change.
bool updateTeachText(frmMain& w, const std::function<void()>& change);

} // namespace editor::media
