// The window a command of the table of contents opens is the one in front and active
// once the command has ended, also after a box the command showed on the way: the
// student goes on in it. The boxes here are real ones, on screen until the test
// clicks their buttons as the student does.
#include "app/app.h"
#include "app/splash.h"
#include "contents/frmcontents.h"
#include "database/connection.h"
#include "question_window/frmmain.h"
#include "testsupport.h"

#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>

namespace {

frmContents* launch()
{
    startup::run();
    frmSplash* splash = frmSplash::openInstance();
    if (!splash)
        return nullptr;
    splash->cmdLaunch->press();
    return frmContents::openInstance();
}

// Answers the next box that comes on screen by a click on its button, the way the
// student does; what it said is kept.
class BoxAnswerer : public QObject {
public:
    explicit BoxAnswerer(QMessageBox::StandardButton button)
        : m_button(button)
    {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || !box->button(m_button))
                return;
            m_poll.stop();
            text = box->text();
            parent = box->parentWidget();
            QTest::mouseClick(box->button(m_button), Qt::LeftButton);
        });
        m_poll.start(20);
    }
    QString text;
    QPointer<QWidget> parent;

private:
    QMessageBox::StandardButton m_button;
    QTimer m_poll;
};

} // namespace

class TestWindowFront : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        testsupport::init();
        toolkit::MessageLog::stopScripting();
    }
    void cleanupTestCase() { toolkit::MessageLog::startScripting(); }
    void cleanup()
    {
        testsupport::closeAllWindows();
        startup::finalize();
        testsupport::resetQuits();
    }

    // Resume Test asks before it resumes, over the table of contents, which stays
    // open behind the question window; Load Elephant on a chapter without Elephant
    // Memory questions says so and shows the chapter's questions, the table of
    // contents hidden.
    void theOpenedWindowIsActiveAfterTheBox_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("said");
        QTest::addColumn<bool>("contentsStays");
        QTest::newRow("Resume Test, Yes") << "cmdReLoad" << int(QMessageBox::Yes)
                                          << "Are you sure you would like to resume the last saved test? " << true;
        QTest::newRow("Load Elephant, none there") << "PushButton2" << int(QMessageBox::Ok)
                                                   << "You have no Elephant Memory questions currently stored." << false;
    }
    void theOpenedWindowIsActiveAfterTheBox()
    {
        QFETCH(QString, button);
        QFETCH(int, answer);
        QFETCH(QString, said);
        QFETCH(bool, contentsStays);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        QVERIFY(conn->exec(QStringLiteral("update Settings1 set Chapter = 'Minerals', Total = '3'")));
        frmContents* c = launch();
        QVERIFY(c);
        QVERIFY(QTest::qWaitForWindowActive(c));

        BoxAnswerer box{QMessageBox::StandardButton(answer)};
        QWidget* pressed = c->findChild<QWidget*>(button);
        QVERIFY(pressed && pressed->isVisible() && pressed->isEnabled());
        QTest::mouseClick(pressed, Qt::LeftButton);
        QVERIFY2(box.text.startsWith(said), qPrintable(box.text));

        QVERIFY(frmMain::isOpen());
        frmMain* w = frmMain::openInstance();
        QCOMPARE(w->txtK->text(), QStringLiteral("Minerals"));
        QCOMPARE(c->isVisible(), contentsStays);
        QVERIFY(w->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(w));
        QCOMPARE(QGuiApplication::focusWindow(), w->windowHandle());
    }
};

QTEST_MAIN(TestWindowFront)
#include "test_window_front.moc"
