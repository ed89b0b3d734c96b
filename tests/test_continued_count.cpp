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

#include <algorithm>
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
// Another program stores a question: its text, QNUM, Call and chapter.
const QString kStoreQuestion = QStringLiteral(
    "insert into Questions (Question, Answer, QNUM, Call, A, B, C, D, Chapter, FF, Remember) "
    "values (?, 'A', ?, ?, 'a', 'b', 'c', 'd', ?, '1', 'R')");
// A file made before the program kept the answered questions and the lookups: an
// older file, with the older lookup of the text trimmed of spaces alone.
const QString kOlderFile = QStringLiteral(
    "drop trigger AnsweredQuestionGone; drop table Answered; drop trigger SavedQuestionGone; "
    "drop table SavedAnswered; drop index CloneByQuestion; drop index QuestionsByCall; "
    "drop index QuestionsByQNUM; drop index QuestionsByTrimmedText; drop index MarkByPosition; "
    "create index QuestionsByText on Questions (trim(Question))");

void click(frmMain* w, QWidget* control)
{
    testsupport::clickWhereItStands(w, control);
    testsupport::settleTimers(w, 3);
}

void answer(frmMain* w, bool right) { testsupport::answerQuestion(w, right, 3); }

// "Use Answer Button": the right letter's picture (or a wrong one), then Answer.
void answerWithTheButton(frmMain* w, bool right = true)
{
    const QChar correct = w->txtAnswer->text().at(0).toUpper();
    const int letter = qBound(0, correct.unicode() - 'A', 3);
    toolkit::Canvas* const pictures[] = {w->radA, w->radB, w->radC, w->radD};
    click(w, pictures[right ? letter : (letter == 0 ? 1 : 0)]);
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

// The saved-tests panel opened with "R", and the first saved test chosen in its list.
void chooseTheSavedTest(frmMain* w)
{
    click(w, w->cmdRecall);
    testsupport::clickRow(w->List2, QStringLiteral("1"));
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
        if (since == QLatin1String("last of the bank")) {
            chapter = QStringLiteral("Tides");
            QVERIFY(conn->exec(QStringLiteral("insert into Chapters (Chapter) values (?)"), {chapter}));
            for (int k = 1; k <= 3; ++k)
                QVERIFY(conn->exec(kStoreQuestion, {QStringLiteral("Tide question %1").arg(k), QString::number(k),
                                           QString::number(1000 + k), chapter}));
        }
        if (since == QLatin1String("old file"))
            QVERIFY(conn->exec(kOlderFile));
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
            QVERIFY(conn->exec(kStoreQuestion, {QStringLiteral("Which cloud brings hail?"), QStringLiteral("99"),
                                       QStringLiteral("9000"), chapter}));
        } else if (since == QLatin1String("last of the bank")) {
            const qint64 last = scalar(*conn, QStringLiteral("select max(rowid) from Questions")).toLongLong();
            QCOMPARE(scalar(*conn, QStringLiteral("select Question from Questions where rowid = ?"), {last}), stored[2]);
            QVERIFY(conn->exec(QStringLiteral("delete from Questions where rowid = ?"), {last}));
            QVERIFY(conn->exec(kStoreQuestion, {QStringLiteral("Tide question new"), QStringLiteral("4"),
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
    // A saved test is a piece of the count it was saved from. Weather's questions
    // answered (1 right, 2 wrong, 3 right; in one row 4 right too, found by the
    // search), then the test saved with CL: the search's one question, or the
    // drill of the wrongly answered one. Loaded back, the score box shows the Count
    // it was saved with, also a question answered with no letter chosen, and after
    // Order Questions every question that count held is marked answered: the first
    // answered again counts nothing, the fifth counts once, and Exit records the
    // count with all of them. A test saved as before (without its Count and its
    // list) loads as it always did: its own answered rows alone are held.
    void aLoadedTestCarriesTheWholeCount_data()
    {
        QTest::addColumn<bool>("answerButton"); // "Use Answer Button"
        QTest::addColumn<QString>("saved");     // the set saved: "search" or "drill"
        QTest::addColumn<bool>("older");        // the test made as before
        QTest::addColumn<QString>("loaded");    // the score box after the load
        QTest::addColumn<QString>("held");      // Weather's questions marked after Order Questions
        QTest::addColumn<QString>("after");     // the score box after the first and the fifth again
        QTest::newRow("a searched question") << false << "search" << false << "3/1/4" << "1,2,3,4" << "4/1/5";
        QTest::newRow("a drill") << false << "drill" << false << "2/1/3" << "1,2,3" << "3/1/4";
        QTest::newRow("one answered with no letter") << true << "drill" << false << "1/1/3" << "1,2,3" << "2/1/4";
        QTest::newRow("a test saved as before") << false << "search" << true << "3/1/4" << "4" << "5/1/6";
    }
    void aLoadedTestCarriesTheWholeCount()
    {
        QFETCH(bool, answerButton);
        QFETCH(QString, saved);
        QFETCH(bool, older);
        QFETCH(QString, loaded);
        QFETCH(QString, held);
        QFETCH(QString, after);
        const QStringList weather = testsupport::storedQuestions(*conn, kWeather);
        QVERIFY(weather.size() >= 5);
        if (answerButton)
            QVERIFY(conn->exec(QStringLiteral("update Settings1 set state = 'Use Answer Button'")));
        const auto answerIt = [&](frmMain* w, bool right) {
            if (answerButton)
                answerWithTheButton(w, right);
            else
                answer(w, right);
        };
        QPointer<frmMain> w = testsupport::openChapterFromContents(kWeather);
        QVERIFY(w);
        if (answerButton)
            click(w, w->cmdAnswer); // no letter chosen: counted, no verdict
        else
            answerIt(w, true);
        goTo(w, 2);
        answerIt(w, false);
        goTo(w, 3);
        answerIt(w, true);
        if (saved == QLatin1String("search")) {
            search(w, weather[3]);
            QCOMPARE(w->positionCount(), 1);
            answerIt(w, true);
        } else {
            chooseFromMenuBar(w, QStringLiteral("QuestionsDisplayIncorrectlyAnsweredQuestionsThisChapter"));
            QCOMPARE(w->positionCount(), 1);
            QCOMPARE(w->txtQuestion->text(), weather[1]);
        }
        QCOMPARE(scoreBox(w), loaded);
        MessageLog::clear();
        click(w, w->cmdClone);
        QCOMPARE(MessageLog::shown(), QStringList{QStringLiteral("Done")});
        if (older)
            QVERIFY(conn->exec(QStringLiteral("update Clone set ID = '', Total = ''; delete from SavedAnswered")));

        chooseTheSavedTest(w);
        MessageLog::answer(true);
        click(w, w->cmdLoad);
        QCOMPARE(w->rs->table(), QStringLiteral("Clone"));
        QCOMPARE(scoreBox(w), loaded);

        chooseFromMenuBar(w, QStringLiteral("QuestionsOrderQuestions"));
        QCOMPARE(w->rs->table(), QStringLiteral("Questions"));
        QStringList marked;
        for (int k = 1; k <= 5; ++k) {
            const int position = positionOf(w, weather[k - 1]);
            QVERIFY(position > 0);
            if (scalar(*conn, QStringLiteral("select XX from Mark where ID = ?"), {QString::number(position)})
                == QLatin1String("X"))
                marked << QString::number(k);
        }
        QCOMPARE(marked.join(QLatin1Char(',')), held);
        for (const int k : {1, 5}) {
            goTo(w, positionOf(w, weather[k - 1]));
            answerIt(w, true);
        }
        QCOMPARE(scoreBox(w), after);

        exitByClick(w);
        QVERIFY(!frmMain::isOpen());
        QCOMPARE(recorded(*conn), after);
        QStringList kept;
        for (int k = 1; k <= 5; ++k) {
            if (scalar(*conn, QStringLiteral("select count(*) from Answered join Questions on Questions.rowid = "
                                             "Answered.Question where Questions.Question = ?"),
                       {weather[k - 1]})
                == QLatin1String("1"))
                kept << QString::number(k);
        }
        QStringList expected = held.split(QLatin1Char(','));
        for (const QString& again : {QStringLiteral("1"), QStringLiteral("5")})
            if (!expected.contains(again))
                expected << again;
        std::sort(expected.begin(), expected.end());
        QCOMPARE(kept.join(QLatin1Char(',')), expected.join(QLatin1Char(',')));
    }

    // What a count holds never hangs on a saved test's rows: Weather's first three
    // answered (right, wrong, right), saved and loaded, the fourth answered in the
    // test; then the test, all tests, or the test's answered first row is deleted.
    // The chapter's own rows come back with the four questions marked answered, the
    // first answered again counts nothing, and Exit records all four; Resume Test
    // holds them again.
    void aCountOutlivesTheTestsRows_data()
    {
        QTest::addColumn<QString>("road");
        QTest::newRow("Delete") << "Delete";
        QTest::newRow("Delate All") << "Delate All";
        QTest::newRow("the editor's Delete of an answered row") << "editor";
    }
    void aCountOutlivesTheTestsRows()
    {
        QFETCH(QString, road);
        const QStringList weather = testsupport::storedQuestions(*conn, kWeather);
        QPointer<frmMain> w = testsupport::openChapterFromContents(kWeather);
        QVERIFY(w);
        answer(w, true);
        goTo(w, 2);
        answer(w, false);
        goTo(w, 3);
        answer(w, true);
        saveAndLoadTheTest(w);
        QCOMPARE(scoreBox(w), QStringLiteral("2/1/3"));
        goTo(w, 4);
        answer(w, true);
        QCOMPARE(scoreBox(w), QStringLiteral("3/1/4"));

        MessageLog::clear();
        if (road == QLatin1String("editor")) {
            chooseFromMenuBar(w, QStringLiteral("QuestionsUnlockQuestions"));
            goTo(w, 1);
            MessageLog::answer(true);
            click(w, w->cmdDelete);
            chooseFromMenuBar(w, QStringLiteral("QuestionsLockQuestions"));
        } else {
            chooseTheSavedTest(w);
            MessageLog::answer(true);
            click(w, road == QLatin1String("Delete") ? w->cmdDelete2 : w->cmdDeleteAll);
            click(w, w->cmdCancel2);
        }
        QCOMPARE(MessageLog::pendingAnswers(), 0);
        QCOMPARE(w->rs->table(), QStringLiteral("Questions"));
        QCOMPARE(w->positionCount(), weather.size());
        QStringList expected;
        for (int k = 1; k <= 4; ++k)
            expected << QString::number(positionOf(w, weather[k - 1]));
        QCOMPARE(markedPositions(*conn), expected.join(QLatin1Char(',')));
        goTo(w, positionOf(w, weather[0]));
        answer(w, true);
        QCOMPARE(scoreBox(w), QStringLiteral("3/1/4"));

        exitByClick(w);
        QCOMPARE(recorded(*conn), QStringLiteral("3/1/4"));
        w = resumeTest();
        QVERIFY(w);
        QCOMPARE(markedPositions(*conn), expected.join(QLatin1Char(',')));
    }

    // A copy stands for the question it was copied from, whatever became of its
    // text: Weather's first question answered and saved with the chapter, then its
    // text ends in a line break (another tool filled the bank), is reworded with
    // Update, or reworded by another program while the test is on show. Loaded, the
    // question is held in the chapter's own rows after Order Questions, and Exit
    // with its copy on show records the question's place, where Resume Test finds it.
    void aCopyStandsForItsQuestion_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("older"); // the test made as before, its copies found by their text
        QTest::newRow("text ending in a line break") << "line break" << false;
        QTest::newRow("text ending in a tab, a test saved as before") << "tab" << true;
        QTest::newRow("reworded with Update after the save") << "Update" << false;
        QTest::newRow("reworded by another program while on show") << "other program" << false;
    }
    void aCopyStandsForItsQuestion()
    {
        QFETCH(QString, change);
        QFETCH(bool, older);
        const QStringList weather = testsupport::storedQuestions(*conn, kWeather);
        const QString first = weather[0];
        const QString setFirst = QStringLiteral("update Questions set Question = ? where Question = ?");
        if (change == QLatin1String("line break"))
            QVERIFY(conn->exec(setFirst, {first + QStringLiteral("\n"), first}));
        else if (change == QLatin1String("tab"))
            QVERIFY(conn->exec(setFirst, {QStringLiteral("\t") + first + QStringLiteral("\t"), first}));
        QPointer<frmMain> w = testsupport::openChapterFromContents(kWeather);
        QVERIFY(w);
        answer(w, true);
        QCOMPARE(scoreBox(w), QStringLiteral("1/0/1"));
        MessageLog::clear();
        click(w, w->cmdClone);
        QCOMPARE(MessageLog::shown(), QStringList{QStringLiteral("Done")});
        if (older)
            QVERIFY(conn->exec(QStringLiteral("update Clone set ID = '', Total = ''; delete from SavedAnswered")));
        if (change == QLatin1String("Update")) {
            chooseFromMenuBar(w, QStringLiteral("QuestionsUnlockQuestions"));
            goTo(w, 1);
            QTest::mouseClick(w->txtQuestion, Qt::LeftButton);
            QTest::keyClick(w->txtQuestion, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(w->txtQuestion, QStringLiteral(" Think of the sky."));
            click(w, w->cmdSave2);
            chooseFromMenuBar(w, QStringLiteral("QuestionsLockQuestions"));
            QCOMPARE(scalar(*conn, QStringLiteral("select count(*) from Questions where Question = ?"),
                            {first + QStringLiteral(" Think of the sky.")}),
                     QStringLiteral("1"));
        }
        const auto load = [&] {
            chooseTheSavedTest(w);
            MessageLog::answer(true);
            click(w, w->cmdLoad);
            QCOMPARE(w->rs->table(), QStringLiteral("Clone"));
            goTo(w, 1);
        };
        load();
        if (change == QLatin1String("other program"))
            QVERIFY(conn->exec(setFirst, {QStringLiteral("Reworded: ") + first, first}));
        chooseFromMenuBar(w, QStringLiteral("QuestionsOrderQuestions"));
        QCOMPARE(w->rs->table(), QStringLiteral("Questions"));
        goTo(w, 1);
        QCOMPARE(w->lblX->text(), QStringLiteral("X"));
        answer(w, false);
        QCOMPARE(scoreBox(w), QStringLiteral("1/0/1"));

        load();
        exitByClick(w);
        QCOMPARE(scalar(*conn, QStringLiteral("select Chapter || '/' || Total from Settings1")),
                 kWeather + QStringLiteral("/1"));
        MessageLog::clear();
        w = resumeTest();
        QVERIFY(w);
        QCOMPARE(MessageLog::shown(), QStringList{kResumeLast});
        QCOMPARE(w->txtSet->text(), QStringLiteral("1"));
        QCOMPARE(markedPositions(*conn), QStringLiteral("1"));
    }
    // A copy of a question deleted since stands for no question: a chapter of three
    // at the end of the bank answered and saved; another program deletes its last
    // question and stores a new one, which SQLite gives the deleted question's place
    // in the file. Loaded, the test shows its Count; in the chapter's own rows the
    // two questions left are held and the new one is not: it counts once.
    void aCopyOfADeletedQuestionStandsForNone()
    {
        const QString tides = QStringLiteral("Tides");
        QVERIFY(conn->exec(QStringLiteral("insert into Chapters (Chapter) values (?)"), {tides}));
        for (int k = 1; k <= 3; ++k)
            QVERIFY(conn->exec(kStoreQuestion, {QStringLiteral("Tide question %1").arg(k), QString::number(k),
                                       QString::number(1000 + k), tides}));
        QPointer<frmMain> w = testsupport::openChapterFromContents(tides);
        QVERIFY(w);
        for (int k = 1; k <= 3; ++k) {
            goTo(w, k);
            answer(w, true);
        }
        MessageLog::clear();
        click(w, w->cmdClone);
        QCOMPARE(MessageLog::shown(), QStringList{QStringLiteral("Done")});

        const qint64 last = scalar(*conn, QStringLiteral("select max(rowid) from Questions")).toLongLong();
        QVERIFY(conn->exec(QStringLiteral("delete from Questions where rowid = ?"), {last}));
        QVERIFY(conn->exec(kStoreQuestion, {QStringLiteral("Tide question new"), QStringLiteral("3"), QStringLiteral("1003"),
                                   tides}));
        QCOMPARE(scalar(*conn, QStringLiteral("select max(rowid) from Questions")).toLongLong(), last);

        chooseTheSavedTest(w);
        MessageLog::answer(true);
        click(w, w->cmdLoad);
        QCOMPARE(w->rs->table(), QStringLiteral("Clone"));
        QCOMPARE(scoreBox(w), QStringLiteral("3/0/3"));
        chooseFromMenuBar(w, QStringLiteral("QuestionsOrderQuestions"));
        QCOMPARE(w->rs->table(), QStringLiteral("Questions"));
        const int added = positionOf(w, QStringLiteral("Tide question new"));
        QCOMPARE(added, 3);
        QCOMPARE(markedPositions(*conn), QStringLiteral("1,2"));
        goTo(w, added);
        answer(w, true);
        QCOMPARE(scoreBox(w), QStringLiteral("4/0/4"));
    }
};

QTEST_MAIN(TestContinuedCount)
#include "test_continued_count.moc"
