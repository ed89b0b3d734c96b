#pragma once
#include <QList>
#include <QString>
#include <functional>

namespace toolkit {

// The synthesiser under the queue, shaped like Qt's: it takes one text at a time (a
// new text cuts off the one being spoken, there is no queue inside) and reports its
// state later, through the event loop. Right after speak() it is still Ready; it turns
// Speaking when the sound starts and Ready again when the text is through or stopped.
// A text it cannot speak ends in Error, often without ever Speaking; some texts it
// never starts at all. stop() takes effect on a later turn as well.
class SpeechEngine {
public:
    enum class State { Ready, Speaking, Error };
    virtual ~SpeechEngine() = default;
    virtual void speak(const QString& text) = 0;
    virtual void stop() = 0;
    // Set by the queue; the engine calls it with each state it reports. An error
    // report counts even when the engine was in Error already.
    std::function<void(State)> report;
};

// Reading aloud. The engine is given one text at a time, the next only when it has
// reported the one before as done: ended, stopped, failed, or never started within
// startTimeout(). Texts said meanwhile wait their turn, unless a text interrupts,
// which drops what waits and stops the current speech first.
class Speech {
public:
    static void say(const QString& text, bool interrupt = false);
    static void stop();
    // A text is with the engine and not yet done.
    static bool isSpeaking();
    static int waiting();

    // Replaces the engine (the default one speaks through the system's synthesiser).
    // An engine set here must live until it is replaced.
    static void setEngine(SpeechEngine* engine);
    // A new engine over the system's synthesiser; the caller owns it.
    static SpeechEngine* makeSystemEngine();
    // How long a text may take to start before it counts as done unspoken.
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
