// Chapter management in the table of contents: adding, deleting, renaming, merging
// and copying chapters, the names it refuses, the create paths of Merge and Copy,
// and a write refused half-way that must change nothing.
#include "rules/chapterstore.h"
#include "contents/frmcontents.h"
#include "editor/frmteach.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "question_window/frmmain.h"
#include "testsupport.h"

#include <QMessageBox>
#include <QtTest>

#include <sqlite3.h>

namespace {

const QString kMira = QStringLiteral("Mira's Notes");
const QString kAerger = QStringLiteral("Ärger");
const QString kShelf = QStringLiteral("Empty Shelf");
const QString kCore = QStringLiteral("Cannot Delete Or Rename A Core Chapter");
const int kShippedQuestions = 194;
const int kOwnQuestions = 5;   // Mira's Notes 3, Ärger 2

// Three chapters of the student's own after the shipped twelve: "Mira's Notes" with
// three questions (one stored in capitals), "Ärger" with two (one in small letters)
// and "Empty Shelf" with none. Mira's questions carry every column, so that a copy
// shows what it takes along.
void addOwnChapters(const testsupport::AppFolder& app)
{
    auto conn = testsupport::openDatabase(app);
    QVERIFY(conn->begin());
    for (const QString& name : {kMira, kAerger, kShelf})
        QVERIFY(conn->insert(QStringLiteral("Chapters"), {{QStringLiteral("Chapter"), name}}));
    for (int i = 1; i <= 3; ++i) {
        QVERIFY(conn->insert(QStringLiteral("Questions"),
                             {{QStringLiteral("Question"), QStringLiteral("Mira question %1").arg(i)},
                              {QStringLiteral("Answer"), QStringLiteral("B")},
                              {QStringLiteral("QNUM"), QString::number(i)},
                              {QStringLiteral("Call"), QString::number(10 + i)},
                              {QStringLiteral("A"), QStringLiteral("a%1").arg(i)},
                              {QStringLiteral("B"), QStringLiteral("b%1").arg(i)},
                              {QStringLiteral("C"), QStringLiteral("c%1").arg(i)},
                              {QStringLiteral("D"), QStringLiteral("d%1").arg(i)},
                              {QStringLiteral("Chapter"), i == 3 ? QStringLiteral("MIRA'S NOTES") : kMira},
                              {QStringLiteral("Memo"), QStringLiteral("memo %1").arg(i)},
                              {QStringLiteral("Remember"), QStringLiteral("X")},
                              {QStringLiteral("X"), i == 2 ? QStringLiteral("X") : QString()},
                              {QStringLiteral("Elephant"), QStringLiteral("E")},
                              {QStringLiteral("Picture"), QStringLiteral("mira.jpg")},
                              {QStringLiteral("Video"), QStringLiteral("mira.mov")},
                              {QStringLiteral("Teach"), QStringLiteral("teach %1").arg(i)}}));
    }
    for (int i = 1; i <= 2; ++i)
        QVERIFY(conn->insert(QStringLiteral("Questions"),
                             {{QStringLiteral("Question"), QStringLiteral("Ärger question %1").arg(i)},
                              {QStringLiteral("QNUM"), QString::number(i)},
                              {QStringLiteral("Chapter"), i == 2 ? QStringLiteral("ärger") : kAerger},
                              {QStringLiteral("Remember"), QStringLiteral("R")}}));
    QVERIFY(conn->commit());
}

using testsupport::listRows;

QStringList chapterRows(db::Connection& conn)
{
    QStringList rows;
    const db::RecordSetPtr set = conn.select(QStringLiteral("select Chapter from Chapters"));
    for (; !set->eof(); set->moveNext())
        rows << set->field(QStringLiteral("Chapter"));
    return rows;
}

// Every row of a table with its rowid, to tell that nothing at all changed.
QStringList dump(db::Connection& conn, const QString& table)
{
    QStringList rows;
    const db::RecordSetPtr set = conn.select(QStringLiteral("SELECT rowid AS r, * FROM ") + table);
    for (; !set->eof(); set->moveNext()) {
        QStringList cells;
        for (const QString& column : set->columnNames())
            cells << set->field(column);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

int count(db::Connection& conn, const QString& where, const QVariantList& params = {})
{
    return testsupport::scalar(conn, QStringLiteral("SELECT COUNT(*) FROM Questions WHERE ") + where, params).toInt();
}

int questionsIn(db::Connection& conn, const QString& exactChapter)
{
    return count(conn, QStringLiteral("Chapter = ?"), {exactChapter});
}

// Chooses a chapter in the list as the student does.
void choose(frmContents* w, const QString& name)
{
    const QList<QListWidgetItem*> found = w->List1->findItems(name, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(name));
    w->List1->setCurrentItem(found.first());
    QCOMPARE(w->txtK->text(), name);
}

void answers(const QList<bool>& yes)
{
    for (bool a : yes)
        toolkit::MessageLog::answer(a);
}

QString bankLine(int questions)
{
    return QStringLiteral("There are %1 Questions in Halvoran Lernwise Version 1.0").arg(questions);
}

QString createQuestion(const QString& name)
{
    return QStringLiteral("You have no chapter named ") + name + QStringLiteral(".\rWould you like me to create it for you?");
}
QString mergeQuestion(const QString& from, const QString& to)
{
    return QStringLiteral("Do you really want to merge chapter ") + from + QStringLiteral(" with ") + to
        + QStringLiteral("? ");
}
QString copyQuestion(const QString& from, const QString& to)
{
    return QStringLiteral("Are you sure you want to copy the questions from ") + from + QStringLiteral(" to ") + to
        + QStringLiteral("?");
}
QString copiedReport(const QString& from, const QString& to)
{
    return QStringLiteral("Mission Accomplished\rAll questions have been copied from ") + from + QStringLiteral(" to ")
        + to + QStringLiteral(".");
}
QString renameQuestion(const QString& from, const QString& to)
{
    return QStringLiteral("Do you really want to rename chapter ") + from + QStringLiteral(" to ") + to
        + QStringLiteral("? ");
}
QString deleteQuestion(const QString& name)
{
    return QStringLiteral("Do you really want to delete chapter ") + name
        + QStringLiteral("? This process will remove not only the chapter, but all the questions associated with "
                         "this chapter.  This process cannot be undone.");
}
const QString kAllRefused = QStringLiteral(
    "\"All\" stands for the whole question bank and cannot name a chapter. Please choose another name.");

// The idle state of the group, as Cancel leaves it.
void verifyIdle(frmContents* w)
{
    QVERIFY(w->lblSelect->text().isEmpty());
    QCOMPARE(w->lblSource->text(), QStringLiteral("Source"));
    QVERIFY(w->txtRename->isHidden());
    QVERIFY(w->txtRename->text().isEmpty());
    QVERIFY(w->cmdRename->isHidden());
    for (QWidget* b : {(QWidget*)w->cmdNew, (QWidget*)w->cmdDelete, (QWidget*)w->cmdInput, (QWidget*)w->cmdMerge,
                       (QWidget*)w->cmdCopy})
        QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
}

int questionsOutsideEveryChapter(db::Connection& conn)
{
    return testsupport::scalar(conn, QStringLiteral("select count(*) from Questions where upper(Chapter) not in "
                                                    "(select upper(Chapter) from Chapters)")).toInt();
}

QString heldRefusal(const QString& chapter, const QString& done)
{
    return QStringLiteral("Chapter ") + chapter + QStringLiteral(" cannot be ") + done
        + QStringLiteral(" now: the question window holds a change to one of its questions that is not saved.  "
                         "Please save the change there first (Update, or Save for a new question), or drop a new "
                         "question with Lock Questions.");
}

// The question window on the chosen chapter, beside the table of contents, with
// its questions unlocked by the menu's key (Ctrl+U) in the active window.
frmMain* editBeside(frmContents* contents)
{
    frmMain* w = frmMain::ref();
    w->showWindow();
    QApplication::setActiveWindow(w);
    QTest::keyClick(w, Qt::Key_U, Qt::ControlModifier);
    contents->showWindow();
    return w;
}

// Nothing holds the question window: its own commands lead on.
void verifyFreeToMove(frmMain* w)
{
    QVERIFY(!w->positionHeld());
    for (QWidget* command : {static_cast<QWidget*>(w->cmdFirst), static_cast<QWidget*>(w->cmdLast),
                             static_cast<QWidget*>(w->cmdExit), static_cast<QWidget*>(w->cmb1)})
        QVERIFY2(command->isEnabled(), qPrintable(command->objectName()));
}

void click(QWidget* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// The student clicks the chapter's row in the list.
void clickRow(frmContents* w, const QString& name)
{
    QListWidgetItem* item = w->List1->findItems(name, Qt::MatchExactly).value(0);
    QVERIFY2(item, qPrintable(name));
    w->List1->scrollToItem(item);
    QTest::mouseClick(w->List1->viewport(), Qt::LeftButton, {}, w->List1->visualItemRect(item).center());
    QCOMPARE(w->txtK->text(), name);
}

// The numbers of the chapter's questions in stored order ("1 2 3").
QString chapterNumbers(db::Connection& conn, const QString& chapter)
{
    return testsupport::scalar(conn, QStringLiteral("SELECT group_concat(QNUM, ' ') FROM (SELECT QNUM FROM Questions "
                                                    "WHERE UPPER(Chapter) = UPPER(?) ORDER BY rowid)"),
                               {chapter});
}

// The two columns of the session record that a resume reads, "Chapter|Total".
QString sessionRecord(db::Connection& conn)
{
    return testsupport::scalar(conn, QStringLiteral("SELECT Chapter || '|' || Total FROM Settings1"));
}

} // namespace

class TestContentsChapters : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::AppFolder> m_app;
    std::shared_ptr<db::Connection> m_db;

    // The shipped book with the three chapters of our own, the window open on it.
    frmContents* open(const QStringList& triggers = {})
    {
        m_app = std::make_unique<testsupport::AppFolder>();
        addOwnChapters(*m_app);
        m_db = testsupport::openDatabase(*m_app);
        for (const QString& trigger : triggers)
            [&] { QVERIFY2(m_db->exec(trigger), qPrintable(m_db->lastError())); }();
        frmContents* w = frmContents::ref();
        Q_ASSERT(w->QRT7B);
        return w;
    }

private slots:
    void initTestCase() { testsupport::init(); }
    void cleanup()
    {
        testsupport::closeAllWindows();
        m_db.reset();
        m_app.reset();
        QCOMPARE(toolkit::MessageLog::pendingAnswers(), 0);
        toolkit::MessageLog::clear();
        testsupport::resetQuits();
    }

    void coreTitlesAreTheShippedChapters()
    {
        testsupport::AppFolder app;
        QCOMPARE(chapterRows(*testsupport::openDatabase(app)), contents::coreChapterTitles());
    }

    void sameChapter_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("blanks around") << "  Rocks " << "Rocks" << true;
        QTest::newRow("letter case") << "mira's notes" << "MIRA'S NOTES" << true;
        QTest::newRow("non-ASCII letter case") << "ÄRGER ÜBER ÉTÉ" << "ärger über été" << true;
        QTest::newRow("another name") << "Rocks" << "Rock" << false;
        QTest::newRow("accent is a letter") << "Ete" << "Été" << false;
        // The fold of the chapter selects: full upper-casing.
        QTest::newRow("ß is SS") << "Straße" << "STRASSE" << true;
        QTest::newRow("ß is ss, blanks around") << "  straße " << "Strasse" << true;
        QTest::newRow("ligature fi is FI") << "De\uFB01nitions" << "DEFINITIONS" << true;
        QTest::newRow("umlaut is a letter") << "Ökologie" << "Okologie" << false;
    }
    void sameChapter()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        QCOMPARE(contents::sameChapter(a, b), same);
        QCOMPARE(contents::sameChapter(b, a), same);
    }

    // ---- Add New Chapter, Save ----

    void saveAddsATrimmedChapter()
    {
        frmContents* w = open();
        choose(w, QStringLiteral("Minerals"));
        w->cmdNew->press();
        QVERIFY(w->txtNewChapter->isEnabled());
        QVERIFY(w->txtNewChapter->text().isEmpty());
        QVERIFY(!w->cmdNew->isEnabled());
        QVERIFY(w->cmdSave->isEnabled());
        QVERIFY(!w->cmdDelete->isEnabled());
        QCOMPARE(w->lblSource->text(), QStringLiteral("Enter New Chapter Name Below"));

        w->txtNewChapter->setText(QStringLiteral("  Mira's Field Book  "));
        w->cmdSave->press();
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
        const QStringList rows = chapterRows(*m_db);
        QCOMPARE(rows.size(), 16);
        QCOMPARE(rows.last(), QStringLiteral("Mira's Field Book"));
        QCOMPARE(listRows(w->List1), rows);
        // The chosen chapter stays chosen and the key with it.
        QCOMPARE(w->List1->currentItem()->text(), QStringLiteral("Minerals"));
        QCOMPARE(w->txtK->text(), QStringLiteral("Minerals"));
        QCOMPARE(w->txtNewChapter->text(), QStringLiteral("  Mira's Field Book  "));
        QVERIFY(!w->cmdSave->isEnabled());
        QVERIFY(w->cmdNew->isEnabled());
        QVERIFY(w->cmdDelete->isEnabled());

        // The new chapter is chosen like any other, empty.
        choose(w, QStringLiteral("Mira's Field Book"));
        QVERIFY(w->staCount->text().startsWith(QStringLiteral("Mira's Field Book has 0 questions.")));
    }

    void saveRefuses_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("empty") << "" << "Please type the name of the new chapter.";
        QTest::newRow("blanks only") << "   " << "Please type the name of the new chapter.";
        QTest::newRow("All") << "All" << kAllRefused;
        QTest::newRow("all with blanks") << " all " << kAllRefused;
        QTest::newRow("a core chapter in capitals") << "MINERALS" << "You have a chapter named Minerals already.";
        QTest::newRow("an own chapter in other case") << "mira's notes"
                                                      << "You have a chapter named Mira's Notes already.";
        QTest::newRow("non-ASCII in other case") << " ÄRGER" << "You have a chapter named Ärger already.";
    }
    void saveRefuses()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        frmContents* w = open();
        const QStringList before = dump(*m_db, QStringLiteral("Chapters"));
        w->cmdNew->press();
        w->txtNewChapter->setText(name);
        w->cmdSave->press();
        QCOMPARE(toolkit::MessageLog::shown(), QStringList{shown});
        QCOMPARE(dump(*m_db, QStringLiteral("Chapters")), before);
        QCOMPARE(w->List1->count(), 15);
        // Still in the middle of adding: the name can be mended and saved.
        QVERIFY(w->cmdSave->isEnabled());
        w->txtNewChapter->setText(QStringLiteral("Field Book"));
        w->cmdSave->press();
        QCOMPARE(chapterRows(*m_db).last(), QStringLiteral("Field Book"));
    }

    // A name is refused when it folds as a chapter that exists does, by the fold of
    // every chapter select: two rows the question window would open as one chapter
    // cannot be made. Typed and clicked as the teacher does.
    void aNameFoldingAsAnExistingChapterIsRefused_data()
    {
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("refused");
        QTest::newRow("ß, then SS") << "Straße" << "STRASSE" << true;
        QTest::newRow("SS, then ß") << "STRASSE" << "straße" << true;
        QTest::newRow("Ö, then ö") << "Ökologie" << "ökologie" << true;
        QTest::newRow("É, then é") << "Été" << "été" << true;
        QTest::newRow("ligature, then FI") << "De\uFB01nitions" << "DEFINITIONS" << true;
        QTest::newRow("FI, then ligature") << "Definitions" << "de\uFB01nitions" << true;
        QTest::newRow("blanks around") << "Straße" << "  STRASSE  " << true;
        QTest::newRow("an accent is a letter") << "Été" << "Ete" << false;
        QTest::newRow("ß is not B") << "Straße" << "STRABE" << false;
    }
    void aNameFoldingAsAnExistingChapterIsRefused()
    {
        QFETCH(QString, existing);
        QFETCH(QString, typed);
        QFETCH(bool, refused);
        frmContents* w = open();
        auto add = [&](const QString& name) {
            QTest::mouseClick(w->cmdNew, Qt::LeftButton);
            QVERIFY(w->txtNewChapter->isEnabled());
            w->txtNewChapter->setFocus();
            w->txtNewChapter->selectAll();
            // Key by key, each with its letter as text: keyClicks knows ASCII keys only.
            for (const QChar letter : name)
                QTest::sendKeyEvent(QTest::Click, w->txtNewChapter, Qt::Key_unknown, QString(letter), Qt::NoModifier);
            QCOMPARE(w->txtNewChapter->text(), name);
            QTest::mouseClick(w->cmdSave, Qt::LeftButton);
        };
        add(existing);
        QVERIFY2(toolkit::MessageLog::shown().isEmpty(), qPrintable(toolkit::MessageLog::shown().join(" | ")));
        QCOMPARE(chapterRows(*m_db).last(), existing);
        const QStringList before = dump(*m_db, QStringLiteral("Chapters"));

        add(typed);
        if (refused) {
            QCOMPARE(toolkit::MessageLog::shown(),
                     QStringList{QStringLiteral("You have a chapter named ") + existing + QStringLiteral(" already.")});
            QCOMPARE(dump(*m_db, QStringLiteral("Chapters")), before);
            QCOMPARE(w->List1->count(), 16);
        } else {
            QVERIFY(toolkit::MessageLog::shown().isEmpty());
            QCOMPARE(chapterRows(*m_db).last(), typed.trimmed());
            QCOMPARE(w->List1->count(), 17);
        }
    }

    // ---- a look-up the database refused ----

    // Another program keeps the file for a moment just as a command looks the name
    // up in the chapter table; the file is free again at once. A look-up refused
    // names no chapter either way: it is said, and the command stops, storing
    // nothing and offering to create nothing. Typed and clicked as the teacher does.
    void aRefusedLookUpStopsTheCommand_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QList<bool>>("answer");
        QTest::addColumn<QStringList>("asked");   // before the look-up
        QTest::addColumn<QString>("mode");        // lblSelect after the refusal
        QTest::newRow("Save of a new chapter") << "Save" << QList<bool>{} << QStringList{} << "";
        QTest::newRow("Rename") << "Rename" << QList<bool>{true} << QStringList{renameQuestion(kMira, "minerals")}
                                << "Rename";
        QTest::newRow("Merge") << "Merge" << QList<bool>{} << QStringList{} << "Merge";
        QTest::newRow("Copy") << "Copy" << QList<bool>{true} << QStringList{copyQuestion(kMira, "minerals")} << "Copy";
    }
    void aRefusedLookUpStopsTheCommand()
    {
        QFETCH(QString, command);
        QFETCH(QList<bool>, answer);
        QFETCH(QStringList, asked);
        QFETCH(QString, mode);
        frmContents* w = open();
        w->showWindow();
        QTest::mouseClick(w->List1->viewport(), Qt::LeftButton, {},
                          w->List1->visualItemRect(w->List1->findItems(kMira, Qt::MatchExactly).first()).center());
        QCOMPARE(w->txtK->text(), kMira);
        const QStringList chapters = dump(*m_db, QStringLiteral("Chapters"));
        const QStringList questions = dump(*m_db, QStringLiteral("Questions"));

        QLineEdit* typed = w->txtRename;
        if (command == QLatin1String("Save")) {
            click(w->cmdNew);
            typed = w->txtNewChapter;
        } else {
            click(command == QLatin1String("Rename") ? w->cmdInput
                  : command == QLatin1String("Merge") ? w->cmdMerge
                                                       : w->cmdCopy);
        }
        QTest::keyClicks(typed, QStringLiteral("minerals"));
        answers(answer);
        testsupport::FileTaker other(*m_app, w->QRT7B, QStringLiteral("from Chapters"), true);
        click(command == QLatin1String("Save") ? w->cmdSave : w->cmdRename);

        QVERIFY(other.took());
        QCOMPARE(other.refusals(), 1);
        QCOMPARE(toolkit::MessageLog::shown(),
                 asked + QStringList{QStringLiteral("The chapter list could not be read: another program is using "
                                                    "the question file. Nothing was changed; please try again in a "
                                                    "moment")});
        QCOMPARE(dump(*m_db, QStringLiteral("Chapters")), chapters);
        QCOMPARE(dump(*m_db, QStringLiteral("Questions")), questions);
        QCOMPARE(listRows(w->List1), chapterRows(*m_db));
        QCOMPARE(w->lblSelect->text(), mode);
        if (command == QLatin1String("Save")) {
            QVERIFY(w->cmdSave->isEnabled());   // the name can be saved again
        } else if (command == QLatin1String("Rename")) {
            // The rename stays to be committed, under the name as typed.
            QCOMPARE(typed->text(), QStringLiteral("minerals"));
            QVERIFY(typed->isVisible() && w->cmdRename->isVisible() && w->cmdRename->isEnabled());
        }
    }

    // ---- Delete Chapter ----

    void deleteChapter_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QList<bool>>("answer");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("questionsGone");

        QTest::newRow("with questions, one stored in capitals")
            << kMira << QList<bool>{true} << QStringList{deleteQuestion(kMira)} << 3;
        QTest::newRow("non-ASCII, one stored in small letters")
            << kAerger << QList<bool>{true} << QStringList{deleteQuestion(kAerger)} << 2;
        QTest::newRow("without questions") << kShelf << QList<bool>{true} << QStringList{deleteQuestion(kShelf)} << 0;
        QTest::newRow("answered No") << kMira << QList<bool>{false} << QStringList{deleteQuestion(kMira)} << -1;
        QTest::newRow("core chapter") << "Minerals" << QList<bool>{} << QStringList{kCore} << -1;
        QTest::newRow("nothing chosen") << "" << QList<bool>{}
                                        << QStringList{"Please select a chapter on the list to delete."} << -1;
    }
    void deleteChapter()
    {
        QFETCH(QString, chosen);
        QFETCH(QList<bool>, answer);
        QFETCH(QStringList, shown);
        QFETCH(int, questionsGone);

        frmContents* w = open();
        if (!chosen.isEmpty())
            choose(w, chosen);
        const QStringList chaptersBefore = dump(*m_db, QStringLiteral("Chapters"));
        const QStringList questionsBefore = dump(*m_db, QStringLiteral("Questions"));
        const QStringList listBefore = listRows(w->List1);
        answers(answer);
        w->cmdDelete->press();
        QCOMPARE(toolkit::MessageLog::shown(), shown);

        if (questionsGone < 0) {
            QCOMPARE(dump(*m_db, QStringLiteral("Chapters")), chaptersBefore);
            QCOMPARE(dump(*m_db, QStringLiteral("Questions")), questionsBefore);
            QCOMPARE(listRows(w->List1), listBefore);
            return;
        }
        QStringList expected = listBefore;
        expected.removeOne(chosen);
        QCOMPARE(chapterRows(*m_db), expected);
        QCOMPARE(listRows(w->List1), expected);
        QCOMPARE(w->List1->currentRow(), -1);
        const int left = kShippedQuestions + kOwnQuestions - questionsGone;
        QCOMPARE(count(*m_db, QStringLiteral("1")), left);
        QCOMPARE(count(*m_db, QStringLiteral("UPPER(Chapter) = UPPER(?)"), {chosen}), 0);
        // The key named the deleted chapter: it is the whole bank now, counted afresh.
        QCOMPARE(w->txtK->text(), QStringLiteral("All"));
        QCOMPARE(w->txtChapter->text(), QStringLiteral("All"));
        QVERIFY(w->staCount->text().startsWith(QStringLiteral("All has %1 questions.").arg(left)));
        QVERIFY(!w->cmdDelete->isEnabled());
    }

    // After "Find All" or a session the key names another chapter than the row chosen:
    // the chosen row is what is deleted, and the key stays.
    void deleteActsOnTheChosenRowNotTheKey()
    {
        frmContents* w = open();
        choose(w, kMira);
        w->txtK->setText(QStringLiteral("Minerals"));
        w->txtChapter->setText(QStringLiteral("Minerals"));
        const int minerals = questionsIn(*m_db, QStringLiteral("Minerals"));
        answers({true});
        w->cmdDelete->press();
        QCOMPARE(toolkit::MessageLog::shown(), QStringList{deleteQuestion(kMira)});
        QCOMPARE(questionsIn(*m_db, QStringLiteral("Minerals")), minerals);
        QVERIFY(!chapterRows(*m_db).contains(kMira));
        QCOMPARE(w->txtK->text(), QStringLiteral("Minerals"));
        QVERIFY(w->staCount->text().contains(bankLine(kShippedQuestions + kOwnQuestions - 3)));
    }

    // Delete Chapter while another program holds the file (BEGIN EXCLUSIVE), let go
    // at once after the first refusal or only after the student is done. What could
    // not be read leaves the list as it was shown, the chosen chapter still chosen;
    // what was read shows the file as it is: a chapter another program deleted
    // meanwhile (above the chosen one) is no longer offered, and the chosen chapter
    // stays chosen by its name, not by a place that now holds another chapter. A
    // chapter deleted here is never offered again, even when the reload is refused.
    void aDeleteUnderALockKeepsTheList_data()
    {
        QTest::addColumn<QString>("takenAt");   // the statement at which the other program takes the file
        QTest::addColumn<int>("skip");          // statements of that text let through first
        QTest::addColumn<bool>("forAMoment");
        QTest::addColumn<bool>("deleted");
        QTest::newRow("refused, the file held through the reload")
            << QStringLiteral("SELECT DISTINCT Chapter") << 0 << false << false;
        QTest::newRow("refused, the file let go before the reload")
            << QStringLiteral("SELECT DISTINCT Chapter") << 0 << true << false;
        // The first read of the whole table is the deletion's own look-up of the chapter row.
        QTest::newRow("deleted, the reload refused") << QStringLiteral("rowid FROM Chapters") << 1 << false << true;
    }
    void aDeleteUnderALockKeepsTheList()
    {
        QFETCH(QString, takenAt);
        QFETCH(int, skip);
        QFETCH(bool, forAMoment);
        QFETCH(bool, deleted);
        frmContents* w = open();
        w->showWindow();
        QVERIFY(m_db->exec(QStringLiteral("DELETE FROM Chapters WHERE Chapter = 'Minerals'")));
        clickRow(w, kMira);
        const QStringList shownBefore = listRows(w->List1);
        QVERIFY(shownBefore.contains(QStringLiteral("Minerals")));
        const int aerger = questionsIn(*m_db, kAerger);

        answers({true});
        {
            testsupport::FileTaker other(*m_app, w->QRT7B, takenAt, forAMoment, skip);
            click(w->cmdDelete);
            QVERIFY(other.took());
        }
        const QStringList shown = toolkit::MessageLog::shown();
        QVERIFY(shown.size() >= 2);
        QCOMPARE(shown.first(), deleteQuestion(kMira));
        QCOMPARE(shown.at(1).startsWith(QStringLiteral("The deletion of chapter Mira's Notes could not be saved: "
                                                       "another program is using the question file. Nothing was "
                                                       "changed; please try again in a moment")),
                 !deleted);
        QCOMPARE(questionsIn(*m_db, kMira) + questionsIn(*m_db, QStringLiteral("MIRA'S NOTES")), deleted ? 0 : 3);

        if (deleted) {
            // The reload was refused: the list as shown, without the chapter deleted.
            QStringList expected = shownBefore;
            expected.removeOne(kMira);
            QCOMPARE(listRows(w->List1), expected);
            QCOMPARE(w->List1->currentRow(), -1);
            QVERIFY(!w->cmdDelete->isEnabled());
            return;
        }
        QCOMPARE(listRows(w->List1), forAMoment ? chapterRows(*m_db) : shownBefore);
        QVERIFY(w->List1->currentItem());
        QCOMPARE(w->List1->currentItem()->text(), kMira);
        QVERIFY(w->List1->currentItem()->isSelected());
        QVERIFY(w->cmdDelete->isEnabled());

        // Once the file is free, the same click deletes the chapter chosen, and only it.
        toolkit::MessageLog::clear();
        answers({true});
        click(w->cmdDelete);
        QCOMPARE(toolkit::MessageLog::shown(), QStringList{deleteQuestion(kMira)});
        QVERIFY(!chapterRows(*m_db).contains(kMira));
        QCOMPARE(count(*m_db, QStringLiteral("UPPER(Chapter) = UPPER(?)"), {kMira}), 0);
        QCOMPARE(questionsIn(*m_db, kAerger), aerger);
        QCOMPARE(listRows(w->List1), chapterRows(*m_db));
    }

    // Every box that quotes a chapter name fits a 1024x768 screen with its buttons in
    // view, however long the name: the name is shortened visibly with "…". The real
    // box is built for each text shown and measured.
    void boxesQuotingALongNameFitTheScreen_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<bool>>("answer");
        // Names of some 5000 letters: whole, each would make a box taller than the screen.
        const QString words = QStringLiteral("Sedimentary Rocks And The Layers They Leave ").repeated(120).trimmed();
        const QString unbroken = QStringLiteral("Stratigraphy").repeated(400);
        const QString other = QStringLiteral("Igneous Rocks Seen Through A Hand Lens ").repeated(120).trimmed();
        QTest::newRow("delete, words") << "cmdDelete" << words << "" << QList<bool>{false};
        QTest::newRow("delete, one long word") << "cmdDelete" << unbroken << "" << QList<bool>{false};
        QTest::newRow("rename") << "cmdInput" << words << other << QList<bool>{false};
        QTest::newRow("copy") << "cmdCopy" << words << other << QList<bool>{false};
        QTest::newRow("merge into a missing chapter") << "cmdMerge" << kMira << other << QList<bool>{false};
    }
    void boxesQuotingALongNameFitTheScreen()
    {
        QFETCH(QString, command);
        QFETCH(QString, chosen);
        QFETCH(QString, typed);
        QFETCH(QList<bool>, answer);
        m_app = std::make_unique<testsupport::AppFolder>();
        addOwnChapters(*m_app);
        m_db = testsupport::openDatabase(*m_app);
        if (chosen != kMira)
            QVERIFY(m_db->insert(QStringLiteral("Chapters"), {{QStringLiteral("Chapter"), chosen}}) && m_db->commit());
        frmContents* w = frmContents::ref();
        QVERIFY(QTest::qWaitForWindowExposed(w));

        QListWidgetItem* item = w->List1->findItems(chosen, Qt::MatchExactly).value(0);
        QVERIFY(item);
        w->List1->scrollToItem(item);
        QTest::mouseClick(w->List1->viewport(), Qt::LeftButton, {}, w->List1->visualItemRect(item).center());
        QCOMPARE(w->txtK->text(), chosen);
        answers(answer);
        QTest::mouseClick(w->findChild<toolkit::PushButton*>(command), Qt::LeftButton);
        if (!typed.isEmpty()) {
            QTest::keyClicks(w->txtRename, typed);
            QTest::mouseClick(w->cmdRename, Qt::LeftButton);
        }
        const QStringList shown = toolkit::MessageLog::shown();
        QCOMPARE(shown.size(), answer.size());
        const QString shot = qEnvironmentVariable("HALVORAN_SHOT");
        for (const QString& text : shown) {
            QVERIFY2(text.contains(QChar(0x2026)), qPrintable(text.left(80)));
            const std::unique_ptr<QMessageBox> box = toolkit::messageBox(text, true);
            box->show();
            QVERIFY(QTest::qWaitForWindowExposed(box.get()));
            const QRect drawn = box->frameGeometry();
            QVERIFY2(drawn.width() <= 1024 && drawn.height() <= 768,
                     qPrintable(QStringLiteral("%1x%2").arg(drawn.width()).arg(drawn.height())));
            const QAbstractButton* yes = box->button(QMessageBox::Yes);
            QVERIFY(box->rect().contains(QRect(yes->mapTo(box.get(), QPoint(0, 0)), yes->size())));
            if (!shot.isEmpty())
                QVERIFY(box->grab().save(shot + QLatin1Char('-') + QLatin1String(QTest::currentDataTag()) + ".png"));
        }
        // Nothing happened: every question was declined.
        QVERIFY(chapterRows(*m_db).contains(chosen));
    }

    // ---- Rename ----

    void renameCarriesTheQuestionsAlong()
    {
        frmContents* w = open();
        choose(w, kMira);
        const int place = w->List1->currentRow();
        const QString numbers = testsupport::scalar(
            *m_db, QStringLiteral("SELECT group_concat(QNUM || '/' || Call, ' ') FROM Questions WHERE UPPER(Chapter) = "
                                  "UPPER(?) ORDER BY rowid"),
            {kMira});
        w->cmdInput->press();
        QCOMPARE(w->lblSelect->text(), QStringLiteral("Rename"));
        QVERIFY(w->txtRename->isVisibleTo(w));
        QVERIFY(w->cmdRename->isVisibleTo(w) && w->cmdRename->isEnabled());
        w->txtRename->setText(QStringLiteral("  Field Notes "));
        answers({true});
        w->cmdRename->press();

        QCOMPARE(toolkit::MessageLog::shown(), QStringList{renameQuestion(kMira, QStringLiteral("Field Notes"))});
        QCOMPARE(questionsIn(*m_db, QStringLiteral("Field Notes")), 3);
        QCOMPARE(count(*m_db, QStringLiteral("UPPER(Chapter) = UPPER(?)"), {kMira}), 0);
        QCOMPARE(testsupport::scalar(*m_db,
                                     QStringLiteral("SELECT group_concat(QNUM || '/' || Call, ' ') FROM Questions "
                                                    "WHERE Chapter = 'Field Notes' ORDER BY rowid")),
                 numbers);
        // Same place in table order and in the list, chosen, and the key follows.
        QCOMPARE(chapterRows(*m_db).value(place), QStringLiteral("Field Notes"));
        QCOMPARE(listRows(w->List1), chapterRows(*m_db));
        QCOMPARE(w->List1->currentRow(), place);
        QCOMPARE(w->txtK->text(), QStringLiteral("Field Notes"));
        QCOMPARE(w->txtNewChapter->text(), QStringLiteral("Field Notes"));
        QVERIFY(w->staCount->text().startsWith(QStringLiteral("Field Notes has 3 questions.\r\r1  Incorrectly")));
        QVERIFY(w->cmdRename->isHidden());
        QCOMPARE(w->lblSelect->text(), QStringLiteral("Rename"));
    }

    void renameRefused_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("chosenInMode");   // another row chosen after entering the mode
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QList<bool>>("answer");
        QTest::addColumn<QStringList>("shown");

        const QString exists = QStringLiteral("You have a chapter named  %1 If you would like to merge these chapters, "
                                              "please click on the Merge Button.");
        QTest::newRow("core chapter") << "Minerals" << "" << "Stones" << QList<bool>{} << QStringList{kCore};
        QTest::newRow("core chapter chosen after entering the mode")
            << kMira << "Minerals" << "Stones" << QList<bool>{} << QStringList{kCore};
        QTest::newRow("nothing chosen") << "" << "" << "Stones" << QList<bool>{}
                                        << QStringList{"Please select a chapter on the list to rename."};
        QTest::newRow("empty name") << kMira << "" << "  " << QList<bool>{}
                                    << QStringList{"Please type your new chapter name in the box."};
        QTest::newRow("All") << kMira << "" << "ALL" << QList<bool>{} << QStringList{kAllRefused};
        QTest::newRow("its own name") << kMira << "" << kMira << QList<bool>{true}
                                      << QStringList{renameQuestion(kMira, kMira), exists.arg(kMira)};
        QTest::newRow("a core name in small letters")
            << kMira << "" << "minerals" << QList<bool>{true}
            << QStringList{renameQuestion(kMira, "minerals"), exists.arg("Minerals")};
        QTest::newRow("non-ASCII name in capitals")
            << kMira << "" << "ÄRGER " << QList<bool>{true}
            << QStringList{renameQuestion(kMira, "ÄRGER"), exists.arg(kAerger)};
        QTest::newRow("answered No") << kMira << "" << "Stones" << QList<bool>{false}
                                     << QStringList{renameQuestion(kMira, "Stones")};
    }
    void renameRefused()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, chosenInMode);
        QFETCH(QString, destination);
        QFETCH(QList<bool>, answer);
        QFETCH(QStringList, shown);

        frmContents* w = open();
        if (!chosen.isEmpty())
            choose(w, chosen);
        const QStringList chaptersBefore = dump(*m_db, QStringLiteral("Chapters"));
        const QStringList questionsBefore = dump(*m_db, QStringLiteral("Questions"));
        w->cmdInput->press();
        if (!chosenInMode.isEmpty())
            choose(w, chosenInMode);
        // A core chapter never enters the mode: there is no Commit to press.
        if (w->lblSelect->text() == QLatin1String("Rename")) {
            w->txtRename->setText(destination);
            answers(answer);
            w->cmdRename->press();
        } else {
            QVERIFY(w->cmdRename->isHidden());
        }
        QCOMPARE(toolkit::MessageLog::shown(), shown);
        QCOMPARE(dump(*m_db, QStringLiteral("Chapters")), chaptersBefore);
        QCOMPARE(dump(*m_db, QStringLiteral("Questions")), questionsBefore);
        QCOMPARE(listRows(w->List1), chapterRows(*m_db));

        if (shown.size() == 2)   // an existing name ends in the idle state
            verifyIdle(w);
        if (answer == QList<bool>{false}) {
            QVERIFY(w->cmdRename->isVisibleTo(w));
            QVERIFY(!w->cmdRename->isEnabled());
            QVERIFY(w->cmdMerge->isEnabled());
            QVERIFY(w->txtRename->isHidden());
        }
    }

    // ---- Merge ----

    void mergeIntoAnExistingChapter()
    {
        frmContents* w = open();
        choose(w, kMira);
        const int minerals = questionsIn(*m_db, QStringLiteral("Minerals"));
        w->cmdMerge->press();
        QCOMPARE(w->lblSelect->text(), QStringLiteral("Merge"));
        QVERIFY(!w->cmdCopy->isEnabled());
        w->txtRename->setText(QStringLiteral(" minerals"));
        answers({true});
        w->cmdRename->press();

        QCOMPARE(toolkit::MessageLog::shown(), QStringList{mergeQuestion(kMira, QStringLiteral("minerals"))});
        // The questions take the destination's name as stored, numbers unchanged.
        QCOMPARE(questionsIn(*m_db, QStringLiteral("Minerals")), minerals + 3);
        QCOMPARE(count(*m_db, QStringLiteral("Chapter = 'Minerals' AND Question LIKE 'Mira question%' "
                                             "AND QNUM || Call IN ('111', '212', '313')")),
                 3);
        // The source stays listed, chosen and empty; the bank is as large as before.
        QCOMPARE(chapterRows(*m_db).size(), 15);
        QCOMPARE(w->List1->currentItem()->text(), kMira);
        QVERIFY(w->staCount->text().startsWith(QStringLiteral("Mira's Notes has 0 questions.")));
        QVERIFY(w->staCount->text().contains(bankLine(kShippedQuestions + kOwnQuestions)));
        QVERIFY(!w->cmdRename->isEnabled());
        QVERIFY(w->cmdMerge->isEnabled() && w->cmdCopy->isEnabled());

        choose(w, QStringLiteral("Minerals"));
        QVERIFY(w->staCount->text().startsWith(QStringLiteral("Minerals has %1 questions.").arg(minerals + 3)));
    }

    void mergeCreatesAMissingDestination_data()
    {
        QTest::addColumn<QList<bool>>("answer");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("created");
        QTest::addColumn<int>("moved");
        const QString to = QStringLiteral("Field Notes");
        QTest::newRow("created and merged")
            << QList<bool>{true, true}
            << QStringList{createQuestion(to), mergeQuestion(kMira, to),
                           " Chapter Field Notes has been created.\rAll Mira's Notes questions have been merged with "
                           "Field Notes questions."}
            << true << 3;
        QTest::newRow("creation declined") << QList<bool>{false} << QStringList{createQuestion(to)} << false << 0;
        // The chapter the student asked for stays; nothing is merged, nothing claimed.
        QTest::newRow("merge declined") << QList<bool>{true, false}
                                        << QStringList{createQuestion(to), mergeQuestion(kMira, to)} << true << 0;
    }
    void mergeCreatesAMissingDestination()
    {
        QFETCH(QList<bool>, answer);
        QFETCH(QStringList, shown);
        QFETCH(bool, created);
        QFETCH(int, moved);

        frmContents* w = open();
        choose(w, kMira);
        w->cmdMerge->press();
        w->txtRename->setText(QStringLiteral("Field Notes "));
        answers(answer);
        w->cmdRename->press();
        QCOMPARE(toolkit::MessageLog::shown(), shown);
        QCOMPARE(chapterRows(*m_db).contains(QStringLiteral("Field Notes")), created);
        QCOMPARE(chapterRows(*m_db).size(), created ? 16 : 15);
        QCOMPARE(listRows(w->List1), chapterRows(*m_db));
        QCOMPARE(questionsIn(*m_db, QStringLiteral("Field Notes")), moved);
        QCOMPARE(count(*m_db, QStringLiteral("UPPER(Chapter) = UPPER(?)"), {kMira}), 3 - moved);
        QCOMPARE(w->List1->currentItem()->text(), kMira);
        QCOMPARE(w->txtNewChapter->text(), kMira);
        QVERIFY(w->staCount->text().startsWith(QStringLiteral("Mira's Notes has %1 question").arg(3 - moved)));
    }

    void mergeWithoutDestinationDoesNothing()
    {
        frmContents* w = open();
        choose(w, kMira);
        const QStringList before = dump(*m_db, QStringLiteral("Questions"));
        w->cmdMerge->press();
        w->txtRename->setText(QStringLiteral("   "));
        w->cmdRename->press();
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
        QCOMPARE(dump(*m_db, QStringLiteral("Questions")), before);
        QCOMPARE(chapterRows(*m_db).size(), 15);
        QCOMPARE(w->lblSelect->text(), QStringLiteral("Merge"));
    }

    // ---- Copy ----

    void copyIntoAnExistingChapter()
    {
        frmContents* w = open();
        choose(w, kMira);
        const QStringList mira = dump(*m_db, QStringLiteral("Questions"));
        // After a declined rename "Commit" is left disabled; Copy mode can still commit.
        w->cmdInput->press();
        w->txtRename->setText(QStringLiteral("Stones"));
        answers({false});
        w->cmdRename->press();
        w->cmdCancel->press();
        QVERIFY(!w->cmdRename->isEnabled());
        w->cmdCopy->press();
        QCOMPARE(w->lblSelect->text(), QStringLiteral("Copy"));
        QVERIFY(w->cmdRename->isEnabled());

        w->txtRename->setText(QStringLiteral("ärger"));
        answers({true});
        w->cmdRename->press();
        QCOMPARE(toolkit::MessageLog::shown().mid(1),
                 QStringList({copyQuestion(kMira, "ärger"), copiedReport(kMira, "ärger")}));
        verifyIdle(w);

        // The source is untouched; the copies sit under the destination's stored name,
        // in order, with numbers, choices, memo and Remember, and nothing else.
        QCOMPARE(dump(*m_db, QStringLiteral("Questions")).mid(0, mira.size()), mira);
        QCOMPARE(questionsIn(*m_db, kAerger), 1 + 3);
        const db::RecordSetPtr copies = m_db->select(
            QStringLiteral("SELECT * FROM Questions WHERE Chapter = ? AND Question LIKE 'Mira%' ORDER BY rowid"), {kAerger});
        QCOMPARE(copies->rowCount(), 3);
        for (int i = 1; i <= 3; ++i, copies->moveNext()) {
            QCOMPARE(copies->field("Question"), QStringLiteral("Mira question %1").arg(i));
            QCOMPARE(copies->field("Answer"), QStringLiteral("B"));
            QCOMPARE(copies->field("QNUM"), QString::number(i));
            QCOMPARE(copies->field("Call"), QString::number(10 + i));
            QCOMPARE(copies->field("D"), QStringLiteral("d%1").arg(i));
            QCOMPARE(copies->field("Memo"), QStringLiteral("memo %1").arg(i));
            QCOMPARE(copies->field("Remember"), QStringLiteral("X"));
            for (const char* gone : {"Picture", "Video", "Teach", "X", "Elephant", "Snoop"})
                QVERIFY2(copies->field(QLatin1String(gone)).isEmpty(), gone);
        }
        QCOMPARE(w->List1->currentItem()->text(), kMira);
        QVERIFY(w->staCount->text().startsWith(QStringLiteral("Mira's Notes has 3 questions.")));
        QVERIFY(w->staCount->text().contains(bankLine(kShippedQuestions + kOwnQuestions + 3)));
    }

    void copyCreatesAMissingDestination()
    {
        frmContents* w = open();
        choose(w, QStringLiteral("Minerals"));   // a core chapter may be copied
        const int minerals = questionsIn(*m_db, QStringLiteral("Minerals"));
        w->cmdCopy->press();
        w->txtRename->setText(QStringLiteral(" Mineral Drill"));
        answers({true, true, true});
        w->cmdRename->press();
        const QString to = QStringLiteral("Mineral Drill");
        QCOMPARE(toolkit::MessageLog::shown(),
                 QStringList({copyQuestion("Minerals", to), createQuestion(to), copyQuestion("Minerals", to),
                              copiedReport("Minerals", to),
                              " Chapter Mineral Drill has been created.\rAll Minerals questions have been copied to "
                              "Mineral Drill"}));
        QCOMPARE(chapterRows(*m_db).last(), to);
        QCOMPARE(listRows(w->List1), chapterRows(*m_db));
        QCOMPARE(questionsIn(*m_db, to), minerals);
        QCOMPARE(questionsIn(*m_db, QStringLiteral("Minerals")), minerals);
        verifyIdle(w);
        QCOMPARE(w->List1->currentItem()->text(), QStringLiteral("Minerals"));
        QVERIFY(w->staCount->text().contains(bankLine(kShippedQuestions + kOwnQuestions + minerals)));
    }

    // No box waits while a transaction is open: while each question and report of
    // the create paths is on screen, another program can begin a write at once
    // (BEGIN IMMEDIATE with no waiting), and the chapter agreed to is committed
    // before the question of the operation inside it could hold it.
    void createPathAsksBeforeItsTransaction_data()
    {
        QTest::addColumn<bool>("merge");
        QTest::addColumn<QList<bool>>("answer");
        QTest::addColumn<int>("moved");
        QTest::newRow("merge") << true << QList<bool>{true, true} << 3;
        QTest::newRow("merge declined") << true << QList<bool>{true, false} << 0;
        QTest::newRow("copy") << false << QList<bool>{true, true, true} << 3;
        QTest::newRow("copy declined") << false << QList<bool>{true, true, false} << 0;
    }
    void createPathAsksBeforeItsTransaction()
    {
        QFETCH(bool, merge);
        QFETCH(QList<bool>, answer);
        QFETCH(int, moved);
        frmContents* w = open();
        auto other = testsupport::openDatabase(*m_app);
        sqlite3_busy_timeout(other->handle(), 0);
        QStringList refusedWhile;
        toolkit::MessageLog::whileShown([&](const QString& text) {
            if (sqlite3_exec(other->handle(), "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
                refusedWhile << text + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(other->handle()));
            else
                sqlite3_exec(other->handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        });
        choose(w, kMira);
        QTest::mouseClick(merge ? w->cmdMerge : w->cmdCopy, Qt::LeftButton);
        QTest::keyClicks(w->txtRename, QStringLiteral("Big2"));
        answers(answer);
        QTest::mouseClick(w->cmdRename, Qt::LeftButton);
        QVERIFY2(refusedWhile.isEmpty(), qPrintable(refusedWhile.join(u'\n')));
        QCOMPARE(toolkit::MessageLog::shown().size(), merge ? (moved ? 3 : 2) : (moved ? 5 : 3));
        QCOMPARE(chapterRows(*m_db).last(), QStringLiteral("Big2"));
        const int copied = questionsIn(*m_db, QStringLiteral("Big2"));
        QCOMPARE(copied, moved);
        QCOMPARE(count(*m_db, QStringLiteral("UPPER(Chapter) = UPPER(?)"), {kMira}), merge ? 3 - moved : 3);
    }

    void copyOntoItselfDoublesOnce()
    {
        frmContents* w = open();
        choose(w, kMira);
        w->cmdCopy->press();
        w->txtRename->setText(QStringLiteral("MIRA'S NOTES"));
        answers({true});
        w->cmdRename->press();
        QCOMPARE(count(*m_db, QStringLiteral("UPPER(Chapter) = UPPER(?)"), {kMira}), 6);
        // The copies carry no Question Memory mark: one wrong question still.
        QVERIFY(w->staCount->text().startsWith(QStringLiteral("Mira's Notes has 6 questions.\r\r1  Incorrectly")));
    }

    void copyAsksBeforeItChecks_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("nothing chosen") << "" << "Stones"
                                        << QStringList{copyQuestion("", "Stones"),
                                                       "Please select a chapter on the list to copy."};
        QTest::newRow("no destination") << kMira << " "
                                        << QStringList{copyQuestion(kMira, ""), "Please type in your detination chapter."};
        QTest::newRow("All") << kMira << "all" << QStringList{copyQuestion(kMira, "all"), kAllRefused};
    }
    void copyAsksBeforeItChecks()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, destination);
        QFETCH(QStringList, shown);
        frmContents* w = open();
        if (!chosen.isEmpty())
            choose(w, chosen);
        const QStringList before = dump(*m_db, QStringLiteral("Questions"));
        w->cmdCopy->press();
        w->txtRename->setText(destination);
        answers({true});
        w->cmdRename->press();
        QCOMPARE(toolkit::MessageLog::shown(), shown);
        QCOMPARE(dump(*m_db, QStringLiteral("Questions")), before);
        QCOMPARE(chapterRows(*m_db).size(), 15);
        QCOMPARE(w->lblSelect->text(), QStringLiteral("Copy"));
    }

    // ---- a write refused half-way ----

    void refusedHalfWayChangesNothing_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<int>("asked");   // questions asked and answered Yes before the refusal
        QTest::addColumn<QStringList>("what");   // the changes reported as not saved, in order
        const QString refuse = QStringLiteral(" BEGIN SELECT RAISE(ABORT, 'refused by the test'); END");
        // The questions go first; the chapter row is refused.
        QTest::newRow("delete") << "delete" << "CREATE TRIGGER t BEFORE DELETE ON Chapters" + refuse << 1
                                << QStringList{"The deletion of chapter Mira's Notes"};
        QTest::newRow("rename") << "rename" << "CREATE TRIGGER t BEFORE UPDATE ON Chapters" + refuse << 1
                                << QStringList{"The renaming of chapter Mira's Notes"};
        QTest::newRow("save") << "save" << "CREATE TRIGGER t BEFORE INSERT ON Chapters" + refuse << 0
                              << QStringList{"The new chapter Field Notes"};
        // The nested Save has listed the new chapter when the moves are refused.
        QTest::newRow("merge into a new chapter")
            << "merge" << "CREATE TRIGGER t BEFORE UPDATE ON Questions" + refuse << 2
            << QStringList{"The merge of chapter Mira's Notes", "The new chapter Field Notes"};
        // Two copies are in when the third is refused.
        const QString third = QStringLiteral("CREATE TRIGGER t BEFORE INSERT ON Questions WHEN NEW.QNUM = '3'") + refuse;
        QTest::newRow("copy into an existing chapter") << "copy existing" << third << 1
                                                       << QStringList{"The copy of chapter Mira's Notes"};
        QTest::newRow("copy into a new chapter") << "copy new" << third << 3
            << QStringList{"The copy of chapter Mira's Notes", "The new chapter Field Notes"};
    }
    void refusedHalfWayChangesNothing()
    {
        QFETCH(QString, operation);
        QFETCH(QString, trigger);
        QFETCH(int, asked);
        QFETCH(QStringList, what);

        frmContents* w = open({trigger});
        choose(w, kMira);
        const QStringList chapters = dump(*m_db, QStringLiteral("Chapters"));
        const QStringList questions = dump(*m_db, QStringLiteral("Questions"));
        const QStringList list = listRows(w->List1);
        const QString statistics = w->staCount->text();

        for (int i = 0; i < asked; ++i)
            toolkit::MessageLog::answer(true);
        if (operation == QLatin1String("delete")) {
            w->cmdDelete->press();
        } else if (operation == QLatin1String("save")) {
            w->cmdNew->press();
            w->txtNewChapter->setText(QStringLiteral("Field Notes"));
            w->cmdSave->press();
            QVERIFY(w->cmdSave->isEnabled());
        } else {
            toolkit::PushButton* mode = operation == QLatin1String("rename") ? w->cmdInput
                : operation == QLatin1String("merge")                     ? w->cmdMerge
                                                                          : w->cmdCopy;
            mode->press();
            w->txtRename->setText(operation == QLatin1String("copy existing") ? kAerger : QStringLiteral("Field Notes"));
            w->cmdRename->press();
        }

        const QStringList shown = toolkit::MessageLog::shown();
        // Asked, then told what was not saved, and nothing claimed as done.
        QCOMPARE(shown.size(), asked + what.size());
        for (int i = 0; i < what.size(); ++i)
            QVERIFY2(shown.at(asked + i).startsWith(what.at(i) + QStringLiteral(" could not be saved: refused by the test")),
                     qPrintable(shown.at(asked + i)));
        QCOMPARE(dump(*m_db, QStringLiteral("Chapters")), chapters);
        QCOMPARE(dump(*m_db, QStringLiteral("Questions")), questions);
        QCOMPARE(listRows(w->List1), list);
        QCOMPARE(w->List1->currentItem()->text(), kMira);
        QCOMPARE(w->staCount->text(), statistics);

        // The window's connection is usable afterwards: once the trigger is gone the
        // same change goes through.
        QVERIFY(m_db->exec(QStringLiteral("DROP TRIGGER t")));
        toolkit::MessageLog::clear();
        w->cmdCancel->press();
        choose(w, kShelf);
        answers({true});
        w->cmdDelete->press();
        QVERIFY(!chapterRows(*m_db).contains(kShelf));
    }

    // ---- beside a question window that is editing ----

    // While the question window holds a change of one of the chapter's questions,
    // or a new question of it, Delete, Rename and Merge of that chapter would leave
    // the change with no chapter to go to: each is refused and says why, nothing is
    // written, and the change is then saved under its chapter.
    void chapterCommandsWaitForAPendingEdit_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<bool>("newQuestion");
        for (const char* command : {"Delete", "Rename", "Merge"}) {
            QTest::addRow("%s, change pending", command) << command << false;
            QTest::addRow("%s, new question", command) << command << true;
        }
    }
    void chapterCommandsWaitForAPendingEdit()
    {
        QFETCH(QString, command);
        QFETCH(bool, newQuestion);
        frmContents* c = open();
        choose(c, kMira);
        frmMain* w = editBeside(c);
        QCOMPARE(w->lblState->text(), QStringLiteral("Unlocked"));
        if (newQuestion) {
            click(w->cmdNew);
            QTest::keyClicks(w->txtQuestion, QStringLiteral("Mira question 4"));
        } else {
            QTest::keyClicks(w->txtC, QStringLiteral(" PENDING"));
        }
        QVERIFY(w->positionHeld());
        const QStringList chapters = dump(*m_db, QStringLiteral("Chapters"));
        const QStringList questions = dump(*m_db, QStringLiteral("Questions"));
        toolkit::MessageLog::clear();

        if (command == QLatin1String("Delete")) {
            click(c->cmdDelete);
        } else {
            click(command == QLatin1String("Rename") ? c->cmdInput : c->cmdMerge);
            QTest::keyClicks(c->txtRename, command == QLatin1String("Rename") ? QStringLiteral("Field Notes") : kAerger);
            click(c->cmdRename);
        }
        const QString done = command == QLatin1String("Delete")   ? QStringLiteral("deleted")
                             : command == QLatin1String("Rename") ? QStringLiteral("renamed")
                                                                  : QStringLiteral("merged");
        QCOMPARE(toolkit::MessageLog::shown(), QStringList{heldRefusal(kMira, done)});
        QCOMPARE(dump(*m_db, QStringLiteral("Chapters")), chapters);
        QCOMPARE(dump(*m_db, QStringLiteral("Questions")), questions);
        QVERIFY(w->positionHeld());

        toolkit::MessageLog::clear();
        if (newQuestion) {
            QTest::keyClicks(w->txtAnswer, QStringLiteral("c"));
            click(w->cmdSave);
            QCOMPARE(testsupport::scalar(*m_db, QStringLiteral("select Chapter from Questions where Question = ?"),
                                         {QStringLiteral("Mira question 4")}),
                     kMira);
        } else {
            click(w->cmdSave2);
            QCOMPARE(count(*m_db, QStringLiteral("instr(C, 'PENDING') > 0 and Chapter = ?"), {kMira}), 1);
        }
        QVERIFY2(toolkit::MessageLog::shown().isEmpty(), qPrintable(toolkit::MessageLog::shown().join(u'/')));
        verifyFreeToMove(w);
        QCOMPARE(questionsOutsideEveryChapter(*m_db), 0);
    }

    // The chapter of the question on show is renamed or merged after Unlock, before
    // anything is typed (by the table of contents beside it, or by another program
    // on the file): the question's row has gone along to the new chapter, and the
    // change typed afterwards is written there, by Update or by the teach window's
    // Save, with nothing said. A new question follows a renamed chapter too.
    void aChangeFollowsItsRowToItsChapter_data()
    {
        QTest::addColumn<QString>("how");   // "rename", "merge", "rename by another program"
        QTest::addColumn<QString>("write"); // "Update", "teach Save", "Save"
        QTest::addColumn<QString>("to");    // the chapter the change ends up in
        const QString notes = QStringLiteral("Field Notes");
        for (const char* write : {"Update", "teach Save"}) {
            QTest::addRow("rename, %s", write) << "rename" << write << notes;
            QTest::addRow("merge, %s", write) << "merge" << write << kAerger;
            QTest::addRow("rename by another program, %s", write) << "rename by another program" << write << notes;
        }
        QTest::newRow("rename, then New, Save") << "rename" << "Save" << notes;
        QTest::newRow("New, rename by another program, Save") << "rename by another program" << "Save" << notes;
    }
    void aChangeFollowsItsRowToItsChapter()
    {
        QFETCH(QString, how);
        QFETCH(QString, write);
        QFETCH(QString, to);
        frmContents* c = open();
        choose(c, kMira);
        frmMain* w = editBeside(c);
        QCOMPARE(w->lblState->text(), QStringLiteral("Unlocked"));
        const qint64 row = w->rs->rowid();
        frmTeach* teach = nullptr;
        if (write == QLatin1String("teach Save")) {
            click(w->cmdTeach);
            teach = frmTeach::openInstance();
            QVERIFY(teach);
            QTest::keyClick(teach->txtTeach, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(teach->txtTeach, QStringLiteral(" TAUGHT"));
        }
        const bool otherProgram = how == QLatin1String("rename by another program");
        if (write == QLatin1String("Save") && otherProgram) {
            click(w->cmdNew);
            QCOMPARE(w->lblState->text(), QStringLiteral("New"));
        }

        if (otherProgram) {
            QVERIFY(m_db->exec(QStringLiteral("UPDATE Questions SET Chapter = ? WHERE UPPER(Chapter) = UPPER(?)"),
                               {to, kMira}));
            QVERIFY(m_db->exec(QStringLiteral("UPDATE Chapters SET Chapter = ? WHERE Chapter = ?"), {to, kMira}));
        } else {
            click(how == QLatin1String("rename") ? c->cmdInput : c->cmdMerge);
            QTest::keyClicks(c->txtRename, to);
            answers({true});
            click(c->cmdRename);
        }
        QCOMPARE(count(*m_db, QStringLiteral("UPPER(Chapter) = UPPER(?)"), {kMira}), 0);
        QCOMPARE(testsupport::scalar(*m_db, QStringLiteral("SELECT Chapter FROM Questions WHERE rowid = ?"), {row}), to);
        const int questionsThere = questionsIn(*m_db, to);
        toolkit::MessageLog::clear();

        if (write == QLatin1String("Update")) {
            QTest::mouseClick(w->txtC->viewport(), Qt::LeftButton);
            QTest::keyClick(w->txtC, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(w->txtC, QStringLiteral(" PENDING"));
            QVERIFY(w->positionHeld());
            click(w->cmdSave2);
            QCOMPARE(testsupport::scalar(*m_db, QStringLiteral("SELECT C || '|' || Chapter FROM Questions "
                                                               "WHERE rowid = ?"), {row}),
                     QStringLiteral("c1 PENDING|") + to);
            QCOMPARE(w->txtChapter->text(), to);
        } else if (write == QLatin1String("teach Save")) {
            click(teach->cmdSave);
            QVERIFY(!frmTeach::isOpen());
            QCOMPARE(testsupport::scalar(*m_db, QStringLiteral("SELECT Teach || '|' || Chapter FROM Questions "
                                                               "WHERE rowid = ?"), {row}),
                     QStringLiteral("teach 1 TAUGHT|") + to);
            QCOMPARE(w->txtTeach->text(), QStringLiteral("teach 1 TAUGHT"));
        } else {
            if (!otherProgram)
                click(w->cmdNew);
            QCOMPARE(w->lblState->text(), QStringLiteral("New"));
            QTest::keyClicks(w->txtQuestion, QStringLiteral("Mira question 4"));
            QTest::keyClicks(w->txtAnswer, QStringLiteral("c"));
            click(w->cmdSave);
            QCOMPARE(testsupport::scalar(*m_db, QStringLiteral("SELECT Chapter || '|' || QNUM FROM Questions "
                                                               "WHERE Question = ?"), {QStringLiteral("Mira question 4")}),
                     to + QStringLiteral("|4"));
            QCOMPARE(w->lblState->text(), QStringLiteral("Unlocked"));
        }
        QVERIFY2(toolkit::MessageLog::shown().isEmpty(), qPrintable(toolkit::MessageLog::shown().join(u'/')));
        QCOMPARE(questionsIn(*m_db, to), questionsThere + (write == QLatin1String("Save") ? 1 : 0));
        QCOMPARE(count(*m_db, QStringLiteral("UPPER(Chapter) = UPPER(?)"), {kMira}), 0);
        QCOMPARE(questionsOutsideEveryChapter(*m_db), 0);
        verifyFreeToMove(w);
    }

    // Where the question's own row is gone (its chapter deleted while nothing was
    // typed yet, or the row or the chapter removed by another program), an Update or
    // a Save that can never be written says so and writes nothing; what was typed
    // stays on screen, in the question window or the teach window, until the
    // student drops it (Lock, or the teach window's Cancel), and the window is then
    // free to move.
    void anUnwritableChangeStaysUntilDropped_data()
    {
        QTest::addColumn<QString>("gone");
        QTest::addColumn<QString>("write"); // "Update", "teach Save", "Save"
        QTest::addColumn<QString>("said");
        const QString rowGone = QStringLiteral("The question could not be saved: it is no longer in the question bank.");
        const QString lockDrops = QStringLiteral("  What you typed stays on screen; Lock Questions drops it.");
        QTest::newRow("chapter deleted, Update") << "chapter" << "Update" << rowGone + lockDrops;
        QTest::newRow("row deleted by another program, Update") << "row" << "Update" << rowGone + lockDrops;
        QTest::newRow("row deleted by another program, teach Save") << "row" << "teach Save" << rowGone;
        QTest::newRow("chapter row deleted by another program, Save")
            << "chapter row" << "Save"
            << QStringLiteral("The question could not be saved.  There is no chapter named ") + kMira
                   + QStringLiteral(".") + lockDrops;
    }
    void anUnwritableChangeStaysUntilDropped()
    {
        QFETCH(QString, gone);
        QFETCH(QString, write);
        QFETCH(QString, said);
        frmContents* c = open();
        choose(c, kMira);
        frmMain* w = editBeside(c);
        QCOMPARE(w->lblState->text(), QStringLiteral("Unlocked"));
        const qint64 row = w->rs->rowid();
        if (gone == QLatin1String("chapter")) {
            answers({true});
            click(c->cmdDelete);
            QCOMPARE(count(*m_db, QStringLiteral("UPPER(Chapter) = UPPER(?)"), {kMira}), 0);
        }
        QTextEdit* typedInto = w->txtC;
        frmTeach* teach = nullptr;
        if (write == QLatin1String("Save")) {
            click(w->cmdNew);
            QTest::keyClicks(w->txtQuestion, QStringLiteral("Mira question 4"));
            QTest::keyClicks(w->txtAnswer, QStringLiteral("c"));
            typedInto = w->txtQuestion;
        } else if (write == QLatin1String("teach Save")) {
            click(w->cmdTeach);
            teach = frmTeach::openInstance();
            QVERIFY(teach);
            QTest::keyClicks(teach->txtTeach, QStringLiteral(" TAUGHT"));
            typedInto = teach->txtTeach;
        } else {
            QTest::mouseClick(w->txtC->viewport(), Qt::LeftButton);
            QTest::keyClicks(w->txtC, QStringLiteral(" PENDING"));
            QVERIFY(w->positionHeld());
        }
        const QString typed = typedInto->toPlainText();
        if (gone == QLatin1String("row"))
            QVERIFY(m_db->exec(QStringLiteral("DELETE FROM Questions WHERE rowid = ?"), {row}));
        else if (gone == QLatin1String("chapter row"))
            QVERIFY(m_db->exec(QStringLiteral("DELETE FROM Chapters WHERE Chapter = ?"), {kMira}));
        const QStringList questions = dump(*m_db, QStringLiteral("Questions"));
        toolkit::MessageLog::clear();

        click(write == QLatin1String("Save")         ? w->cmdSave
              : write == QLatin1String("teach Save") ? teach->cmdSave
                                                     : w->cmdSave2);
        QCOMPARE(toolkit::MessageLog::shown(), QStringList{said});
        QCOMPARE(dump(*m_db, QStringLiteral("Questions")), questions);
        QCOMPARE(questionsOutsideEveryChapter(*m_db), gone == QLatin1String("chapter row") ? 3 : 0);
        // What was typed is still there, to be copied away.
        QCOMPARE(typedInto->toPlainText(), typed);
        if (teach) {
            QVERIFY(frmTeach::isOpen());
            click(teach->cmdCancel);
            QVERIFY(!frmTeach::isOpen());
        } else {
            QVERIFY(w->positionHeld());
            QVERIFY(!w->cmdExit->isEnabled());
            QApplication::setActiveWindow(w);
            QTest::keyClick(w, Qt::Key_L, Qt::ControlModifier);
            QCOMPARE(w->lblState->text(), QStringLiteral("Locked"));
            QVERIFY(!typedInto->toPlainText().contains(QStringLiteral("PENDING"))
                    && !typedInto->toPlainText().contains(QStringLiteral("Mira question 4")));
        }
        QCOMPARE(dump(*m_db, QStringLiteral("Questions")), questions);
        verifyFreeToMove(w);
    }

    // The chapter the question window shows is renamed here while nothing is typed
    // there: the window's key, chapter field and chapter box take the new name at
    // once, with the question on show, the set and the counts as they were. A
    // question deleted afterwards (the window on the chapter, unlocked) leaves its
    // chapter numbered 1..n under the new name, with nothing asked but the deletion,
    // and Exit records a chapter that exists. The chapter's questions carry bank
    // numbers 11 to 13 that the bank's own first chapter holds as well, so that the
    // number 12 would bring Resume Test back to that chapter's question: the session
    // on the whole bank is recorded in the question's own chapter, at its number there.
    void aRenameCarriesIntoTheQuestionWindow_data()
    {
        QTest::addColumn<bool>("wholeBank");   // the window open on "All" (Find All) instead of the chapter
        QTest::addColumn<QString>("recorded"); // Chapter|Total of the session record after Exit
        QTest::newRow("window on the chapter") << false << "Field Notes|2";
        QTest::newRow("window on the whole bank, locked") << true << "Field Notes|2";
    }
    void aRenameCarriesIntoTheQuestionWindow()
    {
        QFETCH(bool, wholeBank);
        QFETCH(QString, recorded);
        const QString notes = QStringLiteral("Field Notes");
        frmContents* c = open();
        c->showWindow();
        clickRow(c, kMira);
        if (wholeBank)
            QTest::mouseClick(c->Reset, Qt::LeftButton);   // Find All
        frmMain* w = nullptr;
        if (wholeBank) {
            w = frmMain::ref();
            w->showWindow();
            c->showWindow();
        } else {
            w = editBeside(c);
        }
        QCOMPARE(w->txtK->text(), wholeBank ? QStringLiteral("All") : kMira);
        // On Mira's second question.
        if (wholeBank) {
            click(w->cmdLast);
            for (int i = 0; i < 3; ++i)
                click(w->cmdPrevious);
        } else {
            click(w->cmdNext);
        }
        QCOMPARE(w->txtQuestion->toPlainText(), QStringLiteral("Mira question 2"));
        QCOMPARE(w->txtChapter->text(), kMira);
        const QString position = w->txtSet->text();
        const QString setSize = w->txtCount->text();
        const qint64 row = w->rs->rowid();

        click(c->cmdInput);
        QTest::keyClicks(c->txtRename, notes);
        answers({true});
        click(c->cmdRename);
        QCOMPARE(toolkit::MessageLog::shown(), QStringList{renameQuestion(kMira, notes)});
        QCOMPARE(chapterNumbers(*m_db, notes), QStringLiteral("1 2 3"));

        QCOMPARE(w->txtK->text(), wholeBank ? QStringLiteral("All") : notes);
        QCOMPARE(w->txtChapter->text(), notes);
        QCOMPARE(w->cmb1->currentText(), w->txtK->text());
        QVERIFY(w->cmb1->findText(notes) >= 0);
        QCOMPARE(w->cmb1->findText(kMira), -1);
        QCOMPARE(w->txtQuestion->toPlainText(), QStringLiteral("Mira question 2"));
        QCOMPARE(w->txtSet->text(), position);
        QCOMPARE(w->txtCount->text(), setSize);
        QCOMPARE(w->rs->rowid(), row);
        QCOMPARE(w->lblState->text(), wholeBank ? QStringLiteral("Locked") : QStringLiteral("Unlocked"));

        toolkit::MessageLog::clear();
        QStringList asked;
        if (!wholeBank) {
            QApplication::setActiveWindow(w);
            answers({true});
            click(w->cmdDelete);
            asked << QStringLiteral("Do you really want to delete this question? ");
            QCOMPARE(toolkit::MessageLog::shown(), asked);
            QCOMPARE(chapterNumbers(*m_db, notes), QStringLiteral("1 2"));
            // The question that moved up into the deleted one's place.
            QVERIFY(frmMain::isOpen());
            QCOMPARE(w->txtQuestion->toPlainText(), QStringLiteral("Mira question 3"));
            QCOMPARE(w->txtChapter->text(), notes);
            QCOMPARE(w->txtQNUM->text(), QStringLiteral("2"));
            QCOMPARE(w->txtSet->text(), position);
        }

        click(w->cmdExit);
        QVERIFY(!frmMain::isOpen());
        QCOMPARE(sessionRecord(*m_db), recorded);
        QCOMPARE(toolkit::MessageLog::shown(), asked);
        // The table of contents takes the recorded chapter as its key.
        QCOMPARE(c->txtK->text(), recorded.section(u'|', 0, 0));
    }

    // A merge leaves the chapter the window shows in the table, without questions:
    // the window keeps it as its key. A question deleted afterwards was stored under
    // the destination by then, and it is the destination that is numbered 1..n.
    void aDeleteAfterAMergeNumbersTheDestination()
    {
        frmContents* c = open();
        c->showWindow();
        clickRow(c, kMira);
        frmMain* w = editBeside(c);
        click(w->cmdNext);
        QCOMPARE(w->txtQuestion->toPlainText(), QStringLiteral("Mira question 2"));

        click(c->cmdMerge);
        QTest::keyClicks(c->txtRename, kAerger);
        answers({true});
        click(c->cmdRename);
        QCOMPARE(toolkit::MessageLog::shown(), QStringList{mergeQuestion(kMira, kAerger)});
        QCOMPARE(chapterNumbers(*m_db, kAerger), QStringLiteral("1 2 3 1 2"));
        QCOMPARE(w->txtK->text(), kMira);

        toolkit::MessageLog::clear();
        QApplication::setActiveWindow(w);
        answers({true, false});
        click(w->cmdDelete);
        QCOMPARE(chapterNumbers(*m_db, kAerger), QStringLiteral("1 2 3 4"));
        // The chapter of the window holds no question now, and it says so.
        QCOMPARE(toolkit::MessageLog::shown(),
                 (QStringList{QStringLiteral("Do you really want to delete this question? "),
                              QStringLiteral("There are no questions in Chapter ") + kMira
                                  + QStringLiteral(", would you like to add some?")}));
        QVERIFY(!frmMain::isOpen());
    }

    // The list gets the focus from Cancel; with no row chosen after a deletion it
    // must not take its first row, which would make that chapter the key.
    void cancelAfterDeleteKeepsTheKey()
    {
        frmContents* w = open();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        choose(w, kMira);
        answers({true});
        w->cmdDelete->press();
        w->cmdCancel->press();
        QCoreApplication::processEvents();
        QVERIFY(w->List1->hasFocus());
        QCOMPARE(w->List1->currentRow(), -1);
        QCOMPARE(w->txtK->text(), QStringLiteral("All"));
        QVERIFY(w->staCount->text().startsWith(QStringLiteral("All has ")));
    }

    // A student's walk through the group with clicks and typing, a picture after
    // each step, for a look by eye: HALVORAN_SHOT=/path/prefix (run under xvfb-run
    // for real window-system events). Pictures: prefix-1-added.png ... prefix-5-deleted.png.
    void screenshots()
    {
        const QString shot = qEnvironmentVariable("HALVORAN_SHOT");
        if (shot.isEmpty())
            QSKIP("set HALVORAN_SHOT to save pictures of the window");
        frmContents* w = open();
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto click = [&](QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); };
        auto type = [&](QLineEdit* field, const QString& text) {
            field->selectAll();
            QTest::keyClicks(field, text);
        };
        auto pick = [&](const QString& name) {
            QListWidgetItem* item = w->List1->findItems(name, Qt::MatchExactly).value(0);
            QVERIFY(item);
            w->List1->scrollToItem(item);
            QTest::mouseClick(w->List1->viewport(), Qt::LeftButton, {}, w->List1->visualItemRect(item).center());
            QCOMPARE(w->txtK->text(), name);
        };
        auto picture = [&](const QString& step) {
            QCoreApplication::processEvents();
            QVERIFY(w->grab().save(shot + QLatin1Char('-') + step + QStringLiteral(".png")));
        };

        click(w->cmdNew);
        type(w->txtNewChapter, QStringLiteral("Mira's Field Book"));
        click(w->cmdSave);
        picture(QStringLiteral("1-added"));

        pick(QStringLiteral("Mira's Field Book"));
        click(w->cmdInput);
        type(w->txtRename, QStringLiteral("Field Notes"));
        answers({true});
        click(w->cmdRename);
        picture(QStringLiteral("2-renamed"));
        click(w->cmdCancel);

        pick(QStringLiteral("Minerals"));
        click(w->cmdCopy);
        type(w->txtRename, QStringLiteral("Field Notes"));
        answers({true});
        click(w->cmdRename);
        pick(QStringLiteral("Field Notes"));
        picture(QStringLiteral("3-copied"));

        click(w->cmdMerge);
        type(w->txtRename, QStringLiteral("Rock Drill"));
        answers({true, true});
        click(w->cmdRename);
        picture(QStringLiteral("4-merged"));
        click(w->cmdCancel);

        pick(QStringLiteral("Field Notes"));
        answers({true});
        click(w->cmdDelete);
        picture(QStringLiteral("5-deleted"));
        qInfo().noquote() << toolkit::MessageLog::shown().join(QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('|'));
        QVERIFY(!chapterRows(*m_db).contains(QStringLiteral("Field Notes")));
        QCOMPARE(questionsIn(*m_db, QStringLiteral("Rock Drill")), questionsIn(*m_db, QStringLiteral("Minerals")));
    }
};

QTEST_MAIN(TestContentsChapters)
#include "test_contents_chapters.moc"
