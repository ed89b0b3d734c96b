/*
 * Turns one button click into starting or silencing spoken help, with the caption as the only
 * state kept between clicks.
 */
#include "toolkit/spokenhelp.h"
#include "toolkit/speech.h"

#include <QAbstractButton>

namespace toolkit {

void toggleSpokenHelp(QAbstractButton* button, const QStringList& sentences)
{
    if (!button)
        return;
    const QString caption = button->text();
    if (caption.compare(kHelpCaption, Qt::CaseInsensitive) == 0) {
        button->setText(kStopCaption);
        for (const QString& sentence : sentences)
            Speech::say(sentence, false);
    } else if (caption.compare(kStopCaption, Qt::CaseInsensitive) == 0) {
        // Unlike the help's sentences, the blank is said with true, so it cuts off the queued help
        // instead of waiting behind it.
        Speech::say(QStringLiteral(" "), true);
        button->setText(kHelpCaption);
    }
}

} // namespace toolkit
