// The question window's reports and plain print-outs: the session report and the
// question list report (the wrongly answered questions, then the summary page), the
// three print-outs of a chapter or of the set on show, a chapter name with a quote,
// the whole bank refused, a cancelled dialog, and the pages as a PDF.
#include "contents/frmcontents.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "printing/pageframe.h"
#include "question_window/frmmain.h"
#include "printsupport.h"
#include "testsupport.h"
#include "toolkit/printing.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

#include <memory>

namespace {
using testsupport::footerTop;
using testsupport::pdfPages;

using testsupport::scalar;

const QString kMinerals = QStringLiteral("Minerals");
const QString kQuoted = QStringLiteral("Earth's Atmosphere");
const QString kOneChapter = QStringLiteral("Marrowdene Recommends That You Print One Chapter At A Time");
const QString kUser = QStringLiteral("Mira Brenner"); // First and User of the shipped Settings row
const QColor kRed(255, 0, 0);
const QColor kGrey(51, 51, 51);
const QChar CR(13);

struct Row {
    qint64 rowid = 0;
    QString chapter, question, answer, a, b, c, d, memo;
};

// Rows in table order: the chapter's, or those in the Question Memory.
QList<Row> rows(db::Connection& conn, const QString& where, const QVariantList& params = {})
{
    QList<Row> list;
    const db::RecordSetPtr set = conn.select(
        QStringLiteral("select rowid as r, * from Questions where %1 order by rowid").arg(where), params);
    for (; set && !set->eof(); set->moveNext()) {
        auto col = [&](const char* name) { return set->field(QLatin1String(name)); };
        list << Row{col("r").toLongLong(), col("Chapter"), col("Question"), col("Answer"), col("A"), col("B"),
                    col("C"),              col("D"),       col("Memo")};
    }
    return list;
}

QList<Row> chapter(db::Connection& conn, const QString& name)
{
    return rows(conn, QStringLiteral("Chapter = ?"), {name});
}

QList<Row> questionMemory(db::Connection& conn)
{
    return rows(conn, QStringLiteral("X = 'X'"));
}

void markWrong(db::Connection& conn, qint64 rowid, const QString& snoop)
{
    QVERIFY(conn.exec(QStringLiteral("update Questions set X = 'X', Elephant = 'X', Snoop = ?, Remember = 'X' "
                                     "where rowid = ?"),
                      {snoop, rowid}));
}

QString wrongLetterOf(const Row& row)
{
    for (const QString letter : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")})
        if (letter.compare(row.answer, Qt::CaseInsensitive) != 0)
            return letter;
    return QStringLiteral("A");
}

QString choiceText(const Row& row, const QString& letter)
{
    const QString up = letter.toUpper();
    return up == QLatin1String("A") ? row.a : up == QLatin1String("B") ? row.b : up == QLatin1String("C") ? row.c
                                                                        : up == QLatin1String("D") ? row.d : QString();
}

// Every column of the Settings row, to see that a report writes none of them.
QString settingsRow(db::Connection& conn)
{
    const db::RecordSetPtr set = conn.select(db::schema::kSettings);
    QStringList values;
    for (const QString& column : db::schema::settingsColumns())
        values << set->field(column);
    return values.join(QLatin1Char('|'));
}

void writeLastSession(db::Connection& conn, const QString& chapterName)
{
    QVERIFY(conn.exec(QStringLiteral("update Settings1 set Correct = '15', Incorrect = '5', Score = '75', Count = '20', "
                                     "Total = '20', Chapter = ?, Date1 = '12/01/2026', Time1 = '10:15 AM', "
                                     "balloon = '00:12:30'"),
                      {chapterName}));
}

// What the frame draws beside the body: title, footer and page number.
bool isFrame(const toolkit::PrintedItem& it)
{
    return it.y < PageFrame::kTop || it.y >= PageFrame::kFooterY;
}

QList<toolkit::PrintedItem> body(const toolkit::PageRecording& job, int page)
{
    QList<toolkit::PrintedItem> out;
    for (const auto& it : job.itemsOnPage(page))
        if (!isFrame(it))
            out << it;
    return out;
}

// The body texts of the pages up to lastPage (0: every page).
QStringList bodyTexts(const toolkit::PageRecording& job, int lastPage = 0)
{
    QStringList out;
    for (int p = 1; p <= (lastPage > 0 ? lastPage : job.pageCount()); ++p)
        for (const auto& it : body(job, p))
            out << it.text;
    return out;
}

QStringList listedBlocks(int n, const Row& row, const QString& snoop, const QString& rightChoice)
{
    return {QString::number(n) + QStringLiteral(") ") + row.question,
            QStringLiteral("A) ") + row.a,
            QStringLiteral("B) ") + row.b,
            QStringLiteral("C) ") + row.c,
            QStringLiteral("D) ") + row.d,
            QStringLiteral("You Selected--> ") + snoop,
            QStringLiteral("The Correct Answer--> ") + row.answer + QStringLiteral("  -  ") + rightChoice,
            QStringLiteral("Notes: ") + row.memo};
}

// The frame on every page: the page's number, the footer, and the title expected.
void checkFrames(const toolkit::PageRecording& job, const QStringList& titles)
{
    QCOMPARE(job.pageCount(), int(titles.size()));
    for (int p = 1; p <= job.pageCount(); ++p) {
        const QStringList texts = job.textsOnPage(p);
        QVERIFY2(texts.size() >= 3, qPrintable(QString::number(p)));
        QCOMPARE(texts.mid(0, 3), (QStringList{titles[p - 1], PageFrame::kFooter, QString::number(p)}));
        for (const auto& it : body(job, p)) {
            QVERIFY2(it.y + it.height <= footerTop() + 1e-6,
                     qPrintable(QStringLiteral("page %1: %2").arg(p).arg(it.text.left(40))));
        }
    }
}

// The student picks a letter in the Bypass mode the shipped database holds: the
// choice is answered at once when its timer fires.
void answer(frmMain* w, bool right) { testsupport::answerQuestion(w, right); }

// The student clicks a control of the question window where it stands, and the
// timers it started run.
void click(frmMain* w, QWidget* control)
{
    testsupport::clickWhereItStands(w, control);
    testsupport::settleTimers(w);
}

// The student clicks the picture of the right letter of the question shown, or of
// a wrong one.
void clickChoice(frmMain* w, bool right)
{
    const QChar correct = w->txtAnswer->text().at(0).toUpper();
    const QChar letter = right ? correct : correct == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    toolkit::Canvas* const pictures[] = {w->radA, w->radB, w->radC, w->radD};
    click(w, pictures[qBound(0, letter.unicode() - 'A', 3)]);
}

// A button of the table of contents clicked with the table of contents in front.
void clickOnContents(frmContents* contents, QWidget* button)
{
    contents->showWindow();
    QVERIFY(QTest::qWaitForWindowExposed(contents));
    QApplication::setActiveWindow(contents);
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What a session in progress is, as the window holds it: its score box, key, set,
// position and the positions it holds as answered.
QStringList sessionOnShow(frmMain* w, db::Connection& conn)
{
    return {w->txtCorrect->text(),
            w->txtIncorrect->text(),
            w->txtScore->text(),
            w->txtCount1->text(),
            w->txtK->text(),
            QString::number(w->rs ? w->rs->rowCount() : -1),
            w->txtSet->text(),
            w->txtQuestion->text(),
            w->lblX->text(),
            scalar(conn, QStringLiteral("select group_concat(ID, ',') from "
                                        "(select ID from Mark where XX <> '' order by cast(ID as integer))"))};
}

QString recorded(db::Connection& conn)
{
    return scalar(conn, QStringLiteral("select Correct || '/' || Incorrect || '/' || Score || '/' || Count || '/' "
                                       "|| Total || '/' || Chapter from Settings1"));
}

// The summary page's line that starts with the label, or nothing.
QString summaryLine(const toolkit::PageRecording& job, const QString& label)
{
    for (const QString& text : job.texts())
        for (const QString& line : text.split(CR))
            if (line.startsWith(label))
                return line;
    return QString();
}

// The printed line that ends with `ending`, or nothing.
QString lineEndingWith(const toolkit::PageRecording& job, const QString& ending)
{
    for (const QString& text : job.texts())
        for (const QString& line : text.split(CR))
            if (line.endsWith(ending))
                return line;
    return QString();
}

// The first lines of the questions a report listed, in order.
QStringList listedQuestions(const toolkit::PageRecording& job)
{
    return job.texts().filter(QRegularExpression(QStringLiteral("^\\d+\\) ")));
}

} // namespace

class TestReports : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { testsupport::init(); }
    void cleanup()
    {
        toolkit::Printing::cancelAll();
        toolkit::MessageLog::clear();
        testsupport::closeAllWindows();
    }

    // ------------------------------------------------------------ the session report

    void sessionReport_data()
    {
        QTest::addColumn<bool>("listed");
        QTest::newRow("wrong answers listed") << true;
        QTest::newRow("summary alone") << false;
    }
    void sessionReport()
    {
        QFETCH(bool, listed);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const QList<Row> minerals = chapter(*conn, kMinerals);
        QVERIFY(minerals.size() >= 5);
        // Two wrong answers: the second's chosen letter was cleared since.
        const QString chosen = wrongLetterOf(minerals[1]);
        markWrong(*conn, minerals[1].rowid, chosen);
        markWrong(*conn, minerals[3].rowid, QString());
        writeLastSession(*conn, kMinerals);
        const QString settingsBefore = settingsRow(*conn);
        const QString bank = scalar(*conn, QStringLiteral("select count(*) from Questions"));

        auto recorder = toolkit::Printing::useRecorder();
        frmContents* contents = frmContents::ref();
        QCOMPARE(contents->txtN->text(), QStringLiteral("2"));
        contents->chkQuestions->setChecked(listed);
        contents->cmdPrint->press();

        QCOMPARE(recorder->opened(), 1);
        const toolkit::PageRecording& job = *recorder->last();
        QVERIFY(job.finished);
        const QString summaryTitle = QStringLiteral("Report For User: ") + kUser;
        if (listed) {
            checkFrames(job, {kMinerals, summaryTitle});
            QCOMPARE(bodyTexts(job, 1),
                     listedBlocks(1, minerals[1], chosen, choiceText(minerals[1], minerals[1].answer))
                         + listedBlocks(2, minerals[3], QString(), choiceText(minerals[3], minerals[3].answer)));
            const auto* first = job.find(QStringLiteral("1) ") + minerals[1].question);
            QCOMPARE(QPointF(first->x, first->y), QPointF(50, 50));
            QCOMPARE(first->size, 10.0);
            QCOMPARE(first->color, kGrey);
            QCOMPARE(first->wrapWidth, 468.0);
        } else {
            checkFrames(job, {summaryTitle});
        }
        QCOMPARE(job.find(summaryTitle)->color, kRed);
        QCOMPARE(job.find(summaryTitle)->size, 15.0);

        // The summary: the last session as the table of contents shows it; 20 of
        // the chapter's questions answered, the rest not.
        const QString n = QString::number(minerals.size());
        const QString expected =
            QStringLiteral("Chapter Name: Minerals") + CR + CR + QStringLiteral("Date Of Access:  12/01/2026") + CR
            + QStringLiteral("Time Of Access: 10:15 AM") + CR + QStringLiteral("Time Duration:  00:12:30") + CR + CR
            + QStringLiteral("Number Of Questions Answered Correctly: 15") + CR
            + QStringLiteral("Number Of Questions Answered Incorrectly:  5") + CR + CR
            + QStringLiteral("Total Number Of Questions Answered:  20") + CR
            + QStringLiteral("Total Number Of Questions Not Answered:  ") + QString::number(qMax(0, minerals.size() - 20))
            + CR + CR + QStringLiteral("Score:  75") + CR + QStringLiteral("Last Question Answered:  20") + CR + CR
            + QStringLiteral("Minerals Has A Total Of ") + n + QStringLiteral(" Questions.") + CR
            + QStringLiteral("Total Number Of Incorrectly Answered Questions Since Last Reset: 2") + CR + CR
            + QStringLiteral("Total Number Of Questions In Application:") + bank + CR;
        const auto* summary = job.find(expected);
        QVERIFY2(summary, qPrintable(job.texts().join(QLatin1String("\n---\n"))));
        QCOMPARE(summary->page, job.pageCount());
        QCOMPARE(QPointF(summary->x, summary->y), QPointF(50, 150));
        QCOMPARE(summary->size, 12.0);
        QCOMPARE(summary->color, QColor(Qt::black));
        QCOMPARE(summary->wrapWidth, 0.0);

        // The question window the report was printed in was opened for it alone:
        // it has gone again, and the Settings row is untouched.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmMain::isOpen());
        QCOMPARE(settingsRow(*conn), settingsBefore);
        QVERIFY(toolkit::MessageLog::shown().isEmpty());

        // Printed again: the same figures.
        contents->cmdPrint->press();
        QCOMPARE(recorder->opened(), 2);
        QVERIFY(recorder->last()->find(expected));
    }

    // A session with more answers than its key now holds leaves nothing unanswered.
    void notAnsweredNeverBelowZero()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        writeLastSession(*conn, kMinerals);
        QVERIFY(conn->exec(QStringLiteral("update Settings1 set Correct = '400', Incorrect = '9', Count = '409'")));
        auto recorder = toolkit::Printing::useRecorder();
        frmContents::ref()->cmdPrint->press();
        QCOMPARE(recorder->opened(), 1);
        const QStringList found = recorder->last()->texts().filter(QStringLiteral("Not Answered:  "));
        QCOMPARE(found.size(), 1);
        QVERIFY(found[0].contains(QStringLiteral("Answered:  409") + CR + QStringLiteral("Total Number Of Questions Not Answered:  0") + CR));
    }

    // A last session on a chapter with a name of 10,000 characters: both lines of
    // the summary page that name it end within the page, the name shortened with
    // "…"; a short name stands whole (above).
    void longChapterNameEndsWithinThePage()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const QString name = QStringLiteral("Minerals and Rocks ").repeated(500) + QString(500, QLatin1Char('x'));
        writeLastSession(*conn, name);
        QVERIFY(conn->exec(QStringLiteral("update Questions set Chapter = ? where Chapter = ?"), {name, kMinerals}));
        const QString n = scalar(*conn, QStringLiteral("select count(*) from Questions where Chapter = ?"), {name});
        QVERIFY(n.toInt() > 0);
        auto recorder = toolkit::Printing::useRecorder();
        frmContents::ref()->cmdPrint->press();
        QCOMPARE(recorder->opened(), 1);
        const toolkit::PageRecording& job = *recorder->last();
        const auto summary = std::find_if(job.items.cbegin(), job.items.cend(), [](const toolkit::PrintedItem& it) {
            return it.text.startsWith(QLatin1String("Chapter Name: "));
        });
        QVERIFY(summary != job.items.cend());
        toolkit::RecordingPage measure(std::make_shared<toolkit::PageRecording>());
        measure.setTextFont(summary->font);
        measure.setTextSize(summary->size);
        const QStringList lines = summary->text.split(CR);
        const QString first = lines.first().mid(int(QStringLiteral("Chapter Name: ").size()));
        QVERIFY2(first.endsWith(QChar(0x2026)), qPrintable(first.right(20)));
        QVERIFY(name.startsWith(first.chopped(1)));
        QVERIFY(lines.contains(first + QStringLiteral(" Has A Total Of ") + n + QStringLiteral(" Questions.")));
        for (const QString& line : lines)
            QVERIFY2(summary->x + measure.textWidth(line) <= measure.pageWidth(), qPrintable(line.left(40)));
    }

    // The last session was on one chapter, another is highlighted in the table of
    // contents: the report names the last session's chapter, lists its wrongly
    // answered questions where the box is ticked (the tick stays as the student set
    // it, also where the chapter has none) and prints their number and the chapter's
    // figures, never those of the chapter highlighted. The table of contents keeps
    // the highlighted chapter as its key, with its lists and counts.
    void reportNamesTheLastSessionsChapter_data()
    {
        QTest::addColumn<QString>("button");        // of the table of contents
        QTest::addColumn<int>("sessionWrong");      // wrongly answered in the last session's chapter
        QTest::addColumn<int>("highlightedWrong");  // ... in the chapter highlighted
        QTest::newRow("Print Test Results, none wrong in the chapter highlighted") << "cmdPrint" << 2 << 0;
        QTest::newRow("Print Test Results, more wrong in the chapter highlighted") << "cmdPrint" << 2 << 3;
        QTest::newRow("Print Test Results, none wrong in the last session's chapter") << "cmdPrint" << 0 << 3;
        QTest::newRow("Print Test Results, none wrong anywhere") << "cmdPrint" << 0 << 0;
        QTest::newRow("Print, none wrong in the chapter highlighted") << "cmdReport2" << 2 << 0;
        QTest::newRow("Print, more wrong in the chapter highlighted") << "cmdReport2" << 2 << 3;
    }
    void reportNamesTheLastSessionsChapter()
    {
        QFETCH(QString, button);
        QFETCH(int, sessionWrong);
        QFETCH(int, highlightedWrong);
        const QString earth = QStringLiteral("The Earth in Space");
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const QList<Row> session = chapter(*conn, earth);
        const QList<Row> highlighted = chapter(*conn, kMinerals);
        QStringList expectedList;
        for (int i = 0; i < sessionWrong; ++i) {
            const Row& row = session[1 + 3 * i];
            markWrong(*conn, row.rowid, wrongLetterOf(row));
            expectedList << QString::number(i + 1) + QStringLiteral(") ") + row.question;
        }
        for (int i = 0; i < highlightedWrong; ++i)
            markWrong(*conn, highlighted[2 * i].rowid, wrongLetterOf(highlighted[2 * i]));
        writeLastSession(*conn, earth);

        frmContents* contents = testsupport::openContents();
        QVERIFY(contents);
        testsupport::clickRow(contents->List1, kMinerals);
        QCOMPARE(contents->txtK->text(), kMinerals);
        QVERIFY(!contents->chkQuestions->isChecked());
        QTest::mouseClick(contents->chkQuestions, Qt::LeftButton);
        QVERIFY(contents->chkQuestions->isChecked());
        const QStringList mistakesShown = testsupport::listRows(contents->List2);
        QCOMPARE(mistakesShown.size(), 2 * highlightedWrong);
        const QString informationShown = contents->staCount->text();

        auto recorder = toolkit::Printing::useRecorder();
        clickOnContents(contents, contents->findChild<toolkit::PushButton*>(button));
        QCOMPARE(recorder->opened(), 1);
        const toolkit::PageRecording& job = *recorder->last();
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
        QVERIFY(contents->chkQuestions->isChecked());
        QCOMPARE(listedQuestions(job), expectedList);
        if (button == QLatin1String("cmdPrint")) {
            QCOMPARE(summaryLine(job, QStringLiteral("Chapter Name: ")), QStringLiteral("Chapter Name: ") + earth);
            QCOMPARE(summaryLine(job, earth + QStringLiteral(" Has A Total Of ")),
                     earth + QStringLiteral(" Has A Total Of ") + QString::number(session.size())
                         + QStringLiteral(" Questions."));
            QCOMPARE(summaryLine(job, QStringLiteral("Total Number Of Incorrectly Answered Questions Since Last Reset: ")),
                     QStringLiteral("Total Number Of Incorrectly Answered Questions Since Last Reset: ")
                         + QString::number(sessionWrong));
        }

        // The key, the highlighted row, the lists and the counts are the chapter
        // the student chose.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmMain::isOpen());
        QCOMPARE(contents->txtK->text(), kMinerals);
        QCOMPARE(contents->List1->currentItem()->text(), kMinerals);
        QCOMPARE(testsupport::listRows(contents->List2), mistakesShown);
        QCOMPARE(contents->staCount->text(), informationShown);
        QCOMPARE(contents->txtN->text(), QString::number(highlightedWrong));

        // Print's summary page is the information the box shows for the last
        // session's chapter.
        if (button == QLatin1String("cmdReport2")) {
            testsupport::clickRow(contents->List1, earth);
            const QString information = contents->staCount->text();
            QVERIFY(information.startsWith(earth + QStringLiteral(" has ")));
            const auto* summary = job.find(information);
            QVERIFY2(summary, qPrintable(job.texts().join(QLatin1String("\n---\n"))));
            QCOMPARE(summary->page, job.pageCount());
        }
    }

    // ------------------------------------------------------------ the session in progress

    // Resume Test, two answers, then a report from the table of contents: printed or
    // cancelled, the report prints the last recorded session and leaves the session
    // in progress as it was (score box, key, set, position, markers), so that Exit
    // records every answer given since the resume.
    void reportLeavesTheSessionInProgress_data()
    {
        QTest::addColumn<QString>("button"); // of the table of contents
        QTest::addColumn<bool>("printed");   // false: the print dialog is cancelled
        QTest::newRow("Print Test Results, printed") << "cmdPrint" << true;
        QTest::newRow("Print Test Results, cancelled") << "cmdPrint" << false;
        QTest::newRow("Print, printed") << "cmdReport2" << true;
        QTest::newRow("Print, cancelled") << "cmdReport2" << false;
    }
    void reportLeavesTheSessionInProgress()
    {
        QFETCH(QString, button);
        QFETCH(bool, printed);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const QList<Row> minerals = chapter(*conn, kMinerals);
        QVERIFY(minerals.size() >= 8);
        markWrong(*conn, minerals[1].rowid, wrongLetterOf(minerals[1]));
        markWrong(*conn, minerals[6].rowid, wrongLetterOf(minerals[6]));
        writeLastSession(*conn, kMinerals);
        // The last session stopped at the chapter's fifth question.
        const QString stoppedAt =
            scalar(*conn, QStringLiteral("select QNUM from Questions where rowid = ?"), {minerals[4].rowid});
        QVERIFY(conn->exec(QStringLiteral("update Settings1 set Total = ?"), {stoppedAt}));

        std::shared_ptr<toolkit::PrintRecorder> recorder;
        if (printed)
            recorder = toolkit::Printing::useRecorder();
        frmContents* contents = testsupport::openContents();
        QVERIFY(contents);
        contents->chkQuestions->setChecked(true);
        toolkit::MessageLog::answer(true);
        QTest::mouseClick(contents->cmdReLoad, Qt::LeftButton);
        frmMain* w = frmMain::openInstance();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->txtQNUM->text(), stoppedAt);
        QCOMPARE(w->txtSet->text(), QStringLiteral("5"));

        // Two answers since the resume, counted on from the record.
        clickChoice(w, true);
        click(w, w->cmdNext);
        clickChoice(w, false);
        QCOMPARE(w->txtSet->text(), QStringLiteral("6"));
        const QStringList session = sessionOnShow(w, *conn);
        QCOMPARE(session.mid(0, 4), (QStringList{"16", "6", "72", "22"}));
        QCOMPARE(session.last(), QStringLiteral("5,6"));
        const QString onScreen = w->txtQNUM->text();

        toolkit::MessageLog::clear();
        clickOnContents(contents, contents->findChild<toolkit::PushButton*>(button));
        QCOMPARE(frmMain::openInstance(), w);
        QCOMPARE(sessionOnShow(w, *conn), session);
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
        if (printed) {
            QCOMPARE(recorder->opened(), 1);
            const toolkit::PageRecording& job = *recorder->last();
            // The chapter's wrongly answered questions as the file holds them, the
            // one just answered wrongly among them, in table order.
            QCOMPARE(job.startingWith(QStringLiteral("3) ")).size(), 1);
            QVERIFY(job.find(QStringLiteral("1) ") + minerals[1].question));
            QVERIFY(job.find(QStringLiteral("2) ") + minerals[5].question));
            QVERIFY(job.find(QStringLiteral("3) ") + minerals[6].question));
            // The summary counts the questions it lists, as the file holds them
            // when printed.
            if (button == QLatin1String("cmdPrint")) {
                QCOMPARE(summaryLine(job, QStringLiteral("Number Of Questions Answered Correctly: ")),
                         QStringLiteral("Number Of Questions Answered Correctly: 15"));
                QCOMPARE(summaryLine(job, QStringLiteral("Total Number Of Questions Answered:  ")),
                         QStringLiteral("Total Number Of Questions Answered:  20"));
                QCOMPARE(summaryLine(job, QStringLiteral("Total Number Of Incorrectly Answered Questions Since Last Reset: ")),
                         QStringLiteral("Total Number Of Incorrectly Answered Questions Since Last Reset: 3"));
            } else {
                // Two answered in the last session and two in this one, three wrong.
                QCOMPARE(lineEndingWith(job, QStringLiteral("  Incorrectly Answered Questions.")),
                         QStringLiteral("3  Incorrectly Answered Questions."));
                QCOMPARE(lineEndingWith(job, QStringLiteral("  Correctly Answered Questions.")),
                         QStringLiteral("1  Correctly Answered Questions."));
                QCOMPARE(lineEndingWith(job, QStringLiteral("  Total Questions Answered.")),
                         QStringLiteral("4  Total Questions Answered."));
            }
        }

        // Exit records the session in progress, where the student is.
        click(w, w->cmdExit);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmMain::isOpen());
        QCOMPARE(recorded(*conn), QStringLiteral("16/6/72/22/") + onScreen + QStringLiteral("/") + kMinerals);
    }

    // A report with no question window open: the window opened to print it goes
    // again, printed or cancelled, and records nothing; the last session stays as
    // recorded, and Resume Test finds the question the student stopped at.
    void reportWithoutAWindowLeavesTheRecord_data() { reportLeavesTheSessionInProgress_data(); }
    void reportWithoutAWindowLeavesTheRecord()
    {
        QFETCH(QString, button);
        QFETCH(bool, printed);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const QList<Row> minerals = chapter(*conn, kMinerals);
        markWrong(*conn, minerals[2].rowid, wrongLetterOf(minerals[2]));
        writeLastSession(*conn, kMinerals);
        const QString stoppedAt =
            scalar(*conn, QStringLiteral("select QNUM from Questions where rowid = ?"), {minerals[3].rowid});
        QVERIFY(conn->exec(QStringLiteral("update Settings1 set Total = ?"), {stoppedAt}));
        const QString settingsBefore = settingsRow(*conn);

        std::shared_ptr<toolkit::PrintRecorder> recorder;
        if (printed)
            recorder = toolkit::Printing::useRecorder();
        frmContents* contents = testsupport::openContents();
        QVERIFY(contents);
        contents->chkQuestions->setChecked(true);
        clickOnContents(contents, contents->findChild<toolkit::PushButton*>(button));
        if (printed) {
            QCOMPARE(recorder->opened(), 1);
            QVERIFY(recorder->last()->find(QStringLiteral("1) ") + minerals[2].question));
        }
        QVERIFY(!frmMain::isOpen());
        QVERIFY(contents->isVisible());
        QCOMPARE(settingsRow(*conn), settingsBefore);

        toolkit::MessageLog::clear();
        toolkit::MessageLog::answer(true);
        QTest::mouseClick(contents->cmdReLoad, Qt::LeftButton);
        frmMain* w = frmMain::openInstance();
        QVERIFY(w);
        QVERIFY(!toolkit::MessageLog::shown().contains(
            QStringLiteral("The question you stopped at is no longer in this set; the test starts at its first question.")));
        QCOMPARE(w->txtQNUM->text(), stoppedAt);
        QCOMPARE(w->txtSet->text(), QStringLiteral("4"));
        QCOMPARE((QStringList{w->txtCorrect->text(), w->txtIncorrect->text(), w->txtCount1->text()}),
                 (QStringList{"15", "5", "20"}));
    }

    // "Use Answer Button": Answer pressed with no letter chosen counts the position
    // without a verdict. A saved test loaded back keeps that count, Exit records it,
    // and the report's answered figure is the Count.
    void savedTestCountReachesTheReport_data()
    {
        QTest::addColumn<bool>("answerAfterLoad"); // one more position answered, right
        QTest::addColumn<QStringList>("atExit");   // Correct, Incorrect, Count
        QTest::newRow("loaded and left") << false << QStringList{"2", "1", "4"};
        QTest::newRow("one more answered after the load") << true << QStringList{"3", "1", "5"};
    }
    void savedTestCountReachesTheReport()
    {
        QFETCH(bool, answerAfterLoad);
        QFETCH(QStringList, atExit);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        QVERIFY(conn->exec(QStringLiteral("update Settings1 set state = 'Use Answer Button'")));
        const int questions = chapter(*conn, kMinerals).size();
        frmMain* w = testsupport::openChapterFromContents(kMinerals);
        QVERIFY(w);
        QCOMPARE(w->txtOption->text(), QStringLiteral("Use Answer Button"));
        QVERIFY(!w->cmdAnswer->isHidden());

        // Right, wrong, no letter, right: four positions, three verdicts.
        const int script[] = {1, 0, -1, 1};
        for (int i = 0; i < 4; ++i) {
            if (i > 0)
                click(w, w->cmdNext);
            if (script[i] >= 0)
                clickChoice(w, script[i] == 1);
            click(w, w->cmdAnswer);
        }
        QCOMPARE((QStringList{w->txtCorrect->text(), w->txtIncorrect->text(), w->txtCount1->text()}),
                 (QStringList{"2", "1", "4"}));

        toolkit::MessageLog::clear();
        click(w, w->cmdClone);
        QCOMPARE(toolkit::MessageLog::shown(), QStringList{QStringLiteral("Done")});
        click(w, w->cmdRecall);
        testsupport::clickRow(w->List2, QStringLiteral("1"));
        toolkit::MessageLog::answer(true);
        click(w, w->cmdLoad);
        QCOMPARE(toolkit::MessageLog::pendingAnswers(), 0);
        QCOMPARE(w->rs->table(), QStringLiteral("Clone"));
        QCOMPARE((QStringList{w->txtCorrect->text(), w->txtIncorrect->text(), w->txtCount1->text()}),
                 (QStringList{"2", "1", "4"}));
        QCOMPARE(scalar(*conn, QStringLiteral("select count(*) from Mark where XX <> ''")), QStringLiteral("4"));

        if (answerAfterLoad) {
            for (int i = 0; i < 4; ++i)
                click(w, w->cmdNext);
            QCOMPARE(w->txtSet->text(), QStringLiteral("5"));
            clickChoice(w, true);
            click(w, w->cmdAnswer);
        }
        click(w, w->cmdExit);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(scalar(*conn, QStringLiteral("select Correct || '/' || Incorrect || '/' || Count from Settings1")),
                 atExit.join(QLatin1Char('/')));

        auto recorder = toolkit::Printing::useRecorder();
        frmContents* contents = frmContents::openInstance();
        QVERIFY(contents);
        clickOnContents(contents, contents->cmdPrint);
        QCOMPARE(recorder->opened(), 1);
        const toolkit::PageRecording& job = *recorder->last();
        QCOMPARE(summaryLine(job, QStringLiteral("Total Number Of Questions Answered:  ")),
                 QStringLiteral("Total Number Of Questions Answered:  ") + atExit[2]);
        QCOMPARE(summaryLine(job, QStringLiteral("Total Number Of Questions Not Answered:  ")),
                 QStringLiteral("Total Number Of Questions Not Answered:  ") + QString::number(questions - atExit[2].toInt()));
        QCOMPARE(summaryLine(job, QStringLiteral("Last Question Answered:  ")),
                 QStringLiteral("Last Question Answered:  ") + atExit[2]);
    }

    // ------------------------------------------------------------ the question list

    // The whole bank: the wrongly answered questions of every chapter in table order,
    // numbered in listing order, each page titled by the chapter of the question
    // that begins it; a note taller than a page goes on over the next pages without
    // running over the footer; the summary page carries the bank's information.
    void questionListOverTheWholeBank()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        QStringList words;
        for (int i = 0; i < 2500; ++i)
            words << QStringLiteral("note%1").arg(i);
        const QList<Row> weather = chapter(*conn, QStringLiteral("Weather"));
        QVERIFY(conn->exec(QStringLiteral("update Questions set Memo = ? where rowid = ?"),
                           {words.join(QLatin1Char(' ')), weather[2].rowid}));
        for (const QString& name : {kMinerals, QStringLiteral("Weather")})
            for (const Row& row : chapter(*conn, name))
                markWrong(*conn, row.rowid, wrongLetterOf(row));
        const QList<Row> listed = questionMemory(*conn);
        writeLastSession(*conn, QStringLiteral("All"));

        auto recorder = toolkit::Printing::useRecorder();
        frmContents* contents = frmContents::ref();
        const QString information = contents->staCount->text();
        QVERIFY(!information.isEmpty());
        contents->cmdReport2->press();
        QCOMPARE(recorder->opened(), 1);
        const toolkit::PageRecording& job = *recorder->last();

        // Every question once, numbered in order, with its eight blocks.
        QStringList expected;
        for (int i = 0; i < listed.size(); ++i)
            expected << listedBlocks(i + 1, listed[i], wrongLetterOf(listed[i]), choiceText(listed[i], listed[i].answer));
        for (QString& text : expected)
            text = text.simplified();
        QStringList printed = bodyTexts(job, job.pageCount() - 1); // not the summary page
        // The note split over pages arrives in parts: join them back.
        QStringList joined;
        for (const QString& text : printed) {
            if (!joined.isEmpty() && joined.last().startsWith(QStringLiteral("Notes: note0"))
                && text.startsWith(QStringLiteral("note")))
                joined.last() = (joined.last() + QLatin1Char(' ') + QString(text).replace(CR, QLatin1Char(' '))).simplified();
            else
                joined << QString(text).replace(CR, QLatin1Char(' ')).simplified();
        }
        QCOMPARE(joined, expected);

        // Titles: the chapter of the question a page begins with (or goes on with).
        QStringList titles;
        QString chapterOnShow;
        for (int p = 1; p < job.pageCount(); ++p) {
            const auto items = body(job, p);
            QVERIFY(!items.isEmpty());
            const QRegularExpression start(QStringLiteral("^(\\d+)\\) "));
            const auto m = start.match(items.first().text);
            if (m.hasMatch())
                chapterOnShow = listed[m.captured(1).toInt() - 1].chapter;
            titles << chapterOnShow;
            for (const auto& it : items)
                if (const auto mm = start.match(it.text); mm.hasMatch())
                    chapterOnShow = listed[mm.captured(1).toInt() - 1].chapter;
        }
        QVERIFY(titles.contains(kMinerals));
        QVERIFY(titles.contains(QStringLiteral("Weather")));
        titles << QStringLiteral("Report For User: ") + kUser;
        checkFrames(job, titles);
        const auto* summary = job.find(information);
        QVERIFY(summary);
        QCOMPARE(summary->page, job.pageCount());
        QCOMPARE(QPointF(summary->x, summary->y), QPointF(50, 150));

        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!frmMain::isOpen());
    }

    // The correct answer's line names the letter as stored, and the text of the
    // choice it names; a letter naming no choice prints alone, never with the
    // previous question's answer.
    void correctAnswerLine_data()
    {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<QString>("choice"); // the choice whose text follows, or none
        QTest::newRow("upper case") << "C" << "C";
        QTest::newRow("lower case") << "d" << "D";
        QTest::newRow("outside A to D") << "E" << "";
        QTest::newRow("no letter") << "" << "";
    }
    void correctAnswerLine()
    {
        QFETCH(QString, letter);
        QFETCH(QString, choice);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const QList<Row> minerals = chapter(*conn, kMinerals);
        markWrong(*conn, minerals[0].rowid, QStringLiteral("A"));
        markWrong(*conn, minerals[1].rowid, QStringLiteral("B"));
        QVERIFY(conn->exec(QStringLiteral("update Questions set Answer = 'A' where rowid = ?"), {minerals[0].rowid}));
        QVERIFY(conn->exec(QStringLiteral("update Questions set Answer = ? where rowid = ?"), {letter, minerals[1].rowid}));
        writeLastSession(*conn, kMinerals);

        auto recorder = toolkit::Printing::useRecorder();
        // Printed in an open window, which keeps the last correct choice printed.
        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("Weather"));
        w->showWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        frmContents* contents = frmContents::ref();
        clickOnContents(contents, contents->cmdReport2);
        const QStringList lines = recorder->last()->texts().filter(QStringLiteral("The Correct Answer--> "));
        QCOMPARE(lines, (QStringList{QStringLiteral("The Correct Answer--> A  -  ") + minerals[0].a,
                                     QStringLiteral("The Correct Answer--> ") + letter + QStringLiteral("  -  ")
                                         + choiceText(minerals[1], choice)}));
        QCOMPARE(w->txtSnoop2->text(), choiceText(minerals[1], choice));
    }

    // A chapter with a quote in its name is a chapter like any other.
    void quotedChapterKey_data()
    {
        QTest::addColumn<QString>("button"); // of the table of contents
        QTest::newRow("session report") << "cmdPrint";
        QTest::newRow("question list") << "cmdReport2";
    }
    void quotedChapterKey()
    {
        QFETCH(QString, button);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const QList<Row> quoted = chapter(*conn, kQuoted);
        QVERIFY(quoted.size() >= 2);
        markWrong(*conn, quoted[1].rowid, wrongLetterOf(quoted[1]));
        markWrong(*conn, chapter(*conn, kMinerals)[0].rowid, QStringLiteral("A"));
        writeLastSession(*conn, kQuoted);

        auto recorder = toolkit::Printing::useRecorder();
        frmContents* contents = frmContents::ref();
        contents->chkQuestions->setChecked(true);
        contents->findChild<toolkit::PushButton*>(button)->press();
        QCOMPARE(recorder->opened(), 1);
        const toolkit::PageRecording& job = *recorder->last();
        QCOMPARE(job.pageCount(), 2);
        QCOMPARE(job.textsOnPage(1).first(), kQuoted);
        QCOMPARE(job.startingWith(QStringLiteral("1) ")).size(), 1);
        QVERIFY(job.find(QStringLiteral("1) ") + quoted[1].question));
        QVERIFY(job.startingWith(QStringLiteral("2) ")).isEmpty());
    }

    // ------------------------------------------------------------ plain print-outs

    // The chapter, questions and choices only: no title, footer or page number;
    // each page from y 50, nothing past the paper, a question whose start and five
    // lines do not fit begins the next page.
    void chapterOnTheBodyColumnAlone()
    {
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const QList<Row> quoted = chapter(*conn, kQuoted);
        // Long questions so that the chapter needs several pages.
        for (const Row& row : quoted)
            QVERIFY(conn->exec(QStringLiteral("update Questions set Question = Question || ? where rowid = ?"),
                               {QStringLiteral(" and so on").repeated(60), row.rowid}));
        const QList<Row> rowsNow = chapter(*conn, kQuoted);
        frmMain* w = testsupport::openQuestionWindowOn(kMinerals);
        w->txtK->setText(kQuoted);

        auto recorder = toolkit::Printing::useRecorder();
        w->cmdPrint2->press();
        QCOMPARE(recorder->opened(), 1);
        const toolkit::PageRecording& job = *recorder->last();

        QStringList expected;
        for (int i = 0; i < rowsNow.size(); ++i)
            expected << QString::number(i + 1) + QStringLiteral(") ") + rowsNow[i].question
                     << QStringLiteral("A) ") + rowsNow[i].a << QStringLiteral("B) ") + rowsNow[i].b
                     << QStringLiteral("C) ") + rowsNow[i].c << QStringLiteral("D) ") + rowsNow[i].d;
        QCOMPARE(job.texts(), expected);
        QVERIFY(job.pageCount() >= 2);
        toolkit::RecordingPage measure(std::make_shared<toolkit::PageRecording>());
        for (int p = 1; p <= job.pageCount(); ++p) {
            const auto items = job.itemsOnPage(p);
            QVERIFY(!items.isEmpty());
            QCOMPARE(items.first().y, 50.0);
            QVERIFY(items.first().text.contains(QStringLiteral(") "))); // a page begins with a question
            for (const auto& it : items) {
                QVERIFY(it.y + it.height <= job.height + 1e-6);
                QCOMPARE(it.size, 10.0);
                QCOMPARE(it.color, QColor(Qt::black));
                QCOMPARE(it.x, 50.0);
            }
        }
        // A page ends only when the next question's start and five lines do not fit.
        for (int p = 1; p < job.pageCount(); ++p) {
            const auto last = job.itemsOnPage(p).last();
            const auto next = job.itemsOnPage(p + 1).first();
            const double room = last.y + last.height + measure.textHeight();
            QVERIFY(room + next.height + 5 * measure.textHeight() > job.height);
        }
        // The window is on the chapter's first question.
        QCOMPARE(w->rs->rowCount(), int(rowsNow.size()));
        QCOMPARE(w->txtQuestion->text(), rowsNow[0].question);
        QCOMPARE(w->txtSet->text(), QStringLiteral("1"));
        QCOMPARE(w->txtN->text(), QString::number(rowsNow.size()));
        QCOMPARE(w->ProgressBar1->value(), 1);
    }

    // The set on show from the question shown to its end, with notes, in the whole
    // frame; the window stays on the question it showed.
    void setOnShowWithNotes_data()
    {
        QTest::addColumn<int>("moves"); // presses of Next before printing
        QTest::newRow("from the third question") << 2;
        QTest::newRow("the last question alone") << -1;
    }
    void setOnShowWithNotes()
    {
        QFETCH(int, moves);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const QList<Row> minerals = chapter(*conn, kMinerals);
        frmMain* w = testsupport::openQuestionWindowOn(kMinerals);
        if (moves < 0)
            w->cmdLast->press();
        for (int i = 0; i < moves; ++i)
            w->cmdNext->press();
        const int shown = w->txtSet->text().toInt();

        auto recorder = toolkit::Printing::useRecorder();
        w->PushButton2->press();
        QCOMPARE(recorder->opened(), 1);
        const toolkit::PageRecording& job = *recorder->last();
        QStringList expected;
        for (int i = shown - 1; i < minerals.size(); ++i) {
            const Row& r = minerals[i];
            expected << QString::number(i - shown + 2) + QStringLiteral(") ") + r.question << QStringLiteral("A) ") + r.a
                     << QStringLiteral("B) ") + r.b << QStringLiteral("C) ") + r.c << QStringLiteral("D) ") + r.d
                     << QStringLiteral("Notes) ") + r.memo;
        }
        QCOMPARE(bodyTexts(job), expected);
        QStringList titles;
        for (int p = 1; p <= job.pageCount(); ++p)
            titles << kMinerals;
        checkFrames(job, titles);
        if (moves < 0)
            QCOMPARE(job.pageCount(), 1);

        QCOMPARE(w->txtSet->text(), QString::number(shown));
        QCOMPARE(w->txtQuestion->text(), minerals[shown - 1].question);
        QCOMPARE(w->txtKey->text(), QString::number(shown));
        QCOMPARE(w->ProgressBar1->value(), shown);
        QCOMPARE(w->txtN->text(), QString::number(minerals.size() - shown + 1));
    }

    // The chapter gathered in the hidden text box and printed as styled text, in
    // slices of at most 540 at (50, 50), one a page; the box is emptied afterwards.
    void chapterAsStyledText_data()
    {
        QTest::addColumn<int>("keep");   // questions left in the chapter
        QTest::addColumn<int>("repeat"); // how long each question is made
        QTest::newRow("one page") << 3 << 0;
        QTest::newRow("several pages") << 1000 << 40;
    }
    void chapterAsStyledText()
    {
        QFETCH(int, keep);
        QFETCH(int, repeat);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        QVERIFY(conn->exec(QStringLiteral("delete from Questions where Chapter = ? and rowid not in "
                                          "(select rowid from Questions where Chapter = ? order by rowid limit ?)"),
                           {kQuoted, kQuoted, keep}));
        QVERIFY(conn->exec(QStringLiteral("update Questions set Question = Question || ? where Chapter = ?"),
                           {QStringLiteral(" and more").repeated(repeat), kQuoted}));
        const QList<Row> quoted = chapter(*conn, kQuoted);
        frmMain* w = testsupport::openQuestionWindowOn(kQuoted);
        w->cmdNext->press();

        auto recorder = toolkit::Printing::useRecorder();
        w->cmdPrint->press();
        QCOMPARE(recorder->opened(), 1);
        const toolkit::PageRecording& job = *recorder->last();
        QString printed;
        for (int p = 1; p <= job.pageCount(); ++p) {
            const auto items = job.itemsOnPage(p);
            QCOMPARE(items.size(), 1);
            QCOMPARE(items[0].kind, toolkit::PrintedItem::Styled);
            QCOMPARE(QPointF(items[0].x, items[0].y), QPointF(50, 50));
            QVERIFY(items[0].height <= 540);
            printed += (printed.isEmpty() ? QString() : QStringLiteral("\n")) + items[0].text;
        }
        QStringList expected;
        for (int i = 0; i < quoted.size(); ++i)
            expected << QString::number(i + 1) + QStringLiteral(") ") + quoted[i].question << QString()
                     << QStringLiteral("A) ") + quoted[i].a << QStringLiteral("B) ") + quoted[i].b
                     << QStringLiteral("C) ") + quoted[i].c << QStringLiteral("D) ") + quoted[i].d << QString();
        // The lines of the text, whatever their wrapping.
        QString flat = printed;
        QCOMPARE(flat.remove(QLatin1Char('\n')).remove(QLatin1Char(' ')),
                 expected.join(QString()).remove(QLatin1Char(' ')));
        QCOMPARE(job.pageCount() > 1, repeat > 0);
        QCOMPARE(w->txtPrintBox->text(), QString());
        QCOMPARE(w->txtN->text(), QString::number(quoted.size()));
        QCOMPARE(w->txtSet->text(), QStringLiteral("1"));
        QCOMPARE(w->txtQuestion->text(), quoted[0].question);
    }

    // ------------------------------------------------------------ refusals and cancel

    void wholeBankIsRefused_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("cmdPrint2") << "cmdPrint2";
        QTest::newRow("PushButton2") << "PushButton2";
        QTest::newRow("cmdPrint") << "cmdPrint";
    }
    void wholeBankIsRefused()
    {
        QFETCH(QString, button);
        testsupport::AppFolder app;
        frmMain* w = testsupport::openQuestionWindowOn(QStringLiteral("All"));
        w->cmdNext->press();
        const db::RecordSetPtr before = w->rs;
        auto recorder = toolkit::Printing::useRecorder();
        toolkit::MessageLog::clear();
        w->pressButton(button);
        QCOMPARE(toolkit::MessageLog::shown(), QStringList{kOneChapter});
        QCOMPARE(recorder->opened(), 0);
        QCOMPARE(w->rs, before);
        QCOMPARE(w->txtSet->text(), QStringLiteral("2"));
    }

    // A cancelled dialog prints nothing and says nothing; what came before it stays:
    // the reports and chapter print-outs have put their questions on show.
    void cancelPrintsNothing_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("rowsAfter"); // -1: the set on show is kept
        QTest::newRow("session report") << "cmdReport" << -1;
        QTest::newRow("question list") << "cmdReport2" << -1;
        QTest::newRow("chapter, body column") << "cmdPrint2" << -2;
        QTest::newRow("set on show with notes") << "PushButton2" << -1;
        QTest::newRow("chapter as styled text") << "cmdPrint" << -2;
    }
    void cancelPrintsNothing()
    {
        QFETCH(QString, button);
        QFETCH(int, rowsAfter);
        testsupport::AppFolder app;
        auto conn = testsupport::openDatabase(app);
        const QList<Row> quoted = chapter(*conn, kQuoted);
        markWrong(*conn, quoted[2].rowid, QStringLiteral("A"));
        frmMain* w = testsupport::openQuestionWindowOn(kQuoted);
        w->showWindow();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        w->cmdNext->press();
        w->txtN->setText(QStringLiteral("before"));
        w->txtP->setText(QStringLiteral("before"));
        int asked = 0;
        toolkit::Printing::setOpener([&asked] {
            ++asked;
            return std::unique_ptr<toolkit::Page>();
        });
        toolkit::MessageLog::clear();
        w->pressButton(button);
        QCOMPARE(asked, 1);
        QVERIFY(toolkit::MessageLog::shown().isEmpty());
        QCOMPARE(w->txtN->text(), QStringLiteral("before"));
        QCOMPARE(w->txtP->text(), QStringLiteral("before"));
        QCOMPARE(w->txtPrintBox->text(), QString());
        if (rowsAfter == -1) {
            QCOMPARE(w->rs->rowCount(), int(quoted.size()));
            QCOMPARE(w->txtSet->text(), QStringLiteral("2"));
            QCOMPARE(w->txtQuestion->text(), quoted[1].question);
        } else {
            const int expectedRows = rowsAfter == -2 ? int(quoted.size()) : rowsAfter;
            QCOMPARE(w->rs->rowCount(), expectedRows);
            QCOMPARE(w->txtSet->text(), QStringLiteral("1"));
            QCOMPARE(w->txtKey->text(), QStringLiteral("1"));
            QCOMPARE(w->txtQuestion->text(), rowsAfter == 1 ? quoted[2].question : quoted[0].question);
        }
    }

    // ------------------------------------------------------------ real pages

    // After a session, "Print Test Results" prints its report; each print-out writes
    // a PDF of the pages it began. HALVORAN_KEEP_PRINTS names a folder to keep them in.
    void printedAsPdf_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("pages"); // 0: as many as the recording page got
        // Two wrong answers of the session on one page, then the summary page.
        QTest::newRow("session-report") << "report" << 2;
        QTest::newRow("question-list") << "list" << 2;
        QTest::newRow("chapter-body-column") << "cmdPrint2" << 0;
        QTest::newRow("set-with-notes") << "PushButton2" << 0;
        QTest::newRow("chapter-styled-text") << "cmdPrint" << 0;
    }
    void printedAsPdf()
    {
        QFETCH(QString, button);
        QFETCH(int, pages);
        testsupport::AppFolder app;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.pdf"));

        // A session: a wrong answer, a right one, a wrong one, then Exit.
        frmMain* w = testsupport::openQuestionWindowOn(kMinerals);
        answer(w, false);
        w->cmdNext->press();
        answer(w, true);
        w->cmdNext->press();
        answer(w, false);
        w->cmdExit->press();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        frmContents* contents = frmContents::openInstance();
        QVERIFY(contents);
        QCOMPARE(contents->txtCorrect->text(), QStringLiteral("1"));
        QCOMPARE(contents->txtIncorrect->text(), QStringLiteral("2"));
        contents->chkQuestions->setChecked(true);

        // Printed twice, the same pages: on a recording page of the PDF's paper, then as a PDF.
        auto print = [&] {
            if (button == QLatin1String("report")) {
                contents->cmdPrint->press();
            } else if (button == QLatin1String("list")) {
                contents->cmdReport2->press();
            } else {
                frmMain::ref()->showWindow();
                frmMain::ref()->cmdFirst->press();
                frmMain::ref()->pressButton(button);
            }
        };
        QSizeF paper;
        {
            const auto probe = toolkit::Printing::pdfPage(dir.filePath(QStringLiteral("probe.pdf")));
            QVERIFY(probe);
            paper = QSizeF(probe->pageWidth(), probe->pageHeight());
        }
        auto recorder = toolkit::Printing::useRecorder(paper);
        print();
        QCOMPARE(recorder->opened(), 1);
        const int recorded = recorder->last()->pageCount();
        if (pages > 0)
            QCOMPARE(recorded, pages);
        toolkit::Printing::printToPdf(path);
        print();
        QVERIFY(QFile::exists(path));
        QCOMPARE(pdfPages(path), recorded);
        const QString keep = qEnvironmentVariable("HALVORAN_KEEP_PRINTS");
        if (!keep.isEmpty()) {
            const QString target = QDir(keep).filePath(QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(".pdf"));
            QFile::remove(target);
            QFile::copy(path, target);
        }
    }
};

QTEST_MAIN(TestReports)
#include "test_reports.moc"
