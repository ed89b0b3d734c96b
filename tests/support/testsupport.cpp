/*
 * Sets up the application for tests and gives tests the steps a user takes on its windows. init()
 * scripts message boxes, sends speech to the recorder, disables movies, cancels printing and turns
 * quitting into a counter. AppFolder builds a temporary application folder from generated build
 * files and points the toolkit at it until destruction, closing all windows first. RowsFolder
 * keeps one such folder for the length of a single test function. The other helpers drive windows
 * by real clicks and keys through QTest or read the database with simple queries.
 */
#include "testsupport.h"

#include "contents/frmcontents.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "question_window/frmmain.h"
#include "toolkit/toolkit.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTest>


namespace testsupport {

namespace {
// Set by the quit handler init() installs; resetQuits() puts both back to their start.
int g_quits = 0;
int g_lastCode = -1;

void copyFolder(const QString& from, const QString& to)
{
    // Only plain files are copied, not subfolders.
    QDir().mkpath(to);
    const QDir src(from);
    for (const QString& name : src.entryList(QDir::Files))
        QFile::copy(src.filePath(name), QDir(to).filePath(name));
}
} // namespace

void init()
{
    toolkit::MessageLog::startScripting();
    toolkit::Speech::useRecorder();
    toolkit::MoviePlayer::setBackendEnabled(false);
    toolkit::Printing::cancelAll();
    // A quit request is recorded rather than carried out, so a test can check that one came and
    // with which code.
    toolkit::setQuitHandler([](int code) {
        ++g_quits;
        g_lastCode = code;
    });
}

int quitRequests() { return g_quits; }
int lastQuitCode() { return g_lastCode; }
void resetQuits()
{
    g_quits = 0;
    g_lastCode = -1;
}

QString generatedDir() { return QStringLiteral(HALVORAN_GEN_DIR); }
QString generatedDatabase() { return generatedDir() + QStringLiteral("/QRT7B.rsd"); }

AppFolder::AppFolder()
    : AppFolder(Options{})
{
}

AppFolder::AppFolder(Options options)
{
    // The three folders are made even when nothing is copied into them.
    QDir root(m_dir.path());
    root.mkpath(QStringLiteral("bin"));
    root.mkpath(QStringLiteral("Pictures"));
    root.mkpath(QStringLiteral("Video"));
    if (options.database)
        QFile::copy(generatedDatabase(), file(QStringLiteral("QRT7B.rsd")));
    if (options.pictures)
        copyFolder(generatedDir() + QStringLiteral("/Resources"), resources());
    if (options.sound)
        QFile::copy(generatedDir() + QStringLiteral("/splash1.aif"), file(QStringLiteral("splash1.aif")));
    if (options.dictionary) {
        const QString name = QStringLiteral("base dictionary/MagicSpeller SCOWL-6 base dict");
        // The name includes a subfolder, so that folder is made before the copy.
        root.mkpath(QStringLiteral("base dictionary"));
        QFile::copy(generatedDir() + QLatin1Char('/') + name, file(name));
    }
    // Copies of read-only build files must stay writable for the program.
    for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files))
        QFile(file(name)).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // From here on, the toolkit resolves the program's files against this folder.
    toolkit::setAppFolderForTests(m_dir.path());
}

AppFolder::~AppFolder()
{
    // Windows write as they close (the position markers): closed while their file is
    // still there, not against a deleted one after the folder is gone.
    closeAllWindows();
    // The override is cleared only after the windows are gone.
    toolkit::setAppFolderForTests(QString());
}

QString AppFolder::file(const QString& name) const
{
    return QDir(m_dir.path()).filePath(name);
}

std::shared_ptr<db::Connection> openDatabase(const AppFolder& app)
{
    auto conn = db::Connection::open(app.file(QStringLiteral("QRT7B.rsd")));
    // Q_ASSERT checks only in debug builds. Otherwise a failed open returns a null pointer.
    Q_ASSERT(conn);
    return conn;
}

void storeSkin(const AppFolder& app, const QString& name)
{
    const auto conn = openDatabase(app);
    // QVERIFY returns on failure, so no update is tried without a connection.
    QVERIFY(conn);
    QVERIFY(conn->exec(QStringLiteral("UPDATE Settings1 SET skin = ?"), {name}));
}

void pickSkin(frmContents* contents, const QString& name)
{
    // Up as many times as there are items reaches the first item from anywhere, then Down `index`
    // times selects the skin. With 4 skins and the wanted one at index 2: four Ups, then two
    // Downs.
    QApplication::setActiveWindow(contents);
    contents->cmbSkin->setFocus();
    const int index = contents->cmbSkin->findText(name);
    QVERIFY(index >= 0);
    for (int i = 0; i < contents->cmbSkin->count(); ++i)
        QTest::keyClick(contents->cmbSkin, Qt::Key_Up);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(contents->cmbSkin, Qt::Key_Down);
    QCOMPARE(contents->cmbSkin->currentText(), name);
    QCOMPARE(contents->txtSkin->text(), name);
}

QString scalar(db::Connection& conn, const QString& sql, const QVariantList& params)
{
    const db::RecordSetPtr set = conn.select(sql, params);
    // The first column of the first row, or an empty string for no rows or a failed query.
    return set && !set->eof() ? set->value(set->columnNames().value(0)).toString() : QString();
}

frmMain* openQuestionWindowOn(const QString& key, const QString& skin)
{
    frmContents* contents = frmContents::ref();
    // The key and skin go into the contents window's fields before frmMain::ref() is asked for the
    // question window.
    contents->txtK->setText(key);
    contents->txtSkin->setText(skin);
    return frmMain::ref();
}

AppFolder& RowsFolder::get()
{
    // A folder made by an earlier test function is released first. Each function starts with a new
    // folder, and its own calls share that folder.
    if (stale())
        release();
    if (!m_folder) {
        m_folder = std::make_unique<AppFolder>();
        m_function = QString::fromLatin1(QTest::currentTestFunction());
    }
    return *m_folder;
}

bool RowsFolder::stale() const
{
    return m_folder && m_function != QLatin1String(QTest::currentTestFunction());
}

void RowsFolder::release()
{
    // Windows close while the folder still exists.
    closeAllWindows();
    m_folder.reset();
    m_function.clear();
}

frmContents* openContents()
{
    frmContents* contents = frmContents::ref();
    contents->showWindow();
    // nullptr when the window is not exposed in time.
    if (!QTest::qWaitForWindowExposed(contents))
        return nullptr;
    QApplication::setActiveWindow(contents);
    return contents;
}

frmMain* openChapterFromContents(const QString& chapter)
{
    frmContents* contents = openContents();
    if (!contents)
        return nullptr;
    clickRow(contents->List1, chapter);
    QTest::mouseClick(contents->cmdLoadChapter, Qt::LeftButton);
    frmMain* w = frmMain::openInstance();
    // nullptr unless the window is shown and exposed after the load click.
    if (!w || !w->isVisible() || !QTest::qWaitForWindowExposed(w))
        return nullptr;
    QApplication::setActiveWindow(w);
    return w;
}

void closeAllWindows()
{
    toolkit::Window::destroyAll();
    // Pending deletions run at once, so the windows are gone when this returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QRect windowRect(frmMain* w, QWidget* control)
{
    // The control's origin mapped into the window's content widget, with the control's own size.
    return QRect(control->mapTo(w->content(), QPoint(0, 0)), control->size());
}

bool saveScreenshot(QWidget* w, const QString& path)
{
    return w->grab().save(path);
}

void settleTimers(frmMain* w, int rounds)
{
    // Each round fires a running Timer3, then a running Timer4, without waiting for their
    // intervals. A timer started by one fire is fired in the next round.
    for (int round = 0; round < rounds; ++round)
        for (toolkit::Timer* timer : {w->Timer3, w->Timer4})
            if (timer->isRunning())
                timer->fire();
}

void clickWhereItStands(frmMain* w, QWidget* control)
{
    // Each ancestor up to the window is shown and the control enabled, so the click reaches it
    // whatever state the form left it in.
    for (QWidget* p = control; p && p != w; p = p->parentWidget())
        p->show();
    control->setEnabled(true);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // A radio button without a caption answers only on its round indicator.
    QPoint at = control->rect().center();
    if (qobject_cast<QRadioButton*>(control))
        at.setX(control->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, control) / 2);
    QTest::mouseClick(control, Qt::LeftButton, {}, at);
}

QStringList handlersRunByClick(frmMain* w, QWidget* control)
{
    QStringList ran;
    // The previous hook is chained and put back by the scope guard when this function returns.
    const auto before = frmMain::traceHook;
    frmMain::traceHook = [&ran, before](const QString& name) {
        ran << name;
        if (before)
            before(name);
    };
    const auto unhook = qScopeGuard([before] { frmMain::traceHook = before; });
    for (int i = 0; i < 4; ++i)
        toolkit::MessageLog::answer(false);
    clickWhereItStands(w, control);
    toolkit::MessageLog::clear();
    // Timer handlers are dropped, leaving only those the click ran.
    ran.removeIf([](const QString& n) { return n.startsWith(QLatin1String("Timer")); });
    return ran;
}

void clickLetter(frmMain* w, QChar letter)
{
    switch (letter.unicode()) {
    case 'A': w->radA_MouseDown(0, 0); break;
    case 'B': w->radB_MouseDown(0, 0); break;
    case 'C': w->radC_MouseDown(0, 0); break;
    // Any letter other than A, B or C counts as D.
    default: w->radD_MouseDown(0, 0); break;
    }
}

void answerQuestion(frmMain* w, bool right, int settleRounds)
{
    // txtAnswer must not be empty. A wrong answer is B when the right one is A, and A otherwise.
    const QChar correct = w->txtAnswer->text().at(0).toUpper();
    QChar letter = correct;
    if (!right)
        letter = correct == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    clickLetter(w, letter);
    settleTimers(w, settleRounds);
}

QStringList listRows(const QListWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

void clickRow(QListWidget* list, const QString& text)
{
    // Rows must match exactly, and the click lands on the first matching row's centre.
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
}

bool libraryLoaded(const QString& name)
{
    // Any mapped path containing `name` counts; false when /proc/self/maps cannot be read.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return QString::fromLocal8Bit(maps.readAll()).contains(name);
}

void chooseFromMenuBar(frmMain* w, const QString& item)
{
    QAction* action = w->menuItem(item);
    QVERIFY(action && action->isVisible() && action->isEnabled());
    QMenu* menu = nullptr;
    // The menu is the first QMenu among the action's associated objects.
    for (QObject* holder : action->associatedObjects())
        if ((menu = qobject_cast<QMenu*>(holder)))
            break;
    QVERIFY2(menu, "the item stands in no menu");
    QMenuBar* bar = w->windowMenuBar();
    QVERIFY(bar);
    // The menu's title in the bar is clicked first, then the item; afterwards the menu must have
    // closed.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
    QVERIFY(!menu->isVisible());
}

QStringList storedQuestions(db::Connection& conn, const QString& chapter)
{
    QStringList questions;
    const db::RecordSetPtr set =
        conn.select(QStringLiteral("select Question from Questions where Chapter = ? order by rowid"), {chapter});
    // One entry per row in rowid order, or an empty list when the query fails.
    for (; set && !set->eof(); set->moveNext())
        questions << set->field(QStringLiteral("Question"));
    return questions;
}

QString markedPositions(db::Connection& conn)
{
    // IDs of marks with non-empty XX, sorted as numbers so 10 follows 9, joined by commas; empty
    // when there are none.
    return scalar(conn, QStringLiteral("select group_concat(ID, ',') from "
                                       "(select ID from Mark where XX<>'' order by CAST(ID AS INTEGER))"));
}

void exitByClick(frmMain* w)
{
    QTest::mouseClick(w->cmdExit, Qt::LeftButton);
    // Deletions the click posted are carried out before returning.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace testsupport
