#include "question_window/frmmain.h"

#include <QLineEdit>
#include <QTextEdit>
#include <initializer_list>

// What the edit state and the answer mode change in the status bar, chapter box and
// question canvas.
//
// Edit state:
//   status bar     lblState reads the state ("Locked", "Unlocked", "New").
//   chapter box    txtNotes and txtLevel: read-only when Locked, editable when
//                  Unlocked; "Copy" shows only while questions are unlocked and the
//                  notes panel is open, and hides when they are locked. Every other
//                  field of the chapter box stays read-only.
//   canvas         txtQuestion and txtA to txtD: read-only when Locked, editable
//                  when Unlocked.
//   New leaves read-only states and "Copy" as they were: a new question is begun
//   from the unlocked state (or from the opening of an empty chapter, which makes
//   its own fields editable and leaves the level read-only).
//
// Answer mode:
//   status bar     the score box shows and "Cheat" hides in the first three modes;
//                  in "Don't Tell Me How I'm Doing" the score box hides and "Cheat"
//                  shows. The caption of "Cheat" is left as it is.
//   chapter box, canvas: nothing.
//
// What stays with the handlers, because it follows steps rather than states: the
// "Exit" button (disabled by the first key of an edit, enabled by Save or Update),
// the search field and "Search", "R" and "CL", and the notes panel itself.

namespace {

void setEditable(QWidget* field, bool editable)
{
    if (!field)
        return;
    if (auto* line = qobject_cast<QLineEdit*>(field))
        line->setReadOnly(!editable);
    else if (auto* text = qobject_cast<QTextEdit*>(field))
        text->setReadOnly(!editable);
}

} // namespace

void frmMain::applyEditStateStatus(EditState state)
{
    if (lblState)
        lblState->setText(editStateText(state));
}

void frmMain::applyAnswerModeStatus(AnswerMode mode)
{
    const bool dontTell = mode == AnswerMode::DontTell;
    if (grp1)
        grp1->setVisible(!dontTell);
    if (cmdCheat)
        cmdCheat->setVisible(dontTell);
}

void frmMain::applyEditStateChapter(EditState state)
{
    if (state == EditState::New)
        return;
    const bool unlocked = state == EditState::Unlocked;
    for (QWidget* field : {static_cast<QWidget*>(txtNotes), static_cast<QWidget*>(txtLevel)})
        setEditable(field, unlocked);
    if (cmdCopy) {
        // The notes field counts as visible while its panel is open, whether or not
        // the window itself is on screen.
        const bool notesOpen = txtNotes && txtNotes->isVisibleTo(this);
        cmdCopy->setVisible(unlocked && notesOpen);
    }
}

void frmMain::applyAnswerModeChapter(AnswerMode) {}

void frmMain::applyEditStateCanvas(EditState state)
{
    if (state == EditState::New)
        return;
    const bool unlocked = state == EditState::Unlocked;
    for (QWidget* field : {txtQuestion, txtA, txtB, txtC, txtD})
        setEditable(field, unlocked);
}

void frmMain::applyAnswerModeCanvas(AnswerMode) {}
