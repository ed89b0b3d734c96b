#include "toolkit/media.h"
#include "toolkit/modules.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QSlider>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace toolkit {

namespace {
bool& backendEnabled()
{
    static bool enabled = true;
    return enabled;
}

// Every player that exists, for the end of the program.
QList<MoviePlayer*>& livePlayers()
{
    static QList<MoviePlayer*> players;
    return players;
}
// Whether an engine was ever made: the media module is loaded and has its thread.
bool& enginesMade()
{
    static bool made = false;
    return made;
}
// How long the end of the program waits for the media module's thread to tear
// down the players it let go: long enough for a server that answers.
constexpr int kEndWaitMs = 1000;

// How long showFitted() waits at most for the movie's size: a movie loads in a
// fraction of this; one that has not by then (a machine very busy, or a sound
// server that does not answer) is shown as it stands, and fits when its picture
// comes.
constexpr int kFitWithinMs = 2000;

// One step of the step buttons: a frame of a movie at 25 frames a second.
constexpr qint64 kFrameMs = 40;
constexpr int kBarHeight = 26;

QToolButton* barButton(QWidget* bar, const QString& name, QStyle::StandardPixmap icon, const QString& tip)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(name);
    button->setIcon(bar->style()->standardIcon(icon));
    button->setToolTip(tip);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}
} // namespace

void MoviePlayer::setBackendEnabled(bool enabled) { backendEnabled() = enabled; }

void MoviePlayer::letGoAtProgramEnd()
{
    for (MoviePlayer* player : livePlayers()) {
        if (!player->m_player)
            continue;
        player->m_player->abandon();
        player->m_player.reset();
    }
}

bool MoviePlayer::enginesLetGo()
{
    if (!enginesMade())
        return false;
    auto finish = reinterpret_cast<mediaengine::FinishEngines>(
        moduleFunction(QStringLiteral(HALVORAN_MEDIA_MODULE), mediaengine::kFinishEnginesSymbol, nullptr));
    return finish && !finish(kEndWaitMs);
}

MoviePlayer::MoviePlayer(QWidget* parent, const QString& name)
    : QWidget(parent)
{
    setObjectName(name);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    livePlayers().append(this);
}

// The engine's destructor lets go of the player, whose teardown the media module
// does on its own thread.
MoviePlayer::~MoviePlayer() { livePlayers().removeOne(this); }

void MoviePlayer::ensurePlayer()
{
    if (m_player || !backendEnabled())
        return;
    QString reason;
    auto create = reinterpret_cast<mediaengine::CreateEngine>(
        moduleFunction(QStringLiteral(HALVORAN_MEDIA_MODULE), mediaengine::kCreateEngineSymbol, &reason));
    if (!create) {
        // Without its module the player only keeps its state, as in tests.
        static bool told = false;
        if (!std::exchange(told, true))
            qWarning("No movies or sounds: %s", qPrintable(reason));
        return;
    }
    m_player.reset(create(this, this));
    enginesMade() = true;
    m_player->setVolume(float(m_volume) / 100.0f);
    const int margin = border ? 1 : 0;
    m_layout->setContentsMargins(margin, margin, margin, margin);
    m_layout->insertWidget(0, m_player->videoWidget(), 1);
}

void MoviePlayer::stopped()
{
    if (looping && m_playing)
        m_player->play();
    else
        m_playing = false;
    showState();
}

// A sound that has played to its end lets go of the sound server: its engine is
// torn down now, while the server answers, rather than when the window closes or
// the program ends. Playing it again makes a new one. After the current event: the
// engine is reporting from inside its player.
void MoviePlayer::soundEnded()
{
    if (looping)
        return;
    QMetaObject::invokeMethod(
        this,
        [this, engine = m_player.get()] {
            if (m_player.get() == engine && !m_playing)
                m_player.reset();
        },
        Qt::QueuedConnection);
}

// The movie did not start within a short time (the sound server does not answer):
// its engine goes, after the current event (it is reporting), and Play tries again
// with a new one.
void MoviePlayer::gaveUp()
{
    m_playing = false;
    showIfPending();
    QMetaObject::invokeMethod(
        this,
        [this, engine = m_player.get()] {
            if (m_player.get() == engine)
                m_player.reset();
        },
        Qt::QueuedConnection);
    showState();
}

void MoviePlayer::failed()
{
    m_playing = false;
    showIfPending();
    showState();
}

void MoviePlayer::ensureController()
{
    if (m_bar || !controller)
        return;
    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("controllerBar"));
    m_bar->setFixedHeight(kBarHeight);
    m_bar->setAutoFillBackground(true);
    auto* row = new QHBoxLayout(m_bar);
    row->setContentsMargins(2, 1, 2, 1);
    row->setSpacing(2);

    m_playButton = barButton(m_bar, QStringLiteral("playPause"), QStyle::SP_MediaPlay, QStringLiteral("Play"));
    connect(m_playButton, &QToolButton::clicked, this, [this] { togglePlay(); });
    row->addWidget(m_playButton);
    if (stepButtons) {
        auto* back = barButton(m_bar, QStringLiteral("stepBack"), QStyle::SP_MediaSeekBackward,
                               QStringLiteral("Step back"));
        auto* forward = barButton(m_bar, QStringLiteral("stepForward"), QStyle::SP_MediaSeekForward,
                                  QStringLiteral("Step forward"));
        connect(back, &QToolButton::clicked, this, [this] { step(-1); });
        connect(forward, &QToolButton::clicked, this, [this] { step(1); });
        row->addWidget(back);
        row->addWidget(forward);
    }
    row->addStretch(1);
    if (volumeControl) {
        auto* speaker = new QToolButton(m_bar);
        speaker->setIcon(style()->standardIcon(QStyle::SP_MediaVolume));
        speaker->setAutoRaise(true);
        speaker->setEnabled(false);
        row->addWidget(speaker);
        m_volumeSlider = new QSlider(Qt::Horizontal, m_bar);
        m_volumeSlider->setObjectName(QStringLiteral("volume"));
        m_volumeSlider->setRange(0, 100);
        m_volumeSlider->setValue(m_volume);
        m_volumeSlider->setFixedWidth(80);
        m_volumeSlider->setToolTip(QStringLiteral("Volume"));
        connect(m_volumeSlider, &QSlider::valueChanged, this, [this](int v) { setVolume(v); });
        row->addWidget(m_volumeSlider);
    }
    // Without a picture yet (or without a video device) the bar still sits at the foot.
    m_layout->addWidget(m_bar, 0, Qt::AlignBottom);
    showState();
}

void MoviePlayer::showEvent(QShowEvent* event)
{
    ensureController();
    QWidget::showEvent(event);
}

void MoviePlayer::showState()
{
    if (!m_playButton)
        return;
    m_playButton->setIcon(style()->standardIcon(m_playing ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
    m_playButton->setToolTip(m_playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
    m_playButton->setEnabled(!m_movie.isEmpty());
}

void MoviePlayer::fitToMovie()
{
    if (!autoResize || !m_player)
        return;
    const QSize size = m_player->videoSize();
    if (!size.isValid() || size.isEmpty())
        return;
    const int margin = border ? 2 : 0;
    resize(size.width() + margin, size.height() + margin + (m_bar ? kBarHeight : 0));
    showIfPending();
}

void MoviePlayer::showFitted()
{
    if (!isHidden())
        return;
    const bool sizeToCome = autoResize && m_player && !m_movie.isEmpty()
                            && (m_player->loading() || (m_player->hasVideo() && !m_player->videoSize().isValid()));
    if (!sizeToCome) {
        show();
        return;
    }
    m_showPending = true;
    if (!m_showWatch) {
        m_showWatch = new QTimer(this);
        m_showWatch->setSingleShot(true);
        m_showWatch->setInterval(kFitWithinMs);
        connect(m_showWatch, &QTimer::timeout, this, [this] { showIfPending(); });
    }
    m_showWatch->start();
}

void MoviePlayer::showIfPending()
{
    if (!std::exchange(m_showPending, false))
        return;
    m_showWatch->stop();
    show();
}

void MoviePlayer::setVisible(bool visible)
{
    if (!visible && std::exchange(m_showPending, false))
        m_showWatch->stop();
    QWidget::setVisible(visible);
}

void MoviePlayer::setMovie(const QString& path)
{
    stop();
    m_releaseWhenLoaded = false;
    m_position = 0;
    const QFileInfo info(path);
    m_movie = (!path.isEmpty() && info.isFile() && info.isReadable()) ? info.absoluteFilePath() : QString();
    ensureController();
    if (m_movie.isEmpty()) {
        if (m_player)
            m_player->setSource(QString());
        showState();
        return;
    }
    ensurePlayer();
    if (m_player)
        m_player->setSource(m_movie);
    if (autoPlay)
        play();
    showState();
}

void MoviePlayer::play()
{
    if (m_movie.isEmpty())
        return;
    m_playing = true;
    m_releaseWhenLoaded = false;
    if (!m_player) {
        // A sound that ended let go of its engine.
        ensurePlayer();
        if (m_player)
            m_player->setSource(m_movie);
    }
    if (m_player)
        m_player->play();
    showState();
}

void MoviePlayer::pause()
{
    m_playing = false;
    if (m_player)
        m_player->pause();
    showState();
}

void MoviePlayer::stop()
{
    m_playing = false;
    m_position = 0;
    if (m_player)
        m_player->stop();
    showState();
}

void MoviePlayer::release()
{
    stop();
    if (!m_player)
        return;
    // What the engine last reported may be behind its player: the movie may have
    // loaded, and its stream be made, with the report still on its way. The
    // engine then goes when the report comes.
    if (m_player->loading())
        m_releaseWhenLoaded = true;
    else
        m_player.reset();
}

// After the current event: the engine is reporting from inside its player.
void MoviePlayer::loaded()
{
    // A movie without a picture has no size to wait for; one loaded again under
    // its name has the size it had, which the player has taken already.
    if (m_showPending && m_player && (!m_player->hasVideo() || m_player->videoSize().isValid()))
        showIfPending();
    if (!m_releaseWhenLoaded)
        return;
    QMetaObject::invokeMethod(
        this,
        [this, engine = m_player.get()] {
            if (m_player.get() == engine && m_releaseWhenLoaded && !m_playing) {
                m_releaseWhenLoaded = false;
                m_player.reset();
            }
        },
        Qt::QueuedConnection);
}

void MoviePlayer::togglePlay()
{
    if (m_playing)
        pause();
    else
        play();
}

qint64 MoviePlayer::position() const { return m_player ? m_player->position() : m_position; }

void MoviePlayer::step(int frames)
{
    if (m_movie.isEmpty())
        return;
    pause();
    qint64 target = position() + frames * kFrameMs;
    if (target < 0)
        target = 0;
    if (m_player) {
        if (m_player->duration() > 0 && target > m_player->duration())
            target = m_player->duration();
        m_player->setPosition(target);
    } else {
        m_position = target;
    }
}

void MoviePlayer::setVolume(int percent)
{
    m_volume = qBound(0, percent, 100);
    if (m_player)
        m_player->setVolume(float(m_volume) / 100.0f);
    if (m_volumeSlider && m_volumeSlider->value() != m_volume)
        m_volumeSlider->setValue(m_volume);
}

} // namespace toolkit
