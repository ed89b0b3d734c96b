// Reading aloud: how long flite takes to synthesise a question of 200 characters
// with the program's voice, and, against a sound server (PULSE_SERVER), how long
// from a text handed to the program's engine to its sound starting, for the first
// text (the speech module loaded with it) and for later ones, a text of 3,000
// characters among them (goal: its first sound within 0.6 s).
//   bench_speech            (bench/run.sh starts a sound server for it)
#include "toolkit/speech.h"

#include <flite.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::printf("question of %zu characters\n\n", std::strlen(kQuestion));

    std::vector<double> synthesis;
    double soundMs = 0;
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
    return 0;
}
