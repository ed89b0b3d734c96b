#pragma once
// The question editor's work on the database that needs no window: the answer
// letter a question may carry and the renumbering of a chapter or of the bank.
// The renumberings run inside the caller's transaction and leave committing to it.

#include <QString>

namespace db {
class Connection;
}

namespace editor::records {

// The answer as it is stored: one letter A to D in capitals, blanks around it
// ignored; empty text when the answer is anything else (empty, two letters, "E").
QString answerLetter(const QString& typed);

// Numbers the chapter's questions 1 to n in stored order (column QNUM); the chapter
// is compared as UPPER(Chapter) = UPPER(?). false when a row could not be written.
bool renumberChapter(db::Connection& connection, const QString& chapter);

// Numbers every question of the bank 1 to n in stored order (column Call).
bool renumberBank(db::Connection& connection);

} // namespace editor::records
