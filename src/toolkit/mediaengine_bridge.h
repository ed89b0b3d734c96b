#pragma once
// What the movie player and its media module say to each other. The module
// holds everything that stands on Qt Multimedia, which (with the sound system
// and network libraries it brings) is loaded only when a movie or sound is first
// played. Only abstract classes cross the boundary.
//
// Nothing the player calls waits: the module plays on a thread of its own, where
// making, stopping and tearing down a player may wait on a sound server that does
// not answer, and reports back by the event loop.
#include <QSize>
#include <QString>

class QWidget;

namespace toolkit::mediaengine {

// The player's side: what the engine reports.
class Host {
public:
    virtual ~Host() = default;
    // Playing came to an end (the movie's end, or stop()).
    virtual void stopped() = 0;
    virtual void failed() = 0;
    virtual void videoSizeChanged() = 0;
    // A movie without a picture (a sound) was played to its end.
    virtual void soundEnded() = 0;
    // The movie could not be loaded or started within a short time (the sound
    // server does not answer): the engine does nothing more and may be deleted;
    // a new one may try again.
    virtual void gaveUp() = 0;
    // The movie given has loaded, or will not (it failed, or ended first):
    // loading() is false from now on.
    virtual void loaded() = 0;
};

// The module's side: one media player with its sound output and picture. The
// picture widget belongs to the parent given at creation. What the player reads
// (position, duration, picture size) is what the module last reported.
class Engine {
public:
    virtual ~Engine() = default;
    virtual QWidget* videoWidget() = 0;
    // An empty path leaves the player with no movie.
    virtual void setSource(const QString& path) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual qint64 position() const = 0;
    virtual qint64 duration() const = 0;
    virtual void setPosition(qint64 ms) = 0;
    // 0 to 1.
    virtual void setVolume(float volume) = 0;
    virtual QSize videoSize() const = 0;
    // The movie given has a picture (known once it has loaded).
    virtual bool hasVideo() const = 0;
    // The movie given has not loaded yet: the sound server has not answered it.
    virtual bool loading() const = 0;
    // Lets go of the player: nothing of it reaches the host again, and its
    // teardown goes to the module's thread (deleting the engine does the same).
    virtual void abandon() = 0;
};

using CreateEngine = Engine* (*)(QWidget* parent, Host* host);
inline constexpr const char* kCreateEngineSymbol = "halvoran_create_media_engine";

// For the end of the program: the module's thread finishes the teardown of the
// players let go and ends, waited for at most `waitMs`. False when it is still
// at work then (waiting on a sound server that does not answer): the process must
// end without the teardown of Qt's own state, which the thread still uses; on the
// application object's teardown the module waits for the thread without a limit.
using FinishEngines = bool (*)(int waitMs);
inline constexpr const char* kFinishEnginesSymbol = "halvoran_finish_media_engines";

} // namespace toolkit::mediaengine
