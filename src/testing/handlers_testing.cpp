#include "question_window/frmmain.h"

// Testing and scoring: answering, counting and scoring, answer modes, the stopwatch,
// memory drills and random tests. Each handler below is bound to its control, timer
// or menu item; the bodies come with that subsystem.
// Picking a choice (choice buttons, letters, Timer3, Timer4): choice_protocol.cpp.

void frmMain::List12_DropObject(const QString&, int) {}

QString frmMain::EscapeSQLData(const QString& text)
{
    QString escaped = text;
    return escaped.replace(QLatin1Char('\''), QStringLiteral("''"));
}

