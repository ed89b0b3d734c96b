#pragma once
// Saved tests without the window: their numbers, the copy of a question set into
// table Clone, what a loaded one stands for, their removal, finding a question of a
// set by its number, and the place at which the resume finds a session again.
//
// A saved test is the run of Clone rows that share one Bookmark. Its number is one
// past the largest number in use, read as a number, so that a new test never takes
// the number of a test still in the table, whatever order the rows lie in.

#include "database/connection.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>

namespace sessions {

// The number the next saved test gets: the largest Bookmark read as a whole number
// (text that is no number counts as 0), plus one; 1 with no saved test. Nothing
// when the table cannot be read.
std::optional<int> nextSavedTestNumber(db::Connection& connection);

// What a save writes beside each question: the session's counters and start, the
// saved test's number, and the Count of the session (in Total), so that a test
// loaded back shows the count it was saved from, also questions answered with no
// letter chosen and questions outside its rows.
struct SaveHeader {
    QString right, wrong, score;   // txtCorrect, txtIncorrect, txtScore
    QString date, time;            // the session's start (lblDate, lblTime)
    QString bookmark;              // the saved test's number
    QString count;                 // txtCount1
};

// The answered positions of the current test: the position markers (Mark.XX) by
// the position they stand for (Mark.ID). Nothing when the table cannot be read.
std::optional<QHash<int, QString>> positionMarkers(db::Connection& connection);

// Inserts one Clone row per row of the set, in the set's order, with the question's
// columns, the header, the marker of its position and, in ID, the question the
// copy stands for: a row of the bank is its own question, a row of a loaded saved
// test the question that row stands for (copiedQuestions, -1 for none), kept as "0".
// Inside the caller's transaction. The set is read with its own cursor and does
// not move. false at the first insert the database refuses (or when the rows
// cannot be read).
bool writeSavedTest(db::Connection& connection, const db::RecordSet& set, const SaveHeader& header,
                    const QHash<int, QString>& markers, const QHash<qint64, qint64>& copiedQuestions = {});

// Keeps with the saved test `bookmark` the bank's questions its count holds
// answered (as far as they are still in the bank), in place of whatever an earlier
// test of that number left; makes the file's lists where an older file lacks them.
// Inside the caller's transaction; false at the first statement refused.
bool recordSavedAnswered(db::Connection& connection, const QString& bookmark, const QSet<qint64>& questions);

// What a saved test stands for once loaded: the key of its questions (the chapter
// they all come from, by the name the chapter list gives it, or "All" where they come
// from several chapters; empty where the list no longer holds their chapter), its
// rows whose positions had been answered when it was saved, the bank's question
// each of its rows stands for (-1: none, the question deleted since), and the count
// it was saved from: its Count and the questions it held answered, which a test
// saved before they were kept has not (no count, no questions).
struct LoadedTest {
    QString key;
    QSet<qint64> answeredRows;
    QHash<qint64, qint64> copiedQuestions;
    std::optional<int> count;
    QSet<qint64> heldQuestions;
};
// Read with the set's own cursor; nothing when a row could not be read.
std::optional<LoadedTest> readLoadedTest(db::Connection& connection, const db::RecordSet& saved);

// Removes the saved test with this number (compared as UPPER(Bookmark) = UPPER(?)),
// or every saved test, inside the caller's transaction.
bool deleteSavedTest(db::Connection& connection, const QString& number);
bool deleteAllSavedTests(db::Connection& connection);

// The first position (from 1) of the set whose column holds exactly the text, in
// the set's order; 0 when none does; nothing when a row could not be read (a
// refusal is no "not there"). The set is read with its own cursor and does not move.
std::optional<int> findPosition(const db::RecordSet& set, const QString& column, const QString& text);

// The position (from 1) in the set, the key's selection in table order, of the
// question the resume stands on: the first whose number (Call under "All", else QNUM)
// is the text, found by one lookup rather than a walk over the rows before it. 0
// when the set holds none; nothing when refused.
std::optional<int> positionOfNumber(db::Connection& connection, const db::RecordSet& set, const QString& key,
                                    const QString& number);

// Where the resume finds a session again: it selects the chapter's questions (the
// whole bank for "All") in table order and stands on the first whose number (Call
// for "All", else QNUM) is `number`.
struct ResumablePlace {
    QString chapter;   // "All", a chapter; empty where the session stood on no chapter
    QString number;    // empty where no question of that selection was on show
};

// The place that brings the student back to the question the set stands on. The key's
// own selection is tried first, then the whole bank, which holds every question the
// key's may not (the set may come from elsewhere), then the question's own chapter
// (where the bank holds its number twice over). A question of the bank is found by
// its row; a saved test's row by the question it copies: a question with its text,
// the one at the copied number first (a copy that names its question: that question
// alone, whatever its text now). A number that the resume's walk would find on
// another question first is no place. Where no question can be stood on, the key
// alone (a key that names no chapter and holds no question: none). Nothing when a
// read was refused. Each question is looked up by its number or its text, so the
// cost does not grow with its place in the bank.
std::optional<ResumablePlace> resumablePlace(db::Connection& connection, const QString& key,
                                             const db::RecordSet* shown);

// The question a saved test's row copies, as a test saved before its copies named
// their question finds it: its text (trimmed of white space of every kind, as the
// bank's side of the comparison is), chapter and numbers.
struct CopiedQuestion {
    QString text;
    QString chapter;
    QString inChapter;   // QNUM
    QString inBank;      // Call
};
CopiedQuestion copyOfRow(const db::RecordSet& row);

// The bank's question (its rowid) that a saved test's row stands for: of the
// questions with its text, the one in its chapter at its number, else the one at its
// number in the bank, else the first in its chapter, else the first of all. -1 where
// none has its text; nothing when refused.
std::optional<qint64> copiedQuestion(db::Connection& connection, const CopiedQuestion& copy);


// How the list of answered questions names a recorded session: by its start, the
// Date1 and Time1 of the Settings row (trimmed, as they are stored).
inline QString sessionStart(const QString& date, const QString& time)
{
    return date.trimmed() + QLatin1Char(' ') + time.trimmed();
}

// The questions answered in the recorded session that started at `session` (its
// Date1 and Time1), as far as they are still in the bank. None in a file that
// never kept them, or that keeps another session's; nothing when refused.
std::optional<QSet<qint64>> recordedAnswered(db::Connection& connection, const QString& session);
// Keeps the questions answered in the session being recorded, in place of the last
// session's, inside the caller's transaction; makes the file's lookups and the list
// where an older file lacks them. false at the first statement refused.
bool recordAnswered(db::Connection& connection, const QString& session, const QSet<qint64>& questions);

} // namespace sessions
