/*
 * Words the empty-chapter question in one place, with the chapter name shortened to fit the box.
 */
#include "question_window/prompts.h"

#include "toolkit/shortening.h"
#include "toolkit/dialogs.h"

namespace qw {

QString chapterNameForPrompt(const QString& chapter)
{
    return toolkit::nameInBox(chapter);
}

bool askToAddQuestions(const QString& chapter)
{
    // Returns what toolkit::ask gives for the student's reply.
    return toolkit::ask(QStringLiteral("There are no questions in Chapter ") + chapterNameForPrompt(chapter)
                        + QStringLiteral(", would you like to add some?"));
}

} // namespace qw
