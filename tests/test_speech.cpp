// The speech queue over an engine with the real one's timing: one text at a time and
// the next only after the engine reports the one before done, interrupting texts and
// Stop acting at once, texts the engine fails or never starts not stalling what
// waits. (The real engine against a sound server: test_speech_server; without one:
// test_speech_nosound.)
#include "fakespeech.h"
#include "speechlog.h"
#include "testsupport.h"
#include "toolkit/speech.h"

#include <QtTest>

using toolkit::Speech;
using toolkit::SpeechEngine;
using testsupport::FakeSpeechEngine;
using testsupport::speechIdle;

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
        QTRY_VERIFY(speechIdle());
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
        QTRY_VERIFY(speechIdle());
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
        QTRY_VERIFY(speechIdle());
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

    void textThatNeverEndsIsStoppedAfterItsLength()
    {
        // A sound output that stalls: the text turns Speaking with its length and is
        // never reported through. After its length and the grace it is stopped, and
        // the next text goes to the engine.
        FakeSpeechEngine engine(200);
        engine.install();
        engine.neverEnds << QStringLiteral("stuck");
        Speech::say(QStringLiteral("stuck"));
        Speech::say(QStringLiteral("next"));
        QTRY_COMPARE(engine.heard, QStringList{"stuck"});
        QTest::qWait(engine.durationMs + 500);
        // Well past its length, within the grace: still waited for.
        QCOMPARE(engine.stopRequests, 0);
        QCOMPARE(engine.handed, QStringList{"stuck"});
        QTRY_COMPARE_WITH_TIMEOUT(engine.heard, (QStringList{"stuck", "next"}), 10000);
        QCOMPARE(engine.stopRequests, 1);
        QCOMPARE(engine.interrupted, QStringList{"stuck"});
        QTRY_COMPARE(engine.completed, QStringList{"next"});
        QTRY_VERIFY(speechIdle());
    }
};

QTEST_MAIN(TestSpeech)
#include "test_speech.moc"
