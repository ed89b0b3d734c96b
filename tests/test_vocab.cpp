// The vocabulary test builder: opening on an empty and on a filled test, adding
// words (with the duplicate question), removing and clearing them, the counts,
// the spoken help, Print, and the spoken Help/Stop helper it stands on.
#include "database/connection.h"
#include "database/recordset.h"
#include "printing/frmbuild.h"
#include "question_window/frmmain.h"
#include "terms/frmvocab.h"
#include "testsupport.h"
#include "toolkit/spokenhelp.h"

#include <QtTest>

namespace {
using testsupport::listRows;

// A double-click on the first row reading `text`, as the student gives it.
void doubleClick(QListWidget* list, const QString& text)
{
    // The first exact match is used, so a word listed twice is clicked at its upper row. A failed
    // check here returns from this helper only, and the test function goes on already marked
    // failed.
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    // Scrolling first keeps the row's rectangle inside the viewport, so the click point lands on
    // the row and not outside the list.
    list->scrollToItem(found.first());
    const QPoint at = list->visualItemRect(found.first()).center();
    // The single click makes the row current, as a student's first click would, before the
    // double-click event arrives.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// The test as "term|definition" in table order.
QStringList vocabRows(db::Connection& conn)
{
    // The query has no ORDER BY, and the tests read its order as the order the rows were added. A
    // null or empty set gives an empty list.
    QStringList rows;
    const db::RecordSetPtr set = conn.select(QStringLiteral("select Terms, Def from Vocab"));
    for (; set && !set->eof(); set->moveNext())
        rows << set->field(QStringLiteral("Terms")) + QLatin1Char('|') + set->field(QStringLiteral("Def"));
    return rows;
}

// The glossary definition of a term, used as the expected Def of a row copied into the test.
QString definitionOf(db::Connection& conn, const QString& term)
{
    return testsupport::scalar(conn, QStringLiteral("select def from Terms where terms = ?"), {term});
}

// Each row's Def is "def of " followed by the word, which removesOneRowOfAWord later expects, as
// in "Basin|def of Basin".
void fillVocab(db::Connection& conn, const QStringList& words)
{
    for (const QString& w : words)
        QVERIFY(conn.exec(QStringLiteral("INSERT INTO Vocab (Terms, Def) VALUES (?, ?)"),
                          {w, QStringLiteral("def of ") + w}));
}
} // namespace

// Each test builds its own AppFolder and database connection before opening the builder through
// frmVocab::ref().
class TestVocab : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::init(); }
    // Runs after every test function and every data row, so no window, message, recorded speech or
    // quit carries into the next one.
    void cleanup()
    {
        testsupport::closeAllWindows();
        toolkit::MessageLog::clear();
        toolkit::Speech::clearRecorded();
        testsupport::resetQuits();
    }

    // The two words are given out of order, so the sorted right list is a real check: {Delta,
    // Albedo} must show as Albedo, Delta.
    void opensOnTheGlossaryAndTheTest_data()
    {
        QTest::addColumn<QStringList>("test");
        QTest::newRow("empty test") << QStringList{};
        QTest::newRow("two words") << QStringList{QStringLiteral("Delta"), QStringLiteral("Albedo")};
    }
    // The words are inserted before the window opens, so the window must read an existing test
    // when it opens.
    void opensOnTheGlossaryAndTheTest()
    {
        QFETCH(QStringList, test);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        fillVocab(*conn, test);
        frmVocab* w = frmVocab::ref();
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Create Vocabulary Test"));
        QCOMPARE(w->content()->size(), QSize(703, 511));
        QVERIFY(w->backdrop());
        QVERIFY(toolkit::MessageLog::shown().isEmpty());

        // Every glossary term on the left, also those in the test, sorted.
        const int terms = testsupport::scalar(*conn, QStringLiteral("select count(*) from Terms")).toInt();
        // The left list holds every glossary term, even those already in the test, so its size
        // equals the Terms count.
        QCOMPARE(w->List1->count(), terms);
        QCOMPARE(w->txtCountWords->text(), QString::number(terms));
        // QStringList::sort is case-sensitive, so the list must match that exact order.
        QStringList sorted = listRows(w->List1);
        sorted.sort();
        QCOMPARE(listRows(w->List1), sorted);

        // The test's words on the right, sorted, and counted.
        QStringList words = test;
        words.sort();
        QCOMPARE(listRows(w->List2), words);
        QCOMPARE(w->txtCount->text(), QString::number(test.size()));
        QCOMPARE(w->cmdHelp->text(), QStringLiteral("Help"));
    }

    void emptyGlossary()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        QVERIFY(conn->exec(QStringLiteral("DELETE FROM Terms")));
        frmVocab* w = frmVocab::ref();
        QCOMPARE(w->List1->count(), 0);
        QCOMPARE(w->txtCountWords->text(), QStringLiteral("0"));
        // A double-click with nothing there adds nothing.
        w->List1_DoubleClick();
        QVERIFY(vocabRows(*conn).isEmpty());
        QCOMPARE(w->txtCount->text(), QStringLiteral("0"));
    }

    void addsAWordFromTheGlossary()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        // A term with an apostrophe and blanks around it in the glossary.
        QVERIFY(conn->exec(QStringLiteral("INSERT INTO Terms (terms, def) VALUES (?, ?)"),
                           {QStringLiteral("Earth's crust "), QStringLiteral(" The outer layer. ")}));
        frmVocab* w = frmVocab::ref();
        const int left = w->List1->count();

        doubleClick(w->List1, QStringLiteral("Albedo"));
        // The exact-match lookup needs the trailing blank, since that is how the left list shows
        // the term.
        doubleClick(w->List1, QStringLiteral("Earth's crust "));
        QVERIFY2(toolkit::MessageLog::shown().isEmpty(), qPrintable(toolkit::MessageLog::last()));

        // Copied trimmed, in the order added; moved from the left list to the right one.
        QCOMPARE(vocabRows(*conn),
                 (QStringList{QStringLiteral("Albedo|") + definitionOf(*conn, QStringLiteral("Albedo")),
                              QStringLiteral("Earth's crust|The outer layer.")}));
        QCOMPARE(listRows(w->List2), (QStringList{QStringLiteral("Albedo"), QStringLiteral("Earth's crust")}));
        // Both added words leave the left list. txtCountWords still shows the starting count, so
        // it counts the glossary and not what remains listed.
        QCOMPARE(w->List1->count(), left - 2);
        QVERIFY(w->List1->findItems(QStringLiteral("Albedo"), Qt::MatchExactly).isEmpty());
        QCOMPARE(w->txtCount->text(), QStringLiteral("2"));
        QCOMPARE(w->txtCountWords->text(), QString::number(left));

        // The count counts on from what the field holds.
        w->txtCount->setText(QStringLiteral("7"));
        doubleClick(w->List1, QStringLiteral("Anemometer"));
        QCOMPARE(w->txtCount->text(), QStringLiteral("8"));
    }

    void asksBeforeAddingAWordTwice_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes adds a second row") << true;
        QTest::newRow("no adds nothing") << false;
    }
    void asksBeforeAddingAWordTwice()
    {
        QFETCH(bool, yes);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        // The test holds ALBEDO in capitals while the glossary lists Albedo, so the duplicate
        // question is expected even though the case differs.
        fillVocab(*conn, {QStringLiteral("ALBEDO")});
        frmVocab* w = frmVocab::ref();
        toolkit::MessageLog::answer(yes);
        doubleClick(w->List1, QStringLiteral("Albedo"));
        QCOMPARE(toolkit::MessageLog::shown(),
                 QStringList{QStringLiteral("You already have the word ALBEDO in your vocabulary test.  Do you want "
                                            "a duplicate word added?")});
        // Yes gives two table rows and two right-hand entries, and Albedo leaves the left list. No
        // leaves both at one, and Albedo stays on the left.
        QCOMPARE(vocabRows(*conn).size(), yes ? 2 : 1);
        QCOMPARE(w->List2->count(), yes ? 2 : 1);
        QCOMPARE(w->txtCount->text(), yes ? QStringLiteral("2") : QStringLiteral("1"));
        QCOMPARE(w->List1->findItems(QStringLiteral("Albedo"), Qt::MatchExactly).isEmpty(), yes);
    }

    void theDuplicateCheckLooksAtTheWordAdded()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        fillVocab(*conn, {QStringLiteral("Albedo")});
        frmVocab* w = frmVocab::ref();
        // The left word is chosen first; a click on the right then makes its word the
        // last one chosen, and the left row, already current, is double-clicked.
        w->List1->setCurrentItem(w->List1->findItems(QStringLiteral("Anemometer"), Qt::MatchExactly).first());
        w->List2->setCurrentRow(0);
        QCOMPARE(w->txtK->text(), QStringLiteral("Albedo"));
        // The signal is emitted directly so that no mouse click makes the left row the last one
        // chosen.
        emit w->List1->itemDoubleClicked(w->List1->currentItem());
        QVERIFY2(toolkit::MessageLog::shown().isEmpty(), qPrintable(toolkit::MessageLog::last()));
        QCOMPARE(vocabRows(*conn).size(), 2);
        QCOMPARE(vocabRows(*conn).last().section(QLatin1Char('|'), 0, 0), QStringLiteral("Anemometer"));
    }

    void neverAddsAnEmptyRow()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        frmVocab* w = frmVocab::ref();
        // Nothing chosen.
        w->List1->setCurrentRow(-1);
        // A null item stands for a double-click with no current row, and it must add nothing.
        emit w->List1->itemDoubleClicked(nullptr);
        // A word gone from the glossary since the window opened.
        QVERIFY(conn->exec(QStringLiteral("DELETE FROM Terms WHERE terms = 'Albedo'")));
        doubleClick(w->List1, QStringLiteral("Albedo"));
        QVERIFY(vocabRows(*conn).isEmpty());
        QCOMPARE(w->List2->count(), 0);
        QCOMPARE(w->txtCount->text(), QStringLiteral("0"));
    }

    void removesOneRowOfAWord()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        // In a fresh table these rows get rowids 1 to 4, so rowid 3 is the second Delta. Giving it
        // its own Def tells the two Delta rows apart.
        fillVocab(*conn, {QStringLiteral("Delta"), QStringLiteral("Basin"), QStringLiteral("Delta"),
                          QStringLiteral("O'Neil's law")});
        QVERIFY(conn->exec(QStringLiteral("UPDATE Vocab SET Def = 'second' WHERE rowid = 3")));
        frmVocab* w = frmVocab::ref();
        const int left = w->List1->count();

        // The right list is sorted (Basin, Delta, Delta, O'Neil's law), so this hits the first
        // Delta on screen.
        doubleClick(w->List2, QStringLiteral("Delta"));
        doubleClick(w->List2, QStringLiteral("O'Neil's law"));
        QVERIFY(toolkit::MessageLog::shown().isEmpty());

        // The first Delta row goes, the second stays in the table and on the right.
        QCOMPARE(vocabRows(*conn),
                 (QStringList{QStringLiteral("Basin|def of Basin"), QStringLiteral("Delta|second")}));
        QCOMPARE(listRows(w->List2), (QStringList{QStringLiteral("Basin"), QStringLiteral("Delta")}));
        // Both words return to the end of the left list, which lists Delta already.
        QCOMPARE(w->List1->count(), left + 2);
        QCOMPARE(w->List1->item(left)->text(), QStringLiteral("Delta"));
        QCOMPARE(w->List1->item(left + 1)->text(), QStringLiteral("O'Neil's law"));
        QCOMPARE(w->txtCount->text(), QStringLiteral("2"));

        // Nothing chosen on the right: nothing is removed.
        w->List2->setCurrentRow(-1);
        w->List2_DoubleClick();
        QCOMPARE(vocabRows(*conn).size(), 2);
    }

    void clearsTheTest_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }
    void clearsTheTest()
    {
        QFETCH(bool, yes);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        fillVocab(*conn, {QStringLiteral("Delta"), QStringLiteral("Basin")});
        frmVocab* w = frmVocab::ref();
        // Two filled words plus Albedo make three rows, which is the count that stays when the
        // answer is no.
        doubleClick(w->List1, QStringLiteral("Albedo"));
        const int left = w->List1->count();
        toolkit::MessageLog::answer(yes);
        w->cmdClear->press();
        QCOMPARE(toolkit::MessageLog::last(),
                 QStringLiteral("Do you really want to delete this vocabulary test ?  This process cannot be undone."));
        QCOMPARE(vocabRows(*conn).size(), yes ? 0 : 3);
        QCOMPARE(w->List2->count(), yes ? 0 : 3);
        QCOMPARE(w->txtCount->text(), yes ? QStringLiteral("0") : QStringLiteral("3"));
        // The left list keeps what it had.
        QCOMPARE(w->List1->count(), left);
    }

    void theTestOutlivesTheWindow()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        frmVocab* w = frmVocab::ref();
        doubleClick(w->List1, QStringLiteral("Delta"));
        doubleClick(w->List1, QStringLiteral("Albedo"));
        // Exit defers deletion. Posting DeferredDelete destroys the window here, so the next ref()
        // opens a new one that reads the stored test.
        w->cmdExit->press();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmVocab::isOpen());

        w = frmVocab::ref();
        // The right list shows the words sorted, while the table keeps Delta first, in the order
        // the words were added.
        QCOMPARE(listRows(w->List2), (QStringList{QStringLiteral("Albedo"), QStringLiteral("Delta")}));
        QCOMPARE(w->txtCount->text(), QStringLiteral("2"));
        // Printed in the order added.
        QCOMPARE(vocabRows(*conn).first().section(QLatin1Char('|'), 0, 0), QStringLiteral("Delta"));
    }

    void speaksAndSilencesTheHelp()
    {
        testsupport::AppFolder app;
        frmVocab* w = frmVocab::ref();
        // The first press switches the caption to Stop and queues three lines, none of them
        // interrupting.
        w->cmdHelp->press();
        QCOMPARE(w->cmdHelp->text(), QStringLiteral("Stop"));
        QList<toolkit::Speech::Utterance> said = toolkit::Speech::recorded();
        QCOMPARE(said.size(), 3);
        QCOMPARE(said[0].text,
                 QStringLiteral("To create and save a custom vocabulary test, double click on a word in the left "
                                "list box and it will be transfered to the right list box and be added to your test."));
        QCOMPARE(said[1].text, QStringLiteral("To remove a word from the test, double click on the word you want to "
                                              "delete in the right list box."));
        QCOMPARE(said[2].text, QStringLiteral("To start a new test, click on the clear list button and all words will "
                                              "be erased from your custom test."));
        for (const auto& u : said)
            QVERIFY(!u.interrupt);

        toolkit::Speech::clearRecorded();
        // The second press interrupts speech with a single blank utterance and puts the caption
        // back to Help.
        w->cmdHelp->press();
        QCOMPARE(w->cmdHelp->text(), QStringLiteral("Help"));
        said = toolkit::Speech::recorded();
        QCOMPARE(said.size(), 1);
        QCOMPARE(said[0].text, QStringLiteral(" "));
        QVERIFY(said[0].interrupt);
    }

    void spokenHelpFollowsTheCaption_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QStringList>("spoken");
        // Captions match without regard to case: "help" becomes Stop and speaks the given lines,
        // "STOP" becomes Help and speaks a blank, and any other caption is left alone with nothing
        // spoken.
        QTest::newRow("help") << "help" << "Stop" << QStringList{"one", "two"};
        QTest::newRow("STOP") << "STOP" << "Help" << QStringList{" "};
        QTest::newRow("other caption") << "Read" << "Read" << QStringList{};
    }
    void spokenHelpFollowsTheCaption()
    {
        QFETCH(QString, caption);
        QFETCH(QString, after);
        QFETCH(QStringList, spoken);
        QPushButton button(caption);
        toolkit::toggleSpokenHelp(&button, {QStringLiteral("one"), QStringLiteral("two")});
        QCOMPARE(button.text(), after);
        QCOMPARE(toolkit::Speech::recordedTexts(), spoken);
    }

    void printShowsThePrintingCentreAndCloses()
    {
        testsupport::AppFolder app;
        // The printing centre works on the question window; it is open first.
        frmMain* main = testsupport::openQuestionWindowOn(QStringLiteral("All"));
        QVERIFY(main);
        frmVocab* w = frmVocab::ref();
        QPointer<frmVocab> builder = w;
        w->cmdPirint->press();
        // The QPointer turns null only once the builder is actually deleted, which processing
        // DeferredDelete brings about here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(frmBuild::isOpen());
        QVERIFY(frmBuild::openInstance()->isVisible());
        QVERIFY(!frmVocab::isOpen());
        QVERIFY(builder.isNull());
    }
};

QTEST_MAIN(TestVocab)
#include "test_vocab.moc"
