// The movie player's real engine lives in a module of its own: it is loaded by
// the first movie given to a player, never by starting, and what the engine
// reports (the end of a movie, its picture size) reaches the player. It plays on
// the tests' own sound server (ctest starts it), which answers as a desktop's does.
// Sounds are left out here: test_movie_sound plays them.
#include "testsupport.h"
#include "toolkit/media.h"

#include <QApplication>
#include <QFile>
#include <QtTest>

namespace {
using testsupport::libraryLoaded;

QWidget* videoWidget(QWidget* player)
{
    for (QWidget* w : player->findChildren<QWidget*>())
        if (w->inherits("QVideoWidget"))
            return w;
    return nullptr;
}
} // namespace

class TestMediaModule : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        testsupport::init();
        toolkit::MoviePlayer::setBackendEnabled(true);
    }
    void cleanupTestCase() { toolkit::MoviePlayer::setBackendEnabled(false); }

    // Runs first: nothing before it has given a player a movie.
    void engineComesWithTheFirstMovie()
    {
        QVERIFY(!libraryLoaded(QStringLiteral("libQt6Multimedia")));
        toolkit::MoviePlayer player(nullptr, QStringLiteral("p"));
        player.controller = true;
        player.autoPlay = false;
        player.resize(200, 150);
        player.show();
        // A player without a movie, or given a missing file, needs no engine.
        player.setMovie(QStringLiteral("/nonexistent/movie.avi"));
        QVERIFY(player.movie().isEmpty());
        QVERIFY(!libraryLoaded(QStringLiteral("libQt6Multimedia")));
        QVERIFY(!videoWidget(&player));

        player.setMovie(testsupport::generatedDir() + QStringLiteral("/Video/rotation.avi"));
        QVERIFY(!player.movie().isEmpty());
        QVERIFY(libraryLoaded(QStringLiteral("libQt6Multimedia")));
        // The picture comes once the module's thread has set Qt Multimedia up: on a
        // busy machine that takes seconds (its plugins and the sound server's client
        // are loaded and started there), as loading a movie does in the tests below.
        QTRY_VERIFY_WITH_TIMEOUT(videoWidget(&player), 20000);
        QVERIFY(!player.isPlaying());

        // Playing goes to the engine, and a step of one frame pauses it.
        player.setVolume(40);
        QCOMPARE(player.volume(), 40);
        player.play();
        QVERIFY(player.isPlaying());
        player.step(1);
        QVERIFY(!player.isPlaying());
    }

    // Playing a movie: its picture size becomes known while it plays (which
    // once hung the player) and the player comes to rest at its end.
    void aMovieFitsAndPlaysToItsEnd()
    {
        toolkit::MoviePlayer player(nullptr, QStringLiteral("p"));
        player.resize(60, 60);
        player.show();
        player.setMovie(testsupport::generatedDir() + QStringLiteral("/Video/rotation.avi"));
        QVERIFY(player.isPlaying());
        // The player takes the movie's size, with its border.
        QTRY_COMPARE_WITH_TIMEOUT(player.size(), QSize(322, 242), 20000);
        // Four seconds of movie.
        QTRY_VERIFY_WITH_TIMEOUT(!player.isPlaying(), 30000);
    }

    // A player that does not start by itself takes the movie's size as soon as
    // the movie is loaded, with its border and its control bar, before it plays.
    void aLoadedMovieFitsBeforeItPlays()
    {
        toolkit::MoviePlayer player(nullptr, QStringLiteral("p"));
        player.border = false;
        player.controller = true;
        player.autoPlay = false;
        player.resize(612, 469);
        player.show();
        player.setMovie(testsupport::generatedDir() + QStringLiteral("/Video/rotation.avi"));
        QTRY_COMPARE_WITH_TIMEOUT(player.size(), QSize(320, 240 + player.controllerBar()->height()), 20000);
        QVERIFY(!player.isPlaying());
        QCOMPARE(player.position(), qint64(0));
    }

    // stop() ends playing at the start; a player deleted while playing takes
    // its engine with it.
    void stopAndDeleteWhilePlaying()
    {
        auto* player = new toolkit::MoviePlayer(nullptr, QStringLiteral("p"));
        player->resize(60, 60);
        player->show();
        player->setMovie(testsupport::generatedDir() + QStringLiteral("/Video/rotation.avi"));
        QVERIFY(player->isPlaying());
        QTest::qWait(300);
        player->stop();
        QVERIFY(!player->isPlaying());
        QCOMPARE(player->position(), qint64(0));
        player->play();
        QTest::qWait(500);
        QVERIFY(player->isPlaying());
        delete player;
        QTest::qWait(100);
    }
};

QTEST_MAIN(TestMediaModule)
#include "test_media_module.moc"
