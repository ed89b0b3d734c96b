// The database layer: connections, record sets over rowids, the shipped file.

#include "database/connection.h"
#include "database/numbering.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "app/checkedwrites.h"
#include "database/selections.h"
#include "testsupport.h"
#include "toolkit/toolkit.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

#include <unistd.h>

using db::Connection;

namespace {

// Raw access beside the layer under test, so that checks do not trust it.
QStringList rawColumn(const QString& path, const QString& sql)
{
    sqlite3* h = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    QStringList out;
    if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW)
            out << (sqlite3_column_type(st, 0) == SQLITE_NULL
                        ? QStringLiteral("<null>")
                        : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
    else
        out << QStringLiteral("<error> ") + QString::fromUtf8(sqlite3_errmsg(h));
    sqlite3_finalize(st);
    sqlite3_close(h);
    return out;
}

QString readFile(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

// A fresh file made from the schema script alone, plus the given rows.
QString makeFixture(const QTemporaryDir& dir, const QString& extraSql = QString())
{
    const QString path = dir.filePath(QStringLiteral("fixture.rsd"));
    QFile::remove(path);
    sqlite3* h = nullptr;
    sqlite3_open(path.toUtf8().constData(), &h);
    const QString script = readFile(QStringLiteral(HALVORAN_SOURCE_DIR "/data/10_schema.sql")) + extraSql;
    char* err = nullptr;
    if (sqlite3_exec(h, script.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK)
        qFatal("fixture script failed: %s", err);
    sqlite3_close(h);
    return path;
}

// Another program reading the file: a raw connection inside BEGIN that has read a
// row, so that it holds a shared lock until end().
class HeldReader {
public:
    explicit HeldReader(const QString& path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &h_, SQLITE_OPEN_READWRITE, nullptr);
        QCOMPARE(sqlite3_exec(h_, "BEGIN; SELECT count(*) FROM Questions;", nullptr, nullptr, nullptr), SQLITE_OK);
        QCOMPARE(sqlite3_get_autocommit(h_), 0);
    }
    ~HeldReader() { sqlite3_close(h_); }
    void end() { QCOMPARE(sqlite3_exec(h_, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK); }

private:
    sqlite3* h_ = nullptr;
};

// Whether a connection of another window can change the file at once, without a
// busy wait: false while some connection still holds a lock that keeps it out.
bool anotherCanWrite(const QString& path)
{
    auto other = Connection::open(path);
    sqlite3_busy_timeout(other->handle(), 0);
    return other->exec("update Settings1 set skin = skin") && other->commit();
}

} // namespace

class TestDatabase : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void shippedFile();
    void columnsIgnoreLetterCase_data();
    void columnsIgnoreLetterCase();
    void emptySet();
    void movesStopAtTheEnds();
    void writesAreTrimmed_data();
    void writesAreTrimmed();
    void editUpdateDeleteByRowid();
    void keysAreBoundValues_data();
    void keysAreBoundValues();
    void rejectedStatements_data();
    void rejectedStatements();
    void readOnlySet();
    void missingFileGivesMessage();
    void unusableFilesFail();
    void onlyFirstSettingsRow();
    void colourRoundTrip_data();
    void colourRoundTrip();
    void manyRowsInOneTransaction();
    void openSetHoldsNoLock();
    void largeSetsKeepEveryRowid_data();
    void largeSetsKeepEveryRowid();
    void aRefusedRowIsNeverTakenAsRead_data();
    void aRefusedRowIsNeverTakenAsRead();
    void saveOrReportCommitsOrReports_data();
    void saveOrReportCommitsOrReports();
    void anInnerRefusalFailsTheOuterSave();
    void aRefusedCommitIsGivenUp_data();
    void aRefusedCommitIsGivenUp();
    void aReadWalkStoresNothing_data();
    void aReadWalkStoresNothing();
    void settingsWrites();
    void readOnlyDatabaseRefused_data();
    void readOnlyDatabaseRefused();
    void damagedDatabaseRefused_data();
    void damagedDatabaseRefused();
    void keysFoldEveryLetter_data();
    void keysFoldEveryLetter();
    void searchesFoldEveryLetter_data();
    void searchesFoldEveryLetter();
    void caseFunctionsAreDeterministic();
    void keySetIsTheBankOrOneChapter_data();
    void keySetIsTheBankOrOneChapter();
    void clearMarkersWritesOnlyMarkedRows();
    void aCopyAndItsQuestionTrimAlike();
    void aLimitedSetKeepsTableOrder();

private:
    QTemporaryDir m_dir;
};

void TestDatabase::initTestCase()
{
    testsupport::init();
    QVERIFY(m_dir.isValid());
}

void TestDatabase::shippedFile()
{
    const QString path = testsupport::generatedDatabase();
    QVERIFY2(QFile::exists(path), qPrintable(path));
    auto conn = Connection::open(path);
    QVERIFY(conn);
    // Every table with its columns in table order.
    QCOMPARE(conn->tableColumns("Questions"), db::schema::questionColumns());
    QCOMPARE(conn->tableColumns("Settings1"), db::schema::settingsColumns());
    QCOMPARE(conn->tableColumns("Clone"), db::schema::cloneColumns());
    QCOMPARE(conn->tableColumns("Mark"), QStringList({"ID", "Key", "XX"}));
    QCOMPARE(conn->tableColumns("Chapters"), QStringList({"ID", "Chapter", "Line"}));
    QCOMPARE(conn->tableColumns("Terms"), QStringList({"ID", "terms", "def", "chapter"}));
    QCOMPARE(conn->tableColumns("Vocab"), QStringList({"ID", "Terms", "Def", "Extra"}));
    QCOMPARE(conn->tableColumns("Recall").size(), 8);

    // One Settings row with a typeface, a known skin and a known answer mode.
    auto settings = conn->select(db::schema::kSettings);
    QVERIFY(settings);
    QCOMPARE(settings->rowCount(), 1);
    QCOMPARE(settings->field("fontmain"), QString("System"));
    QVERIFY(settings->field("fontbold").toInt() >= 0);
    QCOMPARE(settings->color("backcolor"), QColor(Qt::black));
    QVERIFY(settings->color("fontColor").isValid());
    QVERIFY(QStringList({"Use Answer Button", "Bypass Answer Button", "Turbo-Answer",
                         "Don't Tell Me How I'm Doing"})
                .contains(settings->field("state")));
    QVERIFY(!settings->field("skin").isEmpty());
    QVERIFY(!settings->field("User").isEmpty());
    QVERIFY(!settings->field("First").isEmpty());

    // Mark rows "1" to "N" in table order, N at least the number of questions.
    auto questions = conn->select("SELECT * FROM Questions");
    auto marks = conn->select(db::schema::kMarks);
    QVERIFY(questions && marks);
    QVERIFY(marks->rowCount() >= questions->rowCount());
    int k = 0;
    for (marks->moveFirst(); !marks->eof(); marks->moveNext()) {
        ++k;
        if (marks->field("ID") != QString::number(k) || !marks->field("XX").isEmpty())
            QFAIL(qPrintable(QString("Mark row %1 reads ID '%2' XX '%3'")
                                 .arg(k).arg(marks->field("ID"), marks->field("XX"))));
    }
    QCOMPARE(rawColumn(path, "SELECT DISTINCT typeof(ID) FROM Mark"), QStringList({"text"}));
}

void TestDatabase::columnsIgnoreLetterCase_data()
{
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("read");
    QTest::newRow("snoop/Snoop") << "SELECT * FROM Questions" << "snoop" << "Snoop";
    QTest::newRow("fontColor/fontcolor") << QString(db::schema::kSettings) << "fontColor" << "fontcolor";
    QTest::newRow("Bookmark/BookMark") << QString(db::schema::kSavedSessions) << "Bookmark" << "BookMark";
    QTest::newRow("terms/Terms") << "select ID, terms, def, chapter from Terms" << "terms" << "Terms";
    QTest::newRow("def/DEF") << "select ID, terms, def, chapter from Terms" << "Def" << "DEF";
    QTest::newRow("table name in small letters") << "select * from questions where chapter = 'One'"
                                                 << "SNOOP" << "snoop";
}

void TestDatabase::columnsIgnoreLetterCase()
{
    QFETCH(QString, select);
    QFETCH(QString, written);
    QFETCH(QString, read);
    const QString path = makeFixture(m_dir,
        "INSERT INTO Questions (Question, Chapter) VALUES ('q1', 'One');"
        "INSERT INTO Settings1 (fontmain) VALUES ('System');"
        "INSERT INTO Clone (Question, Bookmark) VALUES ('q1', '1');"
        "INSERT INTO Terms (terms, def) VALUES ('t', 'd');");
    auto conn = Connection::open(path);
    QVERIFY(conn);
    auto rs = conn->select(select);
    QVERIFY2(rs, qPrintable(conn->lastError()));
    QCOMPARE(rs->rowCount(), 1);
    rs->edit();
    rs->setField(written, "#00ff00");
    QVERIFY2(rs->update(), qPrintable(conn->lastError()));
    QVERIFY(conn->commit());
    auto again = conn->select(select);
    QCOMPARE(again->field(read), QString("#00ff00"));
    QCOMPARE(again->field(written), QString("#00ff00"));
}

void TestDatabase::emptySet()
{
    auto conn = Connection::open(makeFixture(m_dir, "INSERT INTO Questions (Chapter) VALUES ('One');"));
    auto rs = conn->select(db::schema::kChapterQuestions, {"No Such Chapter"});
    QVERIFY(rs);
    QCOMPARE(rs->rowCount(), 0);
    QVERIFY(rs->eof());
    QVERIFY(rs->bof());
    QCOMPARE(rs->position(), -1);
    for (const QString& column : db::schema::questionColumns())
        QCOMPARE(rs->field(column), QString());
    QVERIFY(!rs->value("Chapter").isValid());
    QCOMPARE(rs->rowidAt(0), qint64(-1));
    QCOMPARE(rs->rowidAt(-1), qint64(-1));
    rs->moveLast();
    rs->movePrevious();
    rs->moveNext();
    QVERIFY(rs->eof());
    QCOMPARE(rs->field("Chapter"), QString());
    rs->edit();
    rs->setField("Chapter", "x");
    QVERIFY(!rs->update());
    QVERIFY(!rs->deleteRecord());
    QCOMPARE(rawColumn(conn->path(), "SELECT Chapter FROM Questions"), QStringList({"One"}));
}

void TestDatabase::movesStopAtTheEnds()
{
    auto conn = Connection::open(makeFixture(m_dir,
        "INSERT INTO Mark (ID) VALUES ('1'); INSERT INTO Mark (ID) VALUES ('2');"
        "INSERT INTO Mark (ID) VALUES ('3');"));
    auto rs = conn->select(db::schema::kMarks);
    QCOMPARE(rs->rowCount(), 3);
    QCOMPARE(rs->field("ID"), QString("1"));
    rs->movePrevious();
    QVERIFY(rs->bof() && !rs->eof());
    QCOMPARE(rs->field("ID"), QString());
    rs->movePrevious();   // stays before the first row
    rs->moveNext();
    QCOMPARE(rs->field("ID"), QString("1"));
    rs->moveLast();
    QCOMPARE(rs->field("ID"), QString("3"));
    QCOMPARE(rs->position(), 2);
    rs->moveNext();
    rs->moveNext();
    QVERIFY(rs->eof());
    rs->movePrevious();
    QCOMPARE(rs->field("ID"), QString("3"));
    QVERIFY(rs->moveTo(1));
    QCOMPARE(rs->field("ID"), QString("2"));
    QVERIFY(!rs->moveTo(3));
    QCOMPARE(rs->position(), 1);
}

void TestDatabase::writesAreTrimmed_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("stored");
    QTest::newRow("blanks") << QVariant("  Cells  ") << "Cells";
    QTest::newRow("tabs and newline") << QVariant("\tCells\n") << "Cells";
    QTest::newRow("inner blanks kept") << QVariant(" two  words ") << "two  words";
    QTest::newRow("nothing") << QVariant() << "";
    QTest::newRow("number") << QVariant(42) << "42";
    QTest::newRow("quote") << QVariant(" it's ") << "it's";
}

void TestDatabase::writesAreTrimmed()
{
    QFETCH(QVariant, value);
    QFETCH(QString, stored);
    auto conn = Connection::open(makeFixture(m_dir));
    QVERIFY(conn->insert("Questions", {{"Question", value}, {"Chapter", " One "}, {"remember", "R"}}));
    QVERIFY(conn->commit());
    // Columns the insert did not name read as empty text.
    QCOMPARE(rawColumn(conn->path(), "SELECT Question || '|' || Chapter || '|' || Remember || '|' || X "
                                     "|| '|' || typeof(Question) FROM Questions"),
             QStringList({stored + "|One|R||text"}));

    auto rs = conn->select("SELECT * FROM Questions");
    rs->edit();
    rs->setField("Memo", value);
    QVERIFY(rs->update());
    QCOMPARE(rawColumn(conn->path(), "SELECT Memo FROM Questions"), QStringList({stored}));
    QCOMPARE(rs->field("Memo"), stored);
}

void TestDatabase::editUpdateDeleteByRowid()
{
    // Saved-session rows carry no ID: identical texts, empty ID, two sessions.
    auto conn = Connection::open(makeFixture(m_dir,
        "INSERT INTO Clone (Question, Bookmark) VALUES ('same', '1');"
        "INSERT INTO Clone (Question, Bookmark) VALUES ('same', '2');"
        "INSERT INTO Clone (Question, Bookmark) VALUES ('same', '1');"
        "INSERT INTO Clone (Question, Bookmark) VALUES ('same', '1');"));
    auto rs = conn->select(db::schema::kSavedSession, {"1"});
    QVERIFY(rs);
    QCOMPARE(rs->rowCount(), 3);
    rs->moveNext();
    rs->edit();
    rs->setField("X", "X");
    rs->setField("snoop", "C");
    QVERIFY(rs->update());
    QVERIFY(conn->commit());
    QCOMPARE(rawColumn(conn->path(), "SELECT Bookmark || X || Snoop FROM Clone"),
             QStringList({"1", "2", "1XC", "1"}));
    QCOMPARE(rs->field("Snoop"), QString("C"));

    // An edit left without update changes nothing and ends with the move.
    rs->moveFirst();
    rs->edit();
    rs->setField("X", "Z");
    rs->moveNext();
    QVERIFY(!rs->editing());
    QCOMPARE(rawColumn(conn->path(), "SELECT count(*) FROM Clone WHERE X = 'Z'"), QStringList({"0"}));

    // Delete, commit, move next: every row of the session goes, the other stays.
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        QVERIFY(rs->deleteRecord());
        QVERIFY(conn->commit());
        QCOMPARE(rs->field("Question"), QString());   // the deleted row reads empty
    }
    QCOMPARE(rawColumn(conn->path(), "SELECT Bookmark FROM Clone"), QStringList({"2"}));
    rs->moveFirst();
    QVERIFY(!rs->deleteRecord());   // already gone
}

void TestDatabase::keysAreBoundValues_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("rows");
    QTest::newRow("same case") << "Cell Biology" << "Cell Biology" << 2;
    QTest::newRow("capitals") << "Cell Biology" << "CELL BIOLOGY" << 2;
    QTest::newRow("small letters") << "Cell Biology" << "cell biology" << 2;
    QTest::newRow("single quote") << "Ann's Notes" << "ann's notes" << 2;
    QTest::newRow("quote that would end the text") << "x' OR '1'='1" << "X' OR '1'='1" << 2;
    QTest::newRow("injection finds nothing") << "Cell Biology" << "' OR '1'='1" << 0;
    QTest::newRow("other chapter") << "Cell Biology" << "Cell" << 0;
}

void TestDatabase::keysAreBoundValues()
{
    QFETCH(QString, stored);
    QFETCH(QString, key);
    QFETCH(int, rows);
    auto conn = Connection::open(makeFixture(m_dir, "INSERT INTO Questions (Chapter) VALUES ('Other');"));
    QVERIFY(conn->insert("Questions", {{"Chapter", stored}, {"Question", "q1"}}));
    QVERIFY(conn->insert("Questions", {{"Chapter", stored}, {"Question", "q2"}}));
    QVERIFY(conn->insert("Chapters", {{"Chapter", stored}}));
    QVERIFY(conn->insert("Terms", {{"Terms", stored}, {"Def", "d"}}));

    auto rs = conn->select(db::schema::kChapterQuestions, {key});
    QVERIFY2(rs, qPrintable(conn->lastError()));
    QCOMPARE(rs->rowCount(), rows);
    if (rows)
        QCOMPARE(rs->field("Chapter"), stored);
    auto chapter = conn->select(db::schema::kChapterByName, {key});
    QVERIFY(chapter);
    QCOMPARE(chapter->rowCount(), rows ? 1 : 0);
    auto term = conn->select("SELECT * FROM Terms WHERE UPPER(terms) = UPPER(?)", {key});
    QVERIFY(term);
    QCOMPARE(term->rowCount(), rows ? 1 : 0);

    // A statement with a bound key changes exactly the matching rows.
    QVERIFY(conn->exec("UPDATE Questions SET X = 'X' WHERE UPPER(Chapter) = UPPER(?)", {key}));
    QCOMPARE(conn->changes(), rows);
}

void TestDatabase::rejectedStatements_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariantList>("params");
    QTest::newRow("no such table") << "SELECT * FROM Nothing" << QVariantList();
    QTest::newRow("no such column") << "select ID, Nothing from Questions" << QVariantList();
    QTest::newRow("bad where") << "SELECT * FROM Questions WHERE" << QVariantList();
    QTest::newRow("syntax") << "selec * from Questions" << QVariantList();
    QTest::newRow("too few values") << QString(db::schema::kChapterQuestions) << QVariantList();
    QTest::newRow("too many values") << "SELECT * FROM Questions" << QVariantList({1});
    QTest::newRow("quote spliced in") << "SELECT * FROM Questions WHERE UPPER(Chapter) = 'ANN'S'"
                                      << QVariantList();
}

void TestDatabase::rejectedStatements()
{
    QFETCH(QString, sql);
    QFETCH(QVariantList, params);
    auto conn = Connection::open(makeFixture(m_dir, "INSERT INTO Questions (Chapter) VALUES ('One');"));
    QVERIFY(!conn->select(sql, params));
    QVERIFY(!conn->lastError().isEmpty());
    QVERIFY(!conn->exec(sql, params));
    // The connection goes on working.
    auto rs = conn->select("SELECT * FROM Questions");
    QVERIFY(rs);
    QCOMPARE(rs->field("chapter"), QString("One"));
    QVERIFY(!conn->exec("update Questions set Nothing=''"));
    QVERIFY(!conn->insert("Questions", {{"Nothing", "x"}}));
    QVERIFY(!conn->insert("Nothing", {{"Chapter", "x"}}));
    QCOMPARE(rawColumn(conn->path(), "SELECT count(*) FROM Questions"), QStringList({"1"}));
}

void TestDatabase::readOnlySet()
{
    auto conn = Connection::open(makeFixture(m_dir,
        "INSERT INTO Questions (Chapter, X) VALUES ('One', 'X');"
        "INSERT INTO Questions (Chapter) VALUES ('One');"
        "INSERT INTO Questions (Chapter) VALUES ('Two');"));
    auto rs = conn->select("select Chapter, count(*) as N from Questions group by Chapter order by Chapter");
    QVERIFY(rs);
    QVERIFY(!rs->editable());
    QCOMPARE(rs->rowCount(), 2);
    QCOMPARE(rs->field("chapter") + rs->field("n"), QString("One2"));
    rs->moveNext();
    QCOMPARE(rs->field("CHAPTER") + rs->field("N"), QString("Two1"));
    rs->moveNext();
    QCOMPARE(rs->field("Chapter"), QString());
    rs->moveFirst();
    rs->setField("Chapter", "x");
    QVERIFY(!rs->update());
    QVERIFY(!rs->deleteRecord());

    // Its rows have no rowid to name, none standing at an index of the set.
    QCOMPARE(rs->rowidAt(0), qint64(-1));
    QCOMPARE(rs->rowidAt(1), qint64(-1));

    auto distinct = conn->select("select distinct Chapter from Questions");
    QVERIFY(distinct);
    QCOMPARE(distinct->rowCount(), 2);
}

void TestDatabase::missingFileGivesMessage()
{
    testsupport::AppFolder folder(testsupport::AppFolder::Options{false, false, false});
    testsupport::resetQuits();
    toolkit::MessageLog::clear();
    QVERIFY(!db::openAppDatabase());
    QCOMPARE(toolkit::MessageLog::shown(), QStringList({"Cannot open the database.  Aborting."}));
    QCOMPARE(testsupport::quitRequests(), 1);
    QVERIFY(!QFile::exists(folder.file("QRT7B.rsd")));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());

    // With the file in place the same call opens it silently.
    QVERIFY(QFile::copy(makeFixture(m_dir), folder.file("QRT7B.rsd")));
    toolkit::MessageLog::clear();
    QVERIFY(db::openAppDatabase());
    QVERIFY(toolkit::MessageLog::shown().isEmpty());
    QCOMPARE(testsupport::quitRequests(), 1);
}

void TestDatabase::unusableFilesFail()
{
    QString error;
    const QString missing = m_dir.filePath("missing.rsd");
    QVERIFY(!Connection::open(missing, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY(!QFile::exists(missing));

    const QString garbage = m_dir.filePath("garbage.rsd");
    QFile f(garbage);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    QVERIFY(!Connection::open(garbage, &error));
}

void TestDatabase::onlyFirstSettingsRow()
{
    auto conn = Connection::open(makeFixture(m_dir,
        "INSERT INTO Settings1 (fontmain, skin, balloon) VALUES ('System', 'Fire', '00:00');"
        "INSERT INTO Settings1 (fontmain, skin, balloon) VALUES ('Courier', 'Gray', '99:99');"));
    auto rs = conn->select(db::schema::kSettings);
    QVERIFY(rs);
    QCOMPARE(rs->field("fontmain"), QString("System"));
    QCOMPARE(rs->field("skin"), QString("Fire"));
    rs->edit();
    rs->setField("balloon", "12:34");
    rs->setField("fontmain", "Serif");
    QVERIFY(rs->update());
    QVERIFY(conn->commit());
    QCOMPARE(rawColumn(conn->path(), "SELECT fontmain || ' ' || balloon FROM Settings1"),
             QStringList({"Serif 12:34", "Courier 99:99"}));
    QCOMPARE(conn->select(db::schema::kSettings)->field("Balloon"), QString("12:34"));
}

void TestDatabase::colourRoundTrip_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::newRow("black") << QColor(0, 0, 0);
    QTest::newRow("white") << QColor(255, 255, 255);
    QTest::newRow("navy") << QColor(0, 0, 128);
    QTest::newRow("mixed") << QColor(0x12, 0x34, 0x56);
    QTest::newRow("orange") << QColor(255, 128, 0);
}

void TestDatabase::colourRoundTrip()
{
    QFETCH(QColor, colour);
    auto conn = Connection::open(makeFixture(m_dir, "INSERT INTO Settings1 (fontmain) VALUES ('System');"));
    auto rs = conn->select(db::schema::kSettings);
    rs->edit();
    rs->setField("fontColor", colour);
    rs->setField("backcolor", QVariant::fromValue(colour));
    QVERIFY(rs->update());
    QVERIFY(conn->commit());

    auto other = Connection::open(conn->path());
    auto again = other->select(db::schema::kSettings);
    QCOMPARE(again->color("fontcolor"), colour);
    QCOMPARE(db::toColor(again->value("BACKCOLOR")), colour);
    QCOMPARE(db::toColor(QString("&h%1").arg(colour.rgb() & 0xFFFFFF, 6, 16, QChar('0'))), colour);
    QCOMPARE(db::toColor(qlonglong(colour.rgb() & 0xFFFFFF)), colour);
}

void TestDatabase::manyRowsInOneTransaction()
{
    auto conn = Connection::open(makeFixture(m_dir));
    for (int i = 0; i < 50; ++i)
        QVERIFY(conn->insert("Questions", {{"Chapter", "One"}, {"Remember", "R"}}));
    QVERIFY(conn->commit());   // nothing open: harmless
    auto reader = Connection::open(conn->path());

    auto rs = conn->select(db::schema::kChapterQuestions, {"one"});
    QVERIFY(conn->begin());
    QVERIFY(conn->inTransaction());
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        rs->edit();
        rs->setField("Remember", "X");
        QVERIFY(rs->update());
    }
    // Another window sees nothing until the one commit.
    QCOMPARE(reader->select("SELECT * FROM Questions WHERE Remember = 'X'")->rowCount(), 0);
    QVERIFY(conn->commit());
    QVERIFY(!conn->inTransaction());
    QCOMPARE(reader->select("SELECT * FROM Questions WHERE Remember = 'X'")->rowCount(), 50);

    // A batch given up leaves every row as it was.
    {
        db::Transaction batch(*conn);
        QVERIFY(batch.ok());
        QVERIFY(conn->exec("update Questions set Remember='R'"));
    }
    QVERIFY(!conn->inTransaction());
    QCOMPARE(reader->select("SELECT * FROM Questions WHERE Remember = 'X'")->rowCount(), 50);
}

void TestDatabase::openSetHoldsNoLock()
{
    // A window's set that stands on a row must not keep another window from committing.
    const QString path = makeFixture(m_dir, "INSERT INTO Mark (ID) VALUES ('1'); INSERT INTO Mark (ID) VALUES ('2');");
    auto first = Connection::open(path);
    auto second = Connection::open(path);
    auto wq = first->select(db::schema::kMarks);
    QCOMPARE(wq->field("ID"), QString("1"));
    sqlite3_busy_timeout(second->handle(), 0);
    QVERIFY2(second->exec("update Mark set XX='X'"), qPrintable(second->lastError()));
    QVERIFY(second->commit());
    wq->moveNext();
    QCOMPARE(wq->field("XX"), QString("X"));   // rows are read when the set stands on them
}

void TestDatabase::largeSetsKeepEveryRowid_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<qint64>("base");
    // Bytes each id takes at least and at most.
    QTest::addColumn<int>("fewest");
    QTest::addColumn<int>("most");
    QTest::newRow("one") << 1 << qint64(0) << 4 << 4;
    QTest::newRow("just short of 4096") << 4000 << qint64(0) << 4 << 4;
    QTest::newRow("4095") << 4095 << qint64(0) << 4 << 4;
    QTest::newRow("4096") << 4096 << qint64(0) << 4 << 4;
    QTest::newRow("4097") << 4097 << qint64(0) << 4 << 4;
    QTest::newRow("10000") << 10000 << qint64(0) << 4 << 4;
    // Rowids beyond 32 bits are kept whole, also when a block crosses over.
    QTest::newRow("beyond 32 bits") << 5000 << qint64(5000000000) << 8 << 8;
    QTest::newRow("crossing 32 bits in the first block")
        << 3000 << qint64(4294967296LL - 3 * 1000) << 4 << 8;
    QTest::newRow("crossing 32 bits in a later block")
        << 10000 << qint64(4294967296LL - 3 * 6000) << 4 << 8;
}

void TestDatabase::largeSetsKeepEveryRowid()
{
    // Rowids with gaps, as a bank has them after deletes: row i (from 0) has rowid
    // base + 3 * i + 7 and ID i + 1.
    QFETCH(int, rows);
    QFETCH(qint64, base);
    QFETCH(int, fewest);
    QFETCH(int, most);
    const QString path = makeFixture(m_dir, QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < %1) "
        "INSERT INTO Mark (rowid, ID) SELECT %2 + 3 * i + 7, i + 1 FROM n;").arg(rows).arg(base));
    auto conn = Connection::open(path);
    QVERIFY(conn);
    auto wq = conn->select(db::schema::kMarks);
    QVERIFY(wq);
    QCOMPARE(wq->rowCount(), rows);

    // Every row, read on its own rowid, by a walk and by a jump.
    auto walk = wq->cursor();
    QVERIFY(walk);
    QVERIFY(conn->begin());
    int i = 0;
    for (; !walk->eof(); walk->moveNext(), ++i) {
        QCOMPARE(walk->rowid(), base + 3 * i + 7);
        QCOMPARE(walk->field("ID"), QString::number(i + 1));
    }
    QCOMPARE(i, rows);
    QVERIFY(conn->commit());
    for (const int at : {0, 4095, 4096, rows - 1}) {
        if (at >= rows)
            continue;
        QCOMPARE(wq->rowidAt(at), base + 3 * at + 7);
        QVERIFY(wq->moveTo(at));
        QCOMPARE(wq->rowid(), base + 3 * at + 7);
        QCOMPARE(wq->field("ID"), QString::number(at + 1));
    }
    // No row outside the set, wherever the set stands.
    QCOMPARE(wq->rowidAt(-1), qint64(-1));
    QCOMPARE(wq->rowidAt(rows), qint64(-1));
    QCOMPARE(wq->rowidAt(rows + int(db::RowIds::kBlock)), qint64(-1));

    // A change through the set reaches its own row.
    wq->edit();
    wq->setField("XX", "X");
    QVERIFY(wq->update());
    QCOMPARE(rawColumn(path, "SELECT rowid FROM Mark WHERE XX = 'X'"), QStringList({QString::number(base + 3 * (rows - 1) + 7)}));

    // The set holds its rowids for as long as it lives: 4 bytes each where they
    // fit in 32 bits, else 8, and no room left over from filling beyond a few
    // bytes per thousands of rows.
    const size_t least = size_t(rows) * size_t(fewest);
    const size_t room = size_t(rows) * size_t(most) + size_t(rows) / 64 + 64;
    QVERIFY2(wq->rowMemory() >= least && wq->rowMemory() <= room,
             qPrintable(QStringLiteral("%1 bytes for %2 rows").arg(wq->rowMemory()).arg(rows)));
}

void TestDatabase::aRefusedRowIsNeverTakenAsRead_data()
{
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("standing");   // where the set stands when the file is taken
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QString>("onceFree");   // the Question field once the file is free
    QTest::newRow("a row not read yet") << "SELECT * FROM Questions" << "second" << true << "second";
    QTest::newRow("a row read before, to be read again") << "SELECT * FROM Questions" << "reread" << true << "first";
    QTest::newRow("past the last row") << "SELECT * FROM Questions" << "past" << false << "";
    QTest::newRow("a row read already") << "SELECT * FROM Questions" << "first" << false << "first";
    QTest::newRow("a read-only set") << "SELECT Question, count(*) AS n FROM Questions GROUP BY Question"
                                     << "second" << false << "second";
}

// Another program holds the file past the wait as the set reads the row it
// stands on: readRow() says so, with the reason as the connection's last error,
// and the row is not kept as read. Its fields read empty, and every later read
// asks the file again, so that the row shows once the file is free. Where there
// is nothing to read (no row, the row read already, a read-only set's values read
// with the select) there is nothing to refuse.
void TestDatabase::aRefusedRowIsNeverTakenAsRead()
{
    QFETCH(QString, select);
    QFETCH(QString, standing);
    QFETCH(bool, refused);
    QFETCH(QString, onceFree);
    const QString path = makeFixture(m_dir, "INSERT INTO Questions (Question, Chapter) VALUES ('first', 'One');"
                                            "INSERT INTO Questions (Question, Chapter) VALUES ('second', 'One');");
    auto conn = Connection::open(path);
    QVERIFY(conn);
    sqlite3_busy_timeout(conn->handle(), 0);   // the wait has run out at once
    auto rs = conn->select(select);
    QVERIFY(rs);
    QCOMPARE(rs->rowCount(), 2);
    QVERIFY(rs->readRow());
    QCOMPARE(rs->field("Question"), QString("first"));
    if (standing == "second") {
        rs->moveNext();
    } else if (standing == "reread") {
        rs->reread();
    } else if (standing == "past") {
        rs->moveLast();
        rs->moveNext();
    }

    sqlite3* other = nullptr;
    QCOMPARE(sqlite3_open_v2(path.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const auto closeOther = qScopeGuard([other] { sqlite3_close(other); });
    QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    QCOMPARE(rs->readRow(), !refused);
    QCOMPARE(rs->field("Question"), refused ? QString() : onceFree);
    if (refused) {
        QVERIFY2(conn->lastError().contains("database is locked"), qPrintable(conn->lastError()));
        QVERIFY(conn->lastRefusedAsBusy());
        QVERIFY(!rs->value("Question").isValid());
        // Asked again, the file is asked again: still refused.
        QVERIFY(!rs->readRow());
    }

    QCOMPARE(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    QVERIFY(rs->readRow());
    QCOMPARE(rs->field("Question"), onceFree);
}

// ---------------------------------------------------------------------------
// Checked writes

void TestDatabase::saveOrReportCommitsOrReports_data()
{
    QTest::addColumn<QString>("refusal");   // trigger body, or empty
    QTest::addColumn<bool>("bodySucceeds");
    QTest::addColumn<QString>("message");   // empty: none
    QTest::newRow("saved") << QString() << true << QString();
    QTest::newRow("a trigger refuses the row")
        << "select raise(abort, 'no room')" << true << "The answer could not be saved: no room";
    QTest::newRow("the body gives up after a write")
        << QString() << false << "The answer could not be saved: the database refused the change";
}

void TestDatabase::saveOrReportCommitsOrReports()
{
    QFETCH(QString, refusal);
    QFETCH(bool, bodySucceeds);
    QFETCH(QString, message);
    auto conn = Connection::open(makeFixture(m_dir, "INSERT INTO Mark (ID) VALUES ('1');"
                                                    "INSERT INTO Questions (Chapter, X) VALUES ('One', '');"));
    if (!refusal.isEmpty())
        QVERIFY(conn->exec("create trigger refuse before update on Questions begin " + refusal + "; end"));
    toolkit::MessageLog::clear();

    const bool saved = db::saveOrReport(*conn, "The answer", [&] {
        // Two rows of two tables: stored together or not at all.
        return conn->exec("update Mark set XX='X'") && conn->exec("update Questions set X='X'") && bodySucceeds;
    });

    QCOMPARE(saved, message.isEmpty());
    QCOMPARE(toolkit::MessageLog::shown(), message.isEmpty() ? QStringList() : QStringList{message});
    QVERIFY(!conn->inTransaction());
    const QString expected = saved ? "X" : "";
    QCOMPARE(rawColumn(conn->path(), "select XX from Mark"), QStringList{expected});
    QCOMPARE(rawColumn(conn->path(), "select X from Questions"), QStringList{expected});
}

void TestDatabase::anInnerRefusalFailsTheOuterSave()
{
    auto conn = Connection::open(makeFixture(m_dir, "INSERT INTO Mark (ID) VALUES ('1');"
                                                    "INSERT INTO Questions (Chapter, X) VALUES ('One', '');"));
    QVERIFY(conn->exec("create trigger refuse before update on Questions begin select raise(abort, 'no'); end"));
    toolkit::MessageLog::clear();
    bool inner = true;
    const bool outer = db::saveOrReport(*conn, "The copy", [&] {
        const bool marked = conn->exec("update Mark set XX='X'");
        inner = db::saveOrReport(*conn, "The question", [&] { return conn->exec("update Questions set X='X'"); });
        return marked;   // the outer part carries on as if all were well
    });
    QVERIFY(!inner);
    QVERIFY(!outer);
    QCOMPARE(toolkit::MessageLog::shown().size(), 2);
    QCOMPARE(toolkit::MessageLog::shown().first(), QString("The question could not be saved: no"));
    QVERIFY(toolkit::MessageLog::shown().last().startsWith("The copy could not be saved: "));
    QCOMPARE(rawColumn(conn->path(), "select XX from Mark"), QStringList{""});
    // The connection is usable again afterwards.
    QVERIFY(db::saveOrReport(*conn, "The marker", [&] { return conn->exec("update Mark set XX='X'"); }));
    QCOMPARE(rawColumn(conn->path(), "select XX from Mark"), QStringList{"X"});
}

// The busy wait is cut short on the writing connection: the refusal under test is
// the one SQLite gives when the wait runs out, however long it is.
void TestDatabase::aRefusedCommitIsGivenUp_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("saveOrReport") << "saveOrReport";
    QTest::newRow("Transaction") << "Transaction";
    QTest::newRow("begin and commit") << "begin";
    QTest::newRow("nested pair in saveOrReport") << "nested";
}

void TestDatabase::aRefusedCommitIsGivenUp()
{
    QFETCH(QString, how);
    const QString path = makeFixture(m_dir, "INSERT INTO Settings1 (skin) VALUES ('Red');"
                                            "INSERT INTO Questions (Chapter) VALUES ('Kept');");
    auto writer = Connection::open(path);
    sqlite3_busy_timeout(writer->handle(), 10);
    auto insert = [&](const QString& chapter) { return writer->insert("Questions", {{"Chapter", chapter}}); };
    // Writes one row the way the row names; true when it was reported saved.
    auto write = [&](const QString& chapter) {
        if (how == "saveOrReport")
            return db::saveOrReport(*writer, "The answer", [&] { return insert(chapter); });
        if (how == "nested")
            return db::saveOrReport(*writer, "The answer", [&] {
                return db::saveOrReport(*writer, "The marks", [&] { return insert(chapter); });
            });
        if (how == "Transaction") {
            db::Transaction tx(*writer);
            return tx.ok() && insert(chapter) && tx.commit();
        }
        return writer->begin() && insert(chapter) && writer->commit();
    };
    toolkit::MessageLog::clear();

    HeldReader reader(path);
    QVERIFY(!write("Refused"));
    if (how == "saveOrReport" || how == "nested")
        QCOMPARE(toolkit::MessageLog::shown(),
                 QStringList{"The answer could not be saved: another program is using the question file. Nothing "
                             "was changed; please try again in a moment"});
    else
        QCOMPARE(writer->lastReason(), QString("another program is using the question file. Nothing was changed; "
                                               "please try again in a moment"));
    // SQLite's own words stay for the error output.
    QVERIFY(writer->lastError().startsWith(QString("database is locked")));
    QVERIFY(!writer->inTransaction());
    reader.end();

    // The writer let go of the file: another window writes at once.
    QVERIFY(anotherCanWrite(path));
    QCOMPARE(rawColumn(path, "select Chapter from Questions"), QStringList{"Kept"});

    // The next write stores itself, and only itself: the refused row never appears.
    QVERIFY2(write("Stored"), qPrintable(writer->lastError() + toolkit::MessageLog::shown().join(" | ")));
    QVERIFY(!writer->inTransaction());
    QCOMPARE(rawColumn(path, "select Chapter from Questions"), QStringList({"Kept", "Stored"}));
    QVERIFY(anotherCanWrite(path));
    writer.reset();
    QCOMPARE(rawColumn(path, "select Chapter from Questions"), QStringList({"Kept", "Stored"}));
}

// A walk that only reads holds one read transaction and ends it without a commit:
// it stores nothing of its own, lets go of the file, and a change made in the middle
// of it is committed on its own at once, not held back and not thrown away with it.
void TestDatabase::aReadWalkStoresNothing_data()
{
    QTest::addColumn<QString>("change");   // made in the middle of the walk
    QTest::newRow("no change") << "";
    QTest::newRow("a checked save") << "saveOrReport";
    QTest::newRow("a single statement") << "exec";
    QTest::newRow("a row of a set") << "update";
}

void TestDatabase::aReadWalkStoresNothing()
{
    QFETCH(QString, change);
    const QString path = makeFixture(m_dir, "INSERT INTO Settings1 (skin) VALUES ('Red');"
                                            "INSERT INTO Questions (Chapter, X) VALUES ('One', '');"
                                            "INSERT INTO Questions (Chapter, X) VALUES ('Two', '');");
    auto conn = Connection::open(path);
    auto rows = conn->select("SELECT * FROM Questions");
    toolkit::MessageLog::clear();
    {
        const db::ReadTransaction walk(conn);
        QCOMPARE(rows->field("Chapter"), QString("One"));
        QVERIFY(conn->inTransaction());
        // Inside, another walk joins the same read and ends nothing.
        { const db::ReadTransaction inner(conn); }
        QVERIFY(conn->inTransaction());
        // The read holds its lock: another window cannot commit meanwhile.
        QVERIFY(!anotherCanWrite(path));

        if (change == "saveOrReport")
            QVERIFY(db::saveOrReport(*conn, "The answer", [&] { return conn->exec("update Questions set X='X'"); }));
        else if (change == "exec")
            QVERIFY(conn->exec("update Questions set X='X'"));
        else if (change == "update") {
            for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
                rows->edit();
                rows->setField("X", "X");
                QVERIFY(rows->update());
            }
        }
        if (!change.isEmpty()) {
            // Stored at once, seen by another connection before the walk ends.
            QCOMPARE(rawColumn(path, "select X from Questions"), QStringList({"X", "X"}));
            QVERIFY(!conn->inTransaction());
        }
        rows->moveLast();
        QCOMPARE(rows->field("Chapter"), QString("Two"));
    }
    QVERIFY(!conn->inTransaction());
    QVERIFY(toolkit::MessageLog::shown().isEmpty());
    QVERIFY(anotherCanWrite(path));
    const QString x = change.isEmpty() ? "" : "X";
    QCOMPARE(rawColumn(path, "select X from Questions"), QStringList({x, x}));

    // Inside a transaction that writes, a walk ends nothing: the write commits whole.
    QVERIFY(conn->begin());
    QVERIFY(conn->exec("update Questions set X='W'"));
    { const db::ReadTransaction walk(conn); }
    QVERIFY(conn->inTransaction());
    QVERIFY(conn->commit());
    QCOMPARE(rawColumn(path, "select X from Questions"), QStringList({"W", "W"}));
}

void TestDatabase::settingsWrites()
{
    // Without the row there is nowhere to keep settings: nothing written, nothing said.
    auto empty = Connection::open(makeFixture(m_dir));
    toolkit::MessageLog::clear();
    QVERIFY(!db::writeSettings(*empty, {{"skin", "Blue"}}));
    QVERIFY(toolkit::MessageLog::shown().isEmpty());
    QCOMPARE(rawColumn(empty->path(), "select count(*) from Settings1"), QStringList{"0"});

    auto conn = Connection::open(makeFixture(m_dir, "INSERT INTO Settings1 (skin) VALUES ('Red');"));
    QVERIFY(db::writeSettings(*conn, {{"skin", " Blue "}, {"backcolor", QColor(1, 2, 3)}}));
    QCOMPARE(rawColumn(conn->path(), "select skin || backcolor from Settings1"), QStringList{"Blue#010203"});

    QVERIFY(conn->exec("create trigger refuse before update on Settings1 begin select raise(abort, 'locked'); end"));
    QVERIFY(!db::writeSettings(*conn, {{"skin", "Green"}}, "The skin"));
    QCOMPARE(toolkit::MessageLog::shown(), QStringList{"The skin could not be saved: locked"});
    QCOMPARE(rawColumn(conn->path(), "select skin from Settings1"), QStringList{"Blue"});
}

// ---------------------------------------------------------------------------
// Files the program cannot use

namespace {

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

struct FolderState {
    QStringList files;
    QByteArray database;
    bool operator==(const FolderState&) const = default;
};

FolderState folderState(const testsupport::AppFolder& folder)
{
    return {QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), fileBytes(folder.file("QRT7B.rsd"))};
}

} // namespace

void TestDatabase::readOnlyDatabaseRefused_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("SQLite opened it read-only") << "seam";
    QTest::newRow("the file is read-only") << "file";
    QTest::newRow("the folder is read-only") << "folder";
}

void TestDatabase::readOnlyDatabaseRefused()
{
    QFETCH(QString, how);
    if (how != "seam" && geteuid() == 0)
        QSKIP("root may write any file; the seam row covers the check");
    testsupport::AppFolder folder(testsupport::AppFolder::Options{false, false, false});
    QVERIFY(QFile::copy(makeFixture(m_dir), folder.file("QRT7B.rsd")));
    QVERIFY(Connection::open(folder.file("QRT7B.rsd")));   // writable: opens
    const FolderState before = folderState(folder);

    const QFile::Permissions writable = QFile::permissions(folder.path());
    if (how == "seam")
        Connection::openReadOnlyForTests(true);
    else if (how == "file")
        QVERIFY(QFile::setPermissions(folder.file("QRT7B.rsd"), QFile::ReadOwner));
    else
        QVERIFY(QFile::setPermissions(folder.path(), QFile::ReadOwner | QFile::ExeOwner));
    testsupport::resetQuits();
    toolkit::MessageLog::clear();
    const auto conn = db::openAppDatabase();
    Connection::openReadOnlyForTests(false);
    QFile::setPermissions(folder.path(), writable);
    QFile::setPermissions(folder.file("QRT7B.rsd"), QFile::ReadOwner | QFile::WriteOwner);

    QVERIFY(!conn);
    QCOMPARE(toolkit::MessageLog::shown(), QStringList{"Cannot open the database.  Aborting."});
    QCOMPARE(testsupport::quitRequests(), 1);
    QVERIFY(folderState(folder) == before);
}

void TestDatabase::damagedDatabaseRefused_data()
{
    QTest::addColumn<QString>("damage");    // SQL run on a good file, or "empty" / "random"
    QTest::addColumn<QString>("message");   // empty: the file opens
    const QString damaged = "The database QRT7B.rsd is damaged: ";
    QTest::newRow("no Questions table") << "DROP TABLE Questions" << damaged + "there is no table Questions.";
    QTest::newRow("no Vocab table") << "DROP TABLE Vocab" << damaged + "there is no table Vocab.";
    QTest::newRow("Questions without Snoop")
        << "ALTER TABLE Questions DROP COLUMN Snoop" << damaged + "table Questions has no column Snoop.";
    QTest::newRow("Questions without Chapter")
        << "ALTER TABLE Questions DROP COLUMN Chapter" << damaged + "table Questions has no column Chapter.";
    QTest::newRow("Settings1 without fontColor")
        << "ALTER TABLE Settings1 DROP COLUMN fontColor" << damaged + "table Settings1 has no column fontColor.";
    QTest::newRow("Recall without QNUM")
        << "ALTER TABLE Recall DROP COLUMN QNUM" << damaged + "table Recall has no column QNUM.";
    QTest::newRow("zero-byte file") << "empty" << damaged + "the file is empty.";
    QTest::newRow("random bytes") << "random" << damaged + "the file is not a database.";
    // Names are matched without regard to letter case, as every statement matches them.
    QTest::newRow("names in other letter case")
        << "ALTER TABLE Questions RENAME COLUMN Snoop TO s_; ALTER TABLE Questions RENAME COLUMN s_ TO snoop;"
           "ALTER TABLE Mark RENAME TO m_; ALTER TABLE m_ RENAME TO MARK"
        << QString();
    QTest::newRow("a table of its own beside them") << "CREATE TABLE Notes (x)" << QString();
}

void TestDatabase::damagedDatabaseRefused()
{
    QFETCH(QString, damage);
    QFETCH(QString, message);
    testsupport::AppFolder folder(testsupport::AppFolder::Options{false, false, false});
    const QString file = folder.file("QRT7B.rsd");
    if (damage == "empty" || damage == "random") {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QByteArray bytes;
        for (int i = 0; damage == "random" && i < 8192; ++i)
            bytes.append(char((i * 7919 + 13) % 251));
        f.write(bytes);
    } else {
        QVERIFY(QFile::copy(makeFixture(m_dir), file));
        QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        sqlite3* h = nullptr;
        sqlite3_open(file.toUtf8().constData(), &h);
        QCOMPARE(sqlite3_exec(h, damage.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(h);
    }
    const FolderState before = folderState(folder);
    testsupport::resetQuits();
    toolkit::MessageLog::clear();

    const auto conn = db::openAppDatabase();

    if (message.isEmpty()) {
        QVERIFY(conn);
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
        return;
    }
    QVERIFY(!conn);
    QCOMPARE(toolkit::MessageLog::shown(), QStringList{message});
    QCOMPARE(testsupport::quitRequests(), 1);
    // Nothing created beside the file, nothing changed in it.
    QVERIFY(folderState(folder) == before);
}

// ---------------------------------------------------------------------------
// Letter case beyond A to Z

void TestDatabase::keysFoldEveryLetter_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("found");
    QTest::newRow("Ökologie / ökologie") << "Ökologie" << "ökologie" << true;
    QTest::newRow("ökologie / ÖKOLOGIE") << "ökologie" << "ÖKOLOGIE" << true;
    QTest::newRow("ÉTÉ / été") << "ÉTÉ" << "été" << true;
    QTest::newRow("straße / STRASSE") << "straße" << "STRASSE" << true;
    QTest::newRow("Straße / straße") << "Straße" << "straße" << true;
    QTest::newRow("Σοφία / ΣΟΦΊΑ") << "Σοφία" << "ΣΟΦΊΑ" << true;
    QTest::newRow("ASCII as before") << "Weather" << "wEATHER" << true;
    QTest::newRow("accents still count") << "été" << "ete" << false;
    QTest::newRow("Ökologie / Okologie") << "Ökologie" << "Okologie" << false;
}

void TestDatabase::keysFoldEveryLetter()
{
    QFETCH(QString, stored);
    QFETCH(QString, key);
    QFETCH(bool, found);
    auto conn = Connection::open(makeFixture(m_dir));
    QVERIFY(conn->insert("Chapters", {{"Chapter", stored}}));
    QVERIFY(conn->insert("Chapters", {{"Chapter", "Other"}}));
    QVERIFY(conn->insert("Questions", {{"Chapter", stored}, {"Question", "q1"}}));
    QVERIFY(conn->insert("Questions", {{"Chapter", "Other"}, {"Question", "q2"}}));

    const auto questions = conn->select(db::schema::kChapterQuestions, {key});
    QVERIFY(questions);
    QCOMPARE(questions->rowCount(), found ? 1 : 0);
    if (found)
        QCOMPARE(questions->field("Question"), QString("q1"));
    const auto chapter = conn->select(db::schema::kChapterByName, {key});
    QVERIFY(chapter);
    QCOMPARE(chapter->rowCount(), found ? 1 : 0);
    // A chapter-wide change finds the same rows.
    QVERIFY(conn->exec("update Questions set X='X' where UPPER(Chapter) = UPPER(?)", {key}));
    QCOMPARE(conn->changes(), found ? 1 : 0);
}

void TestDatabase::searchesFoldEveryLetter_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("pattern");   // LIKE pattern, '\' escaping
    QTest::addColumn<bool>("found");
    QTest::newRow("ökologie in Ökologie") << "Die Ökologie des Waldes" << "%ökologie%" << true;
    QTest::newRow("été in L'ÉTÉ") << "L'ÉTÉ indien" << "%été%" << true;
    QTest::newRow("ÉTÉ in été") << "un été chaud" << "%ÉTÉ%" << true;
    QTest::newRow("STRASSE in Straße") << "Die Straße" << "%STRASSE%" << true;
    QTest::newRow("straße in STRASSE") << "DIE STRASSE" << "%straße%" << true;
    QTest::newRow("ASCII as before") << "A signal travels" << "%SIGNAL%" << true;
    QTest::newRow("accents still count") << "un été chaud" << "%ete%" << false;
    QTest::newRow("_ takes one letter beyond ASCII") << "Ökologie" << "_kologie" << true;
    QTest::newRow("no % means the whole text") << "Ökologie heute" << "ökologie" << false;
    QTest::newRow("escaped %") << "100% Öko" << "%100\\%%" << true;
    QTest::newRow("escaped % is no wildcard") << "100 Öko" << "%100\\%%" << false;
    QTest::newRow("escaped _") << "a_ö" << "a\\_Ö" << true;
    QTest::newRow("escaped _ is no wildcard") << "axö" << "a\\_Ö" << false;
    QTest::newRow("escaped backslash") << "a\\b" << "%\\\\%" << true;
    QTest::newRow("a letter beyond ASCII folds to ASCII") << "Gaſſe" << "%GASSE%" << true;
    QTest::newRow("ASCII before and after it") << "Signal im Öl" << "%signal im öl" << true;
    QTest::newRow("ASCII mismatch before it") << "Signal im Öl" << "sigmal%" << false;
    QTest::newRow("several runs") << "Die Ökologie des Waldes" << "%öko%wald%" << true;
    QTest::newRow("runs in the wrong order") << "Die Ökologie des Waldes" << "%wald%öko%" << false;
}

void TestDatabase::searchesFoldEveryLetter()
{
    QFETCH(QString, stored);
    QFETCH(QString, pattern);
    QFETCH(bool, found);
    auto conn = Connection::open(makeFixture(m_dir));
    // In the notes of one question; the other fields hold nothing that matches.
    QVERIFY(conn->insert("Questions", {{"Chapter", "One"}, {"Question", "q"}, {"Memo", stored}}));
    QVERIFY(conn->insert("Questions", {{"Chapter", "One"}, {"Question", "other"}}));
    // The search statement binds the text as typed; the escape rows need ESCAPE.
    const auto found1 = pattern.contains(QLatin1Char('\\'))
        ? conn->select("SELECT * FROM Questions WHERE Memo LIKE ? ESCAPE '\\'", {pattern})
        : conn->select(db::schema::kSearchQuestions, QVariantList(6, QVariant(pattern)));
    QVERIFY2(found1, qPrintable(conn->lastError()));
    QCOMPARE(found1->rowCount(), found ? 1 : 0);
}

void TestDatabase::caseFunctionsAreDeterministic()
{
    auto conn = Connection::open(makeFixture(m_dir));
    // SQLite allows only deterministic functions in an index (a temporary one here:
    // nothing is written to the file).
    QVERIFY2(conn->exec("create temp table t (x); create index temp.tu on t (upper(x));"
                        "create index temp.tl on t (x) where x like 'a%'"),
             qPrintable(conn->lastError()));
    QVERIFY(conn->exec("insert into t values ('ärger'), (NULL), ('Ärger')"));
    QCOMPARE(testsupport::scalar(*conn, "select count(*) from t where upper(x) = 'ÄRGER'"), QString("2"));
    // NULL stays NULL, as with SQLite's own functions.
    QCOMPARE(testsupport::scalar(*conn, "select ifnull(upper(NULL), 'null') || ifnull(NULL like 'a', 'null')"),
             QString("nullnull"));
    // An escape of more than one letter is an error, as it always was.
    QVERIFY(!conn->select("select 'a' like 'a' escape 'ab'"));
}

void TestDatabase::keySetIsTheBankOrOneChapter_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("questions");   // in table order
    QTest::newRow("All") << "All" << QStringList{"g1", "o1", "g2", "a1"};
    QTest::newRow("all, any letter case") << "aLL" << QStringList{"g1", "o1", "g2", "a1"};
    QTest::newRow("a chapter") << "Géologie" << QStringList{"g1", "g2"};
    QTest::newRow("a chapter in other letter case") << "GÉOLOGIE" << QStringList{"g1", "g2"};
    QTest::newRow("a name that only begins with All") << "Allgemein" << QStringList{"a1"};
    QTest::newRow("a name with a quote") << "O'Brien" << QStringList{"o1"};
    QTest::newRow("no such chapter") << "Nothing" << QStringList{};
}

// The set a key opens: every question of the bank for "All", else the questions of
// the key's chapter, the key a bound value compared without regard to letter case.
void TestDatabase::keySetIsTheBankOrOneChapter()
{
    QFETCH(QString, key);
    QFETCH(QStringList, questions);
    auto conn = Connection::open(makeFixture(m_dir));
    QVERIFY(conn->insert("Questions", {{"Chapter", "Géologie"}, {"Question", "g1"}}));
    QVERIFY(conn->insert("Questions", {{"Chapter", "O'Brien"}, {"Question", "o1"}}));
    QVERIFY(conn->insert("Questions", {{"Chapter", "géologie"}, {"Question", "g2"}}));
    QVERIFY(conn->insert("Questions", {{"Chapter", "Allgemein"}, {"Question", "a1"}}));

    const db::RecordSetPtr set = db::selections::keySet(*conn, key);
    QVERIFY2(set, qPrintable(conn->lastError()));
    QStringList shown;
    for (; !set->eof(); set->moveNext())
        shown << set->field("Question");
    QCOMPARE(shown, questions);
}

// Clearing the position markers writes the marked rows only, and nothing at all
// once none is marked: another connection sees no new version of the file. A
// refused read of the markers clears nothing.
void TestDatabase::clearMarkersWritesOnlyMarkedRows()
{
    const QString path = makeFixture(m_dir, "insert into Mark (ID, Key, XX) values "
                                            "('1', '', 'X'), ('2', '', ''), ('3', '', 'x'), ('4', '', '');");
    auto conn = Connection::open(path);
    auto other = Connection::open(path);
    QVERIFY(conn && other);
    QCOMPARE(db::numbering::anyMarked(*conn), std::optional<bool>(true));

    QVERIFY(db::numbering::clearMarkers(*conn));
    QCOMPARE(conn->changes(), 2);
    QCOMPARE(rawColumn(path, "select XX from Mark order by rowid"), QStringList({"", "", "", ""}));
    QCOMPARE(db::numbering::anyMarked(*conn), std::optional<bool>(false));

    const std::int64_t before = other->dataVersion();
    QVERIFY(before >= 0);
    QVERIFY(db::numbering::clearMarkers(*conn));
    QCOMPARE(other->dataVersion(), before);

    // A marker set again is cleared again, and the other connection sees the change.
    QVERIFY(conn->exec("update Mark set XX='X' where ID='4'"));
    const std::int64_t marked = other->dataVersion();
    QVERIFY(db::numbering::clearMarkers(*conn));
    QVERIFY(other->dataVersion() != marked);
    QCOMPARE(rawColumn(path, "select count(*) from Mark where XX<>''"), QStringList({"0"}));

    // A read of the markers the file refuses is no answer: neither marked nor not,
    // and no clear; once the file is free the markers are read and cleared.
    QVERIFY(conn->exec("update Mark set XX='X' where ID='2'"));
    sqlite3_busy_timeout(conn->handle(), 0);   // the wait has run out at once
    sqlite3* holder = nullptr;
    QCOMPARE(sqlite3_open_v2(path.toUtf8().constData(), &holder, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const auto closeHolder = qScopeGuard([holder] { sqlite3_close(holder); });
    QCOMPARE(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    QCOMPARE(db::numbering::anyMarked(*conn), std::optional<bool>());
    QVERIFY(conn->lastRefusedAsBusy());
    QVERIFY(!db::numbering::clearMarkers(*conn));
    QCOMPARE(sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    QCOMPARE(db::numbering::anyMarked(*conn), std::optional<bool>(true));
    QVERIFY(db::numbering::clearMarkers(*conn));
    QCOMPARE(rawColumn(path, "select count(*) from Mark where XX<>''"), QStringList({"0"}));
}

// A saved copy stores its question's text trimmed as every written value is
// (QString::trimmed); the lookup of the question by its text trims the bank's side in
// SQL. Both must take off the same characters, every white space of the text's
// ends and nothing else, or a question whose text ends in a line break, a tab or a
// no-break space (a bank filled by another tool) is no copy's question. The file's
// index of that lookup serves it, in the shipped file and in an older one that
// Exit or a save brings up to date.
void TestDatabase::aCopyAndItsQuestionTrimAlike()
{
    auto conn = Connection::open(makeFixture(m_dir));
    QVERIFY(conn);
    QVERIFY(conn->begin());
    QList<QPair<qint64, QString>> texts;
    for (char32_t code = 1; code <= 0xFFFF; ++code) {
        if (code >= 0xD800 && code <= 0xDFFF)
            continue;
        const QString c = QString::fromUcs4(&code, 1);
        const QString text = c + QStringLiteral("Q") + c;
        QVERIFY(conn->exec(QStringLiteral("INSERT INTO Questions (Question) VALUES (?)"), {text}));
        texts.append({conn->lastInsertRowid(), text});
    }
    QVERIFY(conn->commit());
    QHash<qint64, QString> trimmedInSql;
    const auto rows = conn->select(QStringLiteral("SELECT rowid AS row, ") + db::schema::trimmedQuestion()
                                   + QStringLiteral(" AS trimmed FROM Questions"));
    QVERIFY(rows);
    for (; !rows->eof(); rows->moveNext())
        trimmedInSql.insert(rows->value("row").toLongLong(), rows->value("trimmed").toString());
    QStringList unlike;
    for (const auto& [row, text] : texts) {
        if (trimmedInSql.value(row) != text.trimmed())
            unlike << QStringLiteral("U+%1").arg(text.at(0).unicode(), 4, 16, QLatin1Char('0'));
    }
    QVERIFY2(unlike.isEmpty(), qPrintable(unlike.join(QLatin1Char(' '))));

    const auto plan = [&conn] {
        QStringList steps;
        const auto explained = conn->select(QStringLiteral("EXPLAIN QUERY PLAN SELECT rowid FROM Questions WHERE ")
                                            + db::schema::trimmedQuestion() + QStringLiteral(" = 'Q'"));
        for (; explained && !explained->eof(); explained->moveNext())
            steps << explained->value("detail").toString();
        return steps.join(QLatin1Char(' '));
    };
    QVERIFY2(plan().contains(QLatin1String("QuestionsByTrimmedText")), qPrintable(plan()));
    QVERIFY(conn->exec(QStringLiteral("DROP INDEX QuestionsByTrimmedText; "
                                      "CREATE INDEX QuestionsByText ON Questions (trim(Question))")));
    for (const QString& statement : db::schema::lookupStatements())
        QVERIFY2(conn->exec(statement), qPrintable(statement));
    QVERIFY2(plan().contains(QLatin1String("QuestionsByTrimmedText")), qPrintable(plan()));
    QCOMPARE(rawColumn(conn->path(), "SELECT count(*) FROM sqlite_master WHERE name = 'QuestionsByText'"),
             QStringList{QStringLiteral("0")});
}

// The marker cursor takes the first markers of the table, one per position, in
// position order: with the markers' index by position in the file, a select of
// rowids alone could walk that index ("1", "10", "11", ...) and stand the cursor of
// position 2 on the marker of position 10.
void TestDatabase::aLimitedSetKeepsTableOrder()
{
    QString rows;
    for (int k = 1; k <= 25; ++k)
        rows += QStringLiteral("INSERT INTO Mark (ID) VALUES ('%1');").arg(k);
    auto conn = Connection::open(makeFixture(m_dir, rows));
    QVERIFY(conn);
    const auto markers = conn->select(QString(db::schema::kMarks) + QStringLiteral(" limit ?"), {20});
    QVERIFY(markers);
    QStringList ids;
    for (; !markers->eof(); markers->moveNext())
        ids << markers->field("ID");
    QStringList expected;
    for (int k = 1; k <= 20; ++k)
        expected << QString::number(k);
    QCOMPARE(ids, expected);
}

QTEST_MAIN(TestDatabase)
#include "test_database.moc"
