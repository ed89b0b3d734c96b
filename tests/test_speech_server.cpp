// Reading aloud with the program's own engine against a real sound server (the one
// the test command starts, whose sink plays into nothing; PULSE_SERVER names it).
// What the sink plays is recorded from its monitor: the nine texts of a reading are
// heard one after another, each to its end; Read, T and Stop pressed during a
// reading, round after round, crash nothing and drop the reading before; a long
// question is heard as soon as a short one and gives way at once; a sentence cut
// into pieces is heard without a pause at the cuts, and pieces that meet after a
// sentence or a comma with flite's own pause there; Stop and leaving the window
// with Exit silence the sink at once, Stop and Read with a fade and no click, and a
// reading after Stop starts with nothing of the one before; a server restarted between two texts costs neither; a frozen
// server holds up nothing, plays nothing old once it goes on, and never plays a
// reading asked for meanwhile from its middle.
#include "question_window/frmmain.h"
#include "sinkrecording.h"
#include "speechlog.h"
#include "testsupport.h"
#include "toolkit/controls.h"
#include "toolkit/speech.h"
#include "toolkit/speechpieces.h"

#include <flite.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

extern "C" cst_voice* register_cmu_us_slt(const char* voxdir);

using testsupport::LoggedSpeechEngine;
using testsupport::SinkRecording;
using testsupport::kSoundWindowMs;
using testsupport::speechIdle;
using toolkit::Speech;

namespace {

const QString kChapter = QStringLiteral("The Earth in Space");
// The question of the checks by ear; its teach text is the stored one.
constexpr int kPosition = 9;
const QString kQuestion = QStringLiteral("Which planet is the largest?");
const QStringList kChoices{"Venus", "Mars", "Jupiter", "Saturn"};

// What the reading of that question gives the engine: the stop text has nothing to
// say and never reaches it.
QStringList readingTexts()
{
    QStringList texts{kQuestion};
    const char* const letters[] = {"A!", "B!", "C!", "D!"};
    for (int i = 0; i < 4; ++i)
        texts << QString::fromLatin1(letters[i]) << kChoices[i] + QStringLiteral(" .");
    return texts;
}

// One sentence of some 360 characters without a comma: cut into three pieces, so
// that it is heard across two joins inside the sentence.
const QString kLongSentence = QStringLiteral(
    "the great red spot of jupiter is a storm wider than the whole earth that has been watched through telescopes "
    "for more than three hundred years and that still turns once in about six days while the winds at its edge blow "
    "faster than any hurricane that was ever measured on our own planet and its colour slowly changes from brick "
    "red to pale salmon over the years");
// flite's sound between two words of a sentence, or in a stop such as "t", is
// never this long; the pause it makes at a comma or a sentence's end is.
constexpr qint64 kWordGapMs = 150;
// How many times flite makes each text of the joins' checks in one go.
constexpr unsigned kMakings = 8;

// Sentences of a teach text, with the pauses flite makes between them when it reads
// them in one go: after a full stop, a semicolon and a comma.
const QString kSentences = QStringLiteral(
    "The Earth turns once a day. The Moon goes round the Earth in a month; its face stays the same. Mars is red. "
    "Venus is hot, and its air is thick. Jupiter is the largest planet.");
// Sentences where flite, given only the first word after a sentence's end, made a
// pause there longer than in one go ("The", "How" alone at a text's end), or
// shorter (a number next).
const QString kSentencesAfterWhich = QStringLiteral(
    "The river slows down in still water and drops its sediment. The Nile delta was named after the "
    "triangular Greek letter delta. Porosity measures how much water a material can hold. How easily water can pass "
    "through it is called permeability. It is called one astronomical unit (AU). 384,000 km is the distance to the "
    "Moon.");
// A sentence too long for a first piece, cut after its comma.
const QString kCommaSentence = QStringLiteral("The fifth planet from the Sun and the largest of them all, Jupiter is "
                                              "more than twice as massive as all the other planets put together.");

// A question of about 3,000 characters in sentences, as a teach text can be.
QString longQuestion()
{
    const QString sentence = QStringLiteral(
        "Jupiter, the fifth planet from the Sun, is more than twice as massive as all the other planets put "
        "together, and its great red spot is a storm wider than the Earth. ");
    QString text;
    while (text.size() < 3000)
        text += sentence;
    return text + QStringLiteral("Which planet is the largest?");
}

// The tests' sound server's pid.
pid_t serverPid()
{
    QFile pidFile(QDir(testsupport::serverFolder()).filePath(QStringLiteral("server.pid")));
    if (!pidFile.open(QIODevice::ReadOnly))
        return 0;
    return pid_t(pidFile.readAll().trimmed().toInt());
}

// Lets a frozen (stopped) sound server go on, also when a check fails.
struct Resume {
    pid_t pid;
    void now()
    {
        if (pid > 0)
            ::kill(pid, SIGCONT);
        pid = 0;
    }
    ~Resume() { now(); }
};

// How long the sound of each text lasts from its first loud window to its last, as
// flite makes it with the program's voice. Made before the program's engine exists:
// flite is used by one thread at a time.
QList<qint64> audibleLengths(const QStringList& texts)
{
    flite_init();
    cst_voice* voice = register_cmu_us_slt(nullptr);
    QList<qint64> lengths;
    for (const QString& text : texts) {
        cst_wave* wave = flite_text_to_wave(text.toUtf8().constData(), voice);
        if (!wave || wave->sample_rate != testsupport::kSinkRate) {
            lengths << -1;
            continue;
        }
        const auto found = testsupport::soundStretches(wave->samples, wave->num_samples);
        lengths << (found.isEmpty() ? 0 : found.last().second - found.first().first);
        delete_wave(wave);
    }
    return lengths;
}

// How long the sound of each text lasts, as audibleLengths() measures it, at the
// shortest and the longest: the windows it is measured in fall anywhere on a
// recording, and where a word ends with a sound about as loud as a whisper (the
// "t" of "largest"), whether a window takes it in decides 60 to 80 ms. That sound
// is noise, other in each making (see madeInOneGo()): the text is made kMakings
// times.
QList<QPair<qint64, qint64>> audibleLengthRanges(const QStringList& texts)
{
    flite_init();
    cst_voice* voice = register_cmu_us_slt(nullptr);
    QList<QPair<qint64, qint64>> ranges;
    for (const QString& text : texts) {
        QPair<qint64, qint64> range{-1, -1};
        for (unsigned seed = 1; seed <= kMakings; ++seed) {
            std::srand(seed);
            cst_wave* wave = flite_text_to_wave(text.toUtf8().constData(), voice);
            if (!wave || wave->sample_rate != testsupport::kSinkRate) {
                range = {-1, -1};
                if (wave)
                    delete_wave(wave);
                break;
            }
            for (int shiftMs = 0; shiftMs < kSoundWindowMs; ++shiftMs) {
                const int shift = shiftMs * testsupport::kSinkRate / 1000;
                const auto found = testsupport::soundStretches(wave->samples + shift, wave->num_samples - shift);
                const qint64 length = found.isEmpty() ? 0 : found.last().second - found.first().first;
                range = {range.first < 0 ? length : std::min(range.first, length), std::max(range.second, length)};
            }
            delete_wave(wave);
        }
        ranges << range;
    }
    return ranges;
}

// The longest pause between two words of the sound flite makes of `text` in one
// go (-1 when it makes none at the sink's rate). Made before the program's engine
// exists, as audibleLengths().
qint64 longestPauseInOneGo(const QString& text)
{
    flite_init();
    cst_voice* voice = register_cmu_us_slt(nullptr);
    cst_wave* wave = flite_text_to_wave(text.toUtf8().constData(), voice);
    if (!wave)
        return -1;
    const qint64 pause = wave->sample_rate == testsupport::kSinkRate
                             ? testsupport::longestPause(wave->samples, wave->num_samples)
                             : -1;
    delete_wave(wave);
    return pause;
}

// The sound flite makes of `text` in one go, when it makes it at the sink's rate.
// Made before the program's engine exists, as audibleLengths(). flite's voice
// sounds its breathy and hissing parts with noise from the C library's random
// numbers, so the quiet ends of words, and with them the pauses measured, differ a
// little from one making to the next; `seed` makes it one of them.
QList<qint16> madeInOneGo(const QString& text, unsigned seed = 1)
{
    std::srand(seed);
    flite_init();
    cst_voice* voice = register_cmu_us_slt(nullptr);
    cst_wave* wave = flite_text_to_wave(text.toUtf8().constData(), voice);
    QList<qint16> samples;
    if (wave && wave->sample_rate == testsupport::kSinkRate)
        samples = QList<qint16>(wave->samples, wave->samples + wave->num_samples);
    if (wave)
        delete_wave(wave);
    return samples;
}

// The number the sound server gives the stream a reading plays on ("Reading
// aloud"), or -1 when it plays none.
int readingStream()
{
    QProcess pactl;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    pactl.setProcessEnvironment(env);
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("list"), QStringLiteral("sink-inputs")});
    if (!pactl.waitForFinished(5000))
        return -1;
    const QString listed = QString::fromUtf8(pactl.readAllStandardOutput());
    for (const QString& input : listed.split(QStringLiteral("Sink Input #"), Qt::SkipEmptyParts))
        if (input.contains(QLatin1String("media.name = \"Reading aloud\"")))
            return input.section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
    return -1;
}

// A recording that asks for this much latency leaves the server at the program's.
constexpr int kLongLatencyMs = 2000;

// The two latencies the server is tried at: a recording asking for a few ms holds
// it there, as another program playing sound does; one asking for 2 s (with the
// silent stream asking the same) leaves it at the program's own.
void addRecordingLatencies()
{
    QTest::addColumn<int>("recordMs");
    QTest::newRow("the server at a few ms") << testsupport::kRecordLatencyMs;
    QTest::newRow("the server at the program's own latency") << kLongLatencyMs;
}

// The server's configured latency fits the row: a few ms, or seconds (the silent
// stream's and the recording's, with nothing else playing).
bool latencyFitsTheRow(int recordMs, qint64 latencyMs)
{
    return recordMs >= kLongLatencyMs ? latencyMs >= 1500 : latencyMs >= 0 && latencyMs <= 100;
}

void click(QAbstractButton* button)
{
    QVERIFY(button->isVisible() && button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
}

} // namespace

class TestSpeechServer : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::AppFolder> app;
    LoggedSpeechEngine* engine = nullptr;
    QList<QPair<qint64, qint64>> expectedLengths; // of the reading's texts, as flite makes them
    qint64 sentencePauseMs = -1;   // the longest inside kLongSentence, made in one go
    qint64 sentenceMs = -1;        // and how long its sound lasts
    QHash<QString, QList<qint16>> oneGo; // the texts of the joins' checks as flite makes them
    QHash<QString, QList<QList<qint16>>> oneGoAgain; // and as it makes them with other noise
    int defaultStartTimeout = 0;

    // The question window on the screen, on the question of the checks by ear; null
    // (with the reason said) when it cannot be brought there.
    frmMain* openWindow()
    {
        frmMain* w = testsupport::openQuestionWindowOn(kChapter);
        if (!w)
            return nullptr;
        for (int presses = 0; w->txtSet->text().toInt() < kPosition; ++presses) {
            if (presses == kPosition) {
                qWarning("Next did not reach question %d: it stays on %s", kPosition, qPrintable(w->txtSet->text()));
                return nullptr;
            }
            w->cmdNext->press();
        }
        w->txtQuestion->setText(kQuestion);
        toolkit::TextArea* fields[] = {w->txtA, w->txtB, w->txtC, w->txtD};
        for (int i = 0; i < 4; ++i)
            fields[i]->setText(kChoices[i]);
        w->show();
        if (!QTest::qWaitForWindowExposed(w)) {
            qWarning("the question window was not exposed");
            return nullptr;
        }
        return w;
    }

    // The program's engine installed, its connection to the server open as after
    // a text read a moment ago.
    bool readAMomentAgo()
    {
        engine->install();
        Speech::say(QStringLiteral("A!"), true);
        if (!QTest::qWaitFor(speechIdle, 10000))
            return false;
        QTest::qWait(300);
        return true;
    }

    // The teach text `text` read aloud with the T button while the sink records, to
    // its end: where the recording stood at the click. A failed step fails the test
    // (the caller checks QTest::currentTestFailed()).
    void readTeachTextAloud(const QString& text, SinkRecording& sink, qint64& pressedAt)
    {
        frmMain* w = openWindow();
        QVERIFY(w);
        QVERIFY(w->cmdTeach2->isVisible());
        w->txtTeach->setText(text);
        engine->install();
        QVERIFY(sink.start());
        pressedAt = sink.ms();
        click(w->cmdTeach2);
        QTRY_VERIFY_WITH_TIMEOUT(speechIdle(), 40000);
        QTest::qWait(300);
        QCOMPARE(engine->said(), QStringList{text});
    }

private slots:
    void initTestCase()
    {
        testsupport::init();
        QVERIFY2(qEnvironmentVariableIsSet("PULSE_SERVER"),
                 "run through ctest, which starts the tests' sound server, or set PULSE_SERVER");
        expectedLengths = audibleLengthRanges(readingTexts());
        for (const auto& range : expectedLengths)
            QVERIFY(range.first > 0);
        sentencePauseMs = longestPauseInOneGo(kLongSentence);
        sentenceMs = audibleLengths({kLongSentence}).value(0);
        for (const QString& text : {kSentences, kCommaSentence, kSentencesAfterWhich})
        {
            oneGo.insert(text, madeInOneGo(text));
            for (unsigned seed = 2; seed <= kMakings; ++seed)
                oneGoAgain[text] << madeInOneGo(text, seed);
        }
        defaultStartTimeout = Speech::startTimeout();
        engine = LoggedSpeechEngine::instance();
    }
    void init()
    {
        app = std::make_unique<testsupport::AppFolder>();
    }
    void cleanup()
    {
        Speech::setStartTimeout(defaultStartTimeout);
        Speech::stop();
        QTRY_VERIFY_WITH_TIMEOUT(speechIdle(), 5000);
        testsupport::closeAllWindows();
        Speech::setEngine(nullptr);
        Speech::useRecorder(true);
        app.reset();
    }

    void readPlaysTheNineTextsInOrderEachToItsEnd_data() { addRecordingLatencies(); }
    void readPlaysTheNineTextsInOrderEachToItsEnd()
    {
        QFETCH(int, recordMs);
        frmMain* w = openWindow();
        QVERIFY(w);
        engine->install();
        testsupport::ServerHeldAtSeconds latency(recordMs >= kLongLatencyMs);
        QVERIFY(latency.done());
        SinkRecording sink(testsupport::kSinkRate, recordMs);
        QVERIFY(sink.start());
        // The server runs at the latency its other clients leave it at, once the
        // stream of a reading before has been let go.
        QTRY_VERIFY_WITH_TIMEOUT(readingStream() < 0, 10000);
        const qint64 idleMs = testsupport::sinkLatencyMs();
        QVERIFY2(latencyFitsTheRow(recordMs, idleMs), qPrintable(QStringLiteral("the sink runs at %1 ms").arg(idleMs)));
        const qint64 pressedAt = sink.ms();
        click(w->cmdRead);
        // And at this latency while the reading plays.
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(engine->log.begin(), engine->log.end(),
                                             [](const auto& e) { return e.what == QLatin1String("Speaking"); }),
                                 10000);
        const qint64 serverMs = testsupport::sinkLatencyMs();
        QTRY_VERIFY_WITH_TIMEOUT(speechIdle(), 30000);
        // What the sink played last has been recorded.
        QTest::qWait(300 + 2 * recordMs);
        sink.now();
        const QString log = engine->summary() + QStringLiteral("\nthe sink at %1 ms before Read, %2 ms during the reading")
                                                    .arg(idleMs)
                                                    .arg(serverMs);
        QCOMPARE(engine->said(), readingTexts());

        // Each text started, and ended no earlier than its sound's length after.
        QList<qint64> lengths;
        qint64 startedAt = -1;
        for (const auto& e : engine->log) {
            QVERIFY2(e.what != QLatin1String("Error") && e.what != QLatin1String("stop"), qPrintable(log));
            if (e.what == QLatin1String("Speaking")) {
                QVERIFY2(e.soundMs > 100, qPrintable(log));
                lengths << e.soundMs;
                startedAt = e.at;
            } else if (e.what == QLatin1String("Ready")) {
                QVERIFY2(e.at - startedAt >= lengths.last() - 30, qPrintable(log));
            }
        }
        QCOMPARE(lengths.size(), 9);

        // The sink played nine separate stretches of sound, each as long as flite
        // makes its text's sound: none cut short, none run into the next. Measured
        // in windows that fall anywhere on the sound, flite's lasts between the two
        // lengths of its range; heard (converted to the sink's rate and back, which
        // softens an "s"), it may take two windows more or less.
        const auto heard = sink.stretches(pressedAt);
        QStringList expected;
        for (const auto& range : expectedLengths)
            expected << QStringLiteral("%1-%2").arg(range.first).arg(range.second);
        const QString where = log + QStringLiteral("\nheard: ") + sink.describe(pressedAt) +
                              QStringLiteral("\nflite's lengths: ") + expected.join(QLatin1Char(' '));
        QVERIFY2(heard.size() == 9, qPrintable(where));
        for (int i = 0; i < 9; ++i) {
            const qint64 length = heard[i].second - heard[i].first;
            QVERIFY2(length >= expectedLengths[i].first - 2 * kSoundWindowMs &&
                         length <= expectedLengths[i].second + 2 * kSoundWindowMs,
                     qPrintable(where));
        }
    }

    void buttonPressedDuringAReading_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("Read starts again from the question") << "cmdRead";
        QTest::newRow("T speaks the teach text") << "cmdTeach2";
        QTest::newRow("Stop silences at once") << "cmdStop";
    }
    void buttonPressedDuringAReading()
    {
        QFETCH(QString, button);
        frmMain* w = openWindow();
        QVERIFY(w);
        auto* pressed = w->findChild<toolkit::PushButton*>(button);
        QVERIFY(pressed);
        QVERIFY(w->cmdTeach2->isVisible());
        w->txtTeach->setText(QStringLiteral("Jupiter is the largest planet."));
        // What the engine is given after the press (of a new reading, its beginning).
        QStringList after;
        if (button == QLatin1String("cmdRead"))
            after = readingTexts().mid(0, 3);
        else if (button == QLatin1String("cmdTeach2"))
            after << w->txtTeach->text();

        engine->install();
        SinkRecording sink;
        QVERIFY(sink.start());
        click(w->cmdRead);
        // In the middle of the second text, "A!".
        QTRY_VERIFY_WITH_TIMEOUT(engine->said().size() == 2, 20000);
        QTRY_VERIFY(engine->log.last().what == QLatin1String("Speaking"));
        QTest::qWait(150);
        const int before = int(engine->log.size());
        const qint64 pressedAt = sink.ms();
        click(pressed);
        if (button == QLatin1String("cmdStop")) {
            QTRY_VERIFY_WITH_TIMEOUT(speechIdle(), 300);
            QTest::qWait(800);
            // What is still heard after the press is what the server held already.
            const auto heard = sink.stretches(pressedAt);
            QVERIFY2(heard.isEmpty() || heard.last().second - pressedAt <= 250,
                     qPrintable(sink.describe(pressedAt)));
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(engine->said(before).size() == after.size(), 10000);
            QTRY_VERIFY_WITH_TIMEOUT(engine->log.last().what == QLatin1String("Speaking") || speechIdle(), 10000);
        }
        QCOMPARE(engine->said(before), after);
        for (int i = before; i < engine->log.size(); ++i)
            QVERIFY2(engine->log[i].what != QLatin1String("Error"), qPrintable(engine->summary()));
    }

    void readsWithPressesDuringThem()
    {
        frmMain* w = openWindow();
        QVERIFY(w);
        w->txtTeach->setText(QStringLiteral("Jupiter is the largest planet."));
        QVERIFY(w->cmdTeach2->isVisible());
        engine->install();
        QAbstractButton* const buttons[] = {w->cmdRead, w->cmdTeach2, w->cmdStop};
        // Each button pressed early (before the first sound), in the question and
        // in a choice; after each press the engine is given what that press asks
        // for and nothing of the reading before it.
        for (int round = 0; round < 9; ++round) {
            engine->clear();
            click(w->cmdRead);
            QTest::qWait((round * 311) % 900);
            const int before = int(engine->log.size());
            const int pressed = round % 3;
            click(buttons[pressed]);
            QTest::qWait(50);
            const QStringList after = engine->said(before);
            const QStringList asked = pressed == 0   ? readingTexts()
                                      : pressed == 1 ? QStringList{w->txtTeach->text()}
                                                     : QStringList();
            QVERIFY2(asked.mid(0, after.size()) == after,
                     qPrintable(QStringLiteral("round %1: %2").arg(round).arg(engine->summary())));
            // A text ends in Error only when it was stopped before its sound began.
            bool stopped = false;
            for (const auto& e : engine->log) {
                if (e.what == QLatin1String("say"))
                    stopped = false;
                stopped = stopped || e.what == QLatin1String("stop");
                QVERIFY2(e.what != QLatin1String("Error") || stopped,
                         qPrintable(QStringLiteral("round %1: %2").arg(round).arg(engine->summary())));
            }
        }
        click(w->cmdStop);
        QTRY_VERIFY_WITH_TIMEOUT(speechIdle(), 3000);
        // The engine still speaks: one more reading, heard into its third text.
        engine->clear();
        click(w->cmdRead);
        QTRY_VERIFY_WITH_TIMEOUT(engine->said().size() == 3 && engine->log.last().what == QLatin1String("Speaking"),
                                 10000);
        QCOMPARE(engine->said(), readingTexts().mid(0, 3));
        for (const auto& e : engine->log)
            QVERIFY2(e.what != QLatin1String("Error"), qPrintable(engine->summary()));
    }

    // A long question is heard as soon as a short one, and T pressed while it is
    // still being made into sound is heard as soon as T alone.
    void aLongQuestionIsHeardAtOnceAndGivesWayAtOnce()
    {
        frmMain* w = openWindow();
        QVERIFY(w);
        w->txtTeach->setText(QStringLiteral("Jupiter is the largest planet."));
        QVERIFY(w->cmdTeach2->isVisible());
        engine->install();
        SinkRecording sink;
        QVERIFY(sink.start());
        // From a press to the first Speaking after it, in ms.
        const auto toSound = [&](QAbstractButton* button) -> qint64 {
            const int before = int(engine->log.size());
            const qint64 at = engine->clock.elapsed();
            click(button);
            QElapsedTimer waited;
            waited.start();
            while (waited.elapsed() < 20000) {
                for (int i = before; i < engine->log.size(); ++i)
                    if (engine->log[i].what == QLatin1String("Speaking"))
                        return engine->log[i].at - at;
                QTest::qWait(5);
            }
            return -1;
        };
        const auto stopped = [&] {
            click(w->cmdStop);
            QTRY_VERIFY_WITH_TIMEOUT(speechIdle(), 3000);
            QTest::qWait(300);
        };
        const qint64 shortQuestion = toSound(w->cmdRead);
        stopped();
        const qint64 teachAlone = toSound(w->cmdTeach2);
        stopped();
        w->txtQuestion->setText(longQuestion());
        const qint64 longQuestionMs = toSound(w->cmdRead);
        stopped();
        click(w->cmdRead);
        QTest::qWait(300);
        const qint64 teachDuring = toSound(w->cmdTeach2);
        const QString times = QStringLiteral("to the first sound: short question %1 ms, long question %2 ms, "
                                             "T alone %3 ms, T during the long question %4 ms\n%5")
                                  .arg(shortQuestion)
                                  .arg(longQuestionMs)
                                  .arg(teachAlone)
                                  .arg(teachDuring)
                                  .arg(engine->summary());
        QVERIFY2(shortQuestion >= 0 && teachAlone >= 0, qPrintable(times));
        // The whole of the long question takes seconds to synthesise; its first
        // sentence, no longer than the short question's, does not.
        QVERIFY2(longQuestionMs >= 0 && longQuestionMs < shortQuestion + 1000, qPrintable(times));
        QVERIFY2(teachDuring >= 0 && teachDuring < teachAlone + 1000, qPrintable(times));
        QTRY_VERIFY_WITH_TIMEOUT(speechIdle(), 10000);
        for (const auto& e : engine->log)
            QVERIFY2(e.what != QLatin1String("Error"), qPrintable(times));
    }

    // A sentence too long for one piece is heard without a stop where it is cut:
    // each join inside it sounds like the gap between two words.
    void aSentenceIsHeardWithoutAPauseWhereItIsCut()
    {
        const QStringList pieces = toolkit::speechengine::piecesOf(kLongSentence);
        QVERIFY2(pieces.size() == 3, qPrintable(pieces.join(QLatin1Char('|'))));
        // The sentence made in one go has no pause of that length: one in what the
        // sink plays comes from a join.
        QVERIFY2(sentencePauseMs >= 0 && sentencePauseMs < kWordGapMs, qPrintable(QString::number(sentencePauseMs)));
        SinkRecording sink;
        qint64 pressedAt = -1;
        readTeachTextAloud(kLongSentence, sink, pressedAt);
        if (QTest::currentTestFailed())
            return;
        const qint64 firstWord = sink.firstWordAt(pressedAt);
        qint64 endsAt = -1;
        const qint64 pause = sink.longestPause(pressedAt, -1, &endsAt);
        const auto heard = sink.stretches(pressedAt);
        const QString where = QStringLiteral("first word %1 ms after T; longest pause %2 ms, ending %3 ms after T; "
                                             "heard: %4\n%5")
                                  .arg(firstWord - pressedAt)
                                  .arg(pause)
                                  .arg(endsAt - pressedAt)
                                  .arg(sink.describe(pressedAt), engine->summary());
        // Heard to its end, about as long as the sentence made in one go.
        QVERIFY2(firstWord >= 0 && !heard.isEmpty() && heard.last().second - firstWord > sentenceMs * 3 / 4,
                 qPrintable(where));
        QVERIFY2(pause < kWordGapMs, qPrintable(where));
    }

    // Where sentences meet, and where a sentence is cut after a comma, the reading
    // pauses as long as flite does at that place when it reads the text in one go,
    // and the whole reading lasts as long as flite's.
    void piecesMeetWithFlitesOwnPauses_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pieces");
        QTest::newRow("five sentences") << kSentences << 6;
        QTest::newRow("a sentence cut after a comma") << kCommaSentence << 2;
        QTest::newRow("sentences whose first words change flite's pause") << kSentencesAfterWhich << 6;
    }
    void piecesMeetWithFlitesOwnPauses()
    {
        QFETCH(QString, text);
        QFETCH(int, pieces);
        const QStringList cut = toolkit::speechengine::piecesOf(text);
        QVERIFY2(cut.size() == pieces, qPrintable(cut.join(QLatin1Char('|'))));
        if (text == kCommaSentence)
            QVERIFY2(cut.first().endsWith(QLatin1String("all,")), qPrintable(cut.join(QLatin1Char('|'))));
        // Pauses are measured in 5 ms windows, which tell a comma's short pause
        // from the gap between two words; flite's pauses between phrases are longer
        // than those gaps.
        constexpr int kFineMs = 5;
        constexpr qint64 kPhrasePauseMs = 60;
        const QList<qint16>& made = oneGo.value(text);
        QVERIFY(!made.isEmpty());
        const qint64 madeFirst = testsupport::firstWordAt(made.constData(), made.size());
        const auto madeSound = testsupport::soundStretches(made.constData(), made.size());
        const auto madePauses =
            testsupport::pauses(made.constData(), made.size(), kPhrasePauseMs, madeFirst, -1, kFineMs);
        QVERIFY(madeFirst >= 0 && !madeSound.isEmpty() && madePauses.size() >= pieces - 1);
        const qint64 madeMs = madeSound.last().second - madeFirst;

        SinkRecording sink;
        qint64 pressedAt = -1;
        readTeachTextAloud(text, sink, pressedAt);
        if (QTest::currentTestFailed())
            return;
        const qint64 heardFirst = sink.firstWordAt(pressedAt);
        const auto heardSound = sink.stretches(pressedAt);
        QVERIFY(heardFirst >= 0 && !heardSound.isEmpty());
        const qint64 heardMs = heardSound.last().second - heardFirst;

        const auto listed = [](const QList<QPair<qint64, qint64>>& found, qint64 first) {
            QStringList parts;
            for (const auto& p : found)
                parts << QStringLiteral("%1+%2").arg(p.first - first).arg(p.second - p.first);
            return parts.join(QLatin1Char(' '));
        };
        const QString where =
            QStringLiteral("pauses from the first word on (at+length, ms): flite in one go %1; heard %2\n"
                           "lasting %3 ms in one go, heard %4 ms\n%5")
                .arg(listed(madePauses, madeFirst),
                     listed(sink.pauses(kPhrasePauseMs, heardFirst, -1, kFineMs), heardFirst))
                .arg(madeMs)
                .arg(heardMs)
                .arg(engine->summary());
        // Each of flite's pauses is heard where it falls (give or take the little
        // that the reading drifts from flite's at each place where pieces meet),
        // within 40 ms of the lengths flite gives it in one go. Those lengths differ
        // from one making to the next by up to 45 ms where a word's quiet end is
        // noise (see madeInOneGo()), and the reading's own noise is another making:
        // a pause is held against the shortest and the longest of kMakings makings.
        const auto longestNear = [](const QList<QPair<qint64, qint64>>& found, qint64 from, qint64 to) {
            qint64 longest = 0;
            for (const auto& f : found)
                if (f.second > from && f.first < to)
                    longest = std::max(longest, f.second - f.first);
            return longest;
        };
        QList<QPair<qint64, QList<QPair<qint64, qint64>>>> again; // first word, pauses
        for (const QList<qint16>& other : oneGoAgain.value(text)) {
            const qint64 first = testsupport::firstWordAt(other.constData(), other.size());
            QVERIFY(first >= 0);
            again.append({first, testsupport::pauses(other.constData(), other.size(), 0, first, -1, kFineMs)});
        }
        QVERIFY(again.size() == int(kMakings) - 1);
        const auto heardPauses = sink.pauses(0, heardFirst, -1, kFineMs);
        for (const auto& p : madePauses) {
            qint64 shortest = p.second - p.first;
            qint64 longest = shortest;
            for (const auto& [first, pauses] : again) {
                const qint64 length =
                    longestNear(pauses, first + p.first - madeFirst - 150, first + p.second - madeFirst + 150);
                shortest = std::min(shortest, length);
                longest = std::max(longest, length);
            }
            const qint64 heard = longestNear(heardPauses, heardFirst + p.first - madeFirst - 150,
                                             heardFirst + p.second - madeFirst + 150);
            QVERIFY2(heard >= shortest - 40 && heard <= longest + 40,
                     qPrintable(QStringLiteral("flite's pause at %1 ms, %2 to %3 ms long, is heard as %4 ms\n")
                                    .arg(p.first - madeFirst)
                                    .arg(shortest)
                                    .arg(longest)
                                    .arg(heard) +
                                where));
        }
        // No pause is heard that flite does not make: the reading lasts no longer
        // than flite's but for those 50 ms at each place where pieces meet (a piece
        // made on its own may be spoken a little faster than in one go).
        QVERIFY2(heardMs <= madeMs + 50 * (pieces - 1), qPrintable(where));
    }

    // Stop, and Read pressed during a reading, end its sound with a short fade, not
    // with a click: from the press on, the samples jump no further than the voice's
    // own do, and the sink is silent within 100 ms of the press. Pressed while the
    // voice is loud, where a sound cut off clicks most; recorded at the sink's own
    // rate, where a click stands out from the voice's own steps.
    void aStoppedReadingFadesOut_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("recordMs");
        for (int recordMs : {testsupport::kRecordLatencyMs, kLongLatencyMs}) {
            const char* server = recordMs == kLongLatencyMs ? "the program's own latency" : "a few ms";
            QTest::addRow("Stop, the server at %s", server) << "cmdStop" << recordMs;
            QTest::addRow("Read during a reading, the server at %s", server) << "cmdRead" << recordMs;
        }
    }
    void aStoppedReadingFadesOut()
    {
        QFETCH(QString, button);
        QFETCH(int, recordMs);
        const bool late = recordMs >= kLongLatencyMs;
        frmMain* w = openWindow();
        QVERIFY(w);
        auto* pressed = w->findChild<toolkit::PushButton*>(button);
        QVERIFY(pressed);
        engine->install();
        testsupport::ServerHeldAtSeconds latency(late);
        QVERIFY(latency.done());
        SinkRecording sink(48000, recordMs);
        QVERIFY(sink.start());
        // The recording holds what the sink played up to `at` (it comes a latency late).
        const auto recordedTo = [&](qint64 at) { return QTest::qWaitFor([&] { return sink.now() >= at; }, 10000); };
        // The voice's own largest step between two samples, in the question read to
        // its end.
        const qint64 wholeAt = sink.playingNow();
        Speech::say(kQuestion, true);
        QTRY_VERIFY_WITH_TIMEOUT(speechIdle(), 10000);
        QVERIFY(recordedTo(sink.playingNow() + 300));
        const int ownJump = sink.largestJump(wholeAt, sink.ms());
        QVERIFY2(ownJump > 500, qPrintable(QString::number(ownJump)));
        // Louder than flite's silence before a word ever is.
        constexpr int kQuiet = 300;
        constexpr int kLoud = 3000;
        QStringList rounds;
        int pressedInTheVoice = 0;
        for (int round = 0; round < 4; ++round) {
            const qint64 readAt = sink.playingNow();
            click(w->cmdRead);
            QTRY_VERIFY_WITH_TIMEOUT(sink.loudest(readAt, sink.now()) > kLoud, 5000);
            QTest::qWait(50 + round * 200);
            // Pressed while the voice is loud: seen at once where the recording comes
            // at once, and afterwards where it comes late.
            if (!late)
                QTRY_VERIFY_WITH_TIMEOUT(sink.loudest(sink.ms() - 20, sink.ms()) > kLoud, 3000);
            const qint64 pressedAt = late ? sink.playingNow() : sink.now();
            click(pressed);
            // A reading that Read starts again has its first word no sooner than
            // flite's silence before it, a fifth of a second.
            QTest::qWait(400);
            QVERIFY(recordedTo(pressedAt + 400));
            const int before = sink.loudest(pressedAt - 20, pressedAt);
            pressedInTheVoice += before > kLoud ? 1 : 0;
            const int jump = sink.largestJump(pressedAt, pressedAt + 180);
            const int after = sink.loudest(pressedAt + 100, pressedAt + 180);
            rounds << QStringLiteral("round %1: loudest in the 20 ms before the press %2, largest step after it %3 "
                                     "(the voice's own %4), loudest 100-180 ms after it %5")
                          .arg(round)
                          .arg(before)
                          .arg(jump)
                          .arg(ownJump)
                          .arg(after);
            const QString where = rounds.join(QLatin1Char('\n')) + QLatin1Char('\n') + engine->summary();
            // The fade is written ahead of what the sink has rendered, so that the
            // sink never rewinds for it: what its monitor records, also seconds late,
            // is what it rendered, and a step there is a click the sink played.
            QVERIFY2(jump <= ownJump, qPrintable(where));
            QVERIFY2(after <= kQuiet, qPrintable(where));
            click(w->cmdStop);
            QTRY_VERIFY_WITH_TIMEOUT(speechIdle(), 3000);
            QTest::qWait(300);
        }
        // Most presses fell where the voice was loud, where a cut-off sound clicks.
        QVERIFY2(pressedInTheVoice >= 2, qPrintable(rounds.join(QLatin1Char('\n'))));
    }

    // Stop during a reading leaves nothing of it to the next one, round after round:
    // nothing is heard between Read and the question's first word (a stream that
    // was flushed and written to again sometimes started with a click there), and
    // each reading plays on a stream of its own.
    void aStoppedReadingLeavesNothingToTheNext()
    {
        frmMain* w = openWindow();
        QVERIFY(w);
        engine->install();
        SinkRecording sink;
        QVERIFY(sink.start());
        // flite's silence before a word stays below 100; a click there reaches thousands.
        constexpr int kQuiet = 300;
        QStringList rounds;
        int streamBefore = -1;
        for (int round = 0; round < 24; ++round) {
            engine->clear();
            const qint64 readAt = sink.ms();
            click(w->cmdRead);
            QTRY_VERIFY_WITH_TIMEOUT(engine->log.size() > 1 && engine->log[1].what == QLatin1String("Speaking"), 10000);
            const int stream = readingStream();
            QTRY_VERIFY_WITH_TIMEOUT(sink.firstWordAt(readAt) >= 0, 5000);
            const qint64 wordAt = sink.firstWordAt(readAt);
            // The word's own rise, just before the window it is found in, is left out.
            const int loudest = sink.loudest(readAt, wordAt - 2 * kSoundWindowMs);
            rounds << QStringLiteral("round %1: stream %2, first word %3 ms after Read, loudest before it %4")
                          .arg(round)
                          .arg(stream)
                          .arg(wordAt - readAt)
                          .arg(loudest);
            const QString where = rounds.join(QLatin1Char('\n')) + QLatin1Char('\n') + engine->summary();
            QVERIFY2(stream >= 0 && stream != streamBefore, qPrintable(where));
            QVERIFY2(loudest <= kQuiet, qPrintable(where));
            streamBefore = stream;
            // Stopped in the question's first word or later.
            QTest::qWait((round * 137) % 500);
            click(w->cmdStop);
            QTRY_VERIFY_WITH_TIMEOUT(speechIdle(), 3000);
            // What the server held when Stop was pressed has been thrown away.
            QTest::qWait(300);
        }
    }

    // The sound server restarts between two texts (the connection of the first is
    // still kept): the second is played all the same, whether the first was played
    // to its end (its stream is still there) or stopped (its stream was closed).
    void aRestartedSoundServerCostsNoText_data()
    {
        QTest::addColumn<bool>("stopped");
        QTest::newRow("after a text played to its end") << false;
        QTest::newRow("after a stopped text") << true;
    }
    void aRestartedSoundServerCostsNoText()
    {
        QFETCH(bool, stopped);
        engine->install();
        if (stopped) {
            Speech::say(longQuestion(), true);
            QTRY_VERIFY_WITH_TIMEOUT(engine->log.last().what == QLatin1String("Speaking"), 10000);
            Speech::stop();
        } else {
            Speech::say(QStringLiteral("Venus ."), true);
        }
        QTRY_VERIFY_WITH_TIMEOUT(speechIdle(), 10000);
        QCOMPARE(engine->log.last().what, QStringLiteral("Ready"));
        const pid_t before = serverPid();
        QElapsedTimer restart;
        restart.start();
        QCOMPARE(QProcess::execute(QStringLiteral("sh"),
                                   {QStringLiteral(HALVORAN_SOURCE_DIR "/tests/support/soundserver.sh"),
                                    QStringLiteral("start"), testsupport::serverFolder()}),
                 0);
        QVERIFY(serverPid() != before);
        // Said at once, while the engine still keeps the first text's connection.
        engine->clear();
        Speech::say(QStringLiteral("Mars is the fourth planet from the Sun."), true);
        const qint64 restartMs = restart.elapsed();
        QTRY_VERIFY_WITH_TIMEOUT(speechIdle(), 10000);
        const QString log = engine->summary() + QStringLiteral("\nsaid %1 ms after the first text").arg(restartMs);
        QVERIFY2(engine->log.size() == 3 && engine->log[1].what == QLatin1String("Speaking") &&
                     engine->log[2].what == QLatin1String("Ready"),
                 qPrintable(log));
    }

    void leavingTheWindowDuringAReadingSilencesIt()
    {
        frmMain* w = openWindow();
        QVERIFY(w);
        engine->install();
        SinkRecording sink;
        QVERIFY(sink.start());
        click(w->cmdRead);
        QTRY_VERIFY_WITH_TIMEOUT(engine->log.size() > 1 && engine->log.last().what == QLatin1String("Speaking"), 20000);
        QTest::qWait(200);
        const qint64 leftAt = sink.ms();
        click(w->cmdExit);
        QTRY_VERIFY(!frmMain::isOpen());
        QTRY_VERIFY_WITH_TIMEOUT(speechIdle(), 300);
        QTest::qWait(800);
        const auto heard = sink.stretches(leftAt);
        QVERIFY2(heard.isEmpty() || heard.last().second - leftAt <= 250, qPrintable(sink.describe(leftAt)));
        QCOMPARE(engine->said().size(), 1);
    }

    // The student quits with Ctrl+Q while a teach text is read aloud (T): the voice
    // ends at once with Stop's short fade, not with a click, and has been faded out
    // by the time the quit request returns to end the program's loop (the tests'
    // quit handler stands in for that end), so that the process ending cuts off
    // nothing. Pressed while the voice is loud; recorded at the sink's own rate.
    void quittingDuringAReadingSilencesItWithAFade()
    {
        frmMain* w = openWindow();
        QVERIFY(w);
        QVERIFY(w->cmdTeach2->isVisible());
        w->txtTeach->setText(longQuestion());
        engine->install();
        SinkRecording sink(48000);
        QVERIFY(sink.start());
        // The voice's own largest step between two samples, in the question read to
        // its end.
        const qint64 wholeAt = sink.now();
        Speech::say(kQuestion, true);
        QTRY_VERIFY_WITH_TIMEOUT(speechIdle(), 10000);
        QTest::qWait(300);
        const int ownJump = sink.largestJump(wholeAt, sink.now());
        QVERIFY2(ownJump > 500, qPrintable(QString::number(ownJump)));
        constexpr int kQuiet = 300;
        constexpr int kLoud = 3000;
        const qint64 readAt = sink.now();
        click(w->cmdTeach2);
        QTRY_VERIFY_WITH_TIMEOUT(sink.loudest(readAt, sink.now()) > kLoud, 10000);
        QTest::qWait(400);
        QTRY_VERIFY_WITH_TIMEOUT(sink.loudest(sink.ms() - 20, sink.ms()) > kLoud, 3000);
        const qint64 pressedAt = sink.now();
        testsupport::resetQuits();
        QTest::keyClick(w, Qt::Key_Q, Qt::ControlModifier);
        const qint64 quitAt = sink.playingNow();
        QCOMPARE(testsupport::quitRequests(), 1);
        QTest::qWait(800);
        QVERIFY(QTest::qWaitFor([&] { return sink.now() >= quitAt + 800; }, 10000));
        const int before = sink.loudest(pressedAt - 20, pressedAt);
        const int jump = sink.largestJump(pressedAt, pressedAt + 180);
        const int after = sink.loudest(pressedAt + 100, pressedAt + 180);
        const int afterQuit = sink.loudest(std::max(pressedAt + 100, quitAt), quitAt + 800);
        const QString where = QStringLiteral("loudest in the 20 ms before Ctrl+Q %1, largest step after it %2 (the "
                                             "voice's own %3), loudest 100-180 ms after it %4, loudest in the "
                                             "800 ms after the quit request returned (%5 ms after Ctrl+Q) %6\n%7")
                                  .arg(before)
                                  .arg(jump)
                                  .arg(ownJump)
                                  .arg(after)
                                  .arg(quitAt - pressedAt)
                                  .arg(afterQuit)
                                  .arg(engine->summary());
        QVERIFY2(jump <= ownJump, qPrintable(where));
        QVERIFY2(after <= kQuiet, qPrintable(where));
        QVERIFY2(afterQuit <= kQuiet, qPrintable(where));
    }

    // The server freezes while Read is pressed twice and answers again a moment
    // later, after the first text of the reading was given up: the reading asked
    // for meanwhile is heard from its beginning or not at all, never from a text
    // in its middle.
    void aReadingAskedForDuringAFreezeIsHeardWholeOrNotAtAll()
    {
        frmMain* w = openWindow();
        QVERIFY(w);
        const pid_t server = serverPid();
        QVERIFY2(server > 0, "the sound server's pid file is beside its socket");
        SinkRecording sink;
        QVERIFY(sink.start());
        QVERIFY(readAMomentAgo());
        // Texts are given up sooner than usual, so that the freeze need not be long.
        Speech::setStartTimeout(300);
        QVERIFY(::kill(server, SIGSTOP) == 0);
        Resume resume{server};
        engine->clear();
        click(w->cmdRead);
        QTest::qWait(200);
        click(w->cmdRead);
        QTest::qWait(1300);
        const qint64 resumedAt = sink.ms();
        resume.now();
        QTRY_VERIFY_WITH_TIMEOUT(speechIdle(), 20000);
        QTest::qWait(500);
        // The texts that were heard: each one's Speaking follows the say that gave it.
        QStringList heard;
        QString given;
        bool counted = true;
        for (const auto& e : engine->log) {
            if (e.what == QLatin1String("say")) {
                given = e.text;
                counted = false;
            } else if (e.what == QLatin1String("Speaking") && !counted) {
                heard << given;
                counted = true;
            }
        }
        const QString where = QStringLiteral("heard after the server went on: %1\n%2")
                                  .arg(sink.describe(resumedAt), engine->summary());
        QVERIFY2(heard.isEmpty() || heard == readingTexts(), qPrintable(where));
        if (heard.isEmpty())
            QVERIFY2(sink.stretches(resumedAt).isEmpty(), qPrintable(where));
    }

    // Last: the server is frozen for a while (stopped, not gone). The texts are given
    // up by the watchdog, and the windows' thread never waits on the server.
    void aFrozenSoundServerHoldsUpNothing()
    {
        const pid_t server = serverPid();
        QVERIFY2(server > 0, "the sound server's pid file is beside its socket");
        engine->install();

        QVERIFY(::kill(server, SIGSTOP) == 0);
        Resume resume{server};
        QElapsedTimer clock;
        clock.start();
        qint64 last = 0;
        qint64 longestGap = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longestGap = qMax(longestGap, clock.elapsed() - last);
            last = clock.elapsed();
        });
        tick.start(10);
        Speech::say(QStringLiteral("Venus ."), true);
        Speech::say(QStringLiteral("Mars ."));
        QVERIFY(clock.elapsed() < 50);
        QTRY_VERIFY_WITH_TIMEOUT(speechIdle(), 20000);
        QVERIFY2(longestGap < 200, qPrintable(QString::number(longestGap)));
        // The queue gave up on the first text itself (and stopped it), and on the
        // one waiting behind it with it.
        QCOMPARE(engine->said(), QStringList{"Venus ."});
        const auto stops = std::count_if(engine->log.begin(), engine->log.end(),
                                         [](const auto& e) { return e.what == QLatin1String("stop"); });
        QCOMPARE(int(stops), 1);
    }

    // A reading given up while the server was frozen is never heard once it goes
    // on, not even a part of it; the next reading is heard as usual.
    void aFrozenSoundServerGoingOnPlaysNothingOld()
    {
        frmMain* w = openWindow();
        QVERIFY(w);
        const pid_t server = serverPid();
        QVERIFY2(server > 0, "the sound server's pid file is beside its socket");
        SinkRecording sink;
        QVERIFY(sink.start());
        QVERIFY(readAMomentAgo());
        const qint64 frozenAt = sink.ms();
        const int timeout = Speech::startTimeout();
        Speech::setStartTimeout(300);
        QVERIFY(::kill(server, SIGSTOP) == 0);
        Resume resume{server};
        engine->clear();
        click(w->cmdRead);
        QTRY_VERIFY_WITH_TIMEOUT(speechIdle(), 30000);
        // The next reading has the usual time to start.
        Speech::setStartTimeout(timeout);
        // The question was given up, and the rest of the reading with it.
        QCOMPARE(engine->said(), QStringList{kQuestion});
        resume.now();
        QTest::qWait(2000);
        QVERIFY2(sink.stretches(frozenAt).isEmpty(),
                 qPrintable(sink.describe(frozenAt) + QStringLiteral("\n") + engine->summary()));
        engine->clear();
        const qint64 readAt = sink.ms();
        click(w->cmdRead);
        QTRY_VERIFY_WITH_TIMEOUT(engine->said().size() == 3 && engine->log.last().what == QLatin1String("Speaking"),
                                 10000);
        click(w->cmdStop);
        QTRY_VERIFY_WITH_TIMEOUT(speechIdle(), 3000);
        QTest::qWait(300);
        QVERIFY2(sink.stretches(readAt).size() >= 2, qPrintable(sink.describe(readAt) + QStringLiteral("\n") +
                                                                 engine->summary()));
    }
};

QTEST_MAIN(TestSpeechServer)
#include "test_speech_server.moc"
