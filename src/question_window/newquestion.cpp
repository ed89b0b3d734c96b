/*
 * Builds the stored row for a new question by pairing each column name with a value: the question,
 * answer, option, notes and level texts come from the window's fields, and the numbers, chapter
 * and Remember value come from the caller.
 */
#include "question_window/newquestion.h"

#include "question_window/frmmain.h"

namespace qw {

db::ColumnValues newQuestionRow(const frmMain& w, const QString& qnum, const QString& call, const QString& chapter,
                                const QString& remember)
{
    // The notes field fills the Memo column and the level field fills FF. Each text is stored
    // exactly as the field holds it, with no trimming.
    return {{QStringLiteral("Question"), w.txtQuestion->text()},
            {QStringLiteral("Answer"), w.txtAnswer->text()},
            {QStringLiteral("QNUM"), qnum},
            {QStringLiteral("Call"), call},
            {QStringLiteral("A"), w.txtA->text()},
            {QStringLiteral("B"), w.txtB->text()},
            {QStringLiteral("C"), w.txtC->text()},
            {QStringLiteral("D"), w.txtD->text()},
            {QStringLiteral("Chapter"), chapter},
            {QStringLiteral("Memo"), w.txtNotes->text()},
            {QStringLiteral("FF"), w.txtLevel->text()},
            {QStringLiteral("Remember"), remember}};
}

} // namespace qw
