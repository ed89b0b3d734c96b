// What the question window's count and fields make of the rows the editor removes
// and adds. SQLite gives a new row the rowid a delete freed: a question deleted
// after it was answered leaves the count with it, and a question stored since (New
// and Save, the custom test's copy) starts unanswered, whoever deleted the old
// one. A delete whose chapter another program takes the moment it is committed
// still shows the chapter without it, never an empty one. New closes the picture
// of the question shown before.
#include "contents/frmcontents.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "question_window/frmmain.h"
#include "testsupport.h"
#include "toolkit/dialogs.h"

#include <QFile>
#include <QPointer>
#include <QtTest>

#include <memory>

namespace {

using testsupport::clickWhereItStands;
using testsupport::scalar;

const QString kHistory = QStringLiteral("Earth's History");
const QString kClimate = QStringLiteral("Climate");
const QString kReallyDelete = QStringLiteral("Do you really want to delete this question? ");
const QString kBusy =
    QStringLiteral("another program is using the question file. Nothing was changed; please try again in a moment");

using testsupport::storedQuestions;

// The student types into a field of the window.
void type(QWidget* field, const QString& text)
{
    field->setFocus();
    QTest::keyClicks(field, text);
}

} // namespace

class TestEditorRows : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::AppFolder> app;
    std::shared_ptr<db::Connection> conn; // another program on the same file

    // The chapter chosen in the table of contents and loaded, as the student opens it.
    frmMain* open(const QString& chapter)
    {
        frmMain* w = testsupport::openChapterFromContents(chapter);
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

    // ------------------------------------------------------------ the count and reused rowids

    // The chapter's last question is the bank's highest rowid. It is answered, then
    // deleted (here, or by another program), and a question is stored (here, or by
    // another program), which takes the freed rowid. Shown again in a new set, the
    // new question is unanswered and its answer counts; Exit records both answers.
    void aStoredQuestionIsNeverTheDeletedAnsweredOne_data()
    {
        QTest::addColumn<bool>("deletedHere");
        QTest::addColumn<QString>("storedBy"); // "save", "copy" or "other"

        QTest::newRow("deleted here, New and Save") << true << "save";
        QTest::newRow("deleted here, copied by the custom test maker") << true << "copy";
        QTest::newRow("deleted here, stored by another program") << true << "other";
        QTest::newRow("deleted by another program, New and Save") << false << "save";
        QTest::newRow("deleted by another program, copied by the custom test maker") << false << "copy";
    }
    void aStoredQuestionIsNeverTheDeletedAnsweredOne()
    {
        QFETCH(bool, deletedHere);
        QFETCH(QString, storedBy);
        const QString top = scalar(*conn, QStringLiteral("select max(rowid) from Questions"));
        QCOMPARE(scalar(*conn, QStringLiteral("select Chapter from Questions where rowid = ?"), {top}), kHistory);

        frmMain* w = open(kHistory);
        QVERIFY(w && w->isVisible());
        const int count = w->positionCount();
        clickWhereItStands(w, w->cmdLast);
        QCOMPARE(w->rs->rowid(), top.toLongLong());
        testsupport::answerQuestion(w, true);
        QCOMPARE(w->txtCount1->text(), QStringLiteral("1"));

        w->chooseMenuItem(QStringLiteral("QuestionsUnlockQuestions"));
        QCOMPARE(w->lblState->text(), QStringLiteral("Unlocked"));
        if (deletedHere) {
            toolkit::MessageLog::answer(true);
            clickWhereItStands(w, w->cmdDelete);
            QCOMPARE(toolkit::MessageLog::shown(), QStringList{kReallyDelete});
            QCOMPARE(w->positionCount(), count - 1);
        } else {
            QVERIFY(conn->exec(QStringLiteral("delete from Questions where rowid = ?"), {top}));
            clickWhereItStands(w, w->cmdFirst);
        }

        const QString question = QStringLiteral("Which era followed the Mesozoic");
        if (storedBy == QLatin1String("save")) {
            clickWhereItStands(w, w->cmdNew);
            QCOMPARE(w->lblState->text(), QStringLiteral("New"));
            type(w->txtQuestion, question);
            type(w->txtA, QStringLiteral("Cenozoic"));
            type(w->txtAnswer, QStringLiteral("A"));
            clickWhereItStands(w, w->cmdSave);
        } else if (storedBy == QLatin1String("copy")) {
            // The question on show, copied into its own chapter.
            clickWhereItStands(w, w->cmdTransfer);
            QVERIFY(w->grpQuorvane->isVisible());
            testsupport::clickRow(w->List1, kHistory);
            QCOMPARE(w->txtSelectChapter->text(), kHistory);
            clickWhereItStands(w, w->cmdAdd);
            clickWhereItStands(w, w->cmdTransfer);
        } else {
            QVERIFY(conn->exec(QStringLiteral("insert into Questions (Question, Answer, A, B, Chapter, QNUM, Call, "
                                              "Remember) values (?, 'A', 'Cenozoic', 'Paleozoic', ?, '99', '999', "
                                              "'R')"),
                               {question, kHistory}));
        }
        // The fixture shows the fault: the new question has the freed rowid.
        QCOMPARE(scalar(*conn, QStringLiteral("select max(rowid) from Questions")), top);
        QCOMPARE(scalar(*conn, QStringLiteral("select Chapter from Questions where rowid = ?"), {top}), kHistory);

        // A new set of the chapter: renumbered, then locked.
        if (storedBy != QLatin1String("save"))
            w->chooseMenuItem(QStringLiteral("RenumberQuestions"));
        w->chooseMenuItem(QStringLiteral("QuestionsLockQuestions"));
        QCOMPARE(w->lblState->text(), QStringLiteral("Locked"));
        QCOMPARE(w->positionCount(), count);

        clickWhereItStands(w, w->cmdLast);
        QCOMPARE(w->rs->rowid(), top.toLongLong());
        QVERIFY2(w->lblX->text().isEmpty(), qPrintable(w->lblX->text()));
        testsupport::answerQuestion(w, true);
        QCOMPARE(w->txtCount1->text(), QStringLiteral("2"));
        QCOMPARE(w->txtCorrect->text(), QStringLiteral("2"));

        clickWhereItStands(w, w->cmdExit);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmMain::isOpen());
        QCOMPARE(scalar(*conn, QStringLiteral("select Count || '|' || Correct || '|' || Chapter from Settings1")),
                 QStringLiteral("2|2|") + kHistory);
        QCOMPARE(toolkit::MessageLog::shown().filter(QStringLiteral("could not")), QStringList());
    }

    // ------------------------------------------------------------ Delete, the file taken after it

    // Another program wants the file around the delete's commit, until the test
    // lets go: as the window selects its chapter again, which it does under the
    // delete's own lock, so that the other program cannot come between; as the
    // window's markers follow the chapter (for a moment: the statements after that
    // find the file free again); as the window reads the question that moved up
    // into the position. The question is deleted; a refusal is said once, the
    // chapter is never taken for an empty one (no offer to add questions, the
    // window stays open) and the window never shows an empty question; once the
    // file is free every move shows the chapter without the deleted question.
    void aDeleteWhoseChapterIsTakenAfterItsCommit_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<bool>("forAMoment");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("skip");
        QTest::addColumn<bool>("taken");
        // Inside Delete's own lock: the other program cannot come between.
        QTest::newRow("the chapter's re-selection") << "WHERE UPPER(Chapter)" << false << "" << 0 << false;
        // Past the read of the answered positions before the delete: the markers'
        // reset after its commit, refused once and then free. Nothing to say.
        QTest::newRow("the markers, for a moment") << "Mark" << true << "" << 1 << true;
        QTest::newRow("the question, held")
            << "SELECT * FROM Questions WHERE rowid" << false << "The question could not be read: " << 0 << true;
    }
    void aDeleteWhoseChapterIsTakenAfterItsCommit()
    {
        QFETCH(QString, statement);
        QFETCH(bool, forAMoment);
        QFETCH(QString, refusal);
        QFETCH(int, skip);
        QFETCH(bool, taken);
        QPointer<frmMain> w = open(kClimate);
        QVERIFY(w && w->isVisible());
        for (int k = 1; k < 3; ++k)
            clickWhereItStands(w, w->cmdNext);
        QCOMPARE(w->txtSet->text(), QStringLiteral("3"));
        const QString deleted = w->txtQuestion->text();
        const QStringList before = storedQuestions(*conn, kClimate);
        QCOMPARE(before.size(), 15);
        QStringList after = before;
        after.removeAt(2);
        w->chooseMenuItem(QStringLiteral("QuestionsUnlockQuestions"));
        toolkit::MessageLog::clear();

        auto taker = std::make_unique<testsupport::FileTaker>(*app, w->QRT7B, statement, forAMoment, skip);
        toolkit::MessageLog::answer(true);
        clickWhereItStands(w, w->cmdDelete);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(taker->took(), taken);
        QCOMPARE(toolkit::MessageLog::shown(),
                 refusal.isEmpty() ? QStringList{kReallyDelete} : (QStringList{kReallyDelete, refusal + kBusy}));
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->txtChapter->text(), kClimate);
        // The question that moved up into the position, or, where it could not be
        // read, the question the fields held.
        const bool read = refusal.isEmpty() || forAMoment;
        QCOMPARE(w->txtQuestion->text(), read ? after.at(2) : deleted);
        if (read)
            QCOMPARE(w->txtSet->text(), QStringLiteral("3"));
        taker.reset();
        QCOMPARE(storedQuestions(*conn, kClimate), after);

        // Every move shows the chapter as it is now.
        toolkit::MessageLog::clear();
        clickWhereItStands(w, w->cmdFirst);
        QCOMPARE(w->txtQuestion->text(), after.at(0));
        QCOMPARE(w->txtCount->text(), QStringLiteral("14"));
        for (int k = 1; k < 3; ++k)
            clickWhereItStands(w, w->cmdNext);
        QCOMPARE(w->txtSet->text(), QStringLiteral("3"));
        QCOMPARE(w->txtQuestion->text(), after.at(2));
        QCOMPARE(w->txtQNUM->text(), QStringLiteral("3"));
        clickWhereItStands(w, w->cmdLast);
        QCOMPARE(w->txtSet->text(), QStringLiteral("14"));
        QCOMPARE(w->txtQuestion->text(), after.last());
        QVERIFY(!after.contains(deleted));
        QCOMPARE(toolkit::MessageLog::shown(), QStringList());
    }

    // What the count has answered is read before the question goes: where the file
    // refuses that read, it is said and nothing is deleted (a set kept on show
    // after the commit would still hold the deleted row). The same click deletes
    // once the file is free.
    void aDeleteWhoseAnsweredPositionsTheFileRefuses()
    {
        QPointer<frmMain> w = open(kClimate);
        QVERIFY(w && w->isVisible());
        testsupport::answerQuestion(w, true);
        clickWhereItStands(w, w->cmdNext);
        clickWhereItStands(w, w->cmdNext);
        QCOMPARE(w->txtSet->text(), QStringLiteral("3"));
        const QString shown = w->txtQuestion->text();
        const QStringList before = storedQuestions(*conn, kClimate);
        w->chooseMenuItem(QStringLiteral("QuestionsUnlockQuestions"));
        toolkit::MessageLog::clear();
        {
            testsupport::FileTaker other(*app, w->QRT7B, QStringLiteral("from Mark where XX<>''"), true);
            toolkit::MessageLog::answer(true);
            clickWhereItStands(w, w->cmdDelete);
            QVERIFY(other.took());
        }
        QCOMPARE(toolkit::MessageLog::shown(),
                 (QStringList{kReallyDelete, QStringLiteral("The answered positions could not be read: ") + kBusy}));
        QCOMPARE(storedQuestions(*conn, kClimate), before);
        QCOMPARE(w->txtQuestion->text(), shown);
        QCOMPARE(w->txtSet->text(), QStringLiteral("3"));

        toolkit::MessageLog::clear();
        toolkit::MessageLog::answer(true);
        clickWhereItStands(w, w->cmdDelete);
        QCOMPARE(toolkit::MessageLog::shown(), QStringList{kReallyDelete});
        QStringList after = before;
        after.removeAt(2);
        QCOMPARE(storedQuestions(*conn, kClimate), after);
        QCOMPARE(w->txtQuestion->text(), after.at(2));
        // The question answered first is still answered in this count.
        clickWhereItStands(w, w->cmdFirst);
        QCOMPARE(scalar(*conn, QStringLiteral("select XX from Mark where ID = '1'")), QStringLiteral("X"));
    }

    // ------------------------------------------------------------ New and the picture

    // The picture of the question shown, and its "P", close with New, as on a move
    // to a question without one; Lock shows the question again with its "P".
    void newClosesThePictureShown()
    {
        QVERIFY(QFile::copy(testsupport::generatedDir() + QStringLiteral("/Pictures/orbit.jpg"),
                            app->file(QStringLiteral("Pictures/orbit.jpg"))));
        frmMain* w = open(QStringLiteral("The Earth in Space"));
        QVERIFY(w && w->isVisible());
        for (int k = 1; k < 4; ++k)
            clickWhereItStands(w, w->cmdNext);
        QCOMPARE(w->txtImage->text(), QStringLiteral("orbit.jpg"));
        QVERIFY(w->cmdPicture->isVisible());
        clickWhereItStands(w, w->cmdPicture);
        QVERIFY(w->Canvas4->isVisible());

        w->chooseMenuItem(QStringLiteral("QuestionsUnlockQuestions"));
        clickWhereItStands(w, w->cmdNew);
        QCOMPARE(w->lblState->text(), QStringLiteral("New"));
        QVERIFY(!w->Canvas4->isVisible());
        QVERIFY(!w->cmdPicture->isVisible());

        w->chooseMenuItem(QStringLiteral("QuestionsLockQuestions"));
        QCOMPARE(w->txtImage->text(), QStringLiteral("orbit.jpg"));
        QVERIFY(w->cmdPicture->isVisible());
        QVERIFY(!w->Canvas4->isVisible());
        QCOMPARE(toolkit::MessageLog::shown(), QStringList());
    }
};

QTEST_MAIN(TestEditorRows)
#include "test_editor_rows.moc"
