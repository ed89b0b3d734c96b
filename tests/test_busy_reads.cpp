// Another program takes the question file in the moment between a window's select
// and its read of the rows: a row that could not be read is never shown, counted or
// written as an empty one. A window opening on rows it cannot read says so once and
// does not open (the same click opens it once the file is free); a vocabulary word
// whose rows cannot be read is not added, and a duplicate never without the
// question; the table of contents keeps the last session it showed; a new term
// stays the row that Update writes.
#include "contents/frmcontents.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "printing/frmbuild.h"
#include "question_window/frmmain.h"
#include "terms/frmterms.h"
#include "terms/frmvocab.h"
#include "testsupport.h"
#include "toolkit/dialogs.h"

#include <QtTest>

#include <functional>
#include <memory>

namespace {

using testsupport::clickRow;
using testsupport::kBusy;
using testsupport::listRows;

void click(QWidget* widget)
{
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton);
}

// A double-click on the row reading `text`, as the student gives it.
void doubleClick(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    list->scrollToItem(found.first());
    const QPoint at = list->visualItemRect(found.first()).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

QStringList column(db::Connection& conn, const QString& sql)
{
    QStringList out;
    for (auto set = conn.select(sql); set && !set->eof(); set->moveNext())
        out << set->field(set->columnNames().value(0));
    return out;
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

enum class Opened { PrintingCentre, Library, Builder };

bool isOpen(Opened which)
{
    switch (which) {
    case Opened::PrintingCentre:
        return frmBuild::isOpen();
    case Opened::Library:
        return frmTerms::isOpen();
    case Opened::Builder:
        return frmVocab::isOpen();
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Opened)

class TestBusyReads : public testsupport::BusyFileTest {
    Q_OBJECT
private slots:

    // A window opening: the file is taken after the window's connection is open,
    // at its select or between its select and its first row. Refused: said once and
    // the window not opened, then the same click opens it on what the file holds.
    // Taken once the window reads its rows under its read lock: nothing is refused
    // and the window shows every row.
    void aWindowOpeningWhileItsRowsAreTaken_data()
    {
        QTest::addColumn<Opened>("window");
        QTest::addColumn<QString>("takenAt");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("printing centre, its settings row") << Opened::PrintingCentre
                                                           << "FROM Settings1 WHERE rowid"
                                                           << "The settings could not be read: ";
        QTest::newRow("library, the glossary's select") << Opened::Library << "SELECT rowid FROM Terms"
                                                        << "The glossary could not be read: ";
        QTest::newRow("builder, the glossary's select") << Opened::Builder << "SELECT rowid FROM Terms"
                                                        << "The vocabulary test could not be read: ";
        QTest::newRow("builder, the glossary's rows") << Opened::Builder << "FROM Terms WHERE rowid" << "";
    }
    void aWindowOpeningWhileItsRowsAreTaken()
    {
        QFETCH(Opened, window);
        QFETCH(QString, takenAt);
        QFETCH(QString, refusal);
        auto conn = testsupport::openDatabase(*app);
        QVERIFY(conn->exec(QStringLiteral("update Settings1 set fontmain = 'Courier', fontbold = '14', "
                                          "fontItal = '12'")));
        QVERIFY(conn->exec(QStringLiteral("insert into Vocab (Terms, Def) values ('Albedo', 'reflected light')")));
        const QStringList terms = sorted(column(*conn, QStringLiteral("select terms from Terms")));
        QVERIFY(terms.size() > 3);

        // The window that opens the one under test, and its button.
        std::function<void()> press;
        QWidget* button = nullptr;
        if (window == Opened::PrintingCentre) {
            frmMain* main = testsupport::openQuestionWindowOn(QStringLiteral("Climate"));
            QVERIFY(main);
            press = [main] { testsupport::clickWhereItStands(main, main->cmdBuild); };
        } else {
            frmContents* contents = frmContents::ref();
            contents->showWindow();
            QVERIFY(QTest::qWaitForWindowExposed(contents));
            button = contents->cmdTerms;
            if (window == Opened::Builder) {
                click(button);
                frmTerms* library = frmTerms::openInstance();
                QVERIFY(library && library->isVisible());
                button = library->cmdCreate;
            }
            press = [button] { click(button); };
        }
        toolkit::MessageLog::clear();

        {
            testsupport::FileTaker other(*app, takenAt);
            press();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (!refusal.isEmpty()) {
                QVERIFY(other.took());
                QCOMPARE(toolkit::MessageLog::shown(), QStringList{refusal + kBusy});
                QVERIFY(!isOpen(window));
                QCOMPARE(testsupport::quitRequests(), 0);
                other.letGo();
                toolkit::MessageLog::clear();
                press();
            }
        }
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
        QVERIFY(isOpen(window));
        switch (window) {
        case Opened::PrintingCentre: {
            frmBuild* centre = frmBuild::openInstance();
            QCOMPARE(centre->txtFont->text(), QStringLiteral("Courier"));
            QCOMPARE(centre->txtFontSize->text(), QStringLiteral("14"));
            QCOMPARE(centre->txtPrintFont->text(), QStringLiteral("12"));
            break;
        }
        case Opened::Library: {
            frmTerms* library = frmTerms::openInstance();
            QCOMPARE(sorted(listRows(library->List1)), terms);
            QCOMPARE(library->txtCount->text(), QString::number(terms.size()));
            QVERIFY(!library->txtTerm->text().isEmpty());
            break;
        }
        case Opened::Builder: {
            frmVocab* builder = frmVocab::openInstance();
            QCOMPARE(sorted(listRows(builder->List1)), terms);
            QCOMPARE(builder->txtCountWords->text(), QString::number(terms.size()));
            QCOMPARE(listRows(builder->List2), QStringList{QStringLiteral("Albedo")});
            QCOMPARE(builder->txtCount->text(), QStringLiteral("1"));
            break;
        }
        }
    }

    // A double-click on a word while the file is taken between the builder's select
    // and its read of the row: the duplicate check's row of the test, or the
    // glossary's row of the word. Said once; the test, both lists and the count
    // stay as they were; once the file is free the same double-click asks the
    // duplicate question, or adds the word.
    void aWordWhoseRowsCannotBeReadIsNotAdded_data()
    {
        QTest::addColumn<QString>("takenAt");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("the duplicate check") << "FROM Vocab WHERE rowid" << "Albedo"
                                             << "The vocabulary test could not be read: ";
        QTest::newRow("the glossary's row") << "FROM Terms WHERE rowid" << "Anemometer"
                                            << "The glossary could not be read: ";
    }
    void aWordWhoseRowsCannotBeReadIsNotAdded()
    {
        QFETCH(QString, takenAt);
        QFETCH(QString, word);
        QFETCH(QString, refusal);
        auto conn = testsupport::openDatabase(*app);
        QVERIFY(conn->exec(QStringLiteral("insert into Vocab (Terms, Def) values ('Albedo', 'reflected light')")));
        frmVocab* w = frmVocab::ref();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        const QStringList left = listRows(w->List1);
        const QStringList right = listRows(w->List2);
        const QStringList stored = column(*conn, QStringLiteral("select Terms from Vocab"));
        QCOMPARE(right, QStringList{QStringLiteral("Albedo")});
        QVERIFY(left.contains(word));

        {
            // The other program lets go as soon as the builder has given up: what the
            // handler did next would find the file free.
            testsupport::FileTaker other(*app, w->QRT7B, takenAt, true);
            doubleClick(w->List1, word);
            QCOMPARE(other.refusals(), 1);
        }
        QCOMPARE(toolkit::MessageLog::shown(), QStringList{refusal + kBusy});
        QCOMPARE(column(*conn, QStringLiteral("select Terms from Vocab")), stored);
        QCOMPARE(listRows(w->List1), left);
        QCOMPARE(listRows(w->List2), right);
        QCOMPARE(w->txtCount->text(), QStringLiteral("1"));

        toolkit::MessageLog::clear();
        const bool duplicate = word == QLatin1String("Albedo");
        if (duplicate)
            toolkit::MessageLog::answer(false);
        doubleClick(w->List1, word);
        QCOMPARE(toolkit::MessageLog::pendingAnswers(), 0);
        if (duplicate) {
            QCOMPARE(toolkit::MessageLog::shown().size(), 1);
            QCOMPARE(column(*conn, QStringLiteral("select Terms from Vocab")), stored);
        } else {
            QVERIFY(toolkit::MessageLog::shown().isEmpty());
            QCOMPARE(column(*conn, QStringLiteral("select Terms from Vocab")), stored + QStringList{word});
            QCOMPARE(w->txtCount->text(), QStringLiteral("2"));
        }
    }

    // The question window's Exit while the file is taken as the table of contents
    // reads the last session back: said once, and the table of contents keeps the
    // last session it showed rather than an empty one.
    void aLastSessionThatCannotBeReadIsNotShownEmpty()
    {
        {
            auto conn = testsupport::openDatabase(*app);
            QVERIFY(conn->exec(QStringLiteral("update Settings1 set Correct = '7', Incorrect = '2', Score = '77', "
                                              "Count = '9', Chapter = 'Minerals', Date1 = 'an earlier day'")));
        }
        frmContents* contents = frmContents::ref();
        contents->showWindow();
        QVERIFY(QTest::qWaitForWindowExposed(contents));
        clickRow(contents->List1, QStringLiteral("Climate"));
        click(contents->cmdLoadChapter);
        frmMain* w = frmMain::openInstance();
        QVERIFY(w && w->isVisible());
        const auto shown = [contents] {
            return QStringList{contents->txtCorrect->text(),    contents->txtIncorrect->text(),
                               contents->txtScore->text(),      contents->txtCount->text(),
                               contents->txtChapterLook->text(), contents->txtDate->text(),
                               contents->txtTime2->text(),      contents->txtSkin->text()};
        };
        const QStringList before = shown();
        QCOMPARE(before.mid(0, 4), (QStringList{QStringLiteral("7"), QStringLiteral("2"), QStringLiteral("77"),
                                                QStringLiteral("9")}));
        toolkit::MessageLog::clear();
        {
            testsupport::FileTaker other(*app, contents->QRT7B, QStringLiteral("FROM Settings1 WHERE rowid"), true);
            click(w->cmdExit);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCOMPARE(other.refusals(), 1);
        }
        QVERIFY(!frmMain::isOpen());
        QCOMPARE(toolkit::MessageLog::shown(),
                 QStringList{QStringLiteral("The last session could not be read: ") + kBusy});
        QCOMPARE(shown(), before);
    }

    // A new chapter named as one that exists, while the file is taken as the table
    // of contents reads that chapter's row: the name is not stored a second time
    // (a row that could not be read is no other chapter's); said once, and once the
    // file is free the same click says the chapter exists.
    void aChapterRowThatCannotBeReadIsNotTakenAsAbsent()
    {
        auto conn = testsupport::openDatabase(*app);
        const QStringList chapters = column(*conn, QStringLiteral("select Chapter from Chapters"));
        const QString name = QStringLiteral("Minerals");
        const int row = int(chapters.indexOf(name));
        QVERIFY(row > 0);
        frmContents* w = frmContents::ref();
        w->showWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        click(w->cmdNew);
        QTest::keyClicks(w->txtNewChapter, name);
        toolkit::MessageLog::clear();
        {
            testsupport::FileTaker other(*app, w->QRT7B, QStringLiteral("FROM Chapters WHERE rowid"), true, row);
            click(w->cmdSave);
            QCOMPARE(other.refusals(), 1);
        }
        QCOMPARE(toolkit::MessageLog::shown(),
                 QStringList{QStringLiteral("The chapter list could not be read: ") + kBusy});
        QCOMPARE(column(*conn, QStringLiteral("select Chapter from Chapters")), chapters);

        toolkit::MessageLog::clear();
        click(w->cmdSave);
        QCOMPARE(toolkit::MessageLog::shown(),
                 QStringList{QStringLiteral("You have a chapter named ") + name + QStringLiteral(" already.")});
        QCOMPARE(column(*conn, QStringLiteral("select Chapter from Chapters")), chapters);
    }

    // A new term saved while another program would take the file as the library
    // looks the stored row up: the term on display stays the row that Update
    // writes, so a change typed next is stored in it.
    void aNewTermStaysTheRowUpdateWrites()
    {
        auto conn = testsupport::openDatabase(*app);
        frmTerms* w = frmTerms::ref();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        click(w->cmdUnlock);
        click(w->cmdNew);
        QTest::keyClicks(w->txtTerm, QStringLiteral("Zeolite"));
        QTest::keyClicks(w->txtDef, QStringLiteral("A mineral."));
        QVERIFY(w->cmdSave->isVisible() && w->cmdSave->isEnabled());
        {
            testsupport::FileTaker other(*app, w->QRT7B, QStringLiteral("FROM Terms WHERE rowid"), true);
            click(w->cmdSave);
        }
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
        QCOMPARE(w->txtTerm->text(), QStringLiteral("Zeolite"));

        w->txtDef->setFocus();
        QTest::keyClick(w->txtDef, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(w->txtDef, QStringLiteral(" Porous."));
        click(w->cmdSave);
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
        QCOMPARE(column(*conn, QStringLiteral("select def from Terms where terms = 'Zeolite'")),
                 QStringList{QStringLiteral("A mineral. Porous.")});
    }
};

QTEST_MAIN(TestBusyReads)
#include "test_busy_reads.moc"
