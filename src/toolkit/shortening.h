#pragma once
// A name (a chapter's, say) as it stands in a box of fixed width: whole when it
// fits, otherwise cut and ended with "…", so that the reader sees that it goes on.
// Every place that shows a name in a fixed box shortens it by this one rule.
#include <QFontMetrics>
#include <QString>

#include <functional>

namespace toolkit {

// widthOf measures a text as the box will show it; width is the room in the same unit.
QString shortenedToWidth(const QString& name, const std::function<double(const QString&)>& widthOf, double width);
QString shortenedToWidth(const QString& name, const QFontMetrics& metrics, int width);

// A name as a message or question box quotes it: whole where it fits on one line of
// the box, otherwise shortened by the rule above, so that a box quoting even a very
// long name fits the screen with its buttons in view.
QString nameInBox(const QString& name);

} // namespace toolkit
