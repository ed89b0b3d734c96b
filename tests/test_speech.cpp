// The speech queue over an engine with the real one's timing: one text at a time and
// the next only after the engine reports the one before done, interrupting texts and
// Stop acting at once, texts the engine fails or never starts not stalling what
// waits. Then the system's flite engine itself, where it is installed: without an
// audio output it fails every text and the queue still runs through; with one, the
// texts are heard one after another.
#include "fakespeech.h"
#include "testsupport.h"
#include "toolkit/speech.h"

#include <QElapsedTimer>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QTextToSpeech>
#include <QtTest>

#include <memory>

using toolkit::Speech;
using toolkit::SpeechEngine;
using testsupport::FakeSpeechEngine;

namespace {

// Passes everything through to the system engine and writes down what went by.
class LoggingEngine : public SpeechEngine {
public:
    LoggingEngine()
        : m_inner(Speech::makeSystemEngine())
    {
        m_inner->report = [this](State st) {
            static const char* const names[] = {"Ready", "Speaking", "Error"};
            note(QString::fromLatin1(names[int(st)]));
            if (report)
                report(st);
        };
        clock.start();
    }
    void speak(const QString& text) override
    {
        note(QStringLiteral("say:") + text);
        m_inner->speak(text);
    }
    void stop() override
    {
        note(QStringLiteral("stop"));
        m_inner->stop();
    }
    QStringList log;
    QList<qint64> times; // when each entry of the log was written
    QElapsedTimer clock;

private:
    void note(const QString& entry)
    {
        log << entry;
        times << clock.elapsed();
    }
    std::unique_ptr<SpeechEngine> m_inner;
};

// One for the whole run, never deleted, as in the program: Qt 6.4's flite engine can
// crash when deleted while its audio sink plays.
LoggingEngine* systemEngine()
{
    static LoggingEngine* engine = new LoggingEngine;
    engine->log.clear();
    engine->times.clear();
    return engine;
}

bool fliteInstalled() { return QTextToSpeech::availableEngines().contains(QStringLiteral("flite")); }
bool audioOutputExists() { return !QMediaDevices::audioOutputs().isEmpty(); }

bool queueIdle() { return !Speech::isSpeaking() && Speech::waiting() == 0; }

} // namespace

class TestSpeech : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::init(); }
    void cleanup()
    {
        Speech::setEngine(nullptr);
        Speech::useRecorder(true);
    }

    void textsAreSpokenOneAfterAnother()
    {
        FakeSpeechEngine engine;
        engine.install();
        Speech::say(QStringLiteral("one"));
        Speech::say(QStringLiteral("two"));
        Speech::say(QStringLiteral("three"));
        // The engine has the first text only, and has not started it yet.
        QCOMPARE(engine.handed, QStringList{"one"});
        QCOMPARE(Speech::waiting(), 2);
        QVERIFY(Speech::isSpeaking());
        QTRY_COMPARE(engine.heard, QStringList{"one"});
        QTest::qWait(20);
        QCOMPARE(engine.handed, QStringList{"one"});
        engine.finishCurrent();
        QTRY_COMPARE(engine.heard, (QStringList{"one", "two"}));
        engine.finishCurrent();
        QTRY_COMPARE(engine.heard, (QStringList{"one", "two", "three"}));
        engine.finishCurrent();
        QTRY_VERIFY(queueIdle());
        QCOMPARE(engine.completed, (QStringList{"one", "two", "three"}));
        QVERIFY(engine.interrupted.isEmpty());
    }

    void interruptingTextStopsTheCurrentAndDropsWhatWaits()
    {
        FakeSpeechEngine engine;
        engine.install();
        Speech::say(QStringLiteral("one"));
        Speech::say(QStringLiteral("two"));
        QTRY_COMPARE(engine.heard, QStringList{"one"});
        Speech::say(QStringLiteral("now"), true);
        QCOMPARE(engine.stopRequests, 1);
        QCOMPARE(Speech::waiting(), 1);
        QTRY_COMPARE(engine.heard, (QStringList{"one", "now"}));
        QCOMPARE(engine.interrupted, QStringList{"one"});
        QVERIFY(!engine.handed.contains(QStringLiteral("two")));

        // Interrupting a text the engine has been given but not started yet.
        engine.finishCurrent();
        QTRY_VERIFY(queueIdle());
        Speech::say(QStringLiteral("first"));
        Speech::say(QStringLiteral("second"), true);
        QCOMPARE(engine.stopRequests, 2);
        QTRY_COMPARE(engine.heard.last(), QStringLiteral("second"));
        QCOMPARE(engine.handed.mid(2), (QStringList{"first", "second"}));
        QCOMPARE(engine.interrupted, (QStringList{"one", "first"}));
    }

    void stopSilencesAtOnceAndForgetsTheRest()
    {
        FakeSpeechEngine engine;
        engine.install();
        // Nothing spoken: nothing to stop.
        Speech::stop();
        QCOMPARE(engine.stopRequests, 0);
        Speech::say(QStringLiteral("a"));
        Speech::say(QStringLiteral("b"));
        QTRY_COMPARE(engine.heard, QStringList{"a"});
        Speech::stop();
        QCOMPARE(engine.stopRequests, 1);
        QCOMPARE(Speech::waiting(), 0);
        QTRY_VERIFY(!engine.speakingNow());
        QTRY_VERIFY(queueIdle());
        QTest::qWait(20);
        QCOMPARE(engine.handed, QStringList{"a"});
        QCOMPARE(engine.interrupted, QStringList{"a"});
    }

    void textsWithNothingToSayDoNotStallTheQueue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("givenToEngine");
        QTest::addColumn<bool>("engineDropsIt");
        QTest::newRow("empty choice: the engine fails it") << " ." << true << false;
        QTest::newRow("stop text") << " " << false << false;
        QTest::newRow("empty question") << "" << false << false;
        QTest::newRow("the engine never starts it") << "dropped" << true << true;
    }
    void textsWithNothingToSayDoNotStallTheQueue()
    {
        QFETCH(QString, text);
        QFETCH(bool, givenToEngine);
        QFETCH(bool, engineDropsIt);
        FakeSpeechEngine engine;
        engine.install();
        const int timeout = Speech::startTimeout();
        if (engineDropsIt) {
            engine.neverStarts << text;
            Speech::setStartTimeout(100);
        }
        Speech::say(text);
        Speech::say(QStringLiteral("next"));
        Speech::say(QStringLiteral("last"));
        QTRY_COMPARE(engine.heard, QStringList{"next"});
        Speech::setStartTimeout(timeout);
        QCOMPARE(engine.handed.contains(text), givenToEngine);
        // A report left over from the text before (a failure comes twice) does not
        // end the next one: it is still being spoken and "last" still waits.
        QTest::qWait(20);
        QVERIFY(Speech::isSpeaking());
        QCOMPARE(Speech::waiting(), 1);
        QVERIFY(!engine.handed.contains(QStringLiteral("last")));
        engine.finishCurrent();
        QTRY_COMPARE(engine.heard, (QStringList{"next", "last"}));
        QVERIFY(engine.interrupted.isEmpty());
    }

    // ------------------------------------------------------------ the system's flite engine

    void realEngineWithoutAudioFailsEachTextAndGoesOn()
    {
        if (!fliteInstalled())
            QSKIP("the flite speech engine is not installed");
        if (audioOutputExists())
            QSKIP("an audio output exists; realEngineSpeaksInTurn covers the engine with sound");
        LoggingEngine* engine = systemEngine();
        Speech::useRecorder(false);
        Speech::setEngine(engine);
        Speech::say(QStringLiteral("One."));
        Speech::say(QStringLiteral("Two."));
        Speech::say(QStringLiteral("Three."));
        // Well within one start timeout: the failures themselves end the texts,
        // although the engine's state stays Error after the first.
        QTRY_VERIFY_WITH_TIMEOUT(queueIdle(), Speech::startTimeout() - 1000);
        const QStringList said = engine->log.filter(QStringLiteral("say:"));
        QCOMPARE(said, (QStringList{"say:One.", "say:Two.", "say:Three."}));
        QVERIFY(!engine->log.contains(QStringLiteral("Speaking")));
        // Each text was failed before the next was given.
        for (int i = 1; i < said.size(); ++i) {
            const int from = engine->log.indexOf(said[i - 1]);
            const int to = engine->log.indexOf(said[i]);
            QVERIFY2(engine->log.mid(from, to - from).contains(QStringLiteral("Error")),
                     qPrintable(engine->log.join(QLatin1Char('|'))));
        }
    }

    void realEngineSpeaksInTurn()
    {
        if (!fliteInstalled())
            QSKIP("the flite speech engine is not installed");
        if (!audioOutputExists())
            QSKIP("no audio output: the engine cannot play a sound here");
        LoggingEngine* engine = systemEngine();
        Speech::useRecorder(false);
        Speech::setEngine(engine);
        // Short texts Qt 6.4's flite plays without fault: it fails some ("One.", "Hello.",
        // now and then a long one) with an audio streaming error, and may then crash
        // inside its own audio sink.
        const QStringList texts{"A!", " .", "Two."};
        for (const QString& text : texts)
            Speech::say(text);
        QTRY_VERIFY_WITH_TIMEOUT(queueIdle(), 20000);
        const QString log = engine->log.join(QLatin1Char('|'));
        // Each text given only after the one before ended: Ready after Speaking, an
        // Error, or no start within the start timeout.
        QStringList said;
        QStringList started;
        bool ended = true;
        bool speaking = false;
        qint64 saidAt = 0;
        for (int i = 0; i < engine->log.size(); ++i) {
            const QString& entry = engine->log[i];
            if (entry.startsWith(QLatin1String("say:"))) {
                const bool timedOut = !speaking && engine->times[i] - saidAt >= Speech::startTimeout() - 50;
                QVERIFY2(ended || timedOut, qPrintable(log));
                said << entry.mid(4);
                saidAt = engine->times[i];
                ended = speaking = false;
            } else if (entry == QLatin1String("Speaking")) {
                speaking = true;
                started << said.last();
            } else if (entry == QLatin1String("Error") || (entry == QLatin1String("Ready") && speaking)) {
                ended = true;
            }
        }
        QCOMPARE(said, texts);
        QVERIFY2(started.contains(QStringLiteral("A!")) && started.contains(QStringLiteral("Two.")), qPrintable(log));
    }
};

QTEST_MAIN(TestSpeech)
#include "test_speech.moc"
