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

// What the file needs beyond the tables above, made where an older file lacks it:
// the lookups of one question by its numbers and its text, and the list of the
// questions answered in the last recorded session (a question's row leaves the
// list when the question is deleted). Every statement is a no-op where it is there.
inline const QStringList& lookupStatements()
{
    static const QStringList statements{
        "CREATE INDEX IF NOT EXISTS QuestionsByCall ON Questions (Call)",
        "CREATE INDEX IF NOT EXISTS QuestionsByQNUM ON Questions (QNUM)",
        "CREATE INDEX IF NOT EXISTS QuestionsByText ON Questions (trim(Question))",
        "CREATE TABLE IF NOT EXISTS Answered (\"Question\" INTEGER PRIMARY KEY, \"Session\" TEXT DEFAULT '')",
        "CREATE TRIGGER IF NOT EXISTS AnsweredQuestionGone AFTER DELETE ON Questions "
        "BEGIN DELETE FROM Answered WHERE Question = old.rowid; END"};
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
