#pragma once
// Parts of the program that stand on large libraries (the web engine, the media
// player) live in modules of their own, loaded the first time they are needed,
// so that starting the program does not load those libraries.
#include <QString>

namespace toolkit {

// The function `symbol` of the module whose built file is `builtPath`, looked for
// beside the program first (where an installed program keeps its modules), then
// at `builtPath` (tests and benchmarks run from elsewhere). A module is loaded
// once and stays loaded. Null when it cannot be loaded; *reason then says why.
void* moduleFunction(const QString& builtPath, const char* symbol, QString* reason);

} // namespace toolkit
