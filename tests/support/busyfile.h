#pragma once
// The tests of a question file another program holds busy: the other program that
// takes the file at the moment a chosen statement begins, what the student is told
// then, and the set-up those tests share. A second program that holds the file
// from a moment the test chooses: otherprogram.h.
#include <QObject>
#include <QString>

#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_api_routines;
namespace db {
class Connection;
}
class frmContents;
class frmMain;

namespace testsupport {

class AppFolder;

// What the student is told after what could not be done, when another program
// holds the file.
inline const QString kBusy =
    QStringLiteral("another program is using the question file. Nothing was changed; please try again in a moment");

// Another program that takes the folder's database file for itself (an exclusive
// lock: nobody can even read it) the moment a watched connection begins a
// statement whose text contains `statement`, before that statement takes its own
// lock, and keeps it until letGo() or until this object goes. From then on the
// connection that met it gives up at once instead of waiting, as when its wait has
// run out; once this object goes, every such connection still open has the
// program's own wait again. With `forAMoment` the other program lets go as soon as
// that connection has given up once, so that whatever it runs next finds the file
// free. The first `skip` statements of that text run unhindered: the file is taken
// at the next one. The file is taken once at the most.
class FileTaker {
public:
    // Watches `watched`, a connection open already.
    FileTaker(const AppFolder& app, std::shared_ptr<db::Connection> watched, const QString& statement,
              bool forAMoment, int skip = 0);
    // Watches every connection opened while this object lives (SQLite hands each one
    // over as it opens), so that a window's own opening runs as it is. One such
    // taker at a time.
    FileTaker(const AppFolder& app, const QString& statement, bool forAMoment = false, int skip = 0);
    ~FileTaker();
    FileTaker(const FileTaker&) = delete;
    FileTaker& operator=(const FileTaker&) = delete;

    // Whether the file was taken, and how many statements were refused.
    bool took() const { return m_took; }
    int refusals() const { return m_refusals; }
    // The other program lets go of the file now.
    void letGo();
    // The other program lets go once its statements have given up `refusals` times
    // in all (a command whose refused write follows a refused read), rather than at
    // the first with `forAMoment`.
    void letGoAfter(int refusals) { m_letGoAfter = refusals; }

private:
    void watch(sqlite3* handle);
    void forget(sqlite3* handle);
    static int opened(sqlite3* handle, const char** error, const sqlite3_api_routines* api);
    static int traced(unsigned type, void* self, void* subject, void* detail);
    static int busy(void* self, int tries);
    void statementBegins(sqlite3* handle, const QString& sql);

    static inline FileTaker* s_opening = nullptr;   // the taker of connections opened later

    std::shared_ptr<db::Connection> m_other;
    std::shared_ptr<db::Connection> m_watched;   // kept open for as long as it is watched
    std::vector<sqlite3*> m_traced;              // watched and still open
    std::vector<sqlite3*> m_hooked;              // giving up at once, and still open
    QString m_statement;
    bool m_forAMoment = false;
    int m_skip = 0;
    bool m_took = false;
    bool m_holding = false;
    int m_refusals = 0;
    int m_letGoAfter = 0;
};

// The set-up of a test of a file held busy: test mode, a fresh application folder
// for every test function (and every row of its table), the message log and the
// quit requests cleared before it; every window closed and the seams reset after.
class BusyFileTest : public QObject {
    Q_OBJECT
public:
    BusyFileTest();
    ~BusyFileTest() override;

protected:
    // The table of contents as the student has it after launch, the active window;
    // nullptr when it is not shown.
    frmContents* openContents();
    // The student opens the chapter from the table of contents with the mouse: the
    // question window, shown and active; nullptr when it did not open.
    frmMain* openChapter(const QString& chapter);

    std::unique_ptr<AppFolder> app;

protected slots:
    void initTestCase();
    void init();
    void cleanup();
};

} // namespace testsupport
