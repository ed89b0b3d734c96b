#pragma once
// A text field on a panel that is usually closed (the notes) is laid out only while
// the panel is open. A closed panel's field still takes every question's text, so
// that whatever reads or saves it finds the question's own; laying that text out
// for nobody to see cost as much as laying out the question itself. When the panel
// opens, the field is laid out at its width, as it would have been all along.

class QTextEdit;
class QWidget;

void layOutWhileOpen(QTextEdit* field, QWidget* panel);
