#pragma once
// The number of questions in the bank, counted by the database: a window that
// shows the bank's total needs no set of its rows for it.
#include "database/connection.h"

#include <optional>

namespace db {

// The rows of Questions; nothing when the database refuses the count.
std::optional<int> questionCount(Connection& connection);

} // namespace db
