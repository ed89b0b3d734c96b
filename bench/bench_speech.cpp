// Reading aloud: how long flite takes to synthesise a question of 200 characters
// with the program's voice, and, against a sound server (PULSE_SERVER), how long
// from a text handed to the program's engine to its sound starting, for the first
// text (the speech module loaded with it) and for later ones, a text of 3,000
// characters among them (goal: its first sound within 0.6 s). With the tests' own
// sound server, whose sink is recorded from its monitor: how long from a text given
// to its first word heard, a text of 3,000 characters without a sentence mark among
// them (goal: within 0.4 s on a quiet machine; the recording adds its own latency,
// about 20 ms), how many of ROUNDS texts, each given after the one before was
// stopped in its sound, have any sound before their first word (goal: none), and,
// for one long sentence cut into pieces and heard to its end, the time to its first
// word and the longest pause inside it (goal: under 150 ms, as between two words;
// the sentence made by flite in one go is given for comparison).
//   bench_speech [ROUNDS]   (100 by default; bench/run.sh starts a sound server for it)
#include "sinkrecording.h"
#include "toolkit/speech.h"
#include "toolkit/speechpieces.h"

#include <flite.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" cst_voice* register_cmu_us_slt(const char* voxdir);

namespace {

const char* const kQuestion =
    "Which planet of the solar system is the largest, the one with the great red spot, a storm "
    "wider than the Earth that has raged for centuries, and with more than ninety moons that circle around it today?";

// A text of about 3,000 characters in sentences, as a long teach text.
QString longText()
{
    QString text;
    while (text.size() < 3000)
        text += QString::fromLatin1(kQuestion) + QLatin1Char(' ');
    return text;
}

// One sentence of about 560 characters without a comma: four pieces, three joins
// inside the sentence.
QString longSentence()
{
    QString text;
    while (text.size() < 560)
        text += QStringLiteral("jupiter is more than twice as massive as all the other planets put together and its "
                               "great red spot is a storm wider than the earth ");
    return text.left(560).trimmed() + QLatin1Char('.');
}

// The longest pause inside the sound flite makes of `text` in one go, in ms.
qint64 pauseInOneGo(cst_voice* voice, const QString& text)
{
    cst_wave* wave = flite_text_to_wave(text.toUtf8().constData(), voice);
    if (!wave)
        return -1;
    const qint64 pause = wave->sample_rate == testsupport::kSinkRate
                             ? testsupport::longestPause(wave->samples, wave->num_samples)
                             : -1;
    delete_wave(wave);
    return pause;
}

// A text of about 3,000 characters without a sentence mark or a comma.
QString unmarkedText()
{
    QString text;
    while (text.size() < 3000)
        text += QStringLiteral("jupiter is more than twice as massive as all the other planets put together and its "
                               "great red spot is a storm wider than the earth ");
    return text;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Milliseconds from speak() to the engine's Speaking, or negative when it failed.
double toFirstSound(toolkit::SpeechEngine* engine, const QString& text)
{
    QElapsedTimer clock;
    double ms = -1;
    bool done = false;
    engine->report = [&](toolkit::SpeechEngine::State st, qint64) {
        if (st == toolkit::SpeechEngine::State::Speaking && ms < 0) {
            ms = clock.nsecsElapsed() / 1e6;
            engine->stop();
        } else if (st != toolkit::SpeechEngine::State::Speaking) {
            done = true;
        }
    };
    clock.start();
    engine->speak(text);
    while (!done && clock.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    return ms;
}

void pump(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
}

struct Heard {
    qint64 firstWordMs = -1; // from the text given to its first word on the sink
    int loudestBefore = -1;  // the loudest sample on the sink between the two
};

// Gives the engine the text, waits for its first word on the sink, lets it play for
// `playMs` more and stops it.
Heard heard(toolkit::SpeechEngine* engine, testsupport::SinkRecording& sink, const QString& text, int playMs)
{
    bool done = false;
    engine->report = [&](toolkit::SpeechEngine::State st, qint64) {
        done = done || st != toolkit::SpeechEngine::State::Speaking;
    };
    Heard result;
    const qint64 givenAt = sink.ms();
    engine->speak(text);
    QElapsedTimer clock;
    clock.start();
    qint64 wordAt = -1;
    while (clock.elapsed() < 10000 && (wordAt = sink.firstWordAt(givenAt)) < 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    if (wordAt >= 0) {
        result.firstWordMs = wordAt - givenAt;
        // The word's own rise, just before the window it is found in, is left out.
        result.loudestBefore = sink.loudest(givenAt, wordAt - 2 * testsupport::kSoundWindowMs);
        while (sink.ms() < wordAt + playMs && clock.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    engine->stop();
    while (!done && clock.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    // What the server held when the text was stopped is thrown away.
    pump(300);
    return result;
}

struct HeardWhole {
    qint64 firstWordMs = -1; // from the text given to its first word on the sink
    qint64 pauseMs = -1;     // the longest pause from there to its end
};

// Gives the engine the text and lets it play to its end.
HeardWhole heardWhole(toolkit::SpeechEngine* engine, testsupport::SinkRecording& sink, const QString& text)
{
    bool done = false;
    engine->report = [&](toolkit::SpeechEngine::State st, qint64) {
        done = done || st != toolkit::SpeechEngine::State::Speaking;
    };
    const qint64 givenAt = sink.ms();
    engine->speak(text);
    QElapsedTimer clock;
    clock.start();
    while (!done && clock.elapsed() < 120000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    pump(300);
    HeardWhole result;
    const qint64 wordAt = sink.firstWordAt(givenAt);
    if (wordAt >= 0) {
        result.firstWordMs = wordAt - givenAt;
        result.pauseMs = sink.longestPause(wordAt);
    }
    return result;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::printf("question of %zu characters\n\n", std::strlen(kQuestion));

    std::vector<double> synthesis;
    double soundMs = 0;
    const QString sentence = longSentence();
    qint64 sentencePause = -1;
    {
        flite_init();
        cst_voice* voice = register_cmu_us_slt(nullptr);
        for (int i = 0; i < 7; ++i) {
            QElapsedTimer clock;
            clock.start();
            cst_wave* wave = flite_text_to_wave(kQuestion, voice);
            synthesis.push_back(clock.nsecsElapsed() / 1e6);
            if (!wave) {
                std::fprintf(stderr, "flite made no sound of the question\n");
                return 1;
            }
            soundMs = wave->num_samples * 1000.0 / wave->sample_rate;
            delete_wave(wave);
        }
        sentencePause = pauseInOneGo(voice, sentence);
    }
    std::printf("%-52s %8.1f ms (median of 7)\n", "synthesis with flite", median(synthesis));
    std::printf("%-52s %8.1f ms\n", "length of its sound", soundMs);

    if (qEnvironmentVariableIsEmpty("PULSE_SERVER")) {
        std::printf("\nno PULSE_SERVER: the time to the first sound is not measured\n");
        return 0;
    }
    QElapsedTimer loading;
    loading.start();
    toolkit::SpeechEngine* engine = toolkit::Speech::makeSystemEngine();
    const double loadMs = loading.nsecsElapsed() / 1e6;
    const double first = toFirstSound(engine, QString::fromLatin1(kQuestion));
    std::vector<double> later;
    for (int i = 0; i < 7; ++i)
        later.push_back(toFirstSound(engine, QString::fromLatin1(kQuestion)));
    std::vector<double> shortText;
    for (int i = 0; i < 7; ++i)
        shortText.push_back(toFirstSound(engine, QStringLiteral("A!")));
    std::vector<double> longOne;
    const QString text = longText();
    for (int i = 0; i < 7; ++i)
        longOne.push_back(toFirstSound(engine, text));
    std::printf("%-52s %8.1f ms\n", "loading the speech module (on the calling thread)", loadMs);
    std::printf("%-52s %8.1f ms\n", "text given to sound started, first text", first);
    std::printf("%-52s %8.1f ms (median of 7)\n", "text given to sound started, the question", median(later));
    std::printf("%-52s %8.1f ms (median of 7)\n", "text given to sound started, \"A!\"", median(shortText));
    std::printf("%-52s %8.1f ms (median of 7; goal: at most 600)\n",
                qPrintable(QStringLiteral("text given to sound started, %1 characters").arg(text.size())),
                median(longOne));

    testsupport::SinkRecording sink;
    if (!sink.start()) {
        std::printf("\nno sink to record (the tests' own sound server): the sound heard is not measured\n");
        return 0;
    }
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    std::vector<double> questionHeard;
    std::vector<int> loudest;
    for (int i = 0; i < rounds; ++i) {
        // Stopped at a different point of its sound each time.
        const Heard h = heard(engine, sink, QString::fromLatin1(kQuestion), 50 + (i * 137) % 600);
        if (h.firstWordMs < 0) {
            std::fprintf(stderr, "round %d: no word was heard\n", i);
            return 1;
        }
        questionHeard.push_back(double(h.firstWordMs));
        loudest.push_back(h.loudestBefore);
    }
    std::vector<double> unmarkedHeard;
    const QString unmarked = unmarkedText();
    for (int i = 0; i < 7; ++i) {
        const Heard h = heard(engine, sink, unmarked, 300);
        if (h.firstWordMs < 0) {
            std::fprintf(stderr, "the long text's first word was not heard\n");
            return 1;
        }
        unmarkedHeard.push_back(double(h.firstWordMs));
    }
    // flite's silence before a word stays below 300.
    const auto clicks = std::count_if(loudest.begin(), loudest.end(), [](int v) { return v > 300; });
    std::printf("\nheard on the sink\n");
    std::printf("%-52s %8.1f ms (median of %d; slowest %.0f ms)\n", "text given to first word, the question",
                median(questionHeard), rounds, *std::max_element(questionHeard.begin(), questionHeard.end()));
    std::printf("%-52s %8.1f ms (median of 7; slowest %.0f ms; goal: at most 400)\n",
                qPrintable(QStringLiteral("text given to first word, %1 characters unmarked").arg(unmarked.size())),
                median(unmarkedHeard), *std::max_element(unmarkedHeard.begin(), unmarkedHeard.end()));
    std::printf("%-52s %8d of %d (loudest sample %d; goal: none)\n", "texts after a stop with sound before their word",
                int(clicks), rounds, *std::max_element(loudest.begin(), loudest.end()));

    // Heard to its end: the pauses at the joins are all in it.
    const HeardWhole whole = heardWhole(engine, sink, sentence);
    if (whole.firstWordMs < 0) {
        std::fprintf(stderr, "the long sentence's first word was not heard\n");
        return 1;
    }
    const int joins = int(toolkit::speechengine::piecesOf(sentence).size()) - 1;
    std::printf("\none sentence of %d characters in %d pieces, heard to its end\n", int(sentence.size()), joins + 1);
    std::printf("%-52s %8lld ms\n", "text given to first word", static_cast<long long>(whole.firstWordMs));
    std::printf("%-52s %8lld ms (goal: under 150)\n", "longest pause inside it",
                static_cast<long long>(whole.pauseMs));
    std::printf("%-52s %8lld ms\n", "longest pause inside it, made by flite in one go",
                static_cast<long long>(sentencePause));
    return 0;
}
