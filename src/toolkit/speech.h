#pragma once
#include <QList>
#include <QString>
#include <functional>

namespace toolkit {

// What actually speaks: one text at a time, telling when it is done.
class SpeechEngine {
public:
    virtual ~SpeechEngine() = default;
    virtual void speak(const QString& text) = 0;
    virtual void stop() = 0;
    virtual bool speaking() const = 0;
    // Called by the engine when a text ends or is stopped.
    std::function<void()> finished;
};

// Reading aloud. The speech engine speaks one text at a time; texts said while it
// speaks wait their turn, unless a text interrupts, which drops what waits and
// stops the current speech first.
class Speech {
public:
    static void say(const QString& text, bool interrupt = false);
    static void stop();
    static bool isSpeaking();
    static int waiting();

    // Replaces the engine (the default one speaks through the system's synthesiser).
    static void setEngine(SpeechEngine* engine);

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
