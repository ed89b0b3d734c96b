// The edit state of the question window: unlocking and locking the questions, and
// the pending change that the first edit of a question field starts.
//
// The label lblState is the only record of the state. A pending change is held in
// m_positionHeld (holdPosition): while it is set, nothing that shows another
// question or set is available, and the buttons offer "Update" or "Save" with
// moving and leaving disabled. UnlockStuff ends it once the question is written;
// New sets it too, since a new question must not be replaced by another before it
// is saved or dropped by Lock.
#include "editor/editing.h"

#include "app/checkedwrites.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "database/selections.h"
#include "question_window/frmmain.h"
#include "question_window/prompts.h"
#include "rules/chapterstore.h"

#include <QAction>
#include <QHash>
#include <QPointer>

namespace {

const QLatin1String kQuitUnsaved{
    "The question you are editing has changes that are not saved. Quit without saving them?"};

const QLatin1String kNoUnlockForAll{
    "You can not unlock the questions when displaying all the questions in the database.  Please select a "
    "single chapter to edit add or delete questions."};

// Editing is for the questions of a chapter the table holds: a key typed into the
// chapter box that names none (or an empty one) shows an empty set, and whatever
// was typed there could be stored under no chapter. Said; the window stays locked.
bool keyNamesAChapter(frmMain& w)
{
    const std::optional<QString> chapter = editor::chapterOfTable(w, w.txtK->text());
    if (!chapter)
        return false;
    if (chapter->isEmpty()) {
        toolkit::message(editor::chooseAnotherChapter(w.txtK->text()));
        return false;
    }
    return true;
}

void unlock(frmMain& w)
{
    if (!keyNamesAChapter(w))
        return;
    w.applyEditState(EditState::Unlocked);
    editor::watchEdits(w);
    // With no question on show there is nothing to edit but a new question:
    // unlocking starts one, as opening an empty chapter does, so that whatever is
    // typed can be saved.
    if (!questionOnShow(w))
        w.cmdNew->press();
}

// Shows the window's chapter again at the position on show: the row there is gone,
// so the question that moved up into it, or the new last one. False when the file
// refused the chapter or its markers (said): nothing shown has changed.
bool showChapterAgain(frmMain& w)
{
    const int position = w.currentPosition();
    if (!w.startNewSet(db::selections::keySet(*w.QRT7B, w.txtK->text())))
        return false;
    w.moveToPosition(position);
    w.showPosition();
    return true;
}

void lock(frmMain& w)
{
    // A new question that was never saved has no row of its own: the row the set
    // stands on is the question shown before New. Locking gives that question back
    // to the window, so that nothing unsaved can later be written over it.
    const bool endsNewQuestion = typingNewQuestion(w);
    // A change whose row another window or program removed can never be written,
    // nor one typed over fields that are not their row's (its read was refused):
    // locking drops it, as it drops a new question, and shows the row as stored.
    // Any other change stays, typed text and hold alike, until it is written.
    const bool dropsChange = !endsNewQuestion && w.positionHeld() && questionOnShow(w)
                             && (!w.showsReadRow() || editor::shownRowIsGone(w));
    // Where the file refuses the chapter as stored (said), the change is not dropped
    // over fields that are not their row's: the window stays unlocked with the
    // change held, and Lock drops it once the file is free.
    if (dropsChange && !showChapterAgain(w))
        return;
    w.applyEditState(EditState::Locked);
    if (endsNewQuestion) {
        w.AddMode = false;
        w.UpdateDisplay();
        editor::showMediaButtons(w);
        editor::allowMoving(w);
    } else if (dropsChange) {
        editor::allowMoving(w);
    }
}

// The commands besides the navigation buttons and "Exit" that show another
// question or another set: each would fill the question fields anew and so throw
// away what was typed. The search field before its button, so that taking the field
// away (which moves the focus out of it) cannot give the button back.
QList<QWidget*> widgetsThatMove(const frmMain& w)
{
    return {w.txtInput,    w.cmdSearch,  w.cmb1,       w.cmdFindFast, w.cmdResume, w.cmdResume2,
            w.cmdResume3,  w.cmdUnanswered, w.cmdElephant, w.cmdInput, w.cmdOldLoad, w.cmdReport,
            w.cmdReport2,  w.cmdPrint,   w.cmdPrint2,  w.cmdCreate,   w.List2,     w.cmdLoad};
}

QList<QAction*> menuItemsThatMove(const frmMain& w)
{
    return {w.QuestionsDisplayLevel1QuestionsOnly(),
            w.QuestionsDisplayLevel2QuestionsOnly(),
            w.QuestionsResetToDisplayBothLevels(),
            w.QuestionsDisplayIncorrectlyAnsweredQuestionsThisChapter(),
            w.QuestionsDisplayAllIncorrectlyAnsweredQuestionsEntireDatabase(),
            w.QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsThisChapter(),
            w.QuestionsDrillQuestionsSavedInElephantModeCurrentChapter(),
            w.QuestionsAllElephant(),
            w.ClearElephantChapter(),
            w.RandomFromCurrent(),
            w.RandomMultiple(),
            w.RandomAll(),
            w.QuestionsOrderQuestions(),
            w.QuestionsRamdomizeQuestions(),
            w.ClearMarkers(),
            w.RenumberQuestions(),
            w.RenumberDatabase()};
}

// A held command remembers whether it was available, and gets exactly that back.
const char* const kAvailableBeforeHold = "availableBeforeHold";

template <typename Command, typename IsAvailable>
void hold(Command* command, bool held, IsAvailable isAvailable)
{
    if (!command)
        return;
    const QVariant before = command->property(kAvailableBeforeHold);
    if (held && !before.isValid()) {
        command->setProperty(kAvailableBeforeHold, isAvailable(command));
        command->setEnabled(false);
    } else if (!held && before.isValid()) {
        command->setProperty(kAvailableBeforeHold, QVariant());
        command->setEnabled(before.toBool());
    }
}

// The eight fields whose text the watch follows, and the text each had when the
// window last filled it or the student last changed it.
class EditWatch : public QObject {
public:
    explicit EditWatch(frmMain* w)
        : QObject(w)
    {
        setObjectName(QStringLiteral("editWatch"));
        for (toolkit::TextArea* field : {static_cast<toolkit::TextArea*>(w->txtQuestion),
                                         static_cast<toolkit::TextArea*>(w->txtA),
                                         static_cast<toolkit::TextArea*>(w->txtB),
                                         static_cast<toolkit::TextArea*>(w->txtC),
                                         static_cast<toolkit::TextArea*>(w->txtD),
                                         static_cast<toolkit::TextArea*>(w->txtNotes)}) {
            if (!field)
                continue;
            m_text.insert(field, field->toPlainText());
            connect(field, &QTextEdit::textChanged, this,
                    toolkit::guarded(this, [this, w, field] { textChanged(*w, field); }));
        }
        // A one-line field tells edits apart from text set by the window itself.
        if (w->txtAnswer)
            connect(w->txtAnswer, &QLineEdit::textEdited, this,
                    toolkit::guarded(this, [w] { editor::startPendingChange(*w); }));
        if (w->txtLevel)
            connect(w->txtLevel, &QLineEdit::textEdited, this, toolkit::guarded(this, [w] {
                        editor::startPendingChange(*w);
                        // A level changed without a key (pasted with the middle button
                        // or the field's menu, cut, deleted, dropped) gets at once the
                        // check a key's release gives a typed one, so that Update and
                        // Save never meet a level the check would refuse.
                        if (!w->txtLevel->takingKey())
                            w->txtLevel_KeyUp(QString());
                    }));
    }

private:
    void textChanged(frmMain& w, toolkit::TextArea* field)
    {
        const QString text = field->toPlainText();
        const bool sameText = text == m_text.value(field);
        m_text.insert(field, text);
        // The window fills a field by replacing its whole text, which the field does
        // with its undo history switched off; every edit (typing, pasting, dropping,
        // a replacement) goes through the history. A change of colour alone leaves
        // the plain text as it was.
        if (sameText || !field->document()->isUndoRedoEnabled())
            return;
        editor::startPendingChange(w);
    }

    QHash<const toolkit::TextArea*, QString> m_text;
};

} // namespace

namespace editor {

std::optional<QString> chapterOfTable(frmMain& w, const QString& name)
{
    if (!w.QRT7B)
        return std::nullopt;
    if (contents::chapterName(name).isEmpty())
        return QString();
    const std::optional<QString> stored = contents::lookUpChapter(*w.QRT7B, name);
    if (!stored)
        db::reportRefusal(*w.QRT7B, QStringLiteral("The chapter list could not be read"));
    return stored;
}

QString noChapterNamed(const QString& name)
{
    const QString trimmed = contents::chapterName(name);
    if (trimmed.isEmpty())
        return QStringLiteral("No chapter is chosen.");
    return QStringLiteral("There is no chapter named ") + qw::chapterNameForPrompt(trimmed) + QStringLiteral(".");
}

QString chooseAnotherChapter(const QString& name)
{
    return noChapterNamed(name) + QStringLiteral("  Please choose a chapter from the list.");
}

void startPendingChange(frmMain& w)
{
    // Typing into an unlocked window that shows no question (a set that came up
    // empty) begins a new question: an Update would have no row to write into.
    if (editStateIs(w, EditState::Unlocked) && !questionOnShow(w))
        w.cmdNew->press();
    if (editStateIs(w, EditState::Unlocked)) {
        w.LockStuff();
    } else if (editStateIs(w, EditState::New)) {
        for (QWidget* button : {w.cmdFirst, w.cmdNext, w.cmdPrevious, w.cmdLast, w.cmdExit})
            button->setEnabled(false);
        w.cmdSave->show();
        w.cmdSave->setEnabled(true);
        w.cmdSave2->hide();
        w.holdPosition(true);
    }
}

void watchEdits(frmMain& w)
{
    if (!w.findChild<EditWatch*>(QStringLiteral("editWatch"), Qt::FindDirectChildrenOnly))
        new EditWatch(&w);
}

void showMediaButtons(frmMain& w)
{
    w.cmdTeach2->setVisible(!w.txtTeach->text().isEmpty());
    w.cmdPicture->setVisible(!w.txtImage->text().isEmpty());
    w.cmdVideo->setVisible(!w.txtVideo->text().isEmpty());
}

bool holdsUnsavedWork(const frmMain& w)
{
    return w.positionHeld() || typingNewQuestion(w);
}

bool showsBankRows(const frmMain& w)
{
    return w.rs && w.rs->table().compare(QLatin1String("Questions"), Qt::CaseInsensitive) == 0;
}

bool shownRowIsGone(frmMain& w)
{
    if (!w.QRT7B || !w.rs || w.rs->position() < 0)
        return false;
    // Looked for in the table the row belongs to: a saved test's row in Clone, a
    // question in Questions. A rowid of one table names nothing in another.
    const bool clone = w.rs->table().compare(QLatin1String("Clone"), Qt::CaseInsensitive) == 0;
    if (!clone && !showsBankRows(w))
        return false;
    const db::RecordSetPtr found =
        w.QRT7B->select(clone ? QStringLiteral("SELECT COUNT(*) AS n FROM Clone WHERE rowid = ?")
                              : QStringLiteral("SELECT COUNT(*) AS n FROM Questions WHERE rowid = ?"),
                        {w.rs->rowid()});
    return found && found->field(QStringLiteral("n")).toInt() == 0;
}

void allowMoving(frmMain& w)
{
    for (QWidget* button : {w.cmdFirst, w.cmdPrevious, w.cmdNext, w.cmdLast, w.cmdExit})
        button->setEnabled(true);
    w.cmdNext->show();
    w.holdPosition(false);
}

} // namespace editor

// ================= lock and unlock =================

bool frmMain::_QuestionsUnlockQuestions_Action()
{
    if (db::selections::isWholeBank(txtK->text())) {
        toolkit::message(kNoUnlockForAll);
        return false;
    }
    unlock(*this);
    return false;
}

bool frmMain::_QuestionsLockQuestions_Action()
{
    lock(*this);
    return false;
}

bool frmMain::lblState_MouseDown(int, int)
{
    if (db::selections::isWholeBank(txtK->text())) {
        toolkit::message(kNoUnlockForAll);
        return false;
    }
    // The label toggles the lock in every state: while a new question is typed it
    // locks as "Lock Questions" does, which drops the question never saved.
    if (editStateIs(*this, EditState::Locked))
        unlock(*this);
    else
        lock(*this);
    return false;
}

// ================= a pending change =================

void frmMain::LockStuff()
{
    cmdNew->setEnabled(false);
    cmdSave->hide();
    cmdDelete->setEnabled(false);
    cmdSave2->show();
    cmdSave2->setEnabled(true);
    cmdExit->setEnabled(false);
    cmdFirst->setEnabled(false);
    cmdPrevious->setEnabled(false);
    cmdNext->hide();
    cmdLast->setEnabled(false);
    holdPosition(true);
}

void frmMain::UnlockStuff()
{
    cmdNew->setEnabled(true);
    cmdSave->hide();
    cmdSave->setEnabled(false);
    cmdDelete->setEnabled(true);
    cmdSave2->show();
    // ">Next>" is enabled here but shown by the command that called this.
    for (QWidget* button : {cmdFirst, cmdPrevious, cmdNext, cmdLast})
        button->setEnabled(true);
    cmdSave2->setEnabled(true);
    cmdExit->setEnabled(true);
    holdPosition(false);
}

void frmMain::holdPosition(bool held)
{
    m_positionHeld = held;
    for (QWidget* widget : widgetsThatMove(*this))
        hold(widget, held, [](QWidget* c) { return !c->testAttribute(Qt::WA_ForceDisabled); });
    for (QAction* item : menuItemsThatMove(*this))
        hold(item, held, [](QAction* c) { return c->isEnabled(); });
}

bool frmMain::allowsQuit()
{
    if (!holdsUnsavedWork())
        return true;
    return toolkit::ask(kQuitUnsaved);
}

bool frmMain::holdsUnsavedWork()
{
    return editor::holdsUnsavedWork(*this);
}

// Every key in a question field, whether or not it will change the text (a modifier
// by itself, Copy and Select All raise no KeyDown): it goes on to the field, which
// types it or refuses it while the field is read-only.
bool frmMain::txtQuestion_MagicSpellerEF_KeyDown(const QString&)
{
    editor::startPendingChange(*this);
    return false;
}

bool frmMain::txtA_MagicSpellerEF_KeyDown(const QString&)
{
    editor::startPendingChange(*this);
    return false;
}

bool frmMain::txtB_MagicSpellerEF_KeyDown(const QString&)
{
    editor::startPendingChange(*this);
    return false;
}

bool frmMain::txtC_MagicSpellerEF_KeyDown(const QString&)
{
    editor::startPendingChange(*this);
    return false;
}

bool frmMain::txtD_MagicSpellerEF_KeyDown(const QString&)
{
    editor::startPendingChange(*this);
    return false;
}

bool frmMain::txtNotes_MagicSpellerEF_KeyDown(const QString&)
{
    editor::startPendingChange(*this);
    return false;
}

bool frmMain::txtAnswer_KeyDown(const QString&)
{
    editor::startPendingChange(*this);
    return false;
}

bool frmMain::txtLevel_KeyDown(const QString&)
{
    editor::startPendingChange(*this);
    return false;
}
