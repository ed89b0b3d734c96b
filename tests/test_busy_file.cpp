// Another program holds the question database busy (an exclusive lock, as the
// sqlite3 shell keeps it inside BEGIN EXCLUSIVE) at the moment a window opens its
// own connection. That is a refused read, like any other: said once, the window
// not opened, the program and every change still pending in the question window
// kept; once the other program lets go, the same command opens the window and
// Update writes the change. A read refused by the other program is never taken as
// "not there": a session record or a setting whose row could not be read is said
// as not saved, nothing on screen shows it as done, and the same command stores it
// once the file is free; a file taken while its schema is read is busy, not damaged.
#include "contents/frmcontents.h"
#include "app/splash.h"
#include "database/connection.h"
#include "printing/frmbuild.h"
#include "question_window/frminput.h"
#include "question_window/frmmain.h"
#include "terms/frmterms.h"
#include "terms/frmvocab.h"
#include "otherprogram.h"
#include "testsupport.h"
#include "toolkit/dialogs.h"
#include "toolkit/seams.h"

#include <QProcess>
#include <QtTest>

#include <memory>

namespace {

using testsupport::clickRow;
using testsupport::kBusy;
using testsupport::OtherProgram;

enum class Opening { QuestionTerms, QuestionPrint, QuestionCountDialog, ContentsLoadChapter, ContentsResume,
                     ContentsTerms, TermsVocab, VocabPrint };

const QString kChapter = QStringLiteral("The Earth in Space");

void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
}

// The printing centre's settings as the student sees them.
QStringList centreOnScreen(frmBuild* centre)
{
    return {centre->txtFont->text(), centre->txtFontSize->text(), centre->txtPrintFont->text(),
            centre->recTitleColor->fillColor().name(), centre->recTextColor->fillColor().name()};
}

// The same settings as the file holds them, read by another connection.
QString centreStored(const testsupport::AppFolder& app)
{
    auto conn = testsupport::openDatabase(app);
    return testsupport::scalar(*conn, QStringLiteral("select fontmain || '|' || fontbold || '|' || fontItal || '|' "
                                                     "|| fontColor || '|' || backcolor from Settings1"));
}

// The last session as the file holds it, read by another connection.
QString sessionStored(const testsupport::AppFolder& app)
{
    auto conn = testsupport::openDatabase(app);
    return testsupport::scalar(*conn, QStringLiteral("select Correct || '|' || Count || '|' || Total || '|' || "
                                                     "Chapter || '|' || Date1 from Settings1"));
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

class TestBusyFile : public testsupport::BusyFileTest {
    Q_OBJECT
private slots:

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
                 QStringList{QStringLiteral("The database could not be read: ") + kBusy});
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
                 QStringList{QStringLiteral("The database could not be read: ") + kBusy});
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

    // Exit while the other program holds the file: the settings row cannot even be
    // read, which is no file without one. The session is said as not saved, and the
    // question window stays as it was; once the file is free, Exit records it.
    void exitWhileTheFileIsHeldKeepsTheSession()
    {
        std::shared_ptr<db::Connection> conn = testsupport::openDatabase(*app);
        QVERIFY(conn->exec(QStringLiteral("update Settings1 set Correct = '7', Count = '9', Total = '4', "
                                          "Chapter = 'Minerals', Date1 = 'an earlier day'")));
        conn.reset();
        const QString before = sessionStored(*app);
        frmContents* contents = frmContents::ref();
        contents->showWindow();
        clickRow(contents->List1, kChapter);
        click(contents->cmdLoadChapter);
        frmMain* w = frmMain::openInstance();
        QVERIFY(w && w->isVisible());
        const bool contentsShown = contents->isVisible();
        const QString position = w->txtQNUM->text();
        toolkit::MessageLog::clear();

        OtherProgram other(app->file(QStringLiteral("QRT7B.rsd")));
        QVERIFY(other.take());
        click(w->cmdExit);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QCOMPARE(toolkit::MessageLog::shown(), QStringList{QStringLiteral("The session could not be saved: ") + kBusy});
        QVERIFY(frmMain::openInstance() == w && w->isVisible());
        QCOMPARE(contents->isVisible(), contentsShown);
        QCOMPARE(w->txtK->text(), kChapter);
        QCOMPARE(w->txtQNUM->text(), position);
        QCOMPARE(testsupport::quitRequests(), 0);
        other.letGo();
        QCOMPARE(sessionStored(*app), before);

        toolkit::MessageLog::clear();
        click(w->cmdExit);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
        QVERIFY(!frmMain::isOpen());
        QVERIFY(contents->isVisible());
        const QStringList stored = sessionStored(*app).split(QLatin1Char('|'));
        QCOMPARE(stored.mid(0, 4), (QStringList{QStringLiteral("0"), QStringLiteral("0"), position, kChapter}));
        QVERIFY(stored.value(4) != QLatin1String("an earlier day"));
    }

    // The printing centre's stores while the other program holds the file: each is
    // said once as not saved, the fields and swatches keep what they showed, the
    // file keeps what it held; once the file is free the same command stores.
    void aSettingStoredWhileTheFileIsHeld_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Printer Font 12, Change") << "change";
        QTest::newRow("Defaults") << "defaults";
        QTest::newRow("a typeface from the pop-up") << "typeface";
        QTest::newRow("title colour, confirmed") << "title colour";
        QTest::newRow("text colour, by a key on its swatch") << "text colour";
    }
    void aSettingStoredWhileTheFileIsHeld()
    {
        QFETCH(QString, command);
        {
            std::shared_ptr<db::Connection> conn = testsupport::openDatabase(*app);
            QVERIFY(conn->exec(QStringLiteral("update Settings1 set fontmain = 'Gamma', fontbold = '14', "
                                              "fontItal = '10', fontColor = '#000080', backcolor = '#008000'")));
        }
        toolkit::Seams::installedFonts = [] { return QStringList{QStringLiteral("Alpha"), QStringLiteral("Beta")}; };
        // The colour picker confirms red; the other program takes the file while it is open.
        OtherProgram other(app->file(QStringLiteral("QRT7B.rsd")));
        bool takeInPicker = false;
        toolkit::Seams::pickColor = [&](const QColor&, const QString&) {
            if (takeInPicker)
                [&] { QVERIFY(other.take()); }();
            return std::optional<QColor>(QColor(Qt::red));
        };
        frmMain* w = testsupport::openQuestionWindowOn(kChapter);
        QApplication::setActiveWindow(w);
        click(w->cmdBuild);
        frmBuild* centre = frmBuild::openInstance();
        QVERIFY(centre && centre->isVisible());
        QApplication::setActiveWindow(centre);
        if (command == QLatin1String("change")) {
            click(centre->txtPrintFont);
            QTest::keyClick(centre->txtPrintFont, Qt::Key_End);
            QTest::keyClick(centre->txtPrintFont, Qt::Key_Backspace);
            QTest::keyClick(centre->txtPrintFont, Qt::Key_Backspace);
            QTest::keyClicks(centre->txtPrintFont, QStringLiteral("12"));
        }
        const QStringList onScreen = centreOnScreen(centre);
        const QString stored = centreStored(*app);
        toolkit::MessageLog::clear();

        const auto run = [&] {
            if (command == QLatin1String("change")) {
                click(centre->cmdChange);
            } else if (command == QLatin1String("defaults")) {
                click(centre->cmdRestore);
            } else if (command == QLatin1String("typeface")) {
                centre->popFont->setFocus();
                QTest::keyClick(centre->popFont, Qt::Key_Down);
            } else if (command == QLatin1String("title colour")) {
                click(centre->recTitleColor);
            } else {
                centre->recTextColor->setFocus();
                QTest::keyClick(centre->recTextColor, Qt::Key_Space);
            }
        };
        takeInPicker = command.endsWith(QLatin1String("colour"));
        if (!takeInPicker)
            QVERIFY(other.take());
        run();

        QCOMPARE(toolkit::MessageLog::shown(), QStringList{QStringLiteral("The settings could not be saved: ") + kBusy});
        QCOMPARE(centreOnScreen(centre), onScreen);
        QVERIFY(frmBuild::openInstance() == centre && centre->isVisible());
        other.letGo();
        QCOMPARE(centreStored(*app), stored);

        // The same command once the file is free.
        takeInPicker = false;
        toolkit::MessageLog::clear();
        run();
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
        const QStringList now = centreStored(*app).split(QLatin1Char('|'));
        const QStringList shown = centreOnScreen(centre);
        if (command == QLatin1String("change")) {
            QCOMPARE(now.value(2), QStringLiteral("12"));
            QCOMPARE(shown.value(2), QStringLiteral("12"));
        } else if (command == QLatin1String("defaults")) {
            QCOMPARE(now.mid(0, 3), (QStringList{QStringLiteral("System"), QStringLiteral("0"), QStringLiteral("10")}));
            QCOMPARE(shown.mid(0, 3), now.mid(0, 3));
        } else if (command == QLatin1String("typeface")) {
            QCOMPARE(now.value(0), QStringLiteral("Alpha"));
            QCOMPARE(shown.value(0), QStringLiteral("Alpha"));
        } else {
            const int column = command == QLatin1String("title colour") ? 3 : 4;
            QCOMPARE(QColor(now.value(column)), QColor(Qt::red));
            QCOMPARE(shown.value(column), QColor(Qt::red).name());
        }
    }

    // The other program takes the file after the opening's first read, as its
    // schema is checked: a refused read of the schema is no missing table. The
    // file is busy, not damaged: said as busy, the program goes on, and the next
    // Launch opens the table of contents.
    void aFileTakenWhileItsSchemaIsCheckedIsBusyNotDamaged()
    {
        const QString file = app->file(QStringLiteral("QRT7B.rsd"));
        // Which columns a table has.
        const QString schemaRead = QStringLiteral("pragma_table_info");
        {
            testsupport::FileTaker other(*app, schemaRead);
            QString reason;
            db::Connection::Failure failure = db::Connection::Failure::None;
            QVERIFY(!db::Connection::open(file, &reason, &failure));
            QVERIFY(other.took());
            QCOMPARE(failure, db::Connection::Failure::Busy);
            QCOMPARE(reason, kBusy);
        }

        frmSplash* splash = frmSplash::ref();
        QVERIFY(QTest::qWaitForWindowExposed(splash));
        toolkit::MessageLog::clear();
        {
            testsupport::FileTaker other(*app, schemaRead);
            click(splash->cmdLaunch);
            QTest::qWait(20);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(other.took());
        }
        QCOMPARE(toolkit::MessageLog::shown(), QStringList{QStringLiteral("The database could not be read: ") + kBusy});
        QCOMPARE(testsupport::quitRequests(), 0);
        QVERIFY(!frmContents::isOpen());
        QVERIFY(frmSplash::openInstance() == splash && splash->isVisible());

        click(splash->cmdLaunch);
        QVERIFY(frmContents::isOpen() && frmContents::openInstance()->isVisible());
        QCOMPARE(testsupport::quitRequests(), 0);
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
