#include "toolkit/speech.h"

#include "toolkit/modules.h"
#include "toolkit/speechengine_bridge.h"
#include "toolkit/speechpieces.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQueue>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <climits>

namespace toolkit {

namespace {
// A short text starts within a second even on a loaded machine; one that has not
// started after this long, with kSynthesisMsPerChar for each character of its first
// piece (flite takes about 1.5 ms a character here; the engine synthesises and plays
// a text in the pieces of speechengine::piecesOf), never will:
// the sound server does not answer.
constexpr int kDefaultStartTimeoutMs = 3000;
constexpr int kSynthesisMsPerChar = 5;
// A text whose sound has not ended this long after its length (all its pieces' as
// they are reported) gives no more sound.
constexpr int kPlayGraceMs = 3000;
// How long the program's end waits for the speech module to fade out what it reads:
// the fade takes a few tens of milliseconds; a sound server that does not answer is
// given up within a tenth of a second, and a loaded machine gets the rest.
constexpr int kEndWaitMs = 1000;

// The speech module's engine, once the module has been loaded; null before.
speechengine::Engine*& loadedModuleEngine()
{
    static speechengine::Engine* engine = nullptr;
    return engine;
}

// The queue's engine that stands for the speech module's: it hands each text to the
// module (synthesis with flite, the sound server's output, on a thread of the
// module's own) and passes the module's reports on to the queue through the event
// loop.
class SpeechModuleLink : public QObject, public SpeechEngine, public speechengine::Host {
public:
    SpeechModuleLink()
    {
        QString reason;
        const auto get = reinterpret_cast<speechengine::GetEngine>(
            moduleFunction(QStringLiteral(HALVORAN_SPEECH_MODULE), speechengine::kGetEngineSymbol, &reason));
        m_engine = get ? get() : nullptr;
        if (m_engine)
            loadedModuleEngine() = m_engine;
        if (!m_engine)
            failed(QStringLiteral("the speech module could not be loaded: %1").arg(reason));
    }
    ~SpeechModuleLink() override
    {
        // Another link may be the module's host by now; it keeps its reports.
        if (m_engine)
            m_engine->dropHost(this);
    }

    void speak(const QString& text) override
    {
        // A new text cuts off the one being spoken.
        if (m_engine && m_current)
            m_engine->stop(m_current);
        m_current = nextNumber();
        m_started = false;
        if (!m_engine) {
            const quint64 current = m_current;
            QMetaObject::invokeMethod(this, [this, current] { ended(current, QString()); }, Qt::QueuedConnection);
            return;
        }
        m_engine->setHost(this);
        m_engine->speak(m_current, text);
    }
    void stop() override
    {
        if (m_engine && m_current)
            m_engine->stop(m_current);
    }

    // On the module's thread, or (finished()) within a call of speak() or stop() with
    // the module's lock held: nothing here but posting the report to this thread.
    void started(quint64 text, qint64 lengthMs) override
    {
        QMetaObject::invokeMethod(
            this,
            [this, text, lengthMs] {
                if (text != m_current)
                    return;
                m_started = true;
                tell(State::Speaking, lengthMs);
            },
            Qt::QueuedConnection);
    }
    void extended(quint64 text, qint64 lengthMs) override
    {
        QMetaObject::invokeMethod(
            this,
            [this, text, lengthMs] {
                if (text == m_current && m_started)
                    tell(State::Speaking, lengthMs);
            },
            Qt::QueuedConnection);
    }
    void finished(quint64 text, bool played, const QString& failure) override
    {
        QMetaObject::invokeMethod(
            this,
            [this, text, played, failure] {
                if (played)
                    m_lastFailure.clear();
                ended(text, failure);
            },
            Qt::QueuedConnection);
    }

private:
    void ended(quint64 text, const QString& failure)
    {
        if (!failure.isEmpty())
            failed(failure);
        if (text != m_current)
            return;
        m_current = 0;
        tell(m_started && failure.isEmpty() ? State::Ready : State::Error, -1);
    }
    // Said once, not for every text that fails the same way (without a sound server
    // every text does).
    void failed(const QString& failure)
    {
        if (failure == m_lastFailure)
            return;
        m_lastFailure = failure;
        qWarning("Reading aloud: %s", qPrintable(failure));
    }
    void tell(State st, qint64 soundMs)
    {
        if (report)
            report(st, soundMs);
    }

    // The module is one for the whole process and tells texts apart by number: two
    // links must never give the same number to different texts.
    static quint64 nextNumber()
    {
        static std::atomic<quint64> numbered{0};
        return ++numbered;
    }

    speechengine::Engine* m_engine = nullptr;
    quint64 m_current = 0; // the text with the engine, 0 for none
    bool m_started = false;
    QString m_lastFailure;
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
    QPointer<QTimer> watchdog;
};
State& state()
{
    static State s;
    return s;
}

void textDone();

// Gives up on the text with the engine: it is stopped and counts as done. One that
// never started waited on a sound server that does not answer (a frozen one), as
// the texts waiting behind it would: they are given up with it. Were they handed on
// one by one, the server answering again between two of them would play a reading
// from its middle.
QTimer* watchdog()
{
    State& s = state();
    if (!s.watchdog) {
        s.watchdog = new QTimer(QCoreApplication::instance());
        s.watchdog->setSingleShot(true);
        QObject::connect(s.watchdog, &QTimer::timeout, [] {
            State& st = state();
            if (!st.handed)
                return;
            if (!st.started)
                st.queue.clear();
            st.engine->stop();
            textDone();
        });
    }
    return s.watchdog;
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
        const int firstPiece = int(speechengine::piecesOf(text).value(0).size());
        watchdog()->start(s.startTimeoutMs + firstPiece * kSynthesisMsPerChar);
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
    if (s.watchdog)
        s.watchdog->stop();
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

void engineReported(SpeechEngine::State st, qint64 soundMs)
{
    State& s = state();
    if (!s.handed)
        return;
    switch (st) {
    case SpeechEngine::State::Speaking: {
        // A further piece of a text already speaking extends what is waited for by
        // its length; the first report starts the wait.
        QTimer* dog = watchdog();
        const bool further = s.started && dog->isActive();
        s.started = true;
        // An engine that does not know the length is trusted to end the text.
        if (soundMs < 0)
            dog->stop();
        else if (further)
            dog->start(int(std::min<qint64>(dog->remainingTime() + soundMs, INT_MAX)));
        else
            dog->start(int(std::min<qint64>(soundMs + kPlayGraceMs, INT_MAX)));
        break;
    }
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
    if (s.watchdog)
        s.watchdog->stop();
    // The engine taken out reports to nobody; it must live until it is replaced.
    if (s.engine && s.engine != e)
        s.engine->report = nullptr;
    s.engine = e;
    if (e)
        e->report = [](SpeechEngine::State st, qint64 soundMs) { engineReported(st, soundMs); };
}

SpeechEngine* Speech::makeSystemEngine() { return new SpeechModuleLink; }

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

void Speech::silenceAtProgramEnd()
{
    stop();
    // Whichever engine the queue has, the sound comes from the module's one; it
    // stops there also what the queue no longer knows it reads.
    if (speechengine::Engine* module = loadedModuleEngine())
        module->silence(kEndWaitMs);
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
