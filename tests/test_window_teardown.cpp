// No handler of a window runs once its destruction has begun. The question window
// is closed every way it can go while the keyboard focus is in its search field,
// whose lost-focus handler hides the field and gives the Search button back: Qt
// moves the focus out of the field when it hides a window that is being destroyed,
// and the handler must not run on what is left of it. This test is also built and
// run under AddressSanitizer and UndefinedBehaviorSanitizer (HALVORAN_SANITIZE),
// which see a call on a window that is no longer one.
//
// The window is also left after a new question was typed into a question field
// that the window emptied while the student's selection stood in it: the field's
// caret must go on following the text, and nothing of the field may be left in
// freed memory for the window's destruction to stumble over.
//
// The table of contents' commands that open the question window on the last
// session's chapter and press one of its buttons meet a chapter that is gone, or an
// empty one whose offer to add questions is declined: the window has begun to leave
// at its opening, and its delayed exit fires inside the first message box that
// opens after it. The program must go on, back in the table of contents.
#include "contents/frmcontents.h"
#include "database/connection.h"
#include "question_window/frmmain.h"
#include "testsupport.h"
#include "toolkit/dialogs.h"

#include <QAccessible>
#include <QEventLoop>
#include <QTextCursor>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

enum class Closing { ProgramEnd, Deleted, ContentsExit, ExitButton };

// The objects Qt built an accessible interface for (it asks the factories first),
// whether or not an assistive technology listens: the program's own windows get
// them as they would under the student's screen reader.
QSet<const QObject*>& accessibleObjects()
{
    static QSet<const QObject*> objects;
    return objects;
}

QAccessibleInterface* noteAccessibleObject(const QString&, QObject* object)
{
    accessibleObjects().insert(object);
    return nullptr;   // Qt's own interface is built
}

// Where the word `word` of the field's text stands on its viewport.
QPoint wordPoint(QTextEdit* field, const QString& word)
{
    QTextCursor at(field->document());
    at.setPosition(int(field->toPlainText().indexOf(word)) + 1);
    return field->cursorRect(at).center();
}

void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
}

// While a box is up its own event loop runs: timers fire, posted events go out.
void runTheBoxLoop(const QString&)
{
    QEventLoop loop;
    QTimer::singleShot(30, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

Q_DECLARE_METATYPE(Closing)

class TestWindowTeardown : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::AppFolder> app;

private slots:
    void initTestCase()
    {
        testsupport::init();
        QAccessible::installFactory(noteAccessibleObject);
    }
    void init()
    {
        toolkit::MessageLog::clear();
        toolkit::MessageLog::startScripting();
        testsupport::resetQuits();
        app = std::make_unique<testsupport::AppFolder>();
    }
    void cleanup()
    {
        testsupport::closeAllWindows();
        app.reset();
    }

    void closingWithTheFocusInTheSearchField_data()
    {
        QTest::addColumn<Closing>("closing");
        // observed: the field's handler is wrapped to tell whether it was reached
        // on a window past its destructor; without the wrapper the handler itself
        // runs, for the sanitizers to watch.
        QTest::addColumn<bool>("observed");
        QTest::newRow("program end, observed") << Closing::ProgramEnd << true;
        QTest::newRow("program end") << Closing::ProgramEnd << false;
        QTest::newRow("deleted, observed") << Closing::Deleted << true;
        QTest::newRow("deleted") << Closing::Deleted << false;
        QTest::newRow("contents Exit") << Closing::ContentsExit << false;
        QTest::newRow("Exit button") << Closing::ExitButton << false;
    }
    void closingWithTheFocusInTheSearchField()
    {
        QFETCH(Closing, closing);
        QFETCH(bool, observed);
        frmContents* contents = frmContents::ref();
        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("Minerals"));
        w->showWindow();
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));

        // Search: the field comes up with the focus in it.
        QTest::mouseClick(w->cmdSearch, Qt::LeftButton);
        QVERIFY(w->txtInput->isVisible());
        QVERIFY(w->txtInput->hasFocus());
        QVERIFY(!w->cmdSearch->isEnabled());

        int reachedOnRemains = 0;
        if (observed) {
            toolkit::TextField* field = w->txtInput;
            field->onLostFocus = [field, handler = field->onLostFocus, &reachedOnRemains] {
                if (qobject_cast<frmMain*>(field->window()))
                    handler();
                else
                    ++reachedOnRemains;
            };
        }
        QPointer<frmMain> watched(w);
        switch (closing) {
        case Closing::ProgramEnd:
            testsupport::closeAllWindows();
            break;
        case Closing::Deleted:
            delete w;
            break;
        case Closing::ContentsExit:
            contents->showWindow();
            QTest::mouseClick(contents->cmdExit, Qt::LeftButton);
            QCOMPARE(testsupport::quitRequests(), 1);
            break;
        case Closing::ExitButton:
            QTest::mouseClick(w->cmdExit, Qt::LeftButton);
            break;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(watched.isNull());
        QCOMPARE(reachedOnRemains, 0);
        QVERIFY2(toolkit::MessageLog::shown().isEmpty(), qPrintable(toolkit::MessageLog::shown().join(u'/')));
    }

    // A chapter chosen in the chapter box of the unlocked window, a word of the
    // question double- and triple-clicked, New (which empties the question fields
    // under that selection), a question typed and saved, Exit: many times over,
    // since what a freed block holds when the window goes depends on what the heap
    // handed out since.
    void contentsCommandsOnAChapterGoneOrEmpty_data()
    {
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<QString>("button");
        // The answer to a resume question, should one be asked.
        QTest::addColumn<bool>("yes");
        const QString gone = QStringLiteral("Gone Chapter");
        const QString empty = QStringLiteral("Empty Chapter");
        QTest::newRow("gone, Resume Test, Yes") << gone << false << "cmdReLoad" << true;
        QTest::newRow("gone, Resume Test, No") << gone << false << "cmdReLoad" << false;
        QTest::newRow("gone, Reload These Questions Only") << gone << false << "cmdMistakes" << true;
        QTest::newRow("gone, Load Elephant") << gone << false << "PushButton2" << true;
        QTest::newRow("empty declined, Resume Test, Yes") << empty << true << "cmdReLoad" << true;
        QTest::newRow("empty declined, Resume Test, No") << empty << true << "cmdReLoad" << false;
        QTest::newRow("empty declined, Reload These Questions Only") << empty << true << "cmdMistakes" << true;
        QTest::newRow("empty declined, Load Elephant") << empty << true << "PushButton2" << true;
    }
    void contentsCommandsOnAChapterGoneOrEmpty()
    {
        QFETCH(QString, chapter);
        QFETCH(bool, exists);
        QFETCH(QString, button);
        QFETCH(bool, yes);
        std::shared_ptr<db::Connection> conn = testsupport::openDatabase(*app);
        if (exists)
            QVERIFY(conn->exec(QStringLiteral("insert into Chapters (Chapter) values (?)"), {chapter}));
        QVERIFY(conn->exec(QStringLiteral("update Settings1 set Chapter = ?"), {chapter}));
        const QString settingsBefore =
            testsupport::scalar(*conn, QStringLiteral("select Chapter || '|' || Correct || '|' || Total from Settings1"));

        frmContents* contents = frmContents::ref();
        contents->showWindow();
        QApplication::setActiveWindow(contents);
        QVERIFY(QTest::qWaitForWindowActive(contents));
        QCOMPARE(contents->txtK->text(), chapter);

        if (exists)
            toolkit::MessageLog::answer(false);   // no questions to add
        toolkit::MessageLog::answer(yes);         // the resume, should it be asked
        toolkit::MessageLog::whileShown(runTheBoxLoop);
        auto* pressed = contents->findChild<toolkit::PushButton*>(button);
        QVERIFY(pressed);
        click(pressed);
        QTest::qWait(50);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // Back in the table of contents, with no question window left behind and
        // no command carried out on the window that was leaving.
        QVERIFY(!frmMain::isOpen());
        QVERIFY(contents->isVisible());
        const QString opening = exists
            ? QStringLiteral("There are no questions in Chapter %1, would you like to add some?").arg(chapter)
            : QStringLiteral("There is no chapter named %1.  Please choose a chapter from the list.").arg(chapter);
        QCOMPARE(toolkit::MessageLog::shown(), QStringList{opening});
        QCOMPARE(testsupport::quitRequests(), 0);
        QCOMPARE(testsupport::scalar(*conn, QStringLiteral("select count(*) from Mark where XX = 'X'")).toInt(), 0);
        QCOMPARE(testsupport::scalar(*conn, QStringLiteral("select Chapter || '|' || Correct || '|' || Total from Settings1")),
                 settingsBefore);

        // The program ends cleanly from there.
        toolkit::MessageLog::whileShown(nullptr);
        click(contents->cmdExit);
        QCOMPARE(testsupport::quitRequests(), 1);
        QCOMPARE(testsupport::lastQuitCode(), 0);
    }

    // The question window closed while its resume question is up (by the program's
    // end, or another window): the answer resumes nothing on the closed window.
    void aResumeAnsweredAfterItsWindowClosedResumesNothing()
    {
        std::shared_ptr<db::Connection> conn = testsupport::openDatabase(*app);
        // A question number the chapter does not hold: a resume would say so.
        QVERIFY(conn->exec(QStringLiteral("update Settings1 set Chapter = 'The Earth in Space', Total = '999'")));
        frmContents* contents = frmContents::ref();
        contents->showWindow();
        toolkit::MessageLog::answer(true);
        toolkit::MessageLog::whileShown([](const QString&) {
            if (frmMain* w = frmMain::openInstance())
                w->closeWindow();
            runTheBoxLoop(QString());
        });
        click(contents->cmdReLoad);
        QTest::qWait(20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(toolkit::MessageLog::shown(),
                 QStringList{QStringLiteral("Are you sure you would like to resume the last saved test? ")});
        QVERIFY(!frmMain::isOpen());
        QVERIFY(contents->isVisible());
        QCOMPARE(testsupport::quitRequests(), 0);
    }

    void leavingAfterANewQuestionTypedOverASelection()
    {
        std::shared_ptr<db::Connection> conn = testsupport::openDatabase(*app);
        QVERIFY(conn->exec(QStringLiteral("insert into Chapters (Chapter) values ('Zed')")));
        QVERIFY(conn->exec(QStringLiteral(
            "insert into Questions (Question, A, B, C, D, Answer, Chapter, QNUM, Call, Remember) "
            "values ('What is the zed question about?', 'Alpha', 'Beta', 'Gamma', 'Delta', 'A', 'Zed', '1', '1', 'R')")));
        frmContents::ref();
        const int rounds = 5;
        for (int round = 1; round <= rounds; ++round) {
            accessibleObjects().clear();
            frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("The Earth in Space"));
            w->showWindow();
            QApplication::setActiveWindow(w);
            QVERIFY(QTest::qWaitForWindowActive(w));
            QTest::keyClick(w, Qt::Key_U, Qt::ControlModifier);
            QCOMPARE(w->lblState->text(), QStringLiteral("Unlocked"));

            QTest::mouseClick(w->cmb1->lineEdit(), Qt::LeftButton);
            w->cmb1->lineEdit()->selectAll();
            QTest::keyClicks(w->cmb1->lineEdit(), QStringLiteral("zed"));
            QTest::keyClick(w->cmb1->lineEdit(), Qt::Key_Return);
            QCOMPARE(w->txtQuestion->text(), QStringLiteral("What is the zed question about?"));

            QWidget* question = w->txtQuestion->viewport();
            const QPoint word = wordPoint(w->txtQuestion, QStringLiteral("zed"));
            QTest::mouseDClick(question, Qt::LeftButton, {}, word);
            QCOMPARE(w->txtQuestion->textCursor().selectedText(), QStringLiteral("zed"));
            QTest::mouseDClick(question, Qt::LeftButton, {}, word);
            QTest::mouseClick(question, Qt::LeftButton, {}, word);
            QCOMPARE(w->txtQuestion->textCursor().selectedText(), w->txtQuestion->text());

            click(w->cmdNew);
            QCOMPARE(w->lblState->text(), QStringLiteral("New"));
            const QString typed = QStringLiteral("Which is second %1?").arg(round);
            QTest::keyClicks(w->txtQuestion, typed);
            const QStringList choices{QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third"),
                                      QStringLiteral("fourth")};
            QTextEdit* fields[] = {w->txtA, w->txtB, w->txtC, w->txtD};
            for (int i = 0; i < 4; ++i) {
                QTest::mouseClick(fields[i]->viewport(), Qt::LeftButton);
                QTest::keyClicks(fields[i], choices.at(i));
            }
            QTest::keyClicks(w->txtAnswer, QStringLiteral("B"));
            click(w->cmdSave);
            QCOMPARE(w->lblState->text(), QStringLiteral("Unlocked"));
            // Qt built the search field's interface when the typing took it away.
            QVERIFY(accessibleObjects().contains(w->txtInput));

            QPointer<frmMain> watched(w);
            click(w->cmdExit);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(watched.isNull());
            QCOMPARE(testsupport::scalar(*conn, QStringLiteral(
                         "select Question || '|' || A || '|' || B || '|' || C || '|' || D || '|' || Answer "
                         "from Questions where Chapter = 'Zed' order by rowid desc limit 1")),
                     typed + u'|' + choices.join(u'|') + QStringLiteral("|B"));
        }
        QCOMPARE(testsupport::scalar(*conn, QStringLiteral("select count(*) from Questions where Chapter = 'Zed'")).toInt(),
                 rounds + 1);
        QVERIFY2(toolkit::MessageLog::shown().isEmpty(), qPrintable(toolkit::MessageLog::shown().join(u'/')));
    }
};

QTEST_MAIN(TestWindowTeardown)
#include "test_window_teardown.moc"
