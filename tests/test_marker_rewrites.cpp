// The position markers while another program takes the question file as the
// window changes its set, leaves or opens. A set goes on show only over markers
// rewritten for it: where the file refuses them, the window keeps the set, the
// chapter and the count it had, and says so once. Markers the file refused to read
// are never taken for marked ones, and a window that leaves says one thing, and
// nothing false, whatever the file refuses afterwards.
#include "busyfile.h"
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

using testsupport::clickWhereItStands;
using testsupport::kBusy;
using testsupport::scalar;

const QString kClimate = QStringLiteral("Climate");
const QString kMinerals = QStringLiteral("Minerals");
const QString kReallyDelete = QStringLiteral("Do you really want to delete this question? ");
const QString kResumeOlder = QStringLiteral("Are you sure you would like to resume the last samed test? ");
const QString kMarkersNotSaved = QStringLiteral("The position markers could not be saved: ");
// The first statement that reads the markers as they are rewritten.
const QString kMarkersFirstRead = QStringLiteral("from Mark where XX<>'' ORDER BY rowid limit 1");

// The marked positions as the file holds them, in position order.
QStringList markedPositions(db::Connection& conn)
{
    QStringList ids;
    const db::RecordSetPtr set = conn.select(
        QStringLiteral("select ID from Mark where XX <> '' order by cast(ID as integer)"));
    for (; set && !set->eof(); set->moveNext())
        ids << set->field(QStringLiteral("ID"));
    return ids;
}

using testsupport::storedQuestions;

// The student goes to the position with the navigation buttons.
void goTo(frmMain* w, int position)
{
    clickWhereItStands(w, w->cmdFirst);
    for (int k = 1; k < position; ++k)
        clickWhereItStands(w, w->cmdNext);
    QCOMPARE(w->txtSet->text(), QString::number(position));
}

// The student answers the question at the position, right.
void answerAt(frmMain* w, int position)
{
    goTo(w, position);
    testsupport::answerQuestion(w, true);
}

// The student chooses the chapter in the chapter box: its name typed, Return. The
// keys go to the box, which has the focus and hands them to its text field (a key
// sent to that field itself, which ignores Return, would reach the box and the
// field a second time).
void chooseChapter(frmMain* w, const QString& chapter)
{
    QTest::mouseClick(w->cmb1->lineEdit(), Qt::LeftButton);
    QVERIFY(w->cmb1->hasFocus());
    w->cmb1->lineEdit()->selectAll();
    QTest::keyClicks(w->cmb1, chapter);
    QTest::keyClick(w->cmb1, Qt::Key_Return);
}

// Exit, and what it recorded: "Count|Correct|Chapter".
QString exitAndRecord(frmMain* w, db::Connection& conn)
{
    clickWhereItStands(w, w->cmdExit);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (frmMain::isOpen())
        return QStringLiteral("still open");
    return scalar(conn, QStringLiteral("select Count || '|' || Correct || '|' || Chapter from Settings1"));
}

enum class Change { ChapterBox, Resume };

} // namespace

Q_DECLARE_METATYPE(Change)

class TestMarkerRewrites : public testsupport::BusyFileTest {
    Q_OBJECT
private slots:

    // Positions 1, 3 and 5 of the chapter are answered; the question at 2 is
    // deleted while another program takes the file at the markers' first statement
    // after the answered positions were read (at their rewrite, or at the cursor
    // over them). Nothing is refused: the markers follow the answered questions in
    // the delete's own commit, to 1, 2 and 4. The window shows the question that
    // moved up into position 2, answered; the never-answered one now at 3 counts
    // once, no answered one counts again, and Exit records it.
    void aDeleteWhoseMarkersAreTakenAfterItsCommit_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::newRow("the markers' first read") << kMarkersFirstRead;
        QTest::newRow("the markers' cursor") << "select ID, Key, XX from Mark limit";
    }
    void aDeleteWhoseMarkersAreTakenAfterItsCommit()
    {
        QFETCH(QString, statement);
        auto conn = testsupport::openDatabase(*app);
        QPointer<frmMain> w = openChapter(kClimate);
        QVERIFY(w);
        for (int position : {1, 3, 5})
            answerAt(w, position);
        QCOMPARE(w->txtCount1->text(), QStringLiteral("3"));
        QCOMPARE(markedPositions(*conn), (QStringList{"1", "3", "5"}));
        QStringList after = storedQuestions(*conn, kClimate);
        after.removeAt(1);

        goTo(w, 2);
        w->chooseMenuItem(QStringLiteral("QuestionsUnlockQuestions"));
        toolkit::MessageLog::clear();
        {
            testsupport::FileTaker other(*app, w->QRT7B, statement, false);
            toolkit::MessageLog::answer(true);
            clickWhereItStands(w, w->cmdDelete);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCOMPARE(toolkit::MessageLog::shown(), QStringList{kReallyDelete});
        }
        QVERIFY(w && w->isVisible());
        QCOMPARE(storedQuestions(*conn, kClimate), after);
        QCOMPARE(markedPositions(*conn), (QStringList{"1", "2", "4"}));
        QCOMPARE(w->txtCount->text(), QStringLiteral("14"));
        QCOMPARE(w->txtSet->text(), QStringLiteral("2"));
        QCOMPARE(w->txtQuestion->text(), after.at(1));
        QCOMPARE(w->lblX->text(), QStringLiteral("X"));

        w->chooseMenuItem(QStringLiteral("QuestionsLockQuestions"));
        toolkit::MessageLog::clear();
        // Every position as the count holds it: answered at 1, 2 and 4 only.
        for (int position = 1; position <= 5; ++position) {
            goTo(w, position);
            QCOMPARE(w->lblX->text(), QString(position == 1 || position == 2 || position == 4 ? "X" : ""));
        }
        answerAt(w, 2);
        QCOMPARE(w->txtCount1->text(), QStringLiteral("3"));
        answerAt(w, 3);
        QCOMPARE(w->txtCount1->text(), QStringLiteral("4"));
        answerAt(w, 4);
        QCOMPARE(w->txtCount1->text(), QStringLiteral("4"));
        QCOMPARE(toolkit::MessageLog::shown(), QStringList());
        QCOMPARE(exitAndRecord(w, *conn), QStringLiteral("4|4|") + kClimate);
        QCOMPARE(toolkit::MessageLog::shown(), QStringList());
    }

    // A new question saved while another program takes the file at the markers'
    // first statement after the answered positions were read: the markers follow
    // the chapter with the new question in the question's own commit. Nothing is
    // refused; the window stands on the new question, unanswered, and its answer
    // counts once beside the three answered before.
    void aSaveWhoseMarkersAreTakenAfterItsCommit()
    {
        auto conn = testsupport::openDatabase(*app);
        QPointer<frmMain> w = openChapter(kClimate);
        QVERIFY(w);
        for (int position : {1, 3, 5})
            answerAt(w, position);
        w->chooseMenuItem(QStringLiteral("QuestionsUnlockQuestions"));
        clickWhereItStands(w, w->cmdNew);
        QCOMPARE(w->lblState->text(), QStringLiteral("New"));
        const QString question = QStringLiteral("Which gas traps the most heat");
        for (const auto& [field, text] : {std::pair<QWidget*, QString>{w->txtQuestion, question},
                                          {w->txtA, QStringLiteral("Water vapour")},
                                          {w->txtAnswer, QStringLiteral("A")}}) {
            field->setFocus();
            QTest::keyClicks(field, text);
        }
        toolkit::MessageLog::clear();
        {
            testsupport::FileTaker other(*app, w->QRT7B, kMarkersFirstRead, false);
            clickWhereItStands(w, w->cmdSave);
            QCOMPARE(toolkit::MessageLog::shown(), QStringList());
        }
        QCOMPARE(storedQuestions(*conn, kClimate).last(), question);
        QCOMPARE(w->txtCount->text(), QStringLiteral("16"));
        QCOMPARE(w->txtSet->text(), QStringLiteral("16"));
        QCOMPARE(w->txtQuestion->text(), question);
        QVERIFY(w->lblX->text().isEmpty());
        QCOMPARE(markedPositions(*conn), (QStringList{"1", "3", "5"}));

        w->chooseMenuItem(QStringLiteral("QuestionsLockQuestions"));
        answerAt(w, 16);
        QCOMPARE(w->txtCount1->text(), QStringLiteral("4"));
        answerAt(w, 3);
        QCOMPARE(w->txtCount1->text(), QStringLiteral("4"));
        QCOMPARE(exitAndRecord(w, *conn), QStringLiteral("4|4|") + kClimate);
        QCOMPARE(toolkit::MessageLog::shown(), QStringList());
    }

    // A change typed over a question another program deleted meanwhile is dropped by
    // Lock, which shows the chapter as stored. Where the file refuses the markers
    // for it, that is said once and nothing changes: the window stays unlocked with
    // the change, and Lock drops it once the file is free.
    void aLockWhoseMarkersTheFileRefuses()
    {
        auto conn = testsupport::openDatabase(*app);
        QPointer<frmMain> w = openChapter(kClimate);
        QVERIFY(w);
        answerAt(w, 1);
        goTo(w, 3);
        QStringList after = storedQuestions(*conn, kClimate);
        after.removeAt(2);
        w->chooseMenuItem(QStringLiteral("QuestionsUnlockQuestions"));
        w->txtQuestion->setFocus();
        QTest::keyClicks(w->txtQuestion, QStringLiteral(" again"));
        QVERIFY(w->positionHeld());
        const QString typed = w->txtQuestion->text();
        QVERIFY(conn->exec(QStringLiteral("delete from Questions where rowid = ?"), {w->rs->rowid()}));
        toolkit::MessageLog::clear();
        {
            testsupport::FileTaker other(*app, w->QRT7B, kMarkersFirstRead, false);
            w->chooseMenuItem(QStringLiteral("QuestionsLockQuestions"));
            QVERIFY(other.took());
            QCOMPARE(toolkit::MessageLog::shown(), QStringList{kMarkersNotSaved + kBusy});
        }
        QCOMPARE(w->lblState->text(), QStringLiteral("Unlocked"));
        QVERIFY(w->positionHeld());
        QCOMPARE(w->txtQuestion->text(), typed);
        QCOMPARE(markedPositions(*conn), QStringList{"1"});

        toolkit::MessageLog::clear();
        w->chooseMenuItem(QStringLiteral("QuestionsLockQuestions"));
        QCOMPARE(toolkit::MessageLog::shown(), QStringList());
        QCOMPARE(w->lblState->text(), QStringLiteral("Locked"));
        QVERIFY(!w->positionHeld());
        QCOMPARE(w->txtCount->text(), QStringLiteral("14"));
        QCOMPARE(w->txtSet->text(), QStringLiteral("3"));
        QCOMPARE(w->txtQuestion->text(), after.at(2));
        QCOMPARE(markedPositions(*conn), QStringList{"1"});
    }

    // Another chapter chosen in the chapter box, or the last session resumed, while
    // another program takes the file as the markers are cleared for the new count.
    // Said once; the window keeps its chapter (the box names it again), its
    // question, its markers and its count. Once the file is free the count goes on
    // there: a question answered before counts nothing, a new one counts. The same
    // command then changes the set, whose positions all start unanswered, and Exit
    // records what was answered in it.
    void aSetChangeWhoseMarkersTheFileRefuses_data()
    {
        QTest::addColumn<Change>("change");
        QTest::newRow("the chapter box") << Change::ChapterBox;
        QTest::newRow("Resume") << Change::Resume;
    }
    void aSetChangeWhoseMarkersTheFileRefuses()
    {
        QFETCH(Change, change);
        auto conn = testsupport::openDatabase(*app);
        QVERIFY(conn->exec(QStringLiteral("update Settings1 set Chapter = 'Minerals', Total = '1', Count = '9', "
                                          "Correct = '7', Incorrect = '2', Score = '77'")));
        QPointer<frmMain> w = openChapter(kClimate);
        QVERIFY(w);
        answerAt(w, 1);
        answerAt(w, 3);
        QCOMPARE(w->txtCount1->text(), QStringLiteral("2"));
        const QString shown = w->txtQuestion->text();
        toolkit::MessageLog::clear();

        const auto changeSet = [&] {
            if (change == Change::ChapterBox) {
                chooseChapter(w, kMinerals);
            } else {
                toolkit::MessageLog::answer(true);
                clickWhereItStands(w, w->cmdResume);
            }
        };
        const QStringList asked = change == Change::Resume ? QStringList{kResumeOlder} : QStringList();
        {
            testsupport::FileTaker other(*app, w->QRT7B, kMarkersFirstRead, false);
            changeSet();
            QVERIFY(other.took());
            QCOMPARE(toolkit::MessageLog::shown(), asked + QStringList{kMarkersNotSaved + kBusy});
        }
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->txtK->text(), kClimate);
        QCOMPARE(w->cmb1->currentText(), kClimate);
        QCOMPARE(w->txtChapter->text(), kClimate);
        QCOMPARE(w->txtQuestion->text(), shown);
        QCOMPARE(w->txtSet->text(), QStringLiteral("3"));
        QCOMPARE(w->txtCount->text(), QStringLiteral("15"));
        QCOMPARE(w->txtCount1->text(), QStringLiteral("2"));
        QCOMPARE(markedPositions(*conn), (QStringList{"1", "3"}));

        toolkit::MessageLog::clear();
        answerAt(w, 3);
        QCOMPARE(w->txtCount1->text(), QStringLiteral("2"));
        answerAt(w, 4);
        QCOMPARE(w->txtCount1->text(), QStringLiteral("3"));

        changeSet();
        QCOMPARE(toolkit::MessageLog::shown(), asked);
        QCOMPARE(w->txtK->text(), kMinerals);
        QCOMPARE(w->txtChapter->text(), kMinerals);
        QCOMPARE(w->txtSet->text(), QStringLiteral("1"));
        QCOMPARE(markedPositions(*conn), QStringList());
        QVERIFY(w->lblX->text().isEmpty());
        const int before = w->txtCount1->text().toInt();
        QCOMPARE(before, change == Change::Resume ? 9 : 0);
        testsupport::answerQuestion(w, true);
        QCOMPARE(w->txtCount1->text(), QString::number(before + 1));
        QCOMPARE(exitAndRecord(w, *conn).section(QLatin1Char('|'), 0, 0), QString::number(before + 1));
        QCOMPARE(scalar(*conn, QStringLiteral("select Chapter from Settings1")), kMinerals);
        QCOMPARE(toolkit::MessageLog::shown(), asked);
    }

    // Exit records the session and clears the markers in one commit; another
    // program takes the file just after it. Nothing is left to clear and nothing is
    // said about the markers: the one box says that the last session could not be
    // shown, and the table of contents keeps what it showed.
    void anExitWhoseFileIsTakenAfterItsCommit()
    {
        auto conn = testsupport::openDatabase(*app);
        QPointer<frmMain> w = openChapter(kClimate);
        QVERIFY(w);
        answerAt(w, 1);
        answerAt(w, 2);
        toolkit::MessageLog::clear();
        {
            // The first select of the Settings row after the commit (it is selected
            // before it, and again inside it, where nobody can take the file).
            testsupport::FileTaker other(*app, w->QRT7B, QStringLiteral("SELECT rowid FROM Settings1"), false, 1);
            clickWhereItStands(w, w->cmdExit);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY(other.took());
            QVERIFY(!frmMain::isOpen());
            const QStringList shown = toolkit::MessageLog::shown();
            QCOMPARE(shown.size(), 1);
            QVERIFY2(!shown.first().contains(QStringLiteral("markers")), qPrintable(shown.first()));
        }
        QCOMPARE(markedPositions(*conn), QStringList());
        QCOMPARE(scalar(*conn, QStringLiteral("select Count || '|' || Chapter from Settings1")),
                 QStringLiteral("2|") + kClimate);
    }

    // An opening that meets a refused read leaves again: one box, whatever the file
    // refuses as the window goes (its markers were reset as it opened and nothing
    // has marked them since), and never a window without its answer mode. Once the
    // file is free the same click opens it with the stored mode.
    void anOpeningThatLeavesOnARefusedRead_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("the chapter list") << "SELECT rowid FROM Chapters" << "The chapter list could not be read: ";
        QTest::newRow("the settings row") << "select ID, fontmain"
                                          << "The typeface and text colour could not be read: ";
    }
    void anOpeningThatLeavesOnARefusedRead()
    {
        QFETCH(QString, statement);
        QFETCH(QString, refusal);
        auto conn = testsupport::openDatabase(*app);
        QVERIFY(conn->exec(QStringLiteral("update Settings1 set state = 'Use Answer Button'")));
        frmContents* contents = openContents();
        QVERIFY(contents);
        testsupport::clickRow(contents->List1, kClimate);
        toolkit::MessageLog::clear();
        {
            testsupport::FileTaker other(*app, statement);
            QTest::mouseClick(contents->cmdLoadChapter, Qt::LeftButton);
            QVERIFY(other.took());
            // The window's leaving runs with the file still taken.
            QTRY_VERIFY(!frmMain::isOpen());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QTest::qWait(50);
            QCOMPARE(toolkit::MessageLog::shown(), QStringList{refusal + kBusy});
        }
        QVERIFY(contents->isVisible());
        QCOMPARE(testsupport::quitRequests(), 0);

        toolkit::MessageLog::clear();
        QTest::mouseClick(contents->cmdLoadChapter, Qt::LeftButton);
        frmMain* w = frmMain::openInstance();
        QVERIFY(w && w->isVisible());
        QCOMPARE(toolkit::MessageLog::shown(), QStringList());
        QCOMPARE(w->txtOption->text(), QStringLiteral("Use Answer Button"));
        QVERIFY(!w->cmdAnswer->isHidden());
        QCOMPARE(w->txtChapter->text(), kClimate);
    }
};

QTEST_MAIN(TestMarkerRewrites)
#include "test_marker_rewrites.moc"
