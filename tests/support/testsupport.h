#pragma once
#include "busyfile.h"

#include <QRect>
#include <QString>
#include <QVariantList>
#include <QTemporaryDir>

#include <memory>

class QWidget;
class frmMain;
class frmContents;
namespace db {
class Connection;
}

class QListWidget;

namespace testsupport {

// Puts the program into test mode: message boxes scripted, speech recorded, no
// sound or video device, every print dialog cancelled (a test that wants pages calls
// toolkit::Printing::useRecorder()), quit requests recorded instead of ending the test's loop.
void init();
int quitRequests();
int lastQuitCode();
void resetQuits();

// A temporary application folder built from the shipped files: the question
// database (from data/), the pictures and the start sound, and on request the
// spelling dictionary. The program is pointed at it for as long as the object lives.
class AppFolder {
public:
    struct Options {
        bool database = true;
        bool pictures = true;
        bool sound = true;
        bool dictionary = false; // "base dictionary" with the generated dictionary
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

// An application folder shared by the rows of one test function's table: made at
// the first row that asks for it, and let go by release(), which closes every
// window first (they use it). A folder another test function made is stale: init()
// lets it go, and get() never hands it to another function's rows.
class RowsFolder {
public:
    AppFolder& get();
    bool stale() const;
    void release();

private:
    std::unique_ptr<AppFolder> m_folder;
    QString m_function;  // the test function whose rows share it
};

// Where the build put the pristine shipped files.
QString generatedDir();
QString generatedDatabase();

// The question database of the folder, opened directly (not as the program opens
// it, so no message on failure); asserts that it opened.
std::shared_ptr<db::Connection> openDatabase(const AppFolder& app);
// Another program that takes the file at a chosen statement (FileTaker): busyfile.h.

// Stores `name` as the folder's skin, as a session that ended on it leaves it.
void storeSkin(const AppFolder& app, const QString& name);
// The student picks the skin from the table of contents' skin box by its keys: up
// to the top of the list, then down to the name, each step a change of skin.
void pickSkin(frmContents* contents, const QString& name);

// The first column of the query's first row as text; empty when there is no row.
QString scalar(db::Connection& conn, const QString& sql, const QVariantList& params = {});

// Opens the question window on a chapter key ("All" for the whole bank) the way the
// table of contents hands it over: through its txtK, with no skin named.
frmMain* openQuestionWindowOn(const QString& key, const QString& skin = QString());
// The table of contents as the student has it after launch, the active window;
// nullptr when it is not shown.
frmContents* openContents();
// The student opens the chapter from the table of contents with the mouse (its row,
// then "Load Chapter"): the question window, shown and active; nullptr when it did
// not open.
frmMain* openChapterFromContents(const QString& chapter);
// Closes and deletes every window, as between two tests.
void closeAllWindows();

// Where a control stands in the question window's design area.
QRect windowRect(frmMain* w, QWidget* control);

// Saves a picture of the widget as it is drawn now to a PNG file; true when written.
bool saveScreenshot(QWidget* w, const QString& path);

// The window's choice timers (Timer3, Timer4) that are running run now, as the
// event loop would run them; `rounds` times over, for timers that start others.
void settleTimers(frmMain* w, int rounds = 1);
// The student clicks a control of the question window where it stands: the panels
// holding it are opened, the control made available and the window shown first. A
// radio button without a caption is clicked on its round indicator.
void clickWhereItStands(frmMain* w, QWidget* control);
// The student clicks the control where it stands and declines any question a handler
// asks; the names of the window's handlers that ran, in order, the timers' ticks aside.
QStringList handlersRunByClick(frmMain* w, QWidget* control);
// The student clicks the picture of a letter (A to D; any other letter counts as D).
void clickLetter(frmMain* w, QChar letter);
// The student clicks the right letter of the question shown, or a wrong one (A, or
// B when A is right), and the timers run.
void answerQuestion(frmMain* w, bool right, int settleRounds = 1);

// The texts of a list's rows, top to bottom.
QStringList listRows(const QListWidget* list);
// Clicks the row of the list that reads `text` where it stands on screen (a test
// failure when there is none).
void clickRow(QListWidget* list, const QString& text);

// The student opens the item's menu by its title in the window's menu bar and
// clicks the item in it (a test failure where the item stands in no menu).
void chooseFromMenuBar(frmMain* w, const QString& item);

// The student clicks the question window's Exit; the window, closed by it, is
// deleted as the event loop would delete it.
void exitByClick(frmMain* w);

// The chapter's questions as the file holds them, in stored order.
QStringList storedQuestions(db::Connection& conn, const QString& chapter);
// The positions marked answered in the file, "1,3,4" in position order.
QString markedPositions(db::Connection& conn);

// Whether a library whose file name contains `name` is mapped into this process.
bool libraryLoaded(const QString& name);

} // namespace testsupport
