/*
 * Opens a file dialog, or while message boxes are scripted returns the next queued answer instead.
 * Every call is recorded as a request first, whichever path it takes; tests read these back, and
 * clear() empties both lists.
 */
#include "toolkit/filechooser.h"
#include "toolkit/dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QList>

namespace toolkit {

namespace {
struct Script {
    QList<std::optional<QString>> answers;
    QList<FileChooser::Request> requests;
};
Script& script()
{
    static Script s;
    return s;
}

QString filterText(const FileType& type)
{
    QStringList patterns;
    for (const QString& ext : type.extensions)
        patterns << QStringLiteral("*.") + ext;
    // The type named "image/jpeg" with extensions jpg and jpeg gives "image/jpeg (*.jpg *.jpeg)".
    return QStringLiteral("%1 (%2)").arg(type.name, patterns.join(QLatin1Char(' ')));
}
} // namespace

std::optional<QString> FileChooser::open(const QString& title, const std::optional<FileType>& type,
                                         const QString& startFolder)
{
    // Recorded before the scripting check, so real dialogs are logged too.
    script().requests << Request{title, startFolder, type ? type->extensions : QStringList()};
    if (MessageLog::scripting()) {
        if (script().answers.isEmpty())
            qFatal("A file was asked for that no test scripted: %s", qPrintable(title));
        // Answers are used first in, first out; a queued nullopt stands for Cancel.
        return script().answers.takeFirst();
    }
    const QString chosen = QFileDialog::getOpenFileName(QApplication::activeWindow(), title, startFolder,
                                                        type ? filterText(*type) : QString());
    // The dialog returns an empty path on Cancel.
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
}

void FileChooser::answer(const std::optional<QString>& path) { script().answers << path; }
int FileChooser::pendingAnswers() { return int(script().answers.size()); }
QList<FileChooser::Request> FileChooser::requests() { return script().requests; }
void FileChooser::clear()
{
    script().answers.clear();
    script().requests.clear();
}

} // namespace toolkit
