// The older "Answer" button of the custom test maker's panel (cmdAnswer).
//
// It answers the question on show the way the Answer button beside the question
// does, through that button's own step, so that a position is counted once whichever
// of the two buttons the student presses, and as often as he presses them. It does
// not go through the editor's Update: what the student typed into an unlocked
// question stays unsaved, and the window keeps the set it shows (a drill, a random
// test, the whole bank or a saved test) instead of the chapter of the key.
#include "question_window/frmmain.h"

#include "database/connection.h"
#include "database/recordset.h"
#include "app/checkedwrites.h"

void frmMain::cmdAnswer_Action()
{
    // No question on show, a row whose read the file refused, or a new one being
    // typed that has no row yet: there is nothing to answer.
    if (!showsReadRow() || typingNewQuestion(*this) || !QRT7B) {
        toolkit::Speech::say(QStringLiteral(" "), true);
        return;
    }

    // The row notes that it was answered at a position; only that column is written.
    // A note the database refused is reported, and the answer is not counted.
    const bool saved = db::saveOrReport(*QRT7B, QStringLiteral("The answer"), [this] {
        rs->edit();
        rs->setField(QStringLiteral("XX"), QStringLiteral("X"));
        return rs->update();
    });
    if (!saved)
        return;

    // The chosen letter has been checked, and its memory marks written, when it was
    // chosen; the Answer step counts the position (once), marks it, shows or speaks
    // the verdict and moves on as the answer mode says.
    cmdAnswer2->press();
}
