#pragma once
// The program's own speech engine with a log of what passes between it and the
// queue: each text given, each report with its time and, for Speaking, the length
// of the text's sound.
#include "toolkit/speech.h"

#include <QElapsedTimer>
#include <QList>
#include <QStringList>

#include <memory>

namespace testsupport {

// The queue has no text with the engine and none waiting.
bool speechIdle();

class LoggedSpeechEngine : public toolkit::SpeechEngine {
public:
    struct Entry {
        QString what; // "say", "stop", "Speaking", "Ready" or "Error"
        QString text; // the text given, with "say"
        qint64 at;    // ms since the engine was made
        qint64 soundMs;
    };
    // Made once for the whole test run and installed as the program's engine (with
    // the recorder off, and the log cleared) by install(); it is never deleted, as in
    // the program.
    static LoggedSpeechEngine* instance();
    void install();

    void speak(const QString& text) override;
    void stop() override;

    QList<Entry> log;
    QElapsedTimer clock;
    void clear() { log.clear(); }
    // The texts given, in order, from entry `from` on.
    QStringList said(int from = 0) const;
    // The log as one line, for failure messages.
    QString summary() const;

private:
    LoggedSpeechEngine();
    void note(const QString& what, const QString& text = QString(), qint64 soundMs = -1);
    std::unique_ptr<toolkit::SpeechEngine> m_inner;
};

} // namespace testsupport
