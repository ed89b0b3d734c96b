#pragma once
// Small seams over the platform that tests replace.
#include <QColor>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace toolkit {

struct Seams {
    // The system's microsecond clock (the stopwatch counts whole seconds of it).
    static std::function<qint64()> microseconds;
    // The wall clock: the date and time of day (the session start in the status bar).
    static std::function<QDateTime()> now;
    // The colour picker: the chosen colour, or nothing when cancelled.
    static std::function<std::optional<QColor>(const QColor& initial, const QString& prompt)> pickColor;
    // The names of the installed fonts.
    static std::function<QStringList()> installedFonts;
    static std::function<QString()> clipboardText;
    static std::function<void(const QString&)> setClipboardText;
    // Back to the real platform.
    static void reset();
};

// One name per family, in the order given: the same family from several foundries
// ("C059 [urw]", "C059 [other]") is one typeface to the student ("C059").
QStringList uniqueFamilies(const QStringList& families);

} // namespace toolkit
