#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace toolkit {

// The synthesiser under the queue: it takes one text at a time (a new text cuts off
// the one being spoken, there is no queue inside) and reports what became of it
// later, through the event loop, never inside speak() or stop(). It reports
// Speaking when the text's sound starts, with the sound's length in milliseconds
// (negative when not known); an engine that makes a text's sound in pieces reports
// the first piece's length there and Speaking again as each further piece is ready,
// with the length that piece adds. It reports Ready when the sound has been played
// to its end or was stopped. A text with nothing to say, or one that cannot be played, ends in
// Error, usually without Speaking.
class SpeechEngine {
public:
    enum class State { Ready, Speaking, Error };
    virtual ~SpeechEngine() = default;
    virtual void speak(const QString& text) = 0;
    virtual void stop() = 0;
    // Set by the queue; the engine calls it with each state it reports and, with
    // Speaking, the length of the sound (negative otherwise). An error report counts
    // even when the engine was in Error already.
    std::function<void(State, qint64 soundMs)> report;
};

// Reading aloud. The engine is given one text at a time, the next only when it has
// reported the one before as done: played to its end, stopped, failed, or given up
// by a watchdog (not started within startTimeout() and a little per character for
// the synthesis of its first piece, or not ended within its sound's length, all of
// its pieces, and a few seconds); a text given up before it started takes the texts
// waiting behind it along. Texts said meanwhile wait their turn, unless a text
// interrupts, which drops what waits and stops the current speech first.
class Speech {
public:
    static void say(const QString& text, bool interrupt = false);
    static void stop();
    // The program ends: what is being read aloud stops now, with the same short fade
    // as Stop, and the call returns once that fade has been played (or a second has
    // passed, for a sound server that does not answer), so that the voice neither
    // goes on while the program closes nor is cut off with a click when it ends.
    // Nothing is loaded for it when nothing was read aloud.
    static void silenceAtProgramEnd();
    // A text is with the engine and not yet done.
    static bool isSpeaking();
    static int waiting();

    // Replaces the engine (the default one synthesises with flite and plays through
    // the sound server). An engine set here must live until it is replaced.
    static void setEngine(SpeechEngine* engine);
    // A new engine that synthesises with flite and plays through the sound server;
    // the caller owns it. The speech module is loaded the first time one is made.
    static SpeechEngine* makeSystemEngine();
    // How long a short text may take to start before it counts as done unspoken.
    static void setStartTimeout(int ms);
    static int startTimeout();

    // Tests: nothing is spoken, every request is recorded.
    struct Utterance {
        QString text;
        bool interrupt;
    };
    static void useRecorder(bool on = true);
    static QList<Utterance> recorded();
    static QStringList recordedTexts();
    static void clearRecorded();
};

} // namespace toolkit
