// A continued session is one count: a question answered before "Resume Test", or in
// a saved test whose questions the bank's own rows show next, counts no second time.
// The questions are kept by question, not by position: one deleted, moved or stored
// between Exit and the resume (here by another program on the same file) is neither
// held answered wrongly nor lost. Where a count starts anew, nothing is held.
#include "contents/frmcontents.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "question_window/frmmain.h"
#include "testsupport.h"
#include "toolkit/dialogs.h"

#include <QPointer>
#include <QtTest>

#include <memory>

namespace {

using testsupport::exitByClick;
using testsupport::markedPositions;
using testsupport::scalar;
using toolkit::MessageLog;

const QString kMinerals = QStringLiteral("Minerals");
const QString kWeather = QStringLiteral("Weather");
const QString kResumeLast = QStringLiteral("Are you sure you would like to resume the last saved test? ");
const QString kExitToSee = QStringLiteral("Please exit out of chapter for changes to take effect.");

void click(frmMain* w, QWidget* control)
{
    testsupport::clickWhereItStands(w, control);
    testsupport::settleTimers(w, 3);
}

void answer(frmMain* w, bool right) { testsupport::answerQuestion(w, right, 3); }

// "Use Answer Button": the right letter's picture, then Answer.
void answerWithTheButton(frmMain* w)
{
    const QChar correct = w->txtAnswer->text().at(0).toUpper();
    toolkit::Canvas* const pictures[] = {w->radA, w->radB, w->radC, w->radD};
    click(w, pictures[qBound(0, correct.unicode() - 'A', 3)]);
    click(w, w->cmdAnswer);
}

// The student goes to the position with the navigation buttons.
void goTo(frmMain* w, int position)
{
    click(w, w->cmdFirst);
    for (int k = 1; k < position; ++k)
        click(w, w->cmdNext);
    QCOMPARE(w->txtSet->text(), QString::number(position));
}

// Right, wrong and Count, as the score box shows them.
QString scoreBox(frmMain* w)
{
    return w->txtCorrect->text() + QLatin1Char('/') + w->txtIncorrect->text() + QLatin1Char('/')
         + w->txtCount1->text();
}

QString recorded(db::Connection& conn)
{
    return scalar(conn, QStringLiteral("select Correct || '/' || Incorrect || '/' || Count from Settings1"));
}

// The item chosen in the window's menu bar, and the timers it starts run.
void chooseFromMenuBar(frmMain* w, const QString& item)
{
    testsupport::chooseFromMenuBar(w, item);
    testsupport::settleTimers(w, 3);
}

// "Resume Test" in the table of contents, Yes.
frmMain* resumeTest()
{
    frmContents* c = frmContents::openInstance();
    if (!c || !c->isVisible())
        return nullptr;
    MessageLog::clear();
    MessageLog::answer(true);
    QTest::mouseClick(c->cmdReLoad, Qt::LeftButton);
    frmMain* w = frmMain::openInstance();
    if (w)
        testsupport::settleTimers(w, 3);
    return w;
}

// The set on show saved with "CL" as the first saved test, and loaded back from the
// saved-tests panel ("R", its row, Load, Yes).
void saveAndLoadTheTest(frmMain* w)
{
    MessageLog::clear();
    click(w, w->cmdClone);
    QCOMPARE(MessageLog::shown(), QStringList{QStringLiteral("Done")});
    click(w, w->cmdRecall);
    testsupport::clickRow(w->List2, QStringLiteral("1"));
    MessageLog::answer(true);
    click(w, w->cmdLoad);
    QCOMPARE(w->rs->table(), QStringLiteral("Clone"));
}

// The student finds a question with the search: "Search", its text, Return.
void search(frmMain* w, const QString& text)
{
    click(w, w->cmdSearch);
    QVERIFY(w->txtInput->isVisible());
    QTest::mouseClick(w->txtInput, Qt::LeftButton);
    QTest::keyClicks(w->txtInput, text);
    QTest::keyClick(w->txtInput, Qt::Key_Return);
    testsupport::settleTimers(w, 3);
}

// The position in the set on show of the question with that text; 0 where it is not there.
int positionOf(frmMain* w, const QString& question)
{
    const db::RecordSetPtr walk = w->rs->cursor();
    for (int index = 0; walk && index < walk->rowCount(); ++index) {
        walk->moveTo(index);
        if (walk->field(QStringLiteral("Question")) == question)
            return index + 1;
    }
    return 0;
}

} // namespace

class TestContinuedCount : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::AppFolder> app;
    std::shared_ptr<db::Connection> conn;   // another program on the same file

private slots:
    void initTestCase() { testsupport::init(); }
    void init()
    {
        MessageLog::clear();
        app = std::make_unique<testsupport::AppFolder>();
        conn = testsupport::openDatabase(*app);
    }
    void cleanup()
    {
        MessageLog::clear();
        testsupport::closeAllWindows();
        conn.reset();
        app.reset();
    }

    // Weather's first three questions answered (right, right, wrong), Exit; what
    // another program does to the file meanwhile; Resume Test. The positions of the
    // questions answered before are marked answered, wherever they stand now; the
    // first two positions and the last one are answered again, right: a question
    // answered before counts nothing, one never answered (also one stored since in
    // the place in the file of a deleted one) counts once. Exit records one count.
    void resumeTestCountsAQuestionOnce_data()
    {
        QTest::addColumn<QString>("since");
        QTest::addColumn<QString>("marked");   // the positions marked answered after the resume
        QTest::addColumn<QString>("after");    // the score box after the three answers again
        QTest::newRow("nothing") << "" << "1,2,3" << "3/1/4";
        QTest::newRow("program closed and opened again") << "restart" << "1,2,3" << "3/1/4";
        // The second and third move up to positions 1 and 2.
        QTest::newRow("the first deleted") << "delete first" << "1,2" << "3/1/4";
        // The new question stands last.
        QTest::newRow("the second deleted, one stored") << "delete second, store" << "1,2" << "3/1/4";
        // A chapter of three at the end of the bank: its last question answered and
        // deleted, and a new one stored, which SQLite gives the deleted question's
        // place in the file.
        QTest::newRow("the deleted question's place taken") << "last of the bank" << "1,2" << "3/1/4";
        // A file made before the answered questions were kept: Exit makes the list.
        QTest::newRow("a file older than the list") << "old file" << "1,2,3" << "3/1/4";
        // A record written without the list (by a program older than it), or the
        // list of another session than the one recorded: the resume goes on from
        // the counters and holds nothing, as it always did.
        QTest::newRow("a record without the list") << "list dropped" << "" << "5/1/6";
        QTest::newRow("another session recorded") << "other session" << "" << "5/1/6";
    }
    void resumeTestCountsAQuestionOnce()
    {
        QFETCH(QString, since);
        QFETCH(QString, marked);
        QFETCH(QString, after);
        QString chapter = kWeather;
        const QString store = QStringLiteral("insert into Questions (Question, Answer, QNUM, Call, A, B, C, D, "
                                             "Chapter, FF, Remember) values (?, 'A', ?, ?, 'a', 'b', 'c', 'd', ?, "
                                             "'1', 'R')");
        if (since == QLatin1String("last of the bank")) {
            chapter = QStringLiteral("Tides");
            QVERIFY(conn->exec(QStringLiteral("insert into Chapters (Chapter) values (?)"), {chapter}));
            for (int k = 1; k <= 3; ++k)
                QVERIFY(conn->exec(store, {QStringLiteral("Tide question %1").arg(k), QString::number(k),
                                           QString::number(1000 + k), chapter}));
        }
        if (since == QLatin1String("old file"))
            QVERIFY(conn->exec(QStringLiteral("drop trigger AnsweredQuestionGone; drop table Answered; "
                                              "drop index QuestionsByCall; drop index QuestionsByQNUM; "
                                              "drop index QuestionsByText")));
        const QStringList stored = testsupport::storedQuestions(*conn, chapter);
        QVERIFY(stored.size() >= 3);

        QPointer<frmMain> w = testsupport::openChapterFromContents(chapter);
        QVERIFY(w);
        answer(w, true);
        click(w, w->cmdNext);
        answer(w, true);
        click(w, w->cmdNext);
        answer(w, false);
        QCOMPARE(scoreBox(w), QStringLiteral("2/1/3"));
        exitByClick(w);
        QVERIFY(!frmMain::isOpen());
        QCOMPARE(recorded(*conn), QStringLiteral("2/1/3"));
        QCOMPARE(markedPositions(*conn), QString());

        if (since == QLatin1String("list dropped")) {
            QVERIFY(conn->exec(QStringLiteral("drop trigger AnsweredQuestionGone; drop table Answered")));
        } else if (since == QLatin1String("other session")) {
            QVERIFY(conn->exec(QStringLiteral("update Settings1 set Time1 = '00:00:01'")));
        } else if (since == QLatin1String("restart")) {
            testsupport::closeAllWindows();
            QVERIFY(testsupport::openContents());
        } else if (since == QLatin1String("delete first")) {
            QVERIFY(conn->exec(QStringLiteral("delete from Questions where Question = ?"), {stored[0]}));
        } else if (since == QLatin1String("delete second, store")) {
            QVERIFY(conn->exec(QStringLiteral("delete from Questions where Question = ?"), {stored[1]}));
            QVERIFY(conn->exec(store, {QStringLiteral("Which cloud brings hail?"), QStringLiteral("99"),
                                       QStringLiteral("9000"), chapter}));
        } else if (since == QLatin1String("last of the bank")) {
            const qint64 last = scalar(*conn, QStringLiteral("select max(rowid) from Questions")).toLongLong();
            QCOMPARE(scalar(*conn, QStringLiteral("select Question from Questions where rowid = ?"), {last}), stored[2]);
            QVERIFY(conn->exec(QStringLiteral("delete from Questions where rowid = ?"), {last}));
            QVERIFY(conn->exec(store, {QStringLiteral("Tide question new"), QStringLiteral("4"),
                                       QStringLiteral("1004"), chapter}));
            QCOMPARE(scalar(*conn, QStringLiteral("select max(rowid) from Questions")).toLongLong(), last);
        }

        w = resumeTest();
        QVERIFY(w && w->isVisible());
        QCOMPARE(MessageLog::shown().value(0), kResumeLast);
        QCOMPARE(scoreBox(w), QStringLiteral("2/1/3"));
        QCOMPARE(markedPositions(*conn), marked);
        goTo(w, 1);
        answer(w, true);
        goTo(w, 2);
        answer(w, true);
        goTo(w, w->positionCount());
        answer(w, true);
        QCOMPARE(scoreBox(w), after);
        exitByClick(w);
        QVERIFY(!frmMain::isOpen());
        QCOMPARE(recorded(*conn), after);
    }

    // A third of the first 30 questions of one order of the whole bank answered (the
    // level 2 questions, or a random order); then the road shows them in another
    // set. Every position whose question the count holds is marked, and no other, at
    // positions of one, two and three digits alike: a marker is found by the text of
    // its position, which is neither a number nor a part of another position's text
    // ("1" and "2" are no part of "12"). A held question shows as answered and counts
    // no second time; one not answered counts once.
    void manyHeldPositionsAreMarkedAtTheirQuestions_data()
    {
        QTest::addColumn<QString>("order");   // the Questions menu's item that orders the bank first
        QTest::addColumn<QString>("road");
        QTest::newRow("level 2, then Order Questions") << "QuestionsDisplayLevel2QuestionsOnly"
                                                       << "QuestionsOrderQuestions";
        QTest::newRow("random, then Order Questions") << "QuestionsRamdomizeQuestions" << "QuestionsOrderQuestions";
        QTest::newRow("random, then a search") << "QuestionsRamdomizeQuestions" << "search";
        QTest::newRow("random, then Resume Test") << "QuestionsRamdomizeQuestions" << "resume";
    }
    void manyHeldPositionsAreMarkedAtTheirQuestions()
    {
        QFETCH(QString, order);
        QFETCH(QString, road);
        frmContents* contents = testsupport::openContents();
        QVERIFY(contents);
        QTest::mouseClick(contents->cmdLoadAll, Qt::LeftButton);
        QPointer<frmMain> w = frmMain::openInstance();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->txtK->text(), QStringLiteral("All"));
        chooseFromMenuBar(w, order);

        QSet<qint64> answered;
        click(w, w->cmdFirst);
        for (int position = 1; position <= 30; ++position) {
            if (position > 1)
                click(w, w->cmdNext);
            QCOMPARE(w->txtSet->text(), QString::number(position));
            if (position % 3 == 2) {
                answer(w, true);
                answered.insert(w->rs->rowid());
            }
        }
        QCOMPARE(answered.size(), 10);
        QCOMPARE(scoreBox(w), QStringLiteral("10/0/10"));

        if (road == QLatin1String("search")) {
            search(w, QStringLiteral("the"));
        } else if (road == QLatin1String("resume")) {
            exitByClick(w);
            w = resumeTest();
            QVERIFY(w && w->isVisible());
            QCOMPARE(MessageLog::shown(), QStringList{kResumeLast});
        } else {
            chooseFromMenuBar(w, road);
        }
        QCOMPARE(w->rs->table(), QStringLiteral("Questions"));
        QStringList held;
        QList<int> unheld;
        for (int index = 0; index < w->positionCount(); ++index) {
            if (answered.contains(w->rs->rowidAt(index)))
                held << QString::number(index + 1);
            else
                unheld << index + 1;
        }
        // Held positions of more than one digit among them.
        QVERIFY2(held.size() >= 5, qPrintable(held.join(',')));
        QVERIFY2(held.last().size() >= 2, qPrintable(held.join(',')));
        QCOMPARE(markedPositions(*conn), held.join(QLatin1Char(',')));

        const QString score = scoreBox(w);
        goTo(w, held.last().toInt());
        QCOMPARE(w->lblX->text(), QStringLiteral("X"));
        answer(w, false);
        QCOMPARE(scoreBox(w), score);
        goTo(w, unheld.first());
        QVERIFY(w->lblX->text().isEmpty());
        answer(w, true);
        QCOMPARE(w->txtCount1->text(), QString::number(score.section(QLatin1Char('/'), 2).toInt() + 1));
        QCOMPARE(MessageLog::shown(), road == QLatin1String("resume") ? QStringList{kResumeLast} : QStringList());
    }

    // Resumed twice: what was answered before the first resume is still held after
    // the second, and a count begun anew (another chapter chosen) holds nothing.
    void aResumedCountGoesOnAndANewOneStartsEmpty()
    {
        QPointer<frmMain> w = testsupport::openChapterFromContents(kMinerals);
        QVERIFY(w);
        answer(w, true);
        exitByClick(w);
        w = resumeTest();
        QVERIFY(w);
        goTo(w, 2);
        answer(w, true);
        QCOMPARE(scoreBox(w), QStringLiteral("2/0/2"));
        exitByClick(w);
        w = resumeTest();
        QVERIFY(w);
        goTo(w, 1);
        answer(w, true);
        goTo(w, 2);
        answer(w, true);
        QCOMPARE(scoreBox(w), QStringLiteral("2/0/2"));
        exitByClick(w);
        QCOMPARE(recorded(*conn), QStringLiteral("2/0/2"));

        // A chapter opened anew: a new count, in which the same questions count.
        w = testsupport::openChapterFromContents(kMinerals);
        QVERIFY(w);
        QCOMPARE(scalar(*conn, QStringLiteral("select count(*) from Mark where XX <> ''")), QStringLiteral("0"));
        answer(w, true);
        QCOMPARE(scoreBox(w), QStringLiteral("1/0/1"));
    }

    // "Use Answer Button": Answer with no letter on the first question, the second
    // answered, Exit; Resume Test, the third answered; the test saved with CL and
    // loaded back holds every question the count holds.
    void aTestSavedAfterResumeHoldsTheWholeCount()
    {
        QVERIFY(conn->exec(QStringLiteral("update Settings1 set state = 'Use Answer Button'")));
        QPointer<frmMain> w = testsupport::openChapterFromContents(kMinerals);
        QVERIFY(w);
        click(w, w->cmdAnswer);
        click(w, w->cmdNext);
        answerWithTheButton(w);
        QCOMPARE(w->txtCount1->text(), QStringLiteral("2"));
        exitByClick(w);
        w = resumeTest();
        QVERIFY(w);
        goTo(w, 1);
        click(w, w->cmdAnswer);
        goTo(w, 3);
        answerWithTheButton(w);
        QCOMPARE(w->txtCount1->text(), QStringLiteral("3"));
        saveAndLoadTheTest(w);
        QCOMPARE(w->txtCount1->text(), QStringLiteral("3"));
        exitByClick(w);
        QCOMPARE(scalar(*conn, QStringLiteral("select Count from Settings1")), QStringLiteral("3"));
    }

    // A saved test of Weather's first three questions, loaded; then the bank's own
    // rows come on show by the road. The questions answered in the test stay
    // answered there: answering the first again counts nothing, a question the test
    // did not answer counts once.
    void aSavedTestsQuestionsCountOnceInTheBanksRows_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("Order Questions") << "QuestionsOrderQuestions";
        QTest::newRow("Ramdomize Questions") << "QuestionsRamdomizeQuestions";
        QTest::newRow("Clear Question Markers") << "ClearMarkers";
        QTest::newRow("a search") << "search";
    }
    void aSavedTestsQuestionsCountOnceInTheBanksRows()
    {
        QFETCH(QString, road);
        const QStringList weather = testsupport::storedQuestions(*conn, kWeather);
        QPointer<frmMain> w = testsupport::openChapterFromContents(kWeather);
        QVERIFY(w);
        for (int k = 1; k <= 3; ++k) {
            goTo(w, k);
            answer(w, true);
        }
        saveAndLoadTheTest(w);
        QCOMPARE(scoreBox(w), QStringLiteral("3/0/3"));

        MessageLog::clear();
        if (road == QLatin1String("search"))
            search(w, weather[0]);
        else
            chooseFromMenuBar(w, road);
        if (road == QLatin1String("ClearMarkers"))
            QCOMPARE(MessageLog::shown(), QStringList{kExitToSee});
        QCOMPARE(w->rs->table(), QStringLiteral("Questions"));
        const int first = positionOf(w, weather[0]);
        QVERIFY(first > 0);
        QCOMPARE(scalar(*conn, QStringLiteral("select XX from Mark where ID = ?"), {QString::number(first)}),
                 QStringLiteral("X"));
        goTo(w, first);
        QCOMPARE(w->txtQuestion->text(), weather[0]);
        QCOMPARE(w->lblX->text(), QStringLiteral("X"));
        answer(w, false);
        QCOMPARE(scoreBox(w), QStringLiteral("3/0/3"));

        // A question of the set the test did not answer counts once.
        if (road != QLatin1String("search")) {
            const int fourth = positionOf(w, weather[3]);
            QVERIFY(fourth > 0);
            goTo(w, fourth);
            answer(w, true);
            QCOMPARE(scoreBox(w), QStringLiteral("4/0/4"));
            goTo(w, fourth);
            answer(w, true);
            QCOMPARE(scoreBox(w), QStringLiteral("4/0/4"));
        }
    }
};

QTEST_MAIN(TestContinuedCount)
#include "test_continued_count.moc"
