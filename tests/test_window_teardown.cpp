// No handler of a window runs once its destruction has begun. The question window
// is closed every way it can go while the keyboard focus is in its search field,
// whose lost-focus handler hides the field and gives the Search button back: Qt
// moves the focus out of the field when it hides a window that is being destroyed,
// and the handler must not run on what is left of it. This test is also built and
// run under AddressSanitizer and UndefinedBehaviorSanitizer (HALVORAN_SANITIZE),
// which see a call on a window that is no longer one.
#include "contents/frmcontents.h"
#include "question_window/frmmain.h"
#include "testsupport.h"
#include "toolkit/dialogs.h"

#include <QtTest>

#include <memory>

namespace {

enum class Closing { ProgramEnd, Deleted, ContentsExit, ExitButton };

} // namespace

Q_DECLARE_METATYPE(Closing)

class TestWindowTeardown : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::AppFolder> app;

private slots:
    void initTestCase() { testsupport::init(); }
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
};

QTEST_MAIN(TestWindowTeardown)
#include "test_window_teardown.moc"
