#pragma once
// Filling one-line fields with every question shown.

#include <QLineEdit>
#include <QString>

// Puts the text into the field. A field that holds the text already, as putting it
// leaves it (the caret at its end, nothing selected, nothing to undo or redo, not
// changed by hand), would only lay the same text out again: it is left as it is.
inline void putText(QLineEdit* field, const QString& text)
{
    if (field->text() == text && field->cursorPosition() == field->text().size() && !field->hasSelectedText()
        && !field->isModified() && !field->isUndoAvailable() && !field->isRedoAvailable())
        return;
    field->setText(text);
}
