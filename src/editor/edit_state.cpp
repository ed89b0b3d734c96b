// The edit state of the question window: unlocking and locking the questions, and
// the pending change that the first edit of a question field starts.
//
// The label lblState is the only record of the state. A pending change has no
// variable either: it is the state of the buttons ("Update" or "Save" offered,
// moving and leaving disabled), ended by UnlockStuff once the question is written.
#include "editor/editing.h"

#include "database/selections.h"
#include "question_window/frmmain.h"

#include <QHash>
#include <QPointer>

namespace {

const QLatin1String kNoUnlockForAll{
    "You can not unlock the questions when displaying all the questions in the database.  Please select a "
    "single chapter to edit add or delete questions."};

bool stateIs(const frmMain& w, EditState state)
{
    bool known = false;
    const EditState shown = editStateFromText(w.lblState->text(), &known);
    return known && shown == state;
}

void unlock(frmMain& w)
{
    w.applyEditState(EditState::Unlocked);
    editor::watchEdits(w);
}

void lock(frmMain& w)
{
    // A new question that was never saved has no row of its own: the row the set
    // stands on is the question shown before New. Locking gives that question back
    // to the window, so that nothing unsaved can later be written over it.
    const bool endsNewQuestion = w.AddMode || stateIs(w, EditState::New);
    w.applyEditState(EditState::Locked);
    if (endsNewQuestion) {
        w.AddMode = false;
        w.UpdateDisplay();
        editor::showMediaButtons(w);
        editor::allowMoving(w);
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
            connect(field, &QTextEdit::textChanged, this, [this, w, field] { textChanged(*w, field); });
        }
        // A one-line field tells edits apart from text set by the window itself.
        for (QLineEdit* field : {static_cast<QLineEdit*>(w->txtAnswer), static_cast<QLineEdit*>(w->txtLevel)})
            if (field)
                connect(field, &QLineEdit::textEdited, this, [w] { editor::startPendingChange(*w); });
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

void startPendingChange(frmMain& w)
{
    if (stateIs(w, EditState::Unlocked)) {
        w.LockStuff();
    } else if (stateIs(w, EditState::New)) {
        for (QWidget* button : {w.cmdFirst, w.cmdNext, w.cmdPrevious, w.cmdLast, w.cmdExit})
            button->setEnabled(false);
        w.cmdSave->show();
        w.cmdSave->setEnabled(true);
        w.cmdSave2->hide();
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

void allowMoving(frmMain& w)
{
    for (QWidget* button : {w.cmdFirst, w.cmdPrevious, w.cmdNext, w.cmdLast, w.cmdExit})
        button->setEnabled(true);
    w.cmdNext->show();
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
    if (stateIs(*this, EditState::Locked))
        unlock(*this);
    else if (stateIs(*this, EditState::Unlocked))
        lock(*this);
    // A new question is ended by saving it or by "Lock Questions", not by the label.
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
}

// Every key in a question field, whatever the key: it goes on to the field, which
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
