/*
 * Builds what question print-outs show: the correct choice's text, the last session's summary, and
 * a cursor that reads a set's rows by index through its own cursor. readable() moves to the index
 * and reads the row, and current() moves there again to take the fields.
 */
#include "rules/reports.h"

#include "database/recordset.h"
#include "rules/scoring.h"

#include <algorithm>

namespace reports {

QString correctChoice(const PrintedQuestion& q)
{
    return scoring::correctChoice(q.answer, {q.a, q.b, q.c, q.d});
}

// A negative first index starts at 0. A null set, or one whose cursor() gives null, leaves
// m_cursor null, so atEnd is true at once.
QuestionCursor::QuestionCursor(const db::RecordSetPtr& set, int first)
    : m_cursor(set ? set->cursor() : nullptr)
    , m_index(std::max(first, 0))
{
}

bool QuestionCursor::atEnd() const { return !m_cursor || m_index >= m_cursor->rowCount(); }

bool QuestionCursor::readable() const
{
    // At the end there is no row to read, which counts as readable.
    if (atEnd())
        return true;
    m_cursor->moveTo(m_index);
    return m_cursor->readRow();
}

PrintedQuestion QuestionCursor::current() const
{
    if (atEnd())
        return {};
    m_cursor->moveTo(m_index);
    // The braced list fills PrintedQuestion in member order, so Memo lands in notes and QNUM in
    // qnum. Reordering the struct's members would shift these values.
    auto col = [this](const char* name) { return m_cursor->field(QLatin1String(name)); };
    return {col("Chapter"), col("Question"), col("A"),     col("B"),    col("C"),
            col("D"),       col("Answer"),   col("Snoop"), col("Memo"), col("QNUM")};
}

QString sessionSummary(const LastSession& s)
{
    const qint64 answered = scoring::counterValue(s.count);
    // A session can count more answers than its key now holds (questions deleted
    // since, or a test drawn from several chapters): nothing is left unanswered then.
    const qint64 notAnswered = std::max<qint64>(0, s.keyTotal - answered);

    // Each line ends in a lone carriage return (character 13), and two in a row make the empty
    // line between groups.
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
         + QStringLiteral("Last Question Answered:  ") + s.count + gap
         + s.chapter + QStringLiteral(" Has A Total Of ") + QString::number(s.keyTotal) + QStringLiteral(" Questions.") + cr
         + QStringLiteral("Total Number Of Incorrectly Answered Questions Since Last Reset: ") + s.memoryCount + gap
         + QStringLiteral("Total Number Of Questions In Application:") + s.questionsInBank + cr;
}

} // namespace reports
