// The question window's record commands: New empties the fields for a question of
// the chapter, Save stores it as a new row, Update writes the fields of the question
// shown back into its row, Delete removes it and renumbers its chapter.
//
// Update and Delete act on the row the set stands on, by its rowid, so that what is
// written or removed is always the question on show, whatever set shows it (a
// chapter, the whole bank, a drill, numbers that repeat). Each command writes in one
// transaction; a write the database refuses changes nothing, is reported, and
// leaves the window as it was.
#include "editor/editing.h"
#include "rules/chapterstore.h"
#include "rules/records.h"

#include "contents/frmcontents.h"
#include "database/bankcount.h"
#include "database/connection.h"
#include "database/numbering.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "database/selections.h"
#include "app/checkedwrites.h"
#include "question_window/frmmain.h"
#include "question_window/newquestion.h"
#include "question_window/prompts.h"

namespace {

const QLatin1String kEnterLetter{"Please enter a letter answer in the answer box."};
const QLatin1String kSaveNewFirst{
    "The new question has no row of its own yet.  Please save it before updating."};
const QLatin1String kNothingToUpdate{
    "No question is on show, so there is nothing to update.  Please choose New to add a question."};
const QLatin1String kReallyDelete{"Do you really want to delete this question? "};

using Columns = QList<QPair<QString, QVariant>>;

const QLatin1String kChooseFromList{"  Please choose a chapter from the list."};
const QLatin1String kNotSaved{"The question could not be saved.  "};
const QLatin1String kRowGone{"The question could not be saved: it is no longer in the question bank."};
const QLatin1String kLockDrops{"  What you typed stays on screen; Lock Questions drops it."};

// The change is no longer held: the window's commands can move and leave again.
void releaseChange(frmMain& w)
{
    w.UnlockStuff();
    w.cmdSave2->setEnabled(false);
    w.cmdNext->show();
}

// The chapter the question on show is stored under now, as the table holds it: a
// chapter renamed since the question was shown has taken its questions along, so
// the question shown before New leads to the chapter under its new name. Empty when
// no question is on show or its chapter is in no row of the table; nothing when a
// read is refused, which is reported.
std::optional<QString> storedChapterOfShownQuestion(frmMain& w)
{
    // Only a question of the bank is looked up by its rowid there: the rows of a
    // saved test are copies in a table of their own, whose rowids name no question.
    if (!w.rs || w.rs->position() < 0 || !editor::showsBankRows(w))
        return QString();
    const db::RecordSetPtr row =
        w.QRT7B->select(QStringLiteral("SELECT Chapter FROM Questions WHERE rowid = ?"), {w.rs->rowid()});
    if (!row) {
        db::reportRefusal(*w.QRT7B, QStringLiteral("The question could not be read"));
        return std::nullopt;
    }
    if (row->eof())
        return QString();
    return editor::chapterOfTable(w, row->field(QStringLiteral("Chapter")));
}

// The chapter a new question goes into, under the name the table holds: the
// chapter of the question shown before New, or the window's chapter when none was
// shown (an empty chapter); where the table no longer holds that name, the chapter
// the question shown before New is stored under now. Empty when neither is a
// chapter of the table; nothing when a read is refused, which is reported.
std::optional<QString> newQuestionChapter(frmMain& w, QString* named = nullptr)
{
    const QString shown = w.txtChapter->text().trimmed();
    const QString name = shown.isEmpty() ? w.txtK->text().trimmed() : shown;
    if (named)
        *named = name;
    const std::optional<QString> stored = editor::chapterOfTable(w, name);
    if (!stored || !stored->isEmpty())
        return stored;
    return storedChapterOfShownQuestion(w);
}

// The position of the row in the set (1-based), looked for from the end, where a
// row just added stands; the last position when the row is not there.
int positionOfRow(const db::RecordSetPtr& set, qint64 rowid)
{
    const int count = set ? set->rowCount() : 0;
    for (int index = count - 1; index >= 0; --index) {
        set->moveTo(index);
        if (set->rowid() == rowid)
            return index + 1;
    }
    return count;
}

// The answer letter of the fields, checked before a write: one letter A to D,
// stored in capitals. Update lets an answer through that the row already holds,
// so that a question stored with another answer can still take its teach text or
// picture; it is the student's change that must be a letter.
bool answerIsALetter(frmMain& w, const QString& stored, bool allowStored)
{
    const QString typed = w.txtAnswer->text();
    const QString letter = editor::records::answerLetter(typed);
    if (letter.isEmpty()) {
        if (allowStored && typed.trimmed() == stored.trimmed())
            return true;
        toolkit::message(kEnterLetter);
        w.txtAnswer->setFocus();
        return false;
    }
    if (letter != typed)
        w.txtAnswer->setText(letter);
    return true;
}

enum class UpdateForm { Current, Older };

// Update, and the older form of it that the hidden cmdUpdate carries: the fields
// go into the row shown, which the window then shows again as stored. The row stays
// under the chapter the file holds for it: a chapter renamed or merged since the
// question was shown has taken the row along, and the change follows it there.
// Whether the question was written.
bool updateShownQuestion(frmMain& w, UpdateForm form)
{
    if (!w.QRT7B)
        return false;
    if (typingNewQuestion(w)) {
        // The set still stands on the question shown before New: writing now would
        // put the new question over it.
        toolkit::message(kSaveNewFirst);
        return false;
    }
    if (!questionOnShow(w)) {
        // No row to write into: said, and the change that can never be written is
        // no longer held, so that the window's own commands can leave it.
        toolkit::message(kNothingToUpdate);
        releaseChange(w);
        return false;
    }
    // Nothing goes into a row whose read the file refused: the fields are not its
    // own. What was typed stays until the student drops it (Lock shows the row again).
    if (!w.showsReadRow()) {
        toolkit::message(shownRowUnread() + (w.positionHeld() ? QString(kLockDrops) : QString()));
        return false;
    }
    // The answer stored now, which the change may keep: read, never taken as empty.
    if (!w.rs->readRow()) {
        db::reportRefusal(*w.QRT7B, QStringLiteral("The question could not be read"));
        return false;
    }
    if (!answerIsALetter(w, w.rs->field(QStringLiteral("Answer")), true))
        return false;
    // A row that another window or program removed can take no change: said, and
    // what was typed stays on screen until the student drops it (Lock).
    if (editor::shownRowIsGone(w)) {
        toolkit::message(kRowGone + (w.positionHeld() ? QString(kLockDrops) : QString()));
        return false;
    }

    const bool current = form == UpdateForm::Current;
    if (current)
        w.txtTemp->setText(w.txtNotes->text());
    const QString number = QString::number(w.txtQNUM->text().trimmed().toInt());
    w.lblB->setText(number);

    Columns columns{
        {QStringLiteral("Question"), w.txtQuestion->text()}, {QStringLiteral("Answer"), w.txtAnswer->text()},
        {QStringLiteral("QNUM"), w.txtQNUM->text()},         {QStringLiteral("Call"), w.txtCall->text()},
        {QStringLiteral("A"), w.txtA->text()},               {QStringLiteral("B"), w.txtB->text()},
        {QStringLiteral("C"), w.txtC->text()},               {QStringLiteral("D"), w.txtD->text()},
        {QStringLiteral("Memo"), w.txtNotes->text()},
    };
    if (current)
        columns << QPair<QString, QVariant>{QStringLiteral("Teach"), w.txtTeach->text()}
                << QPair<QString, QVariant>{QStringLiteral("XX"), w.lblX->text()}
                << QPair<QString, QVariant>{QStringLiteral("Picture"), w.txtImage->text()}
                << QPair<QString, QVariant>{QStringLiteral("FF"), w.txtLevel->text()};
    else
        columns << QPair<QString, QVariant>{QStringLiteral("Remember"), w.txtRemember->text()};

    if (current)
        w.cmdSave2->setCursor(Qt::WaitCursor);
    const db::RecordSetPtr set = w.rs;
    const bool written = db::saveOrReport(*w.QRT7B, QStringLiteral("The question"), [&] {
        set->edit();
        for (const auto& [column, value] : columns)
            set->setField(column, value);
        return set->update();
    });
    w.cmdSave2->setCursor(Qt::ArrowCursor);
    // Refused: the typed text stays in the fields and the change stays pending, so
    // that nothing typed is lost and Update can be tried again (or, where the row is
    // gone meanwhile, the change dropped with Lock).
    if (!written)
        return false;

    // The same set at the same position: the row as it is stored now.
    w.UpdateDisplay();
    w.lblB->setText(number);
    releaseChange(w);
    return true;
}

} // namespace

void frmMain::cmdNew_Action()
{
    // A new question goes into a chapter the table holds: with a key that names
    // none (typed into the chapter box, or empty) it is refused before anything is
    // typed, and the window is locked and free to move.
    QString named;
    const std::optional<QString> target = newQuestionChapter(*this, &named);
    if (!target)
        return;
    if (target->isEmpty()) {
        toolkit::message(editor::noChapterNamed(named) + kChooseFromList);
        if (!editStateIs(*this, EditState::Locked))
            _QuestionsLockQuestions_Action();
        return;
    }
    applyEditState(EditState::New);
    AddMode = true;
    // The picture of the question shown before is none of the new question's: it
    // closes with its "P", as on a move to a question without one.
    Canvas4->hide();
    cmdPicture->hide();

    for (toolkit::TextArea* field : {static_cast<toolkit::TextArea*>(txtQuestion),
                                     static_cast<toolkit::TextArea*>(txtA), static_cast<toolkit::TextArea*>(txtB),
                                     static_cast<toolkit::TextArea*>(txtC), static_cast<toolkit::TextArea*>(txtD)})
        field->setText(QString());
    txtAnswer->setText(QString());
    txtRemember->setText(QStringLiteral("R"));
    txtLevel->setText(QStringLiteral("1"));
    CallFonts();
    // The notes of the question last stored in this window: a run of questions on
    // one topic often shares them.
    txtNotes->setText(txtTemp->text());
    txtAnswer->show();

    // The chapter of the new question: under its new name where it was renamed
    // since the question before was shown.
    if (txtChapter->text().trimmed().isEmpty())
        txtChapter->setText(txtK->text());
    else if (!contents::sameChapter(named, *target))
        txtChapter->setText(*target);
    const QString chapter = *target;
    // The next numbers free in the chapter and in the bank, whatever part of the
    // chapter the window shows.
    txtCount->setText(QString::number(positionCount()));
    if (QRT7B) {
        if (const std::optional<int> bank = db::questionCount(*QRT7B))
            txtSqlCall->setText(QString::number(*bank));
        // Numbers the database refused to count are left out: Save numbers anew.
        const std::optional<int> inChapter = db::numbering::nextChapterNumber(*QRT7B, chapter);
        const std::optional<int> inBank = db::numbering::nextBankNumber(*QRT7B);
        txtQNUM->setText(inChapter ? QString::number(*inChapter) : QString());
        txtCall->setText(inBank ? QString::number(*inBank) : QString());
    }

    editor::watchEdits(*this);
    // Until the new question is saved or the questions are locked, nothing may
    // put another question into the fields: Save would store a copy of it. Leaving
    // loses nothing until something is typed.
    for (QWidget* button : {cmdFirst, cmdPrevious, cmdNext, cmdLast})
        button->setEnabled(false);
    holdPosition(true);
    txtQuestion->setFocus();
}

void frmMain::cmdSave_Action()
{
    // Only a question begun with New is saved as a new row.
    if (!QRT7B || !AddMode)
        return;
    if (!answerIsALetter(*this, QString(), false))
        return;

    // Under the name the Chapters table holds, following a chapter renamed since
    // New; a chapter gone meanwhile takes no question: said, and the new question
    // stays on screen until it is dropped with Lock.
    QString named;
    const std::optional<QString> stored = newQuestionChapter(*this, &named);
    if (!stored)
        return;
    if (stored->isEmpty()) {
        toolkit::message(kNotSaved + editor::noChapterNamed(named) + kLockDrops);
        return;
    }
    const QString chapter = *stored;
    // What this count has answered is read before the question is stored, and the
    // chapter with the new question is selected and its markers rewritten in the
    // question's own commit: no set goes on show over markers another program kept
    // from being rewritten after it. A refused read is said; nothing is saved.
    if (!rememberAnsweredRows())
        return;
    qint64 newRow = -1;
    db::RecordSetPtr after;
    std::optional<SetChange> change;
    const bool saved = db::saveOrReport(*QRT7B, QStringLiteral("The question"), [&] {
        // Numbered when it is stored, from what the chapter and the bank hold then.
        const std::optional<db::numbering::NewNumbers> numbers = db::numbering::nextNumbers(*QRT7B, chapter);
        if (!numbers)
            return false;
        txtQNUM->setText(QString::number(numbers->inChapter));
        txtCall->setText(QString::number(numbers->inBank));
        const bool inserted = QRT7B->insert(
            QStringLiteral("Questions"),
            qw::newQuestionRow(*this, txtQNUM->text(), txtCall->text(), chapter, txtRemember->text()));
        if (!inserted)
            return false;
        // Its rowid, to stand on it and to keep it out of the answered questions.
        newRow = QRT7B->lastInsertRowid();
        // Every question has a position marker, so that a set holding the new
        // question can mark every one of its positions.
        if (!db::numbering::ensureMarkerRows(*QRT7B))
            return false;
        after = db::selections::select(*QRT7B, db::selections::inOrder(), false, chapter);
        if (!after)
            return false;
        // The new row may have the rowid of a question deleted after it was
        // answered: no question answered.
        change = planSetChange(*after, false, true, QStringLiteral("Questions"), newRow);
        return change && writeMarkers(*change);
    });
    // Refused: the new question stays in the fields, still to be saved.
    if (!saved)
        return;

    txtTemp->setText(txtNotes->text());
    lblState->setText(QStringLiteral("Unlocked"));
    cmdTeach->show();
    cmdSpell->show();

    // The chapter again, standing on the new question: its last position.
    showNewSet(after, std::move(*change));
    moveToPosition(positionOfRow(rs, newRow));
    UpdateDisplay();
    ProgressBar1->setValue(txtSet->text().toInt());
    if (const std::optional<int> bank = db::questionCount(*QRT7B))
        txtSqlCall->setText(QString::number(*bank));

    cmdSave->hide();
    cmdSave->setEnabled(false);
    UnlockStuff();
    AddMode = false;
    txtCount->setText(QString::number(positionCount()));
    editor::showMediaButtons(*this);
}

void frmMain::cmdSave2_Action()
{
    updateWritten = updateShownQuestion(*this, UpdateForm::Current);
}

void frmMain::cmdUpdate_Action()
{
    updateWritten = updateShownQuestion(*this, UpdateForm::Older);
}

void frmMain::cmdDelete_Action()
{
    if (!QRT7B || typingNewQuestion(*this))
        return;

    if (questionOnShow(*this) && shownRowWasRead(*this) && toolkit::ask(kReallyDelete)) {
        const int position = currentPosition();
        // The chapter the question leaves is the one renumbered, also when the
        // window shows it among other chapters' questions: under the name the file
        // holds for the row now, which a rename or merge since the question was
        // shown has changed (the name read then is kept where the row is gone).
        // A saved test's row is its own copy: removing it takes no question out of a
        // chapter, and its rowid names no question of the bank.
        QString chapter = txtChapter->text();
        const db::RecordSetPtr set = rs;
        const QString table = set->table();
        const qint64 row = set->rowid();
        const bool bankRow = editor::showsBankRows(*this);
        // What this count has answered is read while the set on show still holds the
        // deleted row at its position: after the commit another program may hold the
        // file, and a set left on show with a row that is gone is no set to keep. A
        // refusal here is said, and nothing is deleted.
        if (!rememberAnsweredRows())
            return;
        // The window's chapter as it stands after the delete is selected before the
        // delete is committed, under its lock, and the markers follow the answered
        // questions to their new positions in the same commit: once the question is
        // gone the window always has the set to show and markers in step with it,
        // whoever takes the file after the commit. A refused rewrite of the markers
        // deletes nothing.
        db::RecordSetPtr after;
        std::optional<int> bankLeft;
        std::optional<SetChange> change;
        const bool deleted = db::changeOrReport(*QRT7B, QStringLiteral("The question could not be deleted"), [&] {
            if (bankRow) {
                const db::RecordSetPtr stored =
                    QRT7B->select(QStringLiteral("SELECT Chapter FROM Questions WHERE rowid = ?"), {row});
                if (!stored)
                    return false;
                if (!stored->eof())
                    chapter = stored->field(QStringLiteral("Chapter"));
                if (!set->deleteRecord() || !editor::records::renumberChapter(*QRT7B, chapter))
                    return false;
            } else if (!set->deleteRecord()) {
                return false;
            }
            after = db::selections::keySet(*QRT7B, txtK->text());
            if (!after)
                return false;
            // The bank's total as the delete leaves it, counted under the same lock.
            bankLeft = db::questionCount(*QRT7B);
            if (!bankLeft)
                return false;
            // Its rowid goes to the next question stored: no question answered.
            change = planSetChange(*after, false, true, table, row);
            return change && writeMarkers(*change);
        });
        if (deleted) {
            txtSqlCall->setText(QString::number(*bankLeft));
            // The window's chapter again, at the position of the deleted question:
            // the question that moved up into it, or the new last one. A read the
            // file refuses there is said, and the window keeps the fields it shows
            // until a move reads the question.
            showNewSet(after, std::move(*change));
            if (moveToReadPosition(position))
                showPosition();
        }
    }

    // No question left to show: offer to add one, or go back to the contents.
    if (txtChapter->text().isEmpty()) {
        if (qw::askToAddQuestions(txtK->text())) {
            txtChapter->setText(txtK->text());
            cmdNew->press();
            txtQuestion->setFocus();
        } else {
            frmContents::ref()->showWindow();
            closeWindow();
        }
    }
}
