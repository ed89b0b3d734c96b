// Opening the question window on a chapter or on the whole bank, and selecting
// the set again after the editor has changed it.
#include "question_window/frmmain.h"
#include "question_window/layout_common.h"
#include "question_window/prompts.h"
#include "toolkit/seams.h"

#include "contents/frmcontents.h"
#include "database/bankcount.h"
#include "database/connection.h"
#include "database/numbering.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "database/selections.h"
#include "app/checkedwrites.h"
#include "editor/editing.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <QTimer>

namespace {

const QString kMarkersNotSaved = QStringLiteral("The position markers");

using db::selections::isWholeBank;

// The table of contents leaves the key and the skin in its hidden fields before it
// refers to this window. Without it (a window opened on its own) the window opens
// on the whole bank, as the contents' key reads at its design, and without a skin.
QString contentsKey()
{
    frmContents* contents = frmContents::isOpen() ? frmContents::openInstance() : nullptr;
    return contents && contents->txtK ? contents->txtK->text() : QStringLiteral("All");
}

QString contentsSkin()
{
    frmContents* contents = frmContents::isOpen() ? frmContents::openInstance() : nullptr;
    return contents && contents->txtSkin ? contents->txtSkin->text() : QString();
}

} // namespace

// Step 21 of the opening: an empty set.
static void openOnNothing(frmMain& w);
static void offerToAddQuestions(frmMain& w);

void frmMain::Event_Open()
{
    if (traceHook)
        traceHook(QStringLiteral("Event_Open"));

    // 1. The window's own connection; without it there is nothing to show, and the
    // window leaves again (a file that another program holds busy has been said).
    QRT7B = db::openAppDatabase();
    if (!QRT7B) {
        beginLeaving();
        return;
    }

    // 2-3. A fresh session: no saved set loaded, first position, clean markers.
    txtCloneTell->setText(QString());
    txtSet->setText(QStringLiteral("1"));
    // Markers belong to one session of the window: a window that was left without
    // Exit (the program ended, or it crashed) must not make positions of the new
    // session count as already answered.
    // Markers the file refused to reset would hold positions of the new session as
    // answered: the window does not open on them. The refusal has been said; the
    // window leaves as when its connection could not be opened, writing nothing
    // more, and the same command opens it once the file is free.
    if (!db::saveOrReport(*QRT7B, kMarkersNotSaved, [this] { return db::numbering::resetMarkers(*QRT7B); })) {
        QRT7B.reset();
        beginLeaving();
        return;
    }
    wq = db::selectMarkers(*QRT7B);

    // 4.
    cmdTransfer->setVisible(true);

    // 5. Skin as the table of contents has it.
    txtSkin->setText(contentsSkin());
    GetColors();

    // 6. Chapter list, in table order, read whole under one read lock: a name the
    // file refused is no blank chapter. A list that cannot be read is said, and the
    // window leaves as for the other refused reads of its opening. Filled and set
    // quietly: the chapter box's change handler is the student's switch to another
    // chapter, not this.
    const std::optional<QStringList> chapters =
        db::readColumn(QRT7B, db::schema::kChapters, QStringLiteral("Chapter"));
    if (!chapters) {
        db::reportRefusal(*QRT7B, QStringLiteral("The chapter list could not be read"));
        beginLeaving();
        return;
    }
    {
        const QSignalBlocker quiet(cmb1);
        cmb1->clear();
        cmb1->addItems(*chapters);
    }

    // 7. Key.
    txtK->setText(contentsKey());
    qw::showKeyInChapterBox(cmb1, txtK->text());

    // 8. Stopwatch from zero.
    txtTimer2->setText(QStringLiteral("00:00"));
    cmdReset->press();
    elapsedTime = 0;
    StartStopWatch();

    // 9. Session start, each from its own reading of the clock.
    const QLocale locale;
    lblDate->setText(locale.toString(toolkit::Seams::now().date(), QLocale::LongFormat));
    lblTime->setText(locale.toString(toolkit::Seams::now().time(), qw::timeWithoutZone(locale)));
    qw::fitSessionStart(lblDate, lblTime);

    // 10.
    const bool wholeBank = isWholeBank(txtK->text());
    showRenumberItems(wholeBank);

    // 11. The bank and the set of the key (the key is a bound value: a chapter
    // name with a quote in it is a name like any other). A count or a set the
    // database refused is no empty bank or chapter: it is said at once, naming the
    // read that was refused, and the window leaves again without reading on.
    const std::optional<int> bank = db::questionCount(*QRT7B);
    if (!bank) {
        db::reportRefusal(*QRT7B, QStringLiteral("The questions could not be counted"));
        beginLeaving();
        return;
    }
    txtSqlCall->setText(QString::number(*bank));
    rs = db::selections::keySet(*QRT7B, txtK->text());
    if (!rs) {
        db::reportRefusal(*QRT7B, QStringLiteral("The chapter could not be read"));
        beginLeaving();
        return;
    }

    // 12-14. First question and first marker. A first row the file refused to read
    // is no empty chapter: said by the display, and the window leaves again.
    UpdateDisplay();
    if (positionCount() > 0 && !showsReadRow()) {
        beginLeaving();
        return;
    }
    cmdPicture->setVisible(!txtImage->text().isEmpty());
    mov1->setVisible(false);
    cmdVideo->setVisible(!txtVideo->text().isEmpty());

    // 15.
    txtCount->setText(QString::number(rs->rowCount()));

    // 16. Locked.
    if (QAction* lock = QuestionsLockQuestions())
        lock->setVisible(false);
    cmdSave2->setVisible(false);
    cmdTeach2->setVisible(!txtTeach->text().isEmpty());

    // 17-18. A new session counts from nothing, whatever the last one left.
    for (toolkit::TextField* counter : {txtCount1, txtCorrect, txtIncorrect, txtScore})
        counter->setText(QStringLiteral("0"));
    ProgressBar1->setMaximum(txtCount->text().toInt());
    ProgressBar1->setValue(currentPosition());

    // 19. Typeface, size and colour from the Settings row, which the display of the
    // first question has read (or had refused, and said so). A row not read has no
    // answer mode either: the window leaves, as for the opening's other refused
    // reads, rather than run a session without one.
    if (!rs2) {
        beginLeaving();
        return;
    }
    CallFonts();

    // 20. Answer mode as stored; a text that is no mode changes nothing.
    txtOption->setText(rs2 ? rs2->field(QStringLiteral("state")) : QString());
    bool known = false;
    const AnswerMode mode = answerModeFromText(txtOption->text(), &known);
    if (known) {
        applyAnswerMode(mode);
        // In "Use Answer Button" the verdict comes only from an Answer button, so
        // the one beside the question is shown as well as the custom-test panel's.
        const bool useButton = mode == AnswerMode::UseAnswerButton;
        cmdAnswer->setVisible(useButton);
        if (useButton)
            cmdAnswer2->setVisible(true);
        cmdCheat->setVisible(mode == AnswerMode::DontTell);
        grp1->setVisible(mode != AnswerMode::DontTell);
    }

    // 21. Nothing to show: offer to add questions, or leave again.
    if (txtChapter->text().isEmpty())
        openOnNothing(*this);

    // Opened and not yet handed to the student until the event loop turns.
    m_openedThisTurn = true;
    QTimer::singleShot(0, this, [this] { m_openedThisTurn = false; });
}

// A key that names no chapter of the table (the last session's chapter, deleted
// since) is said to be none at once, and the window leaves: nothing can be added to
// a chapter that is not there. A chapter that exists without questions, or an
// empty bank, is offered to be filled.
static void openOnNothing(frmMain& w)
{
    if (!isWholeBank(w.txtK->text())) {
        const std::optional<QString> chapter = editor::chapterOfTable(w, w.txtK->text());
        if (!chapter || chapter->isEmpty()) {
            // A table that could not be read has been said by the lookup.
            if (chapter)
                toolkit::message(editor::chooseAnotherChapter(w.txtK->text()));
            w.beginLeaving();
            return;
        }
    }
    offerToAddQuestions(w);
}

void frmMain::beginLeaving()
{
    m_leaving = true;
    // The window leaves from its opening: the markers it reset (or could not reset,
    // which was said, and then it has no connection) have marked nothing since.
    m_markersCleared = true;
    if (frmContents* contents = frmContents::openInstance())
        contents->showWindow();
    // Left once the code that referred to this window has finished with it.
    Timer6->setMode(toolkit::Timer::Single);
    Timer6->setEnabled(true);
}

static void offerToAddQuestions(frmMain& w)
{
    const bool add = qw::askToAddQuestions(w.txtK->text());
    if (add) {
        w.applyEditState(EditState::Unlocked);
        w.cmdNew->setEnabled(true);
        w.txtChapter->setText(w.txtK->text());
        w.txtQuestion->setFocus();
        for (QTextEdit* field : {static_cast<QTextEdit*>(w.txtQuestion), static_cast<QTextEdit*>(w.txtA),
                                 static_cast<QTextEdit*>(w.txtB), static_cast<QTextEdit*>(w.txtC),
                                 static_cast<QTextEdit*>(w.txtD), static_cast<QTextEdit*>(w.txtNotes)})
            field->setReadOnly(false);
        w.txtAnswer->setReadOnly(false);
        w.txtLevel->setReadOnly(true);
        w.showLockItems(true);
        w.txtAnswer->setVisible(true);
        w.lblState->setText(QStringLiteral("Unlocked"));
        w.cmdNew->press();
        return;
    }
    w.beginLeaving();
}

// The student declined to add questions to an empty chapter: the window goes away
// again. Nothing was studied, so no session is recorded: the last session in the
// Settings row stays the one the table of contents shows.
void frmMain::Timer6_Action()
{
    toolkit::Speech::stop();
    // Nothing to clear: the opening reset the markers and nothing was answered.
    frmContents::ref()->showWindow();
    closeWindow();
}

void frmMain::ReloadChapter()
{
    // The editor reloads after a delete or a renumbering; with the whole bank open
    // the whole bank is the set to show again. The new set starts at its first
    // position with the markers and the position field in step; a refused select
    // keeps the set on show.
    if (startNewSet(db::selections::keySet(*QRT7B, txtK->text())))
        showPosition();
}

void frmMain::ReloadDatabase()
{
    if (startNewSet(QRT7B->select(db::schema::kAllQuestions)))
        showPosition();
}
