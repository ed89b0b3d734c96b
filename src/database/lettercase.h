#pragma once
// Letter case beyond A to Z. SQLite's own UPPER and LIKE fold only ASCII letters, so
// a chapter "Ökologie" would not be found under "ökologie". Every connection gets
// UPPER and LIKE of its own that fold every letter with Qt's Unicode case mapping;
// the statements keep their shape (UPPER(col) = UPPER(?), col LIKE ? ESCAPE '\').
//
// Both fold by fold() below, and neither depends on the locale, so that SQLite may
// treat them as deterministic.
//
// fold() is the program's one rule for comparing texts without regard to letter
// case: whatever the program compares in C++ (a chapter name, the key "All", a term)
// it compares by fold(), so that it agrees with every UPPER(col) = UPPER(?).

#include <QString>

struct sqlite3;

namespace db::lettercase {

// The text fully upper-cased by Unicode's case mapping, the same in every locale:
// "straße" and "STRASSE" fold alike, the ligature "ﬁ" folds as "FI", and an accent
// stays a letter of its own ("été" is not "ETE"). Blanks are kept.
QString fold(const QString& text);
// Whether the two texts are equal once folded.
bool sameText(const QString& a, const QString& b);

// Registers upper(X), like(P, X) and like(P, X, E) on the connection; false when
// SQLite refused one of them.
bool install(sqlite3* handle);

} // namespace db::lettercase
