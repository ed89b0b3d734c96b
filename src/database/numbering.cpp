/*
 * Works out the numbers a new question takes and keeps the Mark table at one row per question.
 * nextNumber() turns a select's count and maximum into one past the larger of them, and both
 * number queries go through it. nextNumbers() asks both and gives nothing unless both were read.
 * ensureMarkerRows() and resetMarkers() each open their own transaction, while clearMarkers() and
 * markPositions() write inside the caller's.
 */
#include "database/numbering.h"

#include "database/recordset.h"

#include <algorithm>
#include <limits>

namespace db::numbering {

namespace {

// The select must name its columns n and top. A failed select gives nothing and a select with no
// row gives 1. With count 5 and top 9 the result is 10; with count 5 and a null top (read as 0) it
// is 6. The cap keeps the added one inside int.
std::optional<int> nextNumber(Connection& conn, const QString& sql, const QVariantList& params)
{
    const RecordSetPtr row = conn.select(sql, params);
    if (!row)
        return std::nullopt;
    if (row->eof())
        return 1;
    const qint64 count = row->field(QStringLiteral("n")).toLongLong();
    const qint64 top = row->field(QStringLiteral("top")).toLongLong();
    return int(std::min<qint64>(std::max(count, top), std::numeric_limits<qint32>::max() - 1) + 1);
}

// Assumes the existing Mark IDs run from 1 to m and appends m+1 to q as text. With 3 markers and 5
// questions it inserts "4" and "5"; when m is at least q the loop never runs and the result is
// true. It stops at the first refused insert.
bool addMissingMarkers(Connection& conn)
{
    const RecordSetPtr counts = conn.select(
        QStringLiteral("select (select count(*) from Questions) as q, (select count(*) from Mark) as m"));
    if (!counts || counts->eof())
        return false;
    const int questions = counts->field(QStringLiteral("q")).toInt();
    for (int id = counts->field(QStringLiteral("m")).toInt() + 1; id <= questions; ++id) {
        if (!conn.insert(QStringLiteral("Mark"), {{QStringLiteral("ID"), QString::number(id)},
                                                  {QStringLiteral("Key"), QString()},
                                                  {QStringLiteral("XX"), QString()}}))
            return false;
    }
    return true;
}

} // namespace

std::optional<int> nextChapterNumber(Connection& connection, const QString& chapter)
{
    return nextNumber(connection,
                      QStringLiteral("select count(*) as n, max(cast(QNUM as integer)) as top from Questions "
                                     "where UPPER(Chapter) = UPPER(?)"),
                      {chapter});
}

std::optional<int> nextBankNumber(Connection& connection)
{
    return nextNumber(connection,
                      QStringLiteral("select count(*) as n, max(cast(Call as integer)) as top from Questions"), {});
}

std::optional<NewNumbers> nextNumbers(Connection& connection, const QString& chapter)
{
    const std::optional<int> inChapter = nextChapterNumber(connection, chapter);
    const std::optional<int> inBank = nextBankNumber(connection);
    if (!inChapter || !inBank)
        return std::nullopt;
    return NewNumbers{*inChapter, *inBank};
}

bool ensureMarkerRows(Connection& connection)
{
    Transaction tx(connection);
    // Short-circuits in order: nothing is added when the transaction did not open, and commit runs
    // only after every row was added.
    return tx.ok() && addMissingMarkers(connection) && tx.commit();
}

std::optional<bool> anyMarked(Connection& connection)
{
    // limit 1 keeps the answer to at most one row, so rowCount() is 0 or 1.
    const RecordSetPtr marked = connection.select(QStringLiteral("select ID from Mark where XX<>'' limit 1"));
    if (!marked)
        return std::nullopt;
    return marked->rowCount() > 0;
}

bool clearMarkers(Connection& connection)
{
    const std::optional<bool> marked = anyMarked(connection);
    if (!marked)
        return false;
    // When nothing is marked, the update is never run, so the call writes nothing.
    return !*marked || connection.exec(QStringLiteral("update Mark set XX='' where XX<>''"));
}

bool markPositions(Connection& connection, const QStringList& positions)
{
    if (positions.isEmpty())
        return true;
    // One statement for the whole set, found by the markers' index by position
    // (a file without it is walked once, not once per position). ID is text, and
    // the set is bound as texts, so that the values compare as the table holds them
    // ("12", never the number 12).
    return connection.exec(QStringLiteral("update Mark set XX='X' where ID IN ") + kBoundList, {boundList(positions)});
}

bool resetMarkers(Connection& connection)
{
    Transaction tx(connection);
    // Clears first and then adds rows. The added rows start with an empty XX, so they need no
    // clearing.
    return tx.ok() && clearMarkers(connection) && addMissingMarkers(connection) && tx.commit();
}

} // namespace db::numbering
