// The table of contents' commands while the question window is still open behind
// it (as Resume Test leaves it): each acts on the chapter highlighted there (the
// whole bank for Load All Chapters) as it would on a window it opens, so that the
// window's key, the questions on show and the count change together, and Exit
// records the chapter whose questions were answered at the question the student
// was at. On the chapter already on show the command works in place and the count
// runs on; a window holding a change not yet written stays as it is; a chapter the
// file refuses leaves the window on its own chapter, key and set. A report of the
// last session printed in between leaves the chapter chosen in the table of
// contents as it was. Driven by clicks; the record is read through a second
// connection.
#include "app/app.h"
#include "app/splash.h"
#include "contents/frmcontents.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "question_window/frmmain.h"
#include "testsupport.h"

#include <QPointer>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

namespace {

const QString kShown = QStringLiteral("Minerals");   // the chapter the resumed session is on
const QString kAll = QStringLiteral("All");
const QString kNoElephant =
    QStringLiteral("You have no Elephant Memory questions currently stored.\r\rQuestion Database Resetting.");

void click(QWidget* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

frmContents* launch()
{
    startup::run();
    frmSplash* splash = frmSplash::openInstance();
    if (!splash)
        return nullptr;
    click(splash->cmdLaunch);
    return frmContents::openInstance();
}

// Wrongly answered and Elephant questions at the same places of every chapter
// (none in the Elephant Memory of Weather), every question unanswered.
void markTheBank(db::Connection& conn)
{
    QVERIFY(conn.exec(QStringLiteral(
        "update Questions set X = case when QNUM in ('3', '5', '8') then 'X' else '' end, "
        "Elephant = case when QNUM in ('3', '5', '8') and Chapter <> 'Weather' then 'X' else '' end, "
        "Remember = 'R'")));
}

// The rows of the key (a chapter, or the whole bank) holding the mark, in table
// order; every row of the key when no column is named.
QList<qint64> rowsOf(db::Connection& conn, const QString& key, const QString& column, const QString& value)
{
    QString sql = QStringLiteral("select rowid as r from Questions where (? = 'All' or upper(Chapter) = upper(?))");
    if (!column.isEmpty())
        sql += QStringLiteral(" and upper(%1) = '%2'").arg(column, value);
    sql += QStringLiteral(" order by rowid");
    QList<qint64> rows;
    for (const db::RecordSetPtr set = conn.select(sql, {key, key}); set && !set->eof(); set->moveNext())
        rows << set->field(QStringLiteral("r")).toLongLong();
    return rows;
}

QList<qint64> rowsOnShow(const frmMain* w)
{
    QList<qint64> rows;
    for (int i = 0; w->rs && i < w->rs->rowCount(); ++i)
        rows << w->rs->rowidAt(i);
    return rows;
}

struct Record {
    QString chapter, count, correct, total;
};

Record recordOf(db::Connection& conn)
{
    const db::RecordSetPtr row = conn.select(QStringLiteral("select Chapter, Count, Correct, Total from Settings1"));
    if (!row || row->eof())
        return {};
    return {row->field(QStringLiteral("Chapter")), row->field(QStringLiteral("Count")),
            row->field(QStringLiteral("Correct")), row->field(QStringLiteral("Total"))};
}

// The student double-clicks the wrongly answered question on the list's row.
void doubleClickMistake(frmContents* c, int row)
{
    QVERIFY(c->List2->count() > row && !c->List2->item(row)->text().isEmpty());
    const QPoint at = c->List2->visualItemRect(c->List2->item(row)).center();
    QTest::mouseClick(c->List2->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(c->List2->viewport(), Qt::LeftButton, {}, at);
}

// The student double-clicks the wrongly answered question that reads `text`.
void doubleClickMistake(frmContents* c, const QString& text)
{
    const QList<QListWidgetItem*> found = c->List2->findItems(text, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    doubleClickMistake(c, c->List2->row(found.first()));
}

// The student presses the command in the table of contents.
void press(frmContents* c, const QString& command)
{
    if (command == QLatin1String("Load Chapter"))
        click(c->cmdLoadChapter);
    else if (command == QLatin1String("Load All Chapters"))
        click(c->cmdLoadAll);
    else if (command == QLatin1String("Unanswered"))
        click(c->PushButton1);
    else if (command == QLatin1String("Load Elephant"))
        click(c->PushButton2);
    else if (command == QLatin1String("Reload These Questions Only"))
        click(c->cmdMistakes);
    else if (command == QLatin1String("a mistake double-clicked"))
        doubleClickMistake(c, 0);
    else {
        QFAIL(qPrintable(command));
    }
}

// Whether the command leaves the table of contents on screen behind the window.
bool contentsStays(const QString& command)
{
    return command == QLatin1String("Reload These Questions Only") || command == QLatin1String("a mistake double-clicked");
}

void addCommandColumns()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("chosen");   // the chapter clicked in the table of contents; All: Load All Chapters
}

} // namespace

class TestContentsOpenWindow : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::AppFolder> app;
    std::shared_ptr<db::Connection> conn;
    QPointer<frmContents> contents;
    QPointer<frmMain> window;

    // Launch; Resume Test, Yes: the last session's chapter at its second question,
    // answered once. The table of contents stays open behind the question window.
    void resumeAndAnswer(const QString& lastChapter)
    {
        QVERIFY(conn->exec(QStringLiteral("update Settings1 set Chapter = ?, Total = '2', Count = '0', "
                                          "Correct = '0', Incorrect = '0'"),
                           {lastChapter}));
        contents = launch();
        QVERIFY(contents);
        toolkit::MessageLog::answer(true);
        click(contents->cmdReLoad);
        window = frmMain::openInstance();
        QVERIFY(window);
        QCOMPARE(window->txtK->text(), lastChapter);
        testsupport::answerQuestion(window, true, 3);
        QCOMPARE(window->txtCount1->text(), QStringLiteral("1"));
        QVERIFY(contents->isVisible());
        toolkit::MessageLog::clear();
    }

    // The chapter highlighted in the table of contents (nothing for the whole bank,
    // which Load All Chapters chooses itself).
    void choose(const QString& chosen)
    {
        if (chosen == kAll)
            return;
        testsupport::clickRow(contents->List1, chosen);
        QCOMPARE(contents->txtK->text(), chosen);
    }

    // Exit, then what it recorded against the question answered last; Resume Test
    // brings the student back to that question.
    void exitAndResume(const QString& key, int count)
    {
        const qint64 answered = window->rs->rowid();
        click(window->cmdExit);
        QVERIFY(!frmMain::isOpen());
        const Record record = recordOf(*conn);
        QCOMPARE(record.chapter, key);
        QCOMPARE(record.count, QString::number(count));
        QCOMPARE(record.correct, QString::number(count));

        toolkit::MessageLog::answer(true);
        click(contents->cmdReLoad);
        QPointer<frmMain> resumed = frmMain::openInstance();
        QVERIFY(resumed);
        QCOMPARE(resumed->txtK->text(), key);
        QCOMPARE(resumed->rs->rowid(), answered);
        QCOMPARE(resumed->txtCount1->text(), QString::number(count));
    }

private slots:
    void initTestCase() { testsupport::init(); }
    void init()
    {
        toolkit::MessageLog::clear();
        app = std::make_unique<testsupport::AppFolder>();
        conn = testsupport::openDatabase(*app);
        markTheBank(*conn);
    }
    void cleanup()
    {
        toolkit::MessageLog::clear();
        testsupport::closeAllWindows();
        startup::finalize();
        testsupport::resetQuits();
        conn.reset();
        app.reset();
    }

    // The command on the open window gives what it gives on a window it opens: the
    // chosen chapter's questions (or the drill's among them) under the chosen key,
    // with a new count. On the chapter on show it works in place, the count going on.
    void aCommandActsOnTheChosenChapter_data()
    {
        addCommandColumns();
        QTest::addColumn<QString>("lastChapter"); // the chapter the window is on
        QTest::addColumn<QString>("column");      // the mark drilled; none: every question of the key
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("said");
        const QStringList none;
        const QString other = QStringLiteral("The Oceans");
        const QString quoted = QStringLiteral("Earth's Atmosphere");
        QTest::newRow("Load Chapter, another chapter") << "Load Chapter" << other << kShown << "" << "" << none;
        QTest::newRow("Load All Chapters, on a chapter") << "Load All Chapters" << kAll << kShown << "" << "" << none;
        QTest::newRow("Load All Chapters, on the whole bank") << "Load All Chapters" << kAll << kAll << "" << "" << none;
        QTest::newRow("Unanswered, another chapter") << "Unanswered" << quoted << kShown << "Remember" << "R" << none;
        QTest::newRow("Unanswered, the chapter on show") << "Unanswered" << kShown << kShown << "Remember" << "R" << none;
        QTest::newRow("Load Elephant, another chapter") << "Load Elephant" << other << kShown << "Elephant" << "X" << none;
        QTest::newRow("Load Elephant, the chapter on show")
            << "Load Elephant" << kShown << kShown << "Elephant" << "X" << none;
        QTest::newRow("Load Elephant, another chapter with none")
            << "Load Elephant" << "Weather" << kShown << "" << "" << QStringList{kNoElephant};
        QTest::newRow("Reload These Questions Only, another chapter")
            << "Reload These Questions Only" << other << kShown << "X" << "X" << none;
        QTest::newRow("Reload These Questions Only, the chapter on show")
            << "Reload These Questions Only" << kShown << kShown << "X" << "X" << none;
        QTest::newRow("a mistake double-clicked, another chapter")
            << "a mistake double-clicked" << quoted << kShown << "" << "" << none;
        QTest::newRow("a mistake double-clicked, the chapter on show")
            << "a mistake double-clicked" << kShown << kShown << "" << "" << none;
    }
    void aCommandActsOnTheChosenChapter()
    {
        QFETCH(QString, command);
        QFETCH(QString, chosen);
        QFETCH(QString, lastChapter);
        QFETCH(QString, column);
        QFETCH(QString, value);
        QFETCH(QStringList, said);
        resumeAndAnswer(lastChapter);
        const bool inPlace = chosen == lastChapter;
        choose(chosen);
        const QString mistake = contents->List2->count() > 0 ? contents->List2->item(0)->text() : QString();
        press(contents, command);

        QCOMPARE(toolkit::MessageLog::shown(), said);
        QCOMPARE(frmMain::openInstance(), window.data());
        QVERIFY(window->isVisible());
        QCOMPARE(contents->isVisible(), contentsStays(command));
        QCOMPARE(window->txtK->text(), chosen);
        QCOMPARE(window->txtCount1->text(), inPlace ? QStringLiteral("1") : QStringLiteral("0"));
        if (command == QLatin1String("a mistake double-clicked"))
            QCOMPARE(window->txtQuestion->text(), mistake);
        // In place, Load Chapter and Load All Chapters keep the set on show.
        if (!inPlace || !column.isEmpty() || command == QLatin1String("a mistake double-clicked")) {
            const QList<qint64> expected = rowsOf(*conn, chosen, column, value);
            QVERIFY(expected.size() > 1);
            QCOMPARE(rowsOnShow(window), expected);
        }

        // The next question answered counts in the set on show, and Exit files it
        // under the chosen key.
        click(window->cmdNext);
        testsupport::settleTimers(window, 3);
        testsupport::answerQuestion(window, true, 3);
        QCOMPARE(window->txtK->text(), chosen);
        exitAndResume(chosen, inPlace ? 2 : 1);
    }

    // A report of the last session (Weather), the print dialog cancelled, while
    // another chapter is highlighted: the table of contents keeps that chapter as its
    // key, with its highlighted row and lists, and a double-click on one of its
    // wrongly answered questions shows that question in its chapter, in a window
    // opened for it or in the window already on the chapter, whose count goes on.
    void aMistakeDoubleClickedAfterAReport_data()
    {
        QTest::addColumn<QString>("report");    // the table of contents' button
        QTest::addColumn<bool>("windowOpen");   // a question window on the chapter highlighted
        QTest::newRow("Print Test Results, no window") << "cmdPrint" << false;
        QTest::newRow("Print Test Results, a window on the chapter") << "cmdPrint" << true;
        QTest::newRow("Print, no window") << "cmdReport2" << false;
        QTest::newRow("Print, a window on the chapter") << "cmdReport2" << true;
    }
    void aMistakeDoubleClickedAfterAReport()
    {
        QFETCH(QString, report);
        QFETCH(bool, windowOpen);
        const QString last = QStringLiteral("Weather");
        QString counted = QStringLiteral("0");
        if (windowOpen) {
            // Resumed on Weather, then moved to the chapter highlighted by one of its
            // mistakes, and that question answered.
            resumeAndAnswer(last);
            choose(kShown);
            press(contents, QStringLiteral("a mistake double-clicked"));
            QCOMPARE(window->txtK->text(), kShown);
            testsupport::answerQuestion(window, true, 3);
            counted = window->txtCount1->text();
            QCOMPARE(counted, QStringLiteral("1"));
        } else {
            QVERIFY(conn->exec(QStringLiteral("update Settings1 set Chapter = ?"), {last}));
            contents = launch();
            QVERIFY(contents);
            choose(kShown);
        }
        const QStringList mistakes = testsupport::listRows(contents->List2);
        QCOMPARE(mistakes.size(), 6);

        contents->showWindow();
        QApplication::setActiveWindow(contents);
        click(contents->findChild<toolkit::PushButton*>(report));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(frmMain::isOpen(), windowOpen);
        QCOMPARE(contents->txtK->text(), kShown);
        QCOMPARE(contents->List1->currentItem()->text(), kShown);
        QCOMPARE(testsupport::listRows(contents->List2), mistakes);

        doubleClickMistake(contents, 2);
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
        QPointer<frmMain> shown = frmMain::openInstance();
        QVERIFY(shown);
        if (windowOpen)
            QCOMPARE(shown.data(), window.data());
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->txtK->text(), kShown);
        QCOMPARE(shown->txtChapter->text(), kShown);
        QCOMPARE(shown->txtQuestion->text(), mistakes[2]);
        QCOMPARE(shown->txtCount1->text(), counted);
        QVERIFY(contents->isVisible());
    }

    // A wrongly answered question double-clicked while the window is on its chapter
    // is shown wherever it stands in the set on show: one the student has answered
    // past as well as one still ahead, or the question on show itself, with its
    // position and its marker; the count goes on. A text the set holds twice leads
    // to the first of them from the question on show to the end, and only where
    // there is none there to the first from the top. A file another program takes
    // as the search begins is said once and leaves the window where it stood.
    void aMistakeDoubleClickedWhereverItStands_data()
    {
        QTest::addColumn<int>("near");       // the mistake the window is brought to, 0 the first listed
        QTest::addColumn<int>("offset");     // where from it: -1 the question before it, +1 the one after
        QTest::addColumn<int>("clicked");    // the mistake double-clicked
        QTest::addColumn<int>("twin");       // a question this far from the one stood on takes its text; 0: none
        QTest::addColumn<bool>("taken");     // another program takes the file as the search begins
        QTest::addColumn<QString>("shown");  // then on show: "clicked", its "twin", or the one "stood" on
        QTest::newRow("the first of two mistakes answered past") << 1 << 1 << 0 << 0 << false << "clicked";
        QTest::newRow("the mistake just answered past") << 1 << 1 << 1 << 0 << false << "clicked";
        QTest::newRow("the first mistake, on the last of them") << 2 << 0 << 0 << 0 << false << "clicked";
        QTest::newRow("the mistake on show") << 1 << 0 << 1 << 0 << false << "clicked";
        QTest::newRow("a mistake ahead") << 0 << -1 << 2 << 0 << false << "clicked";
        QTest::newRow("a mistake ahead, past two others") << 1 << 1 << 2 << 0 << false << "clicked";
        QTest::newRow("a mistake answered past, its text again ahead of the question on show")
            << 1 << 1 << 0 << 1 << false << "twin";
        QTest::newRow("a mistake answered past, its text again between it and the question on show")
            << 2 << 0 << 0 << -2 << false << "clicked";
        QTest::newRow("a mistake answered past, the file taken") << 1 << 1 << 0 << 0 << true << "stood";
    }
    void aMistakeDoubleClickedWhereverItStands()
    {
        QFETCH(int, near);
        QFETCH(int, offset);
        QFETCH(int, clicked);
        QFETCH(int, twin);
        QFETCH(bool, taken);
        QFETCH(QString, shown);
        const QList<qint64> chapter = rowsOf(*conn, kShown, QString(), QString());
        const QList<qint64> marked = rowsOf(*conn, kShown, QStringLiteral("X"), QStringLiteral("X"));
        QCOMPARE(marked.size(), 3);
        QList<int> at;   // the positions of the chapter's mistakes in its set
        for (const qint64 row : marked)
            at << chapter.indexOf(row) + 1;
        const int standAt = at.at(near) + offset;
        QVERIFY(standAt >= 2 && standAt <= chapter.size());
        const QString questionOf = QStringLiteral("select Question from Questions where rowid = ?");
        const QString wanted = testsupport::scalar(*conn, questionOf, {marked.at(clicked)});
        if (twin) {
            // An unmarked question of the chapter given the mistake's text.
            QVERIFY(!at.contains(standAt + twin));
            QVERIFY(conn->exec(QStringLiteral("update Questions set Question = ? where rowid = ?"),
                               {wanted, chapter.at(standAt + twin - 1)}));
        }

        // Resumed at the second question; answered on from there: the mistakes wrongly
        // again, so that they stay on the list; the question stood on is not answered.
        resumeAndAnswer(kShown);
        QCOMPARE(rowsOnShow(window), chapter);
        QCOMPARE(window->txtSet->text(), QStringLiteral("2"));
        int answers = 1;
        for (int position = 3; position <= standAt; ++position) {
            click(window->cmdNext);
            testsupport::settleTimers(window, 3);
            QCOMPARE(window->txtSet->text(), QString::number(position));
            if (position < standAt) {
                testsupport::answerQuestion(window, !at.contains(position), 3);
                ++answers;
            }
        }
        const QString counted = window->txtCount1->text();
        QCOMPARE(counted, QString::number(answers));

        contents->showWindow();
        choose(kShown);
        QStringList mistakes = testsupport::listRows(contents->List2);
        mistakes.removeAll(QString());
        QStringList expectedMistakes;
        for (const qint64 row : marked)
            expectedMistakes << testsupport::scalar(*conn, questionOf, {row});
        QCOMPARE(mistakes, expectedMistakes);
        const int expected = shown == QLatin1String("stood") ? standAt
                           : shown == QLatin1String("twin")  ? standAt + twin
                                                             : at.at(clicked);
        const QString expectedText = testsupport::scalar(*conn, questionOf, {chapter.at(expected - 1)});
        QCOMPARE(expectedText == wanted, shown != QLatin1String("stood"));
        toolkit::MessageLog::clear();

        std::unique_ptr<testsupport::FileTaker> other;
        if (taken) {
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QStringLiteral("^The question could not be read: ")));
            other = std::make_unique<testsupport::FileTaker>(*app, window->QRT7B,
                                                             QStringLiteral("SELECT * FROM Questions WHERE rowid"), true);
        }
        doubleClickMistake(contents, wanted);
        if (other)
            QVERIFY(other->took());
        other.reset();

        QCOMPARE(toolkit::MessageLog::shown(),
                 taken ? QStringList{QStringLiteral("The question could not be read: ") + testsupport::kBusy}
                       : QStringList());
        QCOMPARE(frmMain::openInstance(), window.data());
        QVERIFY(window->isVisible());
        QCOMPARE(window->txtK->text(), kShown);
        QCOMPARE(window->txtQuestion->text(), expectedText);
        QCOMPARE(window->txtSet->text(), QString::number(expected));
        QCOMPARE(window->rs->position(), expected - 1);
        QCOMPARE(window->rs->rowid(), chapter.at(expected - 1));
        // The marker is the position's, as the file holds it.
        QCOMPARE(window->wq->field(QStringLiteral("ID")), QString::number(expected));
        const QStringList answered = testsupport::markedPositions(*conn).split(QLatin1Char(','));
        QCOMPARE(window->lblX->text(), answered.contains(QString::number(expected)) ? QStringLiteral("X") : QString());
        QCOMPARE(window->txtCount1->text(), counted);
        QVERIFY(contents->isVisible());
    }

    // A change not yet written, or a new question being typed, keeps the window as it
    // is: its key, set and question; Exit after the change is written records the
    // window's own chapter with its count.
    void aWindowHoldingAChangeStaysAsItIs_data()
    {
        addCommandColumns();
        QTest::addColumn<bool>("newQuestion"); // else a pending change of the question on show
        const QString other = QStringLiteral("The Oceans");
        QTest::newRow("Load Chapter, pending change") << "Load Chapter" << other << false;
        QTest::newRow("Load All Chapters, pending change") << "Load All Chapters" << kAll << false;
        QTest::newRow("Load All Chapters, new question") << "Load All Chapters" << kAll << true;
        QTest::newRow("Unanswered, new question") << "Unanswered" << other << true;
        QTest::newRow("Load Elephant, pending change") << "Load Elephant" << other << false;
        QTest::newRow("Reload These Questions Only, pending change") << "Reload These Questions Only" << other << false;
        QTest::newRow("a mistake double-clicked, new question") << "a mistake double-clicked" << other << true;
    }
    void aWindowHoldingAChangeStaysAsItIs()
    {
        QFETCH(QString, command);
        QFETCH(QString, chosen);
        QFETCH(bool, newQuestion);
        resumeAndAnswer(kShown);
        click(window->cmdNext);
        testsupport::settleTimers(window, 3);
        QApplication::setActiveWindow(window);
        QTest::keyClick(window, Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(window->lblState->text(), QStringLiteral("Unlocked"));
        if (newQuestion) {
            click(window->cmdNew);
            QCOMPARE(window->lblState->text(), QStringLiteral("New"));
            QTest::keyClicks(window->txtQuestion, QStringLiteral("Which mineral is softest?"));
        } else {
            QTest::keyClick(window->txtC, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(window->txtC, QStringLiteral(" (pending)"));
        }
        const db::RecordSetPtr set = window->rs;
        const QString typed = window->txtQuestion->text() + window->txtC->text();
        toolkit::MessageLog::clear();

        contents->showWindow();
        choose(chosen);
        press(contents, command);

        QCOMPARE(frmMain::openInstance(), window.data());
        QVERIFY(window->isVisible());
        QCOMPARE(window->txtK->text(), kShown);
        QCOMPARE(window->rs.get(), set.get());
        QCOMPARE(window->txtQuestion->text() + window->txtC->text(), typed);
        QCOMPARE(window->txtCount1->text(), QStringLiteral("1"));
        QCOMPARE(window->lblState->text(), newQuestion ? QStringLiteral("New") : QStringLiteral("Unlocked"));

        // Written, the session goes on where it was and Exit records it there.
        if (newQuestion) {
            QTest::keyClicks(window->txtA, QStringLiteral("talc"));
            QTest::keyClicks(window->txtB, QStringLiteral("quartz"));
            QTest::keyClicks(window->txtAnswer, QStringLiteral("a"));
            click(window->cmdSave);
        } else {
            click(window->cmdSave2);
        }
        QVERIFY2(window->cmdExit->isEnabled(), qPrintable(toolkit::MessageLog::shown().join(QLatin1Char('/'))));
        click(window->cmdExit);
        QVERIFY(!frmMain::isOpen());
        const Record record = recordOf(*conn);
        QCOMPARE(record.chapter, kShown);
        QCOMPARE(record.count, QStringLiteral("1"));
    }

    // Another program takes the file as the window selects the chosen chapter: said
    // once, the window keeps its chapter, key, set and count, nothing is drilled, and
    // the table of contents stays in front where the same click works once the file
    // is free. Exit records the window's own chapter.
    void aRefusedChapterKeepsTheWindowsOwn_data()
    {
        addCommandColumns();
        QTest::addColumn<QString>("statement"); // the window's select of the chosen key
        const QString other = QStringLiteral("The Oceans");
        const QString chapter = QStringLiteral("FROM Questions WHERE UPPER(Chapter)");
        QTest::newRow("Load Chapter") << "Load Chapter" << other << chapter;
        QTest::newRow("Load All Chapters") << "Load All Chapters" << kAll << "SELECT rowid FROM Questions";
        QTest::newRow("Unanswered") << "Unanswered" << other << chapter;
        QTest::newRow("Load Elephant") << "Load Elephant" << other << chapter;
        QTest::newRow("Reload These Questions Only") << "Reload These Questions Only" << other << chapter;
        QTest::newRow("a mistake double-clicked") << "a mistake double-clicked" << other << chapter;
    }
    void aRefusedChapterKeepsTheWindowsOwn()
    {
        QFETCH(QString, command);
        QFETCH(QString, chosen);
        QFETCH(QString, statement);
        resumeAndAnswer(kShown);
        const db::RecordSetPtr set = window->rs;
        const qint64 shown = window->rs->rowid();
        choose(chosen);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The chapter could not be read: ")));
        auto other = std::make_unique<testsupport::FileTaker>(*app, window->QRT7B, statement, true);
        press(contents, command);
        QVERIFY(other->took());
        other.reset();

        QCOMPARE(toolkit::MessageLog::shown(),
                 QStringList{QStringLiteral("The chapter could not be read: ") + testsupport::kBusy});
        QCOMPARE(frmMain::openInstance(), window.data());
        QCOMPARE(window->txtK->text(), kShown);
        QCOMPARE(window->rs.get(), set.get());
        QCOMPARE(window->rs->rowid(), shown);
        QCOMPARE(window->txtChapter->text(), kShown);
        QCOMPARE(window->txtCount1->text(), QStringLiteral("1"));
        QVERIFY(contents->isVisible());

        click(window->cmdExit);
        const Record record = recordOf(*conn);
        QCOMPARE(record.chapter, kShown);
        QCOMPARE(record.count, QStringLiteral("1"));
        QCOMPARE(record.total, QStringLiteral("2"));
    }
};

QTEST_MAIN(TestContentsOpenWindow)
#include "test_contents_open_window.moc"
