#include "rules/savedtests.h"

#include "database/recordset.h"
#include "database/schema.h"
#include "database/lettercase.h"
#include "database/selections.h"
#include "database/write.h"
#include "rules/chapterstore.h"

#include <algorithm>
#include <limits>

namespace sessions {

namespace {

const QString kClone = QStringLiteral("Clone");
const QString kAll = QStringLiteral("All");

// A selection's place: the whole bank, or a chapter as its key selects it.
bool inPlace(const QString& place, const QString& chapter)
{
    return db::selections::isWholeBank(place) || db::lettercase::sameText(chapter, place);
}

// A question of the bank as the places look for it: its row, chapter and numbers.
struct Alike {
    qint64 row;
    QString chapter, inChapter, inBank;
};

// The bank's questions the condition (one bound value) selects, in table order, as
// the file holds them now; nothing when refused.
std::optional<QList<Alike>> questionsWhere(db::Connection& connection, const QString& condition,
                                           const QVariant& value)
{
    QList<Alike> questions;
    const db::RecordSetPtr found = connection.select(
        QStringLiteral("SELECT Chapter, QNUM, Call FROM Questions WHERE %1 ORDER BY rowid").arg(condition), {value});
    if (!found)
        return std::nullopt;
    for (; !found->eof(); found->moveNext()) {
        if (!found->readRow())
            return std::nullopt;
        questions.append({found->rowid(), found->field(QStringLiteral("Chapter")), found->field(QStringLiteral("QNUM")),
                          found->field(QStringLiteral("Call"))});
    }
    return questions;
}

// The bank's questions whose text reads as the copy's.
std::optional<QList<Alike>> questionsAlike(db::Connection& connection, const QString& text)
{
    if (text.isEmpty())
        return QList<Alike>();
    return questionsWhere(connection, db::schema::trimmedQuestion() + QStringLiteral(" = ?"), text);
}

// The question of the place that the copy stands for: of the questions there that
// read as it does, the one at the copied number (QNUM in a chapter, Call in the
// whole bank), else the first. None where the place holds none.
const Alike* copiedIn(const QList<Alike>& alike, const QString& place, const CopiedQuestion& copy)
{
    const bool wholeBank = db::selections::isWholeBank(place);
    const Alike* first = nullptr;
    for (const Alike& question : alike) {
        if (!inPlace(place, question.chapter))
            continue;
        if ((wholeBank ? question.inBank : question.inChapter) == (wholeBank ? copy.inBank : copy.inChapter))
            return &question;
        if (!first)
            first = &question;
    }
    return first;
}

// The number under which the resume finds the question in the place: empty where
// the question has no number or the resume would stop on another question first.
// Nothing when refused.
std::optional<QString> numberLeadingTo(db::Connection& connection, const QString& place, const Alike& question)
{
    const QString number = (db::selections::isWholeBank(place) ? question.inBank : question.inChapter).trimmed();
    if (number.isEmpty())
        return QString();
    const std::optional<qint64> first = db::selections::firstWithNumber(connection, place, number);
    if (!first)
        return std::nullopt;
    return *first == question.row ? number : QString();
}

// Which of the rows are questions of the bank now, read in one statement.
std::optional<QSet<qint64>> questionsStillThere(db::Connection& connection, const QSet<qint64>& rows)
{
    QSet<qint64> there;
    if (rows.isEmpty())
        return there;
    const db::RecordSetPtr found = connection.select(
        QStringLiteral("SELECT rowid AS question FROM Questions WHERE rowid IN ") + db::kBoundList,
        {db::boundList(rows)});
    if (!found)
        return std::nullopt;
    for (; !found->eof(); found->moveNext()) {
        if (!found->readRow())
            return std::nullopt;
        there.insert(found->value(QStringLiteral("question")).toLongLong());
    }
    return there;
}

// The question a copy names (Clone.ID): its rowid, -1 for a copy of a question
// deleted since ("0"), nothing for a copy made before copies named their question.
std::optional<qint64> namedQuestion(const db::RecordSet& copy)
{
    const QString named = copy.field(QStringLiteral("ID")).trimmed();
    if (named.isEmpty())
        return std::nullopt;
    bool number = false;
    const qint64 question = named.toLongLong(&number);
    return number && question > 0 ? question : qint64(-1);
}

// The questions a list of the file keeps under a key (its rows whose keyColumn holds
// the key), as far as the bank still holds them; none in a file that never kept
// the list. Nothing when refused. The list and its column are the code's own names.
std::optional<QSet<qint64>> listedQuestions(db::Connection& connection, const QString& list,
                                            const QString& keyColumn, const QString& key)
{
    QSet<qint64> listed;
    bool refused = false;
    const QStringList columns = connection.tableColumns(list, &refused);
    if (refused)
        return std::nullopt;
    if (columns.isEmpty())
        return listed;
    const db::RecordSetPtr rows =
        connection.select(QStringLiteral("SELECT Question FROM %1 WHERE %2 = ? AND Question IN "
                                         "(SELECT rowid FROM Questions)")
                              .arg(list, keyColumn),
                          {key});
    if (!rows)
        return std::nullopt;
    for (; !rows->eof(); rows->moveNext()) {
        if (!rows->readRow())
            return std::nullopt;
        listed.insert(rows->value(QStringLiteral("Question")).toLongLong());
    }
    return listed;
}

// Removes the lists of saved tests' answered questions that the condition names,
// where the file has them.
bool forgetSavedAnswered(db::Connection& connection, const QString& condition, const QVariantList& values)
{
    bool refused = false;
    const QStringList columns = connection.tableColumns(QStringLiteral("SavedAnswered"), &refused);
    if (refused)
        return false;
    return columns.isEmpty() || connection.exec(QStringLiteral("DELETE FROM SavedAnswered") + condition, values);
}

bool makeLookups(db::Connection& connection)
{
    for (const QString& statement : db::schema::lookupStatements()) {
        if (!connection.exec(statement))
            return false;
    }
    return true;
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
                    const QHash<int, QString>& markers, const QHash<qint64, qint64>& copiedQuestions)
{
    const db::RecordSetPtr walk = set.cursor();
    if (!walk)
        return false;
    // Copies name their question, so the lists and the trigger that keep those
    // names true must be in the file before the first copy is.
    if (!makeLookups(connection))
        return false;
    const bool bankRows = set.table().compare(QLatin1String("Questions"), Qt::CaseInsensitive) == 0;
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
        row.append({QStringLiteral("Total"), header.count});
        const qint64 question = bankRows ? walk->rowid() : copiedQuestions.value(walk->rowid(), -1);
        row.append({QStringLiteral("ID"), QString::number(std::max<qint64>(question, 0))});
        if (!connection.insert(kClone, row))
            return false;
    }
    return true;
}

bool recordSavedAnswered(db::Connection& connection, const QString& bookmark, const QSet<qint64>& questions)
{
    if (!makeLookups(connection))
        return false;
    // A test of this number deleted by another program may have left its list.
    if (!connection.exec(QStringLiteral("DELETE FROM SavedAnswered WHERE Bookmark = ?"), {bookmark}))
        return false;
    return questions.isEmpty()
           || connection.exec(QStringLiteral("INSERT INTO SavedAnswered (Bookmark, Question) "
                                             "SELECT ?, rowid FROM Questions WHERE rowid IN ")
                                  + db::kBoundList,
                              {bookmark, db::boundList(questions)});
}

std::optional<LoadedTest> readLoadedTest(db::Connection& connection, const db::RecordSet& saved)
{
    const db::RecordSetPtr walk = saved.cursor();
    if (!walk)
        return std::nullopt;
    LoadedTest test;
    QString first;
    QString bookmark;
    QString count;
    bool several = false;
    // Copies that name their question, and copies made before they did, which are
    // found by their text as they always were.
    QHash<qint64, qint64> named;
    QList<QPair<qint64, CopiedQuestion>> unnamed;
    const int rows = walk->rowCount();
    for (int index = 0; index < rows; ++index) {
        walk->moveTo(index);
        if (!walk->readRow())
            return std::nullopt;
        const QString chapter = contents::chapterName(walk->field(QStringLiteral("Chapter")));
        if (index == 0) {
            first = chapter;
            bookmark = walk->field(QStringLiteral("Bookmark"));
            count = walk->field(QStringLiteral("Total")).trimmed();
        } else if (!several && !contents::sameChapter(first, chapter)) {
            several = true;
        }
        if (!walk->field(QStringLiteral("XX")).trimmed().isEmpty())
            test.answeredRows.insert(walk->rowid());
        if (const std::optional<qint64> question = namedQuestion(*walk))
            named.insert(walk->rowid(), *question);
        else
            unnamed.append({walk->rowid(), copyOfRow(*walk)});
    }
    // A copy stands for the question it was made from, whatever its text has become
    // since, for as long as the bank holds it.
    const std::optional<QSet<qint64>> there = questionsStillThere(connection, QSet<qint64>(named.cbegin(), named.cend()));
    if (!there)
        return std::nullopt;
    for (auto copy = named.cbegin(); copy != named.cend(); ++copy)
        test.copiedQuestions.insert(copy.key(), there->contains(copy.value()) ? copy.value() : qint64(-1));
    for (const auto& [row, copy] : unnamed) {
        const std::optional<qint64> question = copiedQuestion(connection, copy);
        if (!question)
            return std::nullopt;
        test.copiedQuestions.insert(row, *question);
    }
    // The count the test was saved from, where the test kept it.
    bool number = false;
    const int savedCount = count.toInt(&number);
    if (number && savedCount >= 0) {
        test.count = savedCount;
        // The questions the count held answered, kept under the test's number.
        const std::optional<QSet<qint64>> held =
            listedQuestions(connection, QStringLiteral("SavedAnswered"), QStringLiteral("Bookmark"), bookmark);
        if (!held)
            return std::nullopt;
        test.heldQuestions = *held;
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
    return connection.exec(QStringLiteral("delete from Clone where UPPER(Bookmark) = UPPER(?)"), {number})
           && forgetSavedAnswered(connection, QStringLiteral(" WHERE UPPER(Bookmark) = UPPER(?)"), {number});
}

bool deleteAllSavedTests(db::Connection& connection)
{
    return connection.exec(QStringLiteral("delete from Clone")) && forgetSavedAnswered(connection, QString(), {});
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

std::optional<qint64> copiedQuestion(db::Connection& connection, const CopiedQuestion& copy)
{
    const std::optional<QList<Alike>> alike = questionsAlike(connection, copy.text);
    if (!alike)
        return std::nullopt;
    // In the copy's chapter at its number, at its number in the bank, in its
    // chapter, anywhere.
    const bool inItsChapter = !contents::chapterName(copy.chapter).isEmpty();
    for (const Alike& question : *alike) {
        if (inItsChapter && contents::sameChapter(question.chapter, copy.chapter)
            && question.inChapter == copy.inChapter)
            return question.row;
    }
    for (const Alike& question : *alike) {
        if (question.inBank == copy.inBank)
            return question.row;
    }
    for (const Alike& question : *alike) {
        if (inItsChapter && contents::sameChapter(question.chapter, copy.chapter))
            return question.row;
    }
    return alike->isEmpty() ? qint64(-1) : alike->first().row;
}

CopiedQuestion copyOfRow(const db::RecordSet& row)
{
    return {row.field(QStringLiteral("Question")).trimmed(), row.field(QStringLiteral("Chapter")),
            row.field(QStringLiteral("QNUM")), row.field(QStringLiteral("Call"))};
}

std::optional<int> positionOfNumber(db::Connection& connection, const db::RecordSet& set, const QString& key,
                                    const QString& number)
{
    const std::optional<qint64> first = db::selections::firstWithNumber(connection, key, number);
    if (!first)
        return std::nullopt;
    if (*first < 0)
        return 0;
    const int count = set.rowCount();
    for (int index = 0; index < count; ++index) {
        if (set.rowidAt(index) == *first)
            return index + 1;
    }
    return 0;
}

std::optional<ResumablePlace> resumablePlace(db::Connection& connection, const QString& key,
                                             const db::RecordSet* shown)
{
    // The question on show, as the place looks for it: its row of the bank, or the
    // questions of the bank that read as the one a saved test's row copies.
    std::optional<QList<Alike>> alike = QList<Alike>();
    CopiedQuestion copy;
    QString ownChapter;
    if (shown && shown->position() >= 0 && shown->position() < shown->rowCount()) {
        if (!shown->readRow())
            return std::nullopt;
        copy = copyOfRow(*shown);
        // The bank's row as the file holds it now: another program may have
        // renumbered it since it was shown.
        if (shown->table().compare(QLatin1String("Questions"), Qt::CaseInsensitive) == 0) {
            alike = questionsWhere(connection, QStringLiteral("rowid = ?"), shown->rowid());
        } else if (shown->hasColumn(QStringLiteral("Question"))) {
            // A copy that names its question stands for that question alone,
            // whatever its text is now; one made before copies named it, for the
            // questions that read as it does.
            const std::optional<qint64> named = namedQuestion(*shown);
            if (!named)
                alike = questionsAlike(connection, copy.text);
            else if (*named > 0)
                alike = questionsWhere(connection, QStringLiteral("rowid = ?"), *named);
        }
        if (!alike)
            return std::nullopt;
        ownChapter = contents::chapterName(copy.chapter);
    }
    const bool onQuestion = !alike->isEmpty();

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
    for (const QString& where : places) {
        const Alike* question = copiedIn(*alike, where, copy);
        if (!question)
            continue;
        const std::optional<QString> number = numberLeadingTo(connection, where, *question);
        if (!number)
            return std::nullopt;
        if (!number->isEmpty())
            return ResumablePlace{where, *number};
    }
    if (keyIsBank || !stored->isEmpty())
        return ResumablePlace{chapter, QString()};
    // A name the chapter list lacks is a chapter while a question carries it.
    const db::RecordSetPtr carried = connection.select(
        QStringLiteral("SELECT rowid FROM Questions WHERE UPPER(Chapter) = UPPER(?) LIMIT 1"), {chapter});
    if (!carried)
        return std::nullopt;
    if (carried->rowCount() > 0)
        return ResumablePlace{chapter, QString()};
    return ResumablePlace{};
}

std::optional<QSet<qint64>> recordedAnswered(db::Connection& connection, const QString& session)
{
    // A file the list was never written into holds none: the session resumes as it
    // always did, with nothing held answered.
    return listedQuestions(connection, QStringLiteral("Answered"), QStringLiteral("Session"), session);
}

bool recordAnswered(db::Connection& connection, const QString& session, const QSet<qint64>& questions)
{
    if (!makeLookups(connection))
        return false;
    if (!connection.exec(QStringLiteral("DELETE FROM Answered")))
        return false;
    // Only questions still there: one deleted since it was answered leaves no row
    // that a question stored later could be taken for. One statement for all of
    // them, so that the record costs the same however much was answered.
    return questions.isEmpty()
           || connection.exec(QStringLiteral("INSERT INTO Answered (Question, Session) "
                                             "SELECT rowid, ? FROM Questions WHERE rowid IN ")
                                  + db::kBoundList,
                              {session, db::boundList(questions)});
}

} // namespace sessions
