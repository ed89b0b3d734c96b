#pragma once
// The question-bank statistics of the table of contents as text, from the counts
// of the current key. No widgets: the window fills its fields from the result.
#include <QString>
#include <QStringList>

#include <optional>

namespace db {
class Connection;
}

namespace contents {

struct BankCounts {
    QString chapterText;   // what the chapter field above the list shows
    bool allKey = false;   // the key is "All": the whole bank
    int bank = 0;          // B: every question
    int chapter = 0;       // C: the key's chapter
    int wrong = 0;         // W: in the Question Memory
    int unanswered = 0;    // U: Remember "R"
    int answered = 0;      // A: Remember "X"
};

struct BankStatistics {
    QString text;   // the statistics block, lines ended by carriage returns
    QString CC;     // A
    QString XX;     // the share of answered questions answered right, in percent
    QString TC;     // A - W
    QString N;      // W
    QString Un;     // U
};

// A number as the pattern "0" shows it: whole, halves rounded away from zero.
QString formatWhole(double value);

BankStatistics bankStatistics(const BankCounts& counts);

// The counts of a key and, with `wrongList`, the texts of its wrongly answered
// questions (in table order), read by one statement: one consistent state of the
// bank, whatever another program writes meanwhile. The chapter text is left empty for the caller. Nothing
// where the file refused the statement: a refused read gives no figures, never
// those of an empty bank; the reason is the connection's last error.
struct BankRead {
    BankCounts counts;
    QStringList wrongQuestions;
};
std::optional<BankRead> readBankCounts(db::Connection& connection, const QString& key, bool wrongList = true);

} // namespace contents
