#pragma once

#include "toolkit/controls.h"

#include <QColor>
#include <QLocale>
#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>

// Small pieces the question window's layout and panel steps share: text colours,
// the labels and single-line fields of its panels, and a watcher for the pointer
// entering a widget.

namespace qw {

// Draws the widget's text in the colour; with alsoFieldText the text it types into a
// field takes the colour too.
void setTextColour(QWidget* w, const QColor& colour, bool alsoFieldText = false);

// A single-line label in the colour, centred vertically.
toolkit::Label* colouredLabel(QWidget* parent, const QString& name, const QString& caption, const QColor& colour,
                              Qt::Alignment horizontal, bool alsoFieldText = false);

// A single-line field, centred vertically, in the widget's own colours.
toolkit::TextField* plainField(QWidget* parent, const QString& name, Qt::Alignment horizontal, bool readOnly);

// Black text on a white ground for a field.
void blackOnWhite(QWidget* field);

// Shows or hides, enables or disables a control that may not have been created yet.
void showIf(QWidget* w, bool shown);
void enableIf(QWidget* w, bool enabled);

// The chapter box shows the key: the chapter's own row, or no row with the key as
// typed text (the whole bank, a name of no chapter). Set quietly: no Change event.
void showKeyInChapterBox(toolkit::ComboBox* box, const QString& key);
// The row of the chapter box that names the same chapter as `key` by the program's
// one fold (as the chapter select finds it), or -1. Blanks around `key` are no
// part of the name.
int chapterRowOf(const toolkit::ComboBox* box, const QString& key);

// The locale's long time format (hours, minutes and seconds) without the time zone,
// which would run into the date beside the time in the status bar.
QString timeWithoutZone(const QLocale& locale);

// The session start's date and time share one strip of the status bar, the time's
// box overlapping the right end of the date's: each text is made small enough to
// fit its box, and the date to end a little before the time's first character.
void fitSessionStart(QLabel* date, QLabel* time);

// Raises the handler when the pointer enters the widget; lives as long as the widget.
class EnterWatcher : public QObject {
public:
    EnterWatcher(QWidget* target, std::function<void()> handler);

protected:
    bool eventFilter(QObject*, QEvent* event) override;

private:
    std::function<void()> m_handler;
};

} // namespace qw
