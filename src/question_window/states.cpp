/*
 * Converts answer modes and edit states to and from the texts that store them, and tests the
 * window's current state. Parsing looks the text up in a table with letter case ignored. An
 * unknown text gives the table's first entry and sets ok to false. The predicates built on the
 * parsers count an unknown text as no state. applyEditState and applyAnswerMode pass one state on
 * to each area's handler in a fixed order.
 */
#include "question_window/states.h"
#include "question_window/frmmain.h"
#include "database/recordset.h"

namespace {
struct ModeName {
    AnswerMode mode;
    const char* text;
};
// Parsing returns the first match, so each text must stay distinct when letter case is ignored.
constexpr ModeName kModes[] = {
    {AnswerMode::UseAnswerButton, "Use Answer Button"},
    {AnswerMode::BypassAnswerButton, "Bypass Answer Button"},
    {AnswerMode::TurboAnswer, "Turbo-Answer"},
    {AnswerMode::DontTell, "Don't Tell Me How I'm Doing"},
};
struct StateName {
    EditState state;
    const char* text;
};
constexpr StateName kStates[] = {
    {EditState::Locked, "Locked"},
    {EditState::Unlocked, "Unlocked"},
    {EditState::New, "New"},
};
} // namespace

AnswerMode answerModeFromText(const QString& text, bool* ok)
{
    for (const ModeName& m : kModes) {
        if (text.compare(QLatin1String(m.text), Qt::CaseInsensitive) == 0) {
            if (ok)
                *ok = true;
            return m.mode;
        }
    }
    if (ok)
        *ok = false;
    return AnswerMode::UseAnswerButton;
}

QString answerModeText(AnswerMode mode)
{
    for (const ModeName& m : kModes)
        if (m.mode == mode)
            return QString::fromLatin1(m.text);
    // Empty only for a value outside the table, and each of the four enumerators is listed.
    return QString();
}

bool modeIs(const QString& text, AnswerMode mode)
{
    bool known = false;
    const AnswerMode shown = answerModeFromText(text, &known);
    // Checking known stops an unknown text, which parses as UseAnswerButton, from matching that
    // mode.
    return known && shown == mode;
}

EditState editStateFromText(const QString& text, bool* ok)
{
    for (const StateName& s : kStates) {
        if (text.compare(QLatin1String(s.text), Qt::CaseInsensitive) == 0) {
            if (ok)
                *ok = true;
            return s.state;
        }
    }
    if (ok)
        *ok = false;
    return EditState::Locked;
}

QString editStateText(EditState state)
{
    for (const StateName& s : kStates)
        if (s.state == state)
            return QString::fromLatin1(s.text);
    return QString();
}

bool editStateIs(const frmMain& w, EditState state)
{
    bool known = false;
    const EditState shown = editStateFromText(w.lblState->text(), &known);
    return known && shown == state;
}

bool questionOnShow(const frmMain& w)
{
    // A missing record set, or one at a negative position, counts as no question on show.
    return w.rs && w.rs->position() >= 0;
}

QString shownRowUnread()
{
    return QStringLiteral("The question on show could not be read, so nothing is written to it.");
}

bool shownRowWasRead(const frmMain& w)
{
    if (w.showsReadRow())
        return true;
    toolkit::message(shownRowUnread() + QStringLiteral("  Please show it again once the file is free."));
    return false;
}

bool typingNewQuestion(const frmMain& w)
{
    // A window in AddMode counts as typing a new question even when its state label reads
    // something else.
    return w.AddMode || editStateIs(w, EditState::New);
}

void frmMain::applyEditState(EditState state)
{
    // A new question is entered from the unlocked state: the menu keeps what
    // unlocking gave it.
    if (state != EditState::New)
        showLockItems(state == EditState::Unlocked);
    applyEditStateStatus(state);
    applyEditStateChapter(state);
    applyEditStateCanvas(state);
    applyEditStatePanels(state);
    applyEditStateRows(state);
    applyEditStateFont(state);
}

void frmMain::applyAnswerMode(AnswerMode mode)
{
    showAnswerModeItems(mode);
    applyAnswerModeStatus(mode);
    applyAnswerModeChapter(mode);
    applyAnswerModeCanvas(mode);
    applyAnswerModePanels(mode);
    applyAnswerModeRows(mode);
    applyAnswerModeFont(mode);
}
