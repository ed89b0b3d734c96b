#include "question_window/frmmain.h"

// Testing handlers with nothing to do, and the quoting of a text for SQL, which
// the window keeps though every value is bound. The working handlers live in
// testing_*.cpp (answering, clears, custom and random tests, drills, stopwatch);
// picking a choice (choice buttons, letters, Timer3, Timer4) in
// src/question_window/choice_protocol.cpp.

void frmMain::List12_DropObject(const QString&, int) {}

QString frmMain::EscapeSQLData(const QString& text)
{
    QString escaped = text;
    return escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
}

