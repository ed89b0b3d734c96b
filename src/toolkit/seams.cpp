/*
 * Holds the platform calls behind the replaceable Seams functions. Each static std::function
 * starts bound to a real call kept in the anonymous namespace. reset() rebinds all six after a
 * test has swapped some of them. uniqueFamilies folds font family names that carry a bracketed
 * foundry tag into one entry per family.
 */
#include "toolkit/seams.h"

#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QElapsedTimer>
#include <QFontDatabase>

namespace toolkit {

namespace {
qint64 realMicroseconds()
{
    // The timer starts on the first call, so readings count from then, not from process start.
    static QElapsedTimer timer;
    if (!timer.isValid())
        timer.start();
    // Dividing by 1000 truncates nanoseconds to whole microseconds.
    return timer.nsecsElapsed() / 1000;
}
std::optional<QColor> realPickColor(const QColor& initial, const QString& prompt)
{
    const QColor c = QColorDialog::getColor(initial, QApplication::activeWindow(), prompt);
    // getColor gives an invalid colour when the dialog is cancelled; that becomes nullopt.
    if (!c.isValid())
        return std::nullopt;
    return c;
}
QDateTime realNow() { return QDateTime::currentDateTime(); }
QStringList realFonts() { return uniqueFamilies(QFontDatabase::families()); }
QString realClipboard() { return QApplication::clipboard()->text(); }
void realSetClipboard(const QString& t) { QApplication::clipboard()->setText(t); }
} // namespace

std::function<qint64()> Seams::microseconds = realMicroseconds;
std::function<QDateTime()> Seams::now = realNow;
std::function<std::optional<QColor>(const QColor&, const QString&)> Seams::pickColor = realPickColor;
std::function<QStringList()> Seams::installedFonts = realFonts;
std::function<QString()> Seams::clipboardText = realClipboard;
std::function<void(const QString&)> Seams::setClipboardText = realSetClipboard;

void Seams::reset()
{
    microseconds = realMicroseconds;
    now = realNow;
    pickColor = realPickColor;
    installedFonts = realFonts;
    clipboardText = realClipboard;
    setClipboardText = realSetClipboard;
}

QStringList uniqueFamilies(const QStringList& families)
{
    QStringList names;
    for (const QString& family : families) {
        const qsizetype bracket = family.indexOf(QLatin1String(" ["));
        // With bracket > 0, a name that begins with " [" stays whole. "C059 [urw]" becomes "C059",
        // while "Sans [x", which lacks the closing bracket, stays as it is.
        const QString name = bracket > 0 && family.endsWith(QLatin1Char(']')) ? family.left(bracket) : family;
        // The first occurrence of each folded name fixes its place in the result.
        if (!names.contains(name))
            names << name;
    }
    return names;
}

} // namespace toolkit
