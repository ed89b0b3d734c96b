// The table of contents: its opening on the shipped and on an empty bank, the
// question-bank statistics and the list of wrongly answered questions, the last
// session's labels, the menu commands, and a database that cannot be opened.
#include "app/about.h"
#include "app/browser.h"
#include "app/app.h"
#include "contents/frmcontents.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "question_window/frminput.h"
#include "question_window/frmmain.h"
#include "terms/frmterms.h"
#include "terms/frmvocab.h"
#include "testsupport.h"
#include "toolkit/webview.h"

#include <QApplication>
#include <QComboBox>
#include <QMenuBar>
#include <QtTest>

#include <sqlite3.h>

namespace {
// A web view that loads nothing.
class QuietView : public toolkit::WebView {
public:
    using toolkit::WebView::WebView;
    // Only records the address, so a window that opens a page does no network or disk work, and
    // address() still returns what it was asked to show.
    void load(const QString& address) override { m_address = address; }
    QString address() const override { return m_address; }
private:
    // The last address given to load; empty until load is first called.
    QString m_address;
};

// Each call opens a new connection to the bank file in the given folder, and the connection lasts
// only while the caller keeps the shared pointer.
std::shared_ptr<db::Connection> openBank(const testsupport::AppFolder& app)
{
    return db::Connection::open(app.file(QStringLiteral("QRT7B.rsd")));
}

// Replaces the bank by the given questions, each "Chapter:X:Remember", and the
// chapters by the given names. Question texts are "Q1", "Q2", ... in order.
void writeBank(const testsupport::AppFolder& app, const QStringList& questions, const QStringList& chapters)
{
    // A QVERIFY that fails returns from this helper only and leaves the transaction uncommitted,
    // while QtTest still marks the calling test as failed.
    auto conn = openBank(app);
    QVERIFY(conn);
    // Every delete and insert runs inside one transaction, so the bank changes all at once at the
    // commit.
    QVERIFY(conn->begin());
    QVERIFY(conn->exec(QStringLiteral("DELETE FROM Questions")));
    QVERIFY(conn->exec(QStringLiteral("DELETE FROM Chapters")));
    // Chapters go in first and in the given order, which the chapter list later shows as table
    // order.
    for (const QString& c : chapters)
        QVERIFY(conn->insert(QStringLiteral("Chapters"), {{QStringLiteral("Chapter"), c}}));
    // Numbers the questions from 1, so the third entry gets the text "Q3". The statistics
    // expectations name wrongly answered questions by these texts.
    int n = 0;
    for (const QString& q : questions) {
        // For example, "Rocks:X:X" gives Rocks, X and X, and "Soils::R" gives an empty X. value()
        // returns an empty string for a missing part, so "Rocks" alone leaves both X and Remember
        // empty.
        const QStringList parts = q.split(QLatin1Char(':'));
        QVERIFY(conn->insert(QStringLiteral("Questions"),
                             {{QStringLiteral("Question"), QStringLiteral("Q%1").arg(++n)},
                              {QStringLiteral("Chapter"), parts.value(0)},
                              {QStringLiteral("X"), parts.value(1)},
                              {QStringLiteral("Remember"), parts.value(2)}}));
    }
    QVERIFY(conn->commit());
}

// Sets columns of the settings table from pairs of column name and value, for tests that need a
// stored last session.
void setSettings(const testsupport::AppFolder& app, const QList<QPair<QString, QString>>& values)
{
    auto conn = openBank(app);
    QVERIFY(conn);
    // The UPDATE has no WHERE, so it changes every row of Settings1, and none if the table is
    // empty. The column name is spliced between double quotes and the value is bound as a
    // parameter.
    for (const auto& [column, value] : values)
        QVERIFY(conn->exec(QStringLiteral("UPDATE Settings1 SET \"%1\" = ?").arg(column), {value}));
}

using testsupport::listRows;

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // Returns an empty array when the file cannot be opened, so callers check for non-empty before
    // they compare snapshots.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Damages the first page of the table's rows, as a failing disk would while the
// program runs: the page's header is overwritten, and the file's change counter
// moves so that every connection reads the pages anew instead of from its cache.
void damageTable(const QString& path, const char* table)
{
    // Finds the table's root page through a read-only connection. That connection is closed before
    // the raw writes, so this helper keeps no handle of its own on the file.
    sqlite3* raw = nullptr;
    QCOMPARE(sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* root = nullptr;
    QCOMPARE(sqlite3_prepare_v2(raw, "select rootpage from sqlite_master where name = ?", -1, &root, nullptr),
             SQLITE_OK);
    sqlite3_bind_text(root, 1, table, -1, SQLITE_STATIC);
    QCOMPARE(sqlite3_step(root), SQLITE_ROW);
    const qint64 page = sqlite3_column_int64(root, 0);
    sqlite3_finalize(root);
    sqlite3_close(raw);
    // Page 1 holds the file header, so a root page above 1 means only this table's b-tree gets
    // overwritten, not the whole file.
    QVERIFY(page > 1);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.seek(16));
    const QByteArray size = file.read(2);
    // Reads the two-byte big-endian page size that the SQLite header keeps at offset 16, where the
    // value 1 stands for 65536. For example, the bytes 0x10 0x00 give 16 << 8, which is 4096.
    const qint64 pageSize = size == QByteArray("\x00\x01", 2) ? 65536 : (uchar(size[0]) << 8 | uchar(size[1]));
    // Pages are numbered from 1. For example, page 3 with 4096-byte pages starts at byte 8192.
    QVERIFY(file.seek((page - 1) * pageSize));
    // Forty bytes cover the page's b-tree header, which is 8 or 12 bytes, and the start of its
    // cell pointers.
    QCOMPARE(file.write(QByteArray(40, '\x07')), qint64(40));
    // Offset 24 holds the four-byte file change counter. Changing it makes other connections drop
    // their cached pages.
    QVERIFY(file.seek(24));
    QByteArray counter = file.read(4);
    counter[3] = char(counter[3] + 1);
    QVERIFY(file.seek(24));
    QCOMPARE(file.write(counter), qint64(4));
}

// Makes txtK and txtChapter the key, as the callers of the refresh do, and refreshes.
void refresh(frmContents* w, const QString& key)
{
    // Both fields get the same key, so the statistics text echoes the key exactly as typed, as in
    // the "ROCKS" case.
    w->txtK->setText(key);
    w->txtChapter->setText(key);
    // The comparisons right after a press show that the refresh finishes inside the press.
    w->cmdGet->press();
}
} // namespace

// Each private slot is one test case. initTestCase runs once before them all and cleanup runs
// after each, so every case starts with no open windows, an empty message log and no quit
// requests.
class TestContents : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        testsupport::init();
        // Every web view made from here on is a QuietView, including the ones the browser and
        // about windows create.
        toolkit::WebView::setFactory([](QWidget* parent, const QString& name) { return new QuietView(parent, name); });
    }
    // Runs after every test function, whether it passed or failed.
    void cleanup()
    {
        testsupport::closeAllWindows();
        toolkit::MessageLog::clear();
        testsupport::resetQuits();
    }

    void opensOnTheShippedDatabase()
    {
        // The folder is set up before the window is created, because opening the window reads that
        // folder's bank.
        testsupport::AppFolder app;
        // ref() creates and shows the window; the opening path runs at once, so the labels can be
        // checked straight away.
        frmContents* w = frmContents::ref();
        QVERIFY(w->isVisible());
        QCOMPARE(w->windowTitle(), QStringLiteral("Table Of Contents - Halvoran Lernwise Version 1.0 - Apple Version"));
        QCOMPARE(w->content()->size(), QSize(1280, 778));
        QVERIFY(w->QRT7B);
        QVERIFY(toolkit::MessageLog::shown().isEmpty());

        // Every chapter row once, in table order, none selected.
        auto conn = openBank(app);
        // The expected chapter list is read from the database itself, so only its size, 12, is
        // pinned in the test.
        const db::RecordSetPtr chapters = conn->select(QStringLiteral("select Chapter from Chapters"));
        QStringList expected;
        for (; !chapters->eof(); chapters->moveNext())
            expected << chapters->field(QStringLiteral("Chapter"));
        QCOMPARE(expected.size(), 12);
        QCOMPARE(listRows(w->List1), expected);
        QVERIFY(w->List1->selectedItems().isEmpty());

        // The shipped last session was on the whole bank, nothing answered yet.
        QCOMPARE(w->txtK->text(), QStringLiteral("All"));
        QCOMPARE(w->txtChapter->text(), QStringLiteral("All"));
        // Only the start of the text is compared: the whole shipped bank, with 194 questions, all
        // of them unanswered.
        QVERIFY(w->staCount->text().startsWith(QStringLiteral("All has 194 questions.\r\r")));
        QCOMPARE(w->txtUn->text(), QStringLiteral("194"));
        QCOMPARE(w->txtN->text(), QStringLiteral("0"));
        QCOMPARE(w->List2->count(), 0);
        QCOMPARE(w->txtUser->text(), QStringLiteral("Mira Brenner"));

        // The skin chooser: fifteen names, "Brenvick Cherry" thirteenth; the stored one shown.
        QCOMPARE(w->cmbSkin->count(), 15);
        // Index 12 is the thirteenth entry, since indices count from 0.
        QCOMPARE(w->cmbSkin->itemText(12), QStringLiteral("Brenvick Cherry"));
        QCOMPARE(w->txtSkin->text(), QStringLiteral("Marrowdene 2"));
        QCOMPARE(w->cmbSkin->currentText(), QStringLiteral("Marrowdene 2"));

        // Design states of the controls other windows and commands rely on.
        for (QWidget* hidden : {static_cast<QWidget*>(w->txtK), static_cast<QWidget*>(w->cmdGet),
                                static_cast<QWidget*>(w->cmdReset), static_cast<QWidget*>(w->cmdRename),
                                static_cast<QWidget*>(w->txtRename)})
            QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));
        // Above, the key field, the refresh button and the rename controls are hidden at design
        // time, yet code still fills or presses them, as refresh() presses cmdGet.
        QVERIFY(!w->txtNewChapter->isEnabled());
        QVERIFY(!w->cmdSave->isEnabled());
        QVERIFY(!w->chkQuestions->isChecked());
        QCOMPARE(w->txtQuestion->text(), QStringLiteral("txtQuestion"));
        QCOMPARE(w->PushButton1->text(), QStringLiteral("Unanswered "));
        QCOMPARE(w->lbl6[0]->text(), QStringLiteral("Chapter"));
        QCOMPARE(w->lbl6[1]->text(), QStringLiteral("User:"));
    }

    void opensOnAnEmptyBank()
    {
        testsupport::AppFolder app;
        // Empty lists delete every question and every chapter, so both tables are left with no
        // rows.
        writeBank(app, {}, {});
        frmContents* w = frmContents::ref();
        QVERIFY(w->QRT7B);
        QCOMPARE(w->List1->count(), 0);
        QCOMPARE(w->List2->count(), 0);
        // With nothing answered, the text has no percentage line, and both totals and the
        // unanswered count read 0.
        QCOMPARE(w->staCount->text(),
                 QStringLiteral("All has 0 questions.\r\r"
                                "You have not answered any question incorrectly in chapter All.\r\r"
                                "------------------------------------\r"
                                "0  Total Questions Answered.\r\r"
                                "0 Unanswered Questions.\r\r"
                                "There are 0 Questions in Halvoran Lernwise Version 1.0\r\r"));
        QCOMPARE(w->txtUn->text(), QStringLiteral("0"));
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
    }

    // Each row gives bank entries as Chapter:X:Remember, the typed key, the expected statistics
    // text, the expected rows of the wrong list and the expected unanswered count. By these rows,
    // an X in column X marks a wrong answer, an X in Remember marks an answered question, and an R
    // marks an unanswered one; lowercase marks count the same.
    void statistics_data()
    {
        QTest::addColumn<QStringList>("bank");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("wrongList");
        QTest::addColumn<QString>("un");

        // These three Soils rows are added to most cases. They count toward the bank total but
        // never toward a Rocks key.
        const QStringList other{"Soils::R", "Soils:X:X", "Soils::X"};

        // No question in the chapter means no percentage line and no division by zero.
        QTest::newRow("empty chapter")
            << other << "Rocks"
            << "Rocks has 0 questions.\r\r"
               "You have not answered any question incorrectly in chapter Rocks.\r\r"
               "------------------------------------\r"
               "0  Total Questions Answered.\r\r"
               "0 Unanswered Questions.\r\r"
               "There are 3 Questions in Halvoran Lernwise Version 1.0\r\r"
            << QStringList() << "0";

        // Singular "question" is used for a count of 1.
        QTest::newRow("one question, unanswered")
            << (other + QStringList{"Rocks::R"}) << "Rocks"
            << "Rocks has 1 question.\r\r"
               "You have not answered any question incorrectly in chapter Rocks.\r\r"
               "------------------------------------\r"
               "0  Total Questions Answered.\r\r"
               "1 Unanswered Questions.\r\r"
               "There are 4 Questions in Halvoran Lernwise Version 1.0\r\r"
            << QStringList() << "1";

        // Two answered and none wrong gives 2 of 2 correct, shown as 100%. The third Rocks row is
        // the one unanswered.
        QTest::newRow("several, none wrong, some unanswered")
            << (other + QStringList{"Rocks::X", "Rocks::X", "Rocks::R"}) << "Rocks"
            << "Rocks has 3 questions.\r\r"
               "You have not answered any question incorrectly in chapter Rocks.\r\r"
               "------------------------------------\r"
               "2  Total Questions Answered.\r\r"
               "1 Unanswered Questions.\r\r"
               "100%  From All Questions Answered\r\r"
               "There are 6 Questions in Halvoran Lernwise Version 1.0\r\r"
            << QStringList() << "1";

        // Q4..Q11: 5 answered, 1 of them wrong, 3 unanswered.
        QTest::newRow("some wrong, some unanswered")
            << (other + QStringList{"Rocks::X", "Rocks:X:X", "Rocks::X", "Rocks::X", "Rocks::X", "Rocks::R",
                                    "Rocks::R", "Rocks::R"})
            << "Rocks"
            << "Rocks has 8 questions.\r\r"
               "1  Incorrectly Answered Questions.\r"
               "4  Correctly Answered Questions.\r"
               "------------------------------------\r"
               "5  Total Questions Answered.\r\r"
               "3 Unanswered Questions.\r\r"
               "80%  From All Questions Answered\r\r"
               "There are 11 Questions in Halvoran Lernwise Version 1.0\r\r"
            << QStringList{"Q5", ""} << "3";

        // The key "ROCKS" matches the "Rocks" rows regardless of case, and the lowercase x counts
        // as wrong and answered. Two correct of three gives 66.7, shown as 67%.
        QTest::newRow("one wrong of three rounds up")
            << (other + QStringList{"Rocks:x:x", "Rocks::X", "Rocks::X"}) << "ROCKS"
            << "ROCKS has 3 questions.\r\r"
               "1  Incorrectly Answered Questions.\r"
               "2  Correctly Answered Questions.\r"
               "------------------------------------\r"
               "3  Total Questions Answered.\r\r"
               "0 Unanswered Questions.\r\r"
               "67%  From All Questions Answered\r\r"
               "There are 6 Questions in Halvoran Lernwise Version 1.0\r\r"
            << QStringList{"Q4", ""} << "0";

        // Two wrong and none correct gives 0%. Each wrong question adds its text and then an empty
        // row to the list.
        QTest::newRow("all answered wrong")
            << (other + QStringList{"Rocks:X:X", "Rocks:X:X"}) << "Rocks"
            << "Rocks has 2 questions.\r\r"
               "2  Incorrectly Answered Questions.\r"
               "0  Correctly Answered Questions.\r"
               "------------------------------------\r"
               "2  Total Questions Answered.\r\r"
               "0 Unanswered Questions.\r\r"
               "0%  From All Questions Answered\r\r"
               "There are 5 Questions in Halvoran Lernwise Version 1.0\r\r"
            << QStringList{"Q4", "", "Q5", ""} << "0";

        // On the whole bank, Q2 and Q4 are wrong, Q3 is correct and Q1 and Q5 are unanswered. One
        // correct of three answered gives 33%. The whole-bank text has its own wording and an
        // extra blank line after the correct count.
        QTest::newRow("whole bank")
            << (other + QStringList{"Rocks:X:X", "Rocks::R"}) << "All"
            << "All has 5 questions.\r\r"
               "2  Incorectly Answered Questions.\r"
               "1  Correctly Answered Questions.\r\r"
               "------------------------------------\r"
               "3  Total Questions Answered.\r\r"
               "2 Unanswered Questions.\r\r"
               "33%  From All Questions Answered\r\r"
               "There are 5 Questions in Halvoran Lernwise Version 1.0\r\r"
            << QStringList{"Q2", "", "Q4", ""} << "2";

        // With no Soils row wrong, the whole bank still reports "in chapter All".
        QTest::newRow("whole bank, none wrong")
            << QStringList{"Soils::X", "Rocks::R"} << "All"
            << "All has 2 questions.\r\r"
               "You have not answered any question incorrectly in chapter All.\r\r"
               "------------------------------------\r"
               "1  Total Questions Answered.\r\r"
               "1 Unanswered Questions.\r\r"
               "100%  From All Questions Answered\r\r"
               "There are 2 Questions in Halvoran Lernwise Version 1.0\r\r"
            << QStringList() << "1";

        // A quote in a chapter name is data, not statement text.
        QTest::newRow("quote in the key")
            << QStringList{"Earth's Crust:X:X", "Earth's Crust::R", "Soils:X:X"} << "Earth's Crust"
            << "Earth's Crust has 2 questions.\r\r"
               "1  Incorrectly Answered Questions.\r"
               "0  Correctly Answered Questions.\r"
               "------------------------------------\r"
               "1  Total Questions Answered.\r\r"
               "1 Unanswered Questions.\r\r"
               "0%  From All Questions Answered\r\r"
               "There are 3 Questions in Halvoran Lernwise Version 1.0\r\r"
            << QStringList{"Q1", ""} << "1";

        // Only "R" and "X" count as unanswered or answered.
        QTest::newRow("other marks count as neither")
            << QStringList{"Rocks::", "Rocks::?", "Rocks::r"} << "Rocks"
            << "Rocks has 3 questions.\r\r"
               "You have not answered any question incorrectly in chapter Rocks.\r\r"
               "------------------------------------\r"
               "0  Total Questions Answered.\r\r"
               "1 Unanswered Questions.\r\r"
               "There are 3 Questions in Halvoran Lernwise Version 1.0\r\r"
            << QStringList() << "1";
    }

    // Fills a fresh bank from the row's data, refreshes on the row's key and compares every figure
    // the refresh writes.
    void statistics()
    {
        QFETCH(QStringList, bank);
        QFETCH(QString, key);
        QFETCH(QString, text);
        QFETCH(QStringList, wrongList);
        QFETCH(QString, un);

        testsupport::AppFolder app;
        // Both chapter rows exist in every case, including "empty chapter", where Rocks has no
        // questions.
        writeBank(app, bank, {QStringLiteral("Rocks"), QStringLiteral("Soils")});
        frmContents* w = frmContents::ref();
        // Something of another key first: the refresh must replace all of it.
        refresh(w, QStringLiteral("Soils"));
        // The earlier Soils refresh filled the labels and the list with other figures, so a value
        // left over from it would fail these comparisons.
        refresh(w, key);
        QCOMPARE(w->staCount->text(), text);
        QCOMPARE(listRows(w->List2), wrongList);
        QCOMPARE(w->txtUn->text(), un);
        // Each wrong question takes two rows, its text and an empty row, so the wrong count is
        // half the list. For example, {"Q4", "", "Q5", ""} gives 2.
        QCOMPARE(w->txtN->text(), QString::number(wrongList.size() / 2));

        // A second refresh changes nothing.
        w->cmdGet->press();
        // Pressing again with the same key must give the same text and list, not add to them.
        QCOMPARE(w->staCount->text(), text);
        QCOMPARE(listRows(w->List2), wrongList);
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
    }

    // The wrongly answered questions are listed with their texts exactly as stored,
    // whatever characters they hold, in table order; an empty or missing text is an
    // empty row, and bytes that are not UTF-8 read as they do everywhere else.
    void wrongListKeepsEveryText()
    {
        testsupport::AppFolder app;
        // Rows 1, 2, 3 and 7 get special texts below. Row 4 is in Soils, row 5 is answered
        // correctly, and row 6 uses a lowercase x and still counts as wrong.
        writeBank(app, {"Rocks:X:X", "Rocks:X:X", "Rocks:X:X", "Soils:X:X", "Rocks::X", "Rocks:x:X", "Rocks:X:X", "Rocks:X:X"},
                  {QStringLiteral("Rocks"), QStringLiteral("Soils")});
        const QString odd = QStringLiteral("Say \"quartz\", \\n\\u0041 [1,2] {}\nline two\ttab \u00e9\u4e2d\U0001F600");
        {
            // The block closes this connection before the window opens on the bank.
            auto conn = openBank(app);
            QVERIFY(conn);
            QVERIFY(conn->exec(QStringLiteral("UPDATE Questions SET Question = ? WHERE rowid = 1"), {odd}));
            // Row 2 gets an empty text and row 3 gets NULL; both are expected to show as an empty
            // row.
            QVERIFY(conn->exec(QStringLiteral("UPDATE Questions SET Question = '' WHERE rowid = 2")));
            QVERIFY(conn->exec(QStringLiteral("UPDATE Questions SET Question = NULL WHERE rowid = 3")));
            // Casts a three-byte blob to text, so the stored bytes are not valid UTF-8.
            QVERIFY(conn->exec(QStringLiteral("UPDATE Questions SET Question = CAST(X'41FF42' AS TEXT) WHERE rowid = 7")));
        }
        auto conn = openBank(app);
        const db::RecordSetPtr bad = conn->select(QStringLiteral("SELECT * FROM Questions WHERE rowid = 7"));
        QVERIFY(bad);
        // The reference text is read through the same recordset layer as the window, and size 3
        // pins that each stored byte becomes one character.
        const QString badText = bad->field(QStringLiteral("Question"));
        QCOMPARE(badText.size(), 3);

        frmContents* w = frmContents::ref();
        refresh(w, QStringLiteral("rocks"));
        QCOMPARE(listRows(w->List2),
                 QStringList({odd, "", "", "", "", "", "Q6", "", badText, "", "Q8", ""}));
        // Rows 1, 2, 3, 6, 7 and 8 are wrong, six in all, each with its text then an empty row.
        QCOMPARE(w->txtN->text(), QStringLiteral("6"));
        refresh(w, QStringLiteral("All"));
        QCOMPARE(listRows(w->List2),
                 QStringList({odd, "", "", "", "", "", "Q4", "", "Q6", "", badText, "", "Q8", ""}));
        // The whole bank adds row 4, the wrong Soils question, Q4, in its table place, making
        // seven.
        QCOMPARE(w->txtN->text(), QStringLiteral("7"));
    }

    // Checks the single-figure fields behind the statistics text on a chapter big enough for the
    // figures to differ from one another.
    void statisticsFieldsOfAChapter()
    {
        // 40 questions of 1200, 25 answered, 5 of them wrong, 15 unanswered.
        testsupport::AppFolder app;
        QStringList bank;
        for (int i = 0; i < 1160; ++i)
            bank << QStringLiteral("Soils::R");
        for (int i = 0; i < 5; ++i)
            bank << QStringLiteral("Rocks:X:X");
        for (int i = 0; i < 20; ++i)
            bank << QStringLiteral("Rocks::X");
        for (int i = 0; i < 15; ++i)
            bank << QStringLiteral("Rocks::R");
        // Only Rocks is written as a chapter; the 1160 Soils questions count toward the bank total
        // of 1200.
        writeBank(app, bank, {QStringLiteral("Rocks")});
        frmContents* w = frmContents::ref();
        refresh(w, QStringLiteral("Rocks"));
        // Answered is 5 wrong plus 20 correct, so 25.
        QCOMPARE(w->txtCC->text(), QStringLiteral("25"));
        QCOMPARE(w->txtTC->text(), QStringLiteral("20"));
        // 20 correct of 25 answered is 80 percent.
        QCOMPARE(w->txtXX->text(), QStringLiteral("80"));
        QCOMPARE(w->txtN->text(), QStringLiteral("5"));
        QCOMPARE(w->txtUn->text(), QStringLiteral("15"));
        // Five wrong questions at two rows each make 10 rows.
        QCOMPARE(w->List2->count(), 10);
        QVERIFY(w->staCount->text().startsWith(QStringLiteral("Rocks has 40 questions.\r\r5  Incorrectly")));
        QVERIFY(w->staCount->text().endsWith(QStringLiteral("There are 1200 Questions in Halvoran Lernwise Version 1.0\r\r")));
    }

    void lastSessionLabels_data()
    {
        QTest::addColumn<QString>("score");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("scoreLine");
        QTest::addColumn<QString>("userText");
        QTest::newRow("stored session") << "70" << "Mira" << "Brenner" << "70%" << "Mira Brenner";
        // Empty settings give a score line of "%" alone, and a user line of the two empty names
        // joined by one space.
        QTest::newRow("empty score and name") << "" << "" << "" << "%" << " ";
    }

    void lastSessionLabels()
    {
        QFETCH(QString, score);
        QFETCH(QString, first);
        QFETCH(QString, user);
        QFETCH(QString, scoreLine);
        QFETCH(QString, userText);

        testsupport::AppFolder app;
        // Fills the last-session columns of Settings1; a score of "70" is shown as "70%".
        setSettings(app, {{"Correct", "7"}, {"Incorrect", "3"}, {"Score", score}, {"Count", "10"},
                          {"Chapter", "Minerals"}, {"balloon", "12:34"}, {"Date1", "Tuesday, March 4, 2025"},
                          {"Time1", "10:15:02 AM"}, {"First", first}, {"User", user}, {"skin", "Sunset"}});
        auto conn = openBank(app);
        // Marks the first two Minerals rows as answered and wrong, so opening on the stored
        // chapter lists two wrong questions.
        QVERIFY(conn->exec(QStringLiteral("UPDATE Questions SET X = 'X', Remember = 'X' WHERE rowid IN "
                                          "(SELECT rowid FROM Questions WHERE Chapter = 'Minerals' LIMIT 2)")));
        frmContents* w = frmContents::ref();

        const QString captions = QStringLiteral(
            "Last Chapter Accessed -\rDate Of Access -\rTime Of Access -\rTime Duration -\r"
            "Number Of Questions Answered Correctly -\rNumber Of Questions Answered Incorrectly -\r"
            "Score -\rLast Question Answered -\r");
        // The values line up one for one with the caption lines: chapter, date, time, duration,
        // correct, incorrect, score, then the count as the last question.
        const QString values = QStringLiteral("Minerals\rTuesday, March 4, 2025\r10:15:02 AM\r12:34\r7\r3\r") + scoreLine
            + QStringLiteral("\r10\r");
        QCOMPARE(w->staScores->text(), captions);
        QCOMPARE(w->staScores2->text(), values);
        QCOMPARE(w->txtUser->text(), userText);
        QCOMPARE(w->txtChapterLook->text(), QStringLiteral("Minerals"));
        QCOMPARE(w->txtTime->text(), QStringLiteral("12:34"));
        QCOMPARE(w->txtTime2->text(), QStringLiteral("10:15:02 AM"));
        QCOMPARE(w->txtSkin->text(), QStringLiteral("Sunset"));
        QCOMPARE(w->cmbSkin->currentText(), QStringLiteral("Sunset"));
        // The last session's chapter is the key: the statistics are that chapter's.
        QCOMPARE(w->txtK->text(), QStringLiteral("Minerals"));
        QCOMPARE(w->txtChapter->text(), QStringLiteral("Minerals"));
        QVERIFY(w->staCount->text().startsWith(QStringLiteral("Minerals has ")));
        // Two wrong Minerals questions, which make four rows in the list below.
        QCOMPARE(w->txtN->text(), QStringLiteral("2"));
        QCOMPARE(w->List2->count(), 4);

        // A later session: GetScore replaces both labels and the key, leaves the list's selection.
        {
            // The blocker keeps the row change from running the list's handlers, so only GetScore
            // can touch the key and the labels here.
            const QSignalBlocker quiet(w->List1);
            w->List1->setCurrentRow(3);
        }
        setSettings(app, {{"Chapter", "All"}, {"Correct", "1"}});
        w->GetScore();
        // Called twice: a second call must still leave exactly one set of values.
        w->GetScore();
        QVERIFY(w->staScores2->text().startsWith(QStringLiteral("All\rTuesday")));
        QCOMPARE(w->staScores->text(), captions);
        // Eight values, each ended by "\r", so a second GetScore replaced the text instead of
        // appending to it.
        QCOMPARE(w->staScores2->text().count(QLatin1Char('\r')), 8);
        QCOMPARE(w->txtK->text(), QStringLiteral("All"));
        QCOMPARE(w->txtChapter->text(), QStringLiteral("All"));
        // The row set before GetScore is still current.
        QCOMPARE(w->List1->currentRow(), 3);
        // GetScore does not refresh the statistics; its callers press cmdGet.
        QVERIFY(w->staCount->text().startsWith(QStringLiteral("Minerals has ")));
    }

    // A chapter another program deleted after the list was read is said to be gone
    // when the student opens it, and the list stops offering it.
    void aChapterDeletedElsewhereIsNoLongerOffered()
    {
        // The chapter is deleted through another connection after the window has read its list.
        testsupport::AppFolder app;
        frmContents* w = frmContents::ref();
        w->showWindow();
        const QStringList before = listRows(w->List1);
        QVERIFY(before.contains(QStringLiteral("Minerals")));
        auto other = testsupport::openDatabase(app);
        QVERIFY(other->exec(QStringLiteral("delete from Questions where Chapter = 'Minerals'")));
        QVERIFY(other->exec(QStringLiteral("delete from Chapters where Chapter = 'Minerals'")));
        // Clears any earlier messages, so the check below sees only what the double-click shows.
        toolkit::MessageLog::clear();

        const QRect minerals = w->List1->visualItemRect(w->List1->findItems(QStringLiteral("Minerals"), Qt::MatchExactly).first());
        // The single click selects the row and the double-click opens it, as a student would.
        QTest::mouseClick(w->List1->viewport(), Qt::LeftButton, {}, minerals.center());
        QTest::mouseDClick(w->List1->viewport(), Qt::LeftButton, {}, minerals.center());
        QCOMPARE(toolkit::MessageLog::shown(),
                 QStringList{QStringLiteral("There is no chapter named Minerals.  Please choose a chapter from the list.")});
        QVERIFY(!frmMain::isOpen());
        QStringList expected = before;
        expected.removeAll(QStringLiteral("Minerals"));
        // The rebuilt list keeps every other chapter in its earlier order.
        QCOMPARE(listRows(w->List1), expected);
    }

    void missingSettingsRowLeavesTheDesignTexts()
    {
        testsupport::AppFolder app;
        // With no settings row, the window has no stored session to load.
        QVERIFY(openBank(app)->exec(QStringLiteral("DELETE FROM Settings1")));
        frmContents* w = frmContents::ref();
        QVERIFY(w->QRT7B);
        QCOMPARE(w->txtK->text(), QStringLiteral("All"));
        // The design-time text of txtIncorrect stays because no row fills it.
        QCOMPARE(w->txtIncorrect->text(), QStringLiteral("txtIncorrect"));
        // The key field still reads "All", while the statistics text begins with the upper-case
        // "ALL".
        QVERIFY(w->staCount->text().startsWith(QStringLiteral("ALL has 194 questions.")));
        // A skin chosen now has no row to go into, and nothing breaks.
        w->cmbSkin->setCurrentIndex(0);
        // Choosing a skin still updates the shown name even though there is no row to store it in.
        QCOMPARE(w->txtSkin->text(), QStringLiteral("Apple"));
    }

    void missingDatabaseEndsTheProgram()
    {
        testsupport::AppFolder::Options noDatabase;
        // The folder is made without the bank file, so opening the database fails.
        noDatabase.database = false;
        testsupport::AppFolder app(noDatabase);
        frmContents* w = frmContents::ref();
        QCOMPARE(toolkit::MessageLog::shown(), QStringList{QStringLiteral("Cannot open the database.  Aborting.")});
        QCOMPARE(testsupport::quitRequests(), 1);
        // The connection stays null after the failure, and the list, statistics and skin chooser
        // are left empty.
        QVERIFY(!w->QRT7B);
        QCOMPARE(w->List1->count(), 0);
        QVERIFY(w->staCount->text().isEmpty());
        QCOMPARE(w->txtK->text(), QStringLiteral("All"));
        QCOMPARE(w->cmbSkin->count(), 0);
        // The file was not made by the attempt, and nothing else reaches for the database.
        QVERIFY(!QFile::exists(app.file(QStringLiteral("QRT7B.rsd"))));
        // Refresh and GetScore are tried once more after the failure, and the log still holds only
        // the first message.
        w->cmdGet->press();
        w->GetScore();
        QCOMPARE(toolkit::MessageLog::shown().size(), 1);
    }

    // A file damaged on the page that holds the questions' rows is named as
    // damaged, once, with the message of a damaged file, and the program ends as
    // when it is found damaged at opening: no figure says the bank is empty, and
    // nothing is written into the file, also by a command given meanwhile.
    void damagedFileIsNamedNotShownEmpty()
    {
        testsupport::AppFolder app;
        const QString path = app.file(QStringLiteral("QRT7B.rsd"));
        // A page of the questions' rows, wherever the shipped file's layout puts it.
        qint64 page = 0;
        {
            sqlite3* raw = nullptr;
            QCOMPARE(sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
            sqlite3_stmt* find = nullptr;
            // The dbstat virtual table lists each page of every b-tree. The lowest-numbered leaf
            // page of Questions holds some of its rows.
            QCOMPARE(sqlite3_prepare_v2(raw,
                                        "SELECT min(pageno) FROM dbstat WHERE name = 'Questions' AND pagetype = 'leaf'",
                                        -1, &find, nullptr),
                     SQLITE_OK);
            if (sqlite3_step(find) == SQLITE_ROW)
                page = sqlite3_column_int64(find, 0);
            sqlite3_finalize(find);
            sqlite3_close(raw);
        }
        // If the query finds no row, page stays 0 and the test stops here, before any write to the
        // file.
        QVERIFY(page > 1);
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.seek(4096 * (page - 1)));
            // Overwrites the start of that leaf page with forty bytes, so reading Questions meets
            // a broken page.
            QCOMPARE(file.write(QByteArray(40, '\x07')), qint64(40));
        }
        {
            sqlite3* raw = nullptr;
            QCOMPARE(sqlite3_open_v2(path.toUtf8().constData(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
            sqlite3_stmt* check = nullptr;
            // integrity_check reports the damage by page, which confirms the overwrite hit a page
            // SQLite now flags.
            QCOMPARE(sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &check, nullptr), SQLITE_OK);
            QString report;
            while (sqlite3_step(check) == SQLITE_ROW)
                report += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)));
            sqlite3_finalize(check);
            sqlite3_close(raw);
            QVERIFY2(report.contains(QRegularExpression(QStringLiteral("Page \\d+"))), qPrintable(report));
        }
        // Snapshot of the damaged file, used to show that nothing later writes into it.
        const QByteArray before = fileBytes(path);
        QVERIFY(!before.isEmpty());

        frmContents* w = frmContents::ref();
        QVERIFY(w->QRT7B);
        QCOMPARE(w->List1->count(), 12);   // the chapters lie on a page of their own
        // The wait lets posted events run, so a message shown through the event loop is in the
        // log.
        QTest::qWait(10);
        const QString damaged =
            QStringLiteral("The database QRT7B.rsd is damaged: database disk image is malformed.");
        QCOMPARE(toolkit::MessageLog::shown(), QStringList{damaged});
        QCOMPARE(testsupport::quitRequests(), 1);
        // Neither the statistics nor the unanswered count show a figure, so nothing claims the
        // bank is empty.
        QVERIFY2(w->staCount->text().isEmpty(), qPrintable(w->staCount->text()));
        QVERIFY(w->txtUn->text().isEmpty());

        // The student goes on before the program has ended. Load All Chapters and a
        // double-click on a chapter count questions in the damaged table: a count
        // the database refuses is no empty bank, and no empty chapter to add to.
        QTest::mouseClick(w->cmdLoadAll, Qt::LeftButton);
        // Item 1 is the second row, pinned to Minerals by the check below.
        const QRect minerals = w->List1->visualItemRect(w->List1->item(1));
        QCOMPARE(w->List1->item(1)->text(), QStringLiteral("Minerals"));
        // Queues a "no" answer that should stay unused; the pending count of 1 below shows no
        // question box took it.
        toolkit::MessageLog::answer(false);   // (not to be asked)
        QTest::mouseClick(w->List1->viewport(), Qt::LeftButton, {}, minerals.center());
        QTest::mouseDClick(w->List1->viewport(), Qt::LeftButton, {}, minerals.center());
        QTest::qWait(10);
        QCOMPARE(toolkit::MessageLog::shown(), QStringList{damaged});
        QCOMPARE(toolkit::MessageLog::pendingAnswers(), 1);
        // The double-click on the damaged bank does not open the question window.
        QVERIFY(!frmMain::isOpen());

        // A change after the damage, of a row on an intact page: the skin, which
        // the window takes, but which is not written into the damaged file.
        const QString skin = w->txtSkin->text();
        w->cmbSkin->setFocus();
        // The Down key moves the chooser to the next skin, which the window shows at once.
        QTest::keyClick(w->cmbSkin, Qt::Key_Down);
        QVERIFY(w->txtSkin->text() != skin);
        // The file is byte-for-byte what it was, so the skin change was not written.
        QVERIFY(fileBytes(path) == before);

        // A chapter, Load Chapter.
        const QRect row = w->List1->visualItemRect(w->List1->item(2));
        // This click selects the third chapter, so Load Chapter has a selection to load.
        QTest::mouseClick(w->List1->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseClick(w->cmdLoadChapter, Qt::LeftButton);
        QTest::qWait(10);
        // No message may report zero questions or a failed save, in any letter case.
        for (const QString& shown : toolkit::MessageLog::shown()) {
            QVERIFY2(!shown.contains(QStringLiteral(" 0 question"), Qt::CaseInsensitive), qPrintable(shown));
            QVERIFY2(!shown.contains(QStringLiteral("could not be saved")), qPrintable(shown));
        }
        QVERIFY(!w->staCount->text().contains(QStringLiteral(" 0 question"), Qt::CaseInsensitive));
        // The damage message appears once, however many commands met the damage.
        QCOMPARE(toolkit::MessageLog::shown().count(damaged), 1);
        testsupport::closeAllWindows();
        // Closing every window also leaves the file unchanged.
        QVERIFY(fileBytes(path) == before);
    }

    // A table damaged while the program runs is said by the damage message alone,
    // once: the read that met the damage shows no box of its own, and nothing
    // empty.
    void damagedTableIsSaidOnce_data()
    {
        // One row per table, each damaged at the point where its first read comes.
        QTest::addColumn<QString>("table");
        QTest::newRow("chapter list") << QStringLiteral("Chapters");
        QTest::newRow("glossary") << QStringLiteral("Terms");
        QTest::newRow("vocabulary test") << QStringLiteral("Vocab");
        QTest::newRow("random test") << QStringLiteral("Questions");
    }
    void damagedTableIsSaidOnce()
    {
        QFETCH(QString, table);
        testsupport::AppFolder app;
        const QString path = app.file(QStringLiteral("QRT7B.rsd"));
        const QString damaged =
            QStringLiteral("The database QRT7B.rsd is damaged: database disk image is malformed.");

        // Chapters is damaged before the window opens, because opening reads the chapter list.
        if (table == QLatin1String("Chapters"))
            damageTable(path, "Chapters");   // read as the table of contents opens
        frmContents* w = frmContents::ref();
        QVERIFY(w->QRT7B);
        w->showWindow();
        if (table == QLatin1String("Terms")) {
            // Terms is damaged after the table of contents has opened and before the glossary
            // window reads it.
            damageTable(path, "Terms");
            QTest::mouseClick(w->cmdTerms, Qt::LeftButton);
            QVERIFY(frmTerms::isOpen());
        } else if (table == QLatin1String("Vocab")) {
            QTest::mouseClick(w->cmdTerms, Qt::LeftButton);
            QVERIFY(frmTerms::isOpen());
            // Vocab is damaged only after the glossary window opens; Create then opens the
            // vocabulary test, which reads it.
            damageTable(path, "Vocab");
            QTest::mouseClick(frmTerms::openInstance()->cmdCreate, Qt::LeftButton);
            QVERIFY(frmVocab::isOpen());
        } else if (table == QLatin1String("Questions")) {
            // A question window on Minerals is opened and shown before the damage, so its first
            // question comes from an intact table.
            frmMain* q = testsupport::openQuestionWindowOn(QStringLiteral("Minerals"));
            q->showWindow();
            const QString shown = q->txtQuestion->text();
            QVERIFY(!shown.isEmpty());
            damageTable(path, "Questions");
            QAction* random = q->menuItem(QStringLiteral("RandomFromCurrent"));
            QVERIFY(random && random->isEnabled());
            // Its key, pressed in the active window as the student presses it.
            QCOMPARE(random->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
            // The shortcut reaches the window only while it is active.
            QApplication::setActiveWindow(q);
            QTest::keyClick(q, Qt::Key_R, Qt::ControlModifier);
            QVERIFY(frmInput::isOpen());
            frmInput* dialog = frmInput::openInstance();
            QTest::keyClicks(dialog->txtInput, QStringLiteral("5"));
            // Return submits the typed 5 from the input dialog, and the random test then reads the
            // damaged table.
            QTest::keyClick(dialog->txtInput, Qt::Key_Return);
            QCOMPARE(q->txtQuestion->text(), shown);   // the test before stays
        }
        // Posted events get time to run before the log is compared.
        QTest::qWait(10);
        // Only the damage message is shown, in every one of the four cases.
        QCOMPARE(toolkit::MessageLog::shown(), QStringList{damaged});
        QCOMPARE(testsupport::quitRequests(), 1);
    }

    void menuCommands()
    {
        testsupport::AppFolder app;
        frmContents* w = frmContents::ref();
        // The shared bar: File with the standard quit and "Quit", Help with three entries.
        QMenuBar* bar = w->windowMenuBar();
        QVERIFY(bar);
        QCOMPARE(bar->objectName(), QStringLiteral("MenuBar1"));
        // The standard quit carries Ctrl+Q; the plain "Quit" item has no shortcut of its own.
        QCOMPARE(w->FileQuit()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
        QVERIFY(w->Quit()->shortcut().isEmpty());
        QVERIFY(w->UntitledSeparator()->isSeparator());
        QStringList help;
        // A separator is written as "-" so the menu's order can be compared in one list.
        for (QAction* a : w->mnuHelp()->menu()->actions())
            help << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(help, QStringList({"About Halvoran", "-", "Access Marrowdene Website"}));

        // Items are chosen by their names, and each call here returns false while the window it
        // names opens.
        QVERIFY(!w->chooseMenuItem(QStringLiteral("AboutC")));
        QVERIFY(frmAbout::isOpen());
        QVERIFY(!w->chooseMenuItem(QStringLiteral("AccessC")));
        QVERIFY(frmBrowser::isOpen());
        frmBrowser* browser = frmBrowser::openInstance();
        browser->closeWindow();
        // Runs the pending deferred deletions, so the closed browser is destroyed and cmdWeb has
        // to open a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        w->cmdWeb->press();
        QVERIFY(frmBrowser::isOpen());
        // Neither the menu items nor the button ask the program to end.
        QCOMPARE(testsupport::quitRequests(), 0);

        // Quit ends the program at once, without a question.
        QVERIFY(!w->chooseMenuItem(QStringLiteral("Quit")));
        QCOMPARE(testsupport::quitRequests(), 1);
        // Quit ends with exit code 0 and shows no message box.
        QCOMPARE(testsupport::lastQuitCode(), 0);
        QCOMPARE(toolkit::MessageLog::shown().size(), 0);
    }

    // A picture of the window for a look by eye: HALVORAN_SHOT=/path.png
    void screenshot()
    {
        const QString shot = qEnvironmentVariable("HALVORAN_SHOT");
        // Skips unless the variable names an output path; QPixmap::save picks the image format
        // from the file's suffix.
        if (shot.isEmpty())
            QSKIP("set HALVORAN_SHOT to save a picture of the window");
        testsupport::AppFolder app;
        setSettings(app, {{"Chapter", "Minerals"}, {"Correct", "7"}, {"Incorrect", "3"}, {"Score", "70"},
                          {"Count", "10"}, {"balloon", "12:34"}, {"Date1", "Tuesday, March 4, 2025"},
                          {"Time1", "10:15:02 AM"}});
        // Marks three Minerals questions as answered wrongly, so the picture shows a filled
        // wrong-question list.
        QVERIFY(openBank(app)->exec(QStringLiteral("UPDATE Questions SET X = 'X', Remember = 'X' WHERE rowid IN "
                                                   "(SELECT rowid FROM Questions WHERE Chapter = 'Minerals' LIMIT 3)")));
        frmContents* w = frmContents::ref();
        // Selects a row so the picture also shows a selected chapter.
        w->List1->setCurrentRow(2);
        QVERIFY(w->grab().save(shot));
    }
};

// Creates the application object and runs every private slot in order; the moc include is needed
// because the class with Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(TestContents)
#include "test_contents.moc"
