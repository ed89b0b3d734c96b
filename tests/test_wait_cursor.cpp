// What the student sees over the question window while a new set goes on show: the
// busy cursor while the command reads the set and rewrites the position markers
// (on a large bank, a wait), the window's own cursor once it is done, and never the
// busy one while a box waits for an answer, wherever in the command the box comes.
// The pointer is looked at when the window's connection begins the statement that
// marks the held positions, and while each box is on screen.
#include "contents/frmcontents.h"
#include "database/connection.h"
#include "question_window/frmmain.h"
#include "testsupport.h"
#include "toolkit/dialogs.h"

#include <QPointer>
#include <QtTest>

#include <sqlite3.h>

namespace {

using testsupport::clickWhereItStands;
using testsupport::kBusy;
using toolkit::MessageLog;

const QString kWeather = QStringLiteral("Weather");
const QString kResumeOlder = QStringLiteral("Are you sure you would like to resume the last samed test? ");
const QString kNotInSet =
    QStringLiteral("The question you stopped at is no longer in this set; the test starts at its first question.");
const QString kNoIncorrect = QStringLiteral("You have no incorrectly answered questions currently stored.");
const QString kMarkersNotSaved = QStringLiteral("The position markers could not be saved: ");
// The statement that marks the positions a new set holds as answered.
const QString kHeldWrite = QStringLiteral("update Mark set XX='X'");

void click(frmMain* w, QWidget* control)
{
    clickWhereItStands(w, control);
    testsupport::settleTimers(w, 3);
}

// The window's pointer each time its connection begins a statement whose text holds
// `statement`.
class PointerAtStatement {
public:
    PointerAtStatement(frmMain* w, const QString& statement)
        : m_window(w)
        , m_handle(w->QRT7B->handle())
        , m_statement(statement)
    {
        sqlite3_trace_v2(m_handle, SQLITE_TRACE_STMT, &PointerAtStatement::traced, this);
    }
    ~PointerAtStatement() { sqlite3_trace_v2(m_handle, 0, nullptr, nullptr); }
    PointerAtStatement(const PointerAtStatement&) = delete;
    PointerAtStatement& operator=(const PointerAtStatement&) = delete;

    QList<Qt::CursorShape> seen;

private:
    static int traced(unsigned, void* self, void* statement, void*)
    {
        auto* me = static_cast<PointerAtStatement*>(self);
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(statement));
        if (sql && me->m_window && QString::fromUtf8(sql).contains(me->m_statement))
            me->seen << me->m_window->cursor().shape();
        return 0;
    }

    QPointer<frmMain> m_window;
    sqlite3* m_handle;
    QString m_statement;
};

// The window's pointer while each box is on screen.
QList<Qt::CursorShape> pointerUnderBoxes(const QPointer<frmMain>& w, const std::function<void()>& command)
{
    QList<Qt::CursorShape> seen;
    MessageLog::whileShown([&](const QString&) {
        if (w)
            seen << w->cursor().shape();
    });
    command();
    MessageLog::whileShown({});
    return seen;
}

// The window shows its own pointer again, the arrow.
bool pointerIsTheWindows(frmMain* w)
{
    return w->cursor().shape() == Qt::ArrowCursor;
}

} // namespace

class TestWaitCursor : public testsupport::BusyFileTest {
    Q_OBJECT

    // Weather's first three questions answered, Exit, and Weather opened again: the
    // last session holds three questions, and so does the count on show.
    QPointer<frmMain> answerThreeAndOpenAgain()
    {
        QPointer<frmMain> w = openChapter(kWeather);
        if (!w)
            return nullptr;
        for (int k = 0; k < 3; ++k) {
            if (k > 0)
                click(w, w->cmdNext);
            testsupport::answerQuestion(w, true, 3);
        }
        testsupport::exitByClick(w);
        return openChapter(kWeather);
    }

    void runCommand(frmMain* w, const QString& command)
    {
        if (command == QLatin1String("resume")) {
            MessageLog::answer(true);
            click(w, w->cmdResume);
        } else if (command == QLatin1String("search")) {
            click(w, w->cmdSearch);
            QTest::mouseClick(w->txtInput, Qt::LeftButton);
            QTest::keyClicks(w->txtInput, QStringLiteral("the"));
            QTest::keyClick(w->txtInput, Qt::Key_Return);
            testsupport::settleTimers(w, 3);
        } else {
            testsupport::chooseFromMenuBar(w, command);
            testsupport::settleTimers(w, 3);
        }
    }

private slots:
    // The set changes with questions of the count held: the markers of the held
    // positions are written under the busy cursor, and the window's own pointer is
    // back once the new set is on show.
    void aSetChangeIsWaitedForUnderTheBusyCursor_data()
    {
        QTest::addColumn<QString>("before");    // a command of the Questions menu first
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("Resume") << "" << "resume" << QStringList{kResumeOlder};
        QTest::newRow("Order Questions") << "QuestionsRamdomizeQuestions" << "QuestionsOrderQuestions"
                                         << QStringList();
        QTest::newRow("a level") << "" << "QuestionsDisplayLevel1QuestionsOnly" << QStringList();
        QTest::newRow("a search") << "" << "search" << QStringList();
    }
    void aSetChangeIsWaitedForUnderTheBusyCursor()
    {
        QFETCH(QString, before);
        QFETCH(QString, command);
        QFETCH(QStringList, said);
        QPointer<frmMain> w = answerThreeAndOpenAgain();
        QVERIFY(w);
        if (!before.isEmpty())
            runCommand(w, before);
        if (command != QLatin1String("resume")) {
            // Held by the count on show.
            click(w, w->cmdFirst);
            testsupport::answerQuestion(w, true, 3);
        }
        MessageLog::clear();
        QList<Qt::CursorShape> seen;
        {
            PointerAtStatement pointer(w, kHeldWrite);
            runCommand(w, command);
            seen = pointer.seen;
        }
        QCOMPARE(MessageLog::shown(), said);
        QVERIFY(w && w->isVisible());
        QVERIFY(!seen.isEmpty());
        QCOMPARE(seen, QList<Qt::CursorShape>(seen.size(), Qt::WaitCursor));
        QVERIFY(pointerIsTheWindows(w));
    }

    // A box that comes while the set changes (the end of the command or a refusal
    // deep inside it) is answered with the window's own pointer; the busy cursor
    // does not outlive the command, whichever way it ended.
    void noBoxWaitsUnderTheBusyCursor_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("the question resumed at is gone")
            << "gone" << "resume" << QStringList{kResumeOlder, kNotInSet};
        QTest::newRow("a drill finding nothing")
            << "" << "QuestionsDisplayIncorrectlyAnsweredQuestionsThisChapter" << QStringList{kNoIncorrect};
        QTest::newRow("markers the file refuses")
            << "QuestionsRamdomizeQuestions" << "QuestionsOrderQuestions" << QStringList{kMarkersNotSaved + kBusy};
    }
    void noBoxWaitsUnderTheBusyCursor()
    {
        QFETCH(QString, before);
        QFETCH(QString, command);
        QFETCH(QStringList, said);
        auto conn = testsupport::openDatabase(*app);
        QPointer<frmMain> w = answerThreeAndOpenAgain();
        QVERIFY(w);
        if (before == QLatin1String("gone"))
            QVERIFY(conn->exec(QStringLiteral("update Settings1 set Total = '999'")));
        else if (!before.isEmpty())
            runCommand(w, before);
        if (command == QLatin1String("QuestionsDisplayIncorrectlyAnsweredQuestionsThisChapter"))
            QVERIFY(conn->exec(QStringLiteral("update Questions set X = ''")));
        click(w, w->cmdFirst);
        testsupport::answerQuestion(w, true, 3);
        MessageLog::clear();

        QList<Qt::CursorShape> seen;
        if (before == QLatin1String("QuestionsRamdomizeQuestions")) {
            testsupport::FileTaker other(*app, w->QRT7B, QStringLiteral("from Mark where XX<>'' ORDER BY rowid limit 1"), false);
            seen = pointerUnderBoxes(w, [&] { runCommand(w, command); });
            QVERIFY(other.took());
        } else {
            seen = pointerUnderBoxes(w, [&] { runCommand(w, command); });
        }
        QCOMPARE(MessageLog::shown(), said);
        QCOMPARE(seen.size(), said.size());
        QCOMPARE(seen, QList<Qt::CursorShape>(seen.size(), Qt::ArrowCursor));
        // The drill that found nothing went back to the table of contents.
        if (w)
            QVERIFY(pointerIsTheWindows(w));
        else
            QVERIFY(frmContents::isOpen());
    }
};

QTEST_MAIN(TestWaitCursor)
#include "test_wait_cursor.moc"
