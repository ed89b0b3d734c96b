#pragma once
// The open-file dialog, behind a seam: the student chooses a file (a picture, a
// video) or cancels. Tests script the answers in advance; while message boxes are
// scripted no dialog is ever shown, and a dialog with no scripted answer aborts
// the test at once instead of blocking it.
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace toolkit {

// A kind of file the dialog offers: a name ("image/jpeg"), the Mac file type code
// ("JPEG") and the extensions without dots ("jpg", "jpeg").
struct FileType {
    QString name;
    QString macType;
    QStringList extensions;
};

class FileChooser {
public:
    // A modal open-file dialog with an optional title and file type, starting in
    // the folder; the chosen file's full path, or nothing when cancelled.
    static std::optional<QString> open(const QString& title, const std::optional<FileType>& type,
                                       const QString& startFolder);

    // Tests: the answer to the next dialog (a path, or nothing for Cancel), and what
    // the dialogs were asked (title and starting folder), in order.
    struct Request {
        QString title;
        QString startFolder;
        QStringList extensions;
    };
    static void answer(const std::optional<QString>& path);
    static int pendingAnswers();
    static QList<Request> requests();
    static void clear();
};

} // namespace toolkit
