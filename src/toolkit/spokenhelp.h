#pragma once
// Spoken help behind a "Help"/"Stop" button. The button carries its state in its
// caption: "Help" queues the help's sentences behind whatever is being spoken and
// turns the caption to "Stop"; "Stop" speaks a single blank that interrupts the
// speech, which silences the help, and turns the caption back to "Help". The
// caption is not reset when the help ends by itself, so after that the first
// click only restores "Help" and the next one speaks the help again.
#include <QString>
#include <QStringList>

class QAbstractButton;

namespace toolkit {

inline const QString kHelpCaption = QStringLiteral("Help");
inline const QString kStopCaption = QStringLiteral("Stop");

// Runs one click of the button: starts or silences the help as its caption says.
// A caption that reads neither "Help" nor "Stop" (letter case ignored) does nothing.
void toggleSpokenHelp(QAbstractButton* button, const QStringList& sentences);

} // namespace toolkit
