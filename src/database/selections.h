#pragma once
// The question selections that several windows share: the whole-bank key, the
// memory drills, the level filters and the question order. Each selection has its
// statement over the whole bank and over one chapter; the chapter statement binds
// the key once, so a chapter name is a value, never part of the statement.

#include "database/connection.h"

#include <QString>

#include <optional>

namespace db::selections {

// The key "All" (any letter case) opens the whole bank; every other key is a chapter.
bool isWholeBank(const QString& key);

struct Selection {
    QString wholeBank;
    QString chapter;   // one ? for the chapter key
};

const Selection& questionMemory();   // X = "X": last answered wrongly
const Selection& unanswered();       // Remember = "R"
const Selection& elephant();         // Elephant = "X": ever answered wrongly
const Selection& level1();           // FF = "1"
const Selection& level2();           // FF = "2"
const Selection& inOrder();          // every question
const Selection& randomOrder();      // every question, shuffled

// Selects over the whole bank or over the key's chapter; nullptr when refused.
RecordSetPtr select(Connection& connection, const Selection& selection, bool wholeBank, const QString& key);
// The key's questions in table order: the whole bank under "All", else the key's
// chapter; nullptr when refused.
RecordSetPtr keySet(Connection& connection, const QString& key);

// The first question, in table order, of the key's selection (the whole bank under
// "All", else the key's chapter) whose number is exactly the text: its number in the
// bank (Call) under "All", in its chapter (QNUM) otherwise. Its rowid; -1 where no
// question of the selection has that number; nothing when refused. One lookup of
// the number's questions, wherever they stand in the bank.
std::optional<qint64> firstWithNumber(Connection& connection, const QString& key, const QString& number);

} // namespace db::selections
