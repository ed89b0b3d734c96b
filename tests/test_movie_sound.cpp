// Movies and sounds as the student hears them, recorded from the sink of the tests'
// sound server: a question's movie with a sound track of tones (made here) is heard
// from its first tone whenever it is played, shown again, replayed or played after
// a move; a movie that is hidden, by "V" or by leaving its question, falls silent at
// once.
#include "app/splash.h"
#include "database/connection.h"
#include "question_window/frmmain.h"
#include "sinkrecording.h"
#include "testsupport.h"
#include "tonemovie.h"
#include "toolkit/media.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <memory>

namespace {

const QString kChapter = QStringLiteral("The Earth in Space");
const QString kMovie = QStringLiteral("tones.avi");
const QString kSound = QStringLiteral("tones.wav");
const testsupport::Tones kTones; // four 1 s tones, each followed by 0.5 s of silence

// How soon after a click a tone that plays from the start must be heard: 0.3 s
// for the player's start and the sound server's latency, the rest a margin for a
// machine under load (a first Play that kept its sound stream from the load was
// heard as late as the time the student took before the click, 1.5 s here).
constexpr qint64 kHeardWithinMs = 800;
// A tone heard nearly whole: its length in the recording.
constexpr qint64 kWholeToneMs = 900;
// A hidden movie is silent this soon: 100 ms, and as much again and a half for a
// machine under load (a hidden movie that went on sounded for seconds).
constexpr qint64 kSilentWithinMs = 250;

// The picture the player shows, once Qt Multimedia is up.
QWidget* pictureOf(QWidget* player)
{
    for (QWidget* w : player->findChildren<QWidget*>())
        if (w->inherits("QVideoWidget"))
            return w;
    return nullptr;
}

// Where a widget stood each time it was shown.
class ShownAt : public QObject {
public:
    QList<QRect> geometries;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            geometries.append(static_cast<QWidget*>(watched)->geometry());
        return false;
    }
};

// A recording that asks for this much leaves the server at its other clients'
// latency, and records what the sink rendered in the end (a rewind included),
// this much late.
constexpr int kLongLatencyMs = 2000;

// QVERIFY inside a step helper, which returns whether it took the step.
#define CHECK_STEP(condition)                                                                   \
    do {                                                                                        \
        if (!QTest::qVerify(static_cast<bool>(condition), #condition, "", __FILE__, __LINE__)) \
            return true;                                                                        \
    } while (false)

QAbstractButton* playButton(toolkit::MoviePlayer* player)
{
    return player->controllerBar() ? player->controllerBar()->findChild<QAbstractButton*>(QStringLiteral("playPause"))
                                   : nullptr;
}

} // namespace

class TestMovieSound : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::AppFolder> app;
    std::unique_ptr<testsupport::SinkRecording> rec;

    // The first question of the chapter gets the file as its video.
    void attach(const QString& name)
    {
        std::shared_ptr<db::Connection> conn = testsupport::openDatabase(*app);
        QVERIFY(conn->exec(QStringLiteral("UPDATE Questions SET Video = ? WHERE Chapter = ? AND QNUM = '1'"),
                           {name, kChapter}));
    }

    void clickV(frmMain* w) { QTest::mouseClick(w->cmdVideo, Qt::LeftButton); }

    // The student presses the player's Play; where the recording stood then.
    qint64 clickPlay(frmMain* w)
    {
        QAbstractButton* play = playButton(w->mov1);
        if (!play || !play->isVisible() || !play->isEnabled())
            return -1;
        const qint64 at = rec->ms();
        QTest::mouseClick(play, Qt::LeftButton);
        return w->mov1->isPlaying() ? at : -1;
    }

    // The first tone heard after `fromMs`, waited for up to `waitMs`: [start, end),
    // or an empty pair. A tone counts once it has ended (or the track's gap began).
    QPair<qint64, qint64> toneAfter(qint64 fromMs, qint64 waitMs = 4000)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < waitMs) {
            QTest::qWait(50);
            const auto heard = rec->stretches(fromMs);
            if (!heard.isEmpty() && rec->ms() > heard.first().second + 300)
                return heard.first();
        }
        return {};
    }

    // Takes a step of a road through the player that both playedAgainIsHeard and
    // steppedNoFurtherThanItsEnd take: "V", "play" (where the recording stood then
    // in `played`), "end", "next" and "back". False for any other step; a check
    // that fails on the way is recorded and ends the step (the caller stops there).
    bool takeCommonStep(frmMain* w, const QString& step, qint64& played)
    {
        if (step == QLatin1String("V")) {
            CHECK_STEP(w->cmdVideo->isVisible());
            clickV(w);
        } else if (step == QLatin1String("play")) {
            played = clickPlay(w);
            CHECK_STEP(played >= 0);
        } else if (step == QLatin1String("end")) {
            CHECK_STEP(QTest::qWaitFor([w] { return !w->mov1->isPlaying(); }, 15000));
            QTest::qWait(500);
        } else if (step == QLatin1String("next")) {
            QTest::mouseClick(w->cmdNext, Qt::LeftButton);
            CHECK_STEP(w->txtSet->text() == QLatin1String("2"));
        } else if (step == QLatin1String("back")) {
            QTest::mouseClick(w->cmdPrevious, Qt::LeftButton);
            CHECK_STEP(w->txtSet->text() == QLatin1String("1"));
        } else {
            return false;
        }
        return true;
    }

    // The movie has loaded: its first frame fits the player, which shows.
    bool loaded(frmMain* w)
    {
        return QTest::qWaitFor([w] { return w->mov1->isVisible() && w->mov1->size().width() == 160; }, 10000);
    }

    // Opens the question window on the chapter, whose first question has the
    // file as its video, as the student sees it.
    frmMain* openWith(const QString& file)
    {
        attach(file);
        frmMain* w = testsupport::openQuestionWindowOn(kChapter);
        w->show();
        if (!QTest::qWaitForWindowExposed(w) || w->txtSet->text() != QLatin1String("1"))
            return nullptr;
        return w;
    }

    // The tone that a Play at `at` started: heard within kHeardWithinMs and nearly
    // whole, that is from the track's first sample.
    void heardFromTheStart(qint64 at, const char* what)
    {
        const auto tone = toneAfter(at);
        const QString heard = QStringLiteral("%1: Play at %2 ms, heard %3").arg(QLatin1String(what)).arg(at).arg(rec->describe(at));
        QVERIFY2(tone.second > 0, qPrintable(heard));
        QVERIFY2(tone.first - at <= kHeardWithinMs, qPrintable(heard));
        QVERIFY2(tone.second - tone.first >= kWholeToneMs, qPrintable(heard));
    }

private slots:
    void initTestCase()
    {
        testsupport::init();
        QVERIFY2(qEnvironmentVariableIsSet("PULSE_SERVER"), "runs against the tests' sound server");
        toolkit::MoviePlayer::setBackendEnabled(true);
    }
    void cleanupTestCase() { toolkit::MoviePlayer::setBackendEnabled(false); }
    void init()
    {
        // The tests' server answers all the time: no movie is given up as if it
        // did not.
        QTest::failOnWarning(QRegularExpression(QStringLiteral("the sound server does not answer")));
        app = std::make_unique<testsupport::AppFolder>();
        QVERIFY(testsupport::writeToneMovie(QDir(app->file(QStringLiteral("Video"))).filePath(kMovie), kTones));
        QVERIFY(testsupport::writeToneSound(QDir(app->file(QStringLiteral("Video"))).filePath(kSound), kTones));
        rec = std::make_unique<testsupport::SinkRecording>();
        QVERIFY(rec->start());
    }
    void cleanup()
    {
        testsupport::closeAllWindows();
        rec.reset();
        app.reset();
    }

    // The student takes a road of clicks and waits through the question window and
    // its player, then presses Play: the movie is heard from its first tone, at once,
    // every time. "V" is the question window's button, "play" and "pause" the
    // player's, "step" its step forward; "loaded" waits until the movie's first
    // frame shows and then as long again as a student takes to read the question,
    // "wait" a second, "linger" longer than a movie has to start (the player still
    // shows the movie's picture then); "heard" checks the tone of the Play before;
    // "end" waits for the movie to play to its end; "next" and "back" move to the
    // next question and back.
    void playedAgainIsHeard_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("road");
        QTest::newRow("first Play") << kMovie << "V loaded";
        QTest::newRow("first Play of a sound") << kSound << "V wait wait";
        QTest::newRow("V V while playing") << kMovie << "V loaded play heard V V loaded";
        QTest::newRow("V V after its end") << kMovie << "V loaded play heard end V V loaded";
        QTest::newRow("paused, V V") << kMovie << "V loaded play heard pause V V loaded";
        QTest::newRow("played to its end and again") << kMovie << "V loaded play heard end";
        QTest::newRow("played to its end three times") << kMovie << "V loaded play heard end play heard end";
        QTest::newRow("sound played to its end and again") << kSound << "V wait play heard end";
        QTest::newRow("played to its end and again a while later")
            << kMovie << "V loaded play heard end wait wait wait wait wait";
        QTest::newRow("V V V, left a while") << kMovie << "V loaded V V linger";
        QTest::newRow("sound, V V") << kSound << "V wait play heard V V wait";
        QTest::newRow("sound after its end, V V") << kSound << "V wait play heard end V V wait";
        QTest::newRow("Next and Back") << kMovie << "V loaded play heard next back V loaded";
        QTest::newRow("Next and Back after its end") << kMovie << "V loaded play heard end next back V loaded";
    }
    void playedAgainIsHeard()
    {
        QFETCH(QString, file);
        QFETCH(QString, road);
        frmMain* w = openWith(file);
        QVERIFY(w);
        qint64 played = -1;
        for (const QString& step : road.split(QLatin1Char(' '))) {
            if (takeCommonStep(w, step, played)) {
                if (QTest::currentTestFailed())
                    return;
            } else if (step == QLatin1String("loaded")) {
                QVERIFY(loaded(w));
                QTest::qWait(1500);
            } else if (step == QLatin1String("wait")) {
                QTest::qWait(1000);
            } else if (step == QLatin1String("linger")) {
                QTest::qWait(6500);
                QVERIFY(w->mov1->isVisible());
                QVERIFY(pictureOf(w->mov1) && pictureOf(w->mov1)->isVisible());
                QCOMPARE(w->mov1->width(), 160);
            } else if (step == QLatin1String("pause")) {
                QTest::mouseClick(playButton(w->mov1), Qt::LeftButton);
                QVERIFY(!w->mov1->isPlaying());
            } else if (step == QLatin1String("heard")) {
                const auto tone = toneAfter(played);
                QVERIFY2(tone.second > 0, qPrintable(rec->describe(played)));
            } else {
                QFAIL(qPrintable(step));
            }
        }
        QVERIFY(w->mov1->isVisible());
        const qint64 at = clickPlay(w);
        QVERIFY(at >= 0);
        heardFromTheStart(at, "the last Play");
    }

    // "V" shows the player at its movie's size from the moment it shows: shown at
    // its design size first, it would shrink under the student's mouse on its way
    // to Play. The first "V", the movie shown again, and "V" in a question window
    // opened again after its Exit.
    void shownAtItsMoviesSize_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("first V") << "V";
        QTest::newRow("shown again") << "V loaded V V";
        QTest::newRow("in a window opened again") << "V loaded exit V";
    }
    void shownAtItsMoviesSize()
    {
        QFETCH(QString, road);
        frmMain* w = openWith(kMovie);
        QVERIFY(w);
        ShownAt shown;
        w->mov1->installEventFilter(&shown);
        for (const QString& step : road.split(QLatin1Char(' '))) {
            if (step == QLatin1String("V")) {
                clickV(w);
            } else if (step == QLatin1String("loaded")) {
                QVERIFY(loaded(w));
            } else if (step == QLatin1String("exit")) {
                QTest::mouseClick(w->cmdExit, Qt::LeftButton);
                QTRY_VERIFY(!frmMain::isOpen());
                shown.geometries.clear();
                w = openWith(kMovie);
                QVERIFY(w);
                w->mov1->installEventFilter(&shown);
            }
        }
        QVERIFY(loaded(w));
        const QRect fitted = w->mov1->geometry();
        QCOMPARE(fitted.size(), QSize(160, 120 + w->mov1->controllerBar()->height()));
        QVERIFY(!shown.geometries.isEmpty());
        for (const QRect& at : std::as_const(shown.geometries))
            QCOMPARE(at, fitted);
        // And it shows the movie's picture.
        QVERIFY(pictureOf(w->mov1) && pictureOf(w->mov1)->isVisible());
    }

    // The player knows the length of the movie it shows, and its step button
    // takes the movie no further than its end: stepped on and on, it comes to rest
    // there. So it does with the same movie given to it again, by "V" showing it
    // again or after Next and Back (once taken by the player as no news, leaving
    // it without a length). The road is taken as in playedAgainIsHeard.
    void steppedNoFurtherThanItsEnd_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("first V") << "V";
        QTest::newRow("shown again") << "V loaded V V";
        QTest::newRow("shown again after its end") << "V loaded play end V V";
        QTest::newRow("Next and Back") << "V loaded next back V";
    }
    void steppedNoFurtherThanItsEnd()
    {
        QFETCH(QString, road);
        frmMain* w = openWith(kMovie);
        QVERIFY(w);
        qint64 played = -1;
        for (const QString& step : road.split(QLatin1Char(' '))) {
            if (takeCommonStep(w, step, played)) {
                if (QTest::currentTestFailed())
                    return;
                continue;
            }
            if (step == QLatin1String("loaded"))
                QVERIFY(loaded(w));
            else
                QFAIL(qPrintable(step));
        }
        QVERIFY(loaded(w));
        // As long as a student takes to read the question before reaching for it.
        QTest::qWait(1500);
        auto* forward = w->mov1->controllerBar()->findChild<QAbstractButton*>(QStringLiteral("stepForward"));
        QVERIFY(forward && forward->isVisible());
        // Stepped until a step moves it no more, at most twice the steps the movie
        // has: each click moves it on at once, before anything the engine reports.
        // Where the machine is slow to tell the player its movie's length, the
        // student steps again a moment later: it must come to rest at the end then.
        const qint64 length = kTones.lengthMs();
        const qint64 from = w->mov1->position();
        qint64 at = from;
        int steps = 0;
        const auto stepToRest = [&] {
            steps = 0;
            while (steps < 2 * length / 40) {
                QTest::mouseClick(forward, Qt::LeftButton);
                const qint64 now = w->mov1->position();
                if (now == at)
                    break;
                at = now;
                ++steps;
            }
            return qAbs(at - length) <= 100;
        };
        const bool rested = QTest::qWaitFor(stepToRest, 15000);
        const QString where = QStringLiteral("stepped from %1 ms to %2 ms in %3 steps, the movie %4 ms long")
                                  .arg(from)
                                  .arg(at)
                                  .arg(steps)
                                  .arg(length);
        QVERIFY2(rested, qPrintable(where));
        QVERIFY(!w->mov1->isPlaying());
    }

    // With the sound server held at a latency of seconds by its other clients, a
    // movie, a sound and the start sound are heard from their start and whole, as
    // at a few ms: the sink has rendered seconds ahead when the program's stream
    // comes, and a stream that starts at once then loses pieces of its first
    // seconds. While it plays, the sink runs at the program's own short latency.
    // The road is taken as in playedAgainIsHeard; an empty file is the start sound.
    void heardWholeWithTheServerAtSeconds_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("road");
        QTest::newRow("first Play") << kMovie << "V loaded";
        QTest::newRow("first Play of a sound") << kSound << "V wait wait";
        QTest::newRow("played to its end and again") << kMovie << "V loaded play end";
        QTest::newRow("the start sound") << QString() << QString();
    }
    void heardWholeWithTheServerAtSeconds()
    {
        QFETCH(QString, file);
        QFETCH(QString, road);
        // No recording at a few ms holds the server there.
        rec.reset();
        testsupport::ServerHeldAtSeconds held;
        QVERIFY(held.done());
        rec = std::make_unique<testsupport::SinkRecording>(testsupport::kSinkRate, kLongLatencyMs);
        QVERIFY(rec->start());
        QTRY_VERIFY2_WITH_TIMEOUT(testsupport::sinkLatencyMs() >= 1500,
                                  qPrintable(QString::number(testsupport::sinkLatencyMs())), 10000);

        qint64 at = -1;
        if (file.isEmpty()) {
            // The start sound is the tones.
            const QString splashSound = app->file(QStringLiteral("splash1.aif"));
            QFile::remove(splashSound);
            QVERIFY(testsupport::writeToneSound(splashSound, kTones));
            at = rec->playingNow();
            frmSplash* splash = frmSplash::ref();
            QVERIFY(QTest::qWaitForWindowExposed(splash));
        } else {
            frmMain* w = openWith(file);
            QVERIFY(w);
            for (const QString& step : road.split(QLatin1Char(' '))) {
                if (step == QLatin1String("V")) {
                    clickV(w);
                } else if (step == QLatin1String("loaded")) {
                    QVERIFY(loaded(w));
                    QTest::qWait(1500);
                } else if (step == QLatin1String("wait")) {
                    QTest::qWait(1000);
                } else if (step == QLatin1String("play")) {
                    QVERIFY(clickPlay(w) >= 0);
                } else if (step == QLatin1String("end")) {
                    QVERIFY(QTest::qWaitFor([w] { return !w->mov1->isPlaying(); }, 20000));
                    QTest::qWait(500);
                } else {
                    QFAIL(qPrintable(step));
                }
            }
            at = rec->playingNow();
            QVERIFY(clickPlay(w) >= 0);
        }
        // Into the second tone: the sink runs at the program's latency.
        QTest::qWait(2000);
        const qint64 playingLatencyMs = testsupport::sinkLatencyMs();
        // All four tones have been rendered, and recorded (seconds late).
        const auto tonesHeard = [&] {
            const auto heard = rec->stretches(at);
            return heard.size() >= 4 && rec->now() > heard[3].second + 300;
        };
        static_cast<void>(QTest::qWaitFor(tonesHeard, 20000));   // the counts below say what was heard
        const auto heard = rec->stretches(at);
        const QString what = QStringLiteral("heard %1 (from %2 ms on), the sink at %3 ms while it played")
                                 .arg(rec->describe(at))
                                 .arg(at)
                                 .arg(playingLatencyMs);
        QVERIFY2(heard.size() == 4, qPrintable(what));
        for (qsizetype i = 0; i < heard.size(); ++i) {
            // Each tone whole, each where the track has it: nothing dropped before it.
            QVERIFY2(heard[i].second - heard[i].first >= kWholeToneMs, qPrintable(what));
            const qint64 due = heard[0].first + i * (kTones.toneMs + kTones.gapMs);
            QVERIFY2(qAbs(heard[i].first - due) <= 100, qPrintable(what));
        }
        QVERIFY2(playingLatencyMs >= 0 && playingLatencyMs <= 100, qPrintable(what));
        qInfo("%s", qPrintable(what));
    }

    // A movie moved on by a frame with the step button before its first Play plays
    // from there, heard at once.
    void steppedThenPlayedIsHeard()
    {
        frmMain* w = openWith(kMovie);
        QVERIFY(w);
        clickV(w);
        QVERIFY(loaded(w));
        QTest::qWait(1500);
        QTest::mouseClick(w->mov1->controllerBar()->findChild<QAbstractButton*>(QStringLiteral("stepForward")),
                          Qt::LeftButton);
        QVERIFY(w->mov1->position() > 0);
        QTest::qWait(500);
        const qint64 at = clickPlay(w);
        QVERIFY(at >= 0);
        const auto tone = toneAfter(at);
        const QString heard = QStringLiteral("Play at %1 ms, heard %2").arg(at).arg(rec->describe(at));
        QVERIFY2(tone.second > 0, qPrintable(heard));
        QVERIFY2(tone.first - at <= kHeardWithinMs, qPrintable(heard));
        QVERIFY2(tone.second - tone.first >= kWholeToneMs - 100, qPrintable(heard));
    }

    // A movie hidden while it plays, by "V" or by moving to the next question, falls
    // silent at once and stops; shown again, it plays from its beginning.
    void hiddenMovieFallsSilent_data()
    {
        QTest::addColumn<bool>("byMoving");
        QTest::newRow("V") << false;
        QTest::newRow("Next") << true;
    }
    void hiddenMovieFallsSilent()
    {
        QFETCH(bool, byMoving);
        frmMain* w = openWith(kMovie);
        QVERIFY(w);
        clickV(w);
        QVERIFY(loaded(w));
        const qint64 played = clickPlay(w);
        QVERIFY(played >= 0);
        // A third of a second into the first tone.
        QVERIFY(QTest::qWaitFor([&] { return rec->firstWordAt(played) >= 0; }, 4000));
        const qint64 toneStart = rec->firstWordAt(played);
        QVERIFY(QTest::qWaitFor([&] { return rec->ms() >= toneStart + 330; }, 2000));

        const qint64 hidden = rec->ms();
        if (byMoving)
            QTest::mouseClick(w->cmdNext, Qt::LeftButton);
        else
            clickV(w);
        QVERIFY(!w->mov1->isVisible());
        QVERIFY(!w->mov1->isPlaying());
        // Silent from 100 ms on, through where the first tone would go on and the
        // second would come.
        QVERIFY(QTest::qWaitFor([&] { return rec->ms() >= hidden + 2500; }, 5000));
        QVERIFY2(rec->stretches(hidden + kSilentWithinMs).isEmpty(),
                 qPrintable(QStringLiteral("hidden at %1 ms, heard %2").arg(hidden).arg(rec->describe(played))));
        QVERIFY2(rec->loudest(hidden + kSilentWithinMs, hidden + 2500) < 1000,
                 qPrintable(QStringLiteral("hidden at %1 ms, heard %2").arg(hidden).arg(rec->describe(played))));

        if (byMoving) {
            QTest::mouseClick(w->cmdPrevious, Qt::LeftButton);
            QCOMPARE(w->txtSet->text(), QStringLiteral("1"));
        }
        clickV(w);
        QVERIFY(loaded(w));
        QCOMPARE(w->mov1->position(), qint64(0));
        const qint64 at = clickPlay(w);
        QVERIFY(at >= 0);
        heardFromTheStart(at, "shown again");
    }
};

QTEST_MAIN(TestMovieSound)
#include "test_movie_sound.moc"
