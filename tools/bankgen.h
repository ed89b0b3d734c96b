/*
 * makeBank deletes and recreates the database file, runs the schema and settings scripts, inserts
 * the chapters and then the questions inside one transaction through prepared statements that are
 * rebound and reset for each row, commits, and runs the marks script last. Words is a xorshift
 * generator whose fixed seed and fixed order of calls produce every text. Each failure closes the
 * database and returns a message.
 */
#pragma once
// Writes a large question bank for benchmarks and tests: N questions spread evenly
// over K chapters ("Chapter 1" .. "Chapter K", in order), made from the shipped
// schema and Settings scripts, with the Position markers the shipped script makes.
// Texts are made of a fixed vocabulary by a seeded generator, so a bank is the
// same on every run; every question is unanswered (Remember "R").

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace bankgen {

// A file that cannot be opened reads as an empty string, which makeBank reports as a failure.
inline std::string readText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class Words {
public:
    // A zero state would stay zero under xorshift forever, so a zero seed becomes 1.
    explicit Words(uint64_t seed) : state_(seed ? seed : 1) {}
    uint64_t next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return state_;
    }
    std::string sentence(int words)
    {
        static const char* const vocabulary[] = {
            "cell",      "membrane", "protein",  "energy",   "enzyme",   "nucleus", "gene",
            "tissue",    "organ",    "water",    "carbon",   "oxygen",   "light",   "plant",
            "animal",    "species",  "process",  "system",   "function", "structure",
            "molecule",  "acid",     "base",     "reaction", "transport", "signal", "growth",
            "division",  "the",      "of",       "which",    "during",   "between", "most",
            "mitochondria", "ribosome", "chloroplast", "osmosis", "diffusion", "glucose"};
        // The count follows the array, so adding a word changes which word every draw picks, and
        // with it every generated bank.
        constexpr int count = sizeof(vocabulary) / sizeof(vocabulary[0]);
        std::string out;
        for (int i = 0; i < words; ++i) {
            if (i)
                out += ' ';
            out += vocabulary[next() % count];
        }
        return out;
    }

private:
    uint64_t state_;
};

// dataDir holds 10_schema.sql, 15_settings.sql and 90_marks.sql. Returns an empty
// string on success, else the error.
inline std::string makeBank(const std::string& path, int questions, int chapters, const std::string& dataDir)
{
    // Deletes any old bank first, so sqlite3_open creates a new, empty file instead of opening the
    // old one.
    std::remove(path.c_str());
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK)
        return "cannot create " + path;
    // The message is copied before sqlite3_close, which ends the handle that sqlite3_errmsg reads
    // from.
    auto fail = [&](const std::string& what) {
        std::string e = what + ": " + sqlite3_errmsg(db);
        sqlite3_close(db);
        return e;
    };
    for (const char* script : {"10_schema.sql", "15_settings.sql"}) {
        const std::string sql = readText(dataDir + "/" + script);
        if (sql.empty() || sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            return fail(script);
    }
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* chapter = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO Chapters (Chapter) VALUES (?)", -1, &chapter, nullptr);
    for (int c = 1; c <= chapters; ++c) {
        const std::string name = "Chapter " + std::to_string(c);
        sqlite3_bind_text(chapter, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(chapter);
        sqlite3_reset(chapter);
    }
    sqlite3_finalize(chapter);

    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(db,
                           "INSERT INTO Questions (Question, Answer, QNUM, A, B, C, D, Chapter, Call, Memo, "
                           "FF, Remember) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'R')",
                           -1, &insert, nullptr)
        != SQLITE_OK)
        return fail("insert");
    Words words(0x9E3779B97F4A7C15ull);
    // Ceiling division: 10 questions over 4 chapters gives 3 per chapter, so chapters 1 to 3 get 3
    // each and chapter 4 gets the last 1; the call limit stops both loops at exactly N.
    const int perChapter = (questions + chapters - 1) / chapters;
    int call = 0;
    for (int c = 1; c <= chapters && call < questions; ++c) {
        const std::string name = "Chapter " + std::to_string(c);
        for (int q = 1; q <= perChapter && call < questions; ++q) {
            ++call;
            // A braced list is evaluated left to right, so the generator is drawn in the same
            // order on every run; the entries follow the placeholders: question, answer letter A
            // to D, number within the chapter, four options, chapter, running number from 1, memo,
            // and FF of 1 or 2.
            const std::string texts[] = {
                "Which " + words.sentence(12) + "?", std::string(1, char('A' + words.next() % 4)),
                std::to_string(q), words.sentence(5), words.sentence(5), words.sentence(5), words.sentence(5),
                name, std::to_string(call), words.sentence(25), std::string(1, char('1' + words.next() % 2))};
            // Binds the 11 texts to placeholders 1 to 11; Remember is the literal 'R' in the
            // statement.
            for (int i = 0; i < 11; ++i)
                sqlite3_bind_text(insert, i + 1, texts[i].c_str(), int(texts[i].size()), SQLITE_TRANSIENT);
            if (sqlite3_step(insert) != SQLITE_DONE) {
                sqlite3_finalize(insert);
                return fail("question");
            }
            sqlite3_reset(insert);
        }
    }
    sqlite3_finalize(insert);
    if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail("commit");
    // Runs only after COMMIT, so the marks script sees every inserted question.
    const std::string marks = readText(dataDir + "/90_marks.sql");
    if (marks.empty() || sqlite3_exec(db, marks.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail("90_marks.sql");
    sqlite3_close(db);
    return {};
}

} // namespace bankgen
