#pragma once
#include <QString>
#include <QStringList>

// The web window's record of visited addresses and its place among them.
// Every load is appended at the end, wherever the place stands (entries ahead of
// it are never cut away); a step back or forward only moves the place, and marks
// the coming load so that its report records nothing. At most 101 entries are
// kept; the oldest goes first.
class HistoryClass {
public:
    static constexpr int maxEntries = 101;

    virtual ~HistoryClass() = default;

    // Reports a load that is about to happen.
    virtual void Add(const QString& address);
    // The address to load for a step back / forward. With nothing recorded there
    // is no step to take: both return an empty address and change nothing.
    virtual QString Back();
    virtual QString Fwd();
    virtual bool validBack() const { return mValidBack; }
    virtual bool validFwd() const { return mValidFwd; }

    // The address of the last document the web view finished loading.
    QString prevAddressBar;

    // For inspection (tests, diagnostics); the window uses only the operations above.
    const QStringList& entries() const { return historyList; }
    int position() const { return historyPos; }
    bool stepPending() const { return fromHistory; }

private:
    bool fromHistory = false;
    QStringList historyList;
    int historyPos = 0;
    bool mValidFwd = false;
    bool mValidBack = false;
};
