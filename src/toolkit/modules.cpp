/*
 * Finds an exported function in a separately built module, trying the program's own folder before
 * the build location, and caches each outcome so that a failed lookup is reported again without
 * being retried.
 */
#include "toolkit/modules.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLibrary>

namespace toolkit {

void* moduleFunction(const QString& builtPath, const char* symbol, QString* reason)
{
    struct Found {
        void* function = nullptr;
        QString failure;
    };
    // One attempt a module and symbol: a module that failed is not tried again.
    static QHash<QString, Found> found;
    // A newline joins the path and the symbol, so each pair gets an entry of its own.
    const QString key = builtPath + QLatin1Char('\n') + QLatin1String(symbol);
    auto it = found.find(key);
    if (it == found.end()) {
        Found result;
        const QString name = QFileInfo(builtPath).fileName();
        const QStringList places{QDir(QCoreApplication::applicationDirPath()).filePath(name), builtPath};
        for (const QString& place : places) {
            if (!QFileInfo::exists(place))
                continue;
            // Destroying this QLibrary does not unload the module, so the resolved pointer stays
            // valid.
            QLibrary library(place);
            result.function = reinterpret_cast<void*>(library.resolve(symbol));
            if (result.function)
                break;
            // Kept in case no later place resolves it, so the reason comes from the last place
            // tried that existed.
            result.failure = library.errorString();
        }
        if (!result.function && result.failure.isEmpty())
            result.failure = QStringLiteral("the module %1 is missing").arg(name);
        it = found.insert(key, result);
    }
    if (!it->function && reason)
        *reason = it->failure;
    return it->function;
}

} // namespace toolkit
