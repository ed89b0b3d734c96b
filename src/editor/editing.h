#pragma once
// What the edit-state handlers and the record commands of the question window
// share: the start of a pending change and the watch that starts one for edits
// that come without a key.

#include <QString>

#include <optional>

class frmMain;

namespace editor {

// A change was made to one of the eight question fields: while the questions are
// unlocked the buttons offer "Update" (LockStuff), while a new question is typed
// they offer "Save"; moving and leaving wait until it is written. While the
// questions are locked nothing happens.
void startPendingChange(frmMain& w);

// From now on a change of a question field's text that comes without a key
// (pasted from the menu, dropped, a spelling replacement) starts a pending change
// as a key does. A field filled by the window, or only re-coloured, is no change.
// Installed once per window; later calls do nothing.
void watchEdits(frmMain& w);

// The pending change is written, or there is none: moving through the set and
// leaving the window are possible again.
void allowMoving(frmMain& w);
// The window holds a change not yet written, or a new question being typed.
bool holdsUnsavedWork(const frmMain& w);
// The question on show is no longer in the bank: another window or program removed
// its row. A read that is refused counts as there, so that a change is never given
// up for a failure of reading.
bool shownRowIsGone(frmMain& w);
// The set on show holds rows of the bank (Questions), not a saved test's copies:
// only then does the shown row's rowid name a question.
bool showsBankRows(const frmMain& w);

// A question is only ever stored under a chapter that the Chapters table holds.
// The name under which the table holds the chapter `name` (the same chapter by the
// program's one fold); an empty text when it holds none. Nothing when the table
// cannot be read, which is reported.
std::optional<QString> chapterOfTable(frmMain& w, const QString& name);
// "There is no chapter named <name>." (the name shortened to fit a box), or, for
// no name at all, that no chapter is chosen.
QString noChapterNamed(const QString& name);
// The same, asking for a chapter of the list: what is said where a key that names
// no chapter is to be edited, or a window opened on it.
QString chooseAnotherChapter(const QString& name);

// "T", "P" and "V" beside the question shown exactly while it has a teach text, a
// picture and a video.
void showMediaButtons(frmMain& w);

} // namespace editor
