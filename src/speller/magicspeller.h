#pragma once
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

// The spell checker's module state and entry points. The dictionary work is done
// by the spell-checker module; start-up only hands it the dictionary and the
// number of suggestions.
namespace speller {

struct ModuleState {
    bool initialized = false;
    QString dictionaryReference;     // what initialisation was given
    QList<QPointer<QWidget>> fieldsToCheck;
    QStringList ignoreList;
};
ModuleState& state();

// Prepares the spell checker from the base dictionary file.
void MagicSpeller_initialize(const QString& dictionaryFile);
// The most suggestions a lookup keeps; below 1 means 5 at the next lookup.
extern int MagicSpeller_maxSuggestions;
// Releases the module state at the end of the program.
void finalize();

} // namespace speller
