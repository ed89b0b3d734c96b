#pragma once
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QMessageBox;

namespace toolkit {

// A modal message box with an OK button.
void message(const QString& text);
// A modal Yes/No question with the question icon; true for Yes.
bool ask(const QString& text);

// The box that message() (question false) or ask() (true) shows for the text, not
// yet shown: tests measure it.
std::unique_ptr<QMessageBox> messageBox(const QString& text, bool question);

// Ends the event loop with the given exit code. Reading aloud is silenced first, also
// where a handler replaces the end (Speech::silenceAtProgramEnd), and the movie
// players let go of their engines (MoviePlayer::letGoAtProgramEnd).
void requestQuit(int code);
// Replaces what a quit request does (tests record it instead of ending their loop).
void setQuitHandler(std::function<void(int)> handler);

// Tests script the answers to questions in advance and read back what was shown.
// While scripting is on no box is ever shown; a question with no scripted answer
// aborts the test at once instead of blocking it.
class MessageLog {
public:
    static void startScripting();
    // Real boxes again, on screen until answered there (a test that answers them by
    // clicking their buttons, as the student does).
    static void stopScripting();
    static bool scripting();
    static void answer(bool yes);          // queue the answer to the next question
    static int pendingAnswers();
    static QStringList shown();            // every text shown, messages and questions, in order
    static QString last();
    static void clear();                   // forget what was shown and the unused answers
    // Runs while each box is on screen, before it is answered: what a test does
    // while the student looks at the box (another program writing, say). Cleared
    // by clear().
    static void whileShown(std::function<void(const QString& text)> action);
};

} // namespace toolkit
