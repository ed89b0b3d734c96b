#include "toolkit/speech.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQueue>
#include <QTextToSpeech>
#include <QTimer>

namespace toolkit {

namespace {
// Flite starts a long sentence within half a second, even on a loaded machine; a text
// that has not started after this long never will (after a failed text the engine may
// drop the next one without a word).
constexpr int kDefaultStartTimeoutMs = 3000;

// The system's synthesiser; the flite voice where it is installed.
class SystemEngine : public SpeechEngine {
public:
    SystemEngine()
    {
        const QStringList engines = QTextToSpeech::availableEngines();
        m_tts = engines.contains(QStringLiteral("flite")) ? new QTextToSpeech(QStringLiteral("flite"))
                                                           : new QTextToSpeech();
        QObject::connect(m_tts, &QTextToSpeech::stateChanged, [this](QTextToSpeech::State st) {
            switch (st) {
            case QTextToSpeech::Ready: tell(State::Ready); break;
            case QTextToSpeech::Speaking: tell(State::Speaking); break;
            case QTextToSpeech::Error: tell(State::Error); break;
            case QTextToSpeech::Paused: break;
            }
        });
        // Without an audio device every text fails, but the state stays Error from the
        // first failure on; only the error signal tells of the later ones.
        QObject::connect(m_tts, &QTextToSpeech::errorOccurred, [this] { tell(State::Error); });
    }
    ~SystemEngine() override { delete m_tts; }
    void speak(const QString& text) override { m_tts->say(text); }
    void stop() override { m_tts->stop(); }

private:
    void tell(State st)
    {
        if (report)
            report(st);
    }
    QTextToSpeech* m_tts = nullptr;
};

struct State {
    bool recorder = false;
    QList<Speech::Utterance> recorded;
    QQueue<QString> queue;
    SpeechEngine* engine = nullptr;
    // Changes with each engine, so that a handover posted for one engine is not made to the next.
    quint64 generation = 0;
    bool handed = false;  // a text is with the engine and not yet done
    bool started = false; // ... and the engine has reported it Speaking
    bool handoverPosted = false;
    int startTimeoutMs = kDefaultStartTimeoutMs;
    QPointer<QTimer> startTimer;
};
State& state()
{
    static State s;
    return s;
}

void textDone();

QTimer* startTimer()
{
    State& s = state();
    if (!s.startTimer) {
        s.startTimer = new QTimer(QCoreApplication::instance());
        s.startTimer->setSingleShot(true);
        QObject::connect(s.startTimer, &QTimer::timeout, [] {
            if (state().handed && !state().started)
                textDone();
        });
    }
    return s.startTimer;
}

// Gives the engine the next text that has something to say. A text of blanks only
// (the stop text among them) is silence already and is not handed on.
void handNext()
{
    State& s = state();
    if (s.handed || s.handoverPosted || !s.engine)
        return;
    while (!s.queue.isEmpty()) {
        const QString text = s.queue.dequeue();
        if (text.trimmed().isEmpty())
            continue;
        s.handed = true;
        s.started = false;
        startTimer()->start(s.startTimeoutMs);
        s.engine->speak(text);
        return;
    }
}

// The next text goes to the engine on a later turn of the event loop: reports the
// engine posted about the finished text (a failure often comes twice) arrive before
// it and, with no text handed, are ignored instead of ending the next one.
void textDone()
{
    State& s = state();
    if (!s.handed)
        return;
    s.handed = false;
    s.started = false;
    if (s.startTimer)
        s.startTimer->stop();
    s.handoverPosted = true;
    const quint64 generation = s.generation;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [generation] {
            State& st = state();
            if (st.generation != generation)
                return;
            st.handoverPosted = false;
            handNext();
        },
        Qt::QueuedConnection);
}

void engineReported(SpeechEngine::State st)
{
    State& s = state();
    if (!s.handed)
        return;
    switch (st) {
    case SpeechEngine::State::Speaking:
        s.started = true;
        if (s.startTimer)
            s.startTimer->stop();
        break;
    case SpeechEngine::State::Ready:
        // A Ready before the text started is the engine settling from the text before.
        if (s.started)
            textDone();
        break;
    case SpeechEngine::State::Error:
        textDone();
        break;
    }
}

SpeechEngine* engine()
{
    State& s = state();
    if (!s.engine)
        Speech::setEngine(Speech::makeSystemEngine());
    return s.engine;
}
} // namespace

void Speech::setEngine(SpeechEngine* e)
{
    State& s = state();
    s.queue.clear();
    s.handed = false;
    s.started = false;
    s.handoverPosted = false;
    ++s.generation;
    if (s.startTimer)
        s.startTimer->stop();
    // The engine taken out reports to nobody; it must live until it is replaced.
    if (s.engine && s.engine != e)
        s.engine->report = nullptr;
    s.engine = e;
    if (e)
        e->report = [](SpeechEngine::State st) { engineReported(st); };
}

SpeechEngine* Speech::makeSystemEngine() { return new SystemEngine; }

void Speech::setStartTimeout(int ms) { state().startTimeoutMs = ms; }
int Speech::startTimeout() { return state().startTimeoutMs; }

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
    if (s.handed) {
        // An interrupting text starts once the engine reports the current one stopped.
        if (interrupt)
            e->stop();
        return;
    }
    handNext();
}

void Speech::stop()
{
    State& s = state();
    s.queue.clear();
    if (!s.recorder && s.engine && s.handed)
        s.engine->stop();
}

bool Speech::isSpeaking()
{
    State& s = state();
    return !s.recorder && s.handed;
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
