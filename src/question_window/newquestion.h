#pragma once
// The row a new question is stored as: the texts, answer, notes and level on show,
// with the numbers, chapter and Remember mark the caller gives. The editor's Save
// and the custom test maker's copy both store the question on show this way.
#include "database/write.h"

class frmMain;

namespace qw {

db::ColumnValues newQuestionRow(const frmMain& w, const QString& qnum, const QString& call, const QString& chapter,
                                const QString& remember);

} // namespace qw
