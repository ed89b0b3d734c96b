// The media module: the movie player's engine over Qt Multimedia, loaded by the
// program the first time it plays a movie or a sound (see toolkit/media.cpp).
#include "toolkit/mediaengine_bridge.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QPointer>
#include <QUrl>
#include <QVideoSink>
#include <QVideoWidget>

namespace {

using toolkit::mediaengine::Engine;
using toolkit::mediaengine::Host;

class MediaEngine : public Engine {
public:
    MediaEngine(QWidget* parent, Host* host)
    {
        m_player = new QMediaPlayer(parent);
        m_audio = new QAudioOutput(parent);
        m_player->setAudioOutput(m_audio);
        m_video = new QVideoWidget(parent);
        m_player->setVideoOutput(m_video);
        // What reaches the host goes through m_reports, so that nothing does once
        // the engine is gone, whatever becomes of the player.
        QObject::connect(m_player, &QMediaPlayer::playbackStateChanged, &m_reports,
                         [host](QMediaPlayer::PlaybackState s) {
                             if (s == QMediaPlayer::StoppedState)
                                 host->stopped();
                         });
        QObject::connect(m_player, &QMediaPlayer::errorOccurred, &m_reports, [host] { host->failed(); });
        QObject::connect(m_player, &QMediaPlayer::mediaStatusChanged, &m_reports,
                         [this, host](QMediaPlayer::MediaStatus status) {
                             if (status == QMediaPlayer::EndOfMedia && !m_player->hasVideo())
                                 host->soundEnded();
                         });
        // A movie that is loaded and not asked to play is held paused at its first
        // frame: the frame shows, and its size reaches the player (through the
        // sink, below) before the student presses Play. Once per movie: the player
        // reports LoadedMedia again after every stop, and a stopped movie stays stopped.
        QObject::connect(m_player, &QMediaPlayer::mediaStatusChanged, &m_reports,
                         [this](QMediaPlayer::MediaStatus status) {
                             if (status != QMediaPlayer::LoadedMedia || !m_holdFirstFrame)
                                 return;
                             m_holdFirstFrame = false;
                             if (m_player->playbackState() == QMediaPlayer::StoppedState)
                                 m_player->pause();
                         });
        // Queued: the sink reports a new size while it still holds its lock, and
        // the host asks for that size at once, which would wait on the lock forever.
        if (QVideoSink* sink = m_video->videoSink())
            QObject::connect(sink, &QVideoSink::videoSizeChanged, &m_reports, [host] { host->videoSizeChanged(); },
                             Qt::QueuedConnection);
    }
    // The player goes first, so that nothing it reports reaches a host that is
    // being destroyed.
    ~MediaEngine() override
    {
        if (m_player) {
            m_player->disconnect();
            m_player->stop();
        }
        delete m_player.data();
        delete m_audio.data();
        delete m_video.data();
    }

    QWidget* videoWidget() override { return m_video; }
    void setSource(const QString& path) override
    {
        m_holdFirstFrame = !path.isEmpty();
        m_player->setSource(path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path));
    }
    void play() override
    {
        m_holdFirstFrame = false;
        m_player->play();
    }
    void pause() override { m_player->pause(); }
    void stop() override
    {
        m_holdFirstFrame = false;
        m_player->stop();
    }
    qint64 position() const override { return m_player->position(); }
    qint64 duration() const override { return m_player->duration(); }
    void setPosition(qint64 ms) override { m_player->setPosition(ms); }
    void setVolume(float volume) override { m_audio->setVolume(volume); }
    QSize videoSize() const override
    {
        return m_video && m_video->videoSink() ? m_video->videoSink()->videoSize() : QSize();
    }
    // Nothing here may call the player: stopping it, taking its picture from it or
    // deleting it waits on the sound server. Its picture widget, hidden, has no
    // parent from now on, so that its parent's teardown does not delete it.
    void abandon() override
    {
        if (m_player)
            m_player->setParent(nullptr);
        if (m_audio)
            m_audio->setParent(nullptr);
        if (m_video) {
            m_video->hide();
            m_video->setParent(nullptr);
        }
        m_player = nullptr;
        m_audio = nullptr;
        m_video = nullptr;
    }

private:
    QPointer<QMediaPlayer> m_player;
    QPointer<QAudioOutput> m_audio;
    QPointer<QVideoWidget> m_video;
    bool m_holdFirstFrame = false;   // the next LoadedMedia pauses at the first frame
    QObject m_reports;               // the receiver of the player's signals
};

} // namespace

extern "C" Q_DECL_EXPORT Engine* halvoran_create_media_engine(QWidget* parent, Host* host)
{
    return new MediaEngine(parent, host);
}
