// Opening the question window on a chapter, on the whole bank and on an empty
// chapter; the stored answer mode; the fields a display fills; the font panel and
// the Settings row it writes.
#include "contents/frmcontents.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "question_window/frmmain.h"
#include "testsupport.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QListWidget>
#include <QtTest>

#include <memory>

namespace {

using testsupport::scalar;

// Reads the Settings row the select stands on, one entry per column that settingsColumns names, so
// that two readings can be compared whole with QCOMPARE. A write to any listed column by the
// window shows up as a mismatch. A column missing from that list is not checked.
QHash<QString, QString> settingsRow(db::Connection& conn)
{
    QHash<QString, QString> row;
    const db::RecordSetPtr set = conn.select(db::schema::kSettings);
    for (const QString& column : db::schema::settingsColumns())
        row.insert(column, set->field(column));
    return row;
}

// Writes one Settings column through the edit, setField, update and commit sequence. Both update
// and commit must succeed. A QVERIFY that fails here returns from this helper only, but Qt Test
// still records the failure against the running test.
void setSetting(db::Connection& conn, const QString& column, const QString& value)
{
    const db::RecordSetPtr set = conn.select(db::schema::kSettings);
    set->edit();
    set->setField(column, value);
    // The commit comes after a successful update, so the value is stored in the file before the
    // test opens the question window.
    QVERIFY(set->update());
    QVERIFY(conn.commit());
}

} // namespace

// Each test builds its own AppFolder, and with it its own database. The seeded values, hooks and
// preset answers of one test reach the next only if cleanup misses them.
class TestQwOpen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::init(); }
    // Qt Test runs cleanup after every test function and every data row. It drops the trace hook,
    // the seams, the preset and shown messages, the open windows and the quit count, so that a
    // hook or answer set by one row cannot fire in the next.
    void cleanup()
    {
        frmMain::traceHook = nullptr;
        toolkit::Seams::reset();
        toolkit::MessageLog::clear();
        testsupport::closeAllWindows();
        testsupport::resetQuits();
    }

    // Each row gives the key as typed and the chapter as it is stored. The capitals row shows that
    // the key is matched without regard to letter case. Each spelling of All has an empty stored
    // chapter, which selects the whole bank.
    void opensOnTheKeyOfTheContents_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("chapter");  // as stored; empty for the whole bank
        QTest::newRow("chapter") << "The Earth in Space" << "The Earth in Space";
        QTest::newRow("chapter in capitals") << "THE EARTH IN SPACE" << "The Earth in Space";
        QTest::newRow("chapter with a quote") << "Earth's Atmosphere" << "Earth's Atmosphere";
        QTest::newRow("All") << "All" << QString();
        QTest::newRow("all") << "all" << QString();
        QTest::newRow("ALL") << "ALL" << QString();
    }
    // Opens the window on each key and checks every field the opening fills. The expected values
    // come from direct queries on the test's own connection.
    void opensOnTheKeyOfTheContents()
    {
        QFETCH(QString, key);
        QFETCH(QString, chapter);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        // An empty stored chapter marks the whole-bank rows; that choice decides which count and
        // which first question are expected.
        const bool wholeBank = chapter.isEmpty();
        // The expected set, by exact name (not through the key's folding).
        const QString bank = scalar(*conn, QStringLiteral("select count(*) from Questions"));
        // For the capitals row the key is "THE EARTH IN SPACE". The expected size is still the
        // count of rows whose Chapter is exactly "The Earth in Space".
        const QString size = wholeBank ? bank
            : scalar(*conn, QStringLiteral("select count(*) from Questions where Chapter = ?"), {chapter});
        // Ordering by rowid makes the expected first question the lowest rowid of the set. The
        // window must open on that row.
        const QString firstQuestion = wholeBank
            ? scalar(*conn, QStringLiteral("select Question from Questions order by rowid limit 1"))
            : scalar(*conn, QStringLiteral("select Question from Questions where Chapter = ? order by rowid limit 1"),
                     {chapter});
        // A chapter with no questions would take the add-questions path that
        // anEmptyChapterOffersToAddQuestions covers, so each row here must have at least one
        // question.
        QVERIFY(size.toInt() > 0);
        // Snapshot taken before the window opens, for the check that the opening writes nothing to
        // Settings.
        const auto settingsBefore = settingsRow(*conn);

        frmMain* w = testsupport::openQuestionWindowOn(key);
        QVERIFY(w);
        // An empty list means the opening showed no message box at all.
        QCOMPARE(toolkit::MessageLog::shown(), QStringList());
        QCOMPARE(w->txtK->text(), key);
        QCOMPARE(w->txtQuestion->text(), firstQuestion);
        if (!wholeBank)
            QCOMPARE(w->txtChapter->text(), chapter);
        // txtCount holds the size of the set on show, while txtSqlCall always holds the size of
        // the whole bank. For the All rows the two are equal.
        QCOMPARE(w->txtCount->text(), size);
        QCOMPARE(w->txtSqlCall->text(), bank);
        QCOMPARE(w->ProgressBar1->maximum(), size.toInt());
        // Both position fields are one-based, so "1" is the first row of the set.
        QCOMPARE(w->txtSet->text(), QStringLiteral("1"));
        QCOMPARE(w->txtKey->text(), QStringLiteral("1"));
        // An empty txtCloneTell means the display reads the chapter's questions, not a saved
        // session.
        QCOMPARE(w->txtCloneTell->text(), QString());
        // All four session counters start at zero, whatever an earlier session stored.
        for (auto* counter : {w->txtCount1, w->txtCorrect, w->txtIncorrect, w->txtScore})
            QCOMPARE(counter->text(), QStringLiteral("0"));
        QVERIFY(!w->lblDate->text().isEmpty());
        QVERIFY(!w->lblTime->text().isEmpty());
        // The chapter box lists every chapter and shows the key.
        QCOMPARE(w->cmb1->count(), scalar(*conn, QStringLiteral("select count(*) from Chapters")).toInt());
        // Compared without case, so the keys "ALL" and "all" both match the combo's "All" entry.
        QCOMPARE(w->cmb1->currentText().compare(key, Qt::CaseInsensitive), 0);
        // Exactly one of the two renumber items is visible: the database item for the whole bank,
        // the questions item for a chapter.
        QCOMPARE(w->RenumberDatabase()->isVisible(), wholeBank);
        QCOMPARE(w->RenumberQuestions()->isVisible(), !wholeBank);
        // After an opening the lock item is hidden, the second save button is hidden and the
        // transfer button is shown.
        QVERIFY(!w->QuestionsLockQuestions()->isVisible());
        QVERIFY(w->cmdSave2->isHidden());
        QVERIFY(!w->cmdTransfer->isHidden());
        // The opening writes nothing into the Settings row: the last session stands.
        QCOMPARE(settingsRow(*conn), settingsBefore);
        // Both sides of the question count come from the bank, not the last session.
        QCOMPARE(w->txtCorrect->text(), QStringLiteral("0"));
    }

    // Opens the window with no database in the folder and checks that it stops at the failed
    // connection, shows one message and asks the program to quit once.
    void withoutTheDatabaseTheOpeningStopsAndTheProgramEnds()
    {
        testsupport::AppFolder app(testsupport::AppFolder::Options{.database = false});
        // Resetting after the folder is built means the quit count below holds only requests made
        // by the opening.
        testsupport::resetQuits();
        // ref() builds the window, and building it tries the connection.
        frmMain* w = frmMain::ref();
        QCOMPARE(toolkit::MessageLog::shown(), QStringList({"Cannot open the database.  Aborting."}));
        QCOMPARE(testsupport::quitRequests(), 1);
        // A null QRT7B means no connection object was kept.
        QVERIFY(!w->QRT7B);
        // Nothing after the connection ran: the window stands as designed.
        QVERIFY(!w->rs && !w->wq && !w->rs2);
        // "txtSet" is the field's design-time text. It is left because no field was filled.
        QCOMPARE(w->txtSet->text(), QStringLiteral("txtSet"));
        QCOMPARE(w->cmb1->count(), 0);
    }

    // Another program takes the file just as the window, opened by Load Chapter,
    // counts the bank, selects the chapter's questions or reads the first of them. A
    // read refused is no empty bank and no empty chapter: the read refused is named at once, nothing more is
    // read, and the window leaves again for the table of contents. The student is
    // told what could not be read and why; the statement goes to the error output.
    void aRefusedReadStopsTheOpening_data()
    {
        // A fragment of the SQL statement; the FileTaker refuses the statement that contains it.
        QTest::addColumn<QString>("statement");   // where the other program takes the file
        QTest::addColumn<bool>("forAMoment");     // or holds it until the window has opened
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("logged");
        // In each row, `shown` is the student's message and `logged` is the warning. The warning
        // carries the driver's "database is locked" and the full statement in brackets.
        QTest::newRow("the bank count, for a moment")
            << "COUNT(*) AS n FROM Questions" << true
            << "The questions could not be counted: another program is using the question file. Nothing was "
               "changed; please try again in a moment"
            << "The questions could not be counted: database is locked [SELECT COUNT(*) AS n FROM Questions]";
        QTest::newRow("the chapter's questions, held")
            << "FROM Questions WHERE UPPER(Chapter)" << false
            << "The chapter could not be read: another program is using the question file. Nothing was changed; "
               "please try again in a moment"
            << "The chapter could not be read: database is locked [SELECT * FROM Questions WHERE UPPER(Chapter) = "
               "UPPER(?)]";
        // A first question the file refused is no chapter without questions: nothing
        // is offered to be added to it.
        QTest::newRow("the first question's row, for a moment")
            << "SELECT * FROM Questions WHERE rowid" << true
            << "The question could not be read: another program is using the question file. Nothing was changed; "
               "please try again in a moment"
            << "The question could not be read: database is locked [SELECT * FROM Questions WHERE rowid = ?]";
    }
    // Loads Minerals from the table of contents and has another connection take the file at the
    // moment the window reads. The test then checks that one refusal ends the opening cleanly.
    void aRefusedReadStopsTheOpening()
    {
        QFETCH(QString, statement);
        QFETCH(bool, forAMoment);
        QFETCH(QString, shown);
        QFETCH(QString, logged);
        // The warning must be declared before it is emitted. Qt Test fails the test if a declared
        // message never arrives, so the row also proves that the warning was logged.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(logged));
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        // Snapshot taken through the test's connection before the other program takes the file.
        const auto settingsBefore = settingsRow(*conn);
        frmContents* contents = frmContents::ref();
        contents->showWindow();
        // value(0) gives nullptr when no item matches, which the QVERIFY below catches.
        QListWidgetItem* minerals = contents->List1->findItems(QStringLiteral("Minerals"), Qt::MatchExactly).value(0);
        QVERIFY(minerals);
        // Clicking the centre of the item's rectangle selects Minerals the way a student would.
        // txtK then holds the chapter name that Load Chapter reads.
        QTest::mouseClick(contents->List1->viewport(), Qt::LeftButton, {},
                          contents->List1->visualItemRect(minerals).center());
        QCOMPARE(contents->txtK->text(), QStringLiteral("Minerals"));

        // The window's own connection is open once its stopwatch is reset.
        std::unique_ptr<testsupport::FileTaker> other;
        // The hook receives each traced name. The FileTaker is made on the first "cmdReset" only,
        // because the !other guard stops a second trace from replacing it mid-read.
        frmMain::traceHook = [&](const QString& name) {
            if (name == QLatin1String("cmdReset") && !other)
                other = std::make_unique<testsupport::FileTaker>(app, frmMain::openInstance()->QRT7B, statement,
                                                                 forAMoment);
        };
        // Load Chapter opens the question window within this click, so the hook has already fired
        // by the next line.
        QTest::mouseClick(contents->cmdLoadChapter, Qt::LeftButton);
        // took() shows that the lock was applied. A refusal count of 1 shows that the window read
        // once, was refused and tried no further read.
        QVERIFY(other && other->took());
        QCOMPARE(other->refusals(), 1);
        QCOMPARE(toolkit::MessageLog::shown(), QStringList{shown});
        // Releasing the file first lets the checks below read through the test's own connection.
        other.reset();

        // The window leaves later, from the event loop. QTRY_VERIFY keeps processing events and
        // retries until it is gone or the default timeout runs out.
        QTRY_VERIFY(!frmMain::isOpen());
        QVERIFY(contents->isVisible());
        // No second message appeared while the window was leaving.
        QCOMPARE(toolkit::MessageLog::shown(), QStringList{shown});
        QCOMPARE(settingsRow(*conn), settingsBefore);
        // No Mark row gained a marker from the aborted opening.
        QCOMPARE(scalar(*conn, QStringLiteral("select count(*) from Mark where XX <> ''")), QStringLiteral("0"));
    }

    // Opens on All, closes the window, then opens on a chapter. The renumber items must follow the
    // new key, not the old opening.
    void aChapterSwitchesTheRenumberItemsAfterAnEarlierOpeningOnAll()
    {
        testsupport::AppFolder app;
        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("All"));
        QVERIFY(w->RenumberDatabase()->isVisible());
        w->closeWindow();
        // Flushes deferred deletions so that the closed window is destroyed before the next
        // opening; otherwise isOpen could still report the old instance.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmMain::isOpen());
        w = testsupport::openQuestionWindowOn(QStringLiteral("Earth's History"));
        // Both visibility and enabled state are checked, so neither is carried over from the All
        // opening.
        QVERIFY(!w->RenumberDatabase()->isVisible());
        QVERIFY(!w->RenumberDatabase()->isEnabled());
        QVERIFY(w->RenumberQuestions()->isVisible());
        QVERIFY(w->RenumberQuestions()->isEnabled());
    }

    // The two rows set the preset answer to the add-questions box.
    void anEmptyChapterOffersToAddQuestions_data()
    {
        QTest::addColumn<bool>("add");
        QTest::newRow("Yes") << true;
        QTest::newRow("No") << false;
    }
    // Adds a chapter with no questions and opens on it. The student is asked whether to add some,
    // and the test follows both answers.
    void anEmptyChapterOffersToAddQuestions()
    {
        QFETCH(bool, add);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const QString chapter = QStringLiteral("Moons of Neptune");
        // A Chapters row with no Questions rows is what makes the chapter empty.
        QVERIFY(conn->insert(QStringLiteral("Chapters"), {{QStringLiteral("Chapter"), chapter}}));
        QVERIFY(conn->commit());
        // A last session that must survive a declined opening.
        setSetting(*conn, QStringLiteral("Correct"), QStringLiteral("7"));
        setSetting(*conn, QStringLiteral("Chapter"), QStringLiteral("Earth's History"));
        const auto settingsBefore = settingsRow(*conn);
        QStringList pressed;
        // Collects every traced name, so the test can tell whether cmdNew or cmdExit ran.
        frmMain::traceHook = [&pressed](const QString& name) { pressed << name; };

        // Presets the answer that the message box returns, so the opening runs without waiting for
        // a click.
        toolkit::MessageLog::answer(add);
        frmMain* w = testsupport::openQuestionWindowOn(chapter);
        QCOMPARE(toolkit::MessageLog::shown(),
                 QStringList({"There are no questions in Chapter Moons of Neptune, would you like to add some?"}));
        // txtCount shows 0 for the empty chapter in both branches.
        QCOMPARE(w->txtCount->text(), QStringLiteral("0"));
        // Yes starts a new question: cmdNew was traced, the chapter is filled in, the question,
        // notes and answer fields are editable, and Lock is offered instead of Unlock. Timer6 is
        // not running.
        if (add) {
            QVERIFY(pressed.contains(QStringLiteral("cmdNew")));
            QCOMPARE(w->txtChapter->text(), chapter);
            QVERIFY(!w->txtQuestion->isReadOnly());
            QVERIFY(!w->txtNotes->isReadOnly());
            QVERIFY(!w->txtAnswer->isReadOnly());
            QVERIFY(!w->txtAnswer->isHidden());
            QVERIFY(w->QuestionsLockQuestions()->isVisible());
            QVERIFY(!w->QuestionsUnlockQuestions()->isVisible());
            QVERIFY(!w->Timer6->isRunning());
            // Processing the pending events proves that no close is queued after a Yes.
            QCoreApplication::processEvents();
            QVERIFY(frmMain::isOpen());
            return;
        }
        // No: the contents come back, and the window leaves once the caller is done.
        QVERIFY(frmMain::isOpen());
        QVERIFY(frmContents::openInstance()->isVisible());
        QVERIFY(w->Timer6->isRunning());
        QTRY_VERIFY(!frmMain::isOpen());
        // The window leaves without running cmdExit.
        QVERIFY(!pressed.contains(QStringLiteral("cmdExit")));
        QCOMPARE(settingsRow(*conn), settingsBefore);
        QVERIFY(frmContents::openInstance()->isVisible());
    }

    // With every question deleted, opening on All asks the same add-questions question and names
    // the chapter "All".
    void anEmptyBankNamesTheKeyAll()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        // Deletes every question, so the bank is empty.
        QVERIFY(conn->exec(QStringLiteral("delete from Questions")));
        toolkit::MessageLog::answer(false);
        testsupport::openQuestionWindowOn(QStringLiteral("All"));
        QCOMPARE(toolkit::MessageLog::last(),
                 QStringLiteral("There are no questions in Chapter All, would you like to add some?"));
    }

    // A chapter name too long for the question box is cut with an ellipsis in the
    // question only; the chapter keeps its whole name.
    void aLongChapterNameIsShortenedInTheQuestion_data()
    {
        // Rows give a chapter name and whether the prompt must shorten it.
        QTest::addColumn<QString>("chapter");
        QTest::addColumn<bool>("shortened");
        QTest::newRow("short name") << QStringLiteral("Moons of Neptune") << false;
        // 10,000 letters with no blank, so the name cannot be broken at a space.
        QTest::newRow("10,000 letters") << QString(10000, QLatin1Char('W')) << true;
        // "Moons of Neptune " is 17 characters. Repeated 590 times, that gives 10,030 characters
        // with blanks.
        QTest::newRow("10,000 letters with blanks") << QStringLiteral("Moons of Neptune ").repeated(590) << true;
    }
    // Checks that a long chapter name is shortened to fit the add-questions prompt, and that the
    // window still uses the whole name.
    void aLongChapterNameIsShortenedInTheQuestion()
    {
        QFETCH(QString, chapter);
        QFETCH(bool, shortened);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        QVERIFY(conn->insert(QStringLiteral("Chapters"), {{QStringLiteral("Chapter"), chapter}}));
        QVERIFY(conn->commit());

        // Presets Yes, so that the window's use of the whole name can be checked below.
        toolkit::MessageLog::answer(true);
        frmMain* w = testsupport::openQuestionWindowOn(chapter);
        const QString prefix = QStringLiteral("There are no questions in Chapter ");
        const QString suffix = QStringLiteral(", would you like to add some?");
        const QString asked = toolkit::MessageLog::last();
        QVERIFY(asked.startsWith(prefix));
        QVERIFY(asked.endsWith(suffix));
        // Cuts the name out of the prompt. The prefix is 34 characters and the suffix 29. For
        // "Moons of Neptune" the prompt is 79 characters, and mid(34, 79 − 34 − 29 = 16) returns
        // the 16-character name.
        const QString name = asked.mid(prefix.size(), asked.size() - prefix.size() - suffix.size());
        if (!shortened) {
            QCOMPARE(name, chapter);
        } else {
            // U+2026 is the single ellipsis character.
            QVERIFY2(name.endsWith(QChar(0x2026)), qPrintable(name));
            // Without its ellipsis, the shortened name must be the start of the real one.
            QVERIFY(chapter.startsWith(name.chopped(1)));
            // The width is measured with the font that the application gives the QMessageBox
            // class, and it must be at most 400 pixels.
            const QFontMetrics box(QApplication::font("QMessageBox"));
            QVERIFY2(box.horizontalAdvance(name) <= 400, qPrintable(QString::number(box.horizontalAdvance(name))));
        }
        // Yes: the new question goes into the chapter under its whole name.
        QCOMPARE(w->txtChapter->text(), chapter);
        // txtK also keeps the whole name, not the shortened one.
        QCOMPARE(w->txtK->text(), chapter);
    }

    void theStoredAnswerModeIsApplied_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("hiddenItem");   // empty: all four shown
        QTest::addColumn<bool>("answer2");         // cmdAnswer2 shown
        QTest::addColumn<bool>("answer");          // cmdAnswer shown
        QTest::addColumn<bool>("cheat");
        QTest::addColumn<bool>("scoreBox");
        // In each row, the menu item that names the stored mode is hidden. The last row's mode
        // matches none of the four items, so it hides no item and shows both the Answer and Cheat
        // buttons.
        QTest::newRow("use") << "Use Answer Button" << "mnuUserAnswerButton" << true << true << false << true;
        QTest::newRow("bypass") << "Bypass Answer Button" << "mnuBipassAnswerButton" << false << false << false << true;
        QTest::newRow("turbo") << "Turbo-Answer" << "OptionsTurboAnswer" << false << false << false << true;
        QTest::newRow("don't tell") << "Don't Tell Me How I'm Doing" << "OptionsDontTell" << false << false << true << false;
        QTest::newRow("unknown") << "Answer Whenever" << QString() << false << true << true << true;
    }
    // Stores a mode in the "state" column before opening, then checks the menu items, buttons and
    // score box that the mode sets.
    void theStoredAnswerModeIsApplied()
    {
        QFETCH(QString, state);
        QFETCH(QString, hiddenItem);
        QFETCH(bool, answer2);
        QFETCH(bool, answer);
        QFETCH(bool, cheat);
        QFETCH(bool, scoreBox);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        // The mode is stored before the window opens, because the opening is what reads it.
        setSetting(*conn, QStringLiteral("state"), state);

        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("The Earth in Space"));
        QCOMPARE(w->txtOption->text(), state);
        // Each of the four items is visible unless it is the row's hidden one.
        for (const char* item : {"mnuUserAnswerButton", "mnuBipassAnswerButton", "OptionsTurboAnswer", "OptionsDontTell"})
            QCOMPARE(w->menuItem(QLatin1String(item))->isVisible(), hiddenItem != QLatin1String(item));
        // isHidden reads the widget's own hidden flag. The window has not been shown, so isVisible
        // would be false for every child.
        QCOMPARE(!w->cmdAnswer2->isHidden(), answer2);
        QCOMPARE(!w->cmdAnswer->isHidden(), answer);
        QCOMPARE(!w->cmdCheat->isHidden(), cheat);
        QCOMPARE(!w->grp1->isHidden(), scoreBox);
        // Applying the mode leaves the stored value as it was.
        QCOMPARE(settingsRow(*conn).value(QStringLiteral("state")), state);
    }

    // Leaves stale markers and too few Mark rows, then checks that opening on all clears them and
    // keeps exactly one marker per question.
    void markersOfAnEarlierSessionDoNotCount()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        // A window that ended without Exit left answered positions, and the bank
        // grew beyond the markers.
        QVERIFY(conn->exec(QStringLiteral("update Mark set XX='X'")));
        QVERIFY(conn->exec(QStringLiteral("delete from Mark where CAST(ID AS INTEGER) > 50")));
        // With more than 50 questions, the bank now has positions with no Mark row.
        const int questions = scalar(*conn, QStringLiteral("select count(*) from Questions")).toInt();
        QVERIFY(questions > 50);

        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("all"));
        // After the opening no marker is shown and no Mark row is marked.
        QCOMPARE(w->lblX->text(), QString());
        QCOMPARE(scalar(*conn, QStringLiteral("select count(*) from Mark where XX <> ''")), QStringLiteral("0"));
        // The Mark table is refilled to cover the whole bank. Its IDs run 1, 2, 3 and so on with
        // no gap, in the order the select returns them.
        const db::RecordSetPtr marks = conn->select(db::schema::kMarks);
        QVERIFY(marks->rowCount() >= questions);
        int position = 0;
        for (; !marks->eof(); marks->moveNext())
            QCOMPARE(marks->field(QStringLiteral("ID")), QString::number(++position));
        // The window holds the marker of every position of the bank, and none of
        // the spare ones.
        QCOMPARE(w->wq->rowCount(), questions);
    }

    // Inserts one question with a distinct text in every column, checks each field against its
    // column, then walks both cursors forward and then past the end.
    void theDisplayFillsEveryFieldFromItsColumn()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const QStringList columns{"Question", "Answer", "QNUM", "A", "B", "C", "D", "Picture", "Call", "E",
                                  "X", "Memo", "FF", "Elephant", "Snoop", "Video", "Teach", "Remember"};
        // The first row of the list is the chapter, and the columns are added after it.
        QList<QPair<QString, QVariant>> row{{QStringLiteral("Chapter"), QStringLiteral("Odd Chapter")}};
        // Distinct texts; the answer field holds one letter.
        auto valueOf = [](const QString& column) {
            // Every column gets "v-" plus its name, for example "v-QNUM", so any field filled from
            // the wrong column fails. The Answer column gets the letter C instead.
            return column == QLatin1String("Answer") ? QStringLiteral("C") : QStringLiteral("v-") + column;
        };
        for (const QString& c : columns)
            row.append({c, valueOf(c)});
        QVERIFY(conn->insert(QStringLiteral("Questions"), row));
        // A second row holding only a chapter and a question. It gives the cursor a next row and
        // shows that empty columns stay empty.
        QVERIFY(conn->insert(QStringLiteral("Questions"), {{QStringLiteral("Chapter"), QStringLiteral("Odd Chapter")},
                                                          {QStringLiteral("Question"), QStringLiteral("second")}}));
        QVERIFY(conn->commit());

        // The key is typed in lower case but still finds "Odd Chapter".
        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("odd chapter"));
        // The pairs that do not match by name are txtLevel with FF, txtNotes with Memo and
        // txtImage with Picture.
        const QList<QPair<QWidget*, QString>> mapping{
            {w->txtQuestion, "Question"}, {w->txtA, "A"}, {w->txtB, "B"}, {w->txtC, "C"}, {w->txtD, "D"},
            {w->txtAnswer, "Answer"}, {w->txtQNUM, "QNUM"}, {w->txtCall, "Call"}, {w->txtLevel, "FF"},
            {w->txtNotes, "Memo"}, {w->txtX, "X"}, {w->txtElephant, "Elephant"}, {w->txtE, "E"},
            {w->txtSnoop, "Snoop"}, {w->txtRemember, "Remember"}, {w->txtTeach, "Teach"},
            {w->txtImage, "Picture"}, {w->txtVideo, "Video"}};
        // Each mapped widget must be a toolkit TextArea or a QLineEdit, because the second cast is
        // used without a check.
        auto textOf = [](QWidget* field) {
            if (auto* area = qobject_cast<toolkit::TextArea*>(field))
                return area->text();
            return qobject_cast<QLineEdit*>(field)->text();
        };
        for (const auto& [field, column] : mapping)
            QCOMPARE(textOf(field), valueOf(column));
        QCOMPARE(w->txtChapter->text(), QStringLiteral("Odd Chapter"));
        QCOMPARE(w->txtCount->text(), QStringLiteral("2"));
        // The first question has a picture, a video and a teach text.
        QVERIFY(!w->cmdPicture->isHidden());
        QVERIFY(!w->cmdVideo->isHidden());
        QVERIFY(!w->cmdTeach2->isHidden());
        QVERIFY(w->mov1->isHidden());

        // The marker beside the position: answered in this session or not.
        QVERIFY(conn->exec(QStringLiteral("update Mark set XX='X' where ID='2'")));
        // Selecting the markers again reads the new XX. One step on each cursor then puts markers
        // and questions on position 2 together before UpdateDisplay reads both.
        w->wq = w->QRT7B->select(db::schema::kMarks);
        w->wq->moveNext();
        w->rs->moveNext();
        w->UpdateDisplay();
        QCOMPARE(w->lblX->text(), QStringLiteral("X"));
        // txtKey shows the marker's ID, here 2.
        QCOMPARE(w->txtKey->text(), QStringLiteral("2"));
        QCOMPARE(w->txtQuestion->text(), QStringLiteral("second"));
        QCOMPARE(w->txtTeach->text(), QString());
        QCOMPARE(w->txtImage->text(), QString());
        // UpdateDisplay leaves the position and the media buttons to its callers.
        QCOMPARE(w->txtSet->text(), QStringLiteral("1"));
        QVERIFY(!w->cmdPicture->isHidden());

        // Past the last row every field reads empty: the sign of "no questions".
        w->rs->moveNext();
        w->wq->moveLast();
        w->wq->moveNext();
        w->UpdateDisplay();
        for (const auto& [field, column] : mapping)
            QCOMPARE(textOf(field), QString());
        QCOMPARE(w->txtChapter->text(), QString());
        QCOMPARE(w->lblX->text(), QString());
        QCOMPARE(w->txtKey->text(), QString());
        // The set size stays 2 even when the cursors are past the end.
        QCOMPARE(w->txtCount->text(), QStringLiteral("2"));
    }

    // The question that opens "The Earth in Space" has no picture, video or teach text, so their
    // three buttons are hidden.
    void aShippedQuestionWithoutMediaHidesItsButtons()
    {
        testsupport::AppFolder app;
        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("The Earth in Space"));
        QCOMPARE(w->txtImage->text(), QString());
        QVERIFY(w->cmdPicture->isHidden());
        QVERIFY(w->cmdVideo->isHidden());
        QVERIFY(w->cmdTeach2->isHidden());
    }

    // Shows a stored session with its saved counters, then checks that reloading the chapter or
    // the bank drops the session flag but keeps the counters on show.
    void aSavedSessionRestoresItsCountersUntilQuestionsAreSelectedAgain()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        // A Clone row holding 4 right, 2 wrong and a score of 66.
        QVERIFY(conn->insert(QStringLiteral("Clone"), {{QStringLiteral("Question"), QStringLiteral("saved one")},
                                                      {QStringLiteral("Chapter"), QStringLiteral("Earth's History")},
                                                      {QStringLiteral("Right"), QStringLiteral("4")},
                                                      {QStringLiteral("Wrong"), QStringLiteral("2")},
                                                      {QStringLiteral("Score"), QStringLiteral("66")},
                                                      {QStringLiteral("Bookmark"), QStringLiteral("1")}}));
        QVERIFY(conn->commit());
        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("Earth's History"));
        // Points the window's question cursor at the saved-session select, with the argument "1".
        w->rs = w->QRT7B->select(db::schema::kSavedSession, {QStringLiteral("1")});
        // With txtCloneTell set to "Clone", UpdateDisplay fills the three counters from the row's
        // Right, Wrong and Score columns.
        w->txtCloneTell->setText(QStringLiteral("Clone"));
        w->UpdateDisplay();
        QCOMPARE(w->txtQuestion->text(), QStringLiteral("saved one"));
        QCOMPARE(w->txtCorrect->text(), QStringLiteral("4"));
        QCOMPARE(w->txtIncorrect->text(), QStringLiteral("2"));
        QCOMPARE(w->txtScore->text(), QStringLiteral("66"));

        // Back to the chapter's questions: the flag goes, the counters stay as shown.
        w->txtCorrect->setText(QStringLiteral("5"));
        w->ReloadChapter();
        QCOMPARE(w->txtCloneTell->text(), QString());
        QCOMPARE(w->txtChapter->text(), QStringLiteral("Earth's History"));
        QCOMPARE(w->txtCorrect->text(), QStringLiteral("5"));
        // The reloaded set starts at its first position, markers and position in step.
        QCOMPARE(w->txtSet->text(), QStringLiteral("1"));
        // txtCount is the size of the reloaded set, and the marker cursor is back on ID 1.
        QCOMPARE(w->txtCount->text(), QString::number(w->rs->rowCount()));
        QCOMPARE(w->wq->field(QStringLiteral("ID")), QStringLiteral("1"));

        w->txtCloneTell->setText(QStringLiteral("Clone"));
        w->ReloadDatabase();
        QCOMPARE(w->txtCloneTell->text(), QString());
        // After ReloadDatabase the set is the whole bank, so the set size equals the bank count in
        // txtSqlCall.
        QCOMPARE(w->txtCount->text(), w->txtSqlCall->text());
    }

    // Stores a typeface, size and colour, then checks that the opening copies them into the panel
    // fields and into all six text fields.
    void theStoredTypefaceSizeAndColourReachTheSixFields()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        // The first family that the font database lists is a real installed font, so the checked
        // family is not replaced by a fallback.
        const QString family = QFontDatabase::families().value(0);
        QVERIFY(!family.isEmpty());
        setSetting(*conn, QStringLiteral("fontmain"), family);
        // The size is stored in the "fontbold" column.
        setSetting(*conn, QStringLiteral("fontbold"), QStringLiteral("17"));
        // Stored as "#123456", which is red 0x12, green 0x34 and blue 0x56 (18, 52, 86).
        setSetting(*conn, QStringLiteral("backcolor"), QStringLiteral("#123456"));

        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("The Earth in Space"));
        QCOMPARE(w->txtFont->text(), family);
        QCOMPARE(w->txtFontSize->text(), QStringLiteral("17"));
        QCOMPARE(w->recTextColor->fillColor(), QColor(0x12, 0x34, 0x56));
        for (QTextEdit* f : {w->txtQuestion, w->txtA, w->txtB, w->txtC, w->txtD, w->txtNotes}) {
            QCOMPARE(f->font().family(), family);
            QCOMPARE(f->font().pointSize(), 17);
            QCOMPARE(f->palette().color(QPalette::Text), QColor(0x12, 0x34, 0x56));
        }
    }

    // Works the font panel: choosing a typeface, the colour swatch, Ok, and Defaults. After each
    // step the test checks what is stored in Settings.
    void theFontPanelWritesTheSettingsRow()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        // Seeds a printer size other than 10, so that the value Defaults writes can be seen.
        setSetting(*conn, QStringLiteral("fontItal"), QStringLiteral("14"));
        // The panel lists exactly these two families, so the indexes used below are fixed.
        toolkit::Seams::installedFonts = [] { return QStringList({"Alpha Sans", "Beta Serif"}); };
        QList<QPair<QColor, QString>> pickerCalls;
        // An empty optional stands for a cancelled picker.
        std::optional<QColor> pickerAnswer = QColor(10, 20, 30);
        // Records each call's start colour and prompt, and returns whatever pickerAnswer holds at
        // that moment.
        toolkit::Seams::pickColor = [&](const QColor& initial, const QString& prompt) {
            pickerCalls.append({initial, prompt});
            return pickerAnswer;
        };
        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("The Earth in Space"));
        QCOMPARE(w->cmb2->count(), 2);
        // Snapshot taken after the opening, so only panel actions are compared against it.
        const auto before = settingsRow(*conn);

        // Opening the panel shows the prompt and stores nothing.
        w->lblFont->onMouseDown(1, 1);
        QVERIFY(!w->canFont->isHidden());
        QCOMPARE(w->cmb2->currentText(), QStringLiteral("Select A New Type Face"));
        QCOMPARE(settingsRow(*conn), before);

        // A picked font is stored with the size field's current text.
        w->txtFontSize->setText(QStringLiteral("15"));
        w->cmb2->setCurrentIndex(1);
        QCOMPARE(w->txtFont->text(), QStringLiteral("Beta Serif"));
        QCOMPARE(settingsRow(*conn).value(QStringLiteral("fontmain")), QStringLiteral("Beta Serif"));
        QCOMPARE(settingsRow(*conn).value(QStringLiteral("fontbold")), QStringLiteral("15"));

        // The swatch: the picker starts at black; a cancel writes nothing.
        w->recTextColor->onMouseDown(1, 1);
        QCOMPARE(pickerCalls.size(), 1);
        QCOMPARE(pickerCalls[0].first, QColor(0, 0, 0));
        QCOMPARE(pickerCalls[0].second, QStringLiteral("Choose a color"));
        QCOMPARE(w->recTextColor->fillColor(), QColor(10, 20, 30));
        QCOMPARE(conn->select(db::schema::kSettings)->color(QStringLiteral("backcolor")), QColor(10, 20, 30));
        QCOMPARE(w->txtQuestion->palette().color(QPalette::Text), QColor(0, 0, 0));  // only at Ok
        // Emptying the optional makes the next picker call a cancel. The swatch and the stored
        // colour keep 10, 20, 30.
        pickerAnswer.reset();
        w->recTextColor->onMouseDown(1, 1);
        QCOMPARE(w->recTextColor->fillColor(), QColor(10, 20, 30));
        QCOMPARE(conn->select(db::schema::kSettings)->color(QStringLiteral("backcolor")), QColor(10, 20, 30));

        // Ok applies and stores the typed size.
        w->txtFontSize->setText(QStringLiteral("12"));
        w->cmdOk->press();
        QVERIFY(w->canFont->isHidden());
        QCOMPARE(w->txtQuestion->font().pointSize(), 12);
        QCOMPARE(w->txtNotes->palette().color(QPalette::Text), QColor(10, 20, 30));
        QCOMPARE(settingsRow(*conn).value(QStringLiteral("fontbold")), QStringLiteral("12"));
        // ...and the next question shown keeps it.
        w->UpdateDisplay();
        QCOMPARE(w->txtA->font().pointSize(), 12);

        // Defaults: the system font, default size, black, printer size 10.
        w->lblFont->onMouseDown(1, 1);
        w->cmdDefaults->press();
        const auto after = settingsRow(*conn);
        QCOMPARE(after.value(QStringLiteral("fontmain")), QStringLiteral("System"));
        // "0" in fontbold and in the size field stands for the application's default size, as the
        // point-size check below shows.
        QCOMPARE(after.value(QStringLiteral("fontbold")), QStringLiteral("0"));
        QCOMPARE(after.value(QStringLiteral("fontItal")), QStringLiteral("10"));
        QCOMPARE(conn->select(db::schema::kSettings)->color(QStringLiteral("backcolor")), QColor(0, 0, 0));
        QCOMPARE(w->txtFontSize->text(), QStringLiteral("0"));
        QVERIFY(w->canFont->isHidden());
        for (QTextEdit* f : {w->txtQuestion, w->txtA, w->txtB, w->txtC, w->txtD, w->txtNotes}) {
            QCOMPARE(f->font().family(), QFontDatabase::systemFont(QFontDatabase::GeneralFont).family());
            QCOMPARE(f->font().pointSize(), QApplication::font().pointSize());
            QCOMPARE(f->palette().color(QPalette::Text), QColor(0, 0, 0));
        }
    }

    // Each opening of the panel starts a new choice: the font picked last time can be
    // picked again, and stores the size typed since.
    void theFontPickedLastTimeCanBePickedAgain()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        toolkit::Seams::installedFonts = [] { return QStringList({"Alpha Sans", "Beta Serif"}); };
        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("The Earth in Space"));
        w->lblFont->onMouseDown(1, 1);
        w->cmb2->setCurrentIndex(1);
        w->cmdOk->press();

        // QComboBox emits no change when the index set is already current, so the second pick
        // stores anything only because opening the panel resets the choice to the prompt.
        w->lblFont->onMouseDown(1, 1);
        QCOMPARE(w->cmb2->currentText(), QStringLiteral("Select A New Type Face"));
        w->txtFontSize->setText(QStringLiteral("17"));
        w->cmb2->setCurrentIndex(1);
        QCOMPARE(w->txtFont->text(), QStringLiteral("Beta Serif"));
        QCOMPARE(settingsRow(*conn).value(QStringLiteral("fontbold")), QStringLiteral("17"));
    }

    // Opens on a chapter with a second argument, shows the window and grabs it, checking that a
    // question is on screen.
    void theShownWindowShowsItsQuestion()
    {
        testsupport::AppFolder app;
        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("Earth's Atmosphere"), QStringLiteral("Beach 1"));
        w->showWindow();
        QVERIFY(!w->txtQuestion->text().isEmpty());
        // grab() renders the window into a pixmap, and an empty result would be a null pixmap.
        const QPixmap shot = w->grab();
        QVERIFY(!shot.isNull());
        // If QW_SCREENSHOT names a file, the image is saved there. The save failing fails the
        // test.
        const QString out = qEnvironmentVariable("QW_SCREENSHOT");
        if (!out.isEmpty())
            QVERIFY(shot.save(out));
    }
};

// QTEST_MAIN builds the QApplication and runs every private slot. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestQwOpen)
#include "test_qw_open.moc"
