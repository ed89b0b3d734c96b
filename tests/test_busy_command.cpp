// A command of the student's while another program holds the question file (the
// sqlite3 shell inside BEGIN EXCLUSIVE): it waits for the file once in all, however
// many statements it runs and on however many connections, then says that it could
// not store; what it could not store stays on screen as it was typed, so that the
// same click stores it once the file is free.
#include "contents/frmcontents.h"
#include "database/busywait.h"
#include "database/connection.h"
#include "question_window/frmmain.h"
#include "otherprogram.h"
#include "testsupport.h"
#include "toolkit/dialogs.h"
#include "toolkit/window.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

#include <sqlite3.h>

#include <memory>
#include <optional>

namespace {

using testsupport::clickRow;
using testsupport::OtherProgram;

const QString kChapter = QStringLiteral("The Earth in Space");
// A chapter of the student's own: one that may be renamed.
const QString kOwnChapter = QStringLiteral("Field Notes");

void click(QWidget* widget)
{
    QTest::mouseClick(widget, Qt::LeftButton);
}

// Types the text into the field as the student's keys do, after emptying it.
void type(QWidget* field, const QString& text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// No wait of a command may come near two waits for the file; generous, as the
// machine running the tests may be busy.
constexpr qint64 kAtMostMs = qint64(db::busywait::kWaitMs) * 16 / 10;
// A command that is refused has waited the whole wait first.
constexpr qint64 kAtLeastMs = qint64(db::busywait::kWaitMs) * 9 / 10;

int chaptersNamed(db::Connection& conn, const QString& name)
{
    return testsupport::scalar(conn, QStringLiteral("select count(*) from Chapters where Chapter = ?"), {name})
        .toInt();
}

} // namespace

class TestBusyCommand : public testsupport::BusyFileTest {
    Q_OBJECT
private slots:
    // A change typed into the question window, the file held by another program:
    // Update, and Ctrl+Q with the program's end, each wait once for the file (not
    // once per statement) and say what could not be saved; Update keeps the change
    // on screen and stores it once the file is free.
    void oneCommandWaitsOnce_data()
    {
        QTest::addColumn<bool>("quit");
        QTest::newRow("Update") << false;
        QTest::newRow("Ctrl+Q, Quit without saving: Yes") << true;
    }
    void oneCommandWaitsOnce()
    {
        QFETCH(bool, quit);
        std::shared_ptr<db::Connection> conn = testsupport::openDatabase(*app);
        frmContents* contents = openContents();
        QVERIFY(contents);
        clickRow(contents->List1, kChapter);
        click(contents->cmdLoadChapter);
        frmMain* w = frmMain::openInstance();
        QVERIFY(w && w->isVisible());
        QApplication::setActiveWindow(w);
        QTest::keyClick(w, Qt::Key_U, Qt::ControlModifier);
        QCOMPARE(w->lblState->text(), QStringLiteral("Unlocked"));
        const qint64 row = w->rs->rowid();
        const QString storedC =
            testsupport::scalar(*conn, QStringLiteral("select C from Questions where rowid = ?"), {row});
        QTest::keyClick(w->txtC, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(w->txtC, QStringLiteral(" PENDING"));
        // A position answered, so that the end has markers to clear.
        QVERIFY(conn->exec(QStringLiteral("update Mark set XX='X' where ID = 1")));
        toolkit::MessageLog::clear();

        OtherProgram other(app->file(QStringLiteral("QRT7B.rsd")));
        QVERIFY(other.take());
        QElapsedTimer clock;
        std::optional<qint64> said;
        toolkit::MessageLog::whileShown([&](const QString& text) {
            if (!said && text.contains(QLatin1String("could not be")))
                said = clock.elapsed();
        });
        if (quit)
            toolkit::MessageLog::answer(true);   // quit without saving the change
        clock.start();
        if (quit) {
            QTest::keyClick(w, Qt::Key_Q, Qt::ControlModifier);
            QCOMPARE(testsupport::quitRequests(), 1);
            // The program's end, as it follows the quit request: the windows close.
            toolkit::Window::destroyAll();
        } else {
            click(w->cmdSave2);
        }
        const qint64 ended = clock.elapsed();

        const QStringList shown = toolkit::MessageLog::shown();
        QVERIFY2(said.has_value(), qPrintable(shown.join(QLatin1Char('|'))));
        QVERIFY2(*said >= kAtLeastMs && *said < kAtMostMs, qPrintable(QString::number(*said)));
        QVERIFY2(ended < kAtMostMs, qPrintable(QString::number(ended)));
        const QString refusal = quit ? QStringLiteral("The position markers could not be cleared")
                                     : QStringLiteral("The question could not be saved");
        QCOMPARE(shown.filter(QLatin1String("could not be")).size(), 1);
        QVERIFY(shown.last().startsWith(refusal));
        if (quit)
            return;

        // Nothing stored, the change still on screen and still to be updated.
        QVERIFY(frmMain::openInstance() == w && w->isVisible());
        QVERIFY(w->txtC->text().endsWith(QStringLiteral(" PENDING")));
        QVERIFY(w->cmdSave2->isVisible() && w->cmdSave2->isEnabled());
        other.letGo();
        QCOMPARE(testsupport::scalar(*conn, QStringLiteral("select C from Questions where rowid = ?"), {row}),
                 storedC);

        // The same click once the file is free: stored, and the next command waits
        // afresh rather than giving up at once.
        toolkit::MessageLog::clear();
        click(w->cmdSave2);
        QCOMPARE(toolkit::MessageLog::shown(), QStringList());
        QCOMPARE(testsupport::scalar(*conn, QStringLiteral("select C from Questions where rowid = ?"), {row}),
                 storedC + QStringLiteral(" PENDING"));
    }

    // Save of a new chapter and Commit of a rename, refused while another program
    // holds the file: said, the typed name still in its field and the group still in
    // its mode, nothing stored; once the file is free the same click stores it.
    void aRefusedChapterCommandKeepsItsName_data()
    {
        QTest::addColumn<bool>("rename");
        QTest::addColumn<bool>("atTheWrite");   // the file taken only as the change begins
        QTest::newRow("Save, file held") << false << false;
        QTest::newRow("Save, refused as it is written") << false << true;
        QTest::newRow("Rename, file held") << true << false;
        QTest::newRow("Rename, refused as it is written") << true << true;
    }
    void aRefusedChapterCommandKeepsItsName()
    {
        QFETCH(bool, rename);
        QFETCH(bool, atTheWrite);
        std::shared_ptr<db::Connection> conn = testsupport::openDatabase(*app);
        QVERIFY(conn->exec(QStringLiteral("insert into Chapters (Chapter) values (?)"), {kOwnChapter}));
        frmContents* contents = openContents();
        QVERIFY(contents);
        const QString typed = QStringLiteral("Tide Pools");

        // The mode as the student enters it, the name typed with the keys.
        if (rename) {
            clickRow(contents->List1, kOwnChapter);
            click(contents->cmdInput);
            QCOMPARE(contents->lblSelect->text(), QStringLiteral("Rename"));
            type(contents->txtRename, typed);
        } else {
            click(contents->cmdNew);
            type(contents->txtNewChapter, typed);
        }
        QPushButton* button = rename ? contents->cmdRename : contents->cmdSave;
        QLineEdit* field = rename ? contents->txtRename : contents->txtNewChapter;
        const auto inMode = [&] {
            if (rename)
                return contents->lblSelect->text() == QLatin1String("Rename") && field->isVisible()
                    && button->isVisible() && button->isEnabled() && !contents->cmdInput->isEnabled()
                    && !contents->cmdMerge->isEnabled();
            return field->isEnabled() && button->isEnabled() && !contents->cmdNew->isEnabled();
        };
        QVERIFY(inMode());
        QCOMPARE(field->text(), typed);
        const QStringList listed = [&] {
            QStringList rows;
            for (int i = 0; i < contents->List1->count(); ++i)
                rows << contents->List1->item(i)->text();
            return rows;
        }();
        toolkit::MessageLog::clear();

        {
            OtherProgram other(app->file(QStringLiteral("QRT7B.rsd")));
            std::unique_ptr<testsupport::FileTaker> taker;
            // Taken at the first statement of the change: the rename's look-up of
            // the chapter's questions, the new chapter's row.
            const QString takenAt = rename ? QStringLiteral("SELECT DISTINCT Chapter") : QStringLiteral("INSERT");
            if (atTheWrite)
                taker = std::make_unique<testsupport::FileTaker>(*app, contents->QRT7B, takenAt, true);
            else
                QVERIFY(other.take());
            if (rename)
                toolkit::MessageLog::answer(true);   // really rename
            click(button);
            if (taker)
                QVERIFY(taker->took());
            const QStringList shown = toolkit::MessageLog::shown();
            QCOMPARE(shown.filter(QLatin1String("could not be")).size(), 1);
            QVERIFY2(shown.last().contains(QLatin1String("could not be")), qPrintable(shown.join(QLatin1Char('|'))));
            QCOMPARE(toolkit::MessageLog::pendingAnswers(), 0);

            // Refused: the name as typed, the group in its mode, the list as it was.
            QCOMPARE(field->text(), typed);
            QVERIFY(inMode());
            QCOMPARE(contents->List1->count(), listed.size());
        }
        QCOMPARE(chaptersNamed(*conn, typed), 0);
        QCOMPARE(chaptersNamed(*conn, kOwnChapter), 1);

        // The file free again, the same click.
        toolkit::MessageLog::clear();
        if (rename)
            toolkit::MessageLog::answer(true);
        click(button);
        QCOMPARE(toolkit::MessageLog::pendingAnswers(), 0);
        QCOMPARE(toolkit::MessageLog::shown().filter(QLatin1String("could not be")), QStringList());
        QCOMPARE(chaptersNamed(*conn, typed), 1);
        QCOMPARE(chaptersNamed(*conn, kOwnChapter), rename ? 0 : 1);
        QVERIFY(!contents->List1->findItems(typed, Qt::MatchExactly).isEmpty());
    }

    // A study button of the table of contents whose statistics refresh the file
    // refuses: one box for the one refusal, nothing opened; the same click once the
    // file is free opens the question window on its questions, and the counts are
    // shown again.
    void aRefusedRefreshIsOneBox_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("key");   // the question window's key afterwards
        QTest::newRow("Load All Chapters") << "cmdLoadAll" << "All";
        QTest::newRow("Reload These Questions Only") << "cmdMistakes" << "The Oceans";
    }
    void aRefusedRefreshIsOneBox()
    {
        QFETCH(QString, button);
        QFETCH(QString, key);
        std::shared_ptr<db::Connection> conn = testsupport::openDatabase(*app);
        QVERIFY(conn->exec(QStringLiteral("update Settings1 set Chapter = 'Minerals', Total = '1'")));
        QVERIFY(conn->exec(QStringLiteral("update Questions set X = 'X' where Chapter = 'The Oceans' and QNUM = '2'")));
        frmContents* contents = openContents();
        QVERIFY(contents);
        // The chapter highlighted is not the key: the last session, on Minerals, was
        // resumed and left since the student chose The Oceans.
        clickRow(contents->List1, QStringLiteral("The Oceans"));
        toolkit::MessageLog::answer(true);
        click(contents->cmdReLoad);
        QVERIFY(frmMain::isOpen());
        click(frmMain::openInstance()->cmdExit);
        QVERIFY(!frmMain::isOpen());
        QCOMPARE(contents->txtK->text(), QStringLiteral("Minerals"));
        QCOMPARE(contents->List1->currentItem()->text(), QStringLiteral("The Oceans"));
        QWidget* pressed = contents->findChild<QWidget*>(button);
        QVERIFY(pressed && pressed->isVisible() && pressed->isEnabled());
        toolkit::MessageLog::clear();

        OtherProgram other(app->file(QStringLiteral("QRT7B.rsd")));
        QVERIFY(other.take());
        click(pressed);
        QCOMPARE(toolkit::MessageLog::shown().size(), 1);
        QVERIFY2(toolkit::MessageLog::shown().first().startsWith(
                     QStringLiteral("The question bank information could not be read: ")),
                 qPrintable(toolkit::MessageLog::shown().first()));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmMain::isOpen());
        QVERIFY(contents->isVisible());

        other.letGo();
        toolkit::MessageLog::clear();
        click(pressed);
        QCOMPARE(toolkit::MessageLog::shown(), QStringList());
        QVERIFY(frmMain::isOpen());
        frmMain* w = frmMain::openInstance();
        QVERIFY(w->isVisible());
        QCOMPARE(w->txtK->text(), key);
        QCOMPARE(contents->txtK->text(), key);
        QVERIFY2(contents->staCount->text().startsWith(key + QStringLiteral(" has ")),
                 qPrintable(contents->staCount->text()));
    }
};

QTEST_MAIN(TestBusyCommand)
#include "test_busy_command.moc"
