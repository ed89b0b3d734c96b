#include "database/write.h"

#include "database/recordset.h"
#include "database/schema.h"
#include "toolkit/dialogs.h"

namespace db {

QString notSavedMessage(const QString& what, const QString& reason)
{
    return QStringLiteral("%1 could not be saved: %2").arg(what, reason);
}

bool saveOrReport(Connection& connection, const QString& what, const std::function<bool()>& body)
{
    return changeOrReport(connection, what + QStringLiteral(" could not be saved"), body);
}

bool changeOrReport(Connection& connection, const QString& failure, const std::function<bool()>& body)
{
    bool saved = false;
    QString reason;
    {
        Transaction transaction(connection);
        saved = transaction.ok() && body() && transaction.commit();
        if (!saved)
            reason = connection.lastReason();
    }   // an uncommitted transaction is rolled back here, before anything is shown
    if (!saved)
        toolkit::message(failure + QStringLiteral(": ")
                         + (reason.isEmpty() ? QStringLiteral("the database refused the change") : reason));
    return saved;
}

namespace {

RecordSetPtr settingsRow(Connection& connection)
{
    RecordSetPtr row = connection.select(schema::kSettings);
    return row && !row->eof() ? row : nullptr;
}

} // namespace

bool updateSettingsRow(Connection& connection, const ColumnValues& columns)
{
    const RecordSetPtr row = settingsRow(connection);
    if (!row)
        return false;
    row->edit();
    for (const auto& [column, value] : columns)
        row->setField(column, value);
    return row->update();
}

bool writeSettings(Connection& connection, const ColumnValues& columns, const QString& what)
{
    if (!settingsRow(connection))
        return false;
    return saveOrReport(connection, what, [&] { return updateSettingsRow(connection, columns); });
}

} // namespace db
