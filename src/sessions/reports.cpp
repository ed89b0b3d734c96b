/*
 * Gives the printed reports their text: the right answer of a question, a cursor that reads
 * question rows by index and then puts the record set back where its owner left it, and a
 * multi-line summary of the last session.
 */
#include "sessions/reports.h"

#include "database/recordset.h"
#include "testing/scoring.h"

#include <algorithm>

namespace reports {

// Letters A to D are tried in order against the answer, and the first that scoring::isRight
// accepts gives its choice text; none gives an empty string.
QString correctChoice(const PrintedQuestion& q)
{
    const QString* choices[] = {&q.a, &q.b, &q.c, &q.d};
    for (int i = 0; i < 4; ++i)
        if (scoring::isRight(q.answer, QChar('A' + i)))
            return *choices[i];
    return QString();
}

// A negative start is clamped to the first row.
QuestionCursor::QuestionCursor(db::RecordSetPtr set, int first)
    : m_set(std::move(set))
    , m_index(std::max(first, 0))
{
}

// A null set reads as already at the end.
bool QuestionCursor::atEnd() const { return !m_set || m_index >= m_set->rowCount(); }

PrintedQuestion QuestionCursor::current() const
{
    if (atEnd())
        return {};
    db::RecordSet& set = *m_set;
    // A negative position means the set stood outside its rows: past the end if eof() holds,
    // otherwise before the first.
    const int stood = set.position();
    const bool pastEnd = stood < 0 && set.eof();

    set.moveTo(m_index);
    auto col = [&](const char* name) { return set.field(QLatin1String(name)); };
    PrintedQuestion q{col("Chapter"), col("Question"), col("A"),     col("B"),   col("C"),
                      col("D"),       col("Answer"),   col("Snoop"), col("Memo"), col("QNUM")};

    // Back where the set's owner left it.
    if (stood >= 0) {
        set.moveTo(stood);
    } else if (pastEnd) {
        // Moving one past the last row puts a past-end set back.
        set.moveLast();
        set.moveNext();
    } else {
        // Moving one before the first row puts a before-first set back.
        set.moveFirst();
        set.movePrevious();
    }
    return q;
}

QString sessionSummary(const LastSession& s)
{
    // Both counters are added as qint64, so the sum cannot overflow int; correct 7, incorrect 5
    // and keyTotal 10 give answered 12 and notAnswered 0.
    const qint64 answered = qint64(scoring::counterValue(s.correct)) + scoring::counterValue(s.incorrect);
    // A session can count more answers than its key now holds (questions deleted
    // since, or a test drawn from several chapters): nothing is left unanswered then.
    const qint64 notAnswered = std::max<qint64>(0, s.keyTotal - answered);

    // Carriage return (code 13) ends each line, and two of them leave a blank line between groups.
    const QString cr(QChar(13));
    const QString gap = cr + cr;
    return QStringLiteral("Chapter Name: ") + s.chapter + gap
         + QStringLiteral("Date Of Access:  ") + s.date + cr
         + QStringLiteral("Time Of Access: ") + s.time + cr
         + QStringLiteral("Time Duration:  ") + s.duration + gap
         + QStringLiteral("Number Of Questions Answered Correctly: ") + s.correct + cr
         + QStringLiteral("Number Of Questions Answered Incorrectly:  ") + s.incorrect + gap
         + QStringLiteral("Total Number Of Questions Answered:  ") + QString::number(answered) + cr
         + QStringLiteral("Total Number Of Questions Not Answered:  ") + QString::number(notAnswered) + gap
         + QStringLiteral("Score:  ") + s.score + cr
         + QStringLiteral("Last Question Answered:  ") + s.lastAnswered + gap
         + s.chapter + QStringLiteral(" Has A Total Of ") + QString::number(s.keyTotal) + QStringLiteral(" Questions.") + cr
         + QStringLiteral("Total Number Of Incorrectly Answered Questions Since Last Reset: ") + s.memoryCount + gap
         + QStringLiteral("Total Number Of Questions In Application:") + s.questionsInBank + cr;
}

} // namespace reports
