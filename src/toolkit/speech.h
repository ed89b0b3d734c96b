#pragma once
#include <QList>
#include <QString>

namespace toolkit {

// Reading aloud. The speech engine speaks one text at a time; texts said while it
// speaks wait their turn, unless a text interrupts, which drops what waits and
// stops the current speech first.
class Speech {
public:
    static void say(const QString& text, bool interrupt = false);
    static void stop();
    static bool isSpeaking();
    static int waiting();

    // Tests: nothing is spoken, every request is recorded.
    struct Utterance {
        QString text;
        bool interrupt;
    };
    static void useRecorder();
    static QList<Utterance> recorded();
    static QStringList recordedTexts();
    static void clearRecorded();
};

} // namespace toolkit
