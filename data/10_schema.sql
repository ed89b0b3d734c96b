-- The eight tables of QRT7B.rsd, columns in table order.
--
-- Every column is TEXT so that whatever is written (numbers included) reads
-- back as text, and defaults to empty text so that a column an insert does not
-- name reads as empty in SQL as well as through a record set. Rows carry no
-- usable ID: no keys, no NOT NULL, no UNIQUE; the rowid addresses a row.
-- Colours in Settings1 are stored as "#rrggbb" text.

CREATE TABLE Questions (
  "ID" TEXT DEFAULT '',
  "Question" TEXT DEFAULT '',
  "Answer" TEXT DEFAULT '',
  "QNUM" TEXT DEFAULT '',
  "A" TEXT DEFAULT '',
  "B" TEXT DEFAULT '',
  "C" TEXT DEFAULT '',
  "D" TEXT DEFAULT '',
  "Chapter" TEXT DEFAULT '',
  "Picture" TEXT DEFAULT '',
  "Call" TEXT DEFAULT '',
  "E" TEXT DEFAULT '',
  "picbox" TEXT DEFAULT '',
  "X" TEXT DEFAULT '',
  "Memo" TEXT DEFAULT '',
  "FF" TEXT DEFAULT '',
  "Elephant" TEXT DEFAULT '',
  "Snoop" TEXT DEFAULT '',
  "Photo" TEXT DEFAULT '',
  "D_Strip1" TEXT DEFAULT '',
  "Video" TEXT DEFAULT '',
  "Teach" TEXT DEFAULT '',
  "Remember" TEXT DEFAULT '',
  "XX" TEXT DEFAULT ''
);

CREATE TABLE Chapters (
  "ID" TEXT DEFAULT '',
  "Chapter" TEXT DEFAULT '',
  "Line" TEXT DEFAULT ''
);

CREATE TABLE Settings1 (
  "ID" TEXT DEFAULT '',
  "fontmain" TEXT DEFAULT '',
  "fontbold" TEXT DEFAULT '',
  "fontItal" TEXT DEFAULT '',
  "fontColor" TEXT DEFAULT '',
  "backcolor" TEXT DEFAULT '',
  "balloon" TEXT DEFAULT '',
  "skin" TEXT DEFAULT '',
  "Images" TEXT DEFAULT '',
  "state" TEXT DEFAULT '',
  "Call" TEXT DEFAULT '',
  "Correct" TEXT DEFAULT '',
  "Incorrect" TEXT DEFAULT '',
  "Score" TEXT DEFAULT '',
  "Count" TEXT DEFAULT '',
  "Total" TEXT DEFAULT '',
  "Chapter" TEXT DEFAULT '',
  "Date1" TEXT DEFAULT '',
  "Time1" TEXT DEFAULT '',
  "User" TEXT DEFAULT '',
  "First" TEXT DEFAULT ''
);

CREATE TABLE Mark (
  "ID" TEXT DEFAULT '',
  "Key" TEXT DEFAULT '',
  "XX" TEXT DEFAULT ''
);

CREATE TABLE Clone (
  "Date" TEXT DEFAULT '',
  "Time" TEXT DEFAULT '',
  "ID" TEXT DEFAULT '',
  "Question" TEXT DEFAULT '',
  "Answer" TEXT DEFAULT '',
  "QNUM" TEXT DEFAULT '',
  "A" TEXT DEFAULT '',
  "B" TEXT DEFAULT '',
  "C" TEXT DEFAULT '',
  "D" TEXT DEFAULT '',
  "Chapter" TEXT DEFAULT '',
  "Picture" TEXT DEFAULT '',
  "Call" TEXT DEFAULT '',
  "E" TEXT DEFAULT '',
  "picbox" TEXT DEFAULT '',
  "X" TEXT DEFAULT '',
  "Memo" TEXT DEFAULT '',
  "Page" TEXT DEFAULT '',
  "FF" TEXT DEFAULT '',
  "Elephant" TEXT DEFAULT '',
  "Snoop" TEXT DEFAULT '',
  "Clone" TEXT DEFAULT '',
  "Right" TEXT DEFAULT '',
  "Wrong" TEXT DEFAULT '',
  "Bookmark" TEXT DEFAULT '',
  "Total" TEXT DEFAULT '',
  "Score" TEXT DEFAULT '',
  "D_Strip1" TEXT DEFAULT '',
  "Video" TEXT DEFAULT '',
  "Teach" TEXT DEFAULT '',
  "Remember" TEXT DEFAULT '',
  "XX" TEXT DEFAULT ''
);

CREATE TABLE Recall (
  "ID" TEXT DEFAULT '',
  "Correct" TEXT DEFAULT '',
  "Incorrect" TEXT DEFAULT '',
  "Score" TEXT DEFAULT '',
  "Count" TEXT DEFAULT '',
  "Chapter" TEXT DEFAULT '',
  "Call" TEXT DEFAULT '',
  "QNUM" TEXT DEFAULT ''
);

CREATE TABLE Terms (
  "ID" TEXT DEFAULT '',
  "terms" TEXT DEFAULT '',
  "def" TEXT DEFAULT '',
  "chapter" TEXT DEFAULT ''
);

CREATE TABLE Vocab (
  "ID" TEXT DEFAULT '',
  "Terms" TEXT DEFAULT '',
  "Def" TEXT DEFAULT '',
  "Extra" TEXT DEFAULT ''
);

-- Lookups of one question: by its number in the bank (Call) or in its chapter
-- (QNUM), and by its text, so that finding the question on show or the question
-- a saved test copies costs the same wherever it stands in the bank.
CREATE INDEX QuestionsByCall ON Questions (Call);
CREATE INDEX QuestionsByQNUM ON Questions (QNUM);
CREATE INDEX QuestionsByText ON Questions (trim(Question));

-- The questions answered in the last recorded session, by their row in Questions
-- and the session's start (Date1 and Time1 of Settings1), so that "Resume Test"
-- counts none of them a second time. A question deleted leaves the list with its
-- row, so that a question stored later in its place starts unanswered.
CREATE TABLE Answered (
  "Question" INTEGER PRIMARY KEY,
  "Session" TEXT DEFAULT ''
);
CREATE TRIGGER AnsweredQuestionGone AFTER DELETE ON Questions
BEGIN
  DELETE FROM Answered WHERE Question = old.rowid;
END;
