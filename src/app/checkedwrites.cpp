#include "app/checkedwrites.h"

#include "toolkit/appfolder.h"
#include "toolkit/dialogs.h"

#include <QCoreApplication>
#include <QTimer>

namespace db {

bool saveOrReport(Connection& connection, const QString& what, const std::function<bool()>& body)
{
    return changeOrReport(connection, what + QStringLiteral(" could not be saved"), body);
}

bool changeOrReport(Connection& connection, const QString& failure, const std::function<bool()>& body)
{
    const QString wrong = tryChange(connection, failure, body);
    if (!wrong.isEmpty())
        reportRefusalAs(connection, wrong);
    return wrong.isEmpty();
}

void reportRefusal(Connection& connection, const QString& failure)
{
    reportRefusalAs(connection, failure + QStringLiteral(": ") + connection.lastError());
}

void reportRefusalAs(Connection& connection, const QString& message)
{
    // The damage message, shown once by openAppDatabase's observer, tells of every
    // refusal that the damage caused.
    if (connection.damage().isEmpty())
        toolkit::message(message);
}

namespace {

void sayDamaged(const QString&, const QString& reason)
{
    QTimer::singleShot(0, QCoreApplication::instance(), [reason] {
        toolkit::message(Connection::damagedMessage(Connection::kFileName, reason));
        toolkit::requestQuit(0);
    });
}

} // namespace

bool writeSettings(Connection& connection, const ColumnValues& columns, const QString& what)
{
    if (!hasSettingsRow(connection))
        return false;
    return saveOrReport(connection, what, [&] { return updateSettingsRow(connection, columns); });
}

std::shared_ptr<Connection> openAppDatabase()
{
    Connection::setDamageObserver(sayDamaged);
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
