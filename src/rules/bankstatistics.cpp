#include "rules/bankstatistics.h"

#include <cmath>

namespace contents {

QString formatWhole(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    double whole = std::round(value);
    if (whole == 0)
        whole = 0;   // no "-0"
    return QString::number(whole, 'f', 0);
}

BankStatistics bankStatistics(const BankCounts& c)
{
    const QChar CR(13);
    BankStatistics out;
    out.CC = formatWhole(c.answered);
    // With nothing answered there is no share to show (the line is left out).
    out.XX = c.answered == 0
        ? QStringLiteral("0")
        : formatWhole(100.0 - (double(c.wrong) / double(c.answered)) * 100.0);
    out.TC = formatWhole(double(c.answered) - double(c.wrong));
    out.N = formatWhole(c.wrong);
    out.Un = formatWhole(c.unanswered);

    const QString count = formatWhole(c.allKey ? c.bank : c.chapter);
    QString& t = out.text;
    t = c.chapterText + QStringLiteral(" has ") + count
        + (count == QLatin1String("1") ? QStringLiteral(" question.") : QStringLiteral(" questions.")) + CR + CR;
    if (c.wrong != 0) {
        t += out.N
            + (c.allKey ? QStringLiteral("  Incorectly Answered Questions.")
                        : QStringLiteral("  Incorrectly Answered Questions."))
            + CR;
        t += out.TC + QStringLiteral("  Correctly Answered Questions.") + CR;
        if (c.allKey)
            t += CR;
    } else {
        t += QStringLiteral("You have not answered any question incorrectly in chapter ") + c.chapterText
            + QLatin1Char('.') + CR + CR;
    }
    t += QString(36, QLatin1Char('-')) + CR;
    t += out.CC + QStringLiteral("  Total Questions Answered.") + CR + CR;
    t += formatWhole(c.unanswered) + QStringLiteral(" Unanswered Questions.") + CR + CR;
    if (c.answered != 0)
        t += out.XX + QStringLiteral("%  From All Questions Answered") + CR + CR;
    t += QStringLiteral("There are ") + formatWhole(c.bank) + QStringLiteral(" Questions in Halvoran Lernwise Version 1.0")
        + CR + CR;
    return out;
}

} // namespace contents
