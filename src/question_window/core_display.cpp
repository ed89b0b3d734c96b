// Showing the current question: the window's fields follow the row the question set
// stands on and the Position marker beside it.
#include "question_window/frmmain.h"
#include "question_window/fieldtext.h"
#include "app/checkedwrites.h"

#include "database/bankcount.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "database/selections.h"
#include "rules/scoring.h"

#include <algorithm>

namespace {

QString column(const db::RecordSetPtr& set, const char* name)
{
    // A set that stands on no row (or none at all) reads as empty text, which is how
    // the callers recognise an empty set.
    return set ? set->field(QLatin1String(name)) : QString();
}

// The resumed set whose stored counters the score box has taken.
std::weak_ptr<db::RecordSet>& countersTakenFrom()
{
    static std::weak_ptr<db::RecordSet> set;
    return set;
}

} // namespace

void frmMain::UpdateDisplay()
{
    // A row the file refused to read has no values to show: emptied fields would be
    // taken for the question and written, judged and counted from. The refusal is
    // said and the fields keep the question they hold.
    const bool rowRead = !rs || rs->readRow();
    if (!rowRead || (wq && !wq->readRow())) {
        if (QRT7B)
            db::reportRefusal(*QRT7B, QStringLiteral("The question could not be read"));
        return;
    }
    m_shownSet = rs;
    m_shownRow = rs ? rs->position() : -1;

    const struct {
        QWidget* field;
        const char* column;
    } fill[] = {
        {txtQuestion, "Question"}, {txtA, "A"},          {txtB, "B"},
        {txtC, "C"},               {txtD, "D"},          {txtAnswer, "Answer"},
        {txtChapter, "Chapter"},   {txtQNUM, "QNUM"},    {txtCall, "Call"},
        {txtLevel, "FF"},          {txtNotes, "Memo"},   {txtX, "X"},
        {txtElephant, "Elephant"}, {txtE, "E"},          {txtSnoop, "Snoop"},
        {txtRemember, "Remember"}, {txtTeach, "Teach"},  {txtImage, "Picture"},
        {txtVideo, "Video"},
    };
    for (const auto& f : fill) {
        const QString text = column(rs, f.column);
        if (auto* area = qobject_cast<toolkit::TextArea*>(f.field))
            area->setText(text);
        else if (auto* line = qobject_cast<QLineEdit*>(f.field))
            putText(line, text);
    }

    putText(txtCount, QString::number(rs ? rs->rowCount() : 0));

    CallFonts();

    lblX->setText(column(wq, "XX"));
    putText(txtKey, column(wq, "ID"));

    // A resumed saved session carries its counters on every row. The score box takes
    // them at the first display of the resumed set only: from then on the answers
    // given since the resume count on from there. Rows of Questions have no such
    // columns: the score box then keeps what it shows.
    if (txtCloneTell->text() == QLatin1String("Clone") && rs && rs->hasColumn(QStringLiteral("Right"))
        && countersTakenFrom().lock() != rs) {
        countersTakenFrom() = rs;
        txtCorrect->setText(column(rs, "Right"));
        txtIncorrect->setText(column(rs, "Wrong"));
        txtScore->setText(column(rs, "Score"));
        // The count is the Count the test was saved with, which also counts the
        // questions answered outside its rows and those answered without a verdict
        // (Answer pressed with no letter chosen); a test saved before its Count was
        // kept counts the positions it holds as answered. Right and wrong never
        // outnumber it. It was read with the test's rows as it loaded, so no file
        // taken since can make the count fall back.
        const qint64 verdicts =
            qint64(scoring::counterValue(txtCorrect->text())) + scoring::counterValue(txtIncorrect->text());
        txtCount1->setText(QString::number(std::max<qint64>(verdicts, m_loadedTestAnswered)));
    }
}

bool frmMain::showsReadRow() const
{
    return rs && rs->position() >= 0 && m_shownSet.lock() == rs && m_shownRow == rs->position();
}

// A recount of the bank and of the key's set; it shows nothing.
void frmMain::UpDateCall()
{
    // A refused count leaves the figures shown before.
    if (const std::optional<int> bank = db::questionCount(*QRT7B))
        txtSqlCall->setText(QString::number(*bank));
    db::RecordSetPtr set = db::selections::keySet(*QRT7B, txtK->text());
    if (!set)
        return;
    rs = std::move(set);
    txtCloneTell->setText(QString());
    txtCount->setText(QString::number(rs->rowCount()));
}
