#pragma once
// How long the program waits for a file another program holds busy. Every window
// has its own connection, and one command of the student's may run statements on
// several of them: within one command all of them share a single wait, so that a
// file held busy keeps the student waiting once, not once per statement. A
// statement refused after the wait has run out makes every later statement of
// the same command give up at once.
//
// The layer does not know what a command is: the layer that runs the student's
// handlers says when one begins and when it has ended.

struct sqlite3;

namespace db::busywait {

// The longest a command waits for a busy file, in milliseconds.
constexpr int kWaitMs = 5000;

// Gives the connection the program's wait.
void install(sqlite3* handle);

// A command begins: its statements share one wait from now on (told again
// while it runs, it goes on as it was). Outside a command every statement waits
// the whole wait by itself.
void commandBegins();
// The command has ended: the next one waits afresh.
void commandEnds();

} // namespace db::busywait
