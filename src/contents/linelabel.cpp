/*
 * Draws the label's text itself so that carriage returns show as line breaks, while text() stays
 * unchanged.
 */
#include "contents/linelabel.h"

#include <QPainter>
#include <QStyle>

namespace contents {

void LineLabel::paintEvent(QPaintEvent*)
{
    QString shown = text();
    // Only the drawn copy changes.
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QPainter painter(this);
    int flags = int(alignment());
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    style()->drawItemText(&painter, contentsRect(), flags, palette(), isEnabled(), shown, foregroundRole());
}

} // namespace contents
