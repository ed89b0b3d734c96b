#pragma once
// Letter case beyond A to Z. SQLite's own UPPER and LIKE fold only ASCII letters, so
// a chapter "Ökologie" would not be found under "ökologie". Every connection gets
// UPPER and LIKE of its own that fold every letter with Qt's Unicode case mapping;
// the statements keep their shape (UPPER(col) = UPPER(?), col LIKE ? ESCAPE '\').
//
// Both fold the same way, by full upper-casing ("straße" and "STRASSE" are one key),
// and neither depends on the locale, so that SQLite may treat them as deterministic.

#include <QString>

struct sqlite3;

namespace db::lettercase {

// Registers upper(X), like(P, X) and like(P, X, E) on the connection; false when
// SQLite refused one of them.
bool install(sqlite3* handle);

} // namespace db::lettercase
