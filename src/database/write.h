#pragma once
// Every change the program writes goes through here, so that no write can
// forget to check its result: the change runs in one transaction, a refusal
// rolls everything back, and the student is told what was not saved.

#include "database/connection.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>

namespace db {

// Runs `body` inside one transaction (joining an open one) and commits. When the
// transaction cannot begin, `body` returns false or the commit is refused, the
// change is rolled back, "<what> could not be saved: <reason>" is shown and false
// is returned. `what` names the change for the student ("The answer", "The settings").
bool saveOrReport(Connection& connection, const QString& what, const std::function<bool()>& body);

// The same for a change that is better named by what failed than by what was not
// saved: the message reads "<failure>: <reason>" ("The questions could not be
// renumbered: ...").
bool changeOrReport(Connection& connection, const QString& failure, const std::function<bool()>& body);

// The message saveOrReport shows, for tests and for callers that report themselves.
QString notSavedMessage(const QString& what, const QString& reason);

using ColumnValues = QList<QPair<QString, QVariant>>;

// Assigns the named columns of the single Settings row and updates it, inside the
// caller's transaction; false when the row is missing or the update is refused.
bool updateSettingsRow(Connection& connection, const ColumnValues& columns);

// Writes the named columns of the single Settings row in one transaction, checked
// as saveOrReport does. A file without the row has nowhere to keep settings: false,
// nothing written and nothing said.
bool writeSettings(Connection& connection, const ColumnValues& columns,
                   const QString& what = QStringLiteral("The settings"));

} // namespace db
