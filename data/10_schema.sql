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
-- (QNUM), and by its text trimmed of white space of every kind (as a saved copy
-- stores it), so that finding the question on show or the question a saved test
-- copies costs the same wherever it stands in the bank.
CREATE INDEX QuestionsByCall ON Questions (Call);
CREATE INDEX QuestionsByQNUM ON Questions (QNUM);
CREATE INDEX QuestionsByTrimmedText ON Questions (trim(Question, char(9, 10, 11, 12, 13, 32, 133, 160, 5760,
  8192, 8193, 8194, 8195, 8196, 8197, 8198, 8199, 8200, 8201, 8202, 8232, 8233, 8239, 8287, 12288)));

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

-- A saved test carries the count it was saved from: the questions that count held
-- answered, by the test's Bookmark and their row in Questions (its Count is in the
-- test's Total). Each copy names the question it was made from in Clone.ID (that
-- question's rowid). A question deleted leaves the list, and its copies keep "0"
-- (a copy of no question), so that a question stored later in its place in the
-- file is neither held nor taken for a copy's.
CREATE INDEX CloneByQuestion ON Clone (ID);
CREATE TABLE SavedAnswered (
  "Bookmark" TEXT DEFAULT '',
  "Question" INTEGER
);
CREATE INDEX SavedAnsweredByTest ON SavedAnswered (Bookmark);
CREATE INDEX SavedAnsweredByQuestion ON SavedAnswered (Question);
CREATE TRIGGER SavedQuestionGone AFTER DELETE ON Questions
BEGIN
  DELETE FROM SavedAnswered WHERE Question = old.rowid;
  UPDATE Clone SET ID = '0' WHERE ID = CAST(old.rowid AS TEXT);
END;

-- The position markers by their position (ID), so that the markers of the
-- questions a count holds are written without a walk over every marker.
CREATE INDEX MarkByPosition ON Mark (ID);
