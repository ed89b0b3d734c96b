#pragma once
// The arithmetic and the texts of answering, kept apart from the window so that they
// can be checked on their own: reading and raising the counters of the score box,
// the score, whether a chosen letter is right, which memory marks an answer writes
// and what is said about the verdict.

#include <QChar>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace scoring {

// A counter field's text as a whole number: empty or non-numeric text is 0, a
// fraction is dropped, and the value is held to the 32-bit range.
qint32 counterValue(const QString& text);

// The counter's text raised by one, formatted without grouping or decimals.
QString addOne(const QString& counterText);

// The score in percent: 100 x correct / (correct + incorrect), in whole numbers
// with the fraction dropped, so that every answer right is 100. Nothing counted
// (or only nonsense, as negative counts) is 0.
qint32 score(qint64 correct, qint64 incorrect);
QString scoreText(const QString& correctText, const QString& incorrectText);

// Whether the chosen letter is the question's correct letter: the whole text
// compared without regard to letter case. A question without a correct letter
// has no right choice.
bool isRight(const QString& correctLetter, QChar chosen);

// The text of the choice (A to D, in that order) that the correct letter names, as
// isRight compares; empty for a letter that names none, so that a printed question
// never shows another question's answer.
QString correctChoice(const QString& correctLetter, const QStringList& choices);

// The memory marks an answer writes, as (column, value) in the order they are
// written: X, and on a wrong answer Elephant and E, then Snoop and Remember.
// Columns not listed keep what they hold (a right answer does not clear Elephant).
using MarkList = QList<QPair<QString, QString>>;
MarkList memoryMarks(bool right, QChar chosen);

// The verdict texts (verdicts compared without regard to letter case): "Correct!"
// for "Correct"; for "Incorrect", "Incorrect!" then
// the sentence naming the correct letter and that choice's text (nothing more when
// the letter is none of A to D); nothing for any other verdict. choices holds the
// texts of A, B, C and D in order.
QStringList verdictSentences(const QString& verdict, const QString& correctLetter, const QStringList& choices);

} // namespace scoring
