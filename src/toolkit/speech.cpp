#include "toolkit/speech.h"

#include <QQueue>
#include <QTextToSpeech>

namespace toolkit {

namespace {
struct State {
    bool recorder = false;
    QList<Speech::Utterance> recorded;
    QQueue<QString> queue;
    QTextToSpeech* engine = nullptr;
};
State& state()
{
    static State s;
    return s;
}

QTextToSpeech* engine()
{
    State& s = state();
    if (!s.engine) {
        const QStringList engines = QTextToSpeech::availableEngines();
        s.engine = engines.contains(QStringLiteral("flite"))
            ? new QTextToSpeech(QStringLiteral("flite"))
            : new QTextToSpeech();
        QObject::connect(s.engine, &QTextToSpeech::stateChanged, [](QTextToSpeech::State st) {
            if (st == QTextToSpeech::Ready && !state().queue.isEmpty())
                state().engine->say(state().queue.dequeue());
        });
    }
    return s.engine;
}
} // namespace

void Speech::say(const QString& text, bool interrupt)
{
    State& s = state();
    if (s.recorder) {
        s.recorded.append({text, interrupt});
        return;
    }
    QTextToSpeech* e = engine();
    if (interrupt) {
        s.queue.clear();
        if (e->state() == QTextToSpeech::Speaking) {
            s.queue.enqueue(text);
            e->stop();
            return;
        }
    }
    if (e->state() == QTextToSpeech::Speaking || !s.queue.isEmpty())
        s.queue.enqueue(text);
    else
        e->say(text);
}

void Speech::stop()
{
    State& s = state();
    s.queue.clear();
    if (!s.recorder && s.engine)
        s.engine->stop();
}

bool Speech::isSpeaking()
{
    State& s = state();
    return !s.recorder && s.engine && s.engine->state() == QTextToSpeech::Speaking;
}

int Speech::waiting() { return int(state().queue.size()); }

void Speech::useRecorder() { state().recorder = true; }
QList<Speech::Utterance> Speech::recorded() { return state().recorded; }
QStringList Speech::recordedTexts()
{
    QStringList out;
    for (const auto& u : state().recorded)
        out << u.text;
    return out;
}
void Speech::clearRecorded() { state().recorded.clear(); }

} // namespace toolkit
