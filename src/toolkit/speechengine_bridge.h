#pragma once
// What reading aloud and its speech module say to each other. The module holds
// everything that stands on the flite synthesiser and the sound server's client
// library, which are loaded only when the first text is read aloud. Only abstract
// classes cross the boundary.
#include <QString>

namespace toolkit::speechengine {

// The queue's side: what the engine reports about each text, by the number it was
// given with. The reports come on the engine's own thread, except finished() for a
// text that speak() drops or stop() stops before it was begun: that one comes
// within the call, on the caller's thread, with the engine's lock held. Either way
// an implementation only passes the report on to its own thread and returns at
// once; it never calls the engine from a report.
class Host {
public:
    virtual ~Host() = default;
    // The text's sound starts; what has been synthesised of it so far lasts `lengthMs`.
    virtual void started(quint64 text, qint64 lengthMs) = 0;
    // Another piece of the text is ready to follow what was reported before; it
    // lasts `lengthMs`.
    virtual void extended(quint64 text, qint64 lengthMs) = 0;
    // The text is through: its sound was played to its end (`played`), or it was
    // stopped, had nothing to say, or failed (`failure` says why; the sound output
    // is missing, for one).
    virtual void finished(quint64 text, bool played, const QString& failure) = 0;
};

// The module's side: one engine for the whole process, which synthesises and plays
// one text at a time on a thread of its own. No call waits for synthesis or sound.
// Only the text given last is ever played: one given before it, or stopped, is
// dropped wherever it is, also when the sound server answers again after a pause.
class Engine {
public:
    virtual ~Engine() = default;
    // Where reports go from now on; null: nowhere.
    virtual void setHost(Host* host) = 0;
    // Reports stop going to `host` if it is the host; another host stays.
    virtual void dropHost(Host* host) = 0;
    // Speaks the text once the text before it is through. A text that was still
    // waiting its turn is dropped (and reported as not played).
    virtual void speak(quint64 text, const QString& words) = 0;
    // Stops the text at once: its sound ends, a synthesis under way is thrown away.
    // Nothing happens when the text is through already.
    virtual void stop(quint64 text) = 0;
    // Stops whatever is being read, whichever text it is, and waits until its sound
    // has faded out and its stream is closed, or `waitMs` have passed: the process
    // may end then without the voice going on or being cut off with a click. True
    // when nothing is being read any more.
    virtual bool silence(int waitMs) = 0;
};

// The process's engine; it is never destroyed.
using GetEngine = Engine* (*)();
inline constexpr const char* kGetEngineSymbol = "halvoran_speech_engine";

} // namespace toolkit::speechengine
