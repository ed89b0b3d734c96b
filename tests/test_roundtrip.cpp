// The student's round trip: from the table of contents into the question window on a
// chapter or on the whole bank, answering, and back through Exit, after which the
// table of contents shows the session just ended and the statistics of its key.
// Also the study buttons' order (show, press, hide), their guards, the empty
// chapter's question, and the ways of leaving the question window that record
// nothing.
#include "app/app.h"
#include "app/splash.h"
#include "contents/frmcontents.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "question_window/frmmain.h"
#include "terms/frmterms.h"
#include "testsupport.h"

#include <QPointer>
#include <QtTest>
#include <sqlite3.h>

namespace {

const QChar CR(13);

// The Settings row as the table of contents and the resume read it.
QHash<QString, QString> settingsRow(db::Connection& conn)
{
    QHash<QString, QString> row;
    const db::RecordSetPtr set = conn.select(db::schema::kSettings);
    for (const QString& column : db::schema::settingsColumns())
        row.insert(column, set ? set->field(column) : QString());
    return row;
}

int markedPositions(db::Connection& conn)
{
    return testsupport::scalar(conn, QStringLiteral("select count(*) from Mark where XX <> ''")).toInt();
}

// The launch as the student makes it: the splash window's "Launch Program".
frmContents* launch()
{
    startup::run();
    frmSplash* splash = frmSplash::openInstance();
    if (!splash)
        return nullptr;
    splash->cmdLaunch->press();
    return frmContents::openInstance();
}

QListWidgetItem* row(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

void clickRow(QListWidget* list, QListWidgetItem* item)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

void doubleClickRow(QListWidget* list, QListWidgetItem* item)
{
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// The timers the answer path starts run now, as the event loop would run them.
void settle(frmMain* w) { testsupport::settleTimers(w, 3); }

// The student clicks the picture of a letter, the right one or a wrong one.
void answer(frmMain* w, bool right) { testsupport::answerQuestion(w, right, 3); }

void next(frmMain* w, toolkit::PushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    settle(w);
}

const QString kCaptions = QStringLiteral("Last Chapter Accessed -\rDate Of Access -\rTime Of Access -\r"
                                         "Time Duration -\rNumber Of Questions Answered Correctly -\r"
                                         "Number Of Questions Answered Incorrectly -\rScore -\r"
                                         "Last Question Answered -\r");

} // namespace

class TestRoundTrip : public QObject {
    Q_OBJECT
    QStringList trace;

private slots:
    void initTestCase() { testsupport::init(); }
    void init()
    {
        trace.clear();
        toolkit::Speech::clearRecorded();
    }
    void cleanup()
    {
        frmMain::traceHook = nullptr;
        toolkit::MessageLog::clear();
        testsupport::closeAllWindows();
        startup::finalize();
        testsupport::resetQuits();
    }

    // ------------------------------------------------------------ the whole road

    void studentsRoad_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("key");
        QTest::newRow("a chapter by double-click") << "double-click" << "Earthquakes and Volcanoes";
        QTest::newRow("a chapter by Load Chapter") << "Load Chapter" << "Rocks and the Rock Cycle";
        QTest::newRow("the whole bank by Load All Chapters") << "Load All Chapters" << "All";
        QTest::newRow("the whole bank by Find All and Load All Chapters") << "Find All" << "All";
    }
    void studentsRoad()
    {
        QFETCH(QString, entry);
        QFETCH(QString, key);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const bool all = key == QLatin1String("All");
        const QHash<QString, QString> before = settingsRow(*conn);

        frmContents* c = launch();
        QVERIFY(c && c->isVisible());
        // The shipped last session was on the whole bank.
        QCOMPARE(c->txtK->text(), QStringLiteral("All"));

        if (entry == QLatin1String("Load All Chapters")) {
            QTest::mouseClick(c->cmdLoadAll, Qt::LeftButton);
        } else if (entry == QLatin1String("Find All")) {
            // A chapter is chosen first; "Find All" makes the whole bank the key.
            clickRow(c->List1, row(c->List1, QStringLiteral("Minerals")));
            QCOMPARE(c->txtK->text(), QStringLiteral("Minerals"));
            QVERIFY(c->cmdLoadChapter->isEnabled());
            QTest::mouseClick(c->Reset, Qt::LeftButton);
            QCOMPARE(c->txtK->text(), QStringLiteral("All"));
            QCOMPARE(c->txtChapter->text(), QStringLiteral("All"));
            QVERIFY(!c->cmdLoadChapter->isEnabled());
            QVERIFY(c->staCount->text().startsWith(QStringLiteral("All has 194 questions.\r\r")));
            // The selection stays on the chapter; Load All opens the whole bank.
            QCOMPARE(c->List1->currentItem()->text(), QStringLiteral("Minerals"));
            QTest::mouseClick(c->cmdLoadAll, Qt::LeftButton);
        } else {
            QListWidgetItem* item = row(c->List1, key);
            QVERIFY(item);
            if (entry == QLatin1String("double-click")) {
                doubleClickRow(c->List1, item);
            } else {
                clickRow(c->List1, item);
                QCOMPARE(c->txtK->text(), key);
                QCOMPARE(c->txtChapter->text(), key);
                QCOMPARE(c->txtNewChapter->text(), key);
                QVERIFY(c->cmdLoadChapter->isEnabled());
                QVERIFY(c->cmdDelete->isEnabled());
                QTest::mouseClick(c->cmdLoadChapter, Qt::LeftButton);
            }
        }
        // Nothing was asked: every chapter of the book holds questions.
        QVERIFY2(toolkit::MessageLog::shown().isEmpty(), qPrintable(toolkit::MessageLog::last()));

        QVERIFY(frmMain::isOpen());
        QPointer<frmMain> w = frmMain::openInstance();
        QVERIFY(w->isVisible());
        QVERIFY(!c->isVisible());
        QCOMPARE(w->txtK->text(), key);
        const int setSize = all ? 194
                                : testsupport::scalar(*conn, QStringLiteral("select count(*) from Questions where Chapter = ?"), {key})
                                      .toInt();
        QCOMPARE(w->txtCount->text(), QString::number(setSize));

        // Right, wrong, right, then on to the last question of the set.
        answer(w, true);
        next(w, w->cmdNext);
        const QString wrongQuestion = w->txtQuestion->text();
        answer(w, false);
        next(w, w->cmdNext);
        answer(w, true);
        next(w, w->cmdLast);
        QCOMPARE(w->txtCorrect->text(), QStringLiteral("2"));
        QCOMPARE(w->txtIncorrect->text(), QStringLiteral("1"));
        QCOMPARE(w->txtCount1->text(), QStringLiteral("3"));
        QCOMPARE(w->txtScore->text(), QStringLiteral("66"));
        QCOMPARE(markedPositions(*conn), 3);

        const QString lastRowSql = all ? QStringLiteral("select Call from Questions order by rowid desc limit 1")
                                       : QStringLiteral("select QNUM from Questions where Chapter = ? "
                                                        "order by rowid desc limit 1");
        const QString total = testsupport::scalar(*conn, lastRowSql, all ? QVariantList() : QVariantList{key});
        QVERIFY(!total.isEmpty());
        const QString date = w->lblDate->text();
        const QString time = w->lblTime->text();
        const QString duration = w->txtTimer2->text();
        QVERIFY(!date.isEmpty() && !time.isEmpty());
        QVERIFY(duration.contains(QLatin1Char(':')));

        QTest::mouseClick(w->cmdExit, Qt::LeftButton);

        // Back in the table of contents; the question window is gone.
        QVERIFY(!frmMain::isOpen());
        QVERIFY(c->isVisible());
        QCOMPARE(frmContents::openInstance(), c);
        // Speech in progress was silenced.
        QVERIFY(!toolkit::Speech::recorded().isEmpty());
        QCOMPARE(toolkit::Speech::recorded().last().text, QStringLiteral(" "));
        QVERIFY(toolkit::Speech::recorded().last().interrupt);

        // The record, committed and read through another connection.
        QHash<QString, QString> expected = before;
        expected["Correct"] = "2";
        expected["Incorrect"] = "1";
        expected["Score"] = "66";
        expected["Count"] = "3";
        expected["balloon"] = duration;
        expected["Date1"] = date;
        expected["Time1"] = time;
        expected["Total"] = total;
        expected["Chapter"] = key;
        QCOMPARE(settingsRow(*conn), expected);
        QCOMPARE(markedPositions(*conn), 0);

        // The table of contents shows the session, and its key is the session's.
        QCOMPARE(c->staScores->text(), kCaptions);
        QCOMPARE(c->staScores2->text(),
                 key + CR + date + CR + time + CR + duration + CR + "2" + CR + "1" + CR + "66%" + CR + "3" + CR);
        QCOMPARE(c->txtK->text(), key);
        QCOMPARE(c->txtChapter->text(), key);
        QCOMPARE(c->txtChapterLook->text(), key);
        // Statistics of that key, with the one wrong answer listed.
        const QString headline = key + " has " + QString::number(setSize) + " questions." + CR + CR;
        QVERIFY2(c->staCount->text().startsWith(headline), qPrintable(c->staCount->text()));
        QVERIFY(c->staCount->text().contains(QStringLiteral("3  Total Questions Answered.")));
        QCOMPARE(c->txtN->text(), QStringLiteral("1"));
        QCOMPARE(c->List2->count(), 2);
        QCOMPARE(c->List2->item(0)->text(), wrongQuestion);

        // The next session starts from nothing: the first position counts again.
        if (all)
            QTest::mouseClick(c->cmdLoadAll, Qt::LeftButton);
        else
            QTest::mouseClick(c->cmdLoadChapter, Qt::LeftButton);
        QVERIFY(frmMain::isOpen());
        QVERIFY(frmMain::openInstance() != w.data());
        w = frmMain::openInstance();
        QCOMPARE(w->txtK->text(), key);
        QCOMPARE(w->txtCount1->text(), QStringLiteral("0"));
        answer(w, true);
        QCOMPARE(w->txtCount1->text(), QStringLiteral("1"));
        QCOMPARE(w->txtCorrect->text(), QStringLiteral("1"));
    }

    // ------------------------------------------------------------ the record itself

    void exitRecordsTheFieldsTrimmed_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("shown");   // Correct, Incorrect, Score, Count, stopwatch; empty: as opened
        QTest::addColumn<QStringList>("stored");
        QTest::newRow("before any answer") << "Minerals" << QStringList()
                                           << QStringList{"0", "0", "0", "0", "00:00"};
        QTest::newRow("blanks around the texts, a name with a quote")
            << "Earth's Atmosphere" << QStringList{" 7 ", "\t2", "77 ", "  9", " 125:03 "}
            << QStringList{"7", "2", "77", "9", "125:03"};
    }
    void exitRecordsTheFieldsTrimmed()
    {
        QFETCH(QString, key);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, stored);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const QHash<QString, QString> before = settingsRow(*conn);
        frmContents* c = launch();
        QVERIFY(c);
        c->txtK->setText(key);
        c->txtChapter->setText(key);
        QTest::mouseClick(c->cmdLoadChapter, Qt::LeftButton);
        frmMain* w = frmMain::openInstance();
        QVERIFY(w);
        if (!shown.isEmpty()) {
            // Whatever the counters and the stopwatch show is what is recorded.
            w->StopStopWatch();
            w->txtCorrect->setText(shown[0]);
            w->txtIncorrect->setText(shown[1]);
            w->txtScore->setText(shown[2]);
            w->txtCount1->setText(shown[3]);
            w->txtTimer2->setText(shown[4]);
        } else {
            w->StopStopWatch();
            w->txtTimer2->setText(QStringLiteral("00:00"));
        }
        w->lblTime->setText(QStringLiteral(" ") + w->lblTime->text() + QStringLiteral(" "));
        const QString time = w->lblTime->text().trimmed();
        w->cmdExit->press();

        const QHash<QString, QString> after = settingsRow(*conn);
        QCOMPARE(QStringList({after["Correct"], after["Incorrect"], after["Score"], after["Count"], after["balloon"]}),
                 stored);
        QCOMPARE(after["Time1"], time);
        QCOMPARE(after["Chapter"], key);
        QCOMPARE(after["Total"], QStringLiteral("1"));
        // The other columns of the row are not the session's.
        for (const char* column : {"ID", "fontmain", "fontbold", "fontItal", "fontColor", "backcolor", "skin",
                                   "Images", "state", "Call", "User", "First"})
            QCOMPARE(after[QLatin1String(column)], before[QLatin1String(column)]);
        QCOMPARE(c->staScores2->text().section(CR, 4, 7),
                 stored[0] + CR + stored[1] + CR + stored[2] + "%" + CR + stored[3]);
        QCOMPARE(c->staScores2->text().section(CR, 3, 3), stored[4]);
    }

    void theMarkersAndTheRecordAreCommittedOnce()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        frmContents* c = launch();
        QVERIFY(c);
        QTest::mouseClick(c->cmdLoadAll, Qt::LeftButton);
        frmMain* w = frmMain::openInstance();
        QVERIFY(w && w->QRT7B);
        answer(w, true);
        next(w, w->cmdNext);
        answer(w, false);
        QCOMPARE(markedPositions(*conn), 2);

        int commits = 0;
        sqlite3_commit_hook(
            w->QRT7B->handle(), [](void* n) { ++*static_cast<int*>(n); return 0; }, &commits);
        w->cmdExit->press();
        QCOMPARE(commits, 1);
        QCOMPARE(markedPositions(*conn), 0);
        QCOMPARE(settingsRow(*conn)["Count"], QStringLiteral("2"));
    }

    void aRecordTheDatabaseRefusesLeavesTheRowAndNoMarkers()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const QHash<QString, QString> before = settingsRow(*conn);
        QVERIFY(conn->exec(QStringLiteral("create trigger refuse before update on Settings1 "
                                          "begin select raise(abort, 'refused'); end")));
        frmContents* c = launch();
        QVERIFY(c);
        c->txtK->setText(QStringLiteral("Minerals"));
        c->txtChapter->setText(QStringLiteral("Minerals"));
        QTest::mouseClick(c->cmdLoadChapter, Qt::LeftButton);
        frmMain* w = frmMain::openInstance();
        QVERIFY(w);
        answer(w, true);
        QCOMPARE(markedPositions(*conn), 1);
        toolkit::MessageLog::clear();
        w->cmdExit->press();

        // Said, and nothing of it stored. Waiting would not make the file take it:
        // the window leaves all the same, and leaves no position marked.
        QCOMPARE(toolkit::MessageLog::shown(),
                 QStringList{QStringLiteral("The session could not be recorded: refused. The question window closes "
                                            "without it.")});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmMain::isOpen());
        QVERIFY(c->isVisible());
        QCOMPARE(settingsRow(*conn), before);
        QCOMPARE(markedPositions(*conn), 0);
    }

    // ------------------------------------------------------------ leaving without Exit

    void closingWithoutExitRecordsNothing_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("closed by code") << "close";
        QTest::newRow("the program's Exit in the table of contents") << "quit";
        QTest::newRow("the program ending with the window open") << "finalize";
    }
    void closingWithoutExitRecordsNothing()
    {
        QFETCH(QString, way);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const QHash<QString, QString> before = settingsRow(*conn);
        frmContents* c = launch();
        QVERIFY(c);
        clickRow(c->List1, row(c->List1, QStringLiteral("Weather")));
        QTest::mouseClick(c->cmdLoadChapter, Qt::LeftButton);
        frmMain* w = frmMain::openInstance();
        QVERIFY(w);
        answer(w, false);
        next(w, w->cmdNext);
        answer(w, true);
        QCOMPARE(markedPositions(*conn), 2);

        if (way == QLatin1String("quit")) {
            c->cmdExit->press();
            QCOMPARE(testsupport::quitRequests(), 1);
            // Quitting asks nothing.
            QVERIFY(toolkit::MessageLog::shown().isEmpty());
        } else if (way == QLatin1String("finalize")) {
            // The menu's Quit ends the event loop with the window still open.
            startup::finalize();
        } else {
            w->closeWindow();
        }
        QVERIFY(!frmMain::isOpen());
        QCOMPARE(markedPositions(*conn), 0);
        QCOMPARE(settingsRow(*conn), before);
    }

    // ------------------------------------------------------------ an empty chapter

    void anEmptyChapter_data()
    {
        QTest::addColumn<QList<bool>>("answers");
        QTest::newRow("declined in the table of contents") << QList<bool>{false};
        QTest::newRow("declined in the question window") << QList<bool>{true, false};
        QTest::newRow("accepted twice") << QList<bool>{true, true};
    }
    void anEmptyChapter()
    {
        QFETCH(QList<bool>, answers);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        QVERIFY(conn->insert(QStringLiteral("Chapters"), {{QStringLiteral("Chapter"), QStringLiteral("Fossils")}}));
        const QHash<QString, QString> before = settingsRow(*conn);
        frmContents* c = launch();
        QVERIFY(c);
        QListWidgetItem* item = row(c->List1, QStringLiteral("Fossils"));
        QVERIFY(item);
        for (bool yes : answers)
            toolkit::MessageLog::answer(yes);
        doubleClickRow(c->List1, item);

        const QString question = QStringLiteral("There are no questions in Chapter Fossils, would you like to add some?");
        QCOMPARE(toolkit::MessageLog::shown(), QStringList(answers.size(), question));
        QCOMPARE(c->txtK->text(), QStringLiteral("Fossils"));
        QVERIFY(c->staCount->text().startsWith(QStringLiteral("Fossils has 0 questions.")));

        if (answers == QList<bool>{false}) {
            // Nothing changes.
            QVERIFY(!frmMain::isOpen());
            QVERIFY(c->isVisible());
            return;
        }
        QVERIFY(frmMain::isOpen());
        frmMain* w = frmMain::openInstance();
        if (!answers.last()) {
            // The question window goes once the double-click has been handled.
            QVERIFY(w->Timer6->isRunning());
            w->Timer6->fire();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!frmMain::isOpen());
            QVERIFY(c->isVisible());
            QCOMPARE(settingsRow(*conn), before);
            QCOMPARE(markedPositions(*conn), 0);
            return;
        }
        // A new question in the empty chapter, numbered 1.
        QVERIFY(w->isVisible());
        QVERIFY(!c->isVisible());
        QCOMPARE(w->lblState->text(), QStringLiteral("New"));
        QVERIFY(w->AddMode);
        QCOMPARE(w->txtChapter->text(), QStringLiteral("Fossils"));
        QCOMPARE(w->txtQNUM->text(), QStringLiteral("1"));
        w->cmdExit->press();
        const QHash<QString, QString> after = settingsRow(*conn);
        QCOMPARE(after["Chapter"], QStringLiteral("Fossils"));
        // The position on screen: the number the unsaved question was given.
        QCOMPARE(after["Total"], QStringLiteral("1"));
        QVERIFY(c->isVisible());
        QCOMPARE(c->txtK->text(), QStringLiteral("Fossils"));
        QVERIFY(c->staScores2->text().startsWith(QStringLiteral("Fossils\r")));
    }

    // A key that names no chapter at all (the last session's chapter deleted since,
    // a listed chapter another program deleted) is said to be none at once: nothing
    // offers to add questions to it, no question is begun, and no window stays open
    // on it. A chapter that exists without questions is still offered to be filled.
    void aKeyOfNoChapter_data()
    {
        QTest::addColumn<QString>("road");      // "Load Chapter" on the last session's key, or "double-click"
        QTest::addColumn<QString>("chapter");   // the chapter row the file holds, if any
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("shown");
        const QString offer = QStringLiteral("There are no questions in Chapter %1, would you like to add some?");
        QTest::newRow("Load Chapter, the last session's chapter deleted")
            << "Load Chapter" << "" << "Gone Chapter"
            << "There is no chapter named Gone Chapter.  Please choose a chapter from the list.";
        QTest::newRow("Load Chapter, the last session's chapter empty, in other letters")
            << "Load Chapter" << "Fossils" << "FOSSILS" << offer.arg(QStringLiteral("FOSSILS"));
        QTest::newRow("double-click, the listed chapter deleted by another program")
            << "double-click" << "Fossils" << "Fossils"
            << "There is no chapter named Fossils.  Please choose a chapter from the list.";
    }
    void aKeyOfNoChapter()
    {
        QFETCH(QString, road);
        QFETCH(QString, chapter);
        QFETCH(QString, key);
        QFETCH(QString, shown);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        if (!chapter.isEmpty())
            QVERIFY(conn->insert(QStringLiteral("Chapters"), {{QStringLiteral("Chapter"), chapter}}));
        QVERIFY(conn->exec(QStringLiteral("update Settings1 set Chapter = ?"), {key}));
        const QHash<QString, QString> before = settingsRow(*conn);
        const QString chapters = testsupport::scalar(*conn, QStringLiteral("select group_concat(Chapter, '|') from Chapters"));
        const QString bank = testsupport::scalar(*conn, QStringLiteral("select count(*) from Questions"));
        QStringList pressed;
        frmMain::traceHook = [&pressed](const QString& name) { pressed << name; };

        frmContents* c = launch();
        QVERIFY(c);
        QCOMPARE(c->txtK->text(), key);
        QCOMPARE(c->txtChapter->text(), key);
        const bool offered = shown.startsWith(QStringLiteral("There are no questions"));
        if (offered)
            toolkit::MessageLog::answer(false);
        if (road == QLatin1String("Load Chapter")) {
            QVERIFY(c->cmdLoadChapter->isEnabled());
            QTest::mouseClick(c->cmdLoadChapter, Qt::LeftButton);
        } else {
            QListWidgetItem* item = row(c->List1, chapter);
            QVERIFY(item);
            QVERIFY(conn->exec(QStringLiteral("delete from Chapters where Chapter = ?"), {chapter}));
            doubleClickRow(c->List1, item);
        }
        QCOMPARE(toolkit::MessageLog::shown(), QStringList{shown});
        QVERIFY(!pressed.contains(QStringLiteral("cmdNew")));
        if (road == QLatin1String("Load Chapter")) {
            // The window leaves once the command that opened it has ended.
            QVERIFY(frmMain::isOpen());
            QVERIFY(frmMain::openInstance()->Timer6->isRunning());
            QTRY_VERIFY(!frmMain::isOpen());
        } else {
            QVERIFY(!frmMain::isOpen());
        }
        QVERIFY(c->isVisible());
        QCOMPARE(toolkit::MessageLog::shown(), QStringList{shown});
        // Nothing was stored: no chapter, no question, no session.
        if (road == QLatin1String("Load Chapter"))
            QCOMPARE(testsupport::scalar(*conn, QStringLiteral("select group_concat(Chapter, '|') from Chapters")),
                     chapters);
        QCOMPARE(testsupport::scalar(*conn, QStringLiteral("select count(*) from Questions")), bank);
        QCOMPARE(settingsRow(*conn), before);
        QCOMPARE(markedPositions(*conn), 0);
    }

    // ------------------------------------------------------------ the row double-clicked

    // The list still highlights a chapter while the key has been set from elsewhere
    // since (the last session's chapter on the return from the question window, by
    // whatever road that session was studied): a double-click on the highlighted
    // row opens that row's chapter, not the key.
    void theDoubleClickedRowIsOpened_data()
    {
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("highlighted");
        QTest::newRow("after Resume Test and Exit") << "Resume Test" << "Minerals";
        QTest::newRow("after Load Chapter, another chapter, Exit") << "Load Chapter" << "Minerals";
        QTest::newRow("after a rename, Resume Test and Exit") << "rename" << "Vulkane";
        QTest::newRow("after Find All") << "Find All" << "Minerals";
    }
    void theDoubleClickedRowIsOpened()
    {
        QFETCH(QString, road);
        QFETCH(QString, highlighted);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        QVERIFY(conn->exec(QStringLiteral("update Settings1 set Chapter = 'Climate', Total = '2'")));
        QVERIFY(conn->insert(QStringLiteral("Chapters"), {{QStringLiteral("Chapter"), QStringLiteral("Vulkane (Island)")}}));
        QVERIFY(conn->exec(QStringLiteral("insert into Questions (Question, Answer, QNUM, Call, A, B, C, D, Chapter, "
                                          "Remember) values ('Which island?', 'A', '1', '195', 'Surtsey', 'Sylt', "
                                          "'Rügen', 'Föhr', 'Vulkane (Island)', 'R')")));
        frmContents* c = launch();
        QVERIFY(c);

        if (road == QLatin1String("rename")) {
            clickRow(c->List1, row(c->List1, QStringLiteral("Vulkane (Island)")));
            QTest::mouseClick(c->cmdInput, Qt::LeftButton);
            QTest::keyClicks(c->txtRename, highlighted);
            toolkit::MessageLog::answer(true);
            QTest::mouseClick(c->cmdRename, Qt::LeftButton);
            QCOMPARE(c->List1->currentItem()->text(), highlighted);
        } else {
            clickRow(c->List1, row(c->List1, highlighted));
        }
        QCOMPARE(c->txtK->text(), highlighted);

        if (road == QLatin1String("Find All")) {
            QTest::mouseClick(c->Reset, Qt::LeftButton);
            QCOMPARE(c->txtK->text(), QStringLiteral("All"));
        } else {
            if (road == QLatin1String("Load Chapter")) {
                QTest::mouseClick(c->cmdLoadChapter, Qt::LeftButton);
                frmMain* w = frmMain::openInstance();
                QVERIFY(w);
                QCOMPARE(w->txtK->text(), highlighted);
                // The student switches to Climate in the chapter box.
                QTest::mouseClick(w->cmb1->lineEdit(), Qt::LeftButton);
                QTest::keyClick(w->cmb1, Qt::Key_Home);
                QTest::keyClick(w->cmb1, Qt::Key_End, Qt::ShiftModifier);
                QTest::keyClicks(w->cmb1, QStringLiteral("Climate"));
                QTest::keyClick(w->cmb1, Qt::Key_Return);
                QCOMPARE(w->txtK->text(), QStringLiteral("Climate"));
            } else {
                // The last session, on Climate, opens.
                toolkit::MessageLog::answer(true);
                QTest::mouseClick(c->cmdReLoad, Qt::LeftButton);
                frmMain* w = frmMain::openInstance();
                QVERIFY(w);
                QCOMPARE(w->txtK->text(), QStringLiteral("Climate"));
            }
            QTest::mouseClick(frmMain::openInstance()->cmdExit, Qt::LeftButton);
            QVERIFY(!frmMain::isOpen());
            QCOMPARE(c->txtK->text(), QStringLiteral("Climate"));
        }
        // The list still highlights the chapter chosen before.
        QCOMPARE(c->List1->currentItem()->text(), highlighted);
        QVERIFY(c->List1->currentItem()->isSelected());

        doubleClickRow(c->List1, c->List1->currentItem());
        // Nothing was said but the questions of the road (the rename's, the resume's).
        QCOMPARE(toolkit::MessageLog::pendingAnswers(), 0);
        for (const QString& shown : toolkit::MessageLog::shown())
            QVERIFY2(shown.startsWith(QStringLiteral("Do you really want to rename"))
                         || shown.startsWith(QStringLiteral("Are you sure you would like to resume")),
                     qPrintable(shown));
        QVERIFY(frmMain::isOpen());
        frmMain* w = frmMain::openInstance();
        QCOMPARE(w->txtK->text(), highlighted);
        QCOMPARE(w->txtChapter->text(), highlighted);
        QCOMPARE(w->txtSet->text(), QStringLiteral("1"));
        QVERIFY(w->isVisible());
        QVERIFY(!c->isVisible());
        // The table of contents' key and counts are the row's.
        QCOMPARE(c->txtK->text(), highlighted);
        QCOMPARE(c->txtChapter->text(), highlighted);
        QVERIFY2(c->staCount->text().startsWith(highlighted + QStringLiteral(" has ")), qPrintable(c->staCount->text()));
    }

    // After Resume Test and Exit the key is the last session's chapter while the list
    // still highlights the chapter the student chose before; a click on that row
    // changes no selection. Every study button acts on the highlighted chapter.
    void theHighlightedRowIsTheChapterOfEveryStudyButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("contentsStays");
        QTest::newRow("Load Chapter") << "cmdLoadChapter" << false;
        QTest::newRow("Unanswered") << "PushButton1" << false;
        QTest::newRow("Load Elephant") << "PushButton2" << false;
        QTest::newRow("Reload These Questions Only") << "cmdMistakes" << true;
    }
    void theHighlightedRowIsTheChapterOfEveryStudyButton()
    {
        QFETCH(QString, button);
        QFETCH(bool, contentsStays);
        const QString chosen = QStringLiteral("The Oceans");
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        QVERIFY(conn->exec(QStringLiteral("update Settings1 set Chapter = 'Minerals', Total = '2'")));
        // Both chapters hold questions of every drill: the wrong one would open too.
        QVERIFY(conn->exec(QStringLiteral("update Questions set Elephant = 'X', X = 'X' "
                                          "where Chapter in ('Minerals', 'The Oceans') and QNUM in ('2', '3')")));
        frmContents* c = launch();
        QVERIFY(c);
        clickRow(c->List1, row(c->List1, chosen));
        QCOMPARE(c->txtK->text(), chosen);

        // The last session, on Minerals, is resumed and left.
        toolkit::MessageLog::answer(true);
        QTest::mouseClick(c->cmdReLoad, Qt::LeftButton);
        QVERIFY(frmMain::isOpen());
        QCOMPARE(frmMain::openInstance()->txtK->text(), QStringLiteral("Minerals"));
        QTest::mouseClick(frmMain::openInstance()->cmdExit, Qt::LeftButton);
        QVERIFY(!frmMain::isOpen());
        QVERIFY(c->isVisible());
        QCOMPARE(c->txtK->text(), QStringLiteral("Minerals"));
        QCOMPARE(c->List1->currentItem()->text(), chosen);

        // The student clicks the highlighted chapter again and presses the button.
        clickRow(c->List1, c->List1->currentItem());
        QWidget* pressed = c->findChild<QWidget*>(button);
        QVERIFY(pressed && pressed->isVisible() && pressed->isEnabled());
        QTest::mouseClick(pressed, Qt::LeftButton);

        QVERIFY(frmMain::isOpen());
        frmMain* w = frmMain::openInstance();
        QVERIFY(w->isVisible());
        QCOMPARE(c->isVisible(), contentsStays);
        QCOMPARE(w->txtK->text(), chosen);
        const db::RecordSetPtr walk = w->rs->cursor();
        QVERIFY(walk && walk->rowCount() > 0);
        for (; !walk->eof(); walk->moveNext())
            QCOMPARE(walk->field(QStringLiteral("Chapter")), chosen);
        QCOMPARE(c->txtK->text(), chosen);
        QCOMPARE(c->txtChapter->text(), chosen);
        QVERIFY2(c->staCount->text().startsWith(chosen + QStringLiteral(" has ")), qPrintable(c->staCount->text()));
        QCOMPARE(toolkit::MessageLog::shown(),
                 QStringList{QStringLiteral("Are you sure you would like to resume the last saved test? ")});
    }

    // A chapter renamed while no question window is open takes the last session
    // recorded on it along: the settings row names it under its new name in the
    // same write, and Resume Test finds it there, at the position it stopped.
    void aRenamedChapterIsResumedUnderItsNewName_data()
    {
        QTest::addColumn<QString>("stored");     // the last session's chapter as the settings row holds it
        QTest::addColumn<QString>("afterwards"); // as it holds it after the rename
        QTest::newRow("the last session on the renamed chapter") << "Vulkane (Island)" << "Vulkane";
        QTest::newRow("in other letters and blanks") << " VULKANE (island)" << "Vulkane";
        QTest::newRow("the last session on another chapter") << "Climate" << "Climate";
    }
    void aRenamedChapterIsResumedUnderItsNewName()
    {
        QFETCH(QString, stored);
        QFETCH(QString, afterwards);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const QString old = QStringLiteral("Vulkane (Island)");
        QVERIFY(conn->insert(QStringLiteral("Chapters"), {{QStringLiteral("Chapter"), old}}));
        for (int n = 1; n <= 3; ++n)
            QVERIFY(conn->exec(QStringLiteral("insert into Questions (Question, Answer, QNUM, Call, A, B, C, D, "
                                              "Chapter, Remember) values (?, 'A', ?, ?, 'a', 'b', 'c', 'd', ?, 'R')"),
                               {QStringLiteral("Island question %1").arg(n), QString::number(n),
                                QString::number(194 + n), old}));
        QVERIFY(conn->exec(QStringLiteral("update Settings1 set Chapter = ?, Total = '2', Correct = '1', "
                                          "Incorrect = '0', Score = '100', Count = '1'"),
                           {stored}));
        QHash<QString, QString> expected = settingsRow(*conn);
        expected["Chapter"] = afterwards;

        frmContents* c = launch();
        QVERIFY(c);
        clickRow(c->List1, row(c->List1, old));
        QTest::mouseClick(c->cmdInput, Qt::LeftButton);
        QTest::keyClicks(c->txtRename, QStringLiteral("Vulkane"));
        toolkit::MessageLog::answer(true);
        QTest::mouseClick(c->cmdRename, Qt::LeftButton);
        QCOMPARE(toolkit::MessageLog::shown(),
                 QStringList{QStringLiteral("Do you really want to rename chapter Vulkane (Island) to Vulkane? ")});

        // Read by another connection: committed, with nothing else of the row changed.
        QCOMPARE(settingsRow(*conn), expected);
        QCOMPARE(testsupport::scalar(*conn, QStringLiteral("select count(*) from Questions where Chapter = 'Vulkane'")),
                 QStringLiteral("3"));
        // The last session shown names the chapter as the row now does.
        const bool renamed = afterwards == QLatin1String("Vulkane");
        QCOMPARE(c->txtChapterLook->text(), renamed ? afterwards : stored);
        QCOMPARE(c->staScores2->text().section(CR, 0, 0), renamed ? afterwards : stored);
        if (!renamed)
            return;

        toolkit::MessageLog::clear();
        toolkit::MessageLog::answer(true);
        QTest::mouseClick(c->cmdReLoad, Qt::LeftButton);
        QCOMPARE(toolkit::MessageLog::shown(),
                 QStringList{QStringLiteral("Are you sure you would like to resume the last saved test? ")});
        frmMain* w = frmMain::openInstance();
        QVERIFY(w);
        QCOMPARE(w->txtK->text(), afterwards);
        QCOMPARE(w->txtChapter->text(), afterwards);
        QCOMPARE(w->txtQuestion->text(), QStringLiteral("Island question 2"));
        QCOMPARE(w->txtSet->text(), QStringLiteral("2"));
        QCOMPARE(w->txtCount1->text(), QStringLiteral("1"));
        QCOMPARE(w->txtScore->text(), QStringLiteral("100"));

        // Leaving records the session under the new name as well.
        QTest::mouseClick(w->cmdExit, Qt::LeftButton);
        QCOMPARE(settingsRow(*conn)["Chapter"], afterwards);
        QCOMPARE(c->txtK->text(), afterwards);
    }

    // ------------------------------------------------------------ the study buttons

    void studyButtonsShowPressHide_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<bool>("hides");
        QTest::addColumn<QString>("windowKey");
        QTest::addColumn<bool>("staysOpen"); // a report's window was opened for it alone
        // The last session (shipped) was on the whole bank; "Minerals" is chosen.
        QTest::newRow("Resume Test") << "cmdReLoad" << "cmdResume2" << false << "Minerals" << true;
        QTest::newRow("Reload These Questions Only") << "cmdMistakes" << "cmdResume3" << false << "Minerals" << true;
        QTest::newRow("Unanswered ") << "PushButton1" << "cmdUnanswered" << true << "Minerals" << true;
        QTest::newRow("Load Elephant") << "PushButton2" << "cmdElephant" << true << "Minerals" << true;
        QTest::newRow("Print") << "cmdReport2" << "cmdReport2" << false << "All" << false;
        QTest::newRow("Print Test Results") << "cmdPrint" << "cmdReport" << false << "All" << false;
        QTest::newRow("a wrongly answered question") << "List2" << "cmdFindFast" << false << "Minerals" << true;
    }
    void studyButtonsShowPressHide()
    {
        QFETCH(QString, button);
        QFETCH(QString, pressed);
        QFETCH(bool, hides);
        QFETCH(QString, windowKey);
        QFETCH(bool, staysOpen);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        // Minerals has a question in each memory, so every drill finds something.
        QVERIFY(conn->exec(QStringLiteral("update Questions set X = 'X', Elephant = 'X', Remember = 'X' "
                                          "where rowid = (select min(rowid) from Questions where Chapter = ?)"),
                           {QStringLiteral("Minerals")}));
        frmContents* c = launch();
        QVERIFY(c);
        clickRow(c->List1, row(c->List1, QStringLiteral("Minerals")));
        QCOMPARE(c->List2->count(), 2);

        struct Seen {
            bool questionWindowVisible = false;
            bool contentsVisible = false;
            QString key;
        } atPress;
        frmMain::traceHook = [&](const QString& name) {
            if (name == QLatin1String("Event_Open"))
                trace << name;
            if (name != pressed)
                return;
            trace << name;
            frmMain* w = frmMain::openInstance();
            atPress = {w && w->isVisible(), c->isVisible(), w ? w->txtK->text() : QString()};
        };

        // The resume asks first; Yes keeps the question window open.
        if (pressed == QLatin1String("cmdResume2"))
            toolkit::MessageLog::answer(true);
        if (button == QLatin1String("List2"))
            doubleClickRow(c->List2, c->List2->item(0));
        else
            QTest::mouseClick(c->findChild<toolkit::PushButton*>(button), Qt::LeftButton);

        // Created on the key, shown, and only then pressed, once.
        QCOMPARE(trace, QStringList({QStringLiteral("Event_Open"), pressed}));
        QVERIFY(atPress.questionWindowVisible);
        QVERIFY(atPress.contentsVisible);
        QCOMPARE(atPress.key, windowKey);
        QCOMPARE(frmMain::isOpen(), staysOpen);
        QCOMPARE(c->isVisible(), !hides);
        QCOMPARE(toolkit::MessageLog::pendingAnswers(), 0);
    }

    void studyButtonGuards_data()
    {
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("Unanswered  with every question of the chapter answered")
            << "answered" << "PushButton1" << "There are no unanswered questions for Minerals .";
        QTest::newRow("Load Chapter without a chapter")
            << "no chapter" << "cmdLoadChapter" << "There is no chapter selected. Please create or select a chapter first.";
        QTest::newRow("Load All Chapters on an empty bank")
            << "empty bank" << "cmdLoadAll"
            << "Does not appear to be any questions available.  Please make sure you have created a chapter and "
               "have added questions.";
        QTest::newRow("the empty row under a wrongly answered question") << "wrong" << "List2" << "";
    }
    void studyButtonGuards()
    {
        QFETCH(QString, setUp);
        QFETCH(QString, button);
        QFETCH(QString, message);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const QVariantList minerals{QStringLiteral("Minerals")};
        if (setUp == QLatin1String("answered"))
            QVERIFY(conn->exec(QStringLiteral("update Questions set Remember = 'X' where Chapter = ?"), minerals));
        if (setUp == QLatin1String("wrong"))
            QVERIFY(conn->exec(QStringLiteral("update Questions set X = 'X' where Chapter = ?"), minerals));
        if (setUp == QLatin1String("empty bank"))
            QVERIFY(conn->exec(QStringLiteral("delete from Questions")));
        frmContents* c = launch();
        QVERIFY(c);
        if (setUp != QLatin1String("empty bank") && setUp != QLatin1String("no chapter"))
            clickRow(c->List1, row(c->List1, QStringLiteral("Minerals")));
        if (setUp == QLatin1String("no chapter"))
            c->txtChapter->clear();
        const QString chapterBefore = c->txtChapter->text();

        if (button == QLatin1String("List2"))
            doubleClickRow(c->List2, c->List2->item(1));
        else
            QTest::mouseClick(c->findChild<toolkit::PushButton*>(button), Qt::LeftButton);

        QCOMPARE(toolkit::MessageLog::shown(), message.isEmpty() ? QStringList() : QStringList{message});
        QVERIFY(!frmMain::isOpen());
        QVERIFY(c->isVisible());
        if (setUp == QLatin1String("empty bank")) {
            QCOMPARE(c->txtK->text(), QStringLiteral("All"));
            QCOMPARE(c->txtChapter->text(), QStringLiteral("All"));
            QVERIFY(!c->cmdLoadChapter->isEnabled());
        } else {
            QCOMPARE(c->txtChapter->text(), chapterBefore);
        }
        if (setUp == QLatin1String("answered")) {
            // The chapter still opens at once by a double-click, with no question.
            doubleClickRow(c->List1, row(c->List1, QStringLiteral("Minerals")));
            QCOMPARE(toolkit::MessageLog::shown().size(), 1);
            QVERIFY(frmMain::isOpen());
            QVERIFY(!c->isVisible());
        }
    }

    void chapterSelectionEnablesLoadChapter()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        QVERIFY(conn->insert(QStringLiteral("Chapters"), {{QStringLiteral("Chapter"), QStringLiteral("All")}}));
        frmContents* c = launch();
        QVERIFY(c);
        QTest::mouseClick(c->cmdLoadAll, Qt::LeftButton);
        frmMain::openInstance()->closeWindow();
        c->showWindow();
        QVERIFY(!c->cmdLoadChapter->isEnabled());
        clickRow(c->List1, row(c->List1, QStringLiteral("Weather")));
        QVERIFY(c->cmdLoadChapter->isEnabled());
        // A row named "All" is the whole bank's key: Load Chapter is not for it.
        clickRow(c->List1, row(c->List1, QStringLiteral("All")));
        QVERIFY(!c->cmdLoadChapter->isEnabled());
        QCOMPARE(c->txtK->text(), QStringLiteral("All"));
        // Losing the selection empties the chapter and disables Delete.
        c->List1->setCurrentRow(-1);
        QCOMPARE(c->txtChapter->text(), QString());
        QVERIFY(!c->cmdDelete->isEnabled());
        QVERIFY(c->cmdLoadChapter->isEnabled());
    }

    // The question window left open behind the table of contents after Resume Test:
    // Load Chapter on another chapter opens that chapter in it, on the same chapter
    // leaves it as it is. Either way its key, the questions on show and the session
    // Exit records name one chapter.
    void loadChapterForAnOpenQuestionWindow_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("shown");    // the chapter on show afterwards
        QTest::addColumn<int>("count");        // answers recorded by Exit
        QTest::newRow("another chapter") << "The Oceans" << "The Oceans" << 1;
        QTest::newRow("the chapter on show") << "Minerals" << "Minerals" << 2;
    }
    void loadChapterForAnOpenQuestionWindow()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, shown);
        QFETCH(int, count);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        QVERIFY(conn->exec(QStringLiteral("update Settings1 set Chapter = 'Minerals', Total = '2'")));
        frmContents* c = launch();
        QVERIFY(c);

        // The last session, on Minerals, resumed at its second question and answered.
        toolkit::MessageLog::answer(true);
        QTest::mouseClick(c->cmdReLoad, Qt::LeftButton);
        QPointer<frmMain> w = frmMain::openInstance();
        QVERIFY(w);
        QCOMPARE(w->txtChapter->text(), QStringLiteral("Minerals"));
        QCOMPARE(w->txtQNUM->text(), QStringLiteral("2"));
        answer(w, true);
        QCOMPARE(w->txtCount1->text(), QStringLiteral("1"));

        // Still open behind the table of contents: the student clicks there, on a
        // chapter, and presses Load Chapter.
        QVERIFY(c->isVisible());
        clickRow(c->List1, row(c->List1, chosen));
        QCOMPARE(c->txtK->text(), chosen);
        QTest::mouseClick(c->cmdLoadChapter, Qt::LeftButton);
        QCOMPARE(frmMain::openInstance(), w.data());
        QVERIFY(w->isVisible());
        QVERIFY(!c->isVisible());
        QCOMPARE(w->txtK->text(), shown);
        QCOMPARE(w->txtChapter->text(), shown);
        const db::RecordSetPtr walk = w->rs->cursor();
        QVERIFY(walk && walk->rowCount() > 0);
        for (; !walk->eof(); walk->moveNext())
            QCOMPARE(walk->field(QStringLiteral("Chapter")), shown);

        // The next question's answer counts in the chapter on show, and Exit files it
        // there.
        next(w, w->cmdNext);
        answer(w, true);
        const QString position = w->txtQNUM->text();
        QCOMPARE(w->txtChapter->text(), shown);
        QTest::mouseClick(w->cmdExit, Qt::LeftButton);
        QVERIFY(!frmMain::isOpen());
        const QHash<QString, QString> record = settingsRow(*conn);
        QCOMPARE(record["Chapter"], shown);
        QCOMPARE(record["Count"], QString::number(count));
        QCOMPARE(record["Correct"], QString::number(count));
        QCOMPARE(record["Total"], position);
        QCOMPARE(toolkit::MessageLog::shown(),
                 QStringList{QStringLiteral("Are you sure you would like to resume the last saved test? ")});

        // Resume Test goes back to that chapter and that question.
        toolkit::MessageLog::answer(true);
        QTest::mouseClick(c->cmdReLoad, Qt::LeftButton);
        QVERIFY(frmMain::isOpen());
        QCOMPARE(frmMain::openInstance()->txtChapter->text(), shown);
        QCOMPARE(frmMain::openInstance()->txtQNUM->text(), position);
    }

    void aDrillThatClosesTheQuestionWindowLeavesTheContentsInView()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        frmContents* c = launch();
        QVERIFY(c);
        clickRow(c->List1, row(c->List1, QStringLiteral("Minerals")));
        QVERIFY(c->txtUn->text() != QLatin1String("0"));
        // Answered since the statistics were counted.
        QVERIFY(conn->exec(QStringLiteral("update Questions set Remember = 'X' where Chapter = ?"),
                           {QStringLiteral("Minerals")}));
        QTest::mouseClick(c->PushButton1, Qt::LeftButton);
        QCOMPARE(toolkit::MessageLog::shown(), QStringList{QStringLiteral("You have no unanswered questions currently stored.")});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmMain::isOpen());
        QVERIFY(c->isVisible());
    }

    void terminologyLeavesTheContentsInView()
    {
        testsupport::AppFolder app;
        frmContents* c = launch();
        QVERIFY(c);
        QTest::mouseClick(c->cmdTerms, Qt::LeftButton);
        QVERIFY(frmTerms::isOpen());
        QVERIFY(frmTerms::openInstance()->isVisible());
        QVERIFY(c->isVisible());
        QVERIFY(!frmMain::isOpen());
    }
};

QTEST_MAIN(TestRoundTrip)
#include "test_roundtrip.moc"
