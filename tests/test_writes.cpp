// Writes the database refuses, as the windows meet them: the student is told what
// was not saved, nothing of the change is stored, and the window does not go on as if
// it were (an answer is not counted, a copy is not numbered in).
#include "contents/frmcontents.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "app/checkedwrites.h"
#include "question_window/frmmain.h"
#include "testsupport.h"

#include <QtTest>

#include <sqlite3.h>

namespace {

using testsupport::scalar;

const QString kChapter = QStringLiteral("The Earth in Space");
const QString kUse = QStringLiteral("Use Answer Button");
const QString kBypass = QStringLiteral("Bypass Answer Button");
const QString kTurbo = QStringLiteral("Turbo-Answer");
const QString kDontTell = QStringLiteral("Don't Tell Me How I'm Doing");

void refuse(db::Connection& conn, const QString& when)
{
    QVERIFY(conn.exec(QStringLiteral("create trigger refuse_%1 %2 begin select raise(abort, 'refused'); end")
                          .arg(qHash(when))
                          .arg(when)));
}

frmMain* openIn(db::Connection& conn, const QString& mode, const QString& key = kChapter)
{
    if (!db::writeSettings(conn, {{QStringLiteral("state"), mode}}))
        return nullptr;
    return testsupport::openQuestionWindowOn(key);
}

// The student clicks the picture of the letter; the window's timers run as the
// event loop would run them.
void choose(frmMain* w, QChar letter)
{
    testsupport::clickLetter(w, letter);
    testsupport::settleTimers(w);
}

QChar wrongLetter(frmMain* w)
{
    const QChar right = w->txtAnswer->text().at(0).toUpper();
    return right == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
}

QString marksOf(db::Connection& conn, qint64 rowid)
{
    return scalar(conn, QStringLiteral("select X || '|' || Elephant || '|' || E || '|' || Snoop || '|' || Remember "
                                       "from Questions where rowid = ?"),
                  {rowid});
}

int markedPositions(db::Connection& conn)
{
    return scalar(conn, QStringLiteral("select count(*) from Mark where XX <> ''")).toInt();
}

} // namespace

class TestWrites : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::init(); }
    void cleanup()
    {
        toolkit::MessageLog::clear();
        testsupport::closeAllWindows();
        testsupport::resetQuits();
    }

    // The marks and the position marker of one answer, refused in each answer mode.
    void aRefusedAnswerIsReportedAndNotCounted_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("refused");     // the table whose change is refused
        QTest::addColumn<bool>("pressAnswer");    // the student presses Answer after choosing
        QTest::addColumn<bool>("marksStored");    // the marks went to the file before the refusal
        QTest::newRow("use, marks refused") << kUse << "Questions" << false << false;
        QTest::newRow("use, marker refused at Answer") << kUse << "Mark" << true << true;
        QTest::newRow("bypass, marks refused") << kBypass << "Questions" << false << false;
        QTest::newRow("bypass, marker refused") << kBypass << "Mark" << false << false;
        QTest::newRow("turbo, marks refused") << kTurbo << "Questions" << false << false;
        QTest::newRow("dont tell, marker refused") << kDontTell << "Mark" << false << false;
    }
    void aRefusedAnswerIsReportedAndNotCounted()
    {
        QFETCH(QString, mode);
        QFETCH(QString, refused);
        QFETCH(bool, pressAnswer);
        QFETCH(bool, marksStored);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        frmMain* w = openIn(*conn, mode);
        QVERIFY(w && w->rs);
        const qint64 row = w->rs->rowid();
        const QString before = marksOf(*conn, row);
        const QString rememberShown = w->txtRemember->text();
        refuse(*conn, QStringLiteral("before update on ") + refused);
        toolkit::MessageLog::clear();

        choose(w, wrongLetter(w));
        if (pressAnswer)
            w->cmdAnswer2->press();

        QCOMPARE(toolkit::MessageLog::shown(), QStringList{QStringLiteral("The answer could not be saved: refused")});
        // Not counted, not shown as recorded, not moved on.
        QCOMPARE(w->txtCount1->text(), QStringLiteral("0"));
        QCOMPARE(w->txtIncorrect->text(), QStringLiteral("0"));
        QCOMPARE(w->txtCorrect->text(), QStringLiteral("0"));
        QVERIFY(w->txtSA->isHidden());
        QVERIFY(w->lblX->text().isEmpty());
        QCOMPARE(w->txtSet->text(), QStringLiteral("1"));
        QCOMPARE(w->rs->rowid(), row);
        QVERIFY(!w->QRT7B->inTransaction());
        QCOMPARE(markedPositions(*conn), 0);
        if (marksStored) {
            QCOMPARE(w->txtX->text(), QStringLiteral("X"));
        } else {
            // No verdict kept, and the choice taken back: the student may choose again.
            QCOMPARE(w->txtSA->text(), QString());
            QVERIFY(!w->optA->isChecked() && !w->optB->isChecked());
            QCOMPARE(marksOf(*conn, row), before);
            QCOMPARE(w->txtRemember->text(), rememberShown);
            QCOMPARE(w->txtX->text(), QString());
        }

        // Once the database takes it again, the same answer counts once.
        QVERIFY(conn->exec(QStringLiteral("drop trigger refuse_%1").arg(qHash("before update on " + refused))));
        toolkit::MessageLog::clear();
        if (!pressAnswer)
            choose(w, wrongLetter(w));
        if (mode == kUse)
            w->cmdAnswer2->press();
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
        QCOMPARE(w->txtCount1->text(), QStringLiteral("1"));
        QCOMPARE(w->txtIncorrect->text(), QStringLiteral("1"));
        QCOMPARE(markedPositions(*conn), 1);
        QCOMPARE(marksOf(*conn, row).section(QLatin1Char('|'), 0, 0), QStringLiteral("X"));
    }

    // Another program reads the file while the student answers: the commit is refused
    // after the busy wait. The answer is reported as not saved and never stored later;
    // the window lets go of the file, and once the other program is done the next
    // answer is stored. The wait is cut short on the window's connection.
    void anAnswerRefusedByAnotherReaderIsGivenUp_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("bypass") << kBypass;
        QTest::newRow("use, then Answer") << kUse;
    }
    void anAnswerRefusedByAnotherReaderIsGivenUp()
    {
        QFETCH(QString, mode);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        frmMain* w = openIn(*conn, mode);
        QVERIFY(w && w->rs);
        sqlite3_busy_timeout(w->QRT7B->handle(), 10);
        const qint64 row = w->rs->rowid();
        const QString before = marksOf(*conn, row);
        auto answer = [&](QChar letter) {
            choose(w, letter);
            if (mode == kUse)
                w->cmdAnswer2->press();
        };
        // Whether another window can change the file now, without waiting.
        auto anotherCanWrite = [&] {
            auto other = testsupport::openDatabase(app);
            sqlite3_busy_timeout(other->handle(), 0);
            return other->exec(QStringLiteral("update Settings1 set skin = skin"));
        };

        sqlite3* reader = nullptr;
        QCOMPARE(sqlite3_open(conn->path().toUtf8().constData(), &reader), SQLITE_OK);
        QCOMPARE(sqlite3_exec(reader, "BEGIN; SELECT count(*) FROM Questions;", nullptr, nullptr, nullptr), SQLITE_OK);
        toolkit::MessageLog::clear();

        // The marks of the choice are the first write of an answer in either mode.
        choose(w, wrongLetter(w));

        QCOMPARE(toolkit::MessageLog::shown(),
                 QStringList{QStringLiteral("The answer could not be saved: another program is using the question "
                                            "file. Nothing was changed; please try again in a moment")});
        QCOMPARE(w->txtCount1->text(), QStringLiteral("0"));
        QVERIFY(!w->QRT7B->inTransaction());
        QCOMPARE(sqlite3_exec(reader, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(reader);
        QVERIFY(anotherCanWrite());
        QCOMPARE(markedPositions(*conn), 0);
        QCOMPARE(marksOf(*conn, row), before);

        // The next answer is stored, and counted once.
        toolkit::MessageLog::clear();
        answer(wrongLetter(w));
        QVERIFY2(toolkit::MessageLog::shown().isEmpty(), qPrintable(toolkit::MessageLog::shown().join(" | ")));
        QCOMPARE(w->txtCount1->text(), QStringLiteral("1"));
        QCOMPARE(w->txtIncorrect->text(), QStringLiteral("1"));
        QCOMPARE(markedPositions(*conn), 1);
        QCOMPARE(marksOf(*conn, row).section(QLatin1Char('|'), 0, 0), QStringLiteral("X"));
        QVERIFY(!w->QRT7B->inTransaction());
        QVERIFY(anotherCanWrite());
    }

    void aRefusedSessionRecordIsReported()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const QString record = QStringLiteral("select Correct || Incorrect || Count || Chapter from Settings1");
        const QString before = scalar(*conn, record);
        frmMain* w = openIn(*conn, kBypass);
        QVERIFY(w);
        choose(w, wrongLetter(w));
        QCOMPARE(markedPositions(*conn), 1);
        refuse(*conn, QStringLiteral("before update on Settings1"));
        toolkit::MessageLog::clear();

        w->cmdExit->press();

        QCOMPARE(toolkit::MessageLog::shown(),
                 QStringList{QStringLiteral("The session could not be recorded: refused. The question window closes "
                                            "without it.")});
        QCOMPARE(scalar(*conn, record), before);
        // A refusal that is no other program holding the file will not go by
        // waiting: the window leaves without the record, and without its
        // positions answered, which the file still takes.
        QVERIFY(!frmMain::isOpen());
        QCOMPARE(markedPositions(*conn), 0);

        const QString trigger = QStringLiteral("before update on Settings1");
        QVERIFY(conn->exec(QStringLiteral("drop trigger refuse_%1").arg(qHash(trigger))));
        toolkit::MessageLog::clear();
        w = openIn(*conn, kBypass);
        QVERIFY(w);
        QCOMPARE(markedPositions(*conn), 0);
        choose(w, wrongLetter(w));
        w->cmdExit->press();
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
        QVERIFY(!frmMain::isOpen());
        QCOMPARE(scalar(*conn, QStringLiteral("select Incorrect || '|' || Count || '|' || Chapter from Settings1")),
                 QStringLiteral("1|1|") + kChapter);
        QCOMPARE(markedPositions(*conn), 0);
    }

    // The copy and the marker rows it needs are stored together: a refusal of either
    // leaves the bank as it was.
    void aRefusedCopyIsReportedAndAddsNothing_data()
    {
        QTest::addColumn<QString>("refused");
        QTest::newRow("the question") << "before insert on Questions";
        QTest::newRow("its position marker") << "before insert on Mark";
    }
    void aRefusedCopyIsReportedAndAddsNothing()
    {
        QFETCH(QString, refused);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        // As many markers as questions: the copy needs one more.
        QVERIFY(conn->exec(
            QStringLiteral("delete from Mark where cast(ID as integer) > (select count(*) from Questions)")));
        const QString questions = scalar(*conn, QStringLiteral("select count(*) from Questions"));
        QCOMPARE(scalar(*conn, QStringLiteral("select count(*) from Mark")), questions);
        frmMain* w = openIn(*conn, kUse);
        QVERIFY(w);
        refuse(*conn, refused);
        w->cmdTransfer->press();
        w->List1->setCurrentRow(1);
        const QString chapterCount = w->txtQuestionCount->text();
        toolkit::MessageLog::clear();

        w->cmdAdd->press();

        QCOMPARE(toolkit::MessageLog::shown(),
                 QStringList{QStringLiteral("The copied question could not be saved: refused")});
        QCOMPARE(scalar(*conn, QStringLiteral("select count(*) from Questions")), questions);
        QCOMPARE(scalar(*conn, QStringLiteral("select count(*) from Mark")), questions);
        QCOMPARE(w->txtQuestionCount->text(), chapterCount);
        QCOMPARE(w->txtSqlCall->text(), questions);
        QVERIFY(!w->QRT7B->inTransaction());
    }

    // A file the windows cannot use stops them at their connection, with the reason,
    // before anything is read or asked: no "no questions in this chapter", no counts.
    void anUnusableDatabaseStopsTheWindows_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("damage");   // SQL run on the file, or "read-only"
        QTest::addColumn<QString>("message");
        const QString damaged = QStringLiteral("The database QRT7B.rsd is damaged: ");
        QTest::newRow("contents, Questions without Chapter")
            << "contents" << "ALTER TABLE Questions DROP COLUMN Chapter"
            << damaged + "table Questions has no column Chapter.";
        QTest::newRow("question window, Questions without Snoop")
            << "main" << "ALTER TABLE Questions DROP COLUMN Snoop" << damaged + "table Questions has no column Snoop.";
        QTest::newRow("question window, no Questions table")
            << "main" << "DROP TABLE Questions" << damaged + "there is no table Questions.";
        QTest::newRow("question window, read-only") << "main" << "read-only"
                                                     << "Cannot open the database.  Aborting.";
    }
    void anUnusableDatabaseStopsTheWindows()
    {
        QFETCH(QString, window);
        QFETCH(QString, damage);
        QFETCH(QString, message);
        testsupport::AppFolder app;
        // The question window is opened from a table of contents that opened well.
        if (window == QLatin1String("main"))
            QVERIFY(frmContents::ref()->QRT7B);
        if (damage == QLatin1String("read-only")) {
            db::Connection::openReadOnlyForTests(true);
        } else {
            sqlite3* h = nullptr;
            QCOMPARE(sqlite3_open(app.file(QStringLiteral("QRT7B.rsd")).toUtf8().constData(), &h), SQLITE_OK);
            QCOMPARE(sqlite3_exec(h, damage.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(h);
        }
        testsupport::resetQuits();
        toolkit::MessageLog::clear();

        if (window == QLatin1String("contents")) {
            frmContents* c = frmContents::ref();
            QVERIFY(!c->QRT7B);
            QCOMPARE(c->List1->count(), 0);
            QVERIFY(c->staCount->text().isEmpty());
        } else {
            frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("Minerals"));
            QVERIFY(!w->QRT7B);
            QVERIFY(!w->rs && !w->wq);
        }
        db::Connection::openReadOnlyForTests(false);

        QCOMPARE(toolkit::MessageLog::shown(), QStringList{message});
        QCOMPARE(testsupport::quitRequests(), 1);
    }

    // Markers that cannot be cleared when a new set is shown are reported, once; the
    // set on show stays, with its markers and its question, rather than a new set
    // over markers that are not its own.
    void refusedMarkersAreReported()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        frmMain* w = openIn(*conn, kBypass);
        QVERIFY(w);
        choose(w, wrongLetter(w));
        QCOMPARE(markedPositions(*conn), 1);
        const QString count = w->txtCount->text();
        const QString question = w->txtQuestion->text();
        QVERIFY(count != scalar(*conn, QStringLiteral("select count(*) from Questions")));
        refuse(*conn, QStringLiteral("before update on Mark"));
        toolkit::MessageLog::clear();

        w->ReloadDatabase();

        QCOMPARE(toolkit::MessageLog::shown(),
                 QStringList{QStringLiteral("The position markers could not be saved: refused")});
        QCOMPARE(w->txtCount->text(), count);
        QCOMPARE(w->txtQuestion->text(), question);
        QCOMPARE(markedPositions(*conn), 1);
    }
};

QTEST_MAIN(TestWrites)
#include "test_writes.moc"
