#include "rules/records.h"

#include "database/connection.h"
#include "database/recordset.h"
#include "database/schema.h"

namespace editor::records {

namespace {

// Walks the set and writes 1, 2, 3 ... into the column. Only rowids are read:
// the texts of the rows are never loaded.
bool numberRows(const db::RecordSetPtr& set, const QString& column)
{
    if (!set)
        return false;
    int k = 0;
    for (set->moveFirst(); !set->eof(); set->moveNext()) {
        set->edit();
        set->setField(column, QString::number(++k));
        if (!set->update())
            return false;
    }
    return true;
}

} // namespace

QString answerLetter(const QString& typed)
{
    const QString letter = typed.trimmed().toUpper();
    if (letter.size() == 1 && letter.at(0) >= QLatin1Char('A') && letter.at(0) <= QLatin1Char('D'))
        return letter;
    return QString();
}

bool renumberChapter(db::Connection& connection, const QString& chapter)
{
    return numberRows(connection.select(db::schema::kChapterQuestions, {chapter}), QStringLiteral("QNUM"));
}

bool renumberBank(db::Connection& connection)
{
    return numberRows(connection.select(db::schema::kAllQuestions), QStringLiteral("Call"));
}

} // namespace editor::records
