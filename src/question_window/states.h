#pragma once
#include <QString>

// The edit state of the question window, as its label lblState reads it.
enum class EditState { Locked, Unlocked, New };

// The four answer modes, as txtOption and the settings column `state` hold them.
enum class AnswerMode { UseAnswerButton, BypassAnswerButton, TurboAnswer, DontTell };

// "Use Answer Button", "Bypass Answer Button", "Turbo-Answer", "Don't Tell Me How I'm
// Doing", compared without regard to letter case. Any other text is no mode: *ok is
// set to false and UseAnswerButton returned (callers that must leave the controls
// alone for an unknown text check ok).
AnswerMode answerModeFromText(const QString& text, bool* ok = nullptr);
QString answerModeText(AnswerMode mode);
// Whether the text is the mode's (letter case ignored); no text that is no mode is.
bool modeIs(const QString& text, AnswerMode mode);

// "Locked", "Unlocked", "New" (letter case ignored); other text: *ok false, Locked.
EditState editStateFromText(const QString& text, bool* ok = nullptr);
QString editStateText(EditState state);

class frmMain;
// Whether the window's state label reads the state (letter case ignored).
bool editStateIs(const frmMain& w, EditState state);
// A question of the set is on show: the set stands on a row, which Update writes.
bool questionOnShow(const frmMain& w);
// The question on show holds its row's values as read from the file; where the
// read was refused that is said (shownRowUnread(), and how to go on) and false
// returned: nothing is then written into the row.
bool shownRowWasRead(const frmMain& w);
// "The question on show could not be read, so nothing is written to it."
QString shownRowUnread();
// A new question is being typed: the window is adding one, or its state label
// reads "New". Such a question has no row yet: the row under it is another's.
bool typingNewQuestion(const frmMain& w);
