// The question editor's records: New and Save number a new question from what the
// chapter and the bank hold and store it trimmed with a letter answer; Update writes
// the question shown into its own row and keeps the set and the position; Delete
// removes the question shown, renumbers its chapter and shows the position it left;
// both renumberings number the whole chapter or bank; a write the database refuses
// changes nothing and is reported. Everything is read back through a second
// connection.
#include "contents/frmcontents.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "question_window/frmmain.h"
#include "testsupport.h"

#include <QPointer>
#include <QtTest>

#include <memory>

namespace {

const QString kChapter = QStringLiteral("Minerals");
const QString kEnterLetter = QStringLiteral("Please enter a letter answer in the answer box.");
const QString kReallyDelete = QStringLiteral("Do you really want to delete this question? ");
const QString kNoQuestions = QStringLiteral("There are no questions in Chapter Minerals, would you like to add some?");

struct Row {
    qint64 rowid = -1;
    QString chapter, question, answer, qnum, call, a, b, c, d, memo, level, remember, teach;
};

QList<Row> rowsOf(db::Connection& conn, const QString& where = QString(), const QVariantList& params = {})
{
    QList<Row> rows;
    const db::RecordSetPtr set = conn.select(
        QStringLiteral("select rowid as r, * from Questions ") + where + QStringLiteral(" order by rowid"), params);
    for (; set && !set->eof(); set->moveNext()) {
        auto f = [&](const char* c) { return set->field(QLatin1String(c)); };
        rows << Row{f("r").toLongLong(), f("Chapter"), f("Question"), f("Answer"), f("QNUM"), f("Call"),
                    f("A"), f("B"), f("C"), f("D"), f("Memo"), f("FF"), f("Remember"), f("Teach")};
    }
    return rows;
}

QList<Row> chapterRows(db::Connection& conn, const QString& chapter = kChapter)
{
    return rowsOf(conn, QStringLiteral("where UPPER(Chapter) = UPPER(?)"), {chapter});
}

// Every question as one text, to see that nothing at all changed.
QString bankText(db::Connection& conn)
{
    return testsupport::scalar(conn, QStringLiteral(
        "select group_concat(r, char(10)) from (select rowid || '|' || Question || '|' || Answer || '|' || QNUM "
        "|| '|' || Call || '|' || Chapter || '|' || Memo || '|' || FF || '|' || Teach as r "
        "from Questions order by rowid)"));
}

QStringList column(const QList<Row>& rows, QString Row::*member)
{
    QStringList values;
    for (const Row& row : rows)
        values << row.*member;
    return values;
}

QStringList oneToN(int n)
{
    QStringList numbers;
    for (int k = 1; k <= n; ++k)
        numbers << QString::number(k);
    return numbers;
}

void unlock(frmMain* w)
{
    w->chooseMenuItem(QStringLiteral("QuestionsUnlockQuestions"));
    QCOMPARE(w->lblState->text(), QStringLiteral("Unlocked"));
}

// Walks with ">Next>" to the position, as the student does.
void walkTo(frmMain* w, int position)
{
    while (w->txtSet->text().toInt() < position)
        w->cmdNext->press();
    QCOMPARE(w->txtSet->text().toInt(), position);
}

// Types into a question field as the student does (the field's key handler runs).
void type(QWidget* field, const QString& text)
{
    if (!text.isEmpty())
        QTest::keyClicks(field, text);
}

} // namespace

class TestEditorRecords : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::AppFolder> app;
    std::shared_ptr<db::Connection> conn; // the second connection, beside the window's

    frmMain* openOn(const QString& key)
    {
        frmMain* w = testsupport::openQuestionWindowOn(key);
        toolkit::MessageLog::clear();
        return w;
    }

private slots:
    void initTestCase() { testsupport::init(); }
    void init()
    {
        toolkit::MessageLog::clear();
        app = std::make_unique<testsupport::AppFolder>();
        conn = testsupport::openDatabase(*app);
    }
    void cleanup()
    {
        testsupport::closeAllWindows();
        conn.reset();
        app.reset();
    }

    // ------------------------------------------------------------ New and Save

    void newQuestionTakesTheNextFreeNumbers_data()
    {
        QTest::addColumn<QString>("setup");   // SQL run before the window opens
        QTest::addColumn<QString>("drill");   // a menu item that shows part of the chapter
        QTest::addColumn<int>("qnum");
        QTest::addColumn<int>("call");

        QTest::newRow("whole chapter") << "" << "" << 18 << 195;
        // Numbers with gaps: one past the highest, never a number already used.
        QTest::newRow("numbers with gaps")
            << "update Questions set QNUM = '40' where rowid = 20; update Questions set Call = '500' where rowid = 3"
            << "" << 41 << 501;
        // A drill shows part of the chapter: its size is no free number.
        QTest::newRow("level-1 drill") << "" << "QuestionsDisplayLevel1QuestionsOnly" << 18 << 195;
        // Deleted rows (without renumbering) left the counts below the numbers: the
        // count + 1 would repeat the chapter's 17 and the bank's 194.
        QTest::newRow("after deletions") << "delete from Questions where rowid in (1, 2, 18)" << "" << 18 << 195;
    }
    void newQuestionTakesTheNextFreeNumbers()
    {
        QFETCH(QString, setup);
        QFETCH(QString, drill);
        QFETCH(int, qnum);
        QFETCH(int, call);
        if (!setup.isEmpty())
            QVERIFY(conn->exec(setup));
        frmMain* w = openOn(kChapter);
        if (!drill.isEmpty())
            w->chooseMenuItem(drill);
        const int setSize = w->rs->rowCount();
        unlock(w);
        w->cmdNew->press();

        QCOMPARE(w->lblState->text(), QStringLiteral("New"));
        QVERIFY(w->AddMode);
        QCOMPARE(w->txtQNUM->text(), QString::number(qnum));
        QCOMPARE(w->txtCall->text(), QString::number(call));
        QCOMPARE(w->txtCount->text(), QString::number(setSize));
        QCOMPARE(w->txtChapter->text(), kChapter);
        QCOMPARE(w->txtQuestion->text(), QString());
        QCOMPARE(w->txtAnswer->text(), QString());
        QCOMPARE(w->txtLevel->text(), QStringLiteral("1"));
        QCOMPARE(w->txtRemember->text(), QStringLiteral("R"));

        type(w->txtQuestion, QStringLiteral("Which mineral is hardest?"));
        type(w->txtAnswer, QStringLiteral("a"));
        w->cmdSave->press();

        const QList<Row> added = rowsOf(*conn, QStringLiteral("where Question = ?"), {"Which mineral is hardest?"});
        QCOMPARE(added.size(), 1);
        QCOMPARE(added[0].qnum, QString::number(qnum));
        QCOMPARE(added[0].call, QString::number(call));
        QCOMPARE(added[0].chapter, kChapter);
        // No number of the chapter or of the bank is used twice.
        const QStringList numbers = column(chapterRows(*conn), &Row::qnum);
        QCOMPARE(QSet<QString>(numbers.begin(), numbers.end()).size(), numbers.size());
        // Every question of the bank has a position marker.
        QVERIFY(testsupport::scalar(*conn, QStringLiteral("select count(*) from Mark")).toInt()
                >= testsupport::scalar(*conn, QStringLiteral("select count(*) from Questions")).toInt());
    }

    void saveStoresTheNewQuestionTrimmed_data()
    {
        QTest::addColumn<QString>("answer");  // typed into the answer box
        QTest::addColumn<QString>("level");   // typed into the emptied level field
        QTest::addColumn<QString>("stored");  // the stored answer; empty: refused
        QTest::addColumn<QString>("storedLevel");

        QTest::newRow("capital letter") << "C" << "2" << "C" << "2";
        QTest::newRow("small letter is stored in capitals") << "d" << "1" << "D" << "1";
        // The level check resets a level out of range to 1 as it is typed.
        QTest::newRow("level 3 becomes 1") << "B" << "3" << "B" << "1";
        QTest::newRow("no answer") << "" << "2" << "" << "";
        QTest::newRow("a blank") << " " << "2" << "" << "";
        QTest::newRow("a letter past D") << "E" << "2" << "" << "";
        QTest::newRow("a digit") << "1" << "2" << "" << "";
    }
    void saveStoresTheNewQuestionTrimmed()
    {
        QFETCH(QString, answer);
        QFETCH(QString, level);
        QFETCH(QString, stored);
        QFETCH(QString, storedLevel);
        frmMain* w = openOn(kChapter);
        walkTo(w, 5);
        const qint64 shownBefore = w->rs->rowid();
        const QString bankBefore = bankText(*conn);
        unlock(w);
        w->cmdNew->press();

        type(w->txtQuestion, QStringLiteral("  Which mineral scratches glass?  "));
        type(w->txtA, QStringLiteral(" Talc"));
        type(w->txtB, QStringLiteral("Gypsum "));
        type(w->txtC, QStringLiteral("Calcite"));
        type(w->txtD, QStringLiteral("Quartz"));
        type(w->txtNotes, QStringLiteral(" Hardness 7 "));
        type(w->txtAnswer, answer);
        // Typed over the level; the level check answers a level out of range.
        w->txtLevel->selectAll();
        type(w->txtLevel, level);
        toolkit::MessageLog::clear();
        // Typing in the new question keeps the student from moving away from it.
        QVERIFY(!w->cmdNext->isEnabled());
        QVERIFY(!w->cmdExit->isEnabled());
        w->cmdSave->press();

        if (stored.isEmpty()) {
            QCOMPARE(toolkit::MessageLog::shown(), QStringList{kEnterLetter});
            QCOMPARE(bankText(*conn), bankBefore);
            QCOMPARE(w->lblState->text(), QStringLiteral("New"));
            QVERIFY(w->AddMode);
            QVERIFY(!w->cmdSave->isHidden() && w->cmdSave->isEnabled());
            QCOMPARE(w->txtQuestion->text(), QStringLiteral("  Which mineral scratches glass?  "));
            // The row under the unsaved question is the one shown before New.
            QCOMPARE(w->rs->rowid(), shownBefore);
            return;
        }

        QCOMPARE(toolkit::MessageLog::shown(), QStringList());
        const QList<Row> chapter = chapterRows(*conn);
        QCOMPARE(chapter.size(), 18);
        const Row& row = chapter.last();
        QCOMPARE(row.question, QStringLiteral("Which mineral scratches glass?"));
        QCOMPARE(row.a, QStringLiteral("Talc"));
        QCOMPARE(row.b, QStringLiteral("Gypsum"));
        QCOMPARE(row.d, QStringLiteral("Quartz"));
        QCOMPARE(row.memo, QStringLiteral("Hardness 7"));
        QCOMPARE(row.answer, stored);
        QCOMPARE(row.level, storedLevel);
        QCOMPARE(row.remember, QStringLiteral("R"));
        QCOMPARE(row.qnum, QStringLiteral("18"));

        // The window shows the new question as the last of its chapter, unlocked.
        QCOMPARE(w->rs->rowid(), row.rowid);
        QCOMPARE(w->txtSet->text(), QStringLiteral("18"));
        QCOMPARE(w->txtCount->text(), QStringLiteral("18"));
        QCOMPARE(w->txtQuestion->text(), row.question);
        QCOMPARE(w->txtAnswer->text(), stored);
        QCOMPARE(w->wq->field(QStringLiteral("ID")), QStringLiteral("18"));
        QCOMPARE(w->lblState->text(), QStringLiteral("Unlocked"));
        QVERIFY(!w->AddMode);
        QVERIFY(w->cmdSave->isHidden() && !w->cmdSave->isEnabled());
        QVERIFY(!w->cmdSave2->isHidden() && w->cmdSave2->isEnabled());
        for (QWidget* b : {static_cast<QWidget*>(w->cmdNew), static_cast<QWidget*>(w->cmdDelete),
                           static_cast<QWidget*>(w->cmdFirst), static_cast<QWidget*>(w->cmdNext),
                           static_cast<QWidget*>(w->cmdExit)})
            QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
        QCOMPARE(w->txtSqlCall->text(), QStringLiteral("195"));
        // The notes of the question stored last start the next new question.
        w->cmdNew->press();
        QCOMPARE(w->txtNotes->text(), QStringLiteral(" Hardness 7 "));
        QCOMPARE(w->txtQNUM->text(), QStringLiteral("19"));
    }

    // ------------------------------------------------------------ Update

    void updateWritesTheRowShown_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("drill");
        QTest::addColumn<int>("position");

        QTest::newRow("chapter") << kChapter << "" << "" << 6;
        // Under "All" no chapter selection holds the row: it is written all the same.
        QTest::newRow("whole bank") << "All" << "" << "" << 40;
        QTest::newRow("level-2 drill") << kChapter << "" << "QuestionsDisplayLevel2QuestionsOnly" << 3;
        // Three questions numbered 1: the third is written and stays on show.
        QTest::newRow("repeated numbers") << kChapter
                                          << "update Questions set QNUM = '1' where rowid in (17, 18, 19)" << "" << 3;
    }
    void updateWritesTheRowShown()
    {
        QFETCH(QString, key);
        QFETCH(QString, setup);
        QFETCH(QString, drill);
        QFETCH(int, position);
        if (!setup.isEmpty())
            QVERIFY(conn->exec(setup));
        frmMain* w = openOn(key);
        if (!drill.isEmpty())
            w->chooseMenuItem(drill);
        walkTo(w, position);
        const qint64 shown = w->rs->rowid();
        const int setSize = w->rs->rowCount();
        const QList<Row> before = rowsOf(*conn);

        // As the teach-text window stores: a value in the window's field, then Update.
        w->txtTeach->setText(QStringLiteral("  Teach me  "));
        w->txtQuestion->setText(QStringLiteral("  Changed question  "));
        w->cmdSave2->press();

        QCOMPARE(toolkit::MessageLog::shown(), QStringList());
        const QList<Row> after = rowsOf(*conn);
        QCOMPARE(after.size(), before.size());
        for (int i = 0; i < after.size(); ++i) {
            if (after[i].rowid == shown) {
                QCOMPARE(after[i].question, QStringLiteral("Changed question"));
                QCOMPARE(after[i].teach, QStringLiteral("Teach me"));
                QCOMPARE(after[i].answer, before[i].answer);
                QCOMPARE(after[i].qnum, before[i].qnum);
            } else {
                QCOMPARE(after[i].question, before[i].question);
                QCOMPARE(after[i].teach, before[i].teach);
            }
        }
        // The same set at the same position, showing the row as stored.
        QCOMPARE(w->rs->rowid(), shown);
        QCOMPARE(w->rs->rowCount(), setSize);
        QCOMPARE(w->txtSet->text(), QString::number(position));
        QCOMPARE(w->wq->field(QStringLiteral("ID")), QString::number(position));
        QCOMPARE(w->txtQuestion->text(), QStringLiteral("Changed question"));
        QCOMPARE(w->txtTeach->text(), QStringLiteral("Teach me"));
        QVERIFY(!w->cmdSave2->isHidden());
        QVERIFY(!w->cmdSave2->isEnabled());
        QVERIFY(!w->cmdNext->isHidden() && w->cmdNext->isEnabled());
        QCOMPARE(w->txtTemp->text(), w->txtNotes->text());
    }

    // The hidden older Update writes the memory mark Remember in place of the teach
    // text, the picture, the marker and the level, into the row shown.
    void olderUpdateWritesItsOwnColumns()
    {
        frmMain* w = openOn(kChapter);
        walkTo(w, 2);
        const qint64 shown = w->rs->rowid();
        const Row before = rowsOf(*conn, QStringLiteral("where rowid = ?"), {shown}).value(0);
        w->txtQuestion->setText(QStringLiteral(" Older form "));
        w->txtRemember->setText(QStringLiteral("X"));
        w->txtTeach->setText(QStringLiteral("not written"));
        w->txtLevel->setText(QStringLiteral("2"));
        w->cmdUpdate->press();

        const Row after = rowsOf(*conn, QStringLiteral("where rowid = ?"), {shown}).value(0);
        QCOMPARE(after.question, QStringLiteral("Older form"));
        QCOMPARE(after.remember, QStringLiteral("X"));
        QCOMPARE(after.teach, before.teach);
        QCOMPARE(after.level, before.level);
        QCOMPARE(w->rs->rowid(), shown);
        QCOMPARE(w->txtSet->text(), QStringLiteral("2"));
        QCOMPARE(w->txtTeach->text(), before.teach);
    }

    void updateChecksAChangedAnswer_data()
    {
        QTest::addColumn<QString>("storedAnswer");
        QTest::addColumn<QString>("typed");     // the answer box after typing; "=" leaves it alone
        QTest::addColumn<QString>("expected");  // the stored answer afterwards; empty: refused

        QTest::newRow("another letter") << "B" << "c" << "C";
        QTest::newRow("answer emptied") << "B" << "" << "";
        QTest::newRow("letter past D") << "B" << "F" << "";
        // A row stored with another answer still takes its other changes.
        QTest::newRow("stored answer kept") << "x" << "=" << "x";
    }
    void updateChecksAChangedAnswer()
    {
        QFETCH(QString, storedAnswer);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QVERIFY(conn->exec(QStringLiteral("update Questions set Answer = ? where rowid = 17"), {storedAnswer}));
        frmMain* w = openOn(kChapter);
        QCOMPARE(w->rs->rowid(), 17);
        unlock(w);
        if (typed != QLatin1String("=")) {
            w->txtAnswer->selectAll();
            QTest::keyClick(w->txtAnswer, Qt::Key_Backspace);
            type(w->txtAnswer, typed);
        }
        type(w->txtQuestion, QStringLiteral("New words "));
        QVERIFY(!w->cmdSave2->isHidden() && w->cmdSave2->isEnabled());
        w->cmdSave2->press();

        const Row row = rowsOf(*conn, QStringLiteral("where rowid = 17")).value(0);
        if (expected.isEmpty()) {
            QCOMPARE(toolkit::MessageLog::shown(), QStringList{kEnterLetter});
            QCOMPARE(row.answer, storedAnswer);
            QVERIFY(!row.question.startsWith(QLatin1String("New words")));
            // The change is still pending.
            QVERIFY(!w->cmdSave2->isHidden() && w->cmdSave2->isEnabled());
            QVERIFY(!w->cmdExit->isEnabled());
        } else {
            QCOMPARE(toolkit::MessageLog::shown(), QStringList());
            QCOMPARE(row.answer, expected);
            QVERIFY(row.question.startsWith(QLatin1String("New words")));
            QVERIFY(w->cmdExit->isEnabled());
        }
    }

    // A new question has no row of its own: Update pressed meanwhile (by another
    // window) writes nothing, and Lock gives the window the question shown before.
    void updateWaitsForTheNewQuestionToBeSaved()
    {
        frmMain* w = openOn(kChapter);
        walkTo(w, 4);
        const qint64 shown = w->rs->rowid();
        const QString question = w->txtQuestion->text();
        const QString bankBefore = bankText(*conn);
        unlock(w);
        w->cmdNew->press();
        type(w->txtQuestion, QStringLiteral("Unsaved question"));
        type(w->txtAnswer, QStringLiteral("A"));
        w->cmdSave2->press();
        QCOMPARE(toolkit::MessageLog::shown().size(), 1);
        QCOMPARE(bankText(*conn), bankBefore);
        QCOMPARE(w->txtQuestion->text(), QStringLiteral("Unsaved question"));

        w->chooseMenuItem(QStringLiteral("QuestionsLockQuestions"));
        QCOMPARE(w->lblState->text(), QStringLiteral("Locked"));
        QVERIFY(!w->AddMode);
        QCOMPARE(w->rs->rowid(), shown);
        QCOMPARE(w->txtQuestion->text(), question);
        QCOMPARE(w->txtQNUM->text(), QStringLiteral("4"));
        QVERIFY(w->cmdNext->isEnabled() && w->cmdExit->isEnabled());
        // Unlocked again and updated: the question shown is written as it is.
        unlock(w);
        type(w->txtB, QStringLiteral(" "));
        w->cmdSave2->press();
        QCOMPARE(bankText(*conn), bankBefore);
        QCOMPARE(toolkit::MessageLog::shown().size(), 1);
    }

    // ------------------------------------------------------------ Delete

    void deleteShowsThePositionItLeft_data()
    {
        QTest::addColumn<QString>("drill");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("shownAfter");

        // The former fourth moves up into the third position.
        QTest::newRow("third of the chapter") << "" << 3 << 3;
        QTest::newRow("first of the chapter") << "" << 1 << 1;
        QTest::newRow("last of the chapter") << "" << 17 << 16;
        // The drill's last position, then the chapter at that position.
        QTest::newRow("last of a level-1 drill") << "QuestionsDisplayLevel1QuestionsOnly" << -1 << -1;
    }
    void deleteShowsThePositionItLeft()
    {
        QFETCH(QString, drill);
        QFETCH(int, position);
        QFETCH(int, shownAfter);
        frmMain* w = openOn(kChapter);
        if (!drill.isEmpty())
            w->chooseMenuItem(drill);
        if (position < 0)
            position = shownAfter = w->rs->rowCount();
        walkTo(w, position);
        unlock(w);
        const qint64 deleted = w->rs->rowid();
        const QList<Row> before = chapterRows(*conn);
        const QString otherChapters = testsupport::scalar(
            *conn, QStringLiteral("select group_concat(QNUM || Call) from Questions where Chapter <> ?"), {kChapter});

        toolkit::MessageLog::answer(true);
        w->cmdDelete->press();

        QCOMPARE(toolkit::MessageLog::shown(), QStringList{kReallyDelete});
        const QList<Row> after = chapterRows(*conn);
        QCOMPARE(after.size(), before.size() - 1);
        for (const Row& row : after)
            QVERIFY(row.rowid != deleted);
        QCOMPARE(column(after, &Row::qnum), oneToN(after.size()));
        // The bank numbers keep their gap; other chapters are untouched.
        QStringList calls;
        for (const Row& row : before)
            if (row.rowid != deleted)
                calls << row.call;
        QCOMPARE(column(after, &Row::call), calls);
        QCOMPARE(testsupport::scalar(*conn, QStringLiteral("select group_concat(QNUM || Call) from Questions "
                                                           "where Chapter <> ?"), {kChapter}),
                 otherChapters);

        // The whole chapter, at the position of the deleted question.
        QCOMPARE(w->rs->rowCount(), after.size());
        QCOMPARE(w->txtSet->text(), QString::number(shownAfter));
        QCOMPARE(w->rs->rowid(), after[shownAfter - 1].rowid);
        QCOMPARE(w->txtQNUM->text(), QString::number(shownAfter));
        QCOMPARE(w->txtQuestion->text(), after[shownAfter - 1].question);
        QCOMPARE(w->wq->field(QStringLiteral("ID")), QString::number(shownAfter));
        // The bank's total is the one the delete left.
        QCOMPARE(w->txtSqlCall->text(), testsupport::scalar(*conn, QStringLiteral("select count(*) from Questions")));
    }

    void deletingTheOnlyQuestion_data()
    {
        QTest::addColumn<bool>("add");
        QTest::newRow("add some") << true;
        QTest::newRow("leave") << false;
    }
    void deletingTheOnlyQuestion()
    {
        QFETCH(bool, add);
        QVERIFY(conn->exec(QStringLiteral("delete from Questions where Chapter = ? and rowid <> 20"), {kChapter}));
        QPointer<frmMain> w = openOn(kChapter);
        unlock(w);
        toolkit::MessageLog::answer(true);
        toolkit::MessageLog::answer(add);
        w->cmdDelete->press();

        QCOMPARE(toolkit::MessageLog::shown(), (QStringList{kReallyDelete, kNoQuestions}));
        QCOMPARE(chapterRows(*conn).size(), 0);
        if (add) {
            QVERIFY(w);
            QCOMPARE(w->lblState->text(), QStringLiteral("New"));
            QVERIFY(w->AddMode);
            QCOMPARE(w->txtChapter->text(), kChapter);
            QCOMPARE(w->txtQNUM->text(), QStringLiteral("1"));
            // And the new question is saved into the emptied chapter.
            type(w->txtQuestion, QStringLiteral("First again"));
            type(w->txtAnswer, QStringLiteral("b"));
            w->cmdSave->press();
            const QList<Row> chapter = chapterRows(*conn);
            QCOMPARE(chapter.size(), 1);
            QCOMPARE(chapter[0].qnum, QStringLiteral("1"));
            QCOMPARE(w->txtSet->text(), QStringLiteral("1"));
        } else {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(!w);
            QVERIFY(!frmMain::isOpen());
            QVERIFY(frmContents::isOpen() && frmContents::openInstance()->isVisible());
        }
    }

    void answeringNoToDeleteChangesNothing()
    {
        frmMain* w = openOn(kChapter);
        walkTo(w, 2);
        unlock(w);
        const QString bankBefore = bankText(*conn);
        toolkit::MessageLog::answer(false);
        w->cmdDelete->press();
        QCOMPARE(toolkit::MessageLog::shown(), QStringList{kReallyDelete});
        QCOMPARE(bankText(*conn), bankBefore);
        QCOMPARE(w->txtSet->text(), QStringLiteral("2"));
    }

    // ------------------------------------------------------------ renumbering

    void renumberingNumbersTheWholeChapterOrBank_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("drill");

        QTest::newRow("question numbers, chapter shown") << "RenumberQuestions" << "";
        QTest::newRow("question numbers, level-1 drill shown")
            << "RenumberQuestions" << "QuestionsDisplayLevel1QuestionsOnly";
        QTest::newRow("bank numbers, level-2 drill shown")
            << "RenumberDatabase" << "QuestionsDisplayLevel2QuestionsOnly";
    }
    void renumberingNumbersTheWholeChapterOrBank()
    {
        QFETCH(QString, item);
        QFETCH(QString, drill);
        // Numbers out of order, with gaps and repeats, in this chapter and elsewhere.
        QVERIFY(conn->exec(QStringLiteral(
            "update Questions set QNUM = cast((rowid * 7) % 5 + rowid as text), Call = cast(rowid * 3 as text)")));
        const QList<Row> before = rowsOf(*conn);
        frmMain* w = openOn(kChapter);
        if (!drill.isEmpty())
            w->chooseMenuItem(drill);
        w->chooseMenuItem(item);

        QCOMPARE(toolkit::MessageLog::shown(), QStringList());
        const QList<Row> after = rowsOf(*conn);
        QCOMPARE(after.size(), before.size());
        if (item == QLatin1String("RenumberQuestions")) {
            QCOMPARE(column(chapterRows(*conn), &Row::qnum), oneToN(17));
            for (int i = 0; i < after.size(); ++i) {
                QCOMPARE(after[i].call, before[i].call);
                if (after[i].chapter != kChapter)
                    QCOMPARE(after[i].qnum, before[i].qnum);
            }
            // The chapter again, from its first question.
            QCOMPARE(w->rs->rowCount(), 17);
        } else {
            QCOMPARE(column(after, &Row::call), oneToN(after.size()));
            QCOMPARE(column(after, &Row::qnum), column(before, &Row::qnum));
            QCOMPARE(w->rs->rowCount(), after.size());
        }
        QCOMPARE(w->txtSet->text(), QStringLiteral("1"));
        QCOMPARE(w->txtQNUM->text(), w->rs->field(QStringLiteral("QNUM")));
        QCOMPARE(w->txtCall->text(), w->rs->field(QStringLiteral("Call")));
    }

    void renumberingAnEmptyChapterChangesNothing()
    {
        QVERIFY(conn->exec(QStringLiteral("insert into Chapters (Chapter) values ('Empty')")));
        frmMain* w = openOn(kChapter);
        const QString bankBefore = bankText(*conn);
        w->txtK->setText(QStringLiteral("Empty"));
        w->chooseMenuItem(QStringLiteral("RenumberQuestions"));
        QCOMPARE(bankText(*conn), bankBefore);
        QCOMPARE(w->rs->rowCount(), 0);
        QCOMPARE(w->txtChapter->text(), QString());
    }

    // ------------------------------------------------------------ refused writes

    void aRefusedWriteChangesNothing_data()
    {
        QTest::addColumn<QString>("refused");  // the statement a trigger refuses
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");

        QTest::newRow("Update") << "update" << "cmdSave2" << "The question could not be saved: ";
        QTest::newRow("Save") << "insert" << "cmdSave" << "The question could not be saved: ";
        QTest::newRow("Save, no position marker") << "markers" << "cmdSave" << "The question could not be saved: ";
        QTest::newRow("Delete") << "delete" << "cmdDelete" << "The question could not be deleted: ";
        // The delete goes, its renumbering does not: the delete is undone too.
        QTest::newRow("Delete, renumbering refused") << "update" << "cmdDelete" << "The question could not be deleted: ";
        QTest::newRow("Renumber Question Numbers")
            << "update" << "RenumberQuestions" << "The questions could not be renumbered: ";
        QTest::newRow("Renumber Database") << "update" << "RenumberDatabase" << "The questions could not be renumbered: ";
    }
    void aRefusedWriteChangesNothing()
    {
        QFETCH(QString, refused);
        QFETCH(QString, command);
        QFETCH(QString, message);
        QVERIFY(conn->exec(QStringLiteral("update Questions set QNUM = cast(rowid * 2 as text), "
                                          "Call = cast(rowid * 2 as text)")));
        const QString table = refused == QLatin1String("markers") ? QStringLiteral("Mark") : QStringLiteral("Questions");
        const QString statement = refused == QLatin1String("markers") ? QStringLiteral("insert") : refused;
        QVERIFY(conn->exec(QStringLiteral("create trigger refuse before %1 on %2 "
                                          "begin select raise(abort, 'read only'); end")
                               .arg(statement, table)));
        const QString bankBefore = bankText(*conn);
        // One question more than markers, so that Save must add one.
        if (refused == QLatin1String("markers"))
            QVERIFY(conn->exec(QStringLiteral("delete from Mark where rowid > 194")));
        const QString marksNow = testsupport::scalar(*conn, QStringLiteral("select count(*) from Mark"));

        frmMain* w = openOn(kChapter);
        walkTo(w, 3);
        const qint64 shown = w->rs->rowid();
        unlock(w);
        if (command == QLatin1String("cmdSave")) {
            w->cmdNew->press();
            type(w->txtAnswer, QStringLiteral("A"));
        }
        // Delete is not offered while a change is pending.
        if (command != QLatin1String("cmdDelete"))
            type(w->txtQuestion, QStringLiteral("Typed "));
        const QString typed = w->txtQuestion->text();
        toolkit::MessageLog::clear();
        if (command == QLatin1String("cmdDelete"))
            toolkit::MessageLog::answer(true);
        if (command.startsWith(QLatin1String("cmd")))
            w->findChild<toolkit::PushButton*>(command)->press();
        else
            w->chooseMenuItem(command);

        QVERIFY2(toolkit::MessageLog::last().startsWith(message), qPrintable(toolkit::MessageLog::last()));
        QCOMPARE(bankText(*conn), bankBefore);
        QCOMPARE(testsupport::scalar(*conn, QStringLiteral("select count(*) from Mark")), marksNow);
        // The window keeps what it showed and what was typed.
        QCOMPARE(w->rs->rowid(), shown);
        QCOMPARE(w->txtSet->text(), QStringLiteral("3"));
        QCOMPARE(w->txtQuestion->text(), typed);
        QCOMPARE(w->txtSqlCall->text(), testsupport::scalar(*conn, QStringLiteral("select count(*) from Questions")));
        if (command == QLatin1String("cmdSave")) {
            QCOMPARE(w->lblState->text(), QStringLiteral("New"));
            QVERIFY(w->AddMode);
            QVERIFY(!w->cmdSave->isHidden() && w->cmdSave->isEnabled());
        }
        if (command == QLatin1String("cmdSave2"))
            QVERIFY(!w->cmdSave2->isHidden() && w->cmdSave2->isEnabled());
    }
};

QTEST_MAIN(TestEditorRecords)
#include "test_editor_records.moc"
