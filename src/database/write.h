#pragma once
// Every change the program writes goes through here, so that no write can
// forget to check its result: the change runs in one transaction, a refusal
// rolls everything back, and what was not saved is returned for the student
// (app/checkedwrites.h shows it).

#include "database/connection.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>

namespace db {

// Runs `body` inside one transaction (joining an open one) and commits. Returns
// the empty text when the change was committed. When the transaction cannot
// begin, `body` returns false or the commit is refused, the change is rolled back
// and the text says what went wrong: "<failure>: <reason>". Showing it is left to
// the caller (db::changeOrReport, above this layer).
QString tryChange(Connection& connection, const QString& failure, const std::function<bool()>& body);

// The message db::saveOrReport (app/checkedwrites) shows, for tests and for callers
// that report themselves.
QString notSavedMessage(const QString& what, const QString& reason);

using ColumnValues = QList<QPair<QString, QVariant>>;

// Assigns the named columns of the single Settings row and updates it, inside the
// caller's transaction; false when the row is missing or the update is refused.
bool updateSettingsRow(Connection& connection, const ColumnValues& columns);

// Whether the file has the single Settings row. A read the database refuses is no
// missing row: false with *refused true and the reason as the connection's last error.
bool hasSettingsRow(Connection& connection, bool* refused = nullptr);

} // namespace db
