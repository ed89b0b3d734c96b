// Answering a question: the check of a chosen letter with the memory marks it writes,
// the Answer step (verdict, counting, score, position marker, moving on), the four
// answer modes, the hidden score's Cheat button and the spoken verdict.
//
// A position counts once. The Answer step is where it counts: the position in
// txtCount1 and, when a letter was checked on the question on show, that letter's
// verdict in txtCorrect or txtIncorrect, all together and only while the position
// marker is empty. So a student who changes the choice before pressing Answer
// ("Use Answer Button") is counted for the choice he answered with, once, and the
// score box never shows a verdict before the Answer step reveals it.
#include "question_window/frmmain.h"
#include "question_window/fieldtext.h"

#include "database/connection.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "app/checkedwrites.h"
#include "rules/scoring.h"

#include <memory>
#include <optional>

namespace {

const QLatin1String kCorrect{"Correct"};
const QLatin1String kIncorrect{"Incorrect"};
const QLatin1String kHideScore{"Hide score?"};
const QLatin1String kCheat{"Cheat"};
const QString kAnswerNotSaved = QStringLiteral("The answer");

using LastCheck = frmMain::LastCheck;

toolkit::RadioButton* radioOf(const frmMain& w, QChar letter)
{
    switch (letter.unicode()) {
    case 'A': return w.optA;
    case 'B': return w.optB;
    case 'C': return w.optC;
    case 'D': return w.optD;
    default: return nullptr;
    }
}

// A stored question is on show: the set stands on a row whose values the fields
// hold as read from the file, and no new question is being typed in (it has no row
// yet; the row under it belongs to another question). A row whose read was refused
// is neither judged nor counted: the letter it holds is not known.
bool onQuestion(const frmMain& w)
{
    return !typingNewQuestion(w) && w.showsReadRow();
}

// The check of the question on show, if its letter is still the chosen one.
const LastCheck* freshCheck(const frmMain& w)
{
    const LastCheck& c = w.lastCheck;
    if (!onQuestion(w) || c.set.lock() != w.rs || c.row != w.rs->position())
        return nullptr;
    const toolkit::RadioButton* radio = radioOf(w, c.letter);
    return radio && radio->isChecked() ? &c : nullptr;
}

toolkit::TextField* markField(frmMain& w, const QString& column)
{
    if (column == QLatin1String("X")) return w.txtX;
    if (column == QLatin1String("Elephant")) return w.txtElephant;
    if (column == QLatin1String("E")) return w.txtE;
    if (column == QLatin1String("Snoop")) return w.txtSnoop;
    if (column == QLatin1String("Remember")) return w.txtRemember;
    return nullptr;
}

QStringList choiceTexts(const frmMain& w)
{
    return {w.txtA->text(), w.txtB->text(), w.txtC->text(), w.txtD->text()};
}

QStringList verdictOnShow(const frmMain& w)
{
    return scoring::verdictSentences(w.txtSA->text(), w.txtAnswer->text(), choiceTexts(w));
}

void sayQueued(const QStringList& texts)
{
    for (const QString& text : texts)
        toolkit::Speech::say(text, false);
}

// The marker the cursor stands on says "answered" already, or there is none: true.
// Nothing when the file refused to read the marker (the refusal is the
// connection's last error): a marker not read is not known to be unanswered.
std::optional<bool> positionMarked(frmMain& w)
{
    if (!w.wq)
        return true;
    const db::ReadTransaction read(w.QRT7B);
    // A walk for the marker that the file refused left the cursor before the
    // first marker: looked for again now.
    if (w.wq->rowCount() > 0 && w.wq->bof())
        w.moveMarkerTo(w.currentPosition());
    if (w.wq->eof())
        return true;
    if (w.wq->bof() || !w.wq->readRow())
        return std::nullopt;
    return w.wq->field(QStringLiteral("XX")).compare(QLatin1String("X"), Qt::CaseInsensitive) == 0;
}

// Marks the position the marker cursor stands on as answered, inside the caller's
// write. A marker the file refused to read is not written blind: false, with the
// refusal as the reason.
bool markPosition(frmMain& w)
{
    const std::optional<bool> marked = positionMarked(w);
    if (!marked)
        return false;
    if (*marked)
        return true;
    w.wq->edit();
    w.wq->setField(QStringLiteral("XX"), QStringLiteral("X"));
    return w.wq->update();
}

// The position marked in its own write, reported when refused.
bool recordPosition(frmMain& w)
{
    return positionMarked(w).value_or(false)
        || (w.QRT7B && db::saveOrReport(*w.QRT7B, kAnswerNotSaved, [&w] { return markPosition(w); }));
}

// The check of the chosen letter (optA_Action .. optD_Action).
void checkChoice(frmMain& w, QChar letter)
{
    toolkit::RadioButton* radio = radioOf(w, letter);
    // Called while the letter is not chosen yet: choosing it runs this check through
    // the radio button's Action, once.
    if (!radio->isChecked()) {
        radio->setChecked(true);
        return;
    }

    // No question on show (an empty set): there is nothing to check or to count.
    if (!onQuestion(w))
        return;

    const bool right = scoring::isRight(w.txtAnswer->text(), letter);
    const auto marks = scoring::memoryMarks(right, letter);

    // One write: the marks of one answer are stored together or not at all. Where the
    // Answer step follows at once, the position marker joins the same commit, so that
    // an answer costs one write to the disk and is either recorded whole or not at all.
    const bool answerFollows = !modeIs(w.txtOption->text(), AnswerMode::UseAnswerButton);
    const bool recorded = db::saveOrReport(*w.QRT7B, kAnswerNotSaved, [&] {
        w.rs->edit();
        for (const auto& [column, value] : marks)
            w.rs->setField(column, value);
        return w.rs->update() && (!answerFollows || markPosition(w));
    });
    if (!recorded) {
        // Reported. No verdict, and no check of this question for the Answer step to
        // count; the choice is taken back, so that the student may choose again.
        w.txtSA->clear();
        w.lastCheck = {};
        w.Timer4_Action();
        return;
    }

    putText(w.txtSA, right ? kCorrect : kIncorrect);
    for (const auto& [column, value] : marks)
        putText(markField(w, column), value);
    w.lastCheck = {w.rs, w.rs->position(), letter, right};

    if (answerFollows)
        w.cmdAnswer2->press();
}

// A mode command of the Options menu: stored in the Settings row at once, shown in
// txtOption, its own menu item hidden, and the answer and score controls set.
bool chooseMode(frmMain& w, AnswerMode mode)
{
    if (w.QRT7B) {
        if (db::RecordSetPtr settings = w.QRT7B->select(db::schema::kSettings))
            w.rs2 = settings;
    }
    w.txtOption->setText(answerModeText(mode));
    if (w.QRT7B && db::writeSettings(*w.QRT7B, {{QStringLiteral("state"), w.txtOption->text()}})) {
        if (db::RecordSetPtr stored = w.QRT7B->select(db::schema::kSettings)) {
            w.rs2 = stored;
            w.txtOption->setText(stored->field(QStringLiteral("state")));
        }
    }
    w.showAnswerModeItems(mode);
    if (mode == AnswerMode::UseAnswerButton)
        w.cmdAnswer2->show();
    w.grp1->setVisible(mode != AnswerMode::DontTell);
    w.cmdCheat->setVisible(mode == AnswerMode::DontTell);
    return false;
}

} // namespace

// ================= checking a choice =================

void frmMain::optA_Action() { checkChoice(*this, QLatin1Char('A')); }
void frmMain::optB_Action() { checkChoice(*this, QLatin1Char('B')); }
void frmMain::optC_Action() { checkChoice(*this, QLatin1Char('C')); }
void frmMain::optD_Action() { checkChoice(*this, QLatin1Char('D')); }

// ================= the Answer step =================

void frmMain::cmdAnswer2_Action()
{
    toolkit::Speech::say(QStringLiteral(" "), true);
    if (!onQuestion(*this))
        return;

    // A verdict left from another question is not this question's: nothing is
    // shown, counted or spoken for it.
    const LastCheck* check = freshCheck(*this);
    if (!check)
        txtSA->clear();

    // The position is marked in the database before anything is counted: a position
    // the database refused to mark is reported and neither counted nor shown as
    // answered; pressing Answer again tries again. (After a check in another mode
    // the marker was stored with the marks.)
    const bool counts = lblX->text().compare(QLatin1String("X"), Qt::CaseInsensitive) != 0;
    if (!recordPosition(*this))
        return;

    const QString mode = txtOption->text();
    if (modeIs(mode, AnswerMode::UseAnswerButton) || modeIs(mode, AnswerMode::BypassAnswerButton)) {
        txtAnswer->show();
        txtSA->show();
    }

    if (counts) {
        txtCount1->setText(scoring::addOne(txtCount1->text()));
        if (check) {
            toolkit::TextField* counter = check->right ? txtCorrect : txtIncorrect;
            counter->setText(scoring::addOne(counter->text()));
        }
        txtScore->setText(scoring::scoreText(txtCorrect->text(), txtIncorrect->text()));
    }

    UpDateMark();

    // The verdict, its letter and its choice are the answered question's: taken
    // before Next shows the next one.
    const QStringList verdict = verdictOnShow(*this);
    if (modeIs(txtOption->text(), AnswerMode::TurboAnswer)) {
        txtSA->show();
        cmdNext->press();
    } else if (modeIs(txtOption->text(), AnswerMode::DontTell)) {
        cmdNext->press();
    }

    // Queued behind the reading of the next question, if Next had one read.
    if (chkSpeak->isChecked())
        sayQueued(verdict);
}

void frmMain::UpDateMark()
{
    putText(txtIDKey, txtKey->text());
    // The Answer step has stored the marker already; written here only when it has not.
    if (!recordPosition(*this))
        return;
    lblX->setText(QStringLiteral("X"));
    const bool onMarker = wq && wq->position() >= 0;
    if (!onMarker)
        return; // no marker for this position: it shows as answered while on show

    // The cursor already stands on the position's marker; it is walked there only if
    // something moved it off. The marker is found by its row, not by reading every
    // row before it, so an answer costs the same at the first and the last position.
    if (wq->readRow() && wq->field(QStringLiteral("ID")) != txtIDKey->text())
        moveMarkerTo(txtIDKey->text().toInt());
    // A marker the file refuses to read again was just stored as answered: the
    // position keeps showing so, and is not counted a second time.
    if (wq->readRow())
        lblX->setText(wq->field(QStringLiteral("XX")));
}

// Marks the question's own row as answered at this place and shows it again from a
// fresh selection of its chapter. Nothing calls it.
void frmMain::UpDateXX()
{
    if (!onQuestion(*this))
        return;
    const bool saved = db::saveOrReport(*QRT7B, kAnswerNotSaved, [this] {
        rs->edit();
        rs->setField(QStringLiteral("XX"), QStringLiteral("X"));
        return rs->update();
    });
    if (!saved)
        return;
    lblX->setText(QStringLiteral("X"));

    const QString number = txtQNUM->text();
    if (!startNewSet(QRT7B->select(db::schema::kChapterQuestions, {txtChapter->text()})))
        return;
    int position = 1;
    for (int p = 1; p <= positionCount(); ++p) {
        rs->moveTo(p - 1);
        if (!rs->readRow())
            break;
        if (rs->field(QStringLiteral("QNUM")) == number) {
            position = p;
            break;
        }
    }
    moveToPosition(position);
    UpdateDisplay();
    ProgressBar1->setValue(txtSet->text().toInt());
}

// ================= speaking the verdict =================

void frmMain::CallSpeak()
{
    sayQueued(verdictOnShow(*this));
}

// ================= answer modes =================

bool frmMain::_mnuUserAnswerButton_Action() { return chooseMode(*this, AnswerMode::UseAnswerButton); }
bool frmMain::_mnuBipassAnswerButton_Action() { return chooseMode(*this, AnswerMode::BypassAnswerButton); }
bool frmMain::_OptionsTurboAnswer_Action() { return chooseMode(*this, AnswerMode::TurboAnswer); }
bool frmMain::_OptionsDontTell_Action() { return chooseMode(*this, AnswerMode::DontTell); }

// ================= the hidden score =================

void frmMain::cmdCheat_Action()
{
    if (cmdCheat->text().compare(kHideScore, Qt::CaseInsensitive) == 0) {
        grp1->hide();
        cmdCheat->setText(kCheat);
        return;
    }
    if (toolkit::ask(QStringLiteral("Its builds character to face the unknown. Do you really want to see how you "
                                    "are doing on this test? "))) {
        toolkit::message(QStringLiteral("I am disappointed"));
        grp1->show();
        cmdCheat->setText(kHideScore);
    } else {
        toolkit::message(QStringLiteral("You are truly bold?"));
    }
}
