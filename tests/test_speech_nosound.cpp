// Reading aloud where there is no sound server at all: the program's own engine
// gives up every text at once, the queue runs through within a second, and nothing
// is shown for each text: the failure is said once on the error output. The synthesiser and the sound library are loaded with the
// first text, not before.
#include "speechlog.h"
#include "testsupport.h"
#include "toolkit/dialogs.h"
#include "toolkit/speech.h"

#include <QtTest>

using testsupport::LoggedSpeechEngine;
using testsupport::speechIdle;
using toolkit::Speech;

class TestSpeechNoSound : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A socket that is not there, also when the test is run by hand.
        qputenv("PULSE_SERVER", "unix:/nonexistent/halvoran-no-sound-server");
        testsupport::init();
    }

    void everyTextIsDoneAtOnce()
    {
        // Nothing has been read aloud yet: neither the synthesiser nor the sound
        // server's library is loaded.
        QVERIFY(!testsupport::libraryLoaded(QStringLiteral("libflite")));
        QVERIFY(!testsupport::libraryLoaded(QStringLiteral("libpulse")));
        LoggedSpeechEngine* engine = LoggedSpeechEngine::instance();
        QVERIFY(testsupport::libraryLoaded(QStringLiteral("libflite")));
        QVERIFY(testsupport::libraryLoaded(QStringLiteral("libpulse.so")));
        engine->install();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Reading aloud: no sound output")));
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^Reading aloud")));
        const QStringList texts{" ", "Which planet is the largest?", "A!", "Venus .", "B!", "Mars .", "C!",
                                "Jupiter .", "D!", "Saturn ."};
        for (int round = 0; round < 2; ++round) {
            engine->clear();
            Speech::say(texts.first(), true);
            for (const QString& text : texts.mid(1))
                Speech::say(text);
            QTRY_VERIFY2_WITH_TIMEOUT(speechIdle(), qPrintable(engine->summary()), 1000);
            // Each text with something to say went to the engine and failed; none
            // was waited for.
            QCOMPARE(engine->said(), texts.mid(1));
            int errors = 0;
            for (const auto& e : engine->log) {
                QVERIFY2(e.what != QLatin1String("Speaking") && e.what != QLatin1String("Ready"),
                         qPrintable(engine->summary()));
                errors += e.what == QLatin1String("Error");
            }
            QCOMPARE(errors, texts.size() - 1);
        }
        QCOMPARE(toolkit::MessageLog::shown().size(), 0);
    }
};

QTEST_MAIN(TestSpeechNoSound)
#include "test_speech_nosound.moc"
