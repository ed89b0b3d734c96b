#include "rules/bankstatistics.h"

#include "database/connection.h"
#include "database/recordset.h"
#include "database/selections.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace contents {

namespace {

// Every figure of the statistics in one pass over the bank: the bank's count, the
// key's questions, its unanswered and answered ones, and its wrongly answered
// ones: with `wrongList`, their texts in table order, a JSON array of their bytes
// in hex, so that every text comes back as it is stored, whatever bytes it holds;
// else their number. For a chapter the key is bound once as ?1; "All" is the whole
// bank.
QString statisticsPass(bool allKey, bool wrongList)
{
    const QString inKey = allKey ? QStringLiteral("1") : QStringLiteral("UPPER(Chapter) = UPPER(?1)");
    const QString wrong = wrongList
        ? QStringLiteral("json_group_array(hex(Question)) FILTER (WHERE %1 AND UPPER(X) = 'X') AS wrongList")
        : QStringLiteral("COUNT(CASE WHEN %1 AND UPPER(X) = 'X' THEN 1 END) AS wrong");
    return (QStringLiteral("SELECT COUNT(*) AS bank, "
                           "COUNT(CASE WHEN %1 THEN 1 END) AS chapter, "
                           "COUNT(CASE WHEN %1 AND UPPER(Remember) = 'R' THEN 1 END) AS unanswered, "
                           "COUNT(CASE WHEN %1 AND UPPER(Remember) = 'X' THEN 1 END) AS answered, ")
            + wrong + QStringLiteral(" FROM Questions"))
        .arg(inKey);
}

} // namespace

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

std::optional<BankRead> readBankCounts(db::Connection& connection, const QString& key, bool wrongList)
{
    const bool allKey = db::selections::isWholeBank(key);
    const db::RecordSetPtr pass =
        connection.select(statisticsPass(allKey, wrongList), allKey ? QVariantList() : QVariantList{key});
    if (!pass)
        return std::nullopt;
    BankRead read;
    read.counts.allKey = allKey;
    read.counts.bank = pass->field(QStringLiteral("bank")).toInt();
    read.counts.chapter = pass->field(QStringLiteral("chapter")).toInt();
    read.counts.unanswered = pass->field(QStringLiteral("unanswered")).toInt();
    read.counts.answered = pass->field(QStringLiteral("answered")).toInt();
    if (!wrongList) {
        read.counts.wrong = pass->field(QStringLiteral("wrong")).toInt();
        return read;
    }
    const QJsonArray wrong = QJsonDocument::fromJson(pass->field(QStringLiteral("wrongList")).toLatin1()).array();
    read.wrongQuestions.reserve(wrong.size());
    for (const QJsonValue& hex : wrong)
        read.wrongQuestions << QString::fromUtf8(QByteArray::fromHex(hex.toString().toLatin1()));
    read.counts.wrong = int(read.wrongQuestions.size());
    return read;
}

} // namespace contents
