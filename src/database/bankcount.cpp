/*
 * Counts the bank's questions with one COUNT(*) statement and limits the markers read to that
 * count, or to the positions asked for when those are more.
 */
#include "database/bankcount.h"

#include "database/recordset.h"
#include "database/schema.h"

#include <algorithm>

namespace db {

std::optional<int> questionCount(Connection& connection)
{
    const RecordSetPtr row = connection.select(QStringLiteral("SELECT COUNT(*) AS n FROM Questions"));
    if (!row || row->eof())
        return std::nullopt;
    return row->field(QStringLiteral("n")).toInt();
}

RecordSetPtr selectMarkers(Connection& connection, int positions)
{
    const std::optional<int> bank = questionCount(connection);
    if (!bank)
        return connection.select(schema::kMarks);
    // A bank of 120 questions with 200 positions asked for reads 200 markers; with 50 asked for,
    // it reads 120.
    return connection.select(QString(schema::kMarks) + QStringLiteral(" limit ?"), {std::max(*bank, positions)});
}

} // namespace db
