// The speech queue over an engine with the real one's timing: one text at a time and
// the next only after the engine reports the one before done, interrupting texts and
// Stop acting at once, texts the engine fails not stalling what waits, one it never
// starts taking what waits behind it along; and how a text is cut into the pieces
// the engine synthesises one by one, the first of them short, each cut between
// whole characters. (The real engine against a sound server: test_speech_server; without one:
// test_speech_nosound.)
#include "fakespeech.h"
#include "speechlog.h"
#include "testsupport.h"
#include "toolkit/speech.h"
#include "toolkit/speechpieces.h"

#include <QTextBoundaryFinder>
#include <QtTest>

using toolkit::Speech;
using toolkit::SpeechEngine;
using testsupport::FakeSpeechEngine;
using testsupport::speechIdle;
using toolkit::speechengine::kFirstPiece;
using toolkit::speechengine::kLongestPiece;
using toolkit::speechengine::piecesOf;

class TestSpeech : public QObject {
    Q_OBJECT
    int defaultStartTimeout = 0;

private slots:
    void initTestCase()
    {
        testsupport::init();
        defaultStartTimeout = Speech::startTimeout();
    }
    void cleanup()
    {
        Speech::setStartTimeout(defaultStartTimeout);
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
        if (engineDropsIt) {
            // A text that never starts (the sound output does not answer) is given
            // up with what waited behind it, which would be heard from its middle:
            // nothing of it is given to the engine. What is said afterwards is.
            QTRY_VERIFY(speechIdle());
            QTest::qWait(20);
            QCOMPARE(engine.handed, QStringList{text});
            QCOMPARE(engine.stopRequests, 1);
            Speech::say(QStringLiteral("next"));
            Speech::say(QStringLiteral("last"));
        }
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

    // The watchdog waits for a text's whole sound, however long, once it has
    // started; one whose sound stalls is stopped after its length and the grace.
    void watchdogWaitsForTheWholeSound_data()
    {
        QTest::addColumn<int>("durationMs");
        QTest::addColumn<int>("pieces");
        QTest::addColumn<int>("startTimeoutMs");
        QTest::addColumn<bool>("endsOnItsOwn");
        QTest::newRow("a sound output that stalls: stopped after the length") << 200 << 1 << 3000 << false;
        QTest::newRow("longer than the start timeout: played to its end") << 1500 << 1 << 100 << true;
        QTest::newRow("in pieces made ahead of their sound: played to its end") << 400 << 10 << 100 << true;
    }
    void watchdogWaitsForTheWholeSound()
    {
        QFETCH(int, durationMs);
        QFETCH(int, pieces);
        QFETCH(int, startTimeoutMs);
        QFETCH(bool, endsOnItsOwn);
        FakeSpeechEngine engine(durationMs);
        engine.pieces = pieces;
        engine.install();
        Speech::setStartTimeout(startTimeoutMs);
        if (!endsOnItsOwn)
            engine.neverEnds << QStringLiteral("long");
        Speech::say(QStringLiteral("long"));
        Speech::say(QStringLiteral("next"));
        QTRY_COMPARE(engine.heard, QStringList{"long"});
        const int soundMs = durationMs * pieces;
        if (endsOnItsOwn) {
            QTRY_COMPARE_WITH_TIMEOUT(engine.heard, (QStringList{"long", "next"}), soundMs + 5000);
            QCOMPARE(engine.completed.value(0), QStringLiteral("long"));
            QVERIFY(engine.interrupted.isEmpty());
            QCOMPARE(engine.stopRequests, 0);
        } else {
            QTest::qWait(soundMs + 500);
            // Well past its length, within the grace: still waited for.
            QCOMPARE(engine.stopRequests, 0);
            QCOMPARE(engine.handed, QStringList{"long"});
            QTRY_COMPARE_WITH_TIMEOUT(engine.heard, (QStringList{"long", "next"}), 10000);
            QCOMPARE(engine.stopRequests, 1);
            QCOMPARE(engine.interrupted, QStringList{"long"});
        }
        QTRY_VERIFY(engine.completed.contains(QStringLiteral("next")));
        QTRY_VERIFY(speechIdle());
    }

    // flite makes a whole piece before its first sound: a long text begins with a
    // piece no longer than a short question, cut where a word ends.
    void aTextsFirstPieceIsShort_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("first");
        const QString words = QStringLiteral("jupiter is more than twice as massive as all the other planets put "
                                             "together and its great red spot is a storm wider than the earth ");
        QString unmarked;
        while (unmarked.size() < 3000)
            unmarked += words;
        QTest::newRow("3,000 characters without a sentence mark: cut before a blank")
            << unmarked << "jupiter is more than twice as massive as all the other";
        QTest::newRow("a long first sentence: cut after its comma")
            << "Jupiter, the fifth planet from the Sun, is more than twice as massive as all the others. " + unmarked
            << "Jupiter, the fifth planet from the Sun,";
        QTest::newRow("a short first sentence: whole") << "Which planet is the largest? " + unmarked
                                                        << "Which planet is the largest?";
    }
    void aTextsFirstPieceIsShort()
    {
        QFETCH(QString, text);
        QFETCH(QString, first);
        const QStringList pieces = piecesOf(text);
        QCOMPARE(pieces.value(0), first);
        QVERIFY(first.size() <= kFirstPiece);
        QCOMPARE(pieces.join(QString()), text);
        for (const QString& piece : pieces)
            QVERIFY2(piece.size() <= kLongestPiece, qPrintable(piece));
    }

    // A long run without a blank is cut only between whole characters as a reader
    // sees them: never between the halves of a surrogate pair, never between a
    // letter and its accents, never inside a character made of several.
    void aPieceIsCutBetweenWholeCharacters_data()
    {
        QTest::addColumn<QString>("text");
        const auto times = [](const QString& s, int n) { return s.repeated(n); };
        const QString astral = QString::fromUcs4(U"\U0001D538");              // a letter outside the 16-bit range
        const QString accented = QStringLiteral("e\u0301");                    // e and a combining acute
        const QString twoMarks = QStringLiteral("o\u0308\u0304");             // o, diaeresis, macron
        const QString jamo = QStringLiteral("\u1100\u1161\u11A8");           // a Hangul syllable in three parts
        const QString scientist = QString::fromUcs4(U"\U0001F469\u200D\U0001F52C"); // two pictures joined
        const QString flag = QString::fromUcs4(U"\U0001F1E9\U0001F1EA");      // a flag of two letters
        // Each ends in letters, so that what follows the first cut has something to
        // pronounce and is a piece of its own.
        const QString end = QStringLiteral("bcd");
        QTest::newRow("surrogate pairs") << QStringLiteral("a") + times(astral, 40) + end;
        QTest::newRow("letters with an accent") << QStringLiteral("x") + times(accented, 40) + end;
        QTest::newRow("letters with two accents") << QStringLiteral("a") + times(twoMarks, 30) + end;
        QTest::newRow("Hangul syllables in parts") << QStringLiteral("b") + times(jamo, 30) + end;
        QTest::newRow("pictures joined into one") << QStringLiteral("c") + times(scientist, 20) + end;
        QTest::newRow("flags") << QStringLiteral("d") + times(flag, 40) + end;
        QTest::newRow("a later piece's cut")
            << QStringLiteral("Which planet is the largest? It is ") + times(accented + astral, 150);
        QTest::newRow("one letter with more accents than a piece holds")
            << QStringLiteral("a") + times(QStringLiteral("\u0301"), 100) + QStringLiteral(" b");
    }
    void aPieceIsCutBetweenWholeCharacters()
    {
        QFETCH(QString, text);
        const QStringList pieces = piecesOf(text);
        QVERIFY(pieces.size() > 1);
        QCOMPARE(pieces.join(QString()), text);
        QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
        qsizetype at = 0;
        for (const QString& piece : pieces) {
            QVERIFY(!piece.isEmpty());
            at += piece.size();
            characters.setPosition(at);
            QVERIFY2(characters.isAtBoundary(),
                     qPrintable(QStringLiteral("a piece ends inside a character at %1 of %2").arg(at).arg(text.size())));
        }
    }
};

QTEST_MAIN(TestSpeech)
#include "test_speech.moc"
