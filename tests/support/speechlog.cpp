/*
 * Wraps the system speech engine so each text, each stop and each report is appended to a log,
 * stamped with a clock started at construction. The single instance is made on first use and never
 * deleted. install() turns the recorder off, makes it the program's engine and empties the log.
 */
#include "speechlog.h"

namespace testsupport {

bool speechIdle() { return !toolkit::Speech::isSpeaking() && toolkit::Speech::waiting() == 0; }

LoggedSpeechEngine::LoggedSpeechEngine()
    : m_inner(toolkit::Speech::makeSystemEngine())
{
    clock.start();
    m_inner->report = [this](State st, qint64 soundMs) {
        // A report's name is taken from the State's integer value, in the order Ready, Speaking,
        // Error. It is logged first, then passed on to any report set on this engine.
        static const char* const names[] = {"Ready", "Speaking", "Error"};
        note(QString::fromLatin1(names[int(st)]), QString(), soundMs);
        if (report)
            report(st, soundMs);
    };
}

LoggedSpeechEngine* LoggedSpeechEngine::instance()
{
    static LoggedSpeechEngine* const engine = new LoggedSpeechEngine;
    return engine;
}

void LoggedSpeechEngine::install()
{
    toolkit::Speech::useRecorder(false);
    toolkit::Speech::setEngine(this);
    clear();
}

void LoggedSpeechEngine::speak(const QString& text)
{
    note(QStringLiteral("say"), text);
    m_inner->speak(text);
}

void LoggedSpeechEngine::stop()
{
    note(QStringLiteral("stop"));
    m_inner->stop();
}

void LoggedSpeechEngine::note(const QString& what, const QString& text, qint64 soundMs)
{
    log.append({what, text, clock.elapsed(), soundMs});
}

QStringList LoggedSpeechEngine::said(int from) const
{
    QStringList out;
    for (int i = from; i < log.size(); ++i)
        if (log[i].what == QLatin1String("say"))
            out << log[i].text;
    return out;
}

QString LoggedSpeechEngine::summary() const
{
    QStringList parts;
    for (const Entry& e : log) {
        QString part = QStringLiteral("%1 %2").arg(e.at).arg(e.what);
        if (!e.text.isEmpty())
            part += QLatin1Char(':') + e.text.left(20);
        if (e.soundMs >= 0)
            part += QStringLiteral("(%1ms)").arg(e.soundMs);
        parts << part;
    }
    return parts.join(QStringLiteral(" | "));
}

} // namespace testsupport
