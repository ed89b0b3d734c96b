// Random tests (the number-of-questions dialog for one chapter or the whole bank, and
// the several-chapters panel), the custom test maker's copy and the older Answer
// button. What must hold: a count is a whole number of one or more and never gives an
// unlimited set; chapter names with quotes are names like any other; a new test stands
// on its first position, with the questions answered before it in the session still
// marked answered and every other position open; a copy is a new unanswered question
// with free numbers; no command writes unsaved edits over the question on show; a
// position counts once.
#include "contents/frmcontents.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "question_window/frminput.h"
#include "question_window/frmmain.h"
#include "testsupport.h"

#include <QtTest>

#include <memory>

namespace {

// Chapter names with an apostrophe, so quotes inside names are tested.
const QString kAtmosphere = QStringLiteral("Earth's Atmosphere");
const QString kHistory = QStringLiteral("Earth's History");
const QString kSpace = QStringLiteral("The Earth in Space");
// Shown when the entry cannot be read as a number.
const QString kNumeric = QStringLiteral("You must enter a numeric value.");
// Shown for a number that is zero, negative or has a fractional part.
const QString kWhole = QStringLiteral("You must enter a whole number of questions, 1 or more.");
// The two answer-mode values written to the Settings "state" column.
const QString kUse = QStringLiteral("Use Answer Button");
const QString kBypass = QStringLiteral("Bypass Answer Button");

// Counts the whole bank for All in any letter case. Otherwise only rows whose Chapter matches the
// name exactly are counted, so callers pass stored names.
int questionsIn(db::Connection& conn, const QString& key)
{
    if (key.compare(QLatin1String("All"), Qt::CaseInsensitive) == 0)
        return testsupport::scalar(conn, QStringLiteral("select count(*) from Questions")).toInt();
    return testsupport::scalar(conn, QStringLiteral("select count(*) from Questions where Chapter = ?"), {key}).toInt();
}

// Stores the answer mode, by default Bypass, before opening the window on the key.
frmMain* openIn(db::Connection& conn, const QString& key, const QString& mode = kBypass)
{
    const db::RecordSetPtr settings = conn.select(db::schema::kSettings);
    settings->edit();
    settings->setField(QStringLiteral("state"), mode);
    const bool stored = settings->update() && conn.commit();
    // Q_ASSERT is active only in debug builds. Q_UNUSED keeps release builds, where the assert
    // expands to nothing, from warning about an unused variable.
    Q_ASSERT(stored);
    Q_UNUSED(stored);
    return testsupport::openQuestionWindowOn(key);
}

// The window stands on the first position of a set of `rows` distinct questions,
// each of one of the chapters (any chapter when none are named).
void verifyNewTest(frmMain* w, int rows, const QStringList& chapters)
{
    // The one-based txtSet and the zero-based cursor position must agree on the first row.
    QCOMPARE(w->rs->rowCount(), rows);
    QCOMPARE(w->txtCount->text(), QString::number(rows));
    QCOMPARE(w->txtSet->text(), QStringLiteral("1"));
    QCOMPARE(w->rs->position(), 0);
    // The marker cursor is on ID 1 and shows no X, so the first position is open.
    QCOMPARE(w->wq->field(QStringLiteral("ID")), QStringLiteral("1"));
    QCOMPARE(w->lblX->text(), QString());
    QCOMPARE(w->txtQuestion->text(), w->rs->field(QStringLiteral("Question")));
    QCOMPARE(w->ProgressBar1->value(), 1);
    // Walks every row. Distinct rowids mean no question was drawn twice, and with chapters given,
    // each row must belong to one of them.
    QSet<qint64> rowids;
    for (int i = 0; i < rows; ++i) {
        w->rs->moveTo(i);
        rowids.insert(w->rs->rowid());
        if (!chapters.isEmpty())
            QVERIFY2(chapters.contains(w->rs->field(QStringLiteral("Chapter"))),
                     qPrintable(w->rs->field(QStringLiteral("Chapter"))));
    }
    QCOMPARE(rowids.size(), rows);
    // Returns the cursor to the first row, where the window left it.
    w->rs->moveTo(0);
}

// The student chooses the letter (a click on the letter chooses at once).
void choose(frmMain* w, QChar letter)
{
    // Clicking the label chooses at once. Any letter other than A, B or C clicks D.
    switch (letter.unicode()) {
    case 'A': w->lblA_MouseDown(0, 0); break;
    case 'B': w->lblB1_MouseDown(0, 0); break;
    case 'C': w->lblC_MouseDown(0, 0); break;
    default: w->lblD_MouseDown(0, 0); break;
    }
}

QChar rightLetter(frmMain* w)
{
    // Takes the first character of the answer field in upper case. That field must not be empty.
    return w->txtAnswer->text().at(0).toUpper();
}

QChar wrongLetter(frmMain* w)
{
    // Picks a letter that always differs from the right one: B when the answer is A, otherwise A.
    return rightLetter(w) == QChar('A') ? QChar('B') : QChar('A');
}

} // namespace

// Each test opens its own database through openIn, which also sets the answer mode.
class TestQwRandom : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::init(); }
    // Also clears the recorded speech, so helpSpeaksAndStops counts only its own utterances.
    void cleanup()
    {
        toolkit::MessageLog::clear();
        toolkit::Speech::clearRecorded();
        testsupport::closeAllWindows();
        testsupport::resetQuits();
    }

    // ------------------------------------------------ the number-of-questions dialog

    void countDialog_data()
    {
        QTest::addColumn<QString>("menu");    // "current" or "all"
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("message"); // shown, or empty for none
        QTest::addColumn<int>("rows");        // the test's size; 0: every question; -1: no test

        // In a "current" row the test comes from the key's chapter, or from the whole bank when
        // the key is All. An "all" row always draws from the bank.
        QTest::newRow("five of a chapter") << "current" << kAtmosphere << "5" << "" << 5;
        QTest::newRow("blanks around the number") << "current" << kHistory << " 3 " << "" << 3;
        // Asking for more than the pool holds gives every question, not an error.
        QTest::newRow("more than the chapter holds") << "current" << kAtmosphere << "1000" << "" << 0;
        // 99999999999 is above 2147483647, the largest 32-bit int. It still gives every question
        // rather than a wrapped or negative count.
        QTest::newRow("beyond the 32-bit range") << "current" << kAtmosphere << "99999999999" << "" << 0;
        QTest::newRow("current chapter of the whole bank") << "current" << "All" << "12" << "" << 12;
        QTest::newRow("twelve of the bank") << "all" << kAtmosphere << "12" << "" << 12;
        QTest::newRow("all of the bank") << "all" << kSpace << "100000" << "" << 0;
        QTest::newRow("zero") << "current" << kAtmosphere << "0" << kWhole << -1;
        QTest::newRow("negative") << "current" << kAtmosphere << "-5" << kWhole << -1;
        QTest::newRow("negative, whole bank") << "all" << kAtmosphere << "-1" << kWhole << -1;
        QTest::newRow("fraction") << "current" << kAtmosphere << "2.5" << kWhole << -1;
        QTest::newRow("letters") << "current" << kAtmosphere << "abc" << kNumeric << -1;
        QTest::newRow("letters after digits") << "all" << kAtmosphere << "5x" << kNumeric << -1;
        // An empty entry, or one of blanks only, shows nothing and draws nothing.
        QTest::newRow("empty") << "current" << kAtmosphere << "" << "" << -1;
        QTest::newRow("blanks only") << "all" << kAtmosphere << "   " << "" << -1;
    }
    // Types the entry into the count dialog and presses Return. The test then checks either the
    // message and the unchanged window, or the new test.
    void countDialog()
    {
        QFETCH(QString, menu);
        QFETCH(QString, key);
        QFETCH(QString, entry);
        QFETCH(QString, message);
        QFETCH(int, rows);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        frmMain* w = openIn(*conn, key);
        // Keeps the set's pointer, so that "no test" can be checked by identity.
        const db::RecordSetPtr before = w->rs;
        // The three counters joined into one string, to compare after the draw.
        const QString counters = w->txtCount1->text() + w->txtCorrect->text() + w->txtScore->text();

        const bool wholeBank = menu == QLatin1String("all");
        w->chooseMenuItem(wholeBank ? QStringLiteral("RandomAll") : QStringLiteral("RandomFromCurrent"));
        QVERIFY(frmInput::isOpen());
        frmInput* dialog = frmInput::openInstance();
        QCOMPARE(dialog->lblTitle->text(), QStringLiteral("How Many Questions Would Like For This Test?"));
        // txtTrace tells the dialog which menu opened it: 2 for the bank, 1 for the chapter.
        QCOMPARE(dialog->txtTrace->text(), wholeBank ? QStringLiteral("2") : QStringLiteral("1"));
        QCOMPARE(dialog->txtInput->text(), QString());

        QTest::keyClicks(dialog->txtInput, entry);
        QTest::keyClick(dialog->txtInput, Qt::Key_Return);

        QCOMPARE(toolkit::MessageLog::shown(), message.isEmpty() ? QStringList() : QStringList{message});
        // A refused entry leaves the set as the same object, keeps the dialog open with the typed
        // text, and leaves the key unchanged.
        if (rows < 0) {
            QVERIFY(w->rs == before);
            QVERIFY(frmInput::isOpen());
            QCOMPARE(frmInput::openInstance()->txtInput->text(), entry);
            QCOMPARE(w->txtK->text(), key);
            return;
        }
        QVERIFY(!frmInput::isOpen());
        // A "current" draw on the All key also uses the whole bank.
        const bool fromBank = wholeBank || key == QLatin1String("All");
        const int pool = questionsIn(*conn, fromBank ? QStringLiteral("All") : key);
        // Row value 0 stands for the whole pool, for example every question in the chapter.
        verifyNewTest(w, rows == 0 ? pool : rows, fromBank ? QStringList() : QStringList{key});
        // The bank menu switches the key to All. The chapter menu keeps it.
        QCOMPARE(w->txtK->text(), wholeBank ? QStringLiteral("All") : key);
        // The score of the session goes on across tests.
        QCOMPARE(w->txtCount1->text() + w->txtCorrect->text() + w->txtScore->text(), counters);
    }

    // Cancel and the close box leave the window as it was; two tests of one count are
    // drawn independently.
    void cancelChangesNothingAndDrawsDiffer()
    {
        // Checks that Cancel and the close box leave the set and txtInput unchanged, then draws 20
        // from the bank repeatedly to confirm that two draws differ.
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        frmMain* w = openIn(*conn, QStringLiteral("All"));
        const db::RecordSetPtr before = w->rs;
        // Calls the menu actions directly, with no menu click.
        w->_RandomFromCurrent_Action();
        QTest::keyClicks(frmInput::openInstance()->txtInput, QStringLiteral("4"));
        frmInput::openInstance()->cmdCancel->press();
        QVERIFY(!frmInput::isOpen());
        w->_RandomAll_Action();
        frmInput::openInstance()->close();
        QVERIFY(!frmInput::isOpen());
        QVERIFY(w->rs == before);
        QCOMPARE(w->txtInput->text(), QString());

        // Two draws of 20 from the bank of 194 name the same questions in the same
        // order only by the rarest chance; ten tries make it impossible in practice.
        auto draw = [w] {
            w->txtInput->setText(QStringLiteral("20"));
            w->CallRandomAll();
            QList<qint64> ids;
            for (int i = 0; i < w->rs->rowCount(); ++i) {
                w->rs->moveTo(i);
                ids << w->rs->rowid();
            }
            return ids;
        };
        const QList<qint64> first = draw();
        bool differs = false;
        // Draws again up to ten times and stops at the first draw that differs.
        for (int i = 0; i < 10 && !differs; ++i)
            differs = draw() != first;
        QVERIFY(differs);
    }

    // The count travels to the question window through its search box; the next
    // search is of what the student types there, not of the count as well.
    void theSearchAfterARandomTestIsOfTheTypedText_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::newRow("from the chapter") << QStringLiteral("RandomFromCurrent");
        QTest::newRow("from the bank") << QStringLiteral("RandomAll");
    }
    // Draws 8 questions through the menu, then searches for "magma". The search must cover the
    // whole bank for the typed word only.
    void theSearchAfterARandomTestIsOfTheTypedText()
    {
        QFETCH(QString, menu);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        frmMain* w = openIn(*conn, kAtmosphere);
        w->chooseMenuItem(menu);
        QTest::keyClicks(frmInput::openInstance()->txtInput, QStringLiteral("8"));
        QTest::keyClick(frmInput::openInstance()->txtInput, Qt::Key_Return);
        QVERIFY(!frmInput::isOpen());
        QCOMPARE(w->rs->rowCount(), 8);

        testsupport::clickWhereItStands(w, w->cmdSearch);
        QVERIFY(w->txtInput->isVisible());
        QTest::keyClicks(w->txtInput, QStringLiteral("magma"));
        QTest::keyClick(w->txtInput, Qt::Key_Return);

        // A LIKE pattern matching "magma" anywhere in the text. SQLite's LIKE ignores case for
        // ASCII letters.
        const QString magma = QStringLiteral("%magma%");
        // The same pattern is bound six times, once per searched column.
        const int found = testsupport::scalar(*conn, QStringLiteral("select count(*) from Questions where Question like ? "
                                                                     "or A like ? or B like ? or C like ? or D like ? "
                                                                     "or Memo like ?"),
                                              QVariantList(6, magma))
                              .toInt();
        QVERIFY(found > 0);
        // The hit count matches the whole bank, not the 8-question test. A leftover "8" in the
        // field would have searched for "8magma".
        QCOMPARE(w->rs->rowCount(), found);
        QCOMPARE(w->txtCount->text(), QString::number(found));
        for (int i = 0; i < found; ++i) {
            w->rs->moveTo(i);
            QString text;
            for (const char* column : {"Question", "A", "B", "C", "D", "Memo"})
                text += w->rs->field(QString::fromLatin1(column));
            QVERIFY2(text.contains(QStringLiteral("magma"), Qt::CaseInsensitive), qPrintable(text));
        }
    }

    // The count travels through the question window's field: whatever else stands
    // there (a search text) is no count and draws nothing.
    void searchTextIsNoCount()
    {
        // Puts a search text in the field and calls the chapter draw directly. The text is refused
        // as a count and the set stays the same object.
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        frmMain* w = openIn(*conn, kAtmosphere);
        const db::RecordSetPtr before = w->rs;
        w->txtInput->setText(QStringLiteral("rock"));
        w->CallRandomChapter();
        QCOMPARE(toolkit::MessageLog::last(), kNumeric);
        QVERIFY(w->rs == before);
    }

    // A random test goes on with the session's counters, so a question answered
    // before it counts once: the test's positions that hold such a question are
    // marked answered, every other position is open and counts once.
    void aRandomTestCountsOnlyWhatWasNotAnsweredBefore()
    {
        // Answers three questions right, draws every question of the chapter, and checks that only
        // the three answered positions are marked. Answering again counts only an open position.
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        frmMain* w = openIn(*conn, kAtmosphere);
        QSet<qint64> answered;
        // Each answer puts an X on the position. Next followed by Timer4 moves on to the next
        // question.
        for (int i = 0; i < 3; ++i) {
            answered.insert(w->rs->rowid());
            choose(w, rightLetter(w));
            QCOMPARE(w->lblX->text(), QStringLiteral("X"));
            w->cmdNext->press();
            w->Timer4->fire();
        }
        QCOMPARE(w->txtCount1->text(), QStringLiteral("3"));

        // More than the chapter holds: every question of it, in random order.
        w->txtInput->setText(QStringLiteral("500"));
        w->CallRandomChapter();
        const int rows = w->rs->rowCount();
        QVERIFY(rows > 4);
        QStringList held;
        int open = -1;
        int answeredAt = -1;
        // held collects the one-based positions of the three answered questions. answeredAt is the
        // first of them and open is the first other position.
        for (int i = 0; i < rows; ++i) {
            if (answered.contains(w->rs->rowidAt(i))) {
                held << QString::number(i + 1);
                if (answeredAt < 0)
                    answeredAt = i;
            } else if (open < 0) {
                open = i;
            }
        }
        QCOMPARE(held.size(), 3);
        // The marked Mark IDs, in numeric order, must be exactly those positions. For example,
        // answered rows at indexes 0, 4 and 7 give "1,5,8".
        QCOMPARE(testsupport::scalar(*conn, QStringLiteral("select group_concat(ID, ',') from "
                                                           "(select ID from Mark where XX = 'X' order by CAST(ID AS INTEGER))")),
                 held.join(QLatin1Char(',')));

        // Walks the test to a position and answers there.
        auto answerAt = [&](int index, bool right) {
            w->cmdFirst->press();
            for (int i = 0; i < index; ++i) {
                w->cmdNext->press();
                w->Timer4->fire();
            }
            QCOMPARE(w->rs->position(), index);
            choose(w, right ? rightLetter(w) : wrongLetter(w));
        };
        // Answering an already marked position, even right, changes no counter.
        answerAt(answeredAt, true);
        QCOMPARE(w->txtCount1->text(), QStringLiteral("3"));
        QCOMPARE(w->txtCorrect->text(), QStringLiteral("3"));
        // A wrong answer at an open position counts: 4 answered, 3 right and 1 wrong gives a score
        // of 3/4 = 75.
        answerAt(open, false);
        QCOMPARE(w->txtCount1->text(), QStringLiteral("4"));
        QCOMPARE(w->txtIncorrect->text(), QStringLiteral("1"));
        QCOMPARE(w->txtScore->text(), QStringLiteral("75"));
    }

    // ------------------------------------------------ several chapters

    void severalChapters_data()
    {
        QTest::addColumn<QStringList>("chosen"); // rows of the include list
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("rows"); // 0: every question of the chapters; -1: no test

        // The second name has blanks around it. It must still match once trimmed.
        const QStringList quoted{kAtmosphere, QStringLiteral("  ") + kHistory + QStringLiteral(" ")};
        QTest::newRow("names with quotes, all") << quoted << "1000" << "" << 0;
        QTest::newRow("names with quotes, four") << quoted << "4" << "" << 4;
        QTest::newRow("other letter case") << QStringList{QStringLiteral("EARTH'S HISTORY")} << "2" << "" << 2;
        QTest::newRow("one chapter") << QStringList{kSpace} << "3" << "" << 3;
        QTest::newRow("zero") << quoted << "0" << kWhole << -1;
        QTest::newRow("negative") << quoted << "-3" << kWhole << -1;
        QTest::newRow("fraction") << quoted << "2.5" << kWhole << -1;
        QTest::newRow("letters") << quoted << "abc" << kNumeric << -1;
        // Unlike the count dialog, an empty entry here gives the numeric message.
        QTest::newRow("empty") << quoted << "" << kNumeric << -1;
        QTest::newRow("no chapter chosen") << QStringList() << "5" << "Choose at least one chapter for the test." << -1;
    }
    // Adds the chapter names to the include list, types a count and presses Return. The test then
    // checks either the refusal or the new test.
    void severalChapters()
    {
        QFETCH(QStringList, chosen);
        QFETCH(QString, entry);
        QFETCH(QString, message);
        QFETCH(int, rows);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        frmMain* w = openIn(*conn, kSpace);
        // Moving to position 2 lets a refusal be seen to keep txtSet at "2".
        w->cmdNext->press();
        const db::RecordSetPtr before = w->rs;
        w->chooseMenuItem(QStringLiteral("RandomMultiple"));
        QVERIFY(w->canChapters->isVisibleTo(w));
        w->List12->addItems(chosen);
        QTest::keyClicks(w->txtNum, entry);
        QTest::keyClick(w->txtNum, Qt::Key_Return); // Return presses Create Test

        QCOMPARE(toolkit::MessageLog::shown(), message.isEmpty() ? QStringList() : QStringList{message});
        if (rows < 0) {
            QVERIFY(w->rs == before);
            QVERIFY(w->canChapters->isVisibleTo(w));
            QCOMPARE(w->txtSet->text(), QStringLiteral("2"));
            QCOMPARE(w->List12->count(), chosen.size());
            // The two number messages clear txtNum. After the no-chapter message the field is not
            // checked.
            if (!message.isEmpty() && message != QLatin1String("Choose at least one chapter for the test."))
                QCOMPARE(w->txtNum->text(), QString());
            return;
        }
        // Resolves each list row, trimmed and without regard to case, to its stored chapter name.
        // The pool is the sum of their questions.
        QStringList chapters;
        int pool = 0;
        for (const QString& row : chosen) {
            const QString name = testsupport::scalar(*conn, QStringLiteral("select Chapter from Chapters where UPPER(Chapter) = UPPER(?)"),
                                        {row.trimmed()});
            QVERIFY(!name.isEmpty());
            chapters << name;
            pool += questionsIn(*conn, name);
        }
        verifyNewTest(w, rows == 0 ? pool : rows, chapters);
        // The panel closes, Canvas1 shows, the key stays the chapter on show and the include list
        // keeps its rows.
        QVERIFY(!w->canChapters->isVisibleTo(w));
        QVERIFY(w->Canvas1->isVisibleTo(w));
        QCOMPARE(w->txtK->text(), kSpace);
        QCOMPARE(w->List12->count(), chosen.size());
    }

    // The first press of Help speaks three lines, none of them interrupting. The second press
    // speaks a single blank that interrupts, and restores the label.
    void helpSpeaksAndStops()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        frmMain* w = openIn(*conn, kSpace);
        toolkit::Speech::clearRecorded();
        w->cmdHelp->press();
        QCOMPARE(w->cmdHelp->text(), QStringLiteral("Stop"));
        const QList<toolkit::Speech::Utterance> said = toolkit::Speech::recorded();
        QCOMPARE(said.size(), 3);
        QVERIFY(said.at(0).text.startsWith(QStringLiteral("To make a random test from multiple chapters")));
        QCOMPARE(said.at(2).text, QStringLiteral("Finally, click the Create Test Button."));
        for (const auto& u : said)
            QVERIFY(!u.interrupt);
        w->cmdHelp->press();
        QCOMPARE(w->cmdHelp->text(), QStringLiteral("Help"));
        QCOMPARE(toolkit::Speech::recorded().size(), 4);
        QCOMPARE(toolkit::Speech::recorded().last().text, QStringLiteral(" "));
        QVERIFY(toolkit::Speech::recorded().last().interrupt);
    }

    // ------------------------------------------------ custom test maker

    void copyIsANewUnansweredQuestion_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("typed"); // typed into the name field rather than chosen
        QTest::addColumn<bool>("gap");   // the chapter's numbers leave a gap at its end
        QTest::newRow("chosen chapter") << kHistory << false << false;
        QTest::newRow("typed chapter with a quote") << kHistory << true << false;
        QTest::newRow("numbers with a gap") << kAtmosphere << false << true;
        QTest::newRow("the chapter on show") << kSpace << false << false;
        QTest::newRow("a new chapter name") << QStringLiteral("My Own Test") << true << false;
    }
    // Copies the question on show twice into a target chapter while an unsaved edit is on screen.
    // Each copy must get the next free numbers and carry the edit, trimmed, while the stored row
    // stays unchanged.
    void copyIsANewUnansweredQuestion()
    {
        QFETCH(QString, target);
        QFETCH(bool, typed);
        QFETCH(bool, gap);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        // Gives the chapter's highest-rowid question QNUM 40 and Call 500. The next numbers must
        // then be 41 and 501, not the count plus one.
        if (gap)
            QVERIFY(conn->exec(QStringLiteral("update Questions set QNUM = '40', Call = '500' where rowid = "
                                              "(select max(rowid) from Questions where Chapter = ?)"),
                               {target}));
        frmMain* w = openIn(*conn, kSpace);
        // Moves to position 2, so the window's position can be checked after the copy.
        w->cmdNext->press();
        const qint64 shown = w->rs->rowid();
        const QString stored = w->rs->field(QStringLiteral("A"));
        w->cmdTransfer->press();
        QVERIFY(w->grpQuorvane->isVisibleTo(w));
        // Add stays disabled until a chapter is selected in the list.
        QVERIFY(!w->cmdAdd->isEnabled());
        if (typed) {
            w->List1->setCurrentRow(0); // some chapter first: Add is enabled
            w->txtSelectChapter->setText(target);
        } else {
            // Selecting a single matching item fills the name field and shows the chapter's
            // question count.
            const QList<QListWidgetItem*> rows = w->List1->findItems(target, Qt::MatchExactly);
            QCOMPARE(rows.size(), 1);
            w->List1->setCurrentItem(rows.first());
            QCOMPARE(w->txtSelectChapter->text(), target);
            QCOMPARE(w->txtQuestionCount->text(), QString::number(questionsIn(*conn, target)));
        }
        QCOMPARE(w->txtMessage->text(), QStringLiteral("Ready"));
        // An edit of the question on show that was not saved.
        w->txtA->setText(QStringLiteral("  an unsaved choice "));

        const int bank = questionsIn(*conn, QStringLiteral("All"));
        const int before = questionsIn(*conn, target);
        // Without the gap, a chapter of 20 questions gives QNUM 21 and 22, and Call follows the
        // bank count plus one.
        const int nextQnum = gap ? 41 : before + 1;
        const int nextCall = gap ? 501 : bank + 1;
        // Each Add shows "Working" and starts Timer2. Firing the timer finishes the copy and shows
        // "Ready".
        for (int copy = 0; copy < 2; ++copy) {
            w->cmdAdd->press();
            QCOMPARE(w->txtMessage->text(), QStringLiteral("Working"));
            QVERIFY(w->Timer2->isRunning());
            w->Timer2->fire();
            QCOMPARE(w->txtMessage->text(), QStringLiteral("Ready"));
        }
        QCOMPARE(questionsIn(*conn, QStringLiteral("All")), bank + 2);
        QCOMPARE(w->txtSqlCall->text(), QString::number(bank + 2));
        QCOMPARE(w->txtDatabaseCount->text(), QString::number(bank + 2));
        QCOMPARE(w->txtQuestionCount->text(), QString::number(before + 2));

        // The two highest rowids are the two new copies.
        const db::RecordSetPtr copies = conn->select(
            QStringLiteral("select * from Questions where rowid > (select max(rowid) - 2 from Questions) order by rowid"));
        QCOMPARE(copies->rowCount(), 2);
        for (int i = 0; i < 2; ++i, copies->moveNext()) {
            QCOMPARE(copies->field(QStringLiteral("Chapter")), target);
            QCOMPARE(copies->field(QStringLiteral("QNUM")), QString::number(nextQnum + i));
            QCOMPARE(copies->field(QStringLiteral("Call")), QString::number(nextCall + i));
            QCOMPARE(copies->field(QStringLiteral("Question")), w->txtQuestion->text());
            QCOMPARE(copies->field(QStringLiteral("Answer")), w->txtAnswer->text());
            QCOMPARE(copies->field(QStringLiteral("A")), QStringLiteral("an unsaved choice"));
            QCOMPARE(copies->field(QStringLiteral("D")), w->txtD->text());
            QCOMPARE(copies->field(QStringLiteral("Memo")), w->txtNotes->text());
            QCOMPARE(copies->field(QStringLiteral("FF")), w->txtLevel->text());
            // Copies get "R" in Remember. Every marker, media and extra column starts empty.
            QCOMPARE(copies->field(QStringLiteral("Remember")), QStringLiteral("R"));
            for (const char* empty : {"X", "Elephant", "E", "Snoop", "XX", "Picture", "Video", "Teach"})
                QCOMPARE(copies->field(QLatin1String(empty)), QString());
        }
        // The question on show is neither rewritten nor left.
        QCOMPARE(testsupport::scalar(*conn, QStringLiteral("select A from Questions where rowid = ?"), {shown}), stored);
        QCOMPARE(w->rs->rowid(), shown);
        QCOMPARE(w->txtSet->text(), QStringLiteral("2"));
        // Every question of the bank has its position marker.
        QVERIFY(testsupport::scalar(*conn, QStringLiteral("select count(*) from Mark")).toInt() >= bank + 2);
    }

    // A name of blanks only copies nothing and asks for a chapter. Closing and reopening the panel
    // refills the list and keeps the typed target.
    void copyNeedsAChapterName()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        frmMain* w = openIn(*conn, kSpace);
        w->cmdTransfer->press();
        w->List1->setCurrentRow(1);
        w->txtSelectChapter->setText(QStringLiteral("   "));
        const int bank = questionsIn(*conn, QStringLiteral("All"));
        w->cmdAdd->press();
        QCOMPARE(questionsIn(*conn, QStringLiteral("All")), bank);
        QCOMPARE(w->txtMessage->text(), QStringLiteral("Choose Chapter"));
        // Closing and reopening refills the list without losing the target.
        w->txtSelectChapter->setText(kHistory);
        w->cmdTransfer->press();
        w->cmdTransfer->press();
        // After reopening, the list again holds 12 rows rather than piling up duplicates.
        QCOMPARE(w->List1->count(), 12);
        QCOMPARE(w->txtSelectChapter->text(), kHistory);
    }

    // ------------------------------------------------ the older Answer button

    void olderAnswerCountsOnce_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("set"); // "chapter", "all", "random"
        QTest::addColumn<bool>("right");
        QTest::newRow("answer button, right") << kUse << "chapter" << true;
        QTest::newRow("answer button, wrong") << kUse << "chapter" << false;
        QTest::newRow("bypass, right") << kBypass << "chapter" << true;
        QTest::newRow("whole bank") << kUse << "all" << false;
        QTest::newRow("random test") << kUse << "random" << true;
    }
    // Answers one question, presses Answer three times and Answer2 once. The position must count
    // once, its markers are written to the row, and the unsaved edit is not stored.
    void olderAnswerCountsOnce()
    {
        QFETCH(QString, mode);
        QFETCH(QString, set);
        QFETCH(bool, right);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        frmMain* w = openIn(*conn, set == QLatin1String("all") ? QStringLiteral("All") : kHistory, mode);
        // The Answer button is shown only in the Use Answer Button mode.
        QCOMPARE(!w->cmdAnswer->isHidden(), mode == kUse);
        // The random row first draws a five-question test from the chapter.
        if (set == QLatin1String("random")) {
            w->txtInput->setText(QStringLiteral("5"));
            w->CallRandomChapter();
        }
        w->cmdNext->press();
        w->Timer4->fire();
        const db::RecordSetPtr shownSet = w->rs;
        const qint64 row = w->rs->rowid();
        const QString question = w->txtQuestion->text();
        // An edit that is not saved. The stored Question must keep its old text.
        w->txtQuestion->setText(QStringLiteral("an unsaved edit"));

        choose(w, right ? rightLetter(w) : wrongLetter(w));
        for (int press = 0; press < 3; ++press)
            w->cmdAnswer->press();
        w->cmdAnswer2->press();

        QCOMPARE(w->txtCount1->text(), QStringLiteral("1"));
        QCOMPARE(w->txtCorrect->text(), right ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(w->txtIncorrect->text(), right ? QStringLiteral("0") : QStringLiteral("1"));
        QCOMPARE(w->txtScore->text(), right ? QStringLiteral("100") : QStringLiteral("0"));
        QCOMPARE(w->txtSA->text(), right ? QStringLiteral("Correct") : QStringLiteral("Incorrect"));
        QCOMPARE(w->lblX->text(), QStringLiteral("X"));
        // The window keeps its set and position; the row keeps its stored text.
        QVERIFY(w->rs == shownSet);
        QCOMPARE(w->rs->rowid(), row);
        QCOMPARE(w->txtSet->text(), QStringLiteral("2"));
        // The row gets XX and Remember set to X. Its X column is set only after a wrong answer.
        QCOMPARE(testsupport::scalar(*conn, QStringLiteral("select Question from Questions where rowid = ?"), {row}), question);
        QCOMPARE(testsupport::scalar(*conn, QStringLiteral("select XX from Questions where rowid = ?"), {row}), QStringLiteral("X"));
        QCOMPARE(testsupport::scalar(*conn, QStringLiteral("select Remember from Questions where rowid = ?"), {row}),
                 QStringLiteral("X"));
        QCOMPARE(testsupport::scalar(*conn, QStringLiteral("select X from Questions where rowid = ?"), {row}),
                 right ? QString() : QStringLiteral("X"));

        // The next position counts again, once.
        w->cmdNext->press();
        w->Timer4->fire();
        choose(w, rightLetter(w));
        w->cmdAnswer->press();
        w->cmdAnswer->press();
        QCOMPARE(w->txtCount1->text(), QStringLiteral("2"));
    }

    // A question being typed in has no row yet: the button answers nothing.
    void olderAnswerIgnoresANewQuestion()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        frmMain* w = openIn(*conn, kHistory, kUse);
        const qint64 row = w->rs->rowid();
        w->lblState->setText(QStringLiteral("New"));
        w->optB->setChecked(true);
        w->cmdAnswer->press();
        QCOMPARE(w->txtCount1->text(), QStringLiteral("0"));
        QCOMPARE(testsupport::scalar(*conn, QStringLiteral("select XX from Questions where rowid = ?"), {row}), QString());
    }
};

// Generates main: builds the QApplication and runs every private slot of TestQwRandom.
QTEST_MAIN(TestQwRandom)
#include "test_qw_random.moc"
