#pragma once
// Saved tests without the window: their numbers, the copy of a question set into
// table Clone, their removal, and finding a question of a set by its number.
//
// A saved test is the run of Clone rows that share one Bookmark. Its number is one
// past the largest number in use, read as a number, so that a new test never takes
// the number of a test still in the table, whatever order the rows lie in.

#include "database/connection.h"

#include <QHash>
#include <QString>

#include <optional>

namespace sessions {

// The number the next saved test gets: the largest Bookmark read as a whole number
// (text that is no number counts as 0), plus one; 1 with no saved test. Nothing
// when the table cannot be read.
std::optional<int> nextSavedTestNumber(db::Connection& connection);

// What a save writes beside each question: the session's counters and start, the
// saved test's number.
struct SaveHeader {
    QString right, wrong, score;   // txtCorrect, txtIncorrect, txtScore
    QString date, time;            // the session's start (lblDate, lblTime)
    QString bookmark;              // the saved test's number
};

// The answered positions of the current test: the position markers (Mark.XX) by
// the position they stand for (Mark.ID). Nothing when the table cannot be read.
std::optional<QHash<int, QString>> positionMarkers(db::Connection& connection);

// Inserts one Clone row per row of the set, in the set's order, with the question's
// columns, the header and the marker of its position; inside the caller's
// transaction. The set is read with its own cursor and does not move. false at
// the first insert the database refuses (or when the rows cannot be read).
bool writeSavedTest(db::Connection& connection, const db::RecordSet& set, const SaveHeader& header,
                    const QHash<int, QString>& markers);

// Marks the positions of a loaded saved test whose rows were answered before it
// was saved (XX "X"); rows saved without a marker stay unanswered. Inside the
// caller's transaction; false when the database refuses.
bool restorePositionMarkers(db::Connection& connection, const db::RecordSet& set);

// How many positions of a saved test were answered when it was saved: its rows
// that carry a marker, which is the count it was saved with. Nothing when a row
// cannot be read. The set is read with its own cursor and does not move.
std::optional<int> answeredPositions(const db::RecordSet& set);

// Removes the saved test with this number (compared as UPPER(Bookmark) = UPPER(?)),
// or every saved test, inside the caller's transaction.
bool deleteSavedTest(db::Connection& connection, const QString& number);
bool deleteAllSavedTests(db::Connection& connection);

// The first position (from 1) of the set whose column holds exactly the text, in
// the set's order; 0 when none does; nothing when a row could not be read (a
// refusal is no "not there"). The set is read with its own cursor and does not move.
std::optional<int> findPosition(const db::RecordSet& set, const QString& column, const QString& text);

} // namespace sessions
