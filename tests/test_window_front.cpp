// The window a command of the table of contents opens is the one in front and active
// once the command has ended, also after a box the command showed on the way: the
// student goes on in it. The boxes here are real ones, on screen until the test
// clicks their buttons as the student does. The test runs twice: on the offscreen
// platform, and under a real window manager (openbox on an X server of the test's
// own, tests/support/withwindowmanager.sh), where the clicks are the X server's own
// pointer events and the window manager decides the stacking and the focus.
#include "app/app.h"
#include "app/splash.h"
#include "contents/frmcontents.h"
#include "database/connection.h"
#include "question_window/frmmain.h"
#include "testsupport.h"

#include <QMessageBox>
#include <QPointer>
#include <QProcess>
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

bool underWindowManager() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// A click of the student's on the control: under the window manager the X server's
// pointer moves there and clicks, so that the window manager sees the click as it
// sees a hand's; elsewhere Qt's own events.
void studentClick(QWidget* control)
{
    if (!underWindowManager()) {
        QTest::mouseClick(control, Qt::LeftButton);
        return;
    }
    const QPoint at = control->mapToGlobal(control->rect().center());
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                               {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                QStringLiteral("sleep"), QStringLiteral("0.1"), QStringLiteral("click"),
                                QStringLiteral("1")}),
             0);
}

// The client windows from the bottom of the stack to its top, as the window
// manager keeps them.
QList<WId> stacking()
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")});
    xprop.waitForFinished();
    const QString out = QString::fromLatin1(xprop.readAllStandardOutput());
    QList<WId> ids;
    const int hash = out.indexOf(QLatin1Char('#'));
    for (const QString& id : out.mid(hash + 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
        ids << WId(id.trimmed().toULongLong(nullptr, 16));
    return ids;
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
            // On screen, where a click can reach it.
            if (!box || !box->isVisible() || !box->button(m_button) || !box->windowHandle()
                || !box->windowHandle()->isExposed())
                return;
            m_poll.stop();
            text = box->text();
            parent = box->parentWidget();
            studentClick(box->button(m_button));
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
        studentClick(pressed);
        QTRY_VERIFY2(box.text.startsWith(said), qPrintable(box.text));

        QVERIFY(frmMain::isOpen());
        frmMain* w = frmMain::openInstance();
        QCOMPARE(w->txtK->text(), QStringLiteral("Minerals"));
        QCOMPARE(c->isVisible(), contentsStays);
        QVERIFY(w->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(w));
        QCOMPARE(QGuiApplication::focusWindow(), w->windowHandle());
        if (underWindowManager()) {
            // In front of the table of contents, on the window manager's stack.
            QTRY_VERIFY(stacking().contains(w->winId()));
            const QList<WId> stack = stacking();
            QCOMPARE(stack.last(), w->winId());
            if (contentsStays)
                QVERIFY(stack.indexOf(c->winId()) < stack.indexOf(w->winId()));
        }
    }
};

QTEST_MAIN(TestWindowFront)
#include "test_window_front.moc"
