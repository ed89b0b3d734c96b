#include "rules/chapterstore.h"

#include "database/connection.h"
#include "database/lettercase.h"
#include "database/recordset.h"
#include "database/schema.h"

#include <optional>

namespace contents {

namespace {

const QString kChapterColumn = QStringLiteral("Chapter");

// "?, ?, ?": one placeholder for each value bound.
QString placeholders(qsizetype count)
{
    QStringList marks;
    marks.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1String(", "));
}

// Every spelling under which the chapter's questions are stored ("Rocks", "ROCKS",
// "Rocks " ...). Nothing when the table cannot be read.
std::optional<QVariantList> questionSpellings(db::Connection& conn, const QString& name)
{
    const db::RecordSetPtr stored = conn.select(QStringLiteral("SELECT DISTINCT Chapter FROM Questions"));
    if (!stored)
        return std::nullopt;
    QVariantList spellings;
    for (stored->moveFirst(); !stored->eof(); stored->moveNext()) {
        const QString spelling = stored->field(kChapterColumn);
        if (sameChapter(spelling, name))
            spellings << spelling;
    }
    return spellings;
}

// Runs `sql` (ending in "IN (%1)") for the chapter's questions, with `before`
// bound ahead of the spellings. Nothing to do is a success.
bool forQuestionsOf(db::Connection& conn, const QString& name, const QString& sql, const QVariantList& before = {})
{
    const std::optional<QVariantList> spellings = questionSpellings(conn, name);
    if (!spellings)
        return false;
    if (spellings->isEmpty())
        return true;
    return conn.exec(sql.arg(placeholders(spellings->size())), before + *spellings);
}

// The chapter set standing on the first row of the chapter, or on no row; nullptr
// when the table or one of its rows could not be read: a row the file refused is
// no other chapter's row, and the chapter is not "not there" because of it.
db::RecordSetPtr firstChapterRow(db::Connection& conn, const QString& name)
{
    db::RecordSetPtr rows = conn.select(db::schema::kChapters);
    if (!rows)
        return nullptr;
    for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
        if (!rows->readRow())
            return nullptr;
        if (sameChapter(rows->field(kChapterColumn), name))
            break;
    }
    return rows;
}

} // namespace

const QStringList& coreChapterTitles()
{
    static const QStringList titles{
        QStringLiteral("The Earth in Space"),       QStringLiteral("Minerals"),
        QStringLiteral("Rocks and the Rock Cycle"), QStringLiteral("Plate Tectonics"),
        QStringLiteral("Earthquakes and Volcanoes"), QStringLiteral("Weathering and Erosion"),
        QStringLiteral("Rivers and Groundwater"),   QStringLiteral("Earth's Atmosphere"),
        QStringLiteral("Weather"),                  QStringLiteral("Climate"),
        QStringLiteral("The Oceans"),               QStringLiteral("Earth's History"),
    };
    return titles;
}

QString chapterName(const QString& text) { return text.trimmed(); }

bool sameChapter(const QString& a, const QString& b)
{
    return db::lettercase::sameText(chapterName(a), chapterName(b));
}

bool isCoreChapter(const QString& name)
{
    for (const QString& title : coreChapterTitles()) {
        if (sameChapter(title, name))
            return true;
    }
    return false;
}

std::optional<QString> lookUpChapter(db::Connection& conn, const QString& name)
{
    const db::RecordSetPtr row = firstChapterRow(conn, name);
    if (!row)
        return std::nullopt;
    return row->field(kChapterColumn);
}

bool addChapter(db::Connection& conn, const QString& name)
{
    return conn.insert(QStringLiteral("Chapters"), {{kChapterColumn, chapterName(name)}});
}

bool deleteChapter(db::Connection& conn, const QString& name)
{
    if (!forQuestionsOf(conn, name, QStringLiteral("DELETE FROM Questions WHERE Chapter IN (%1)")))
        return false;
    const db::RecordSetPtr row = firstChapterRow(conn, name);
    if (!row)
        return false;
    return row->eof() || row->deleteRecord();
}

bool renameChapter(db::Connection& conn, const QString& from, const QString& to)
{
    if (!moveQuestions(conn, from, to))
        return false;
    const db::RecordSetPtr row = firstChapterRow(conn, from);
    if (!row)
        return false;
    if (!row->eof()) {
        row->edit();
        row->setField(kChapterColumn, chapterName(to));
        if (!row->update())
            return false;
    }
    return renameLastSessionChapter(conn, from, to);
}

bool renameLastSessionChapter(db::Connection& conn, const QString& from, const QString& to)
{
    // The settings row is its first row, as every reader of the last session takes it.
    const db::RecordSetPtr settings = conn.select(db::schema::kSettings);
    if (!settings || !settings->readRow())
        return false;
    if (settings->eof() || !sameChapter(settings->field(kChapterColumn), from))
        return true;
    settings->edit();
    settings->setField(kChapterColumn, chapterName(to));
    return settings->update();
}

bool moveQuestions(db::Connection& conn, const QString& from, const QString& to)
{
    return forQuestionsOf(conn, from, QStringLiteral("UPDATE Questions SET Chapter = ? WHERE Chapter IN (%1)"),
                          {chapterName(to)});
}

bool copyQuestions(db::Connection& conn, const QString& from, const QString& to)
{
    // One statement reads the source rows before it inserts, so a chapter copied
    // onto itself gets each of its questions once more, not again and again.
    return forQuestionsOf(conn, from,
                          QStringLiteral("INSERT INTO Questions (Question, Answer, QNUM, Call, A, B, C, D, Chapter, "
                                         "Memo, Remember) "
                                         "SELECT Question, Answer, QNUM, Call, A, B, C, D, ?, Memo, Remember "
                                         "FROM Questions WHERE Chapter IN (%1) ORDER BY rowid"),
                          {chapterName(to)});
}

} // namespace contents
