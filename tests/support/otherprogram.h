#pragma once
// A second program on the question file, for the tests of a file held busy.
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QtTest>

#include <sqlite3.h>

#include <utility>

namespace testsupport {

// A second program on the file: the sqlite3 shell inside BEGIN EXCLUSIVE.
class OtherProgram {
public:
    explicit OtherProgram(QString file) : m_file(std::move(file)) {}
    ~OtherProgram() { letGo(); }

    // Takes the file and returns once nobody else can read it.
    bool take()
    {
        m_shell.start(QStringLiteral("sqlite3"), {m_file});
        if (!m_shell.waitForStarted())
            return false;
        // The shell waits for the file like any program would: with no busy timeout
        // its BEGIN EXCLUSIVE fails at once whenever the program under test happens
        // to read at that moment (often, on a loaded machine), and the file is then
        // never taken.
        m_shell.write(".timeout 10000\nBEGIN EXCLUSIVE;\nSELECT count(*) FROM sqlite_master;\n");
        QElapsedTimer waited;
        waited.start();
        while (!fileHeld()) {
            if (waited.elapsed() > 10000)
                return false;
            QTest::qWait(20);
        }
        return true;
    }
    void letGo()
    {
        if (m_shell.state() == QProcess::NotRunning)
            return;
        m_shell.write("COMMIT;\n.quit\n");
        m_shell.closeWriteChannel();
        m_shell.waitForFinished(10000);
    }

private:
    // Whether a read of the file is refused at once.
    bool fileHeld() const
    {
        sqlite3* probe = nullptr;
        if (sqlite3_open_v2(m_file.toUtf8().constData(), &probe, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close_v2(probe);
            return false;
        }
        const int rc = sqlite3_exec(probe, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        sqlite3_close_v2(probe);
        return (rc & 0xFF) == SQLITE_BUSY;
    }

    QString m_file;
    QProcess m_shell;
};

} // namespace testsupport
