#include "database/write.h"

#include "database/recordset.h"
#include "database/schema.h"

namespace db {

QString notSavedMessage(const QString& what, const QString& reason)
{
    return QStringLiteral("%1 could not be saved: %2").arg(what, reason);
}

QString tryChange(Connection& connection, const QString& failure, const std::function<bool()>& body)
{
    bool saved = false;
    QString reason;
    {
        Transaction transaction(connection);
        saved = transaction.ok() && body() && transaction.commit();
        if (!saved)
            reason = connection.lastReason();
    }   // an uncommitted transaction is rolled back here, before the caller shows anything
    if (saved)
        return QString();
    return failure + QStringLiteral(": ")
           + (reason.isEmpty() ? QStringLiteral("the database refused the change") : reason);
}

namespace {

// The settings row, or nullptr: *refused tells a read the database refused (the
// reason is the connection's last error) from a file without the row.
RecordSetPtr settingsRow(Connection& connection, bool* refused)
{
    RecordSetPtr row = connection.select(schema::kSettings);
    if (refused)
        *refused = !row;
    return row && !row->eof() ? row : nullptr;
}

} // namespace

bool updateSettingsRow(Connection& connection, const ColumnValues& columns)
{
    bool refused = false;
    const RecordSetPtr row = settingsRow(connection, &refused);
    if (!row) {
        if (!refused)
            connection.setErrorText(QStringLiteral("there is no settings row"));
        return false;
    }
    row->edit();
    for (const auto& [column, value] : columns)
        row->setField(column, value);
    return row->update();
}

bool hasSettingsRow(Connection& connection, bool* refused)
{
    return settingsRow(connection, refused) != nullptr;
}

} // namespace db
