#pragma once
// What the movie player and its media module say to each other. The module
// holds everything that stands on Qt Multimedia, which (with the sound system
// and network libraries it brings) is loaded only when a movie or sound is first
// played. Only abstract classes cross the boundary.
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
};

// The module's side: one media player with its sound output and picture. The
// picture widget belongs to the parent given at creation.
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
    // Lets go of the player without tearing it down, for the end of the program:
    // tearing down a player that has played waits on the sound server, for ever on
    // one that does not answer. The player, its sound output and its picture widget
    // (taken from its parent) are left to the end of the process; nothing of them
    // reaches the host again. The engine may then be deleted.
    virtual void abandon() = 0;
};

using CreateEngine = Engine* (*)(QWidget* parent, Host* host);
inline constexpr const char* kCreateEngineSymbol = "halvoran_create_media_engine";

} // namespace toolkit::mediaengine
