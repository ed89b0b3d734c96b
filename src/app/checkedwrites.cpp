#include "app/checkedwrites.h"

#include "toolkit/appfolder.h"
#include "toolkit/dialogs.h"

namespace db {

bool saveOrReport(Connection& connection, const QString& what, const std::function<bool()>& body)
{
    return changeOrReport(connection, what + QStringLiteral(" could not be saved"), body);
}

bool changeOrReport(Connection& connection, const QString& failure, const std::function<bool()>& body)
{
    const QString wrong = tryChange(connection, failure, body);
    if (!wrong.isEmpty())
        toolkit::message(wrong);
    return wrong.isEmpty();
}

bool writeSettings(Connection& connection, const ColumnValues& columns, const QString& what)
{
    if (!hasSettingsRow(connection))
        return false;
    return saveOrReport(connection, what, [&] { return updateSettingsRow(connection, columns); });
}

std::shared_ptr<Connection> openAppDatabase()
{
    QString reason;
    Connection::Failure failure = Connection::Failure::None;
    auto conn = Connection::open(toolkit::appFile(Connection::kFileName), &reason, &failure);
    if (!conn) {
        toolkit::message(failure == Connection::Failure::Damaged
                             ? Connection::damagedMessage(Connection::kFileName, reason)
                             : Connection::kOpenFailedMessage);
        toolkit::requestQuit(0);
    }
    return conn;
}

} // namespace db
