#include "database/bankcount.h"

#include "database/recordset.h"

namespace db {

std::optional<int> questionCount(Connection& connection)
{
    const RecordSetPtr row = connection.select(QStringLiteral("SELECT COUNT(*) AS n FROM Questions"));
    if (!row || row->eof())
        return std::nullopt;
    return row->field(QStringLiteral("n")).toInt();
}

} // namespace db
