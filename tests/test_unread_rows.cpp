// A question row the file refuses to read is never taken for the question. Another
// program holds the file (the sqlite3 shell inside BEGIN EXCLUSIVE) while the student
// moves: the refusal is said once, and the window stays on the question it showed,
// with its position and marker. Once the file is free, Update and an answer act on
// that question as it is stored: every column the student did not change stays, the
// right letter is judged right and the memory marks are those of a right answer.
//
// A saved test's rows are copies in a table of their own: their rowids name no
// question of the bank. New on a recalled test whose chapter is gone (renamed or
// deleted since) says so and stores nothing anywhere else.
#include "contents/frmcontents.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "question_window/frmmain.h"
#include "otherprogram.h"
#include "testsupport.h"
#include "toolkit/dialogs.h"
#include "toolkit/seams.h"

#include <QtTest>

#include <memory>

namespace {

using testsupport::kBusy;
using testsupport::OtherProgram;
using testsupport::scalar;

const QString kChapter = QStringLiteral("The Earth in Space");
void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
}

void shortcut(frmMain* w, Qt::Key key)
{
    QApplication::setActiveWindow(w);
    QTest::keyClick(w, key, Qt::ControlModifier);
}

// Every column of the row, as another connection reads it.
QStringList storedRow(db::Connection& conn, const QString& table, qint64 rowid)
{
    QStringList row;
    const db::RecordSetPtr set =
        conn.select(QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(table), {rowid});
    if (!set || set->eof())
        return row;
    for (const QString& column : set->columnNames())
        row << column + QLatin1Char('=') + set->field(column);
    return row;
}

// What the window shows of the question, its position and its marker.
QStringList onScreen(frmMain* w)
{
    return {w->txtQuestion->text(), w->txtA->text(),     w->txtB->text(),        w->txtC->text(),
            w->txtD->text(),        w->txtAnswer->text(), w->txtChapter->text(),  w->txtQNUM->text(),
            w->txtCall->text(),     w->txtLevel->text(),  w->txtNotes->text(),    w->txtX->text(),
            w->txtSnoop->text(),    w->txtSet->text(),    w->txtKey->text(),      w->lblX->text()};
}

toolkit::Canvas* choiceOf(frmMain* w, QChar letter)
{
    switch (letter.unicode()) {
    case 'A': return w->radA;
    case 'B': return w->radB;
    case 'C': return w->radC;
    default: return w->radD;
    }
}

} // namespace

class TestUnreadRows : public testsupport::BusyFileTest {
    Q_OBJECT
private slots:
    // Next, Back or First while another program holds the file: said once, the
    // window keeps the question it showed, in step with its position and marker.
    // Once the file is free, Update with one changed field and the right answer
    // change that field and the marks of a right answer, nothing else.
    void aMoveToARowTheFileRefuses_data()
    {
        QTest::addColumn<int>("nextsBefore");
        QTest::addColumn<QString>("button");
        QTest::newRow("Next") << 0 << "cmdNext";
        QTest::newRow("Back") << 1 << "cmdPrevious";
        QTest::newRow("First") << 2 << "cmdFirst";
    }
    void aMoveToARowTheFileRefuses()
    {
        QFETCH(int, nextsBefore);
        QFETCH(QString, button);
        std::shared_ptr<db::Connection> conn = testsupport::openDatabase(*app);
        QVERIFY(conn->exec(QStringLiteral("UPDATE Settings1 SET state = 'Bypass Answer Button'")));
        // The questions carry marks and texts of their own, so that a row written
        // from empty fields, or judged from them, shows.
        QVERIFY(conn->exec(QStringLiteral("UPDATE Questions SET Elephant = 'X', E = 'X', X = 'X', Snoop = 'A', "
                                          "Remember = 'X', Teach = 'taught ' || rowid, Memo = 'notes ' || rowid "
                                          "WHERE Chapter = ?"),
                           {kChapter}));
        frmMain* w = openChapter(kChapter);
        QVERIFY(w && w->isVisible());
        for (int i = 0; i < nextsBefore; ++i)
            click(w->cmdNext);
        QTest::qWait(5);
        const QStringList shown = onScreen(w);
        const qint64 row = w->rs->rowid();
        const QString position = w->txtSet->text();
        QCOMPARE(position, QString::number(nextsBefore + 1));
        const QStringList before = storedRow(*conn, QStringLiteral("Questions"), row);
        QVERIFY(!before.isEmpty());
        toolkit::MessageLog::clear();

        auto* pressed = w->findChild<toolkit::PushButton*>(button);
        QVERIFY(pressed && pressed->isEnabled());
        {
            OtherProgram other(app->file(QStringLiteral("QRT7B.rsd")));
            QVERIFY(other.take());
            click(pressed);
            QTest::qWait(5);
            QCOMPARE(toolkit::MessageLog::shown(), QStringList{QStringLiteral("The question could not be read: ") + kBusy});
            QCOMPARE(onScreen(w), shown);
            QCOMPARE(w->rs->rowid(), row);
            QCOMPARE(w->rs->position() + 1, position.toInt());
            QCOMPARE(w->wq->position() + 1, position.toInt());
        }

        // The file is free: the change of one field is written, and only that.
        toolkit::MessageLog::clear();
        shortcut(w, Qt::Key_U);
        QCOMPARE(w->lblState->text(), QStringLiteral("Unlocked"));
        QTest::keyClick(w->txtC, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(w->txtC, QStringLiteral(" CHANGED"));
        QVERIFY(w->cmdSave2->isVisible() && w->cmdSave2->isEnabled());
        click(w->cmdSave2);
        QCOMPARE(toolkit::MessageLog::shown(), QStringList());
        QStringList expected = before;
        const QString storedC = scalar(*conn, QStringLiteral("SELECT C FROM Questions WHERE rowid = ?"), {row});
        for (QString& column : expected)
            if (column.startsWith(QLatin1String("C=")))
                column += QLatin1String(" CHANGED");
        QCOMPARE(storedRow(*conn, QStringLiteral("Questions"), row), expected);
        QVERIFY(storedC.endsWith(QLatin1String(" CHANGED")));

        // The right letter as the file holds it is judged right, and the marks
        // written are those of a right answer.
        const QString letter = scalar(*conn, QStringLiteral("SELECT Answer FROM Questions WHERE rowid = ?"), {row});
        QCOMPARE(letter.size(), 1);
        testsupport::clickWhereItStands(w, choiceOf(w, letter.at(0)));
        QTRY_COMPARE(w->txtSA->text(), QStringLiteral("Correct"));
        QCOMPARE(w->txtCorrect->text(), QStringLiteral("1"));
        QCOMPARE(w->txtIncorrect->text(), QStringLiteral("0"));
        QCOMPARE(scalar(*conn,
                        QStringLiteral("SELECT X || '|' || Elephant || '|' || E || '|' || Snoop || '|' || Remember "
                                       "FROM Questions WHERE rowid = ?"),
                        {row}),
                 QStringLiteral("|X|X|") + letter + QStringLiteral("|X"));
        QCOMPARE(toolkit::MessageLog::shown(), QStringList());
    }

    // Another chapter chosen in the chapter box, and the file taken just as its
    // first question is read: said once, the fields keep the question they showed,
    // and neither Update, an answer nor a copy acts on them, here or in the new
    // chapter.
    void aNewSetWhoseFirstRowTheFileRefuses()
    {
        std::shared_ptr<db::Connection> conn = testsupport::openDatabase(*app);
        QVERIFY(conn->exec(QStringLiteral("UPDATE Settings1 SET state = 'Bypass Answer Button'")));
        frmMain* w = openChapter(kChapter);
        QVERIFY(w && w->isVisible());
        const QStringList shown = onScreen(w).mid(0, 13);
        const auto bankNow = [&conn] {
            return scalar(*conn, QStringLiteral("SELECT group_concat(rowid || '/' || Chapter || '/' || Question || '/' "
                                                "|| C || '/' || X || Elephant || E || Snoop || Remember, '|') "
                                                "FROM Questions"));
        };
        const QString bank = bankNow();
        toolkit::MessageLog::clear();
        {
            testsupport::FileTaker taker(*app, w->QRT7B, QStringLiteral("SELECT * FROM Questions WHERE rowid"), true);
            w->cmb1->setFocus();
            QTest::keyClick(w->cmb1, Qt::Key_Down);
            QVERIFY(taker.took());
        }
        QCOMPARE(w->txtK->text(), QStringLiteral("Minerals"));
        QCOMPARE(toolkit::MessageLog::shown(), QStringList{QStringLiteral("The question could not be read: ") + kBusy});
        QCOMPARE(onScreen(w).mid(0, 13), shown);

        // The letter the fields name is neither judged nor counted, and no mark is
        // written, here or in the new chapter.
        testsupport::clickWhereItStands(w, choiceOf(w, w->txtAnswer->text().at(0)));
        testsupport::settleTimers(w, 2);
        QVERIFY(w->txtSA->text().isEmpty());
        QCOMPARE(w->txtCorrect->text(), QStringLiteral("0"));
        QCOMPARE(w->txtIncorrect->text(), QStringLiteral("0"));
        QCOMPARE(w->txtCount1->text(), QStringLiteral("0"));

        // Nor does the custom test's Add copy them into a chapter: said, and the bank
        // keeps what it held.
        testsupport::clickWhereItStands(w, w->cmdTransfer);
        QVERIFY(w->grpQuorvane->isVisible());
        testsupport::clickRow(w->List1, QStringLiteral("Climate"));
        QVERIFY(w->cmdAdd->isEnabled());
        toolkit::MessageLog::clear();
        click(w->cmdAdd);
        QCOMPARE(toolkit::MessageLog::shown(),
                 QStringList{QStringLiteral("The question on show could not be read, so nothing is written to it.  "
                                            "Please show it again once the file is free.")});
        QCOMPARE(bankNow(), bank);
        click(w->cmdTransfer);
        QVERIFY(!w->grpQuorvane->isVisible());

        // Nor is a change typed over them written: said, and Lock drops it and shows
        // the row as the file holds it.
        toolkit::MessageLog::clear();
        shortcut(w, Qt::Key_U);
        QCOMPARE(w->lblState->text(), QStringLiteral("Unlocked"));
        QTest::keyClick(w->txtC, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(w->txtC, QStringLiteral(" CHANGED"));
        click(w->cmdSave2);
        QCOMPARE(toolkit::MessageLog::shown(),
                 QStringList{QStringLiteral("The question on show could not be read, so nothing is written to it.  "
                                            "What you typed stays on screen; Lock Questions drops it.")});
        QCOMPARE(bankNow(), bank);
        toolkit::MessageLog::clear();
        shortcut(w, Qt::Key_L);
        QCOMPARE(w->lblState->text(), QStringLiteral("Locked"));
        QCOMPARE(w->txtChapter->text(), QStringLiteral("Minerals"));
        QCOMPARE(w->txtQuestion->text(),
                 scalar(*conn, QStringLiteral("SELECT Question FROM Questions WHERE rowid = ?"), {w->rs->rowid()}));
        QVERIFY(w->cmdNext->isEnabled());
        QCOMPARE(toolkit::MessageLog::shown(), QStringList());
        // The question read is answered as any: the same click is judged now.
        const QString letter =
            scalar(*conn, QStringLiteral("SELECT Answer FROM Questions WHERE rowid = ?"), {w->rs->rowid()});
        testsupport::clickWhereItStands(w, choiceOf(w, letter.at(0)));
        QTRY_COMPARE(w->txtSA->text(), QStringLiteral("Correct"));
        QCOMPARE(w->txtCorrect->text(), QStringLiteral("1"));
    }

    // A search whose first hit the file refuses to read: a hit without a text is
    // not "nothing found" either. Said once, and the set and the question on show
    // stay; once the file is free the same search finds.
    void aSearchWhoseFirstHitTheFileRefuses()
    {
        std::shared_ptr<db::Connection> conn = testsupport::openDatabase(*app);
        frmMain* w = openChapter(kChapter);
        QVERIFY(w);
        click(w->cmdNext);
        const QStringList shown = onScreen(w);
        const qint64 row = w->rs->rowid();
        const int count = w->rs->rowCount();
        const QString text = QStringLiteral("Glacier");
        const int hits = scalar(*conn, QStringLiteral("SELECT count(*) FROM Questions WHERE Question LIKE ?1 OR A LIKE ?1 "
                                                      "OR B LIKE ?1 OR C LIKE ?1 OR D LIKE ?1 OR Memo LIKE ?1"),
                                {QLatin1Char('%') + text + QLatin1Char('%')})
                             .toInt();
        QVERIFY(hits > 1 && hits != count);
        const auto typeSearch = [w, &text] {
            click(w->cmdSearch);
            QVERIFY(w->txtInput->isVisible());
            QTest::keyClicks(w->txtInput, text);
        };
        typeSearch();
        toolkit::MessageLog::clear();
        {
            testsupport::FileTaker taker(*app, w->QRT7B, QStringLiteral("SELECT * FROM Questions WHERE rowid"), true);
            QTest::keyClick(w->txtInput, Qt::Key_Return);
            QCOMPARE(taker.refusals(), 1);
        }
        QCOMPARE(toolkit::MessageLog::shown(), QStringList{QStringLiteral("The search could not be run: ") + kBusy});
        QVERIFY(!w->Timer5->isRunning());
        QCOMPARE(onScreen(w), shown);
        QCOMPARE(w->rs->rowid(), row);
        QCOMPARE(w->rs->rowCount(), count);

        toolkit::MessageLog::clear();
        typeSearch();
        QTest::keyClick(w->txtInput, Qt::Key_Return);
        QTRY_VERIFY(!w->Timer5->isRunning());
        QCOMPARE(toolkit::MessageLog::shown(), QStringList());
        QCOMPARE(w->rs->rowCount(), hits);
        QCOMPARE(w->txtSet->text(), QStringLiteral("1"));
    }

    // A saved test recalled after its chapter was renamed or deleted: New names no
    // chapter of another question. It says the test's chapter is gone, and nothing
    // is stored anywhere.
    void newOnASavedTestWhoseChapterIsGone_data()
    {
        QTest::addColumn<bool>("renamed");
        QTest::newRow("renamed") << true;
        QTest::newRow("deleted") << false;
    }
    void newOnASavedTestWhoseChapterIsGone()
    {
        QFETCH(bool, renamed);
        const QString chapter = QStringLiteral("Climate");
        std::shared_ptr<db::Connection> conn = testsupport::openDatabase(*app);
        frmMain* w = openChapter(chapter);
        QVERIFY(w && w->isVisible());
        click(w->cmdNext);
        click(w->cmdClone);
        QCOMPARE(toolkit::MessageLog::last(), QStringLiteral("Done"));
        testsupport::closeAllWindows();

        // The chapter goes meanwhile: renamed, or deleted with its questions.
        const QString now = renamed ? QStringLiteral("Climate Zones") : QStringLiteral("Weather");
        if (renamed) {
            QVERIFY(conn->exec(QStringLiteral("UPDATE Chapters SET Chapter = ? WHERE Chapter = ?"), {now, chapter}));
            QVERIFY(conn->exec(QStringLiteral("UPDATE Questions SET Chapter = ? WHERE Chapter = ?"), {now, chapter}));
        } else {
            QVERIFY(conn->exec(QStringLiteral("DELETE FROM Chapters WHERE Chapter = ?"), {chapter}));
            QVERIFY(conn->exec(QStringLiteral("DELETE FROM Questions WHERE Chapter = ?"), {chapter}));
        }
        QVERIFY(conn->commit());
        const QString bankBefore =
            scalar(*conn, QStringLiteral("SELECT count(*) || '|' || group_concat(Chapter) FROM Questions"));

        w = openChapter(now);
        QVERIFY(w && w->isVisible());
        click(w->cmdRecall);
        QVERIFY(w->List2->count() > 0);
        QTest::mouseClick(w->List2->viewport(), Qt::LeftButton, {},
                          w->List2->visualItemRect(w->List2->item(0)).center());
        toolkit::MessageLog::clear();
        toolkit::MessageLog::answer(true);
        click(w->cmdLoad);
        QCOMPARE(w->txtCloneTell->text(), QStringLiteral("Clone"));
        QCOMPARE(w->txtChapter->text(), chapter);
        shortcut(w, Qt::Key_U);
        QCOMPARE(w->lblState->text(), QStringLiteral("Unlocked"));
        toolkit::MessageLog::clear();

        click(w->cmdNew);
        const QStringList said = toolkit::MessageLog::shown();
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.value(0).startsWith(QStringLiteral("There is no chapter named ")), qPrintable(said.value(0)));
        QVERIFY(said.value(0).contains(chapter));
        QCOMPARE(w->lblState->text(), QStringLiteral("Locked"));
        QCOMPARE(w->txtChapter->text(), chapter);
        QVERIFY(!(w->cmdSave->isVisible() && w->cmdSave->isEnabled()));
        QCOMPARE(scalar(*conn, QStringLiteral("SELECT count(*) || '|' || group_concat(Chapter) FROM Questions")),
                 bankBefore);
    }

    // Update and Delete on a recalled test act on the test's own row: the rowid of
    // that row is never looked up among the questions, which stay as they were.
    void aRecalledTestsRowIsNoQuestion_data()
    {
        QTest::addColumn<QString>("command");
        QTest::newRow("Update") << "Update";
        QTest::newRow("Delete") << "Delete";
    }
    void aRecalledTestsRowIsNoQuestion()
    {
        QFETCH(QString, command);
        std::shared_ptr<db::Connection> conn = testsupport::openDatabase(*app);
        QCOMPARE(scalar(*conn, QStringLiteral("SELECT count(*) FROM Clone")), QStringLiteral("0"));
        frmMain* w = openChapter(QStringLiteral("Climate"));
        QVERIFY(w && w->isVisible());
        click(w->cmdClone);
        QCOMPARE(toolkit::MessageLog::last(), QStringLiteral("Done"));
        testsupport::closeAllWindows();
        // The question whose rowid the test's first row has is gone, or belongs to
        // another chapter, whose numbers have a gap.
        if (command == QLatin1String("Update"))
            QVERIFY(conn->exec(QStringLiteral("DELETE FROM Questions WHERE rowid = (SELECT min(rowid) FROM Clone)")));
        QVERIFY(conn->exec(QStringLiteral("UPDATE Questions SET QNUM = '7' WHERE rowid = 2")));
        QVERIFY(conn->commit());
        const QString questionsBefore = scalar(
            *conn, QStringLiteral("SELECT group_concat(rowid || '/' || Chapter || '/' || QNUM || '/' || C, '|') "
                                  "FROM Questions"));
        const qint64 first = scalar(*conn, QStringLiteral("SELECT min(rowid) FROM Clone")).toLongLong();

        w = openChapter(QStringLiteral("Climate"));
        QVERIFY(w && w->isVisible());
        click(w->cmdRecall);
        QTest::mouseClick(w->List2->viewport(), Qt::LeftButton, {},
                          w->List2->visualItemRect(w->List2->item(0)).center());
        toolkit::MessageLog::answer(true);
        click(w->cmdLoad);
        QCOMPARE(w->rs->rowid(), first);
        shortcut(w, Qt::Key_U);
        QCOMPARE(w->lblState->text(), QStringLiteral("Unlocked"));
        toolkit::MessageLog::clear();

        if (command == QLatin1String("Update")) {
            QTest::keyClick(w->txtC, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(w->txtC, QStringLiteral(" CHANGED"));
            click(w->cmdSave2);
            QCOMPARE(toolkit::MessageLog::shown(), QStringList());
            QVERIFY(scalar(*conn, QStringLiteral("SELECT C FROM Clone WHERE rowid = ?"), {first})
                        .endsWith(QLatin1String(" CHANGED")));
        } else {
            toolkit::MessageLog::answer(true);
            click(w->cmdDelete);
            QCOMPARE(toolkit::MessageLog::pendingAnswers(), 0);
            QCOMPARE(scalar(*conn, QStringLiteral("SELECT count(*) FROM Clone WHERE rowid = ?"), {first}),
                     QStringLiteral("0"));
        }
        QCOMPARE(scalar(*conn,
                        QStringLiteral("SELECT group_concat(rowid || '/' || Chapter || '/' || QNUM || '/' || C, '|') "
                                       "FROM Questions")),
                 questionsBefore);
    }
};

QTEST_MAIN(TestUnreadRows)
#include "test_unread_rows.moc"
