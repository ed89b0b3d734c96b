#include "speller/magicspeller.h"

namespace speller {

int MagicSpeller_maxSuggestions = 0;

ModuleState& state()
{
    static ModuleState s;
    return s;
}

void MagicSpeller_initialize(const QString& dictionaryFile)
{
    // The dictionary itself is opened by the spell-checker module once it exists;
    // until then every word counts as spelled right.
    state().initialized = true;
    state().dictionaryReference = dictionaryFile;
}

void finalize()
{
    state() = ModuleState();
}

} // namespace speller
