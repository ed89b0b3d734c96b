#pragma once
// The number of questions in the bank, counted by the database: a window that
// shows the bank's total needs no set of its rows for it.
#include "database/connection.h"

#include <optional>

namespace db {

// The rows of Questions; nothing when the database refuses the count.
std::optional<int> questionCount(Connection& connection);

// The position markers of the first `positions` positions, and at least one for
// every question of the bank, in table order. The table keeps spare markers for
// questions added later; a window on the bank needs none of them, and a set of
// markers costs memory for each row it holds. Every marker when the bank cannot
// be counted; nullptr when the database refuses.
RecordSetPtr selectMarkers(Connection& connection, int positions = 0);

} // namespace db
