// Writes that the file refuses, for a while (another program holds it: the sqlite3
// shell inside BEGIN EXCLUSIVE) or for good (a failing disk; a file moved or
// deleted while the program runs): each is said once, in the student's words,
// with what happens instead, and never leaves the student without a way out.
#include "contents/frmcontents.h"
#include "database/connection.h"
#include "question_window/frmmain.h"
#include "failingdisk.h"
#include "otherprogram.h"
#include "testsupport.h"
#include "toolkit/dialogs.h"
#include "toolkit/window.h"

#include <QFile>
#include <QtTest>

#include <memory>

namespace {

using testsupport::clickRow;
using testsupport::OtherProgram;
using testsupport::scalar;
using toolkit::MessageLog;

const QString kChapter = QStringLiteral("The Earth in Space");
const QString kBusyCause = QStringLiteral("another program is using the question file");
const QString kBusy = kBusyCause + QStringLiteral(". Nothing was changed; please try again in a moment");
const QString kDiskError = QStringLiteral("disk I/O error");

void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
}

int markedPositions(db::Connection& conn)
{
    return scalar(conn, QStringLiteral("select count(*) from Mark where XX<>''")).toInt();
}

int savedRows(db::Connection& conn)
{
    return scalar(conn, QStringLiteral("select count(*) from Clone")).toInt();
}

QString sessionStored(db::Connection& conn)
{
    return scalar(conn, QStringLiteral("select Correct || '|' || Incorrect || '|' || Count || '|' || Total || '|' "
                                       "|| Chapter || '|' || Date1 || '|' || Time1 from Settings1"));
}

} // namespace

class TestWriteRefusals : public testsupport::BusyFileTest {
    Q_OBJECT
    QString file() const { return app->file(QStringLiteral("QRT7B.rsd")); }

private slots:
    // Ctrl+Q with a position answered while the markers cannot be cleared: the
    // program ends all the same, so the student is told what happens instead of
    // being asked to try again; the next opening of the question window clears them.
    void quitLeavesTheMarkersToTheNextOpening_data()
    {
        QTest::addColumn<bool>("busy");
        QTest::newRow("another program holds the file") << true;
        QTest::newRow("the disk fails every write") << false;
    }
    void quitLeavesTheMarkersToTheNextOpening()
    {
        QFETCH(bool, busy);
        // Every connection the program opens goes over the disk that is to fail.
        auto disk = busy ? nullptr : std::make_unique<testsupport::FailingDisk>(app->path());
        std::shared_ptr<db::Connection> conn = testsupport::openDatabase(*app);
        frmMain* w = openChapter(kChapter);
        QVERIFY(w);
        testsupport::answerQuestion(w, true);
        QCOMPARE(markedPositions(*conn), 1);
        MessageLog::clear();

        OtherProgram other(file());
        if (busy)
            QVERIFY(other.take());
        else
            disk->fail();
        QTest::keyClick(w, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(testsupport::quitRequests(), 1);
        // The program's end, as it follows the quit request: the windows close.
        toolkit::Window::destroyAll();

        QCOMPARE(MessageLog::shown(),
                 QStringList{QStringLiteral("The position markers could not be cleared: ") + (busy ? kBusyCause : kDiskError)
                             + QStringLiteral(". They are cleared when the question window opens next; nothing of "
                                              "your work is lost.")});
        other.letGo();
        if (disk)
            disk->fail(false);
        QCOMPARE(markedPositions(*conn), 1);

        // What the message says: the next opening starts with no position answered.
        MessageLog::clear();
        frmMain* again = openChapter(kChapter);
        QVERIFY(again);
        QCOMPARE(markedPositions(*conn), 0);
        QCOMPARE(MessageLog::shown(), QStringList());
    }

    // The question file moved or deleted while the window has it open: SQLite may
    // only read it now. An answer is said as not saved in plain words, once.
    void anAnswerToAFileMovedOrDeleted_data()
    {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("moved") << false;
        QTest::newRow("deleted") << true;
    }
    void anAnswerToAFileMovedOrDeleted()
    {
        QFETCH(bool, deleted);
        frmMain* w = openChapter(kChapter);
        QVERIFY(w);
        const QString moved = app->file(QStringLiteral("QRT7B moved.rsd"));
        QVERIFY(deleted ? QFile::remove(file()) : QFile::rename(file(), moved));
        MessageLog::clear();

        testsupport::answerQuestion(w, true);

        QCOMPARE(MessageLog::shown().filter(QLatin1String("could not")),
                 QStringList{QStringLiteral("The answer could not be saved: the question file cannot be written: it "
                                            "was moved or deleted, or it or its folder is read-only")});
        if (deleted)
            return;
        // Nothing of the answer is in the file where it now lies.
        auto conn = db::Connection::open(moved);
        QVERIFY(conn);
        QCOMPARE(markedPositions(*conn), 0);
        QCOMPARE(scalar(*conn, QStringLiteral("select count(*) from Questions where Remember<>'R'")),
                 QStringLiteral("0"));
    }

    // A saved test's removal refused while another program holds the file: said
    // once (the list is not read again only to be refused again); the list and the
    // choice stay, and the same click removes it once the file is free.
    void aRefusedRemovalIsSaidOnce_data()
    {
        QTest::addColumn<bool>("all");
        QTest::newRow("Delete") << false;
        QTest::newRow("Delate All") << true;
    }
    void aRefusedRemovalIsSaidOnce()
    {
        QFETCH(bool, all);
        std::shared_ptr<db::Connection> conn = testsupport::openDatabase(*app);
        frmMain* w = openChapter(kChapter);
        QVERIFY(w);
        MessageLog::clear();
        click(w->cmdClone);
        QCOMPARE(MessageLog::shown(), QStringList{QStringLiteral("Done")});
        const int saved = savedRows(*conn);
        QVERIFY(saved > 0);
        click(w->cmdRecall);
        QVERIFY(w->CanRecall->isVisible());
        clickRow(w->List2, QStringLiteral("1"));
        QCOMPARE(w->txtID->text(), QStringLiteral("1"));
        QVERIFY(w->cmdDelete2->isEnabled());
        QPushButton* button = all ? w->cmdDeleteAll : w->cmdDelete2;
        const QString asked = all ? QStringLiteral("Do you really want to delete all save Sessions? ")
                                  : QStringLiteral("Do you really want to delete Session ID 1? ");
        MessageLog::clear();

        OtherProgram other(file());
        QVERIFY(other.take());
        MessageLog::answer(true);
        click(button);
        QCOMPARE(MessageLog::shown(),
                 (QStringList{asked, (all ? QStringLiteral("The removal of all saved sessions")
                                          : QStringLiteral("The removal of Session ID 1"))
                                         + QStringLiteral(" could not be saved: ") + kBusy}));
        QCOMPARE(testsupport::listRows(w->List2), QStringList{QStringLiteral("1")});
        QCOMPARE(w->txtID->text(), QStringLiteral("1"));
        QVERIFY(w->cmdDelete2->isEnabled());
        other.letGo();
        QCOMPARE(savedRows(*conn), saved);

        MessageLog::clear();
        MessageLog::answer(true);
        click(button);
        QCOMPARE(MessageLog::shown(), QStringList{asked});
        QCOMPARE(savedRows(*conn), 0);
        QCOMPARE(testsupport::listRows(w->List2).filter(QStringLiteral("1")), QStringList());
    }

    // A list or a copy the file refuses while another program holds it: one box, and
    // the window as it was, so that the same click does it once the file is free.
    void aRefusedListOrCopyIsSaidOnce_data()
    {
        QTest::addColumn<bool>("copy");
        QTest::newRow("the saved tests' list (R)") << false;
        QTest::newRow("the custom test's Add") << true;
    }
    void aRefusedListOrCopyIsSaidOnce()
    {
        QFETCH(bool, copy);
        std::shared_ptr<db::Connection> conn = testsupport::openDatabase(*app);
        frmMain* w = openChapter(kChapter);
        QVERIFY(w);
        const QString bank = scalar(*conn, QStringLiteral("select count(*) from Questions"));
        const QString totalShown = w->txtSqlCall->text();
        if (copy) {
            click(w->cmdTransfer);
            QVERIFY(w->grpQuorvane->isVisible());
            clickRow(w->List1, QStringLiteral("Climate"));
            QVERIFY(w->cmdAdd->isEnabled());
        } else {
            click(w->cmdClone);
        }
        MessageLog::clear();

        OtherProgram other(file());
        QVERIFY(other.take());
        click(copy ? w->cmdAdd : w->cmdRecall);
        QCOMPARE(MessageLog::shown(),
                 QStringList{(copy ? QStringLiteral("The copied question could not be saved: ")
                                   : QStringLiteral("The saved tests could not be read: "))
                             + kBusy});
        if (copy) {
            QCOMPARE(w->txtSqlCall->text(), totalShown);
        } else {
            // No empty panel with R disabled: the question is back, and R with it.
            QVERIFY(!w->CanRecall->isVisible());
            QVERIFY(w->Canvas1->isVisible());
            QVERIFY(w->cmdRecall->isEnabled());
            QVERIFY(w->cmdClone->isEnabled());
        }
        other.letGo();
        QCOMPARE(scalar(*conn, QStringLiteral("select count(*) from Questions")), bank);

        MessageLog::clear();
        click(copy ? w->cmdAdd : w->cmdRecall);
        QCOMPARE(MessageLog::shown(), QStringList());
        if (copy) {
            QCOMPARE(scalar(*conn, QStringLiteral("select count(*) from Questions")), QString::number(bank.toInt() + 1));
            QCOMPARE(w->txtSqlCall->text(), QString::number(bank.toInt() + 1));
        } else {
            QVERIFY(w->CanRecall->isVisible());
            QCOMPARE(testsupport::listRows(w->List2), QStringList{QStringLiteral("1")});
        }
    }

    // Exit on a disk that fails every write: waiting will not help, and the question
    // window has no close box. Exit says that the session could not be recorded and
    // leaves to the table of contents, which shows the session recorded before.
    void exitOnAFailingDiskSaysSoAndLeaves()
    {
        testsupport::FailingDisk disk(app->path());
        std::shared_ptr<db::Connection> conn = testsupport::openDatabase(*app);
        frmContents* contents = openContents();
        QVERIFY(contents);
        frmMain* w = openChapter(kChapter);
        QVERIFY(w);
        testsupport::answerQuestion(w, true);
        QCOMPARE(markedPositions(*conn), 1);
        const QString before = sessionStored(*conn);
        MessageLog::clear();

        disk.fail();
        click(w->cmdExit);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QCOMPARE(MessageLog::shown(),
                 QStringList{QStringLiteral("The session could not be recorded: disk I/O error. The question window "
                                            "closes without it; its position markers are cleared when it opens next.")});
        QVERIFY(disk.refusedWrites() > 0);
        QVERIFY(!frmMain::isOpen());
        QVERIFY(contents->isVisible());
        QCOMPARE(testsupport::quitRequests(), 0);
        disk.fail(false);
        QCOMPARE(sessionStored(*conn), before);
        QCOMPARE(markedPositions(*conn), 1);

        MessageLog::clear();
        QVERIFY(openChapter(kChapter));
        QCOMPARE(markedPositions(*conn), 0);
        QCOMPARE(MessageLog::shown(), QStringList());
    }
};

QTEST_MAIN(TestWriteRefusals)
#include "test_write_refusals.moc"
