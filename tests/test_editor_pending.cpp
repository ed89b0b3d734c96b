// While a change of the question on show is pending, or a new question is being
// typed, nothing shows another question or another set: every command that would is
// unavailable as the navigation buttons are, the typed text stays, the row stays as
// stored, and Update (or Save) and Lock stay at hand. Once the change is written the
// commands work again. A new question is saved exactly as typed, also into an empty
// chapter, and Lock ends it. A key that types nothing (a modifier by itself, Copy,
// Select All, a menu key) is no change. The window is driven by clicks, keys and
// menu items; the database is read through a second connection.
#include "contents/frmcontents.h"
#include "editor/frmteach.h"
#include "toolkit/dialogs.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "question_window/frminput.h"
#include "question_window/frmmain.h"
#include "testsupport.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QTextEdit>
#include <QtTest>

#include <memory>

namespace {

const QString kChapter = QStringLiteral("The Earth in Space");

enum class Command {
    ChapterBox,
    Search,
    LevelTwo,
    LevelOne,
    BothLevels,
    Randomize,
    MistakesDrill,
    ElephantDrill,
    RandomTest,
    SeveralChaptersTest,
    LoadSavedTest,
    ContentsUnanswered,
    ContentsMistakes,
    ContentsLoadChapter,
};

} // namespace

Q_DECLARE_METATYPE(Command)

namespace {

void click(QWidget* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

void trigger(frmMain* w, const char* item)
{
    QAction* action = w->menuItem(QString::fromLatin1(item));
    QVERIFY(action);
    action->trigger();
}

// A shortcut pressed in the window, as the student presses it.
void shortcut(frmMain* w, Qt::Key key)
{
    // The window is the active one, as under the student's hands; the key goes to
    // the window itself, so that no field takes it as typing.
    QApplication::setActiveWindow(w);
    QTest::keyClick(w, key, Qt::ControlModifier);
}

void doubleClickRow(QListWidget* list, int row)
{
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// What the window shows: the set, its position, its key and the six texts.
struct Shown {
    db::RecordSetPtr set;
    QString position, key, texts;
    bool operator==(const Shown&) const = default;
};

Shown shownBy(frmMain* w)
{
    return {w->rs, w->txtSet->text(), w->txtK->text(),
            QStringList{w->txtQuestion->text(), w->txtA->text(), w->txtB->text(), w->txtC->text(), w->txtD->text(),
                        w->txtNotes->text()}
                .join(QLatin1Char('|'))};
}

QString bankText(db::Connection& conn)
{
    return testsupport::scalar(conn, QStringLiteral(
        "select group_concat(r, char(10)) from (select rowid || '|' || Question || '|' || A || '|' || B || '|' || C "
        "|| '|' || D || '|' || Answer || '|' || Chapter || '|' || QNUM || '|' || Memo as r from Questions "
        "order by rowid)"));
}

// With the X11 key bindings a line takes Ctrl+U (delete the whole line) and Ctrl+E
// (go to its end) for its own editing; the offscreen platform has other bindings.
// Put in front of a line, this takes the two keys exactly as the line does there.
class X11LineKeys : public QObject {
public:
    X11LineKeys(QWidget* focusWidget, QLineEdit* line)
        : QObject(focusWidget), m_line(line)
    {
        focusWidget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() != Qt::ControlModifier || (key->key() != Qt::Key_U && key->key() != Qt::Key_E))
            return false;
        key->accept();
        if (event->type() == QEvent::KeyPress) {
            if (key->key() == Qt::Key_U)
                m_line->clear();
            else
                m_line->end(false);
        }
        return true;
    }

private:
    QLineEdit* m_line;
};

// Where the table holds no chapter of the question's name.
int questionsOutsideEveryChapter(db::Connection& conn)
{
    return testsupport::scalar(conn, QStringLiteral("select count(*) from Questions where upper(Chapter) not in "
                                                    "(select upper(Chapter) from Chapters)")).toInt();
}

// The student types a chapter key into the chapter box, Return.
void typeChapterKey(frmMain* w, const QString& key)
{
    QTest::mouseClick(w->cmb1->lineEdit(), Qt::LeftButton);
    w->cmb1->lineEdit()->selectAll();
    if (key.isEmpty())
        QTest::keyClick(w->cmb1->lineEdit(), Qt::Key_Delete);
    else
        QTest::keyClicks(w->cmb1->lineEdit(), key);
    QTest::keyClick(w->cmb1->lineEdit(), Qt::Key_Return);
    QCOMPARE(w->txtK->text(), key);
}

bool lockAvailable(frmMain* w)
{
    return w->QuestionsLockQuestions()->isVisible() && w->QuestionsLockQuestions()->isEnabled();
}

} // namespace

class TestEditorPending : public QObject {
    Q_OBJECT
    std::unique_ptr<testsupport::AppFolder> app;
    std::shared_ptr<db::Connection> conn;

    frmMain* openOn(const QString& key)
    {
        frmMain* w = testsupport::openQuestionWindowOn(key);
        w->showWindow();
        toolkit::MessageLog::clear();
        return w;
    }

    void unlock(frmMain* w)
    {
        shortcut(w, Qt::Key_U);
        QCOMPARE(w->lblState->text(), QStringLiteral("Unlocked"));
    }

    // What the command needs before the change is typed: a saved test chosen in its
    // panel, the several-chapters panel filled, the table of contents on screen.
    void prepare(frmMain* w, Command command)
    {
        switch (command) {
        case Command::SeveralChaptersTest:
            shortcut(w, Qt::Key_M);
            QVERIFY(!w->canChapters->isHidden());
            doubleClickRow(w->List11, 0);
            QCOMPARE(w->List12->count(), 1);
            QTest::keyClicks(w->txtNum, QStringLiteral("3"));
            break;
        case Command::LoadSavedTest:
            click(w->cmdClone);
            QCOMPARE(toolkit::MessageLog::last(), QStringLiteral("Done"));
            click(w->cmdRecall);
            QVERIFY(w->List2->count() > 0);
            QTest::mouseClick(w->List2->viewport(), Qt::LeftButton, {},
                              w->List2->visualItemRect(w->List2->item(0)).center());
            QVERIFY(w->cmdLoad->isEnabled());
            break;
        case Command::ContentsUnanswered:
        case Command::ContentsMistakes:
        case Command::ContentsLoadChapter: {
            frmContents* contents = frmContents::ref();
            contents->showWindow();
            // The student picks the chapter in the list, which fills the chapter
            // fields and makes Load Chapter available.
            const QList<QListWidgetItem*> found =
                contents->List1->findItems(QStringLiteral("Minerals"), Qt::MatchExactly);
            QCOMPARE(found.size(), 1);
            QTest::mouseClick(contents->List1->viewport(), Qt::LeftButton, {},
                              contents->List1->visualItemRect(found.first()).center());
            QCOMPARE(contents->txtK->text(), QStringLiteral("Minerals"));
            QVERIFY(contents->cmdLoadChapter->isEnabled());
            break;
        }
        default:
            break;
        }
        toolkit::MessageLog::clear();
    }

    void run(frmMain* w, Command command)
    {
        switch (command) {
        case Command::ChapterBox:
            QTest::keyClick(w->cmb1, Qt::Key_Down);
            break;
        case Command::Search:
            click(w->cmdSearch);
            QTest::keyClicks(w->txtInput, QStringLiteral("planet"));
            QTest::keyClick(w->txtInput, Qt::Key_Return);
            break;
        case Command::LevelTwo:
            trigger(w, "QuestionsDisplayLevel2QuestionsOnly");
            break;
        case Command::LevelOne:
            trigger(w, "QuestionsDisplayLevel1QuestionsOnly");
            break;
        case Command::BothLevels:
            trigger(w, "QuestionsResetToDisplayBothLevels");
            break;
        case Command::Randomize:
            trigger(w, "QuestionsRamdomizeQuestions");
            break;
        case Command::MistakesDrill:
            shortcut(w, Qt::Key_I);
            break;
        case Command::ElephantDrill:
            shortcut(w, Qt::Key_E);
            break;
        case Command::RandomTest:
            shortcut(w, Qt::Key_R);
            if (frmInput::isOpen()) {
                frmInput* dialog = frmInput::openInstance();
                QTest::keyClicks(dialog->txtInput, QStringLiteral("4"));
                click(dialog->cmdOK);
            }
            break;
        case Command::SeveralChaptersTest:
            click(w->cmdCreate);
            break;
        case Command::LoadSavedTest:
            toolkit::MessageLog::answer(true);
            click(w->cmdLoad);
            break;
        case Command::ContentsUnanswered:
            click(frmContents::ref()->PushButton1);
            break;
        case Command::ContentsMistakes:
            click(frmContents::ref()->cmdMistakes);
            break;
        case Command::ContentsLoadChapter:
            click(frmContents::ref()->cmdLoadChapter);
            break;
        }
    }

private slots:
    void initTestCase() { testsupport::init(); }
    void init()
    {
        toolkit::MessageLog::clear();
        toolkit::MessageLog::startScripting();
        app = std::make_unique<testsupport::AppFolder>();
        conn = testsupport::openDatabase(*app);
        // Something for every drill: wrongly answered and Elephant questions, both
        // levels.
        QVERIFY(conn->exec(QStringLiteral(
            "update Questions set X = 'X', Elephant = 'X' where rowid in (select rowid from Questions "
            "where Chapter in ('The Earth in Space', 'Minerals') and QNUM in ('3', '5', '8')); "
            "update Questions set FF = '2' where Chapter = 'The Earth in Space' and QNUM in ('4', '6')")));
    }
    void cleanup()
    {
        testsupport::closeAllWindows();
        conn.reset();
        app.reset();
    }

    // ------------------------------------------------------------ a pending change

    void commandWaitsForThePendingChange_data()
    {
        QTest::addColumn<Command>("command");
        QTest::newRow("chapter box") << Command::ChapterBox;
        QTest::newRow("Search with Return") << Command::Search;
        QTest::newRow("Display Level 2 Questions Only") << Command::LevelTwo;
        QTest::newRow("Display Level 1 Questions Only") << Command::LevelOne;
        QTest::newRow("Reset To Display Both Levels") << Command::BothLevels;
        QTest::newRow("Ramdomize Questions") << Command::Randomize;
        QTest::newRow("incorrectly answered drill (Ctrl+I)") << Command::MistakesDrill;
        QTest::newRow("Elephant drill (Ctrl+E)") << Command::ElephantDrill;
        QTest::newRow("random test (Ctrl+R)") << Command::RandomTest;
        QTest::newRow("several-chapters test") << Command::SeveralChaptersTest;
        QTest::newRow("load a saved test") << Command::LoadSavedTest;
        QTest::newRow("contents: Unanswered") << Command::ContentsUnanswered;
        QTest::newRow("contents: Reload These Questions Only") << Command::ContentsMistakes;
        QTest::newRow("contents: Load Chapter") << Command::ContentsLoadChapter;
    }
    void commandWaitsForThePendingChange()
    {
        QFETCH(Command, command);
        frmMain* w = openOn(kChapter);
        click(w->cmdNext);
        prepare(w, command);
        unlock(w);
        const QString stored = bankText(*conn);
        const qint64 row = w->rs->rowid();

        QTest::keyClick(w->txtC, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(w->txtC, QStringLiteral(" PENDING"));
        QVERIFY(w->txtC->text().endsWith(QStringLiteral(" PENDING")));
        QVERIFY(w->cmdSave2->isVisible() && w->cmdSave2->isEnabled());
        QVERIFY(!w->cmdFirst->isEnabled() && w->cmdNext->isHidden());
        const Shown pending = shownBy(w);

        run(w, command);
        QCOMPARE(shownBy(w), pending);
        QCOMPARE(w->rs->rowid(), row);
        QCOMPARE(bankText(*conn), stored);
        QCOMPARE(w->lblState->text(), QStringLiteral("Unlocked"));
        QVERIFY(w->cmdSave2->isVisible() && w->cmdSave2->isEnabled());
        QVERIFY(lockAvailable(w));
        QVERIFY(frmMain::openInstance() == w && w->isVisible());

        click(w->cmdSave2);
        QVERIFY(testsupport::scalar(*conn, QStringLiteral("select C from Questions where rowid = ?"), {row})
                    .endsWith(QStringLiteral(" PENDING")));
        QVERIFY(w->cmdFirst->isEnabled() && w->cmdNext->isVisible());
        toolkit::MessageLog::clear();

        // Written: the same command shows another set, another question or key.
        const Shown before = shownBy(w);
        run(w, command);
        QVERIFY2(!(shownBy(w) == before), qPrintable(toolkit::MessageLog::shown().join(QLatin1Char('/'))));
    }

    // The count dialog of a random test is a window of its own: opened before the
    // change began, its OK draws no test over the change.
    void openCountDialogWaitsForThePendingChange()
    {
        frmMain* w = openOn(kChapter);
        unlock(w);
        shortcut(w, Qt::Key_R);
        QVERIFY(frmInput::isOpen());
        QTest::keyClicks(w->txtQuestion, QStringLiteral("typed "));
        const Shown pending = shownBy(w);
        frmInput* dialog = frmInput::openInstance();
        QTest::keyClicks(dialog->txtInput, QStringLiteral("4"));
        click(dialog->cmdOK);
        QCOMPARE(shownBy(w), pending);
        QVERIFY(w->cmdSave2->isVisible() && w->cmdSave2->isEnabled());
    }

    // ------------------------------------------------------------ a new question

    void newQuestionStaysUntilSaved_data()
    {
        QTest::addColumn<bool>("typeFirst"); // typed before trying to move, or not
        QTest::newRow("New, then move") << false;
        QTest::newRow("New, type, then move") << true;
    }
    void newQuestionStaysUntilSaved()
    {
        QFETCH(bool, typeFirst);
        frmMain* w = openOn(kChapter);
        unlock(w);
        const QString stored = bankText(*conn);
        const int before = testsupport::scalar(*conn, QStringLiteral("select count(*) from Questions")).toInt();
        click(w->cmdNew);
        QCOMPARE(w->lblState->text(), QStringLiteral("New"));
        if (typeFirst)
            QTest::keyClicks(w->txtQuestion, QStringLiteral("zzz unsaved"));
        const Shown typed = shownBy(w);

        // Neither a navigation button nor the chapter box nor a filter moves it.
        click(w->cmdNext);
        testsupport::settleTimers(w, 2);
        click(w->cmdLast);
        QTest::keyClick(w->cmb1, Qt::Key_Down);
        trigger(w, "QuestionsDisplayLevel2QuestionsOnly");
        QCOMPARE(shownBy(w), typed);
        QCOMPARE(w->lblState->text(), QStringLiteral("New"));
        QVERIFY(w->cmdSave->isVisible() && w->cmdSave->isEnabled());
        QVERIFY(lockAvailable(w));
        QCOMPARE(bankText(*conn), stored);

        if (!typeFirst)
            QTest::keyClicks(w->txtQuestion, QStringLiteral("zzz unsaved"));
        QTest::keyClicks(w->txtA, QStringLiteral("one"));
        QTest::keyClicks(w->txtB, QStringLiteral("two"));
        QTest::keyClicks(w->txtAnswer, QStringLiteral("b"));
        click(w->cmdSave);

        QCOMPARE(testsupport::scalar(*conn, QStringLiteral("select count(*) from Questions")).toInt(), before + 1);
        QCOMPARE(testsupport::scalar(*conn, QStringLiteral(
                     "select Question || '|' || A || '|' || B || '|' || C || '|' || D || '|' || Answer || '|' || Chapter "
                     "from Questions order by rowid desc limit 1")),
                 QStringLiteral("zzz unsaved|one|two|||B|") + kChapter);
        // Every other row as it was: no copy of another question.
        QVERIFY(bankText(*conn).startsWith(stored + QLatin1Char('\n')));
        QCOMPARE(w->lblState->text(), QStringLiteral("Unlocked"));
        QVERIFY(w->cmdNext->isEnabled() && w->cmb1->isEnabled());
    }

    void newQuestionInAnEmptyChapter()
    {
        QVERIFY(conn->exec(QStringLiteral("delete from Questions where Chapter = 'Minerals' and QNUM <> '1'")));
        frmMain* w = openOn(QStringLiteral("Minerals"));
        unlock(w);
        toolkit::MessageLog::answer(true); // delete it
        toolkit::MessageLog::answer(true); // add some
        click(w->cmdDelete);
        QCOMPARE(w->lblState->text(), QStringLiteral("New"));
        QVERIFY(w->txtAnswer->isVisible());

        click(w->cmdNext);
        testsupport::settleTimers(w, 2); // Next clears the answer controls once it has finished
        QVERIFY(w->txtAnswer->isVisible());
        QCOMPARE(w->txtChapter->text(), QStringLiteral("Minerals"));
        QCOMPARE(w->txtLevel->text(), QStringLiteral("1"));

        QTest::keyClicks(w->txtQuestion, QStringLiteral("Which is softest?"));
        QTest::keyClicks(w->txtA, QStringLiteral("talc"));
        QTest::keyClicks(w->txtB, QStringLiteral("quartz"));
        QTest::keyClicks(w->txtC, QStringLiteral("topaz"));
        QTest::keyClicks(w->txtD, QStringLiteral("diamond"));
        QTest::keyClicks(w->txtAnswer, QStringLiteral("a"));
        toolkit::MessageLog::clear();
        click(w->cmdSave);
        QVERIFY(!toolkit::MessageLog::shown().contains(QStringLiteral("Please enter a letter answer in the answer box.")));
        QCOMPARE(testsupport::scalar(*conn, QStringLiteral(
                     "select group_concat(Question || '|' || A || '|' || B || '|' || C || '|' || D || '|' || Answer "
                     "|| '|' || QNUM, '/') from Questions where Chapter = 'Minerals'")),
                 QStringLiteral("Which is softest?|talc|quartz|topaz|diamond|A|1"));
        QCOMPARE(w->txtSet->text(), QStringLiteral("1"));
        QCOMPARE(w->lblState->text(), QStringLiteral("Unlocked"));
    }

    void lockEndsNewQuestion_data()
    {
        QTest::addColumn<bool>("emptyChapter");
        QTest::newRow("chapter with questions") << false;
        QTest::newRow("empty chapter") << true;
    }
    void lockEndsNewQuestion()
    {
        QFETCH(bool, emptyChapter);
        frmMain* w = nullptr;
        if (emptyChapter) {
            QVERIFY(conn->exec(QStringLiteral("delete from Questions where Chapter = 'Minerals'")));
            toolkit::MessageLog::answer(true); // add some
            w = testsupport::openQuestionWindowOn(QStringLiteral("Minerals"));
            w->showWindow();
        } else {
            w = openOn(kChapter);
            click(w->cmdNext);
            unlock(w);
            click(w->cmdNew);
        }
        QCOMPARE(w->lblState->text(), QStringLiteral("New"));
        const QString stored = bankText(*conn);
        QTest::keyClicks(w->txtQuestion, QStringLiteral("zzz never saved"));

        shortcut(w, Qt::Key_L);
        QCOMPARE(w->lblState->text(), QStringLiteral("Locked"));
        QVERIFY(!w->AddMode);
        QVERIFY(!w->txtQuestion->text().contains(QStringLiteral("zzz")));
        for (QWidget* button : {static_cast<QWidget*>(w->cmdFirst), static_cast<QWidget*>(w->cmdNext),
                                static_cast<QWidget*>(w->cmdLast), static_cast<QWidget*>(w->cmdExit),
                                static_cast<QWidget*>(w->cmb1), static_cast<QWidget*>(w->cmdSearch)})
            QVERIFY2(button->isEnabled() && button->isVisible(), qPrintable(button->objectName()));
        QVERIFY(w->QuestionsUnlockQuestions()->isVisible());
        QVERIFY(w->QuestionsDisplayLevel2QuestionsOnly()->isEnabled());
        QCOMPARE(bankText(*conn), stored);
        if (!emptyChapter) {
            QCOMPARE(w->txtSet->text(), QStringLiteral("2"));
            click(w->cmdNext);
            QCOMPARE(w->txtSet->text(), QStringLiteral("3"));
        }
    }

    // A chapter switch leaves the unlocked window unlocked, and "Lock Questions" at
    // hand: a new question whose chapter another program deleted meanwhile cannot
    // be saved, and Ctrl+L, or a click on the status label, drops it, leaving the
    // window free to move and to leave, the file as it was.
    void lockDropsANewQuestionAfterAChapterSwitch_data()
    {
        QTest::addColumn<bool>("byLabel");
        QTest::newRow("Ctrl+L") << false;
        QTest::newRow("click on the status label") << true;
    }
    void lockDropsANewQuestionAfterAChapterSwitch()
    {
        QFETCH(bool, byLabel);
        QVERIFY(conn->exec(QStringLiteral("insert into Chapters (Chapter) values ('Zed')")));
        frmMain* w = openOn(kChapter);
        QApplication::setActiveWindow(w);
        unlock(w);
        typeChapterKey(w, QStringLiteral("Zed"));
        QCOMPARE(w->lblState->text(), QStringLiteral("Unlocked"));
        QVERIFY(lockAvailable(w));
        const QString stored = bankText(*conn);

        click(w->cmdNew);
        QCOMPARE(w->lblState->text(), QStringLiteral("New"));
        QVERIFY(lockAvailable(w));
        QTest::keyClicks(w->txtQuestion, QStringLiteral("Which planet is red?"));
        QTest::keyClicks(w->txtB, QStringLiteral("Mars"));
        QTest::keyClicks(w->txtAnswer, QStringLiteral("b"));
        QVERIFY(conn->exec(QStringLiteral("delete from Chapters where Chapter = 'Zed'")));
        toolkit::MessageLog::clear();
        click(w->cmdSave);
        QCOMPARE(toolkit::MessageLog::shown().size(), 1);
        QVERIFY2(toolkit::MessageLog::last().endsWith(QStringLiteral("Lock Questions drops it.")),
                 qPrintable(toolkit::MessageLog::last()));
        QCOMPARE(w->lblState->text(), QStringLiteral("New"));
        QVERIFY(lockAvailable(w));

        if (byLabel)
            QTest::mouseClick(w->lblState, Qt::LeftButton);
        else
            shortcut(w, Qt::Key_L);
        QCOMPARE(w->lblState->text(), QStringLiteral("Locked"));
        QVERIFY(!w->AddMode);
        QVERIFY(!w->positionHeld());
        QVERIFY(!w->txtQuestion->text().contains(QLatin1String("planet")));
        for (QWidget* command : {static_cast<QWidget*>(w->cmdFirst), static_cast<QWidget*>(w->cmdLast),
                                 static_cast<QWidget*>(w->cmdExit), static_cast<QWidget*>(w->cmdSearch),
                                 static_cast<QWidget*>(w->cmb1)})
            QVERIFY2(command->isEnabled(), qPrintable(command->objectName()));
        QVERIFY(w->QuestionsUnlockQuestions()->isVisible());
        QVERIFY(!w->QuestionsLockQuestions()->isVisible());
        QCOMPARE(bankText(*conn), stored);
        QCOMPARE(questionsOutsideEveryChapter(*conn), 0);

        // The window leads on: back to a chapter of the file.
        typeChapterKey(w, kChapter);
        QVERIFY(w->rs && w->rs->position() >= 0);
        QCOMPARE(w->txtChapter->text(), kChapter);
    }

    // New always starts from empty fields: a new question dropped by Lock leaves
    // nothing of itself in the next one, also after the chapter box switched the
    // unlocked window to another chapter, and whether the lock keys were pressed in
    // the field being typed or in the window.
    void newStartsFromEmptyFields_data()
    {
        QTest::addColumn<bool>("switchFirst");
        QTest::addColumn<bool>("keysInTheField");
        QTest::newRow("Ctrl+L, Ctrl+U in the question field") << false << true;
        QTest::newRow("Ctrl+L, Ctrl+U in the window") << false << false;
        QTest::newRow("after a switch, Ctrl+L, Ctrl+U in the question field") << true << true;
        QTest::newRow("after a switch, Ctrl+L, Ctrl+U in the window") << true << false;
    }
    void newStartsFromEmptyFields()
    {
        QFETCH(bool, switchFirst);
        QFETCH(bool, keysInTheField);
        frmMain* w = openOn(kChapter);
        QApplication::setActiveWindow(w);
        unlock(w);
        if (switchFirst)
            typeChapterKey(w, QStringLiteral("Minerals"));
        const QString stored = bankText(*conn);
        click(w->cmdNew);
        QCOMPARE(w->lblState->text(), QStringLiteral("New"));
        QTest::mouseClick(w->txtQuestion->viewport(), Qt::LeftButton);
        QTest::keyClicks(w->txtQuestion, QStringLiteral("scratch words here"));
        QTest::keyClicks(w->txtNotes, QStringLiteral("scratch notes"));
        for (Qt::Key key : {Qt::Key_L, Qt::Key_U}) {
            if (keysInTheField)
                QTest::keyClick(w->txtQuestion, key, Qt::ControlModifier);
            else
                shortcut(w, key);
        }
        QCOMPARE(w->lblState->text(), QStringLiteral("Unlocked"));
        QCOMPARE(bankText(*conn), stored);
        QVERIFY(w->cmdNew->isEnabled());

        click(w->cmdNew);
        QCOMPARE(w->lblState->text(), QStringLiteral("New"));
        for (QTextEdit* field : {static_cast<QTextEdit*>(w->txtQuestion), static_cast<QTextEdit*>(w->txtA),
                                 static_cast<QTextEdit*>(w->txtB), static_cast<QTextEdit*>(w->txtC),
                                 static_cast<QTextEdit*>(w->txtD)})
            QVERIFY2(field->toPlainText().isEmpty(), qPrintable(field->objectName() + u'=' + field->toPlainText()));
        QVERIFY(!w->txtNotes->text().contains(QLatin1String("scratch")));
        QVERIFY(w->txtAnswer->text().isEmpty());
        QTest::mouseClick(w->txtQuestion->viewport(), Qt::LeftButton);
        QTest::keyClicks(w->txtQuestion, QStringLiteral("Which is second?"));
        QTest::keyClicks(w->txtA, QStringLiteral("first"));
        QTest::keyClicks(w->txtB, QStringLiteral("second"));
        QTest::keyClicks(w->txtAnswer, QStringLiteral("b"));
        click(w->cmdSave);
        QCOMPARE(testsupport::scalar(*conn, QStringLiteral(
                     "select Question || '|' || A || '|' || B || '|' || Answer || '|' || Memo from Questions "
                     "order by rowid desc limit 1")),
                 QStringLiteral("Which is second?|first|second|B|"));
        QVERIFY(bankText(*conn).startsWith(stored + QLatin1Char('\n')));
    }

    // ------------------------------------------------------------ no question on show

    // A window that shows no question (an empty chapter after Lock) has no row that
    // Update could write: unlocking it starts a new question, so that what is typed
    // can be saved, or dropped by Lock, and the window's own commands lead on either
    // way.
    void typingWithNoQuestionOnShow_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("empty chapter, saved") << true;
        QTest::newRow("empty chapter, dropped") << false;
    }
    void typingWithNoQuestionOnShow()
    {
        QFETCH(bool, save);
        QVERIFY(conn->exec(QStringLiteral("delete from Questions where Chapter = 'Minerals'")));
        toolkit::MessageLog::answer(true); // add some
        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("Minerals"));
        w->showWindow();
        QCOMPARE(w->lblState->text(), QStringLiteral("New"));
        shortcut(w, Qt::Key_L);
        QCOMPARE(w->lblState->text(), QStringLiteral("Locked"));
        const QString stored = bankText(*conn);
        const QString chapter = w->txtK->text();
        toolkit::MessageLog::clear();

        // Unlocking a window with nothing on show starts a new question.
        shortcut(w, Qt::Key_U);
        QCOMPARE(w->lblState->text(), QStringLiteral("New"));
        QTest::mouseClick(w->txtC->viewport(), Qt::LeftButton);
        QTest::keyClicks(w->txtC, QStringLiteral("typed"));
        QCOMPARE(w->txtC->text(), QStringLiteral("typed"));
        QVERIFY(w->cmdSave->isVisible() && w->cmdSave->isEnabled());
        QVERIFY(w->cmdSave2->isHidden());
        QVERIFY(!w->cmdExit->isEnabled());

        if (save) {
            QTest::keyClicks(w->txtQuestion, QStringLiteral("Which one?"));
            QTest::keyClicks(w->txtAnswer, QStringLiteral("c"));
            click(w->cmdSave);
            QCOMPARE(testsupport::scalar(*conn, QStringLiteral(
                         "select Question || '|' || C || '|' || Answer from Questions where rowid = "
                         "(select max(rowid) from Questions) and Chapter = ?"), {chapter}),
                     QStringLiteral("Which one?|typed|C"));
            QCOMPARE(w->lblState->text(), QStringLiteral("Unlocked"));
            QCOMPARE(w->txtC->text(), QStringLiteral("typed"));
        } else {
            shortcut(w, Qt::Key_L);
            QCOMPARE(w->lblState->text(), QStringLiteral("Locked"));
            QVERIFY(w->txtC->text().isEmpty());
            QCOMPARE(bankText(*conn), stored);
        }
        // Nothing is held any more: the window's own commands lead on.
        QVERIFY(!w->positionHeld());
        for (QWidget* command : {static_cast<QWidget*>(w->cmdFirst), static_cast<QWidget*>(w->cmdLast),
                                 static_cast<QWidget*>(w->cmdExit), static_cast<QWidget*>(w->cmdSearch),
                                 static_cast<QWidget*>(w->cmb1)})
            QVERIFY2(command->isEnabled(), qPrintable(command->objectName()));
        QVERIFY(w->cmdNext->isVisible());
        QVERIFY(w->QuestionsDisplayLevel2QuestionsOnly()->isEnabled());
        QVERIFY2(toolkit::MessageLog::shown().isEmpty(), qPrintable(toolkit::MessageLog::shown().join(u'/')));
    }

    // The teach window stays open while the question window switches, by a typed
    // chapter name that names no chapter, to an empty set. Its Save presses Update
    // for a question that is no longer on show: that is said, nothing is written,
    // and nothing is held, so that the window's own commands lead on.
    void teachSaveWithNoQuestionOnShow()
    {
        frmMain* w = openOn(kChapter);
        unlock(w);
        click(w->cmdTeach);
        QVERIFY(frmTeach::isOpen());
        frmTeach* teach = frmTeach::openInstance();
        const QString stored = bankText(*conn);

        QTest::mouseClick(w->cmb1->lineEdit(), Qt::LeftButton);
        w->cmb1->lineEdit()->selectAll();
        QTest::keyClicks(w->cmb1->lineEdit(), QStringLiteral("No such chapter"));
        QTest::keyClick(w->cmb1->lineEdit(), Qt::Key_Return);
        QCOMPARE(w->txtK->text(), QStringLiteral("No such chapter"));
        QVERIFY(!w->rs || w->rs->position() < 0);
        QCOMPARE(w->lblState->text(), QStringLiteral("Unlocked"));
        toolkit::MessageLog::clear();

        QTest::keyClicks(teach->txtTeach, QStringLiteral(" typed"));
        click(teach->cmdSave);
        QCOMPARE(toolkit::MessageLog::shown(),
                 QStringList{QStringLiteral("No question is on show, so there is nothing to update.  Please "
                                            "choose New to add a question.")});
        QCOMPARE(bankText(*conn), stored);
        QVERIFY(!w->positionHeld());
        QVERIFY(!w->cmdSave2->isEnabled());
        for (QWidget* command : {static_cast<QWidget*>(w->cmdFirst), static_cast<QWidget*>(w->cmdLast),
                                 static_cast<QWidget*>(w->cmdExit), static_cast<QWidget*>(w->cmdSearch),
                                 static_cast<QWidget*>(w->cmb1), static_cast<QWidget*>(w->cmdNew)})
            QVERIFY2(command->isEnabled(), qPrintable(command->objectName()));
        QVERIFY(w->cmdNext->isVisible());
        QVERIFY(w->QuestionsDisplayLevel2QuestionsOnly()->isEnabled());

        // The chapter box leads back to a chapter with questions.
        w->cmb1->lineEdit()->selectAll();
        QTest::keyClicks(w->cmb1->lineEdit(), kChapter);
        QTest::keyClick(w->cmb1->lineEdit(), Qt::Key_Return);
        QVERIFY(w->rs && w->rs->position() >= 0);
        QCOMPARE(w->txtChapter->text(), kChapter);
    }

    // ------------------------------------------------------------ a key of no chapter

    // A question is stored only under a chapter the Chapters table holds. With a
    // key typed into the chapter box that names none (or an emptied box) the set is
    // empty; Unlock, New and the first key typed then say so and leave the window
    // locked and free to move, and nothing is written. A key that is a chapter in
    // other letters is that chapter.
    void editingNeedsAChapterOfTheTable_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("road");      // "Unlock" on the key; "New" or "type" after unlocking first
        QTest::addColumn<QString>("storedAs");  // the chapter a new question goes into; empty: refused
        const QString nowhere = QStringLiteral("There is no chapter named Zzz Nowhere.  Please choose a chapter "
                                               "from the list.");
        QTest::newRow("name of no chapter, Unlock") << "Zzz Nowhere" << "Unlock" << "";
        QTest::newRow("emptied box, Unlock") << "" << "Unlock" << "";
        QTest::newRow("name of no chapter, New") << "Zzz Nowhere" << "New" << "";
        QTest::newRow("name of no chapter, typing") << "Zzz Nowhere" << "type" << "";
        QTest::newRow("emptied box, New") << "" << "New" << "";
        // The window opened on the key as the table of contents hands it over (the
        // chapter box completes a typed name to the chapter's own letters).
        QTest::newRow("a chapter in small letters, Unlock") << "minerals" << "Unlock" << "Minerals";
    }
    void editingNeedsAChapterOfTheTable()
    {
        QFETCH(QString, key);
        QFETCH(QString, road);
        QFETCH(QString, storedAs);
        const bool chapterOfOtherLetters = !storedAs.isEmpty() && storedAs != key;
        frmMain* w = openOn(chapterOfOtherLetters ? key : kChapter);
        const QString stored = bankText(*conn);
        if (road != QLatin1String("Unlock"))
            unlock(w);
        if (!chapterOfOtherLetters)
            typeChapterKey(w, key);
        QCOMPARE(w->txtK->text(), key);
        toolkit::MessageLog::clear();

        if (road == QLatin1String("Unlock"))
            shortcut(w, Qt::Key_U);
        else if (road == QLatin1String("New"))
            click(w->cmdNew);
        else
            QTest::keyClicks(w->txtQuestion, QStringLiteral("Which rock?"));

        if (storedAs.isEmpty()) {
            QCOMPARE(toolkit::MessageLog::shown(),
                     QStringList{key.isEmpty() ? QStringLiteral("No chapter is chosen.  Please choose a chapter from "
                                                                "the list.")
                                               : QStringLiteral("There is no chapter named ") + key
                                                     + QStringLiteral(".  Please choose a chapter from the list.")});
            QCOMPARE(w->lblState->text(), QStringLiteral("Locked"));
            QVERIFY(!w->positionHeld());
            for (QWidget* command : {static_cast<QWidget*>(w->cmdFirst), static_cast<QWidget*>(w->cmdLast),
                                     static_cast<QWidget*>(w->cmdExit), static_cast<QWidget*>(w->cmb1)})
                QVERIFY2(command->isEnabled(), qPrintable(command->objectName()));
            // Whatever the student goes on to do, nothing is stored.
            QTest::keyClicks(w->txtQuestion, QStringLiteral("Which rock?"));
            QTest::keyClicks(w->txtAnswer, QStringLiteral("b"));
            click(w->cmdSave);
            QCOMPARE(bankText(*conn), stored);
            return;
        }

        QCOMPARE(w->lblState->text(), QStringLiteral("Unlocked"));
        click(w->cmdNew);
        QTest::keyClicks(w->txtQuestion, QStringLiteral("Which rock?"));
        QTest::keyClicks(w->txtB, QStringLiteral("granite"));
        QTest::keyClicks(w->txtAnswer, QStringLiteral("b"));
        click(w->cmdSave);
        QCOMPARE(testsupport::scalar(*conn, QStringLiteral("select Chapter from Questions where Question = ?"),
                                     {QStringLiteral("Which rock?")}),
                 storedAs);
        QCOMPARE(questionsOutsideEveryChapter(*conn), 0);
    }

    // ------------------------------------------------------------ menu keys

    // After a chapter is picked in the chapter box the focus stays in its line; the
    // menus' keys still do their commands there, also a key the line would keep for
    // its own editing (as it keeps Ctrl+U and Ctrl+E with the X11 bindings). A menu
    // key whose item is not available edits nothing. Ctrl+A, which two items share
    // and the standard one holds, stays the line's: it selects the line's text.
    void menuKeysFromTheChapterBox()
    {
        frmMain* w = openOn(kChapter);
        QApplication::setActiveWindow(w);
        typeChapterKey(w, QStringLiteral("Minerals"));
        w->cmb1->setFocus();
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->cmb1));
        new X11LineKeys(w->cmb1, w->cmb1->lineEdit());
        toolkit::MessageLog::clear();

        QTest::keyClick(w->cmb1, Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(w->lblState->text(), QStringLiteral("Unlocked"));
        QCOMPARE(w->cmb1->currentText(), QStringLiteral("Minerals"));
        // "Unlock Questions" is hidden now: the key does nothing, and still is no
        // editing of the line.
        QTest::keyClick(w->cmb1, Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(w->lblState->text(), QStringLiteral("Unlocked"));
        QCOMPARE(w->cmb1->currentText(), QStringLiteral("Minerals"));
        QCOMPARE(w->txtK->text(), QStringLiteral("Minerals"));

        QTest::keyClick(w->cmb1, Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(w->lblState->text(), QStringLiteral("Locked"));
        // The Elephant drill of the whole bank, not the end of the line.
        const db::RecordSetPtr chapterSet = w->rs;
        QTest::keyClick(w->cmb1, Qt::Key_E, Qt::ControlModifier);
        QVERIFY(w->rs != chapterSet);
        QVERIFY(toolkit::MessageLog::shown().isEmpty());

        w->cmb1->setFocus();
        w->cmb1->lineEdit()->setCursorPosition(0);
        QTest::keyClick(w->cmb1, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(w->cmb1->lineEdit()->selectedText(), w->cmb1->currentText());
        QVERIFY(!frmInput::isOpen());
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
    }

    // ------------------------------------------------------------ keys that type nothing

    // A key that types nothing is no edit: a modifier or lock key pressed by itself
    // (X11 reports it as a key of its own), copying and selecting all leave the
    // unlocked question free to leave, in the spell-checking fields as in the plain
    // ones, and the key still does its work in the field. A key that changes the
    // text (pasting, cutting) holds the question as typing does, and so does an
    // arrow, which the fields take as typed.
    void keyThatTypesNothingIsNoEdit_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("holds");
        QTest::addColumn<int>("keysym"); // a key the platform knows by its keysym alone (the key is 0)
        const Qt::KeyboardModifiers none = Qt::NoModifier;
        const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
        const QList<std::pair<const char*, Qt::Key>> alone{
            {"Control", Qt::Key_Control}, {"Shift", Qt::Key_Shift},         {"Alt", Qt::Key_Alt},
            {"Meta", Qt::Key_Meta},       {"AltGr", Qt::Key_AltGr},         {"Caps Lock", Qt::Key_CapsLock},
            {"Num Lock", Qt::Key_NumLock}, {"Scroll Lock", Qt::Key_ScrollLock}, {"Super", Qt::Key_Super_L},
            {"Hyper", Qt::Key_Hyper_R},   {"Mode_switch", Qt::Key_Mode_switch}};
        for (const auto& [name, key] : alone)
            QTest::addRow("question: %s alone", name) << "txtQuestion" << int(key) << none << false << 0;
        QTest::newRow("question: Ctrl+C") << "txtQuestion" << int(Qt::Key_C) << ctrl << false << 0;
        QTest::newRow("question: Ctrl+A") << "txtQuestion" << int(Qt::Key_A) << ctrl << false << 0;
        QTest::newRow("question: Ctrl+V") << "txtQuestion" << int(Qt::Key_V) << ctrl << true << 0;
        QTest::newRow("question: Ctrl+X") << "txtQuestion" << int(Qt::Key_X) << ctrl << true << 0;
        QTest::newRow("question: Shift+Right") << "txtQuestion" << int(Qt::Key_Right)
                                               << Qt::KeyboardModifiers(Qt::ShiftModifier) << true << 0;
        QTest::newRow("answer: Control alone") << "txtAnswer" << int(Qt::Key_Control) << none << false << 0;
        QTest::newRow("answer: Shift alone") << "txtAnswer" << int(Qt::Key_Shift) << none << false << 0;
        QTest::newRow("answer: Ctrl+C") << "txtAnswer" << int(Qt::Key_C) << ctrl << false << 0;
        QTest::newRow("answer: Ctrl+V") << "txtAnswer" << int(Qt::Key_V) << ctrl << true << 0;
        QTest::newRow("level: Alt alone") << "txtLevel" << int(Qt::Key_Alt) << none << false << 0;
        QTest::newRow("level: Ctrl+A") << "txtLevel" << int(Qt::Key_A) << ctrl << false << 0;
        QTest::newRow("level: Ctrl+V") << "txtLevel" << int(Qt::Key_V) << ctrl << true << 0;
        // Keys that switch the keyboard's layout or its level: X11 reports them by
        // their keysym, with no key code of Qt's and no text.
        const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
        QTest::newRow("question: ISO_Next_Group") << "txtQuestion" << 0 << none << false << 0xfe08;
        QTest::newRow("question: ISO_Next_Group after Shift") << "txtQuestion" << 0 << shift << false << 0xfe08;
        QTest::newRow("question: ISO_Prev_Group") << "txtQuestion" << 0 << none << false << 0xfe0a;
        QTest::newRow("question: ISO_Level5_Shift") << "txtQuestion" << 0 << none << false << 0xfe11;
        QTest::newRow("answer: ISO_Last_Group_Lock") << "txtAnswer" << 0 << none << false << 0xfe0f;
        QTest::newRow("level: ISO_Next_Group") << "txtLevel" << 0 << none << false << 0xfe08;
    }
    void keyThatTypesNothingIsNoEdit()
    {
        QFETCH(QString, field);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, holds);
        QFETCH(int, keysym);
        frmMain* w = openOn(kChapter);
        QApplication::setActiveWindow(w);
        unlock(w);
        auto* target = w->findChild<QWidget*>(field);
        QVERIFY(target);
        auto* area = qobject_cast<QTextEdit*>(target);
        auto* line = qobject_cast<QLineEdit*>(target);
        QTest::mouseClick(area ? area->viewport() : target, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), target);
        const auto text = [&] { return area ? area->toPlainText() : line->text(); };
        // Everything chosen, the clipboard holding something else: what Copy, Cut
        // and Paste do shows.
        area ? area->selectAll() : line->selectAll();
        const QString before = text();
        QVERIFY(!before.isEmpty());
        QGuiApplication::clipboard()->setText(QStringLiteral("2"));

        if (keysym) {
            for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                QKeyEvent event(type, key, modifiers, 0x5e, quint32(keysym), 0, QString());
                QApplication::sendEvent(target, &event);
            }
        } else if (modifiers == Qt::NoModifier)
            // A modifier by itself, with no text, as X11 sends it (Qt's table of
            // key texts knows not all of them).
            QTest::sendKeyEvent(QTest::Click, target, Qt::Key(key), QString(), modifiers);
        else
            QTest::keyClick(target, Qt::Key(key), modifiers);

        QCOMPARE(w->cmdSave2->isVisible(), holds);
        QCOMPARE(w->cmdExit->isEnabled(), !holds);
        QCOMPARE(w->cmdFirst->isEnabled(), !holds);
        QCOMPARE(w->cmb1->isEnabled(), !holds);
        QCOMPARE(w->positionHeld(), holds);
        QCOMPARE(w->lblState->text(), QStringLiteral("Unlocked"));
        if (key == Qt::Key_C)
            QCOMPARE(QGuiApplication::clipboard()->text(), before);
        if (key == Qt::Key_V)
            QCOMPARE(text(), QStringLiteral("2"));
        else if (key == Qt::Key_X)
            QVERIFY(text().isEmpty());
        else
            QCOMPARE(text(), before);
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
    }

    // The level field edited with the mouse alone (the middle button's paste, the
    // items of its own menu) gets the check a key's release gives: a level the check
    // refuses is said and becomes "1", so that Update never writes it; a level it
    // lets through is written as edited.
    void levelEditedByTheMouse_data()
    {
        QTest::addColumn<QString>("edit");    // "middle", "drop", or the caption of an item of the field's menu
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("stored");
        const QString range = QStringLiteral("You must enter a level of either 1 or 2.");
        const QString none = QStringLiteral("You must enter either 1 or 2");
        QTest::newRow("middle-click paste of 2 into 1") << "middle" << "2" << range << "1";
        QTest::newRow("2 dropped into 1") << "drop" << "2" << range << "1";
        QTest::newRow("menu: Paste 7 over 1") << "Paste" << "7" << range << "1";
        QTest::newRow("menu: Paste x over 1") << "Paste" << "x" << none << "1";
        QTest::newRow("menu: Cut") << "Cut" << "" << none << "1";
        QTest::newRow("menu: Delete") << "Delete" << "" << none << "1";
        QTest::newRow("menu: Paste 2 over 1") << "Paste" << "2" << "" << "2";
    }
    void levelEditedByTheMouse()
    {
        QFETCH(QString, edit);
        QFETCH(QString, clipboard);
        QFETCH(QString, message);
        QFETCH(QString, stored);
        frmMain* w = openOn(kChapter);
        QApplication::setActiveWindow(w);
        unlock(w);
        const qint64 row = w->rs->rowid();
        const QString level = QStringLiteral("select FF from Questions where rowid = ?");
        QCOMPARE(testsupport::scalar(*conn, level, {row}), QStringLiteral("1"));
        QCOMPARE(w->txtLevel->text(), QStringLiteral("1"));
        QLineEdit* field = w->txtLevel;
        const QPoint at = field->mapTo(w, QPoint(4, field->height() / 2));
        toolkit::MessageLog::clear();

        if (edit == QLatin1String("middle")) {
            // The desktop's selection, which the offscreen platform has not.
            if (!QGuiApplication::clipboard()->supportsSelection())
                QSKIP("The platform has no selection to paste with the middle button.");
            QGuiApplication::clipboard()->setText(clipboard, QClipboard::Selection);
            QTest::mouseClick(w->windowHandle(), Qt::MiddleButton, {}, at);
        } else if (edit == QLatin1String("drop")) {
            // Dragged from another field and dropped in front of the level.
            QMimeData dragged;
            dragged.setText(clipboard);
            const QPoint front(2, field->height() / 2);
            QDragEnterEvent enter(front, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(field, &enter);
            QDragMoveEvent move(front, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(field, &move);
            QDropEvent drop(QPointF(front), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(field, &drop);
        } else {
            if (!clipboard.isEmpty())
                QGuiApplication::clipboard()->setText(clipboard);
            // The student chooses the whole level, then the item of the field's menu.
            QTest::mouseDClick(field, Qt::LeftButton, {}, QPoint(4, field->height() / 2));
            QCOMPARE(field->selectedText(), QStringLiteral("1"));
            bool chosen = false;
            QTimer::singleShot(0, field, [&] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (!menu)
                    return;
                for (QAction* item : menu->actions())
                    if (item->text().remove(u'&').section(u'\t', 0, 0) == edit && item->isEnabled()) {
                        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
                        chosen = true;
                        return;
                    }
                menu->close();
            });
            QTest::mouseClick(w->windowHandle(), Qt::RightButton, {}, at);
            QVERIFY(chosen);
        }

        QCOMPARE(toolkit::MessageLog::shown(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(w->txtLevel->text(), stored);
        // The edit holds the question, as a key does; Update writes the level shown.
        QVERIFY(w->cmdSave2->isVisible() && w->cmdSave2->isEnabled());
        click(w->cmdSave2);
        QCOMPARE(testsupport::scalar(*conn, level, {row}), stored);
        QVERIFY(w->cmdExit->isEnabled());
    }

    // A menu key pressed in a field of the unlocked question does the menu's
    // command: pressing its Control first is no edit that would make the command
    // unavailable. Lock after an Update locks and leaves the question free.
    void menuKeyFromAFieldRunsItsCommand_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Ctrl+R: random test of the chapter") << int(Qt::Key_R);
        QTest::newRow("Ctrl+M: random test of several chapters") << int(Qt::Key_M);
        QTest::newRow("Ctrl+I: incorrectly answered drill") << int(Qt::Key_I);
        QTest::newRow("Ctrl+E: Elephant drill") << int(Qt::Key_E);
        QTest::newRow("Ctrl+L after an Update") << int(Qt::Key_L);
    }
    void menuKeyFromAFieldRunsItsCommand()
    {
        QFETCH(int, key);
        frmMain* w = openOn(kChapter);
        QApplication::setActiveWindow(w);
        unlock(w);
        QTest::mouseClick(w->txtQuestion->viewport(), Qt::LeftButton);
        if (key == Qt::Key_L) {
            QTest::keyClick(w->txtQuestion, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(w->txtQuestion, QStringLiteral(" again"));
            click(w->cmdSave2);
            QVERIFY(w->cmdExit->isEnabled() && !w->positionHeld());
            QTest::mouseClick(w->txtQuestion->viewport(), Qt::LeftButton);
        }
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w->txtQuestion));
        const db::RecordSetPtr set = w->rs;
        const QString shown = w->txtQuestion->text();
        toolkit::MessageLog::clear();

        QTest::keyClick(w->txtQuestion, Qt::Key(key), Qt::ControlModifier);

        switch (key) {
        case Qt::Key_R:
            QVERIFY(frmInput::isOpen());
            break;
        case Qt::Key_M:
            QVERIFY(!w->canChapters->isHidden());
            break;
        case Qt::Key_L:
            QCOMPARE(w->lblState->text(), QStringLiteral("Locked"));
            QVERIFY(w->cmdSave2->isHidden());
            break;
        default:
            QVERIFY(w->rs != set);
            break;
        }
        QVERIFY(w->cmdExit->isEnabled());
        QVERIFY(w->cmdFirst->isEnabled());
        QVERIFY(!w->positionHeld());
        if (key == Qt::Key_R || key == Qt::Key_M || key == Qt::Key_L)
            QCOMPARE(w->txtQuestion->text(), shown);
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
    }

    // ------------------------------------------------------------ quitting

    // Ending the program while a change is pending, or a new question is being
    // typed, asks first: No changes nothing, Yes ends the program. Lock while a
    // change is pending writes nothing and keeps the typed text and the hold.
    void quitAsksWhileAChangeIsPending_data()
    {
        QTest::addColumn<QString>("typing");   // "change", "new", "" for nothing
        QTest::addColumn<bool>("lockFirst");
        QTest::addColumn<QString>("way");      // "Ctrl+Q", "Exit" or "close box" of the contents
        QTest::addColumn<bool>("yes");
        QTest::newRow("pending change, Ctrl+Q, No") << "change" << false << "Ctrl+Q" << false;
        QTest::newRow("pending change, Ctrl+Q, Yes") << "change" << false << "Ctrl+Q" << true;
        QTest::newRow("pending change, locked, Ctrl+Q, No") << "change" << true << "Ctrl+Q" << false;
        QTest::newRow("new question, Ctrl+Q, No") << "new" << false << "Ctrl+Q" << false;
        QTest::newRow("pending change, contents Exit, No") << "change" << false << "Exit" << false;
        QTest::newRow("pending change, contents Exit, Yes") << "change" << false << "Exit" << true;
        QTest::newRow("nothing pending, Ctrl+Q") << "" << false << "Ctrl+Q" << true;
        QTest::newRow("nothing pending, contents Exit") << "" << false << "Exit" << true;
        // The title bar's close box of the contents (the window manager's close) is
        // its Exit: the program ends, and a pending change asks first.
        QTest::newRow("pending change, contents close box, No") << "change" << false << "close box" << false;
        QTest::newRow("pending change, contents close box, Yes") << "change" << false << "close box" << true;
        QTest::newRow("new question, contents close box, No") << "new" << false << "close box" << false;
        QTest::newRow("nothing pending, contents close box") << "" << false << "close box" << true;
    }
    void quitAsksWhileAChangeIsPending()
    {
        QFETCH(QString, typing);
        QFETCH(bool, lockFirst);
        QFETCH(QString, way);
        QFETCH(bool, yes);
        const bool fromContents = way != QLatin1String("Ctrl+Q");
        frmContents* contents = fromContents ? frmContents::ref() : nullptr;
        frmMain* w = openOn(kChapter);
        const QString stored = bankText(*conn);
        unlock(w);
        if (typing == QLatin1String("change")) {
            QTest::mouseClick(w->txtC->viewport(), Qt::LeftButton);
            QTest::keyClick(w->txtC, Qt::Key_End, Qt::ControlModifier);
            QTest::keyClicks(w->txtC, QStringLiteral(" PENDING"));
            QVERIFY(w->cmdSave2->isVisible());
        } else if (typing == QLatin1String("new")) {
            click(w->cmdNew);
            QTest::keyClicks(w->txtQuestion, QStringLiteral("PENDING"));
        }
        if (lockFirst) {
            shortcut(w, Qt::Key_L);
            QCOMPARE(w->lblState->text(), QStringLiteral("Locked"));
            QVERIFY(w->txtC->text().endsWith(QStringLiteral(" PENDING")));
            QVERIFY(!w->cmdExit->isEnabled() && w->positionHeld());
            QCOMPARE(bankText(*conn), stored);
        }
        const QString shownBefore = w->txtQuestion->text() + w->txtC->text();
        const bool asks = !typing.isEmpty();
        testsupport::resetQuits();
        toolkit::MessageLog::clear();
        if (asks)
            toolkit::MessageLog::answer(yes);

        if (way == QLatin1String("close box")) {
            contents->showWindow();
            QCloseEvent close;
            QApplication::sendEvent(contents, &close);
            // The window is not simply gone: the program ends, or, refused, goes on
            // with the window still there to go on from.
            QVERIFY(!close.isAccepted());
            QVERIFY(frmContents::isOpen() && contents->isVisible());
        } else if (fromContents) {
            contents->showWindow();
            click(contents->cmdExit);
        } else {
            shortcut(w, Qt::Key_Q);
        }

        QCOMPARE(toolkit::MessageLog::shown(),
                 asks ? QStringList{QStringLiteral("The question you are editing has changes that are not saved. "
                                                   "Quit without saving them?")}
                      : QStringList());
        QCOMPARE(testsupport::quitRequests(), yes ? 1 : 0);
        QCOMPARE(bankText(*conn), stored);
        if (!yes) {
            QVERIFY(frmMain::isOpen());
            QCOMPARE(w->txtQuestion->text() + w->txtC->text(), shownBefore);
            QVERIFY(w->positionHeld());
        }
    }
};

QTEST_MAIN(TestEditorPending)
#include "test_editor_pending.moc"
