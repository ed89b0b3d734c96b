#include "speller/magicspellerEF.h"

#include <QKeyEvent>

MagicSpellerEF::MagicSpellerEF(QWidget* parent, const QString& name, const QString& text)
    : toolkit::TextArea(parent, name, text)
{
}

void MagicSpellerEF::keyPressEvent(QKeyEvent* event)
{
    if (onSpellerKeyDown)
        onSpellerKeyDown(toolkit::keyText(event));
    toolkit::TextArea::keyPressEvent(event);
}
