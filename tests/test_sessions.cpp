// Saved tests and resuming: a save copies the set into Clone in one transaction and
// leaves the window where it stood; the panel lists, loads and deletes saved tests
// by their number; a loaded test keeps its answered positions; the last session
// resumes on its question with position, marker and progress bar in step.
#include "contents/frmcontents.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "question_window/frmmain.h"
#include "rules/savedtests.h"
#include "testsupport.h"
#include "toolkit/dialogs.h"

#include <QtTest>

namespace {

using testsupport::scalar;
using toolkit::MessageLog;

const QString kChapter = QStringLiteral("Minerals");
const QString kDone = QStringLiteral("Done");
const QString kNotInSet =
    QStringLiteral("The question you stopped at is no longer in this set; the test starts at its first question.");

int count(db::Connection& conn, const QString& sql, const QVariantList& params = {})
{
    return scalar(conn, sql, params).toInt();
}

int chapterSize(db::Connection& conn, const QString& chapter = kChapter)
{
    return count(conn, QStringLiteral("select count(*) from Questions where Chapter = ?"), {chapter});
}

// A timer the window started runs now, as the event loop would run it.
void settle(frmMain* w) { testsupport::settleTimers(w); }

// The student clicks the right or a wrong letter (the stored mode checks and
// answers at once).
void answer(frmMain* w, bool right) { testsupport::answerQuestion(w, right); }

void next(frmMain* w, int times = 1)
{
    for (int i = 0; i < times; ++i) {
        w->cmdNext->press();
        settle(w);
    }
}

QStringList counters(frmMain* w)
{
    return {w->txtCorrect->text(), w->txtIncorrect->text(), w->txtCount1->text(), w->txtScore->text()};
}

// The window's position, its marker cursor and its set name one question.
void verifyInStep(frmMain* w, int position)
{
    QCOMPARE(w->txtSet->text(), QString::number(position));
    QCOMPARE(w->rs->position(), position - 1);
    QCOMPARE(w->wq->field(QStringLiteral("ID")), QString::number(position));
    QCOMPARE(w->ProgressBar1->value(), position);
    QCOMPARE(w->txtQuestion->text(), w->rs->field(QStringLiteral("Question")));
}

void save(frmMain* w)
{
    MessageLog::clear();
    w->cmdClone->press();
    QCOMPARE(MessageLog::shown(), QStringList{kDone});
}

QStringList listRows(frmMain* w)
{
    QStringList rows;
    for (int i = 0; i < w->List2->count(); ++i)
        rows << w->List2->cell(i, 0);
    return rows;
}

// Opens the panel and chooses the saved test with this number.
void choose(frmMain* w, const QString& number)
{
    w->cmdRecall->press();
    const int row = listRows(w).indexOf(number);
    QVERIFY2(row >= 0, qPrintable(number));
    w->List2->setCurrentRow(row);
    QCOMPARE(w->txtID->text(), number);
}

void load(frmMain* w, const QString& number)
{
    choose(w, number);
    QVERIFY(w->cmdLoad->isEnabled());
    MessageLog::answer(true);
    w->cmdLoad->press();
    QCOMPARE(MessageLog::pendingAnswers(), 0);
}

bool panelOpen(frmMain* w)
{
    return !w->CanRecall->isHidden() && w->GroupBox14->isHidden() && !w->cmdRecall->isEnabled()
        && !w->cmdClone->isEnabled();
}

// The saved tests' numbers and their row counts, in the order they lie in Clone.
QList<QPair<QString, int>> savedTests(db::Connection& conn)
{
    QList<QPair<QString, int>> tests;
    const db::RecordSetPtr rows = conn.select(
        QStringLiteral("select Bookmark, count(*) as n from Clone group by Bookmark order by min(rowid)"));
    for (; rows && !rows->eof(); rows->moveNext())
        tests.append({rows->field(QStringLiteral("Bookmark")), rows->field(QStringLiteral("n")).toInt()});
    return tests;
}

void recordSession(db::Connection& conn, const QString& chapter, const QString& total)
{
    QVERIFY(conn.exec(QStringLiteral("update Settings1 set Correct='3', Incorrect='1', Score='75', Count='5', "
                                     "Total=?, Chapter=?"),
                      {total, chapter}));
}

} // namespace

class TestSessions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testsupport::init(); }
    void cleanup()
    {
        testsupport::closeAllWindows();
        MessageLog::clear();
    }

    // The student saves in the middle of a test, loads the copy, answers, leaves and
    // resumes through the table of contents' "Resume Test".
    void saveLoadAnswerExitResume()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const int size = chapterSize(*conn);
        frmMain* w = testsupport::openQuestionWindowOn(kChapter);
        verifyInStep(w, 1);   // the progress bar names the first position at opening too

        answer(w, true);
        next(w, 2);
        verifyInStep(w, 3);
        save(w);

        // The window stays on its question, position and marker.
        verifyInStep(w, 3);
        QCOMPARE(w->lblB->text(), QStringLiteral("3"));
        QCOMPARE(w->txtCloneNum->text(), QStringLiteral("1"));
        QCOMPARE(savedTests(*conn), (QList<QPair<QString, int>>{{QStringLiteral("1"), size}}));
        // Every question in the set's order, with the session's counters and start and
        // the marker of its position.
        QCOMPARE(scalar(*conn, QStringLiteral("select group_concat(QNUM) from (select QNUM from Clone order by rowid)")),
                 scalar(*conn, QStringLiteral("select group_concat(QNUM) from (select QNUM from Questions "
                                              "where Chapter = ? order by rowid)"),
                        {kChapter}));
        QCOMPARE(count(*conn, QStringLiteral("select count(*) from Clone where Right='1' and Wrong='0' and "
                                             "Score='100' and Date=? and Time=? and Chapter=?"),
                       {w->lblDate->text(), w->lblTime->text(), kChapter}),
                 size);
        QCOMPARE(scalar(*conn, QStringLiteral("select group_concat(rowid) from Clone where XX='X'")),
                 scalar(*conn, QStringLiteral("select min(rowid) from Clone")));

        // Listed, chosen, declined, then loaded.
        w->cmdRecall->press();
        QVERIFY(panelOpen(w));
        QCOMPARE(listRows(w), QStringList{QStringLiteral("1")});
        QCOMPARE(w->List2->cell(0, 3), kChapter);
        QCOMPARE(w->List2->cell(0, 4), QStringLiteral("100"));
        QVERIFY(!w->cmdLoad->isEnabled());
        w->List2->setCurrentRow(0);
        QVERIFY(w->cmdLoad->isEnabled() && w->cmdDelete2->isEnabled());
        QCOMPARE(w->txtChapter2->text(), kChapter);
        MessageLog::answer(false);
        w->cmdLoad->press();
        QCOMPARE(MessageLog::last(), QStringLiteral("Are you sure you would like to resume Saved Session 1? "));
        QVERIFY(panelOpen(w));
        QCOMPARE(w->rs->table(), QStringLiteral("Questions"));

        const int bankAnswers = count(*conn, QStringLiteral("select count(*) from Questions where Snoop<>''"));
        MessageLog::answer(true);
        w->List2_DoubleClick();
        QVERIFY(!panelOpen(w) && w->CanRecall->isHidden() && !w->Canvas1->isHidden());
        QCOMPARE(w->rs->table(), QStringLiteral("Clone"));
        QCOMPARE(w->txtCloneTell->text(), QStringLiteral("Clone"));
        verifyInStep(w, 1);
        QCOMPARE(counters(w), (QStringList{"1", "0", "1", "100"}));

        // The position answered before the save is not counted again; the next one is.
        QCOMPARE(w->lblX->text(), QStringLiteral("X"));
        answer(w, true);
        QCOMPARE(counters(w), (QStringList{"1", "0", "1", "100"}));
        next(w);
        QCOMPARE(w->lblX->text(), QString());
        answer(w, false);
        QCOMPARE(counters(w), (QStringList{"1", "1", "2", "50"}));
        // Answering a saved test writes its own rows, not the bank's.
        QCOMPARE(count(*conn, QStringLiteral("select count(*) from Questions where Snoop<>''")), bankAnswers);
        QCOMPARE(count(*conn, QStringLiteral("select count(*) from Clone where Snoop<>''")), 2);
        const QString stoppedAt = w->txtQNUM->text();

        w->cmdExit->press();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmMain::isOpen());
        QCOMPARE(scalar(*conn, QStringLiteral("select Chapter || '/' || Total from Settings1")),
                 kChapter + QLatin1Char('/') + stoppedAt);

        MessageLog::clear();
        MessageLog::answer(true);
        frmContents::openInstance()->cmdReLoad->press();
        QCOMPARE(MessageLog::shown(),
                 QStringList{QStringLiteral("Are you sure you would like to resume the last saved test? ")});
        w = frmMain::openInstance();
        QVERIFY(w);
        QCOMPARE(w->txtK->text(), kChapter);
        QCOMPARE(w->rs->table(), QStringLiteral("Questions"));
        QCOMPARE(w->txtQNUM->text(), stoppedAt);
        verifyInStep(w, 2);
        // The session goes on as one count: both questions answered in the saved
        // test stay answered in the chapter's own rows and count nothing again.
        QCOMPARE(w->lblX->text(), QStringLiteral("X"));
        QCOMPARE(counters(w), (QStringList{"1", "1", "2", "50"}));
        answer(w, true);
        QCOMPARE(counters(w), (QStringList{"1", "1", "2", "50"}));
        QCOMPARE(scalar(*conn, QStringLiteral("select group_concat(ID) from (select ID from Mark where XX='X' "
                                              "order by CAST(ID AS INTEGER))")),
                 QStringLiteral("1,2"));
        next(w);
        QCOMPARE(w->lblX->text(), QString());
        answer(w, true);
        QCOMPARE(counters(w), (QStringList{"2", "1", "3", "66"}));
    }

    void numbering_data()
    {
        QTest::addColumn<QStringList>("present");   // saved tests in table order
        QTest::addColumn<int>("expected");
        QTest::newRow("none") << QStringList{} << 1;
        QTest::newRow("1, 2, 3") << QStringList{"1", "2", "3"} << 4;
        QTest::newRow("3 deleted") << QStringList{"1", "2"} << 3;
        QTest::newRow("only 2 deleted") << QStringList{"1", "3"} << 4;
        QTest::newRow("newest not last") << QStringList{"3", "1"} << 4;
        QTest::newRow("two digits") << QStringList{"9", "10"} << 11;
        QTest::newRow("no number") << QStringList{"abc"} << 1;
        QTest::newRow("empty") << QStringList{""} << 1;
        QTest::newRow("no number after a number") << QStringList{"2", "x"} << 3;
    }
    void numbering()
    {
        QFETCH(QStringList, present);
        QFETCH(int, expected);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        for (const QString& number : present)
            for (int row = 0; row < 2; ++row)
                QVERIFY(conn->exec(QStringLiteral("insert into Clone (Bookmark, Chapter) values (?, 'Minerals')"),
                                   {number}));
        const int before = count(*conn, QStringLiteral("select count(*) from Clone"));
        frmMain* w = testsupport::openQuestionWindowOn(kChapter);
        save(w);
        QCOMPARE(w->txtCloneNum->text(), QString::number(expected));
        QCOMPARE(count(*conn, QStringLiteral("select count(*) from Clone where Bookmark = ?"), {QString::number(expected)}),
                 chapterSize(*conn));
        QCOMPARE(count(*conn, QStringLiteral("select count(*) from Clone")), before + chapterSize(*conn));
    }

    // Finding a question of a set by its number: the first position whose number is
    // exactly the text, 0 when none is; the set itself stays where it stood.
    void findPosition_data()
    {
        QTest::addColumn<QString>("bookmark");
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("expected");
        QTest::newRow("first of two alike") << "T" << "3" << 1;
        QTest::newRow("in the middle") << "T" << "1" << 2;
        QTest::newRow("the last") << "T" << "10" << 4;
        QTest::newRow("only the whole text") << "T" << "0" << 0;
        QTest::newRow("a blank is no match") << "T" << "1 " << 0;
        QTest::newRow("empty set") << "none" << "1" << 0;
    }
    void findPosition()
    {
        QFETCH(QString, bookmark);
        QFETCH(QString, number);
        QFETCH(int, expected);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        for (const char* qnum : {"3", "1", "3", "10"})
            QVERIFY(conn->exec(QStringLiteral("insert into Clone (Bookmark, QNUM) values ('T', ?)"),
                               {QString::fromLatin1(qnum)}));
        const db::RecordSetPtr set = conn->select(QStringLiteral("select * from Clone where Bookmark = ?"), {bookmark});
        QVERIFY(set);
        set->moveTo(1);
        const int standing = set->position();
        QCOMPARE(sessions::findPosition(*set, QStringLiteral("QNUM"), number), std::optional<int>(expected));
        QCOMPARE(set->position(), standing);
    }

    // A test over the whole bank keeps every question's own chapter.
    void wholeBankKeepsEachChapter()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("All"));
        next(w, 4);
        save(w);
        verifyInStep(w, 5);
        QCOMPARE(scalar(*conn, QStringLiteral("select group_concat(Chapter, '|') from (select Chapter from Clone order by rowid)")),
                 scalar(*conn, QStringLiteral("select group_concat(Chapter, '|') from (select Chapter from Questions order by rowid)")));
        QCOMPARE(count(*conn, QStringLiteral("select count(*) from Clone where XX<>''")), 0);
    }

    void deleteOne()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const int size = chapterSize(*conn);
        frmMain* w = testsupport::openQuestionWindowOn(kChapter);
        save(w);
        save(w);
        save(w);

        choose(w, QStringLiteral("2"));
        MessageLog::answer(false);
        w->cmdDelete2->press();
        QCOMPARE(MessageLog::last(), QStringLiteral("Do you really want to delete Session ID 2? "));
        QCOMPARE(savedTests(*conn).size(), 3);

        MessageLog::answer(true);
        w->cmdDelete2->press();
        QCOMPARE(savedTests(*conn), (QList<QPair<QString, int>>{{"1", size}, {"3", size}}));
        QCOMPARE(listRows(w), (QStringList{"1", "3"}));
        QVERIFY(panelOpen(w));
        // Nothing is chosen until the student chooses another test.
        QVERIFY(!w->cmdLoad->isEnabled() && !w->cmdDelete2->isEnabled());
        w->List2->setCurrentRow(1);
        QVERIFY(w->cmdLoad->isEnabled() && w->cmdDelete2->isEnabled());
        QCOMPARE(w->txtID->text(), QStringLiteral("3"));

        // Only test 2 deleted: the next test follows the newest.
        w->cmdCancel2->press();
        save(w);
        QCOMPARE(w->txtCloneNum->text(), QStringLiteral("4"));
        // The newest deleted: its number is free again.
        choose(w, QStringLiteral("4"));
        MessageLog::answer(true);
        w->cmdDelete2->press();
        w->cmdCancel2->press();
        save(w);
        QCOMPARE(w->txtCloneNum->text(), QStringLiteral("4"));
        QCOMPARE(savedTests(*conn), (QList<QPair<QString, int>>{{"1", size}, {"3", size}, {"4", size}}));
    }

    // The number is compared whole: deleting test 1 leaves test 11.
    void deleteNamesExactlyOneTest()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        QVERIFY(conn->exec(QStringLiteral("insert into Clone (Bookmark, Chapter) values ('11', 'Minerals')")));
        QVERIFY(conn->exec(QStringLiteral("insert into Clone (Bookmark, Chapter) values ('1', 'Minerals')")));
        frmMain* w = testsupport::openQuestionWindowOn(kChapter);
        choose(w, QStringLiteral("1"));
        MessageLog::answer(true);
        w->cmdDelete2->press();
        QCOMPARE(savedTests(*conn), (QList<QPair<QString, int>>{{"11", 1}}));
    }

    // Deleting the test on show (alone or with all the others) puts the window back
    // on the questions of its key.
    void deletingTheLoadedTest_data()
    {
        QTest::addColumn<bool>("all");
        QTest::newRow("delete") << false;
        QTest::newRow("delete all") << true;
    }
    void deletingTheLoadedTest()
    {
        QFETCH(bool, all);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        frmMain* w = testsupport::openQuestionWindowOn(kChapter);
        const QString first = w->txtQuestion->text();
        save(w);
        save(w);
        load(w, QStringLiteral("2"));
        next(w, 2);
        QCOMPARE(w->rs->table(), QStringLiteral("Clone"));

        choose(w, QStringLiteral("2"));
        if (all) {
            MessageLog::answer(false);
            w->cmdDeleteAll->press();
            QCOMPARE(MessageLog::last(), QStringLiteral("Do you really want to delete all save Sessions? "));
            QCOMPARE(savedTests(*conn).size(), 2);
        }
        MessageLog::answer(true);
        (all ? w->cmdDeleteAll : w->cmdDelete2)->press();
        QCOMPARE(savedTests(*conn).size(), all ? 0 : 1);
        QCOMPARE(listRows(w), all ? QStringList{} : QStringList{"1"});
        QCOMPARE(w->txtID->text(), QString());
        QCOMPARE(w->txtChapter2->text(), QString());
        QVERIFY(!w->cmdLoad->isEnabled() && !w->cmdDelete2->isEnabled());

        w->cmdCancel2->press();
        QCOMPARE(w->rs->table(), QStringLiteral("Questions"));
        QCOMPARE(w->txtCloneTell->text(), QString());
        QCOMPARE(w->txtQuestion->text(), first);
        verifyInStep(w, 1);
    }

    // Deleting another test leaves the loaded one on show.
    void deletingAnotherTestKeepsTheLoadedOne()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        frmMain* w = testsupport::openQuestionWindowOn(kChapter);
        save(w);
        save(w);
        load(w, QStringLiteral("1"));
        next(w);
        choose(w, QStringLiteral("2"));
        MessageLog::answer(true);
        w->cmdDelete2->press();
        QCOMPARE(w->rs->table(), QStringLiteral("Clone"));
        QCOMPARE(w->txtCloneTell->text(), QStringLiteral("Clone"));
        verifyInStep(w, 2);
    }

    // Loading a saved test again resumes it as it was saved: its counters come back,
    // and with them only the positions it holds as answered, so that every answer
    // given after the load counts once, and Exit records what the score box says.
    // The student's clicks throughout.
    void loadingATestAgainResumesItAsSaved_data()
    {
        QTest::addColumn<bool>("answeredBeforeSave");   // position 1, right
        QTest::addColumn<bool>("anotherBetween");       // test 2 loaded before test 1 again
        QTest::addColumn<QStringList>("saved");         // the counters of test 1
        QTest::addColumn<QStringList>("atExit");        // after positions 1 and 2 right
        const QStringList none{"0", "0", "0", "0"};
        QTest::newRow("the same test again") << false << false << none << QStringList{"2", "0", "2", "100"};
        QTest::newRow("another test loaded between") << false << true << none << QStringList{"2", "0", "2", "100"};
        QTest::newRow("a test saved with an answered position")
            << true << false << QStringList{"1", "0", "1", "100"} << QStringList{"2", "0", "2", "100"};
    }
    void loadingATestAgainResumesItAsSaved()
    {
        QFETCH(bool, answeredBeforeSave);
        QFETCH(bool, anotherBetween);
        QFETCH(QStringList, saved);
        QFETCH(QStringList, atExit);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("The Earth in Space"));
        auto click = [w](QWidget* control) {
            testsupport::clickWhereItStands(w, control);
            settle(w);
        };
        auto loadByClicks = [&](const QString& number) {
            click(w->cmdRecall);
            QVERIFY(panelOpen(w));
            testsupport::clickRow(w->List2, number);
            QCOMPARE(w->txtID->text(), number);
            MessageLog::clear();
            MessageLog::answer(true);
            click(w->cmdLoad);
            QCOMPARE(MessageLog::shown(),
                     QStringList{QStringLiteral("Are you sure you would like to resume Saved Session ") + number
                                 + QStringLiteral("? ")});
            QVERIFY(w->CanRecall->isHidden());
            QCOMPARE(w->rs->table(), QStringLiteral("Clone"));
            verifyInStep(w, 1);
        };
        auto markedPositions = [&conn] {
            return scalar(*conn, QStringLiteral("select group_concat(ID, ',') from "
                                                "(select ID from Mark where XX<>'' order by CAST(ID AS INTEGER))"));
        };
        const QString heldBySave = answeredBeforeSave ? QStringLiteral("1") : QString();

        if (answeredBeforeSave)
            answer(w, true);
        for (int i = 0; i < (anotherBetween ? 2 : 1); ++i) {
            MessageLog::clear();
            click(w->cmdClone);
            QCOMPARE(MessageLog::shown(), QStringList{kDone});
        }

        loadByClicks(QStringLiteral("1"));
        QCOMPARE(counters(w), saved);
        QCOMPARE(markedPositions(), heldBySave);
        answer(w, true);
        click(w->cmdNext);
        verifyInStep(w, 2);
        answer(w, false);
        QCOMPARE(markedPositions(), QStringLiteral("1,2"));
        QVERIFY(counters(w) != saved);

        if (anotherBetween)
            loadByClicks(QStringLiteral("2"));
        loadByClicks(QStringLiteral("1"));
        // The score box and the markers tell the same story: the saved test's.
        QCOMPARE(counters(w), saved);
        QCOMPARE(markedPositions(), heldBySave);
        QCOMPARE(w->lblX->text(), heldBySave.isEmpty() ? QString() : QStringLiteral("X"));

        // Position 1 counts unless the saved test holds it; position 2 counts.
        answer(w, true);
        click(w->cmdNext);
        verifyInStep(w, 2);
        answer(w, true);
        QCOMPARE(counters(w), atExit);

        click(w->cmdExit);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmMain::isOpen());
        QCOMPARE(scalar(*conn, QStringLiteral("select Correct || '/' || Incorrect || '/' || Count || '/' || Score "
                                              "from Settings1")),
                 (QStringList{atExit[0], atExit[1], atExit[2], atExit[3]}.join(QLatin1Char('/'))));
    }

    // A row the database refuses half-way leaves no part of the saved test, and
    // "Done" is not said.
    void refusedRowLeavesNoPartialTest()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        QVERIFY(conn->exec(QStringLiteral("create trigger refuse before insert on Clone when NEW.QNUM = '5' "
                                          "begin select raise(abort, 'refused'); end")));
        frmMain* w = testsupport::openQuestionWindowOn(kChapter);
        next(w);
        MessageLog::clear();
        w->cmdClone->press();
        QCOMPARE(MessageLog::shown().size(), 1);
        QVERIFY2(MessageLog::last().startsWith(QStringLiteral("The saved test could not be saved: refused")),
                 qPrintable(MessageLog::last()));
        QCOMPARE(count(*conn, QStringLiteral("select count(*) from Clone")), 0);
        verifyInStep(w, 2);

        QVERIFY(conn->exec(QStringLiteral("drop trigger refuse")));
        save(w);
        QCOMPARE(w->txtCloneNum->text(), QStringLiteral("1"));
        QCOMPARE(count(*conn, QStringLiteral("select count(*) from Clone")), chapterSize(*conn));
    }

    void resume_data()
    {
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<QString>("total");
        QTest::addColumn<bool>("deleteIt");   // the recorded question is deleted before the resume
        QTest::addColumn<bool>("found");
        QTest::newRow("whole bank") << "All" << "57" << false << true;
        QTest::newRow("chapter") << kChapter << "12" << false << true;
        QTest::newRow("first question") << kChapter << "1" << false << true;
        QTest::newRow("question deleted") << kChapter << "12" << true << false;
        QTest::newRow("whole bank, question deleted") << "All" << "57" << true << false;
        QTest::newRow("no position recorded") << kChapter << "" << false << false;
    }
    void resume()
    {
        QFETCH(QString, chapter);
        QFETCH(QString, total);
        QFETCH(bool, deleteIt);
        QFETCH(bool, found);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        recordSession(*conn, chapter, total);
        const bool wholeBank = chapter == QLatin1String("All");
        const QString column = wholeBank ? QStringLiteral("Call") : QStringLiteral("QNUM");
        const QString scope = wholeBank ? QString() : QStringLiteral(" and Chapter = '%1'").arg(chapter);
        if (deleteIt)
            QVERIFY(conn->exec(QStringLiteral("delete from Questions where %1 = ?%2").arg(column, scope), {total}));
        const int position = found ? count(*conn, QStringLiteral("select count(*) from Questions where rowid <= "
                                                                 "(select rowid from Questions where %1 = ?%2)%2")
                                                      .arg(column, scope),
                                           {total})
                                   : 1;

        // The table of contents as Exit leaves it: its key is the recorded chapter.
        frmContents* contents = frmContents::ref();
        contents->GetScore();
        MessageLog::clear();
        MessageLog::answer(true);
        contents->cmdReLoad->press();
        frmMain* w = frmMain::openInstance();
        QVERIFY(w);
        QCOMPARE(w->txtK->text(), chapter);
        QCOMPARE(w->rs->rowCount(),
                 count(*conn, QStringLiteral("select count(*) from Questions where 1%1").arg(scope)));
        verifyInStep(w, position);
        if (found)
            QCOMPARE(w->rs->field(column), total);
        QCOMPARE(MessageLog::shown().contains(kNotInSet), !found);
        QCOMPARE(counters(w), (QStringList{"3", "1", "5", "75"}));

        // The answer marks the position on show, and counts on from the record.
        answer(w, true);
        QCOMPARE(scalar(*conn, QStringLiteral("select group_concat(ID) from Mark where XX='X'")),
                 QString::number(position));
        QCOMPARE(counters(w), (QStringList{"4", "1", "6", "80"}));
    }

    // The recorded chapter has no questions any more (all deleted, or the name is
    // no chapter's): the window resumes onto an empty set, and its progress bar
    // stands empty at 0 instead of turning into a busy indicator.
    void resumeOntoAnEmptySet_data()
    {
        QTest::addColumn<QString>("chapter");
        QTest::newRow("chapter emptied") << kChapter;
        QTest::newRow("no such chapter") << QStringLiteral("Moons of Neptune");
    }
    void resumeOntoAnEmptySet()
    {
        QFETCH(QString, chapter);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        recordSession(*conn, chapter, QStringLiteral("4"));

        // The student picks another chapter in the table of contents, then resumes.
        frmContents* contents = frmContents::ref();
        contents->showWindow();
        contents->GetScore();
        const QList<QListWidgetItem*> other = contents->List1->findItems(QStringLiteral("Plate Tectonics"), Qt::MatchExactly);
        QVERIFY(!other.isEmpty());
        QTest::mouseClick(contents->List1->viewport(), Qt::LeftButton, {},
                          contents->List1->visualItemRect(other.first()).center());
        QCOMPARE(contents->txtK->text(), QStringLiteral("Plate Tectonics"));
        QVERIFY(conn->exec(QStringLiteral("delete from Questions where Chapter = ?"), {kChapter}));
        MessageLog::clear();
        MessageLog::answer(true);
        QTest::mouseClick(contents->cmdReLoad, Qt::LeftButton);
        frmMain* w = frmMain::openInstance();
        QVERIFY(w);
        QCOMPARE(MessageLog::pendingAnswers(), 0);
        QCOMPARE(w->txtK->text(), chapter);
        QCOMPARE(w->txtCount->text(), QStringLiteral("0"));
        QCOMPARE(counters(w), (QStringList{"3", "1", "5", "75"}));

        QCOMPARE(w->ProgressBar1->value(), 0);
        QCOMPARE(w->ProgressBar1->maximum(), 0);
        // Drawn as the same bar with room for one step and none made.
        const QImage shown = w->ProgressBar1->grab().toImage();
        w->ProgressBar1->setMaximum(1);
        w->ProgressBar1->setValue(0);
        QCOMPARE(shown, w->ProgressBar1->grab().toImage());
    }

    void resumeDeclined()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        recordSession(*conn, kChapter, QStringLiteral("4"));
        frmMain* w = testsupport::openQuestionWindowOn(kChapter);
        next(w);

        // The older resume does nothing on No.
        MessageLog::answer(false);
        w->cmdResume->press();
        QCOMPARE(MessageLog::last(), QStringLiteral("Are you sure you would like to resume the last samed test? "));
        QVERIFY(frmMain::isOpen());
        verifyInStep(w, 2);
        QCOMPARE(w->txtCorrect->text(), QStringLiteral("0"));

        // "Resume Test" declined: back to the table of contents, nothing recorded.
        MessageLog::answer(false);
        w->cmdResume2->press();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmMain::isOpen());
        QVERIFY(frmContents::isOpen());
        QCOMPARE(scalar(*conn, QStringLiteral("select Total from Settings1")), QStringLiteral("4"));
    }

    // The older loader resumes from a row of Recall by its ID and closes the panel.
    void oldLoadResumesFromRecall()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        QVERIFY(conn->exec(QStringLiteral("insert into Recall (ID, Correct, Incorrect, Score, Count, Chapter, Call, QNUM) "
                                          "values ('R1', '2', '2', '50', '4', ?, '1', '6')"),
                           {kChapter}));
        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("All"));
        w->cmdRecall->press();
        w->txtID->setText(QStringLiteral("r1"));
        w->cmdOldLoad->setEnabled(true);
        MessageLog::answer(true);
        w->cmdOldLoad->press();
        QCOMPARE(w->txtK->text(), kChapter);
        QCOMPARE(w->txtQNUM->text(), QStringLiteral("6"));
        verifyInStep(w, 6);
        QCOMPARE(counters(w), (QStringList{"2", "2", "4", "50"}));
        QVERIFY(!panelOpen(w) && w->CanRecall->isHidden() && !w->GroupBox14->isHidden());
    }

    // Pictures for a look by eye: HALVORAN_SHOTS=/folder
    void screenshots()
    {
        const QString folder = qEnvironmentVariable("HALVORAN_SHOTS");
        if (folder.isEmpty())
            QSKIP("set HALVORAN_SHOTS to save pictures of the saved-tests panel");
        testsupport::AppFolder app;
        frmMain* w = testsupport::openQuestionWindowOn(kChapter);
        w->showWindow();
        answer(w, true);
        next(w, 2);
        save(w);
        QVERIFY(testsupport::saveScreenshot(w, folder + QStringLiteral("/saved.png")));
        w->cmdRecall->press();
        w->List2->setCurrentRow(0);
        QVERIFY(testsupport::saveScreenshot(w, folder + QStringLiteral("/panel.png")));
        MessageLog::answer(true);
        w->cmdLoad->press();
        QVERIFY(testsupport::saveScreenshot(w, folder + QStringLiteral("/loaded.png")));
        next(w);
        w->cmdExit->press();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MessageLog::answer(true);
        frmContents::openInstance()->cmdReLoad->press();
        QVERIFY(testsupport::saveScreenshot(frmMain::openInstance(), folder + QStringLiteral("/resumed.png")));
    }
};

QTEST_MAIN(TestSessions)
#include "test_sessions.moc"
