/*
 * Turns the score box's counter texts into whole numbers clamped to 32 bits, raises them and makes
 * the percent score from them. It also decides whether a chosen letter is right, which memory
 * marks an answer writes and what is said about the verdict. counterValue feeds addOne and
 * scoreText, and isRight is the single comparison that correctChoice and verdictSentences both go
 * through.
 */
#include "rules/scoring.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace scoring {

namespace {

constexpr qint64 kMin = std::numeric_limits<qint32>::min();
constexpr qint64 kMax = std::numeric_limits<qint32>::max();

qint32 toInt32(qint64 value)
{
    return qint32(std::clamp(value, kMin, kMax));
}

} // namespace

qint32 counterValue(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return 0;
    // The double is clamped before it becomes a qint64, since converting a value beyond that range
    // is undefined. So " 12.9 " gives 12, "-3.7" gives -3 and "1e12" gives 2147483647.
    return toInt32(qint64(std::clamp(std::trunc(value), double(kMin), double(kMax))));
}

QString addOne(const QString& counterText)
{
    // At the top of the range the sum is clamped back, so "2147483647" stays "2147483647" and
    // never wraps to a negative count.
    return QString::number(toInt32(qint64(counterValue(counterText)) + 1));
}

qint32 score(qint64 correct, qint64 incorrect)
{
    // A negative count counts as none, so the total is never negative and two negative counts give
    // 0.
    correct = std::max<qint64>(correct, 0);
    incorrect = std::max<qint64>(incorrect, 0);
    const qint64 total = correct + incorrect;
    if (total == 0)
        return 0;
    // Whole numbers throughout: a floating division first (100 / 97 * 97) can land
    // just below 100 and lose a point when the fraction is dropped.
    return qint32(100 * correct / total);
}

QString scoreText(const QString& correctText, const QString& incorrectText)
{
    return QString::number(score(counterValue(correctText), counterValue(incorrectText)));
}

bool isRight(const QString& correctLetter, QChar chosen)
{
    return correctLetter.compare(QString(chosen), Qt::CaseInsensitive) == 0;
}

MarkList memoryMarks(bool right, QChar chosen)
{
    const QString x = QStringLiteral("X");
    MarkList marks;
    if (right) {
        // A right answer writes X as empty text.
        marks << qMakePair(QStringLiteral("X"), QString());
    } else {
        marks << qMakePair(QStringLiteral("X"), x) << qMakePair(QStringLiteral("Elephant"), x)
              << qMakePair(QStringLiteral("E"), x);
    }
    marks << qMakePair(QStringLiteral("Snoop"), QString(chosen)) << qMakePair(QStringLiteral("Remember"), x);
    return marks;
}

QString correctChoice(const QString& correctLetter, const QStringList& choices)
{
    // Only the letters A to D are tried, in order, and the first match wins. A letter such as "AB"
    // matches none and gives empty text, as does a missing choice, since value() is empty beyond
    // the list.
    for (int i = 0; i < 4; ++i)
        if (isRight(correctLetter, QChar('A' + i)))
            return choices.value(i);
    return QString();
}

QStringList verdictSentences(const QString& verdict, const QString& correctLetter, const QStringList& choices)
{
    if (verdict.compare(QLatin1String("Incorrect"), Qt::CaseInsensitive) == 0) {
        QStringList said{QStringLiteral("Incorrect!")};
        // The sentence for C has no blank at its end, as the program has always said it.
        static const char* const sentences[] = {"The Correct Answer was A! ", "The Correct Answer was B! ",
                                                "The Correct Answer was C!", "The Correct Answer was D! "};
        for (int i = 0; i < 4; ++i) {
            if (isRight(correctLetter, QChar('A' + i))) {
                said << QLatin1String(sentences[i]) << choices.value(i);
                break;
            }
        }
        return said;
    }
    if (verdict.compare(QLatin1String("Correct"), Qt::CaseInsensitive) == 0)
        return {QStringLiteral("Correct!")};
    return {};
}

} // namespace scoring
