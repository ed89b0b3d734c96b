#pragma once
#include <QString>
#include <QTemporaryDir>

namespace testsupport {

// Puts the program into test mode: message boxes scripted, speech recorded, no
// sound or video device, quit requests recorded instead of ending the test's loop.
void init();
int quitRequests();
int lastQuitCode();
void resetQuits();

// A temporary application folder built from the shipped files: the question
// database (from data/), the pictures and the start sound. The program is pointed
// at it for as long as the object lives.
class AppFolder {
public:
    struct Options {
        bool database = true;
        bool pictures = true;
        bool sound = true;
    };
    AppFolder();
    explicit AppFolder(Options options);
    ~AppFolder();
    QString path() const { return m_dir.path(); }
    QString file(const QString& name) const;
    QString resources() const { return file(QStringLiteral("Resources")); }
    bool isValid() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
};

// Where the build put the pristine shipped files.
QString generatedDir();
QString generatedDatabase();

} // namespace testsupport
