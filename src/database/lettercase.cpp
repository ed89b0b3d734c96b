#include "database/lettercase.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <sqlite3.h>

#include <string>

namespace db::lettercase {

QString fold(const QString& text) { return text.toUpper(); }

bool sameText(const QString& a, const QString& b) { return fold(a) == fold(b); }

namespace {

// Pattern letters after compiling: the wildcards lie outside Unicode, so that no
// folded letter can be taken for one.
constexpr char32_t kAnyRun = 0x110000;   // '%'
constexpr char32_t kAnyOne = 0x110001;   // '_'

bool isAscii(const unsigned char* text, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        if (text[i] & 0x80)
            return false;
    return true;
}

struct AsciiUpper {
    unsigned char map[128];
    constexpr AsciiUpper() : map()
    {
        for (int c = 0; c < 128; ++c)
            map[c] = static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
    }
};
constexpr AsciiUpper kAsciiUpper;

// The text folded, as code points. ASCII letters are folded here; from the first
// other letter on, the rest goes through fold(), whose mapping is the same for ASCII.
void foldInto(const unsigned char* text, int bytes, std::u32string& out)
{
    out.clear();
    out.reserve(size_t(bytes));
    for (int i = 0; i < bytes; ++i) {
        const unsigned char c = text[i];
        if (c < 0x80) {
            out.push_back(c >= 'a' && c <= 'z' ? char32_t(c - ('a' - 'A')) : char32_t(c));
            continue;
        }
        const QList<uint> rest =
            fold(QString::fromUtf8(reinterpret_cast<const char*>(text) + i, bytes - i)).toUcs4();
        for (uint u : rest)
            out.push_back(char32_t(u));
        return;
    }
}

void foldInto(const std::u32string& letters, std::u32string& out)
{
    const QString text = QString::fromUcs4(letters.data(), qsizetype(letters.size()));
    for (uint u : fold(text).toUcs4())
        out.push_back(char32_t(u));
}

struct Pattern {
    std::string escapeBytes;       // as given, to know the pattern again cheaply
    char32_t escape = 0;
    bool matchesNothing = false;   // ends in the escape letter
    std::u32string letters;        // folded literals and the two wildcards
};

Pattern compile(const unsigned char* text, int bytes, char32_t escape)
{
    Pattern pattern;
    pattern.escape = escape;
    const QList<uint> raw = QString::fromUtf8(reinterpret_cast<const char*>(text), bytes).toUcs4();
    std::u32string literal;   // folded per run, as the text is
    auto flush = [&] {
        foldInto(literal, pattern.letters);
        literal.clear();
    };
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char32_t c = raw[i];
        if (escape && c == escape) {
            if (++i == raw.size()) {
                pattern.matchesNothing = true;
                break;
            }
            literal.push_back(char32_t(raw[i]));
        } else if (c == U'%' || c == U'_') {
            flush();
            pattern.letters.push_back(c == U'%' ? kAnyRun : kAnyOne);
        } else {
            literal.push_back(c);
        }
    }
    flush();
    return pattern;
}

// Wildcard match with one backtrack point: '%' takes as few letters as it can and
// one more each time the rest fails. At most text × pattern steps, never exponential.
bool matches(const std::u32string& pattern, const std::u32string& text)
{
    size_t p = 0;
    size_t t = 0;
    size_t runAt = std::u32string::npos;   // the last '%' seen
    size_t runText = 0;                    // where the text stood after it
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == kAnyOne || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (p < pattern.size() && pattern[p] == kAnyRun) {
            runAt = p++;
            runText = t;
        } else if (runAt != std::u32string::npos) {
            p = runAt + 1;
            t = ++runText;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == kAnyRun)
        ++p;
    return p == pattern.size();
}

enum class Outcome { NoMatch, Match, NotAscii };

// The same match straight on the bytes of the text, folding as it reads, for the
// usual text of nothing but ASCII: no copy of the text is made. Gives up at the
// first other byte, before deciding anything on it; every decision taken before
// rests on bytes that fold alone, as they do in the whole text.
Outcome matchesAscii(const std::u32string& pattern, const unsigned char* text, size_t bytes)
{
    size_t p = 0;
    size_t t = 0;
    size_t runAt = std::u32string::npos;
    size_t runText = 0;
    while (t < bytes) {
        const unsigned char c = text[t];
        if (c & 0x80)
            return Outcome::NotAscii;
        if (p < pattern.size() && (pattern[p] == kAnyOne || pattern[p] == kAsciiUpper.map[c])) {
            ++p;
            ++t;
        } else if (p < pattern.size() && pattern[p] == kAnyRun) {
            runAt = p++;
            runText = t;
        } else if (runAt != std::u32string::npos) {
            p = runAt + 1;
            t = ++runText;
        } else {
            return Outcome::NoMatch;
        }
    }
    while (p < pattern.size() && pattern[p] == kAnyRun)
        ++p;
    return p == pattern.size() ? Outcome::Match : Outcome::NoMatch;
}

void upperFunction(sqlite3_context* context, int, sqlite3_value** argv)
{
    const unsigned char* text = sqlite3_value_text(argv[0]);
    if (!text)
        return;   // UPPER(NULL) is NULL
    const int bytes = sqlite3_value_bytes(argv[0]);
    if (isAscii(text, bytes)) {
        char* out = static_cast<char*>(sqlite3_malloc64(sqlite3_uint64(bytes) + 1));
        if (!out) {
            sqlite3_result_error_nomem(context);
            return;
        }
        for (int i = 0; i < bytes; ++i) {
            const unsigned char c = text[i];
            out[i] = char(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c);
        }
        out[bytes] = '\0';
        sqlite3_result_text(context, out, bytes, sqlite3_free);
        return;
    }
    // Text of ASCII alone was folded above as fold() folds it, without a copy.
    const QByteArray upper = fold(QString::fromUtf8(reinterpret_cast<const char*>(text), bytes)).toUtf8();
    sqlite3_result_text(context, upper.constData(), int(upper.size()), SQLITE_TRANSIENT);
}

void deletePattern(void* pattern)
{
    delete static_cast<Pattern*>(pattern);
}

// like(P, X) and like(P, X, E) stand for "X LIKE P [ESCAPE E]".
void likeFunction(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    const char* escapeText = "";
    int escapeBytes = 0;
    if (argc == 3) {
        escapeText = reinterpret_cast<const char*>(sqlite3_value_text(argv[2]));
        if (!escapeText)
            return;   // NULL
        escapeBytes = sqlite3_value_bytes(argv[2]);
    }
    const unsigned char* patternText = sqlite3_value_text(argv[0]);
    const int patternBytes = sqlite3_value_bytes(argv[0]);
    const unsigned char* text = sqlite3_value_text(argv[1]);
    const int textBytes = sqlite3_value_bytes(argv[1]);
    if (!patternText || !text)
        return;   // NULL
    if (patternBytes > sqlite3_limit(sqlite3_context_db_handle(context), SQLITE_LIMIT_LIKE_PATTERN_LENGTH, -1)) {
        sqlite3_result_error(context, "LIKE or GLOB pattern too complex", -1);
        return;
    }

    // The pattern is compiled once per statement: SQLite keeps it with a bound value.
    Pattern* kept = static_cast<Pattern*>(sqlite3_get_auxdata(context, 0));
    Pattern* fresh = nullptr;
    if (!kept || kept->escapeBytes.compare(0, std::string::npos, escapeText, size_t(escapeBytes)) != 0) {
        char32_t escape = 0;
        if (argc == 3) {
            const QList<uint> letters = QString::fromUtf8(escapeText, escapeBytes).toUcs4();
            if (letters.size() != 1) {
                sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
                return;
            }
            escape = char32_t(letters.front());
        }
        kept = fresh = new Pattern(compile(patternText, patternBytes, escape));
        fresh->escapeBytes.assign(escapeText, size_t(escapeBytes));
    }

    bool hit = false;
    if (!kept->matchesNothing) {
        const Outcome outcome = matchesAscii(kept->letters, text, size_t(textBytes));
        if (outcome == Outcome::NotAscii) {
            thread_local std::u32string folded;
            foldInto(text, textBytes, folded);
            hit = matches(kept->letters, folded);
        } else {
            hit = outcome == Outcome::Match;
        }
    }
    sqlite3_result_int(context, hit ? 1 : 0);
    // Last: SQLite may delete the pattern at once.
    if (fresh)
        sqlite3_set_auxdata(context, 0, fresh, deletePattern);
}

} // namespace

bool install(sqlite3* handle)
{
    // Deterministic and harmless: SQLite may use them anywhere, in indexes and views too.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    return sqlite3_create_function_v2(handle, "upper", 1, flags, nullptr, upperFunction, nullptr, nullptr, nullptr)
            == SQLITE_OK
        && sqlite3_create_function_v2(handle, "like", 2, flags, nullptr, likeFunction, nullptr, nullptr, nullptr)
            == SQLITE_OK
        && sqlite3_create_function_v2(handle, "like", 3, flags, nullptr, likeFunction, nullptr, nullptr, nullptr)
            == SQLITE_OK;
}

} // namespace db::lettercase
