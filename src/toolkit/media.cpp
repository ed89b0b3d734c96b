#include "toolkit/media.h"

#include <QAudioOutput>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QUrl>
#include <QVBoxLayout>
#include <QVideoWidget>

namespace toolkit {

namespace {
bool& backendEnabled()
{
    static bool enabled = true;
    return enabled;
}
} // namespace

void MoviePlayer::setBackendEnabled(bool enabled) { backendEnabled() = enabled; }

MoviePlayer::MoviePlayer(QWidget* parent, const QString& name)
    : QWidget(parent)
{
    setObjectName(name);
}

MoviePlayer::~MoviePlayer()
{
    if (m_player)
        m_player->stop();
}

void MoviePlayer::ensurePlayer()
{
    if (m_player || !backendEnabled())
        return;
    m_player = new QMediaPlayer(this);
    m_audio = new QAudioOutput(this);
    m_player->setAudioOutput(m_audio);
    m_video = new QVideoWidget(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(border ? 1 : 0, border ? 1 : 0, border ? 1 : 0, border ? 1 : 0);
    layout->addWidget(m_video);
    m_player->setVideoOutput(m_video);
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, [this](QMediaPlayer::PlaybackState s) {
        if (s == QMediaPlayer::StoppedState) {
            if (looping && m_playing)
                m_player->play();
            else
                m_playing = false;
        }
    });
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this] { m_playing = false; });
}

void MoviePlayer::setMovie(const QString& path)
{
    stop();
    const QFileInfo info(path);
    m_movie = (!path.isEmpty() && info.isFile() && info.isReadable()) ? info.absoluteFilePath() : QString();
    if (m_movie.isEmpty())
        return;
    ensurePlayer();
    if (m_player)
        m_player->setSource(QUrl::fromLocalFile(m_movie));
    if (autoPlay)
        play();
}

void MoviePlayer::play()
{
    if (m_movie.isEmpty())
        return;
    m_playing = true;
    if (m_player)
        m_player->play();
}

void MoviePlayer::stop()
{
    m_playing = false;
    if (m_player)
        m_player->stop();
}

} // namespace toolkit
