/*
 * Builds the shared question selections, each a pair of statements: one over the whole bank and
 * one over a single chapter that binds the key once. Each selection is a function-local static,
 * built on its first call and reused after that. select runs whichever statement the caller's
 * wholeBank flag picks, while keySet and firstWithNumber work that out from the key through
 * isWholeBank.
 */
#include "database/selections.h"

#include "database/lettercase.h"
#include "database/recordset.h"
#include "database/schema.h"

namespace db::selections {

bool isWholeBank(const QString& key)
{
    return lettercase::sameText(key, QStringLiteral("All"));
}

namespace {

Selection marked(const char* test)
{
    const QString where = QStringLiteral("SELECT * FROM Questions WHERE ") + QLatin1String(test);
    // The chapter statement is the whole-bank one plus the chapter test, so "UPPER(X) = 'X'"
    // becomes "... WHERE UPPER(X) = 'X' AND UPPER(Chapter) = UPPER(?)".
    return {where, where + QStringLiteral(" AND UPPER(Chapter) = UPPER(?)")};
}

} // namespace

const Selection& questionMemory()
{
    static const Selection s = marked("UPPER(X) = 'X'");
    return s;
}

const Selection& unanswered()
{
    static const Selection s = marked("UPPER(Remember) = 'R'");
    return s;
}

const Selection& elephant()
{
    static const Selection s = marked("UPPER(Elephant) = 'X'");
    return s;
}

const Selection& level1()
{
    static const Selection s = marked("UPPER(FF) = '1'");
    return s;
}

const Selection& level2()
{
    static const Selection s = marked("UPPER(FF) = '2'");
    return s;
}

const Selection& inOrder()
{
    static const Selection s{schema::kAllQuestions, schema::kChapterQuestions};
    return s;
}

const Selection& randomOrder()
{
    // The ordering is appended after the WHERE clause, so the chapter statement still has exactly
    // one placeholder.
    static const Selection s{QString(schema::kAllQuestions) + QStringLiteral(" order by random()"),
                             QString(schema::kChapterQuestions) + QStringLiteral(" order by random()")};
    return s;
}

RecordSetPtr select(Connection& connection, const Selection& selection, bool wholeBank, const QString& key)
{
    return wholeBank ? connection.select(selection.wholeBank)
                     : connection.select(selection.chapter, {key});
}

RecordSetPtr keySet(Connection& connection, const QString& key)
{
    return select(connection, inOrder(), isWholeBank(key), key);
}

std::optional<qint64> firstWithNumber(Connection& connection, const QString& key, const QString& number)
{
    // The bound values follow placeholder order: the number alone for Call, or the number and then
    // the key for QNUM and Chapter.
    const RecordSetPtr first =
        isWholeBank(key)
            ? connection.select(QStringLiteral("SELECT rowid FROM Questions WHERE Call = ? ORDER BY rowid LIMIT 1"),
                                {number})
            : connection.select(QStringLiteral("SELECT rowid FROM Questions WHERE QNUM = ? AND UPPER(Chapter) = "
                                               "UPPER(?) ORDER BY rowid LIMIT 1"),
                                {number, key});
    if (!first)
        return std::nullopt;
    // A refused read gives nothing; a read with no matching row gives -1.
    return first->rowCount() > 0 ? first->rowidAt(0) : qint64(-1);
}

} // namespace db::selections
