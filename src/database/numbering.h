#pragma once
// Numbers of new questions and the position markers every question needs.
//
// A new question is numbered one past the highest number its chapter (QNUM) and
// the bank (Call) already use, and never less than one past their count, so that it
// never shares a number with another question, whatever set a window shows.
// The Mark table needs one row per position a set can hold, that is one per
// question of the bank, also after questions were added since the file was shipped.

#include "database/connection.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace db::numbering {

// The next free question number within the chapter (key compared as UPPER(Chapter) = UPPER(?)).
// Nothing when the questions cannot be read: no number is taken for free unread.
std::optional<int> nextChapterNumber(Connection& connection, const QString& chapter);
// The next free question number within the whole bank; nothing when unread.
std::optional<int> nextBankNumber(Connection& connection);

// Both numbers of a question about to be stored in the chapter, read together:
// nothing when either cannot be read, so that no question is stored half numbered.
struct NewNumbers {
    int inChapter = 0;  // QNUM
    int inBank = 0;     // Call
};
std::optional<NewNumbers> nextNumbers(Connection& connection, const QString& chapter);

// Adds Mark rows (empty Key and XX) until there is one per question, in one
// transaction. true when nothing was missing or every row was added.
bool ensureMarkerRows(Connection& connection);
// Whether any position is marked; nothing when the file refused the read (the
// reason is the connection's last error): a read not made is no answer either way.
std::optional<bool> anyMarked(Connection& connection);
// Clears every position marker, inside the caller's transaction. Only rows still
// marked are written, and nothing at all when none is, so that a second clear
// neither writes nor commits again. A refused read of the markers is a refusal:
// false.
bool clearMarkers(Connection& connection);
// Marks the positions (their Mark IDs, "1" to "N" as the table holds them) as
// answered, inside the caller's transaction: all of them in one statement, so that
// the write does not grow with how many positions it marks. Nothing
// is written for none. false when the file refused it.
bool markPositions(Connection& connection, const QStringList& positions);
// Ensures the rows and clears every marker: the start of a new session of the
// question window, in one transaction.
bool resetMarkers(Connection& connection);

} // namespace db::numbering
