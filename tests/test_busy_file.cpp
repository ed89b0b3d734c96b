// Another program holds the question database busy (an exclusive lock, as the
// sqlite3 shell keeps it inside BEGIN EXCLUSIVE) at the moment a window opens its
// own connection. That is a refused read, like any other: said once, the window
// not opened, the program and every change still pending in the question window
// kept; once the other program lets go, the same command opens the window and
// Update writes the change.
#include "contents/frmcontents.h"
#include "app/splash.h"
#include "database/connection.h"
#include "printing/frmbuild.h"
#include "question_window/frminput.h"
#include "question_window/frmmain.h"
#include "terms/frmterms.h"
#include "terms/frmvocab.h"
#include "testsupport.h"
#include "toolkit/dialogs.h"

#include <QProcess>
#include <QtTest>

#include <sqlite3.h>

#include <memory>

namespace {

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
        m_shell.write("BEGIN EXCLUSIVE;\nSELECT count(*) FROM sqlite_master;\n");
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

enum class Opening { QuestionTerms, QuestionPrint, QuestionCountDialog, ContentsLoadChapter, ContentsResume,
                     ContentsTerms, TermsVocab, VocabPrint };

const QString kChapter = QStringLiteral("The Earth in Space");

void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
}

void clickRow(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    QWidget* view = list->viewport();
    QTest::mouseClick(view, Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
}

bool opened(Opening opening)
{
    switch (opening) {
    case Opening::QuestionTerms:
    case Opening::ContentsTerms:
        return frmTerms::isOpen();
    case Opening::QuestionPrint:
    case Opening::VocabPrint:
        return frmBuild::isOpen();
    case Opening::QuestionCountDialog:
        return false;   // the dialog is open already; its Ok draws the test
    case Opening::ContentsLoadChapter:
    case Opening::ContentsResume:
        return frmMain::isOpen();
    case Opening::TermsVocab:
        return frmVocab::isOpen();
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Opening)

class TestBusyFile : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::AppFolder> app;

private slots:
    void initTestCase() { testsupport::init(); }
    void init()
    {
        toolkit::MessageLog::clear();
        testsupport::resetQuits();
        app = std::make_unique<testsupport::AppFolder>();
    }
    void cleanup()
    {
        testsupport::closeAllWindows();
        app.reset();
    }

    void aWindowOpeningOnAFileHeldBusy_data()
    {
        QTest::addColumn<Opening>("opening");
        QTest::newRow("question window: Terminology") << Opening::QuestionTerms;
        QTest::newRow("question window: Print") << Opening::QuestionPrint;
        QTest::newRow("question window: number of questions, Ok") << Opening::QuestionCountDialog;
        QTest::newRow("contents: Load Chapter") << Opening::ContentsLoadChapter;
        QTest::newRow("contents: Resume Test") << Opening::ContentsResume;
        QTest::newRow("contents: Terminology") << Opening::ContentsTerms;
        QTest::newRow("terminology: Create Custom Test") << Opening::TermsVocab;
        QTest::newRow("vocabulary test builder: Print") << Opening::VocabPrint;
    }
    void aWindowOpeningOnAFileHeldBusy()
    {
        QFETCH(Opening, opening);
        std::shared_ptr<db::Connection> conn = testsupport::openDatabase(*app);
        frmContents* contents = frmContents::ref();
        contents->showWindow();
        QVERIFY(QTest::qWaitForWindowExposed(contents));
        clickRow(contents->List1, kChapter);
        QCOMPARE(contents->txtK->text(), kChapter);

        // What is on screen when the other program takes the file.
        frmMain* w = nullptr;
        frmTerms* terms = nullptr;
        frmVocab* vocab = nullptr;
        frmInput* dialog = nullptr;
        qint64 row = 0;
        const bool inQuestionWindow = opening == Opening::QuestionTerms || opening == Opening::QuestionPrint
            || opening == Opening::QuestionCountDialog;
        if (inQuestionWindow) {
            click(contents->cmdLoadChapter);
            w = frmMain::openInstance();
            QVERIFY(w && w->isVisible());
            QApplication::setActiveWindow(w);
            if (opening == Opening::QuestionCountDialog) {
                QTest::keyClick(w, Qt::Key_R, Qt::ControlModifier);
                dialog = frmInput::openInstance();
                QVERIFY(dialog);
                QTest::keyClicks(dialog->txtInput, QStringLiteral("3"));
            } else {
                QTest::keyClick(w, Qt::Key_U, Qt::ControlModifier);
                QCOMPARE(w->lblState->text(), QStringLiteral("Unlocked"));
                row = w->rs->rowid();
                QTest::keyClick(w->txtC, Qt::Key_End, Qt::ControlModifier);
                QTest::keyClicks(w->txtC, QStringLiteral(" PENDING"));
                QVERIFY(w->cmdSave2->isVisible() && w->cmdSave2->isEnabled());
            }
        } else if (opening == Opening::TermsVocab || opening == Opening::VocabPrint) {
            click(contents->cmdTerms);
            terms = frmTerms::openInstance();
            QVERIFY(terms && terms->isVisible());
            if (opening == Opening::VocabPrint) {
                click(terms->cmdCreate);
                vocab = frmVocab::openInstance();
                QVERIFY(vocab && vocab->isVisible());
            }
        }
        const QString storedC =
            testsupport::scalar(*conn, QStringLiteral("select C from Questions where rowid = ?"), {row});
        const QString firstKey = w ? w->txtK->text() : QString();
        toolkit::MessageLog::clear();

        OtherProgram other(app->file(QStringLiteral("QRT7B.rsd")));
        QVERIFY(other.take());
        const auto open = [&] {
            switch (opening) {
            case Opening::QuestionTerms:
                click(w->cmdTerms);
                break;
            case Opening::QuestionPrint:
                click(w->cmdBuild);
                break;
            case Opening::QuestionCountDialog:
                click(dialog->cmdOK);
                break;
            case Opening::ContentsLoadChapter:
                click(contents->cmdLoadChapter);
                break;
            case Opening::ContentsResume:
                click(contents->cmdReLoad);
                break;
            case Opening::ContentsTerms:
                click(contents->cmdTerms);
                break;
            case Opening::TermsVocab:
                click(terms->cmdCreate);
                break;
            case Opening::VocabPrint:
                click(vocab->cmdPirint);
                break;
            }
            QTest::qWait(20);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        open();

        // Said once, nothing opened, the program going on with what was on screen.
        QCOMPARE(toolkit::MessageLog::shown(),
                 QStringList{QStringLiteral("The database could not be read: database is locked")});
        QCOMPARE(testsupport::quitRequests(), 0);
        QVERIFY(!opened(opening));
        if (w) {
            QVERIFY(frmMain::openInstance() == w && w->isVisible());
            QCOMPARE(w->txtK->text(), firstKey);
        } else if (vocab) {
            QVERIFY(frmVocab::openInstance() == vocab && vocab->isVisible());
        } else if (terms) {
            QVERIFY(frmTerms::openInstance() == terms && terms->isVisible());
        } else {
            QVERIFY(contents->isVisible());
        }
        if (dialog)
            QVERIFY(frmInput::openInstance() == dialog && dialog->isVisible());
        if (row) {
            QVERIFY(w->txtC->text().endsWith(QStringLiteral(" PENDING")));
            QCOMPARE(w->lblState->text(), QStringLiteral("Unlocked"));
            QVERIFY(w->cmdSave2->isVisible() && w->cmdSave2->isEnabled());
        }

        // Once the other program lets go, Update writes the change and the command
        // opens its window.
        other.letGo();
        toolkit::MessageLog::clear();
        if (row) {
            click(w->cmdSave2);
            QCOMPARE(testsupport::scalar(*conn, QStringLiteral("select C from Questions where rowid = ?"), {row}),
                     storedC + QStringLiteral(" PENDING"));
        }
        if (opening == Opening::ContentsResume)
            toolkit::MessageLog::answer(true);
        if (dialog) {
            open();
            QVERIFY(!frmInput::isOpen());
            QCOMPARE(w->rs->rowCount(), 3);
        } else {
            open();
            QVERIFY(opened(opening));
        }
        QCOMPARE(toolkit::MessageLog::pendingAnswers(), 0);
        QCOMPARE(testsupport::quitRequests(), 0);
    }

    // Launch while the file is held, by the button or by the splash's own timer:
    // the table of contents does not open, the splash stays on screen with Launch
    // and Exit working, and once the file is free Launch opens the table of
    // contents (or Exit ends the program without it). Never a program left
    // running without a window.
    void launchOnAFileHeldBusy_data()
    {
        QTest::addColumn<bool>("byTimer");
        QTest::addColumn<bool>("thenExit");
        QTest::newRow("button, then Launch") << false << false;
        QTest::newRow("button, then Exit") << false << true;
        QTest::newRow("timer, then Launch") << true << false;
        QTest::newRow("timer, then Exit") << true << true;
    }
    void launchOnAFileHeldBusy()
    {
        QFETCH(bool, byTimer);
        QFETCH(bool, thenExit);
        frmSplash* splash = frmSplash::ref();
        QVERIFY(QTest::qWaitForWindowExposed(splash));
        const QPointer<frmSplash> held(splash);
        toolkit::MessageLog::clear();
        OtherProgram other(app->file(QStringLiteral("QRT7B.rsd")));
        QVERIFY(other.take());
        if (byTimer) {
            // The splash's own timer runs out (sooner than its 15 s here).
            splash->Timer1->setPeriod(5);
            QTRY_VERIFY(!toolkit::MessageLog::shown().isEmpty());
            QVERIFY(!splash->Timer1->isRunning());
        } else {
            click(splash->cmdLaunch);
        }
        QTest::qWait(20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(toolkit::MessageLog::shown(),
                 QStringList{QStringLiteral("The database could not be read: database is locked")});
        QCOMPARE(testsupport::quitRequests(), 0);
        QVERIFY(!frmContents::isOpen());
        QVERIFY(held);
        QVERIFY(frmSplash::openInstance() == splash && splash->isVisible());
        QVERIFY(splash->cmdLaunch->isVisible() && splash->cmdLaunch->isEnabled());
        QVERIFY(splash->cmdExit->isVisible() && splash->cmdExit->isEnabled());

        other.letGo();
        toolkit::MessageLog::clear();
        if (thenExit) {
            click(splash->cmdExit);
            QCOMPARE(testsupport::quitRequests(), 1);
            QCOMPARE(testsupport::lastQuitCode(), 0);
            QVERIFY(!frmContents::isOpen());
        } else {
            click(splash->cmdLaunch);
            QVERIFY(frmContents::isOpen() && frmContents::openInstance()->isVisible());
            QVERIFY(!splash->isVisible());
            QCOMPARE(testsupport::quitRequests(), 0);
        }
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
    }

    // A file that cannot be opened at all ends the program, but not past a question
    // being typed: the student is asked first, and No keeps both. Where the program
    // may go on, the message does not say it is ending; where nothing is pending it
    // ends, and says so.
    void aFileThatCannotBeOpenedAsksBeforeEnding_data()
    {
        QTest::addColumn<bool>("pending");
        QTest::addColumn<bool>("quitAnyway");
        QTest::newRow("a change pending, No") << true << false;
        QTest::newRow("a change pending, Yes") << true << true;
        QTest::newRow("nothing pending") << false << true;
    }
    void aFileThatCannotBeOpenedAsksBeforeEnding()
    {
        QFETCH(bool, pending);
        QFETCH(bool, quitAnyway);
        frmContents* contents = frmContents::ref();
        contents->showWindow();
        clickRow(contents->List1, kChapter);
        click(contents->cmdLoadChapter);
        frmMain* w = frmMain::openInstance();
        QVERIFY(w && w->isVisible());
        QApplication::setActiveWindow(w);
        if (pending) {
            QTest::keyClick(w, Qt::Key_U, Qt::ControlModifier);
            QTest::keyClick(w->txtC, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(w->txtC, QStringLiteral(" PENDING"));
        }
        toolkit::MessageLog::clear();

        const QString file = app->file(QStringLiteral("QRT7B.rsd"));
        QVERIFY(QFile::rename(file, file + QStringLiteral(".away")));
        if (pending)
            toolkit::MessageLog::answer(quitAnyway);   // quit without saving?
        click(w->cmdTerms);
        if (pending) {
            QCOMPARE(toolkit::MessageLog::shown(),
                     QStringList({QStringLiteral("Cannot open the database."),
                                  QStringLiteral("The question you are editing has changes that are not saved. "
                                                 "Quit without saving them?")}));
        } else {
            QCOMPARE(toolkit::MessageLog::shown(), QStringList{db::Connection::kOpenFailedMessage});
            QCOMPARE(db::Connection::kOpenFailedMessage, QStringLiteral("Cannot open the database.  Aborting."));
        }
        QCOMPARE(toolkit::MessageLog::pendingAnswers(), 0);
        QCOMPARE(testsupport::quitRequests(), quitAnyway ? 1 : 0);
        QVERIFY(!frmTerms::isOpen());
        QVERIFY(QFile::rename(file + QStringLiteral(".away"), file));
        if (quitAnyway)
            return;
        QVERIFY(w->txtC->text().endsWith(QStringLiteral(" PENDING")));

        toolkit::MessageLog::clear();
        click(w->cmdSave2);
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
        std::shared_ptr<db::Connection> conn = testsupport::openDatabase(*app);
        QVERIFY(testsupport::scalar(*conn, QStringLiteral("select C from Questions where rowid = ?"), {w->rs->rowid()})
                    .endsWith(QStringLiteral(" PENDING")));
    }
};

QTEST_MAIN(TestBusyFile)
#include "test_busy_file.moc"
