// The custom test maker (panel grpQuorvane): copies the question on show into a
// chosen chapter, so that a chapter can be filled with questions of the student's
// own choosing.
//
// The copy is a question of its own: unanswered (Remember "R"), numbered one past
// the highest number its chapter and the bank already use, so that it never shares
// a number with another question. Copying changes nothing of the question on show:
// what the student may have typed into it unsaved stays unsaved, and the set and
// position of the window stay as they are.
#include "question_window/frmmain.h"
#include "question_window/newquestion.h"

#include "database/bankcount.h"
#include "database/connection.h"
#include "database/numbering.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "app/checkedwrites.h"

#include <QListWidgetItem>

namespace {

const QLatin1String kReady{"Ready"};
const QLatin1String kWorking{"Working"};
const QLatin1String kChooseChapter{"Choose Chapter"};

void showStatus(toolkit::TextField* field, const QString& text, const QColor& background)
{
    field->setText(text);
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, background);
    field->setPalette(palette);
}

void showReady(frmMain& w)
{
    showStatus(w.txtMessage, kReady, QColor(64, 128, 0));
}

// The marker cursor picks up the Mark rows added for the copy and stays on the
// position on show.
void reopenMarkers(frmMain& w)
{
    if (db::RecordSetPtr marks = db::selectMarkers(*w.QRT7B)) {
        w.wq = marks;
        w.moveMarkerTo(w.txtSet->text().toInt());
    }
}

} // namespace

void frmMain::List1_Change()
{
    // Emptying or refilling the list chooses no chapter: the target stays.
    const QListWidgetItem* chosen = List1->currentItem();
    if (!chosen || !QRT7B)
        return;
    showReady(*this);
    txtSelectChapter->setText(chosen->text());
    xc = QRT7B->select(db::schema::kChapterQuestions, {txtSelectChapter->text()});
    if (xc)
        txtQuestionCount->setText(QString::number(xc->rowCount()));
    else
        db::reportRefusal(*QRT7B, QStringLiteral("The questions could not be counted"));
    txtDatabaseCount->setText(txtSqlCall->text());
    cmdAdd->setEnabled(true);
}

void frmMain::cmdAdd_Action()
{
    if (!QRT7B)
        return;
    const QString chapter = txtSelectChapter->text().trimmed();
    if (chapter.isEmpty()) {
        // A name typed away to nothing: there is no chapter to file the copy under.
        showStatus(txtMessage, kChooseChapter, QColor(0xFF, 0x00, 0x00));
        return;
    }
    if (!rs || rs->position() < 0)
        return; // no question on show: nothing to copy
    // Fields that are not the row's own (its read was refused) are copied nowhere.
    if (!shownRowWasRead(*this))
        return;

    Timer2->setMode(toolkit::Timer::Single);
    Timer2->setEnabled(true);
    showStatus(txtMessage, kWorking, QColor(0, 128, 255));

    if (txtQuestionCount->text().isEmpty())
        txtQuestionCount->setText(QStringLiteral("0"));

    // The copy and a position marker for every question the bank now holds (so that
    // a set of the whole bank finds the marker of its last position too) are stored
    // together or not at all.
    qint64 copyRow = -1;
    const bool added = db::saveOrReport(*QRT7B, QStringLiteral("The copied question"), [&] {
        // Numbered from what the chapter and the bank hold now, not from counts shown
        // earlier (the name may have been typed in since, or numbers left gaps).
        const std::optional<db::numbering::NewNumbers> numbers = db::numbering::nextNumbers(*QRT7B, chapter);
        if (!numbers)
            return false;
        txtAddChapter->setText(QString::number(numbers->inChapter));
        txtAddData->setText(QString::number(numbers->inBank));
        if (!QRT7B->insert(QStringLiteral("Questions"),
                           qw::newQuestionRow(*this, txtAddChapter->text(), txtAddData->text(), chapter,
                                              QStringLiteral("R"))))
            return false;
        copyRow = QRT7B->lastInsertRowid();
        return db::numbering::ensureMarkerRows(*QRT7B);
    });
    // Refused (said once): nothing was stored, so the figures shown still hold.
    if (!added)
        return;
    // The copy may have the rowid of a question deleted after it was answered:
    // a copy is a question of its own, never answered yet.
    forgetAnsweredRow(QStringLiteral("Questions"), copyRow);
    reopenMarkers(*this);
    GetDataBaseNumber();
}

void frmMain::Timer2_Action()
{
    showReady(*this);
}

void frmMain::GetDataBaseNumber()
{
    if (!QRT7B)
        return;
    // A refused count leaves the figures shown before, and is said.
    const std::optional<int> bank = db::questionCount(*QRT7B);
    xc = QRT7B->select(db::schema::kChapterQuestions, {txtSelectChapter->text().trimmed()});
    if (!bank || !xc) {
        db::reportRefusal(*QRT7B, QStringLiteral("The questions could not be counted"));
        return;
    }
    txtSqlCall->setText(QString::number(*bank));
    txtDatabaseCount->setText(txtSqlCall->text());
    txtQuestionCount->setText(QString::number(xc->rowCount()));
}
