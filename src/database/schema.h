#pragma once
// Table and column names of QRT7B.rsd and the statements many windows share.
// Keys are bound values compared as UPPER(column) = UPPER(?).

#include <QString>
#include <QList>
#include <QStringList>

namespace db::schema {

inline const QStringList& tables()
{
    static const QStringList names{"Questions", "Chapters", "Settings1", "Mark",
                                   "Clone",     "Recall",   "Terms",     "Vocab"};
    return names;
}

inline const QStringList& questionColumns()
{
    static const QStringList names{"ID", "Question", "Answer", "QNUM", "A", "B", "C", "D",
                                   "Chapter", "Picture", "Call", "E", "picbox", "X", "Memo", "FF",
                                   "Elephant", "Snoop", "Photo", "D_Strip1", "Video", "Teach",
                                   "Remember", "XX"};
    return names;
}

inline const QStringList& settingsColumns()
{
    static const QStringList names{"ID", "fontmain", "fontbold", "fontItal", "fontColor", "backcolor",
                                   "balloon", "skin", "Images", "state", "Call", "Correct",
                                   "Incorrect", "Score", "Count", "Total", "Chapter", "Date1",
                                   "Time1", "User", "First"};
    return names;
}

inline const QStringList& cloneColumns()
{
    static const QStringList names{"Date", "Time", "ID", "Question", "Answer", "QNUM", "A", "B",
                                   "C", "D", "Chapter", "Picture", "Call", "E", "picbox", "X",
                                   "Memo", "Page", "FF", "Elephant", "Snoop", "Clone", "Right",
                                   "Wrong", "Bookmark", "Total", "Score", "D_Strip1", "Video",
                                   "Teach", "Remember", "XX"};
    return names;
}

inline const QStringList& chapterColumns()
{
    static const QStringList names{"ID", "Chapter", "Line"};
    return names;
}

inline const QStringList& markColumns()
{
    static const QStringList names{"ID", "Key", "XX"};
    return names;
}

// The older saved-session record: only read, by these columns.
inline const QStringList& recallColumns()
{
    static const QStringList names{"ID", "Correct", "Incorrect", "Score", "Count", "Chapter", "Call", "QNUM"};
    return names;
}

inline const QStringList& termsColumns()
{
    static const QStringList names{"ID", "terms", "def", "chapter"};
    return names;
}

inline const QStringList& vocabColumns()
{
    static const QStringList names{"ID", "Terms", "Def", "Extra"};
    return names;
}

// The columns the program names in each of the eight tables, in the order of tables().
inline const QList<QStringList>& columnsOfTables()
{
    static const QList<QStringList> columns{questionColumns(), chapterColumns(), settingsColumns(),
                                            markColumns(),     cloneColumns(),   recallColumns(),
                                            termsColumns(),    vocabColumns()};
    return columns;
}

// A question's text with white space of every kind trimmed from both ends: the
// characters QString::trimmed() removes (QChar::isSpace), which is how a saved copy
// stores the text it copies. A copy and a question compare by it on both sides, so
// that a text ending in a line break or a tab (a bank filled by another tool) still
// reads as its copy.
inline const QString& trimmedQuestion()
{
    static const QString expression = QStringLiteral(
        "trim(Question, char(9, 10, 11, 12, 13, 32, 133, 160, 5760, 8192, 8193, 8194, 8195, 8196, 8197, "
        "8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288))");
    return expression;
}

// What the file needs beyond the tables above, made where an older file lacks it:
// the lookups of one question by its numbers and its text; the list of the
// questions answered in the last recorded session; and, for each saved test, the
// questions its count held answered (SavedAnswered, by the test's Bookmark) and for
// each of its copies the question it was made from (Clone.ID, that question's rowid,
// with an index for the trigger); and the position markers by their position, so
// that the markers of the questions a count holds are found without a walk over
// every marker, however many are held. A question deleted leaves both lists, and its
// copies keep "0", a copy of no question, so that a question stored later in its
// place in the file is no copy's and is not held. Every statement is a no-op where
// its object is there already; the lookup by the text trimmed of spaces alone is
// replaced by the one by the text trimmed of all white space.
inline const QStringList& lookupStatements()
{
    static const QStringList statements{
        "CREATE INDEX IF NOT EXISTS QuestionsByCall ON Questions (Call)",
        "CREATE INDEX IF NOT EXISTS QuestionsByQNUM ON Questions (QNUM)",
        "DROP INDEX IF EXISTS QuestionsByText",
        "CREATE INDEX IF NOT EXISTS QuestionsByTrimmedText ON Questions (" + trimmedQuestion() + ")",
        "CREATE TABLE IF NOT EXISTS Answered (\"Question\" INTEGER PRIMARY KEY, \"Session\" TEXT DEFAULT '')",
        "CREATE TRIGGER IF NOT EXISTS AnsweredQuestionGone AFTER DELETE ON Questions "
        "BEGIN DELETE FROM Answered WHERE Question = old.rowid; END",
        "CREATE INDEX IF NOT EXISTS CloneByQuestion ON Clone (ID)",
        "CREATE INDEX IF NOT EXISTS MarkByPosition ON Mark (ID)",
        "CREATE TABLE IF NOT EXISTS SavedAnswered (\"Bookmark\" TEXT DEFAULT '', \"Question\" INTEGER)",
        "CREATE INDEX IF NOT EXISTS SavedAnsweredByTest ON SavedAnswered (Bookmark)",
        "CREATE INDEX IF NOT EXISTS SavedAnsweredByQuestion ON SavedAnswered (Question)",
        "CREATE TRIGGER IF NOT EXISTS SavedQuestionGone AFTER DELETE ON Questions "
        "BEGIN DELETE FROM SavedAnswered WHERE Question = old.rowid; "
        "UPDATE Clone SET ID = '0' WHERE ID = CAST(old.rowid AS TEXT); END"};
    return statements;
}

// The whole bank in table order.
inline constexpr QLatin1String kAllQuestions{
    "select ID, Question, Answer, QNUM, A, B, C, D, Chapter, Picture, Call, E, picbox, X, Memo, FF, "
    "Elephant, Snoop, Photo, D_Strip1, Video, Teach, Remember, XX from Questions"};
// One chapter's questions; bind the chapter key.
inline constexpr QLatin1String kChapterQuestions{"SELECT * FROM Questions WHERE UPPER(Chapter) = UPPER(?)"};
inline constexpr QLatin1String kChapters{"select ID, Chapter, Line from Chapters"};
// One chapter row by name; bind the chapter key.
inline constexpr QLatin1String kChapterByName{"SELECT * FROM Chapters WHERE UPPER(Chapter) = UPPER(?)"};
inline constexpr QLatin1String kMarks{"select ID, Key, XX from Mark"};
// The Settings row: every column, no condition; readers and writers use the first row.
inline constexpr QLatin1String kSettings{
    "select ID, fontmain, fontbold, fontItal, fontColor, backcolor, balloon, skin, Images, state, "
    "Call, Correct, Incorrect, Score, Count, Total, Chapter, Date1, Time1, User, First from Settings1"};
inline constexpr QLatin1String kSavedSessions{
    "select Date, Time, ID, Question, Answer, QNUM, A, B, C, D, Chapter, Picture, Call, E, picbox, X, "
    "Memo, Page, FF, Elephant, Snoop, Clone, Right, Wrong, Bookmark, Total, Score, D_Strip1, Video, "
    "Teach, Remember, XX from Clone"};
// One saved session's rows; bind the session number.
inline constexpr QLatin1String kSavedSession{"SELECT * FROM Clone WHERE UPPER(Bookmark) = UPPER(?)"};

// The whole-bank search: text, choices and notes; bind one pattern per column, with
// a backslash escaping the wildcards.
inline constexpr QLatin1String kSearchQuestions{
    "SELECT * FROM Questions WHERE Question LIKE ? OR A LIKE ? OR B LIKE ? OR C LIKE ? OR D LIKE ?"
    " OR Memo LIKE ?"};

} // namespace db::schema
