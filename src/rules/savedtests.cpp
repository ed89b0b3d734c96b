#include "rules/savedtests.h"

#include "database/recordset.h"
#include "database/schema.h"
#include "database/write.h"

#include <algorithm>
#include <limits>

namespace sessions {

namespace {

const QString kClone = QStringLiteral("Clone");

} // namespace

// The walks below read the set with a cursor of their own: the window showing the
// set's row never sees it move, and an edit it has begun on that row is not cancelled.

std::optional<int> nextSavedTestNumber(db::Connection& connection)
{
    const db::RecordSetPtr top = connection.select(
        QStringLiteral("select max(cast(Bookmark as integer)) as top from Clone"));
    if (!top)
        return std::nullopt;
    if (top->eof())
        return 1;
    const qint64 largest = std::max<qint64>(0, top->field(QStringLiteral("top")).toLongLong());
    return int(std::min<qint64>(largest, std::numeric_limits<qint32>::max() - 1) + 1);
}

std::optional<QHash<int, QString>> positionMarkers(db::Connection& connection)
{
    QHash<int, QString> markers;
    const db::RecordSetPtr marks = connection.select(db::schema::kMarks);
    if (!marks)
        return std::nullopt;
    for (; !marks->eof(); marks->moveNext()) {
        // A marker the file refuses to read is no unanswered position.
        if (!marks->readRow())
            return std::nullopt;
        bool number = false;
        const int position = marks->field(QStringLiteral("ID")).toInt(&number);
        if (number && !markers.contains(position))
            markers.insert(position, marks->field(QStringLiteral("XX")));
    }
    return markers;
}

bool writeSavedTest(db::Connection& connection, const db::RecordSet& set, const SaveHeader& header,
                    const QHash<int, QString>& markers)
{
    const db::RecordSetPtr walk = set.cursor();
    if (!walk)
        return false;
    static const char* const kQuestionColumns[] = {"Question", "Answer", "QNUM", "Call", "A",       "B",
                                                   "C",        "D",      "Chapter", "Memo", "Picture", "Video"};
    const int count = walk->rowCount();
    for (int index = 0; index < count; ++index) {
        walk->moveTo(index);
        // A row the file refuses to read is never copied as an empty question.
        if (!walk->readRow())
            return false;
        db::ColumnValues row;
        for (const char* column : kQuestionColumns) {
            const QString name = QLatin1String(column);
            row.append({name, walk->field(name)});
        }
        row.append({QStringLiteral("Right"), header.right});
        row.append({QStringLiteral("Wrong"), header.wrong});
        row.append({QStringLiteral("Date"), header.date});
        row.append({QStringLiteral("Time"), header.time});
        row.append({QStringLiteral("Score"), header.score});
        row.append({QStringLiteral("Bookmark"), header.bookmark});
        row.append({QStringLiteral("XX"), markers.value(index + 1)});
        if (!connection.insert(kClone, row))
            return false;
    }
    return true;
}

bool restorePositionMarkers(db::Connection& connection, const db::RecordSet& set)
{
    if (!set.hasColumn(QStringLiteral("XX")))
        return true;
    const db::RecordSetPtr walk = set.cursor();
    if (!walk)
        return false;
    const int count = walk->rowCount();
    for (int index = 0; index < count; ++index) {
        walk->moveTo(index);
        if (!walk->readRow())
            return false;
        const QString marker = walk->field(QStringLiteral("XX")).trimmed();
        if (marker.isEmpty())
            continue;
        if (!connection.exec(QStringLiteral("update Mark set XX = ? where ID = ?"),
                             {marker, QString::number(index + 1)}))
            return false;
    }
    return true;
}

std::optional<int> answeredPositions(const db::RecordSet& set)
{
    if (!set.hasColumn(QStringLiteral("XX")))
        return 0;
    const db::RecordSetPtr walk = set.cursor();
    if (!walk)
        return std::nullopt;
    int answered = 0;
    const int count = walk->rowCount();
    for (int index = 0; index < count; ++index) {
        walk->moveTo(index);
        if (!walk->readRow())
            return std::nullopt;
        if (!walk->field(QStringLiteral("XX")).trimmed().isEmpty())
            ++answered;
    }
    return answered;
}

bool deleteSavedTest(db::Connection& connection, const QString& number)
{
    return connection.exec(QStringLiteral("delete from Clone where UPPER(Bookmark) = UPPER(?)"), {number});
}

bool deleteAllSavedTests(db::Connection& connection)
{
    return connection.exec(QStringLiteral("delete from Clone"));
}

std::optional<int> findPosition(const db::RecordSet& set, const QString& column, const QString& text)
{
    const db::RecordSetPtr walk = set.cursor();
    if (!walk)
        return std::nullopt;
    const int count = walk->rowCount();
    for (int index = 0; index < count; ++index) {
        walk->moveTo(index);
        if (!walk->readRow())
            return std::nullopt;
        if (walk->field(column) == text)
            return index + 1;
    }
    return 0;
}

} // namespace sessions
