#pragma once
// What the question window's reports and plain print-outs print, apart from the
// window: a question as printed, the text of its correct choice, the summary of the
// last session, and a cursor of the print-out's own over a question set.
//
// A print-out only reads its set, so it walks it with its own cursor: the window
// stays on the question it shows, and its position, markers and answer controls
// stay in step with it while the pages are built.

#include "database/connection.h"

#include <QString>

namespace reports {

// One question as the print-outs print it: the columns of a Questions (or Clone) row.
struct PrintedQuestion {
    QString chapter;
    QString question;
    QString a, b, c, d;
    QString answer;   // the correct letter
    QString snoop;    // the letter the student chose last
    QString notes;
    QString qnum;
};

// The text of the choice that the correct letter names (letters compared without
// regard to case). A letter that names none of A to D has no choice: empty text, so
// that a question never prints another question's answer.
QString correctChoice(const PrintedQuestion& question);

// A cursor over a question set that is not the set's own: it reads the rows through
// a cursor of its own (db::RecordSet::cursor), so the set standing on the window's
// question never moves. It keeps its rows readable after the window lets the set go.
class QuestionCursor {
public:
    explicit QuestionCursor(const db::RecordSetPtr& set, int first = 0);
    bool atEnd() const;
    // Reads the question at the cursor; false when the database refused the read
    // (another program holds the file), with the reason as the connection's last
    // error. Such a question is never printed: its texts would read empty.
    bool readable() const;
    // The question at the cursor; empty texts at the end.
    PrintedQuestion current() const;
    void next() { ++m_index; }
    // Position of the cursor in the set, from 1.
    int position() const { return m_index + 1; }

private:
    db::RecordSetPtr m_cursor;   // nullptr for no set, or when its rows cannot be read
    int m_index = 0;
};

// The last session as the table of contents shows it, and the two totals the
// report adds to it.
struct LastSession {
    QString chapter;          // the session's chapter key
    QString date;             // its start date
    QString time;             // its start time
    QString duration;
    QString correct;
    QString incorrect;
    QString score;
    QString count;            // questions answered in it (its Count; shown as "Last Question Answered")
    QString memoryCount;      // questions now in the Question Memory
    QString questionsInBank;  // questions in the whole bank
    qint64 keyTotal = 0;      // questions under the session's key
};

// The summary page's text, one line per figure (carriage returns), an empty line
// between groups. Answered is the session's count: a position answered without a
// verdict (the Answer button pressed with no letter chosen) is answered though
// neither right nor wrong. Not answered is what the key holds beyond that, never
// below 0.
QString sessionSummary(const LastSession& session);

} // namespace reports
