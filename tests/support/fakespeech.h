#pragma once
// A speech engine that keeps the timing of the real one, for tests of what the
// student hears. Nothing happens inside speak() or stop(): each request is carried
// out on a later turn of the event loop, in the order made. A text then turns Speaking
// with the length of its sound, as the real engine always reports one (`durationMs`,
// or kMsPerChar a character with a negative duration), and Ready when it is through
// (after `durationMs`, or when the test calls finishCurrent(); a negative duration
// speaks until then). With `pieces` above one, a text's sound is that many pieces of
// `durationMs` each, made ahead of their sound as the real engine makes them: the
// first reported with Speaking, each further one with another Speaking on the turns
// that follow; the text is through after all of them. A text listed in `neverEnds`
// turns Speaking and then is never through on its own, as with a sound output that
// stalls. A new text cuts off the one
// being spoken. A text with nothing to pronounce (no letter or digit, " ." for
// instance) goes to Error without Speaking, reported twice, as a careless engine
// might; an empty text, or one listed in `neverStarts`, is never started and never
// reported, as by an engine that hangs.
#include "toolkit/speech.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

namespace testsupport {

class FakeSpeechEngine : public QObject, public toolkit::SpeechEngine {
public:
    explicit FakeSpeechEngine(int durationMs = -1);
    // Installs itself as the program's engine, with the recorder off; the destructor
    // puts the recorder back.
    void install();
    ~FakeSpeechEngine() override;

    void speak(const QString& text) override;
    void stop() override;
    // Ends the text being spoken as if it had been said to its end (on a later turn).
    void finishCurrent();

    // The length reported for a text spoken until finishCurrent().
    static constexpr int kMsPerChar = 80;
    int durationMs;
    int pieces = 1;
    QStringList neverStarts;
    QStringList neverEnds;

    QStringList handed;      // every text given to the engine, in order
    QStringList heard;       // every text that turned Speaking, in order
    QStringList completed;   // spoken to their end
    QStringList interrupted; // stopped or cut off while Speaking
    QStringList failed;      // went to Error
    int stopRequests = 0;
    bool speakingNow() const { return m_speaking; }

private:
    void later(std::function<void()> step);
    void tell(State st, qint64 soundMs = -1);
    void start(const QString& text);
    void end(QStringList& into);

    bool m_installed = false;
    bool m_speaking = false;
    QString m_current;
    QTimer m_endTimer;
};

} // namespace testsupport
