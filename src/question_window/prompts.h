#pragma once
// Questions to the student that the question window and the table of contents
// both ask, worded once.

#include <QString>

namespace qw {

// "There are no questions in Chapter <chapter>, would you like to add some?"; true for Yes.
bool askToAddQuestions(const QString& chapter);

} // namespace qw
