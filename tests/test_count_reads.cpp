// The count's own reads while another program holds the question file. Markers
// the opening could not reset never open the window: said once, and the same
// command opens it once the file is free, where answers count from nothing. A
// list, a memory of answered questions or a marker read by a walk is read whole
// under one read lock, so that the file taken between its select and its rows
// shows no blank name, forgets no answered question and counts no position twice.
#include "contents/frmcontents.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "question_window/frmmain.h"
#include "testsupport.h"
#include "toolkit/dialogs.h"

#include <QtTest>

namespace {

using testsupport::clickRow;
using testsupport::listRows;
using testsupport::scalar;

using testsupport::kBusy;
const QString kChapter = QStringLiteral("Climate");

void click(QWidget* widget)
{
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton);
}

QStringList column(db::Connection& conn, const QString& sql, const QVariantList& params = {})
{
    QStringList out;
    for (auto set = conn.select(sql, params); set && !set->eof(); set->moveNext())
        out << set->field(set->columnNames().value(0));
    return out;
}

// The table of contents, on screen, with the chapter chosen.
frmContents* contentsOn(const QString& chapter)
{
    frmContents* contents = frmContents::ref();
    contents->showWindow();
    if (!QTest::qWaitForWindowExposed(contents))
        return nullptr;
    clickRow(contents->List1, chapter);
    return contents;
}

frmMain* openChapter(const QString& chapter)
{
    frmContents* contents = contentsOn(chapter);
    if (!contents)
        return nullptr;
    click(contents->cmdLoadChapter);
    frmMain* w = frmMain::openInstance();
    if (w)
        QApplication::setActiveWindow(w);
    return w;
}

QStringList counters(frmMain* w)
{
    return {w->txtCount1->text(), w->txtCorrect->text(), w->txtIncorrect->text(), w->txtScore->text()};
}

// The readers of the count, each walking rows that the file is taken between.
enum class Reader { ChapterBox, CustomChapters, SavedTests, AnsweredPositions, MarkerWalk, ResumeCounters };

} // namespace

Q_DECLARE_METATYPE(Reader)

class TestCountReads : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::init(); }
    void cleanup()
    {
        testsupport::closeAllWindows();
        toolkit::MessageLog::clear();
        testsupport::resetQuits();
    }

    // Positions 1 to 3 left marked by a window left without Exit; the file is taken
    // as the opening resets them. Said once, the window does not open and nothing
    // is written; the same click opens the chapter once the file is free, and two
    // right answers count 2 of 2.
    void markersTheOpeningCannotResetOpenNoWindow()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        QVERIFY(conn->exec(QStringLiteral("update Mark set XX = 'X' where ID in ('1', '2', '3')")));
        frmContents* contents = contentsOn(kChapter);
        QVERIFY(contents);
        toolkit::MessageLog::clear();
        {
            // From the reset's first statement, inside its write, until its change
            // has been refused too.
            testsupport::FileTaker other(app, QStringLiteral("from Mark where XX<>''"));
            other.letGoAfter(2);
            click(contents->cmdLoadChapter);
            QVERIFY(other.took());
        }
        QTRY_VERIFY_WITH_TIMEOUT(!frmMain::isOpen(), 20000);
        QCOMPARE(toolkit::MessageLog::shown(),
                 QStringList{QStringLiteral("The position markers could not be saved: ") + kBusy});
        QCOMPARE(column(*conn, QStringLiteral("select ID from Mark where XX <> ''")),
                 (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
        QCOMPARE(testsupport::quitRequests(), 0);

        toolkit::MessageLog::clear();
        QVERIFY(contents->isVisible());
        click(contents->cmdLoadChapter);
        frmMain* w = frmMain::openInstance();
        QVERIFY(w && w->isVisible());
        QApplication::setActiveWindow(w);
        QCOMPARE(w->txtK->text(), kChapter);
        testsupport::answerQuestion(w, true);
        click(w->cmdNext);
        testsupport::settleTimers(w);
        testsupport::answerQuestion(w, true);
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
        QCOMPARE(counters(w), (QStringList{QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("0"),
                                           QStringLiteral("100")}));
    }

    // Each reader with the file taken between its select and its rows, and held to
    // the end of the command: the rows are read whole under the reader's read lock
    // (nothing is refused), so the list holds every name, the answered question
    // stays answered in the new set, and a position counts once.
    void aReaderWholeWhileTheFileIsTakenMidWalk_data()
    {
        QTest::addColumn<Reader>("reader");
        QTest::newRow("the opening's chapter box") << Reader::ChapterBox;
        QTest::newRow("the custom test's chapters") << Reader::CustomChapters;
        QTest::newRow("the saved-tests list") << Reader::SavedTests;
        QTest::newRow("the answered positions, at a search") << Reader::AnsweredPositions;
        QTest::newRow("the walk for a marker out of its place") << Reader::MarkerWalk;
        QTest::newRow("the resumed session's counters") << Reader::ResumeCounters;
    }
    void aReaderWholeWhileTheFileIsTakenMidWalk()
    {
        QFETCH(Reader, reader);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const QStringList chapters = column(*conn, QStringLiteral("select Chapter from Chapters"));
        QVERIFY(chapters.size() > 3);

        if (reader == Reader::ChapterBox) {
            frmContents* contents = contentsOn(kChapter);
            QVERIFY(contents);
            toolkit::MessageLog::clear();
            {
                // Held until the opening has ended.
                testsupport::FileTaker other(app, QStringLiteral("FROM Chapters WHERE rowid"), false, 2);
                click(contents->cmdLoadChapter);
            }
            frmMain* w = frmMain::openInstance();
            QVERIFY(w && w->isVisible());
            QVERIFY(toolkit::MessageLog::shown().isEmpty());
            QStringList items;
            for (int i = 0; i < w->cmb1->count(); ++i)
                items << w->cmb1->itemText(i);
            for (const QString& chapter : chapters)
                QVERIFY2(items.contains(chapter), qPrintable(chapter));
            QVERIFY(!items.contains(QString()));
            return;
        }

        if (reader == Reader::SavedTests) {
            for (const QString& bookmark : {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2"),
                                            QStringLiteral("2"), QStringLiteral("3")})
                QVERIFY(conn->exec(QStringLiteral("insert into Clone (Bookmark, Chapter, Score, Question) "
                                                  "values (?, ?, '50', 'Q')"),
                                   {bookmark, kChapter}));
        }
        if (reader == Reader::MarkerWalk) {
            // Positions 2 and 3 have their markers in each other's place.
            QVERIFY(conn->exec(QStringLiteral("update Mark set ID = 'x' where rowid = 2")));
            QVERIFY(conn->exec(QStringLiteral("update Mark set ID = '2' where rowid = 3")));
            QVERIFY(conn->exec(QStringLiteral("update Mark set ID = '3' where rowid = 2")));
        }
        if (reader == Reader::ResumeCounters) {
            QVERIFY(conn->exec(QStringLiteral("update Settings1 set Correct = '7', Incorrect = '2', Score = '77', "
                                              "Count = '9', Chapter = 'Minerals', Total = '2'")));
        }
        frmMain* w = openChapter(kChapter);
        QVERIFY(w && w->isVisible());
        toolkit::MessageLog::clear();

        switch (reader) {
        case Reader::ChapterBox:
            break;
        case Reader::CustomChapters: {
            {
                testsupport::FileTaker other(app, w->QRT7B, QStringLiteral("FROM Chapters WHERE rowid"), false, 2);
                testsupport::clickWhereItStands(w, w->cmdTransfer);
            }
            QVERIFY(toolkit::MessageLog::shown().isEmpty());
            QVERIFY(w->grpQuorvane->isVisible());
            QCOMPARE(listRows(w->List1), chapters);
            break;
        }
        case Reader::SavedTests: {
            {
                testsupport::FileTaker other(app, w->QRT7B, QStringLiteral("FROM Clone WHERE rowid"), false, 1);
                testsupport::clickWhereItStands(w, w->cmdRecall);
            }
            QVERIFY(toolkit::MessageLog::shown().isEmpty());
            QCOMPARE(listRows(w->List2),
                     (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
            break;
        }
        case Reader::AnsweredPositions: {
            // Positions 1 and 2 answered; the search finds the second question.
            testsupport::answerQuestion(w, true);
            click(w->cmdNext);
            testsupport::settleTimers(w);
            const QString second = w->txtQuestion->text();
            const qint64 secondRow = w->rs->rowid();
            testsupport::answerQuestion(w, true);
            QCOMPARE(w->txtCount1->text(), QStringLiteral("2"));
            {
                // Taken at the second answered position's marker.
                testsupport::FileTaker other(app, w->QRT7B, QStringLiteral("SELECT ID FROM Mark WHERE rowid"), false, 1);
                click(w->cmdSearch);
                QTest::keyClicks(w->txtInput, second.left(30));
                QTest::keyClick(w->txtInput, Qt::Key_Return);
            }
            QVERIFY(toolkit::MessageLog::shown().isEmpty());
            int found = 0;
            for (int i = 0; i < w->positionCount(); ++i)
                if (w->rs->rowidAt(i) == secondRow)
                    found = i + 1;
            QVERIFY(found > 0);
            QCOMPARE(scalar(*conn, QStringLiteral("select XX from Mark where ID = ?"), {QString::number(found)}),
                     QStringLiteral("X"));
            break;
        }
        case Reader::MarkerWalk: {
            click(w->cmdNext);
            click(w->cmdNext);
            testsupport::settleTimers(w);
            QCOMPARE(w->txtSet->text(), QStringLiteral("3"));
            {
                // Held from the first marker the walk reads after its usual place.
                testsupport::FileTaker other(app, w->QRT7B, QStringLiteral("FROM Mark WHERE rowid"), false, 1);
                click(w->cmdPrevious);
            }
            testsupport::settleTimers(w);
            QCOMPARE(w->txtSet->text(), QStringLiteral("2"));
            testsupport::answerQuestion(w, true);
            QCOMPARE(w->txtCount1->text(), QStringLiteral("1"));
            QCOMPARE(scalar(*conn, QStringLiteral("select XX from Mark where ID = '2'")), QStringLiteral("X"));
            // Away and back: the same position answered again counts no more.
            click(w->cmdNext);
            click(w->cmdPrevious);
            testsupport::settleTimers(w);
            testsupport::answerQuestion(w, true);
            QVERIFY(toolkit::MessageLog::shown().isEmpty());
            QCOMPARE(w->txtCount1->text(), QStringLiteral("1"));
            break;
        }
        case Reader::ResumeCounters: {
            toolkit::MessageLog::answer(true);
            {
                testsupport::FileTaker other(app, w->QRT7B, QStringLiteral("FROM Settings1 WHERE rowid"), false);
                testsupport::clickWhereItStands(w, w->cmdResume);
            }
            QCOMPARE(toolkit::MessageLog::pendingAnswers(), 0);
            // The question asked. The file, still held, may refuse the typefaces as
            // the resumed chapter is shown (said once, the look kept), whether the
            // window asks for them again depends on what else wrote meanwhile; nothing
            // of the count is refused.
            const QStringList shown = toolkit::MessageLog::shown();
            QVERIFY(!shown.isEmpty() && shown.size() <= 2);
            if (shown.size() == 2)
                QVERIFY2(shown.at(1).startsWith(QStringLiteral("The typeface and text colour could not be read: ")),
                         qPrintable(shown.at(1)));
            QCOMPARE(w->txtK->text(), QStringLiteral("Minerals"));
            QCOMPARE(w->txtQNUM->text(), QStringLiteral("2"));
            QCOMPARE(counters(w), (QStringList{QStringLiteral("9"), QStringLiteral("7"), QStringLiteral("2"),
                                               QStringLiteral("77")}));
            break;
        }
        }
    }

    // A set change whose read of the answered positions the file refuses (taken at
    // their select and held): said once; the set on show stays with its markers,
    // and the answered positions are not cleared.
    void aRefusedReadOfTheAnsweredPositionsKeepsTheSet()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        frmMain* w = openChapter(kChapter);
        QVERIFY(w);
        testsupport::answerQuestion(w, true);
        const QString shown = w->txtQuestion->text();
        const QString count = w->txtCount->text();
        toolkit::MessageLog::clear();
        {
            testsupport::FileTaker other(app, w->QRT7B, QStringLiteral("FROM Mark where XX<>''"), false);
            click(w->cmdSearch);
            QTest::keyClicks(w->txtInput, QStringLiteral("the"));
            QTest::keyClick(w->txtInput, Qt::Key_Return);
            QVERIFY(other.took());
        }
        QCOMPARE(toolkit::MessageLog::shown(),
                 QStringList{QStringLiteral("The answered positions could not be read: ") + kBusy});
        testsupport::settleTimers(w);
        QCOMPARE(w->txtQuestion->text(), shown);
        QCOMPARE(w->txtCount->text(), count);
        QCOMPARE(w->txtSet->text(), QStringLiteral("1"));
        QCOMPARE(column(*conn, QStringLiteral("select ID from Mark where XX <> ''")), QStringList{QStringLiteral("1")});
        QCOMPARE(w->txtCount1->text(), QStringLiteral("1"));
    }
};

QTEST_MAIN(TestCountReads)
#include "test_count_reads.moc"
