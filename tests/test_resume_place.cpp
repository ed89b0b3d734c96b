// The session Exit records names a place "Resume Test" brings the student back to,
// whatever set was on show when the student left: a saved test loaded over another
// chapter, the whole bank that Clear Question Markers puts on show under a chapter's
// name, a name typed into the chapter box that names no chapter. Where no such place
// is left, the record says so and the resume shows no wrong question. The record is
// read by a second connection, as another program would read the file. A saved test
// whose markers the file refuses to write does not go on show.
#include "contents/frmcontents.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "question_window/frmmain.h"
#include "testsupport.h"
#include "toolkit/dialogs.h"

#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QtTest>

#include <memory>
#include <sqlite3.h>

namespace {

using testsupport::chooseFromMenuBar;
using testsupport::exitByClick;
using testsupport::markedPositions;
using testsupport::scalar;
using toolkit::MessageLog;

const QString kMinerals = QStringLiteral("Minerals");
const QString kEarth = QStringLiteral("The Earth in Space");
const QString kDone = QStringLiteral("Done");
const QString kResumeLast = QStringLiteral("Are you sure you would like to resume the last saved test? ");
const QString kNotInSet =
    QStringLiteral("The question you stopped at is no longer in this set; the test starts at its first question.");
const QString kExitToSee = QStringLiteral("Please exit out of chapter for changes to take effect.");
const QString kNoChapterChosen = QStringLiteral("No chapter is chosen.  Please choose a chapter from the list.");

// The student clicks a control of the question window where it stands, and the
// timers the answer path starts run as the event loop would run them.
void click(frmMain* w, QWidget* control)
{
    testsupport::clickWhereItStands(w, control);
    testsupport::settleTimers(w, 3);
}

void answer(frmMain* w, bool right) { testsupport::answerQuestion(w, right, 3); }

QStringList scoreBox(frmMain* w)
{
    return {w->txtCorrect->text(), w->txtIncorrect->text(), w->txtCount1->text(), w->txtScore->text()};
}

QStringList recordedCounters(db::Connection& conn)
{
    return scalar(conn, QStringLiteral("select Correct || '|' || Incorrect || '|' || Count || '|' || Score "
                                       "from Settings1"))
        .split(QLatin1Char('|'));
}

// The student types a name into the chapter box and confirms it with Return.
void typeIntoChapterBox(frmMain* w, const QString& name)
{
    QLineEdit* line = w->cmb1->lineEdit();
    QVERIFY(line);
    QTest::mouseClick(line, Qt::LeftButton);
    QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(line, name);
    QTest::keyClick(line, Qt::Key_Return);
}

// The saved-tests panel opened with "R", the test's row clicked, Load, Yes.
void loadSavedTest(frmMain* w, const QString& number)
{
    click(w, w->cmdRecall);
    QVERIFY(!w->CanRecall->isHidden());
    testsupport::clickRow(w->List2, number);
    QCOMPARE(w->txtID->text(), number);
    MessageLog::answer(true);
    QTest::mouseClick(w->cmdLoad, Qt::LeftButton);
    testsupport::settleTimers(w, 3);
}

} // namespace

class TestResumePlace : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::AppFolder> app;
    std::shared_ptr<db::Connection> conn;   // another program reading the same file

    // A test saved by the student from the chapter (or, for "All", the whole bank)
    // opened in the table of contents: its first question answered right, its second
    // wrongly, then "CL" and Exit.
    void saveATestOf(const QString& key)
    {
        frmContents* c = testsupport::openContents();
        QVERIFY(c);
        if (key == QLatin1String("All"))
            QTest::mouseClick(c->cmdLoadAll, Qt::LeftButton);
        else
            QVERIFY(testsupport::openChapterFromContents(key));
        frmMain* w = frmMain::openInstance();
        QVERIFY(w && w->isVisible());
        answer(w, true);
        click(w, w->cmdNext);
        answer(w, false);
        MessageLog::clear();
        click(w, w->cmdClone);
        QCOMPARE(MessageLog::shown(), QStringList{kDone});
        exitByClick(w);
        QVERIFY(!frmMain::isOpen());
        MessageLog::clear();
    }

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

    // The student opens a chapter from the table of contents, changes the set on show
    // by the road's step, answers the question the road leaves on show, and leaves
    // by Exit. The record names the chapter (or the whole bank) in which Resume Test
    // finds that question, under the number it finds it by, with the counters of
    // what was answered; Resume Test, pressed in the table of contents, shows that
    // question with those counters. Where the question is there no more, the record
    // holds no number and the resume says so; where the set was no chapter's at all,
    // the record names no chapter and Resume Test says that none is chosen.
    void exitRecordsWhereResumeTestReopens_data()
    {
        QTest::addColumn<QString>("road");       // "saved test", "clear markers", "no chapter"
        QTest::addColumn<QString>("savedOf");    // the key the saved test was saved from
        QTest::addColumn<QString>("since");      // what became of the question the saved test copies
        QTest::addColumn<QString>("chapter");    // the chapter recorded
        QTest::addColumn<bool>("found");         // whether the question answered last is the place
        QTest::addColumn<QStringList>("counters");   // Correct, Incorrect, Count, Score recorded

        // The saved test: 1 right, 1 wrong; its third question answered right after the load.
        const QStringList savedAndOneMore{"2", "1", "3", "66"};
        QTest::newRow("a saved test of another chapter")
            << "saved test" << kMinerals << "" << kMinerals << true << savedAndOneMore;
        QTest::newRow("a saved test of the whole bank")
            << "saved test" << "All" << "" << "All" << true << savedAndOneMore;
        QTest::newRow("a saved test whose question moved up since")
            << "saved test" << kMinerals << "moved" << kMinerals << true << savedAndOneMore;
        QTest::newRow("a saved test whose question was deleted since")
            << "saved test" << kMinerals << "deleted" << kMinerals << false << savedAndOneMore;
        // Renamed before the load: the test names a chapter the list no longer holds.
        QTest::newRow("a saved test whose chapter was renamed since")
            << "saved test" << kMinerals << "renamed" << "All" << true << savedAndOneMore;
        // Minerals' first question right, then the bank's first question wrongly.
        QTest::newRow("the whole bank after Clear Question Markers")
            << "clear markers" << "" << "" << "All" << true << QStringList{"1", "1", "2", "50"};
        // The switch starts a new count, in which nothing can be answered.
        QTest::newRow("a name in the chapter box that names no chapter")
            << "no chapter" << "" << "" << "" << false << QStringList{"0", "0", "0", "0"};
    }
    void exitRecordsWhereResumeTestReopens()
    {
        QFETCH(QString, road);
        QFETCH(QString, savedOf);
        QFETCH(QString, since);
        QFETCH(QString, chapter);
        QFETCH(bool, found);
        QFETCH(QStringList, counters);

        if (road == QLatin1String("saved test"))
            saveATestOf(savedOf);

        // The chapter the student opens: another one than the saved test's.
        const QString opened = road == QLatin1String("saved test") ? kEarth : kMinerals;
        QPointer<frmMain> w = testsupport::openChapterFromContents(opened);
        QVERIFY(w);
        QCOMPARE(w->txtK->text(), opened);
        MessageLog::clear();

        QString answered;   // the question on show when the student answered last
        if (road == QLatin1String("saved test")) {
            if (since == QLatin1String("renamed")) {
                for (const char* table : {"Chapters", "Questions"})
                    QVERIFY(conn->exec(QStringLiteral("update %1 set Chapter = 'Crystals' where Chapter = ?")
                                           .arg(QLatin1String(table)),
                                       {kMinerals}));
            }
            loadSavedTest(w, QStringLiteral("1"));
            QCOMPARE(MessageLog::shown(),
                     QStringList{QStringLiteral("Are you sure you would like to resume Saved Session 1? ")});
            QCOMPARE(w->rs->table(), QStringLiteral("Clone"));
            // The chapter box names what is on show; a chapter gone leaves it as it was.
            const QString key = since == QLatin1String("renamed") ? opened : savedOf;
            QCOMPARE(w->txtK->text(), key);
            QCOMPARE(w->cmb1->currentText(), key);
            QCOMPARE(scoreBox(w), (QStringList{"1", "1", "2", "50"}));
            click(w, w->cmdNext);
            click(w, w->cmdNext);
            QCOMPARE(w->txtSet->text(), QStringLiteral("3"));
            answered = w->txtQuestion->text();
            answer(w, true);
            // What became of the copied question since the save, done by another program.
            if (since == QLatin1String("moved")) {
                QVERIFY(conn->exec(QStringLiteral("delete from Questions where Chapter = ? and QNUM = '1'"), {kMinerals}));
                QVERIFY(conn->exec(QStringLiteral("update Questions set QNUM = CAST(QNUM AS INTEGER) - 1 "
                                                  "where Chapter = ?"),
                                   {kMinerals}));
            } else if (since == QLatin1String("deleted")) {
                QVERIFY(conn->exec(QStringLiteral("delete from Questions where Question = ?"), {answered}));
            }
        } else if (road == QLatin1String("clear markers")) {
            answer(w, true);
            chooseFromMenuBar(w, QStringLiteral("ClearMarkers"));
            QCOMPARE(MessageLog::shown(), QStringList{kExitToSee});
            QCOMPARE(w->positionCount(), scalar(*conn, QStringLiteral("select count(*) from Questions")).toInt());
            // The chapter box names the whole bank that is on show.
            QCOMPARE(w->txtK->text(), QStringLiteral("All"));
            QCOMPARE(w->cmb1->currentText(), QStringLiteral("All"));
            QVERIFY(w->txtChapter->text() != kMinerals);
            answered = w->txtQuestion->text();
            answer(w, false);
        } else {
            answer(w, true);
            typeIntoChapterBox(w, QStringLiteral("Oceanz"));
            QCOMPARE(w->txtK->text(), QStringLiteral("Oceanz"));
            QCOMPARE(w->positionCount(), 0);
        }
        QCOMPARE(scoreBox(w), counters);
        MessageLog::clear();
        exitByClick(w);
        QVERIFY(!frmMain::isOpen());
        QCOMPARE(MessageLog::shown(), QStringList());

        // The record, read by another connection.
        const bool wholeBank = chapter == QLatin1String("All");
        const QString number =
            !found ? QString()
            : wholeBank
                ? scalar(*conn, QStringLiteral("select Call from Questions where Question = ?"), {answered})
                : scalar(*conn, QStringLiteral("select QNUM from Questions where Question = ? and Chapter = ?"),
                         {answered, chapter});
        if (found)
            QVERIFY(!number.isEmpty());
        QCOMPARE(scalar(*conn, QStringLiteral("select Chapter from Settings1")), chapter);
        QCOMPARE(scalar(*conn, QStringLiteral("select Total from Settings1")), number);
        QCOMPARE(recordedCounters(*conn), counters);

        // Resume Test, as the student presses it in the table of contents.
        frmContents* c = frmContents::openInstance();
        QVERIFY(c && c->isVisible());
        QCOMPARE(c->txtK->text(), chapter);
        if (chapter.isEmpty()) {
            QTest::mouseClick(c->cmdReLoad, Qt::LeftButton);
            QCOMPARE(MessageLog::shown(), QStringList{kNoChapterChosen});
            QTRY_VERIFY(!frmMain::isOpen());
            QVERIFY(c->isVisible());
            return;
        }
        MessageLog::answer(true);
        QTest::mouseClick(c->cmdReLoad, Qt::LeftButton);
        w = frmMain::openInstance();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->txtK->text(), chapter);
        QCOMPARE(w->cmb1->currentText(), chapter);
        QCOMPARE(w->rs->table(), QStringLiteral("Questions"));
        QCOMPARE(scoreBox(w), counters);
        if (found) {
            QCOMPARE(MessageLog::shown(), QStringList{kResumeLast});
            QCOMPARE(w->txtQuestion->text(), answered);
            QCOMPARE(wholeBank ? w->txtCall->text() : w->txtQNUM->text(), number);
        } else {
            QCOMPARE(MessageLog::shown(), (QStringList{kResumeLast, kNotInSet}));
            QCOMPARE(w->txtSet->text(), QStringLiteral("1"));
            QCOMPARE(w->txtQuestion->text(), w->rs->field(QStringLiteral("Question")));
            QVERIFY(w->txtQuestion->text() != answered);
        }
    }

    // Another program renumbers the chapter while the student stands on its third
    // question (the first deleted): Exit records the number the question holds in
    // the file now, under its chapter, and Resume Test shows that question.
    void exitRecordsTheNumberTheFileHoldsNow()
    {
        QPointer<frmMain> w = testsupport::openChapterFromContents(kMinerals);
        QVERIFY(w);
        click(w, w->cmdNext);
        click(w, w->cmdNext);
        QCOMPARE(w->txtQNUM->text(), QStringLiteral("3"));
        const QString shown = w->txtQuestion->text();
        QVERIFY(conn->exec(QStringLiteral("delete from Questions where Chapter = ? and QNUM = '1'"), {kMinerals}));
        QVERIFY(conn->exec(QStringLiteral("update Questions set QNUM = CAST(QNUM AS INTEGER) - 1 where Chapter = ?"),
                           {kMinerals}));
        exitByClick(w);
        QVERIFY(!frmMain::isOpen());
        QCOMPARE(scalar(*conn, QStringLiteral("select Chapter || '/' || Total from Settings1")),
                 kMinerals + QStringLiteral("/2"));

        frmContents* c = frmContents::openInstance();
        QVERIFY(c && c->isVisible());
        MessageLog::clear();
        MessageLog::answer(true);
        QTest::mouseClick(c->cmdReLoad, Qt::LeftButton);
        w = frmMain::openInstance();
        QVERIFY(w && w->isVisible());
        QCOMPARE(MessageLog::shown(), QStringList{kResumeLast});
        QCOMPARE(w->txtQuestion->text(), shown);
        QCOMPARE(w->txtSet->text(), QStringLiteral("2"));
    }

    // The load of a saved test whose markers the file refuses to write (another
    // program takes it at the markers' first statement) is said once and changes
    // nothing: the window keeps its set, its key, its position, its score box and the
    // positions answered in its count; the panel stays open, and once the file is free
    // the same Load puts the saved test on show with its own count.
    void aLoadWhoseMarkersAreRefusedKeepsTheSetOnShow()
    {
        saveATestOf(kMinerals);
        QPointer<frmMain> w = testsupport::openChapterFromContents(kEarth);
        QVERIFY(w);
        answer(w, true);
        click(w, w->cmdNext);
        answer(w, false);
        const QStringList before = scoreBox(w);
        const QString question = w->txtQuestion->text();
        QCOMPARE(markedPositions(*conn), QStringLiteral("1,2"));

        click(w, w->cmdRecall);
        testsupport::clickRow(w->List2, QStringLiteral("1"));
        MessageLog::clear();
        MessageLog::answer(true);
        {
            testsupport::FileTaker other(*app, w->QRT7B, QStringLiteral("from Mark where XX<>''"), false);
            QTest::mouseClick(w->cmdLoad, Qt::LeftButton);
            QVERIFY(other.took());
        }
        QCOMPARE(MessageLog::shown().size(), 2);
        QCOMPARE(MessageLog::shown().first(), QStringLiteral("Are you sure you would like to resume Saved Session 1? "));
        QVERIFY2(MessageLog::last().contains(testsupport::kBusy), qPrintable(MessageLog::last()));

        QCOMPARE(w->rs->table(), QStringLiteral("Questions"));
        QCOMPARE(w->txtK->text(), kEarth);
        QCOMPARE(w->cmb1->currentText(), kEarth);
        QCOMPARE(w->txtCloneTell->text(), QString());
        QCOMPARE(w->txtSet->text(), QStringLiteral("2"));
        QCOMPARE(w->rs->position(), 1);
        QCOMPARE(w->txtQuestion->text(), question);
        QCOMPARE(w->txtCount->text(), scalar(*conn, QStringLiteral("select count(*) from Questions where Chapter = ?"), {kEarth}));
        QCOMPARE(scoreBox(w), before);
        QCOMPARE(markedPositions(*conn), QStringLiteral("1,2"));
        QVERIFY(!w->CanRecall->isHidden());

        // The count goes on as it was: position 2 does not count again, position 3 does.
        click(w, w->cmdCancel2);
        answer(w, true);
        QCOMPARE(scoreBox(w), before);
        click(w, w->cmdNext);
        answer(w, true);
        QCOMPARE(scoreBox(w), (QStringList{"2", "1", "3", "66"}));

        // The file free again: the same load puts the saved test on show, with its count.
        MessageLog::clear();
        loadSavedTest(w, QStringLiteral("1"));
        QCOMPARE(MessageLog::shown().size(), 1);
        QCOMPARE(w->rs->table(), QStringLiteral("Clone"));
        QCOMPARE(w->txtK->text(), kMinerals);
        QCOMPARE(scoreBox(w), (QStringList{"1", "1", "2", "50"}));
        QCOMPARE(markedPositions(*conn), QStringLiteral("1,2"));
    }

    // The saved test's answered positions are marked in the same write that clears
    // the markers of the set it replaces: no moment comes between them at which the
    // file could hold the saved test's set without its answered positions.
    void theSavedTestsMarkersGoInWithItsSetInOneWrite()
    {
        saveATestOf(kMinerals);
        QPointer<frmMain> w = testsupport::openChapterFromContents(kEarth);
        QVERIFY(w);
        answer(w, true);
        click(w, w->cmdRecall);
        testsupport::clickRow(w->List2, QStringLiteral("1"));
        MessageLog::answer(true);
        int commits = 0;
        sqlite3_commit_hook(
            w->QRT7B->handle(), [](void* n) { ++*static_cast<int*>(n); return 0; }, &commits);
        QTest::mouseClick(w->cmdLoad, Qt::LeftButton);
        sqlite3_commit_hook(w->QRT7B->handle(), nullptr, nullptr);
        QCOMPARE(w->rs->table(), QStringLiteral("Clone"));
        QCOMPARE(markedPositions(*conn), QStringLiteral("1,2"));
        QCOMPARE(commits, 1);
    }
};

QTEST_MAIN(TestResumePlace)
#include "test_resume_place.moc"
