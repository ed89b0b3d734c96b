#include "question_window/frmmain.h"

#include "app/checkedwrites.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "database/selections.h"
#include "rules/savedtests.h"

// The search box: every question of the bank whose text, choices or notes contain
// the typed text becomes the set, numbered from 1. When nothing is found the set of
// the chapter key comes back. Opening and closing the box: choice_protocol.cpp.

namespace {

// The text is bound, never spliced: a quote is a quote. The wildcards of LIKE keep
// their meaning, so "glac_er" finds "glacier" and "%" finds every question.
const QLatin1String kSearch = db::schema::kSearchQuestions;
constexpr int kSearchedColumns = 6;

QString containsPattern(const QString& text)
{
    return QLatin1Char('%') + text + QLatin1Char('%');
}

} // namespace

bool frmMain::txtInput_KeyDown(const QString& key)
{
    // Only Return searches; every other key is plain typing.
    if (key != QLatin1String("\r"))
        return false;
    // The search, the markers of what it found and its first question are one wait
    // of the student's on a large bank (a box said meanwhile puts it aside).
    const toolkit::WaitCursor wait(this);

    const QString pattern = containsPattern(txtInput->text());
    db::RecordSetPtr found;
    if (QRT7B)
        found = QRT7B->select(kSearch, QVariantList(kSearchedColumns, pattern));

    txtInput->clear();
    txtInput->hide();
    cmdSearch->setEnabled(true);

    // A search the database refused has found nothing: it is said, and the set on
    // show stays.
    if (QRT7B && !found) {
        db::reportRefusal(*QRT7B, QStringLiteral("The search could not be run"));
        return false;
    }
    // A first hit the file refused to read is no hit without a text: said, and the
    // set on show stays.
    if (found && found->rowCount() > 0 && !found->readRow()) {
        db::reportRefusal(*QRT7B, QStringLiteral("The search could not be run"));
        return false;
    }
    // A first hit without a question text shows as nothing found, and is taken so.
    if (found && found->rowCount() > 0 && !found->field(QStringLiteral("Question")).isEmpty()) {
        // Refused (said by it): the set on show stays, where it stands.
        if (!startNewSet(found))
            return false;
        showPosition();
    } else {
        // Nothing found: the chapter's set (the whole bank for "All") comes back, on
        // the question whose number is the position the search started from, or on
        // its first when the set holds no such number.
        db::RecordSetPtr former;
        if (QRT7B) {
            former = db::selections::keySet(*QRT7B, txtK->text());
            if (!former)
                db::reportRefusal(*QRT7B, QStringLiteral("The chapter could not be read"));
        }
        // Refused (said): the set on show stays, where it stands.
        if (!startNewSet(former))
            return false;
        if (positionCount() > 0) {
            const db::ReadTransaction read(QRT7B);
            // A walk the file refused starts at the first question, whose read then
            // says the refusal.
            const std::optional<int> found = sessions::findPosition(*rs, QStringLiteral("QNUM"), lblB->text());
            moveToPosition(found.value_or(0) > 0 ? *found : 1);
        }
        showPosition();
    }
    // The window settles on the first question of the set once this key is handled.
    Timer5->setMode(toolkit::Timer::Single);
    return false;
}

void frmMain::Timer5_Action()
{
    cmdFirst->press();
}
