#pragma once
#include "toolkit/mediaengine_bridge.h"

#include <QString>
#include <QWidget>
#include <memory>

class QVBoxLayout;
class QToolButton;
class QSlider;
class QTimer;

namespace toolkit {

// A movie player control; it also plays a sound file given to it as a movie.
// With `controller` set it shows a bar below the picture: play and pause, a step
// back and forward (`stepButtons`) and the volume (`volumeControl`).
class MoviePlayer : public QWidget, private mediaengine::Host {
    Q_OBJECT
public:
    MoviePlayer(QWidget* parent, const QString& name);
    ~MoviePlayer() override;

    // Design settings.
    bool border = true;
    bool controller = false;
    bool volumeControl = true;
    bool stepButtons = true;
    bool autoPlay = true;
    bool looping = false;
    bool autoResize = true;

    // Gives the player a file as its movie; a missing file leaves it with none.
    void setMovie(const QString& path);
    QString movie() const { return m_movie; }
    void play();
    void pause();
    void stop();
    // Stops and lets go of the engine, and with it of its stream on the sound
    // server; playing again makes a new one. An engine whose movie is still
    // loading is let go of once it has loaded; one that never loads (the server
    // does not answer) is given up by its start watch, which says so.
    void release();
    bool isPlaying() const { return m_playing; }

    // Shows the player once it has taken its movie's size (autoResize), so that it
    // never shows at another size first and then jumps under the student's mouse:
    // once the movie's first frame has come; for a movie without a picture, once it
    // has loaded; for one that fails or is given up, then; and after a short while
    // at the latest. At once when there is nothing to wait for. Hiding the player
    // takes the request back.
    void showFitted();
    // showFitted() was asked for and the player is not shown yet.
    bool showPending() const { return m_showPending; }
    void setVisible(bool visible) override;

    // What the controller's buttons do: play or pause, one frame back or forward
    // (the movie is paused there), the volume from 0 to 100.
    void togglePlay();
    void step(int frames);
    qint64 position() const;
    void setVolume(int percent);
    int volume() const { return m_volume; }

    // The controller bar (built when the player is first given a movie or shown),
    // or nothing for a player without one. Its buttons are named "playPause",
    // "stepBack", "stepForward" and its slider "volume".
    QWidget* controllerBar() const { return m_bar; }

    // Tests run without a sound or video device: the player only keeps its state.
    static void setBackendEnabled(bool enabled);

    // The program is ending: every player lets go of its engine, whose teardown
    // goes to the media module's thread (it waits on the sound server, for ever on
    // one that does not answer); each then only keeps its state.
    static void letGoAtProgramEnd();
    // After the windows are gone: whether the engines let go are still being torn
    // down a short while later (the sound server does not answer). The process must
    // then end without the application object's teardown, which waits for them.
    static bool enginesLetGo();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void stopped() override;
    void failed() override;
    void videoSizeChanged() override { fitToMovie(); }
    void soundEnded() override;
    void gaveUp() override;
    void loaded() override;
    void ensurePlayer();
    void ensureController();
    void showState();
    void fitToMovie();
    void showIfPending();
    QString m_movie;
    bool m_playing = false;
    bool m_releaseWhenLoaded = false; // released while its movie was loading
    bool m_showPending = false;       // showFitted() waits for the movie's size
    QTimer* m_showWatch = nullptr;    // shows it at the latest
    qint64 m_position = 0; // ms, kept while there is no backend
    int m_volume = 100;
    QVBoxLayout* m_layout = nullptr;
    // The media module's player, made when the first movie is given.
    std::unique_ptr<mediaengine::Engine> m_player;
    QWidget* m_bar = nullptr;
    QToolButton* m_playButton = nullptr;
    QSlider* m_volumeSlider = nullptr;
};

} // namespace toolkit
