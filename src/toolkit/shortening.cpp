#include "toolkit/shortening.h"

#include <QApplication>

namespace toolkit {

QString shortenedToWidth(const QString& name, const std::function<double(const QString&)>& widthOf, double width)
{
    if (widthOf(name) <= width)
        return name;
    const QString ellipsis(QChar(0x2026));
    // The longest start of the name that fits with the ellipsis after it.
    qsizetype kept = 0;
    qsizetype tooLong = name.size();
    while (tooLong - kept > 1) {
        const qsizetype middle = (kept + tooLong) / 2;
        if (widthOf(name.left(middle) + ellipsis) <= width)
            kept = middle;
        else
            tooLong = middle;
    }
    if (kept > 0 && name.at(kept - 1).isHighSurrogate())
        --kept;
    return name.left(kept) + ellipsis;
}

QString shortenedToWidth(const QString& name, const QFontMetrics& metrics, int width)
{
    return shortenedToWidth(
        name, [&metrics](const QString& text) { return double(metrics.horizontalAdvance(text)); }, double(width));
}

QString nameInBox(const QString& name)
{
    // Some 45 average letters of the box's typeface: a usual chapter name stands whole.
    constexpr int kNameWidth = 360;
    return shortenedToWidth(name, QFontMetrics(QApplication::font("QMessageBox")), kNameWidth);
}

} // namespace toolkit
