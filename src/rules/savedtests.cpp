#include "rules/savedtests.h"

#include "database/recordset.h"
#include "database/schema.h"
#include "database/selections.h"
#include "database/write.h"
#include "rules/chapterstore.h"

#include <algorithm>
#include <limits>

namespace sessions {

namespace {

const QString kClone = QStringLiteral("Clone");
const QString kAll = QStringLiteral("All");

// The question on show, as the place looks for it: its row of the bank, or the text
// and the numbers of the question a saved test's row copies.
struct ShownQuestion {
    qint64 row = -1;
    QString text;
    QString inChapter;   // QNUM
    QString inBank;      // Call
};

QString numberColumn(bool wholeBank)
{
    return wholeBank ? QStringLiteral("Call") : QStringLiteral("QNUM");
}

// The index of the question in the set, -1 when it is not there; nothing when a read
// was refused.
std::optional<int> indexOf(db::Connection& connection, const db::RecordSet& set, const QString& key,
                           const ShownQuestion& shown)
{
    const int count = set.rowCount();
    if (shown.row >= 0) {
        for (int index = 0; index < count; ++index) {
            if (set.rowidAt(index) == shown.row)
                return index;
        }
        return -1;
    }
    if (shown.text.isEmpty())
        return -1;
    // The questions of the selection that read as the copy does; the one still at
    // the copied number is the question copied, else the first of them.
    const bool wholeBank = db::selections::isWholeBank(key);
    const db::RecordSetPtr same =
        wholeBank ? connection.select(QStringLiteral("select Question, QNUM, Call from Questions "
                                                     "where trim(Question) = ?"),
                                      {shown.text})
                  : connection.select(QStringLiteral("select Question, QNUM, Call from Questions "
                                                     "where trim(Question) = ? and UPPER(Chapter) = UPPER(?)"),
                                      {shown.text, key});
    if (!same)
        return std::nullopt;
    const QString copied = wholeBank ? shown.inBank : shown.inChapter;
    QSet<qint64> alike;
    QSet<qint64> atNumber;
    for (; !same->eof(); same->moveNext()) {
        if (!same->readRow())
            return std::nullopt;
        alike.insert(same->rowid());
        if (same->field(numberColumn(wholeBank)) == copied)
            atNumber.insert(same->rowid());
    }
    int first = -1;
    for (int index = 0; index < count && !alike.isEmpty(); ++index) {
        const qint64 row = set.rowidAt(index);
        if (atNumber.contains(row))
            return index;
        if (first < 0 && alike.contains(row))
            first = index;
    }
    return first;
}

// The number under which the resume's walk over the set stops at the index: empty
// where it would stop earlier, or the row has no number. Nothing when refused.
std::optional<QString> numberLeadingTo(const db::RecordSet& set, bool wholeBank, int index)
{
    const db::RecordSetPtr walk = set.cursor();
    if (!walk)
        return std::nullopt;
    walk->moveTo(index);
    if (!walk->readRow())
        return std::nullopt;
    const QString number = walk->field(numberColumn(wholeBank)).trimmed();
    if (number.isEmpty())
        return QString();
    const std::optional<int> found = findPosition(set, numberColumn(wholeBank), number);
    if (!found)
        return std::nullopt;
    return *found == index + 1 ? number : QString();
}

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

std::optional<LoadedTest> readLoadedTest(db::Connection& connection, const db::RecordSet& saved)
{
    const db::RecordSetPtr walk = saved.cursor();
    if (!walk)
        return std::nullopt;
    LoadedTest test;
    QString first;
    bool several = false;
    const int count = walk->rowCount();
    for (int index = 0; index < count; ++index) {
        walk->moveTo(index);
        if (!walk->readRow())
            return std::nullopt;
        const QString chapter = contents::chapterName(walk->field(QStringLiteral("Chapter")));
        if (index == 0)
            first = chapter;
        else if (!several && !contents::sameChapter(first, chapter))
            several = true;
        if (!walk->field(QStringLiteral("XX")).trimmed().isEmpty())
            test.answeredRows.insert(walk->rowid());
    }
    if (several) {
        test.key = QStringLiteral("All");
        return test;
    }
    // The chapter as the list spells it; none for a chapter gone since.
    const std::optional<QString> stored = contents::lookUpChapter(connection, first);
    if (!stored)
        return std::nullopt;
    test.key = *stored;
    return test;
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

std::optional<ResumablePlace> resumablePlace(db::Connection& connection, const QString& key,
                                             const db::RecordSet* shown)
{
    ShownQuestion question;
    QString ownChapter;
    if (shown && shown->position() >= 0 && shown->position() < shown->rowCount()) {
        if (!shown->readRow())
            return std::nullopt;
        if (shown->table().compare(QLatin1String("Questions"), Qt::CaseInsensitive) == 0) {
            question.row = shown->rowid();
        } else if (shown->hasColumn(QStringLiteral("Question"))) {
            question.text = shown->field(QStringLiteral("Question")).trimmed();
            question.inChapter = shown->field(QStringLiteral("QNUM"));
            question.inBank = shown->field(QStringLiteral("Call"));
        }
        ownChapter = contents::chapterName(shown->field(QStringLiteral("Chapter")));
    }
    const bool onQuestion = question.row >= 0 || !question.text.isEmpty();

    const bool keyIsBank = db::selections::isWholeBank(key);
    std::optional<QString> stored;
    if (!keyIsBank) {
        stored = contents::lookUpChapter(connection, key);
        if (!stored)
            return std::nullopt;
    }
    // The chapter by the name the list gives it; a key the list lacks is a chapter
    // only while questions carry it.
    const QString chapter = keyIsBank ? kAll : stored->isEmpty() ? key : *stored;
    // Where the question is looked for: the key's selection, the whole bank, and
    // last the question's own chapter, where the bank holds its number twice over.
    QStringList places{chapter};
    if (onQuestion) {
        if (!keyIsBank)
            places << kAll;
        const std::optional<QString> own =
            ownChapter.isEmpty() ? std::optional<QString>(QString()) : contents::lookUpChapter(connection, ownChapter);
        if (!own)
            return std::nullopt;
        if (!own->isEmpty() && !contents::sameChapter(*own, chapter))
            places << *own;
    }
    int keyQuestions = 0;
    for (const QString& where : places) {
        const db::RecordSetPtr set = db::selections::keySet(connection, where);
        if (!set)
            return std::nullopt;
        if (where == chapter)
            keyQuestions = set->rowCount();
        const std::optional<int> index = indexOf(connection, *set, where, question);
        if (!index)
            return std::nullopt;
        if (*index < 0)
            continue;
        const std::optional<QString> number = numberLeadingTo(*set, db::selections::isWholeBank(where), *index);
        if (!number)
            return std::nullopt;
        if (!number->isEmpty())
            return ResumablePlace{where, *number};
    }
    if (keyIsBank || !stored->isEmpty() || keyQuestions > 0)
        return ResumablePlace{chapter, QString()};
    return ResumablePlace{};
}

} // namespace sessions
