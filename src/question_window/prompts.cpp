#include "question_window/prompts.h"

#include "toolkit/shortening.h"
#include "toolkit/dialogs.h"

#include <QApplication>
#include <QFontMetrics>

namespace qw {

namespace {
// The widest a chapter name may stand in a question box: a longer name is cut with
// an ellipsis, so that the question around it stays in the box and can be read.
constexpr int kNameWidth = 360;
} // namespace

QString chapterNameForPrompt(const QString& chapter)
{
    return toolkit::shortenedToWidth(chapter, QFontMetrics(QApplication::font("QMessageBox")), kNameWidth);
}

bool askToAddQuestions(const QString& chapter)
{
    return toolkit::ask(QStringLiteral("There are no questions in Chapter ") + chapterNameForPrompt(chapter)
                        + QStringLiteral(", would you like to add some?"));
}

} // namespace qw
