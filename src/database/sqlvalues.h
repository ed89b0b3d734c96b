#pragma once
// Moving values between QVariant and sqlite3 statements (used inside the database layer).

#include <QVariant>

struct sqlite3_stmt;

namespace db::detail {

// Binds one value to placeholder index (1-based): nothing as NULL, integers and
// reals as numbers, byte arrays as blobs, colours as "#rrggbb", the rest as text.
int bind(sqlite3_stmt* stmt, int index, const QVariant& value);
// The value of result column index (0-based) of the row the statement stands on.
QVariant read(sqlite3_stmt* stmt, int index);
// The same value as text ("" for NULL).
QString text(const QVariant& value);
// A name safe to put into statement text: double-quoted, inner quotes doubled.
QString quoteName(const QString& name);

} // namespace db::detail
