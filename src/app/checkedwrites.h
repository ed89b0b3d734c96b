#pragma once
// The database layer's changes and the opening of the application's database,
// told to the student: what went wrong is shown in a message box, so these live
// above the database layer, which only returns it.

#include "database/write.h"

#include <memory>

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

// Says that a statement was refused: "<failure>: <what went wrong> [statement]".
// A refusal because the file is damaged is said by the damage message instead,
// which openAppDatabase arranges for.
void reportRefusal(Connection& connection, const QString& failure);
// The same for a refusal that has a message of its own, shown as it is
// ("Error: Record Set returns NIL"); a damaged file is said by the damage message.
void reportRefusalAs(Connection& connection, const QString& message);

// Writes the named columns of the single Settings row in one transaction, checked
// as saveOrReport does. A file without the row has nowhere to keep settings: false,
// nothing written and nothing said. A read of the row that is refused is said as
// "<what> could not be saved: <reason>", and false returned.
bool writeSettings(Connection& connection, const ColumnValues& columns,
                   const QString& what = QStringLiteral("The settings"));

// Opens "QRT7B.rsd" in the application's folder. When it cannot be opened, shows
// "Cannot open the database.  Aborting." (for a damaged file: damagedMessage()),
// ends the program where every window allows it (a question being typed asks
// first; the message is then "Cannot open the database.", as the program may go
// on) and returns nullptr. A file that another program holds busy past the
// busy wait is said ("The database could not be read: " and Connection::kBusyReason) and
// nullptr returned: the window that asked does not open, the program goes on. A file found damaged later, by
// any statement it refuses, is told the same way: the damaged message, once,
// after the command that met the damage has ended (no box waits inside its
// transaction), and the program ends, as when it is found damaged at opening.
// `busy`, where given, tells which of the two it was.
std::shared_ptr<Connection> openAppDatabase(bool* busy = nullptr);

} // namespace db
