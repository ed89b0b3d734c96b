#pragma once
#include <QString>
#include <QWidget>

class QMediaPlayer;
class QAudioOutput;
class QVideoWidget;

namespace toolkit {

// A movie player control; it also plays a sound file given to it as a movie.
class MoviePlayer : public QWidget {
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
    void stop();
    bool isPlaying() const { return m_playing; }

    // Tests run without a sound or video device: the player only keeps its state.
    static void setBackendEnabled(bool enabled);

private:
    void ensurePlayer();
    QString m_movie;
    bool m_playing = false;
    QMediaPlayer* m_player = nullptr;
    QAudioOutput* m_audio = nullptr;
    QVideoWidget* m_video = nullptr;
};

} // namespace toolkit
