#include "question_window/prompts.h"

#include "toolkit/dialogs.h"

namespace qw {

bool askToAddQuestions(const QString& chapter)
{
    return toolkit::ask(QStringLiteral("There are no questions in Chapter ") + chapter
                        + QStringLiteral(", would you like to add some?"));
}

} // namespace qw
