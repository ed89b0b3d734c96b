#include "toolkit/dialogs.h"
#include "toolkit/controls.h"
#include "toolkit/media.h"
#include "toolkit/speech.h"
#include "toolkit/window.h"

#include <QApplication>
#include <QMessageBox>
#include <QQueue>

namespace toolkit {

namespace {
struct Log {
    bool scripting = false;
    QQueue<bool> answers;
    QStringList shown;
    std::function<void(const QString&)> whileShown;
};
Log& log()
{
    static Log l;
    return l;
}
std::function<void(int)>& quitHandler()
{
    static std::function<void(int)> h;
    return h;
}
} // namespace

void message(const QString& text)
{
    // The student reads the box with the pointer of a window that waits for nothing.
    const WaitCursor::Aside aside;
    if (log().scripting) {
        log().shown << text;
        if (log().whileShown)
            log().whileShown(text);
        return;
    }
    messageBox(text, false)->exec();
}

bool ask(const QString& text)
{
    const WaitCursor::Aside aside;
    if (log().scripting) {
        log().shown << text;
        if (log().whileShown)
            log().whileShown(text);
        if (log().answers.isEmpty())
            qFatal("A question was asked that no test scripted: %s", qPrintable(text));
        return log().answers.dequeue();
    }
    return messageBox(text, true)->exec() == QMessageBox::Yes;
}

std::unique_ptr<QMessageBox> messageBox(const QString& text, bool question)
{
    auto box = question ? std::make_unique<QMessageBox>(QMessageBox::Question, QString(), text,
                                                        QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow())
                        : std::make_unique<QMessageBox>(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok,
                                                        QApplication::activeWindow());
    box->setTextFormat(Qt::PlainText);
    return box;
}

void requestQuit(int code)
{
    // Reading aloud ends with the request, faded out as Stop ends it: otherwise the
    // voice goes on while the windows close and is cut off with a click when the
    // process ends and the sound server drops its stream.
    Speech::silenceAtProgramEnd();
    if (quitHandler()) {
        quitHandler()(code);
        return;
    }
    // The program ends: the players let go of their engines now, so that a window
    // closed on the way out (its deletion comes as the event loop ends) leaves their
    // teardown to the media module's thread, which a sound server that does not
    // answer may hold.
    MoviePlayer::letGoAtProgramEnd();
    // What the windows write as they close at the program's end belongs to the
    // command that asked for the end: a file held busy keeps it waiting once.
    holdCommandUntilEnd();
    QCoreApplication::exit(code);
}

void setQuitHandler(std::function<void(int)> handler)
{
    quitHandler() = std::move(handler);
}

void MessageLog::startScripting() { log().scripting = true; }
void MessageLog::stopScripting() { log().scripting = false; }
bool MessageLog::scripting() { return log().scripting; }
void MessageLog::answer(bool yes) { log().answers.enqueue(yes); }
int MessageLog::pendingAnswers() { return int(log().answers.size()); }
QStringList MessageLog::shown() { return log().shown; }
QString MessageLog::last() { return log().shown.isEmpty() ? QString() : log().shown.last(); }
void MessageLog::whileShown(std::function<void(const QString&)> action) { log().whileShown = std::move(action); }
void MessageLog::clear()
{
    log().whileShown = nullptr;
    log().shown.clear();
    log().answers.clear();
}

} // namespace toolkit
