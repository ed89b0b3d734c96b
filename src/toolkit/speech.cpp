#include "toolkit/speech.h"

#include <QQueue>
#include <QTextToSpeech>

namespace toolkit {

namespace {
// The system's synthesiser; the flite voice where it is installed.
class SystemEngine : public SpeechEngine {
public:
    SystemEngine()
    {
        const QStringList engines = QTextToSpeech::availableEngines();
        m_tts = engines.contains(QStringLiteral("flite")) ? new QTextToSpeech(QStringLiteral("flite"))
                                                           : new QTextToSpeech();
        QObject::connect(m_tts, &QTextToSpeech::stateChanged, [this](QTextToSpeech::State st) {
            if (st == QTextToSpeech::Speaking) {
                m_started = true;
            } else if (m_started && (st == QTextToSpeech::Ready || st == QTextToSpeech::Error)) {
                m_started = false;
                if (finished)
                    finished();
            }
        });
    }
    ~SystemEngine() override { delete m_tts; }
    void speak(const QString& text) override { m_tts->say(text); }
    void stop() override { m_tts->stop(); }
    bool speaking() const override { return m_tts->state() == QTextToSpeech::Speaking; }

private:
    QTextToSpeech* m_tts = nullptr;
    bool m_started = false;
};

struct State {
    bool recorder = false;
    QList<Speech::Utterance> recorded;
    QQueue<QString> queue;
    SpeechEngine* engine = nullptr;
};
State& state()
{
    static State s;
    return s;
}

void speakNext()
{
    State& s = state();
    if (!s.queue.isEmpty() && s.engine && !s.engine->speaking())
        s.engine->speak(s.queue.dequeue());
}

SpeechEngine* engine()
{
    State& s = state();
    if (!s.engine)
        Speech::setEngine(new SystemEngine);
    return s.engine;
}
} // namespace

void Speech::setEngine(SpeechEngine* e)
{
    State& s = state();
    s.queue.clear();
    s.engine = e;
    if (e)
        e->finished = [] { speakNext(); };
}

void Speech::say(const QString& text, bool interrupt)
{
    State& s = state();
    if (s.recorder) {
        s.recorded.append({text, interrupt});
        return;
    }
    SpeechEngine* e = engine();
    if (interrupt)
        s.queue.clear();
    s.queue.enqueue(text);
    if (e->speaking()) {
        // An interrupting text starts as soon as the current one has stopped.
        if (interrupt)
            e->stop();
        return;
    }
    speakNext();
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
    return !s.recorder && s.engine && s.engine->speaking();
}

int Speech::waiting() { return int(state().queue.size()); }

void Speech::useRecorder(bool on) { state().recorder = on; }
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
