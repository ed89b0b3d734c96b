// Memory drills, level filters and question order, and the clears of the memories:
// each drill selects exactly its rows and starts at its first position; a drill that
// finds nothing says so and leaves without position markers; each clear asks with its
// own text, changes exactly its scope, commits, and says so only afterwards.
#include "toolkit/pictures.h"
#include "contents/frmcontents.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "question_window/frmmain.h"
#include "testsupport.h"

#include <QtTest>

#include <memory>
#include <set>

namespace {

// The apostrophe makes any SQL that carries this key need it escaped or bound; the setup in
// drillFindingNothingLeaves writes it as '' inside a literal, and clear() binds it as a parameter.
const QString kChapter = QStringLiteral("Earth's Atmosphere"); // a quote in the key, on purpose
const QString kOther = QStringLiteral("Minerals");
// Shown only after a clear has been committed: clear() expects it as the last message when the
// answer is yes, and aRefusedClearIsNotDone requires that it never appears.
const QString kDone = QStringLiteral("Please exit out of chapter for changes to take effect.");
// Shared by three rows of drillFindingNothingLeaves: Resume3, the chapter's incorrect drill and
// the whole-bank elephant drill all report an empty set with this same text.
const QString kNoIncorrect = QStringLiteral("You have no incorrectly answered questions currently stored.");

// A spread of marks over the whole bank, some in small letters, so that every drill
// has rows in and out of every chapter.
void spreadMarks(db::Connection& conn)
{
    // The order of the cases decides each value. rowid 10 gets X 'X', Elephant '', Snoop 'B' and
    // Remember 'R'. rowid 11 gets X 'x', which checks that drills match in any letter case. rowid
    // 55 is divisible by both 5 and 11 and gets 'X', because the first matching case wins. A
    // failing QVERIFY here records the failure and returns from this helper only.
    QVERIFY(conn.exec(QStringLiteral(
        "update Questions set "
        "X = case when rowid % 5 = 0 then 'X' when rowid % 11 = 0 then 'x' else '' end, "
        "Elephant = case when rowid % 3 = 0 then 'X' else '' end, "
        "Snoop = case when rowid % 2 = 0 then 'B' else 'D' end, "
        "Remember = case when rowid % 4 = 0 then 'X' when rowid % 13 = 0 then 'r' else 'R' end")));
    // Rows written by an older version may hold no value at all.
    QVERIFY(conn.exec(QStringLiteral("update Questions set Remember = NULL, X = NULL where rowid % 17 = 1")));
}

// One Questions row reduced to the columns the drills and clears look at; level holds the FF
// column.
struct Row {
    qint64 rowid;
    QString chapter, x, elephant, snoop, remember, level;
};

// Reads the whole bank in rowid order, so two snapshots taken before and after an action line up
// index by index, as clear() and the other clear tests compare them.
QList<Row> bank(db::Connection& conn)
{
    QList<Row> rows;
    const db::RecordSetPtr set = conn.select(QStringLiteral("select rowid as r, * from Questions order by rowid"));
    // A failed select gives a null set, so the loop is skipped and the list comes back empty.
    for (; set && !set->eof(); set->moveNext())
        rows << Row{set->field(QStringLiteral("r")).toLongLong(), set->field(QStringLiteral("Chapter")),
                    set->field(QStringLiteral("X")),       set->field(QStringLiteral("Elephant")),
                    set->field(QStringLiteral("Snoop")),   set->field(QStringLiteral("Remember")),
                    set->field(QStringLiteral("FF"))};
    return rows;
}

// Maps a drill's column name to the matching Row member. Any other name gives an empty string.
// expectedRows never passes the empty name here, because it tests column.isEmpty() first.
QString columnOf(const Row& row, const QString& column)
{
    if (column == QLatin1String("X")) return row.x;
    if (column == QLatin1String("Elephant")) return row.elephant;
    if (column == QLatin1String("Remember")) return row.remember;
    if (column == QLatin1String("FF")) return row.level;
    return QString();
}

// The rowids a drill must select: the rows whose column holds the value in any
// letter case (every row when no column is named), in the chapter or the bank.
std::set<qint64> expectedRows(db::Connection& conn, const QString& column, const QString& value,
                              const QString& chapter)
{
    // For example, with column "X", value "X" and no chapter, rowid 10 ('X') and rowid 11 ('x')
    // are both selected, while rowid 12 ('') is not.
    std::set<qint64> ids;
    for (const Row& row : bank(conn)) {
        // The chapter is also compared without regard to case, so rows whose window key is in
        // capitals or small letters expect the same rows.
        const bool inScope = chapter.isEmpty() || row.chapter.compare(chapter, Qt::CaseInsensitive) == 0;
        const bool marked = column.isEmpty() || columnOf(row, column).compare(value, Qt::CaseInsensitive) == 0;
        if (inScope && marked)
            ids.insert(row.rowid);
    }
    return ids;
}

// Lists the rowids in the set's own order rather than sorted, so orderAndRandomOrder can compare
// orders. It walks every position by index, from 0 to rowCount()-1.
QList<qint64> rowidsOf(const db::RecordSetPtr& set)
{
    QList<qint64> ids;
    // Saved and restored at the end, so that callers can still read w->rs->rowid() and the shown
    // position afterwards, as clear() does after taking its filtered list.
    const int at = set->position();
    for (int i = 0; i < set->rowCount(); ++i) {
        set->moveTo(i);
        ids << set->rowid();
    }
    set->moveTo(at);
    return ids;
}

// A button the table of contents presses, or an item of the Questions menu.
void run(frmMain* w, const QString& command)
{
    // Only these three names are buttons; every other command is taken as the name of a menu item.
    if (command == QLatin1String("cmdResume3"))
        w->cmdResume3->press();
    else if (command == QLatin1String("cmdUnanswered"))
        w->cmdUnanswered->press();
    else if (command == QLatin1String("cmdElephant"))
        w->cmdElephant->press();
    else {
        // The handlers' own result is the menu's "consumed" flag, not a verdict.
        QVERIFY2(w->menuItem(command), qPrintable(command));
        // The menu item is checked for first, so a misspelt or missing item fails with its name
        // instead of silently doing nothing.
        w->chooseMenuItem(command);
    }
}

// Somewhere in the middle of a test, with a choice marked on its face (not yet
// checked: checking it would answer and write marks).
void walkIntoTheSet(frmMain* w)
{
    // Two Next presses leave the window on position 3. The marked face of radB and the shown
    // answer are then what verifyAtFirst expects a drill to have reset.
    w->cmdNext->press();
    w->cmdNext->press();
    w->radB->setBackdrop(catalogue::radOn());
    w->txtAnswer->show();
}

// The window stands on the first position of its set with the markers beside it.
void verifyAtFirst(frmMain* w, int count)
{
    // The text box counts from 1, while the recordset's position counts from 0.
    QCOMPARE(w->txtSet->text(), QStringLiteral("1"));
    QCOMPARE(w->rs->position(), 0);
    // The marker row and the key box both show 1, so the markers were set up again for the new
    // set.
    QCOMPARE(w->wq->field(QStringLiteral("ID")), QStringLiteral("1"));
    QCOMPARE(w->txtKey->text(), QStringLiteral("1"));
    QCOMPARE(w->txtCount->text(), QString::number(count));
    // The progress bar spans the whole set and stands on its first step.
    QCOMPARE(w->ProgressBar1->maximum(), count);
    QCOMPARE(w->ProgressBar1->value(), 1);
    QCOMPARE(w->txtQuestion->text(), w->rs->field(QStringLiteral("Question")));
    // The choice marked by walkIntoTheSet is unmarked and the answer hidden again, so nothing from
    // the old position is left on the face.
    QVERIFY(w->radB->backdrop() == catalogue::radOff());
    QVERIFY(w->txtAnswer->isHidden());
}

// Counts the Mark rows with XX = 'X', which are the positions answered in this session. A failed
// select gives -1, which never equals the counts the tests expect.
int answeredMarkers(db::Connection& conn)
{
    const db::RecordSetPtr set = conn.select(QStringLiteral("select count(*) as n from Mark where XX = 'X'"));
    return set ? set->field(QStringLiteral("n")).toInt() : -1;
}

// Joins the question and its reason with two carriage returns, the shape in which the clears'
// prompts are compared.
QString ask(const char* first, const char* why)
{
    return QLatin1String(first) + QStringLiteral("\r\r") + QLatin1String(why);
}

// The reason added by ask() to both Question Memory prompts, for the bank and for the chapter.
const char* const kQuestionWhy =
    "The Question Memory remembers all the questions you incorrectly answered and displays the statitics on the "
    "Table Of Content Window.  Deleting it will reset your questions statistics to 0.";
// The reason added by ask() to both Elephant Memory prompts.
const char* const kElephantWhy = "The Elephant Memory remembers all the questions you incorrectly answered no "
                                 "matter if you reset the Standard Question Memory.";

} // namespace

// Tests the drills and level filters that pick the question window's set, the two question orders,
// and the clears of the memories and markers, each against rows read straight from the database
// file.
class TestQwDrills : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the first test function.
    void initTestCase() { testsupport::init(); }
    // QtTest calls this after every test function and every data row, so each one starts with an
    // empty message log, no open windows and the quit counts reset.
    void cleanup()
    {
        toolkit::MessageLog::clear();
        testsupport::closeAllWindows();
        testsupport::resetQuits();
    }

    // ------------------------------------------------------------ drills and filters

    void drillSelectsItsRows_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("key");         // the window's key
        // Set on the table of contents just before the drill runs, so the window's key and the
        // contents' key can differ.
        QTest::addColumn<QString>("contentsKey"); // the table of contents' key when the drill runs
        QTest::addColumn<QString>("column");      // the mark drilled (none: every row)
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("wholeBank");
        const QString ch = kChapter;
        const QString all = QStringLiteral("All");
        // A drill covers the whole bank when either the window's key or the contents' key is
        // "All", as this row and the next two show.
        QTest::newRow("Resume3, chapter") << "cmdResume3" << ch << ch << "X" << "X" << false;
        QTest::newRow("Resume3, contents on All") << "cmdResume3" << ch << all << "X" << "X" << true;
        QTest::newRow("Resume3, window on All") << "cmdResume3" << all << ch << "X" << "X" << true;
        // The key in capitals still selects the chapter's rows, because expectedRows compares
        // chapters without regard to case.
        QTest::newRow("Unanswered, key in capitals")
            << "cmdUnanswered" << ch.toUpper() << ch.toUpper() << "Remember" << "R" << false;
        QTest::newRow("Unanswered, All") << "cmdUnanswered" << all << all << "Remember" << "R" << true;
        QTest::newRow("Elephant button, chapter") << "cmdElephant" << ch << ch << "Elephant" << "X" << false;
        QTest::newRow("Elephant button, All") << "cmdElephant" << all << all << "Elephant" << "X" << true;
        QTest::newRow("incorrect, this chapter")
            << "QuestionsDisplayIncorrectlyAnsweredQuestionsThisChapter" << ch << ch << "X" << "X" << false;
        // Under "All" no single chapter is open, so the drill for "this chapter" takes the whole
        // bank.
        QTest::newRow("incorrect, this chapter under All")
            << "QuestionsDisplayIncorrectlyAnsweredQuestionsThisChapter" << all << all << "X" << "X" << true;
        QTest::newRow("incorrect, entire bank")
            << "QuestionsDisplayAllIncorrectlyAnsweredQuestionsEntireDatabase" << ch << ch << "X" << "X" << true;
        QTest::newRow("elephant, this chapter")
            << "QuestionsDrillQuestionsSavedInElephantModeCurrentChapter" << ch << ch << "Elephant" << "X" << false;
        QTest::newRow("elephant, this chapter under All")
            << "QuestionsDrillQuestionsSavedInElephantModeCurrentChapter" << all << all << "Elephant" << "X" << true;
        QTest::newRow("elephant, entire bank") << "QuestionsAllElephant" << ch << ch << "Elephant" << "X" << true;
        QTest::newRow("level 1, chapter") << "QuestionsDisplayLevel1QuestionsOnly" << ch << ch << "FF" << "1" << false;
        // Key "all" in small letters still counts as the whole bank.
        QTest::newRow("level 2, key all in small letters")
            << "QuestionsDisplayLevel2QuestionsOnly" << "all" << "all" << "FF" << "2" << true;
        // An empty column means every row in scope is expected, which lifts the strict-subset
        // check in drillSelectsItsRows.
        QTest::newRow("both levels, chapter") << "QuestionsResetToDisplayBothLevels" << ch << ch << "" << "" << false;
        QTest::newRow("both levels, All") << "QuestionsResetToDisplayBothLevels" << all << all << "" << "" << true;
        QTest::newRow("order, chapter") << "QuestionsOrderQuestions" << ch << ch << "" << "" << false;
        QTest::newRow("randomize, chapter") << "QuestionsRamdomizeQuestions" << ch << ch << "" << "" << false;
        QTest::newRow("randomize, All") << "QuestionsRamdomizeQuestions" << all << all << "" << "" << true;
    }
    // Positions answered in one set do not stand for positions of the next: the
    // first question of a drill counts although position 1 was answered before.
    void aNewSetCountsItsOwnPositions()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        // With this state a click on a choice is enough to record an answer, as the marker counts
        // checked after answerShown show.
        QVERIFY(conn->exec(QStringLiteral("update Settings1 set state = 'Bypass Answer Button'")));
        frmMain* w = testsupport::openQuestionWindowOn(kChapter);
        // Fires Timer3 and Timer4, each only while it is running, for up to three rounds. A chain
        // in which one timer starts the other then runs to its end without waiting in real time.
        auto answerShown = [w] {
            w->radA_MouseDown(0, 0);
            for (int round = 0; round < 3; ++round)
                for (toolkit::Timer* timer : {w->Timer3, w->Timer4})
                    if (timer->isRunning())
                        timer->fire();
        };
        answerShown();
        // One answer gives a count of 1 and one marker.
        QCOMPARE(w->txtCount1->text(), QStringLiteral("1"));
        QCOMPARE(answeredMarkers(*conn), 1);
        // A new set clears every marker (0), although position 1 had been answered in the old set.
        run(w, QStringLiteral("cmdUnanswered"));
        QCOMPARE(w->txtSet->text(), QStringLiteral("1"));
        QCOMPARE(answeredMarkers(*conn), 0);
        answerShown();
        // The running count goes on to 2 while markers count 1 again, so the first position of the
        // new set was counted as unanswered.
        QCOMPARE(w->txtCount1->text(), QStringLiteral("2"));
        QCOMPARE(answeredMarkers(*conn), 1);
    }

    void drillSelectsItsRows()
    {
        QFETCH(QString, command);
        QFETCH(QString, key);
        QFETCH(QString, contentsKey);
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(bool, wholeBank);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        spreadMarks(*conn);
        // Level 1 and 2 are both in the chapter already; make the bank's mix less even.
        QVERIFY(conn->exec(QStringLiteral("update Questions set FF = '2' where rowid % 7 = 0")));
        const std::set<qint64> expected = expectedRows(*conn, column, value, wholeBank ? QString() : kChapter);
        // More than two rows, so that standing on the first position differs from standing
        // anywhere else.
        QVERIFY(expected.size() > 2);
        // The drill must leave some rows out, unless it drills no column; otherwise a drill that
        // selected the whole bank would pass.
        QVERIFY(expected.size() < bank(*conn).size() || column.isEmpty());

        frmMain* w = testsupport::openQuestionWindowOn(key);
        // A drill only chooses rows, so the score must come out as it went in.
        const QString scoreBefore = w->txtScore->text();
        walkIntoTheSet(w);
        frmContents::ref()->txtK->setText(contentsKey);
        run(w, command);

        QVERIFY(frmMain::isOpen());
        // No message should be shown. On failure the last message is printed to say why.
        QVERIFY2(toolkit::MessageLog::shown().isEmpty(), qPrintable(toolkit::MessageLog::last()));
        const QList<qint64> selected = rowidsOf(w->rs);
        // Comparing sets ignores duplicates, so the size check that follows is what catches a row
        // selected twice.
        QCOMPARE(std::set<qint64>(selected.begin(), selected.end()), expected);
        QCOMPARE(qsizetype(selected.size()), qsizetype(expected.size())); // no row twice
        verifyAtFirst(w, int(expected.size()));
        // The window keeps its own key even when the drill covered the whole bank.
        QCOMPARE(w->txtK->text(), key);
        QCOMPARE(w->txtScore->text(), scoreBefore);
    }

    // Table order is the order of the rows in the table; a random order is a new one
    // each time, and Order Questions brings table order back.
    void orderAndRandomOrder()
    {
        testsupport::AppFolder app;
        // Under "All" the set opens in table order, so its rowids are sorted.
        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("All"));
        const QList<qint64> tableOrder = rowidsOf(w->rs);
        QVERIFY(std::is_sorted(tableOrder.begin(), tableOrder.end()));
        w->chooseMenuItem(QStringLiteral("QuestionsRamdomizeQuestions"));
        const QList<qint64> first = rowidsOf(w->rs);
        w->chooseMenuItem(QStringLiteral("QuestionsRamdomizeQuestions"));
        const QList<qint64> second = rowidsOf(w->rs);
        // Each random order must differ from table order and from the order before it.
        QVERIFY(first != tableOrder);
        QVERIFY(second != first);
        w->chooseMenuItem(QStringLiteral("QuestionsOrderQuestions"));
        // Order Questions gives back exactly the table order and returns the window to the first
        // position.
        QCOMPARE(rowidsOf(w->rs), tableOrder);
        verifyAtFirst(w, int(tableOrder.size()));
    }

    // Nothing to drill: the message, then back to the table of contents with the
    // question window closed and no position left marked as answered.
    void drillFindingNothingLeaves_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        const QString ch = kChapter;
        // Remember 'X' on every row leaves no row with 'R', so the Unanswered drill also finds
        // nothing.
        const QString noMarks = QStringLiteral("update Questions set X = '', Elephant = '', Remember = 'X'");
        QTest::newRow("Resume3") << "cmdResume3" << ch << noMarks << kNoIncorrect;
        QTest::newRow("Unanswered, All") << "cmdUnanswered" << "All" << noMarks
                                         << "You have no unanswered questions currently stored.";
        // Marks elsewhere in the bank do not count for the chapter.
        QTest::newRow("incorrect, this chapter")
            << "QuestionsDisplayIncorrectlyAnsweredQuestionsThisChapter" << ch
            << "update Questions set X = case when Chapter = 'Minerals' then 'X' else '' end" << kNoIncorrect;
        QTest::newRow("elephant, entire bank") << "QuestionsAllElephant" << ch << noMarks << kNoIncorrect;
        QTest::newRow("level 1, chapter") << "QuestionsDisplayLevel1QuestionsOnly" << ch
                                          << "update Questions set FF = '2' where Chapter = 'Earth''s Atmosphere'"
                                          << "THERE ARE NO LEVEL 1 QUESTIONS.";
        QTest::newRow("level 2, All") << "QuestionsDisplayLevel2QuestionsOnly" << "All"
                                      << "update Questions set FF = '1'" << "THERE ARE NO LEVEL 2 QUESTIONS.";
    }
    void drillFindingNothingLeaves()
    {
        QFETCH(QString, command);
        QFETCH(QString, key);
        QFETCH(QString, setup);
        QFETCH(QString, message);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        QVERIFY(conn->exec(setup));
        frmMain* w = testsupport::openQuestionWindowOn(key);
        // Hidden first, so the visibility check afterwards proves the drill brought the contents
        // back.
        frmContents::ref()->hide();
        // Positions answered in the session so far.
        QVERIFY(conn->exec(QStringLiteral("update Mark set XX = 'X' where rowid <= 3")));
        run(w, command);
        // Deletes queued with deleteLater are carried out here, so the closed window has gone
        // before isOpen() is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QCOMPARE(toolkit::MessageLog::shown(), QStringList{message});
        QVERIFY(!frmMain::isOpen());
        QVERIFY(frmContents::isOpen() && frmContents::openInstance()->isVisible());
        QCOMPARE(answeredMarkers(*conn), 0);
    }

    // An empty Elephant Memory brings the whole chapter back instead, and the window stays.
    void emptyElephantReloads_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("chapter") << kChapter;
        QTest::newRow("All") << QStringLiteral("All");
    }
    void emptyElephantReloads()
    {
        QFETCH(QString, key);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        // Every Elephant mark is removed, so the Elephant drill finds nothing.
        QVERIFY(conn->exec(QStringLiteral("update Questions set Elephant = ''")));
        frmMain* w = testsupport::openQuestionWindowOn(key);
        frmContents::ref()->hide();
        walkIntoTheSet(w);
        w->cmdElephant->press();

        // One message holds both sentences, joined by two carriage returns.
        QCOMPARE(toolkit::MessageLog::shown(),
                 QStringList{QStringLiteral("You have no Elephant Memory questions currently stored.\r\r"
                                            "Question Database Resetting.")});
        QVERIFY(frmMain::isOpen());
        QVERIFY(frmContents::openInstance()->isVisible());
        // Every row of the chapter, or of the bank under "All", expected from the first position.
        const std::set<qint64> expected =
            expectedRows(*conn, QString(), QString(), key == QLatin1String("All") ? QString() : kChapter);
        const QList<qint64> selected = rowidsOf(w->rs);
        QCOMPARE(std::set<qint64>(selected.begin(), selected.end()), expected);
        verifyAtFirst(w, int(expected.size()));
    }

    // ------------------------------------------------------------ clears

    void clear_data()
    {
        QTest::addColumn<QString>("command"); // a Clear button or a menu item
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("question");
        // Each listed column is emptied, except Remember, which goes back to "R".
        QTest::addColumn<QStringList>("cleared"); // columns emptied (Remember: back to "R")
        QTest::addColumn<bool>("wholeBank");
        // True only for the chapter clears from the menu; there the window reloads its chapter
        // instead of keeping its set.
        QTest::addColumn<bool>("newSet"); // the chapter becomes the set

        const QString qmBank =
            ask("Are you sure you want to delete the Question Memory For The Entire Database? ", kQuestionWhy);
        const QString qmChapter =
            ask("Are you sure you want to delete the Question Memory For This Chapter? ", kQuestionWhy);
        const QString elBank =
            ask("Are you sure you want to delete the Elephant Memory For The Entire Database? ", kElephantWhy);
        const QString elChapter =
            ask("Are you sure you want to delete the Elephant Memory For This Chapter? ", kElephantWhy);
        const QString snoop = ask("Are you sure you want to reset the Snoop Memory? ",
                                  "The Snoop Memory keeps track of your answer choices for each question.");
        // A Question Memory clear touches both X and Remember.
        const QStringList qm{"X", "Remember"};
        const QString ch = kChapter;
        QTest::newRow("Clear beside Question Memory") << "cmdClearMemory" << ch << qmBank << qm << true << false;
        QTest::newRow("Clear beside Elephant Memory")
            << "cmdClearElephant" << ch << elBank << QStringList{"Elephant"} << true << false;
        QTest::newRow("Clear beside Snoop") << "cmdClearSnoop" << ch << snoop << QStringList{"Snoop"} << true << false;
        QTest::newRow("menu: Question Memory, bank")
            << "QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsFullDatabase" << ch << qmBank << qm << true
            << false;
        QTest::newRow("menu: Elephant, bank")
            << "ClearAllElephantMemory" << ch << elBank << QStringList{"Elephant"} << true << false;
        QTest::newRow("menu: Question Memory, chapter")
            << "QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsThisChapter" << ch << qmChapter << qm << false
            << true;
        // A chapter key in small letters: the scope check compares with kChapter in any case, and
        // the select for the third row matches with UPPER.
        QTest::newRow("menu: Elephant, chapter in small letters")
            << "ClearElephantChapter" << ch.toLower() << elChapter << QStringList{"Elephant"} << false << true;
    }
    void clear()
    {
        QFETCH(QString, command);
        QFETCH(QString, key);
        QFETCH(QString, question);
        QFETCH(QStringList, cleared);
        QFETCH(bool, wholeBank);
        QFETCH(bool, newSet);
        // The same clear is answered no and then yes, each time on a new folder and database, so
        // the first round leaves nothing behind for the second.
        for (const bool yes : {false, true}) {
            testsupport::AppFolder app;
            auto conn = testsupport::openDatabase(app);
            spreadMarks(*conn);
            // The third question of the set carries every mark; the window stands on it.
            const db::RecordSetPtr third = key == QLatin1String("All")
                ? conn->select(QStringLiteral("select rowid as r from Questions order by rowid limit 1 offset 2"))
                : conn->select(QStringLiteral("select rowid as r from Questions where UPPER(Chapter) = UPPER(?) "
                                              "order by rowid limit 1 offset 2"), {key});
            // The row carries X, Elephant and Snoop, so every clear has a mark to remove from the
            // shown question and the memory box can show it disappear.
            QVERIFY(conn->exec(QStringLiteral("update Questions set X = 'X', Elephant = 'X', Snoop = 'C', "
                                              "Remember = 'R' where rowid = ?"),
                               {third->field(QStringLiteral("r"))}));
            const QList<Row> before = bank(*conn);
            frmMain* w = testsupport::openQuestionWindowOn(key);
            w->cmdNext->press();
            w->cmdNext->press();
            // Confirms the window stands on the marked row.
            QCOMPARE(w->txtX->text(), QStringLiteral("X"));
            const qint64 shown = w->rs->rowid();
            const QList<qint64> filtered = rowidsOf(w->rs);
            const QString position = w->txtSet->text();
            // Emptied, so that shown() afterwards holds only the clear's own messages.
            toolkit::MessageLog::clear();

            // The reply given ahead of time to the question box the clear opens.
            toolkit::MessageLog::answer(yes);
            // Commands starting with "cmd" are buttons found by object name; the rest are menu
            // item names.
            if (command.startsWith(QLatin1String("cmd")))
                w->findChild<toolkit::PushButton*>(command)->press();
            else
                w->chooseMenuItem(command);

            QCOMPARE(toolkit::MessageLog::shown().value(0), question);
            QCOMPARE(toolkit::MessageLog::shown().size(), yes ? 2 : 1);
            if (yes)
                QCOMPARE(toolkit::MessageLog::last(), kDone);

            // The database, read through another connection: committed changes only.
            const QList<Row> after = bank(*conn);
            QCOMPARE(after.size(), before.size());
            int changed = 0;
            for (int i = 0; i < after.size(); ++i) {
                const Row& b = before[i];
                const Row& a = after[i];
                // Answered no, every row must be unchanged. Answered yes, only rows in scope
                // change; a Minerals row keeps its marks after a chapter clear.
                const bool inScope = yes && (wholeBank || b.chapter.compare(kChapter, Qt::CaseInsensitive) == 0);
                const auto expect = [&](const char* column, const QString& was, const QString& clearedTo) {
                    return inScope && cleared.contains(QLatin1String(column)) ? clearedTo : was;
                };
                QCOMPARE(a.x, expect("X", b.x, QString()));
                QCOMPARE(a.elephant, expect("Elephant", b.elephant, QString()));
                QCOMPARE(a.snoop, expect("Snoop", b.snoop, QString()));
                // Remember is cleared to "R", not emptied.
                QCOMPARE(a.remember, expect("Remember", b.remember, QStringLiteral("R")));
                changed += a.x != b.x || a.elephant != b.elephant || a.snoop != b.snoop || a.remember != b.remember;
            }
            // The marked third row ensures that a yes changes at least one row, while a no must
            // change none.
            QCOMPARE(changed > 0, yes);

            if (!yes || !newSet) {
                // The set and the position stay; the memory box shows the marks the
                // shown question has now, also after it is shown again.
                QCOMPARE(rowidsOf(w->rs), filtered);
                QCOMPARE(w->rs->rowid(), shown);
                QCOMPARE(w->txtSet->text(), position);
                // Checked twice, the second time after UpdateDisplay has read the question again,
                // so the box shows the stored marks and not just what was written on the face.
                for (int pass = 0; pass < 2; ++pass) {
                    QCOMPARE(w->txtX->text(), cleared.contains("X") && yes ? QString() : QStringLiteral("X"));
                    QCOMPARE(w->txtElephant->text(),
                             cleared.contains("Elephant") && yes ? QString() : QStringLiteral("X"));
                    QCOMPARE(w->txtSnoop->text().isEmpty(), cleared.contains("Snoop") && yes);
                    // The third row was given Remember 'R', so this box reads "R" whether or not
                    // the clear touched it.
                    QCOMPARE(w->txtRemember->text(), QStringLiteral("R"));
                    w->UpdateDisplay();
                }
            } else {
                // The chapter (the bank under "All") from its first position.
                const std::set<qint64> expected =
                    expectedRows(*conn, QString(), QString(), wholeBank ? QString() : kChapter);
                const QList<qint64> selected = rowidsOf(w->rs);
                QCOMPARE(std::set<qint64>(selected.begin(), selected.end()), expected);
                verifyAtFirst(w, int(expected.size()));
                // The first row of the reloaded chapter shows an empty X box when X was cleared,
                // and its own field otherwise.
                QCOMPARE(w->txtX->text(), cleared.contains("X") ? QString() : w->rs->field("X"));
            }
            // cleanup() runs only after the whole function, so each round closes its own windows
            // and empties the log.
            toolkit::MessageLog::clear();
            testsupport::closeAllWindows();
        }
    }

    // Under "All" no chapter is open: the chapter clears ask nothing, say so, and
    // leave every row of every chapter and the set on show as they were.
    void chapterClearsUnderAllChangeNothing_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Question Memory, this chapter")
            << "QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsThisChapter";
        QTest::newRow("Elephant Memory, this chapter") << "ClearElephantChapter";
    }
    void chapterClearsUnderAllChangeNothing()
    {
        QFETCH(QString, command);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        spreadMarks(*conn);
        // Marks in more than one chapter, so that a clear of any scope would show.
        const db::RecordSetPtr chapters = conn->select(QStringLiteral(
            "select count(distinct Chapter) as n from Questions where X = 'X' or Elephant = 'X'"));
        QVERIFY(chapters->field(QStringLiteral("n")).toInt() > 1);
        const QList<Row> before = bank(*conn);
        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("All"));
        w->cmdNext->press();
        const QList<qint64> set = rowidsOf(w->rs);
        const qint64 shown = w->rs->rowid();
        toolkit::MessageLog::clear();

        w->chooseMenuItem(command);

        // Only this message is shown; no question is asked first.
        QCOMPARE(toolkit::MessageLog::shown(), QStringList{QStringLiteral("Open one chapter to clear its memory.")});
        const QList<Row> after = bank(*conn);
        QCOMPARE(after.size(), before.size());
        for (int i = 0; i < after.size(); ++i) {
            QCOMPARE(after[i].x, before[i].x);
            QCOMPARE(after[i].elephant, before[i].elephant);
            QCOMPARE(after[i].snoop, before[i].snoop);
            QCOMPARE(after[i].remember, before[i].remember);
        }
        QCOMPARE(rowidsOf(w->rs), set);
        QCOMPARE(w->rs->rowid(), shown);
        // One Next press left the window on position 2, and it is still there.
        QCOMPARE(w->txtSet->text(), QStringLiteral("2"));
        toolkit::MessageLog::clear();
        testsupport::closeAllWindows();
    }

    // Clear Question Markers asks nothing: every question unanswered again, the other
    // marks kept, the whole bank the set from its first position, under the key and
    // the chapter box "All" that name it.
    void clearMarkers()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        spreadMarks(*conn);
        const QList<Row> before = bank(*conn);
        frmMain* w = testsupport::openQuestionWindowOn(kChapter);
        walkIntoTheSet(w);
        // The item must exist, so a missing item cannot pass as a clear that did nothing.
        QVERIFY(w->menuItem(QStringLiteral("ClearMarkers")));
        w->chooseMenuItem(QStringLiteral("ClearMarkers"));

        // No question is asked: the only message is the done message.
        QCOMPARE(toolkit::MessageLog::shown(), QStringList{kDone});
        const QList<Row> after = bank(*conn);
        for (int i = 0; i < after.size(); ++i) {
            // Every Remember goes back to "R", whether it held 'X', 'r' or NULL before.
            QCOMPARE(after[i].remember, QStringLiteral("R"));
            QCOMPARE(after[i].x, before[i].x);
            QCOMPARE(after[i].elephant, before[i].elephant);
            QCOMPARE(after[i].snoop, before[i].snoop);
        }
        QCOMPARE(rowidsOf(w->rs).size(), after.size());
        verifyAtFirst(w, int(after.size()));
        // Both the key and the chapter box name "All", matching the whole bank that is now the
        // set.
        QCOMPARE(w->txtK->text(), QStringLiteral("All"));
        QCOMPARE(w->cmb1->currentText(), QStringLiteral("All"));
    }

    // A clear the database refuses is reported, changes nothing, and is never
    // followed by the message that asks the student to leave for it to take effect.
    void aRefusedClearIsNotDone_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("asks");
        QTest::addColumn<QString>("what"); // named in the message as not saved
        QTest::newRow("Clear beside Question Memory") << "cmdClearMemory" << true << "The cleared Question Memory";
        QTest::newRow("menu: Question Memory, chapter")
            << "QuestionsClearMemoryOfAllIncorrectlyAnsweredQuestionsThisChapter" << true
            << "The cleared Question Memory";
        QTest::newRow("menu: Elephant, chapter") << "ClearElephantChapter" << true << "The cleared Elephant Memory";
        QTest::newRow("menu: Clear Question Markers") << "ClearMarkers" << false << "The cleared question markers";
    }
    void aRefusedClearIsNotDone()
    {
        QFETCH(QString, command);
        QFETCH(bool, asks);
        QFETCH(QString, what);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        spreadMarks(*conn);
        // Any update on Questions aborts with the text "read only", so every clear's write fails,
        // and the error message must carry that text.
        QVERIFY(conn->exec(QStringLiteral("create trigger refuse before update on Questions "
                                          "begin select raise(abort, 'read only'); end")));
        const QList<Row> before = bank(*conn);
        frmMain* w = testsupport::openQuestionWindowOn(kChapter);
        toolkit::MessageLog::clear();

        // A reply is set only for clears that ask; Clear Question Markers asks nothing.
        if (asks)
            toolkit::MessageLog::answer(true);
        if (command.startsWith(QLatin1String("cmd")))
            w->findChild<toolkit::PushButton*>(command)->press();
        else
            w->chooseMenuItem(command);

        const QStringList shown = toolkit::MessageLog::shown();
        QVERIFY2(!shown.contains(kDone), qPrintable(shown.join(QLatin1String(" | "))));
        // The failure names what was not saved and includes the database's own error text.
        QVERIFY2(toolkit::MessageLog::last().startsWith(what + QLatin1String(" could not be saved: "))
                     && toolkit::MessageLog::last().contains(QLatin1String("read only")),
                 qPrintable(toolkit::MessageLog::last()));
        const QList<Row> after = bank(*conn);
        QCOMPARE(after.size(), before.size());
        for (int i = 0; i < after.size(); ++i) {
            QCOMPARE(after[i].x, before[i].x);
            QCOMPARE(after[i].elephant, before[i].elephant);
            QCOMPARE(after[i].remember, before[i].remember);
        }
    }
};

QTEST_MAIN(TestQwDrills)
#include "test_qw_drills.moc"
