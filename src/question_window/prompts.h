#pragma once
// Questions to the student that the question window and the table of contents
// both ask, worded once.

#include <QString>

namespace qw {

// The chapter name as a question box shows it: cut with an ellipsis where it is too
// long to stand on one line of the box.
QString chapterNameForPrompt(const QString& chapter);

// "There are no questions in Chapter <chapter>, would you like to add some?"; true for Yes.
bool askToAddQuestions(const QString& chapter);

} // namespace qw
