#pragma once
// Chapter names and the changes of chapter management, without widgets.
//
// A chapter name is trimmed before every use and two names are the same chapter
// when their trimmed names fold alike by the program's one fold, the one every
// UPPER(Chapter) = UPPER(?) uses too (db::lettercase): "Straße" and "STRASSE" are
// one chapter here as they are one key to the question window. The comparison is
// made here, in the program, because the names are trimmed first and a select by
// UPPER(Chapter) would not find a name stored with blanks around it.
//
// The store functions change rows only; they neither begin nor commit. The window
// runs them inside db::saveOrReport, so that each operation is one transaction.
// Each returns false when the database refused a statement (the reason is the
// connection's lastError()).
#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Connection;
}

namespace contents {

// The twelve chapters of the shipped book: they can be neither renamed nor deleted.
const QStringList& coreChapterTitles();

QString chapterName(const QString& text);   // trimmed
bool sameChapter(const QString& a, const QString& b);
bool isCoreChapter(const QString& name);

// The stored name of the first chapter row that is the same chapter as `name`,
// in table order; empty text when there is none, and nothing when the table cannot
// be read (which names no chapter either way).
std::optional<QString> lookUpChapter(db::Connection& conn, const QString& name);

// A new chapter row holding only the trimmed name.
bool addChapter(db::Connection& conn, const QString& name);
// The chapter's questions and its first chapter row.
bool deleteChapter(db::Connection& conn, const QString& name);
// The chapter's questions and its first chapter row take the new name; the row
// keeps its place in table order and the questions keep their numbers. A last
// session recorded on the chapter takes the new name too (as below), so that
// resuming it finds the chapter.
bool renameChapter(db::Connection& conn, const QString& from, const QString& to);
// The settings row's last-session chapter, where it names `from`, becomes `to`.
bool renameLastSessionChapter(db::Connection& conn, const QString& from, const QString& to);
// The questions of `from` move to `to`; both chapter rows stay.
bool moveQuestions(db::Connection& conn, const QString& from, const QString& to);
// Copies of the questions of `from`, in table order, under `to`: question, answer,
// numbers, the four choices, memo and Remember; no picture, video, teach text,
// level or other memory mark. The source is unchanged.
bool copyQuestions(db::Connection& conn, const QString& from, const QString& to);

} // namespace contents
