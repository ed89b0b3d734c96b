/*
 * Keeps the addresses loaded in a web window and a position among them. Back and Fwd move the
 * position and set fromHistory, so the load they lead to is reported to Add without being
 * appended, and Add then clears the flag.
 */
#include "rules/history.h"

void HistoryClass::Add(const QString& address)
{
    if (!fromHistory) {
        historyList.append(address);
        // Appending a 102nd entry drops the oldest, so the place set below lands on index 100.
        if (historyList.size() > maxEntries)
            historyList.removeFirst();
        historyPos = int(historyList.size()) - 1;
        mValidFwd = false;
    }
    // Only ever switched on here: a step forward from the first entry leaves it
    // off until the next report.
    if (historyPos > 0)
        mValidBack = true;
    fromHistory = false;
}

QString HistoryClass::Back()
{
    if (historyList.isEmpty())
        return QString();
    if (historyPos > 0) {
        --historyPos;
        fromHistory = true;
        mValidFwd = true;
        if (historyPos == 0)
            mValidBack = false;
    }
    return historyList.at(historyPos);
}

QString HistoryClass::Fwd()
{
    if (historyList.isEmpty())
        return QString();
    if (historyPos < historyList.size() - 1) {
        ++historyPos;
        fromHistory = true;
        if (historyPos == historyList.size() - 1)
            mValidFwd = false;
    }
    return historyList.at(historyPos);
}
