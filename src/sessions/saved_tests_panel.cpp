// Saving a test as a numbered copy of its question set, and the saved-tests panel
// that lists the copies, loads one back into the window and deletes them.
//
// A save is one transaction: the student is told "Done" only once every row of the
// copy is in the file, and a refused row leaves no part of the copy behind. The
// save reads the set without moving the window: the question on show, its position
// and its marker stay where they were. Each row keeps whether its position had been
// answered and which question of the bank it copies, and the test keeps the Count
// and the questions of the count it was saved from, so that a loaded test counts
// no question twice, wherever it stands.
#include "question_window/frmmain.h"
#include "question_window/layout_common.h"

#include "database/connection.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "database/selections.h"
#include "app/checkedwrites.h"
#include "rules/savedtests.h"
#include "toolkit/shortening.h"

#include <utility>

namespace {

const QLatin1String kDone{"Done"};

// The window's set is a saved test whose rows are no longer in the file.
bool showsDeletedTest(frmMain& w)
{
    if (!w.rs || !w.QRT7B || w.rs->table().compare(QLatin1String("Clone"), Qt::CaseInsensitive) != 0)
        return false;
    const db::RecordSetPtr row =
        w.QRT7B->select(QStringLiteral("select count(*) as n from Clone where rowid = ?"), {w.rs->rowid()});
    return row && row->field(QStringLiteral("n")).toInt() == 0;
}

// After a delete: the list shows what the table holds, no saved test is chosen, and
// a window that showed a deleted test goes back to the questions of its key.
void afterDelete(frmMain& w)
{
    w.cmdRecall_Action();
    w.List2->setCurrentRow(-1);
    w.List2_Change();
    if (showsDeletedTest(w))
        w.ReloadChapter();
}

} // namespace

// ================= saving =================

void frmMain::cmdClone_Action()
{
    lblB->setText(QString::number(txtSet->text().toInt()));
    if (!QRT7B)
        return;
    const bool saved = db::saveOrReport(*QRT7B, QStringLiteral("The saved test"), [this] {
        // A number or markers the database refused to read would store a test
        // under a number already taken, or without its answered positions.
        const std::optional<int> number = sessions::nextSavedTestNumber(*QRT7B);
        if (!number)
            return false;
        txtCloneNum->setText(QString::number(*number));
        const sessions::SaveHeader header{txtCorrect->text(), txtIncorrect->text(), txtScore->text(),
                                          lblDate->text(),    lblTime->text(),      txtCloneNum->text(),
                                          txtCount1->text()};
        if (!rs)
            return true;
        // The test carries the whole count it is saved from: every question that
        // count holds answered, also outside the rows saved, goes with it.
        const std::optional<QHash<int, QString>> markers = sessions::positionMarkers(*QRT7B);
        const std::optional<QSet<qint64>> counted = markers ? countedQuestions() : std::nullopt;
        return counted && sessions::writeSavedTest(*QRT7B, *rs, header, *markers, m_copiedQuestions)
               && sessions::recordSavedAnswered(*QRT7B, header.bookmark, *counted);
    });
    if (saved)
        toolkit::message(kDone);
}

// ================= the saved-tests panel =================

void frmMain::List2_Change()
{
    const int row = List2->currentRow();
    txtID->setText(List2->cell(row, 0));
    txtChapter2->setText(List2->cell(row, 3));
    const bool chosen = !txtChapter2->text().isEmpty();
    qw::enableIf(cmdLoad, chosen);
    qw::enableIf(cmdDelete2, chosen);
}

void frmMain::List2_DoubleClick()
{
    qw::showIf(Canvas1, true);
    cmdLoad->press();
}

void frmMain::CanRecall_MouseEnter()
{
    CanRecall->setCursor(Qt::ArrowCursor);
}

void frmMain::List2_MouseEnter()
{
    List2->setCursor(Qt::PointingHandCursor);
}

void frmMain::cmdLoad_Action()
{
    if (!toolkit::ask(QStringLiteral("Are you sure you would like to resume Saved Session ")
                      + toolkit::nameInBox(txtID->text()) + QStringLiteral("? ")))
        return;
    if (!QRT7B)
        return;
    // The number is a bound value. A number that names no saved test any more
    // loads nothing: the window keeps the set it shows. The test's rows, its chapter
    // and its answered positions are read together.
    db::RecordSetPtr saved;
    std::optional<sessions::LoadedTest> test;
    {
        const db::ReadTransaction read(QRT7B);
        saved = QRT7B->select(db::schema::kSavedSession, {txtID->text()});
        if (saved && saved->rowCount() > 0)
            test = sessions::readLoadedTest(*QRT7B, *saved);
    }
    if (!saved || (saved->rowCount() > 0 && !test)) {
        db::reportRefusal(*QRT7B, QStringLiteral("The saved test could not be read"));
        return;
    }
    if (saved->rowCount() == 0)
        return;

    // The saved test's rows are the set now, from its first question, and the count
    // it was saved from goes on: the score box takes the counters and the Count it
    // was saved with, and every question that count held answered is held again,
    // in the test's rows and in whatever rows show it next. A load is that count,
    // not the one on show, also when the same test is loaded again: nothing
    // answered since stays held (the score box no longer counts it). Refused (said
    // once): the window keeps its set, its key and its count.
    if (!startCountWith(saved, test->answeredRows, test->heldQuestions, test->copiedQuestions))
        return;
    txtCloneTell->setText(QStringLiteral("Clone"));
    m_loadedTestAnswered = test->count.value_or(int(test->answeredRows.size()));
    // The key names what is on show, so that the chapter box, the commands of the
    // chapter and the session Exit records stand for the test's questions. A test
    // whose chapter is gone names none: the window keeps its own chapter for them,
    // and Exit finds the place by the questions the test copies.
    if (!test->key.isEmpty()) {
        txtK->setText(test->key);
        qw::showKeyInChapterBox(cmb1, test->key);
        showRenumberItems(db::selections::isWholeBank(test->key));
    }
    showPosition();

    cmdCancel2_Action();
}

void frmMain::cmdDelete2_Action()
{
    const QString number = txtID->text();
    if (!toolkit::ask(QStringLiteral("Do you really want to delete Session ID ") + toolkit::nameInBox(number)
                      + QStringLiteral("? ")))
        return;
    if (!QRT7B)
        return;
    // A removal the file refused has been said and changed nothing: the list and the
    // choice stay as they are (the same click removes the test once the file takes
    // it), and no second read of the file says the same refusal again.
    if (!db::saveOrReport(*QRT7B, QStringLiteral("The removal of Session ID ") + toolkit::nameInBox(number),
                          [this, &number] { return sessions::deleteSavedTest(*QRT7B, number); }))
        return;
    afterDelete(*this);
}

void frmMain::cmdDeleteAll_Action()
{
    if (!toolkit::ask(QStringLiteral("Do you really want to delete all save Sessions? ")))
        return;
    if (!QRT7B)
        return;
    // As for one saved test: a refused removal is said once and leaves the list.
    if (!db::saveOrReport(*QRT7B, QStringLiteral("The removal of all saved sessions"),
                          [this] { return sessions::deleteAllSavedTests(*QRT7B); }))
        return;
    afterDelete(*this);
}
