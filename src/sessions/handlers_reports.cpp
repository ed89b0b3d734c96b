// The question window's printed reports and plain print-outs: the session report
// and the question list report (the questions last answered wrongly, then a summary
// page), and the three print-outs of a chapter or of the set on show.
//
// The two reports read the last session: they select their questions into a set of
// their own and print it with a cursor of its own, and leave the window as they
// found it: its set, position, markers and score box are the session in progress,
// which Exit records. What they print of the last session's chapter (its wrongly
// answered questions, their number and the chapter's other figures) is read in one
// read of the file once the print dialog is answered, so that the figures on the
// summary page are those of the questions listed before it. A window that the
// table of contents opened only to print a report in closes again afterwards, so
// that no Exit records it over the session the report printed. A chapter
// print-out first makes its chapter the window's set, on the first question; a
// cancelled print dialog leaves it there. The pages are then built with a cursor of
// the print-out's own, so the window keeps showing that question (or, for the
// print-out of the set on show, the question it showed) with its position and
// markers in step, while the progress bar follows the printing.
#include "question_window/frmmain.h"
#include "app/checkedwrites.h"

#include "contents/frmcontents.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "database/selections.h"
#include "printing/pageframe.h"
#include "printing/questionwalk.h"
#include "rules/bankstatistics.h"
#include "rules/reports.h"
#include "toolkit/printing.h"
#include "toolkit/shortening.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>
#include <optional>

namespace {

using reports::PrintedQuestion;

const QString kOneChapterAtATime = QStringLiteral("Marrowdene Recommends That You Print One Chapter At A Time");
const QColor kTitleRed(255, 0, 0);
const QColor kTextGrey(51, 51, 51);
const QChar kLineEnd(13);

// The window's set replaced by the selection and its first question shown. A
// selection the database refused keeps the set on show and is reported: false, as
// where the set on show's answered positions could not be read (said by startNewSet).
bool showSelection(frmMain& w, db::RecordSetPtr set)
{
    if (!set) {
        db::reportRefusal(*w.QRT7B, QStringLiteral("The questions could not be read"));
        return false;
    }
    if (!w.startNewSet(std::move(set)))
        return false;
    w.showPosition();
    return true;
}

// What both reports start from: the table of contents, which holds the last
// session's figures and names its chapter, and a page to print on. Nothing when
// the print dialog was cancelled: nothing is read then.
struct ReportStart {
    frmContents* contents = nullptr;
    QString key;   // the last session's chapter, or "All"
    std::unique_ptr<toolkit::Page> page;
};

std::optional<ReportStart> startReport()
{
    ReportStart start;
    start.contents = frmContents::ref();
    if (!start.contents)
        return std::nullopt;
    start.key = start.contents->txtChapterLook->text();
    start.page = toolkit::Printing::openPage();
    if (!start.page)
        return std::nullopt;
    return start;
}

// The last session's chapter as a report prints it, all from one read of the file:
// its questions in the Question Memory, in table order, as a set of the report's own
// (the window's set stays the session's), and the chapter's counts, its wrongly
// answered ones being those listed.
struct ChapterRead {
    db::RecordSetPtr listed;
    contents::BankCounts counts;
};

// Read under the read lock `read` begins, which the walk over the listed questions
// goes on holding. Nothing where the file refused a read: the lock is let go, the
// page withdrawn and the refusal said; nothing of the report goes out.
std::optional<ChapterRead> readChapter(frmMain& w, const ReportStart& start, std::optional<db::ReadTransaction>& read)
{
    read.emplace(w.QRT7B);
    ChapterRead chapter;
    chapter.listed = db::selections::select(*w.QRT7B, db::selections::questionMemory(),
                                            db::selections::isWholeBank(start.key), start.key);
    std::optional<contents::BankRead> counts;
    if (chapter.listed)
        counts = contents::readBankCounts(*w.QRT7B, start.key, false);
    if (!counts) {
        read.reset();
        printing::endPrintout(*start.page, printing::Walk::Refused, w.QRT7B.get());
        return std::nullopt;
    }
    chapter.counts = counts->counts;
    chapter.counts.wrong = chapter.listed->rowCount();
    return chapter;
}

// The chapter's name shortened visibly, where it is too long, so that every line of
// `text` that names it ends within the page (the summary page draws without wrap).
QString nameWithinPage(toolkit::Page& page, const QString& name, const std::function<QString(const QString&)>& text)
{
    page.setTextSize(PageFrame::kSummarySize);
    return toolkit::shortenedToWidth(
        name,
        [&page, &text](const QString& candidate) {
            double widest = 0;
            for (const QString& line : text(candidate).split(kLineEnd))
                widest = std::max(widest, page.textWidth(line));
            return widest;
        },
        page.pageWidth() - 2 * PageFrame::kSummaryX);
}

// Nothing of the student's is in the window: nothing counted, no change pending.
bool holdsNothingOfTheStudents(frmMain& w)
{
    return w.txtCount1->text() == QLatin1String("0") && !w.AddMode && !w.holdsUnsavedWork();
}

// The key's chapter, in table order. The whole bank is refused: too much to print.
bool showChapterToPrint(frmMain& w)
{
    if (db::selections::isWholeBank(w.txtK->text())) {
        toolkit::message(kOneChapterAtATime);
        return false;
    }
    return showSelection(w, w.QRT7B->select(db::schema::kChapterQuestions, {w.txtK->text()}));
}

// Prints the set's questions from position `first` (from 0) with a cursor of its
// own; the event loop runs once after each. The progress bar shows how far the
// printing is and then the position on show again. The window may be closed while
// the event loop runs: the walk then stops. A question the database refuses to
// read is not printed as an empty one: the walk stops there, refused.
printing::Walk walkQuestions(frmMain& w, db::RecordSetPtr set, int first,
                             const std::function<void(const PrintedQuestion&)>& printOne)
{
    const QPointer<frmMain> window(&w);
    reports::QuestionCursor cursor(std::move(set), first);
    // One read lock for the whole walk, as the printing centre's: once the first
    // question is read, no other program takes the file halfway through the pages.
    // A change the student makes meanwhile ends it and is committed on its own.
    const db::ReadTransaction read(w.QRT7B);
    while (!cursor.atEnd()) {
        if (!cursor.readable()) {
            window->ProgressBar1->setValue(window->txtSet->text().toInt());
            return printing::Walk::Refused;
        }
        printOne(cursor.current());
        window->ProgressBar1->setValue(cursor.position());
        cursor.next();
        QCoreApplication::processEvents();
        if (!window || window->isClosing())
            return printing::Walk::Stopped;
    }
    window->ProgressBar1->setValue(window->txtSet->text().toInt());
    return printing::Walk::Whole;
}

// The frame of the two reports and of the print-out with notes: the page's title
// is the chapter of the question that begins it.
PageFrame::Params questionListFrame(frmMain& w, const QString& pageTitle, std::optional<double> bodySize)
{
    PageFrame::Params p;
    p.title = [&pageTitle] { return pageTitle; };
    p.left = 50;
    p.titleColor = kTitleRed;
    p.textColor = kTextGrey;
    p.bodySize = bodySize;
    p.pageField = w.txtP;
    p.itemField = w.txtN;
    p.reserveLines = 13;
    return p;
}

QString firstLine(const PageFrame& frame, const PrintedQuestion& q)
{
    return QString::number(frame.itemCount()) + QStringLiteral(") ") + q.question;
}

void printChoices(PageFrame& frame, const PrintedQuestion& q)
{
    frame.PrintBlock(QStringLiteral("A) ") + q.a);
    frame.PrintBlock(QStringLiteral("B) ") + q.b);
    frame.PrintBlock(QStringLiteral("C) ") + q.c);
    frame.PrintBlock(QStringLiteral("D) ") + q.d, 1);
}

// One wrongly answered question of a report: the question, its choices, the letter
// chosen, the correct answer with its text, and the notes.
void printMistake(frmMain& w, PageFrame& frame, QString& pageTitle, const PrintedQuestion& q)
{
    const QString rightChoice = reports::correctChoice(q);
    w.txtSnoop2->setText(rightChoice);
    pageTitle = q.chapter;
    frame.BeginItem();
    const QString first = firstLine(frame, q);
    frame.FitItem(first);
    frame.PrintBlock(first, 1);
    printChoices(frame, q);
    frame.PrintBlock(QStringLiteral("You Selected--> ") + q.snoop, 1);
    frame.PrintBlock(QStringLiteral("The Correct Answer--> ") + q.answer + QStringLiteral("  -  ") + rightChoice, 1);
    frame.PrintBlock(QStringLiteral("Notes: ") + q.notes, 2);
}

// The Question Memory list of both reports, then their summary page. The read of
// the chapter is let go before the job's end says anything.
void printReport(frmMain& w, toolkit::Page& page, std::optional<db::ReadTransaction>& read,
                 const db::RecordSetPtr& listed, const QString& user, const QString& summary)
{
    QString pageTitle;
    PageFrame frame(page, questionListFrame(w, pageTitle, std::nullopt));
    const std::shared_ptr<db::Connection> connection = w.QRT7B;
    const printing::Walk walk = listed
        ? walkQuestions(w, listed, 0, [&](const PrintedQuestion& q) { printMistake(w, frame, pageTitle, q); })
        : printing::Walk::Whole;
    read.reset();
    // A report whose questions could not all be read is no report: no summary.
    if (walk != printing::Walk::Refused)
        frame.DrawSummaryPage(QStringLiteral("Report For User: ") + user, summary);
    printing::endPrintout(page, walk, connection.get());
}

} // namespace

// ---- the reports ----

// A window opened by the very command that presses the report holds no session of
// the student's: it closes once the report is done, printed or not, and the table
// of contents is in front again. Closed without Exit, it records nothing, and the
// last session stays as the report printed it. It opened with its markers reset and
// counted nothing, so it marked none: its close has nothing to clear and leaves the
// file alone (a file that refused the report says so once, not again for markers). Where the student
// answered or typed in it while the pages were built, it stays.
void frmMain::runReport(const std::function<void()>& report)
{
    const bool openedForIt = openedThisTurn() && holdsNothingOfTheStudents(*this);
    const QPointer<frmMain> window(this);
    report();
    if (!openedForIt || !window || isClosing() || !holdsNothingOfTheStudents(*this))
        return;
    if (frmContents* contents = frmContents::ref())
        contents->showWindow();
    m_markersCleared = true;
    closeWindow();
}

// ---- the session report ----

void frmMain::cmdReport_Action()
{
    if (!QRT7B)
        return;
    runReport([this] {
        std::optional<ReportStart> start = startReport();
        if (!start)
            return;
        frmContents* contents = start->contents;
        toolkit::Page& page = *start->page;
        std::optional<db::ReadTransaction> read;
        const std::optional<ChapterRead> chapter = readChapter(*this, *start, read);
        if (!chapter)
            return;

        // The session's figures as the table of contents shows them: the last
        // session's, read from the file when that session ended, whatever this
        // window counts; the chapter's as the file holds them now, not the set on
        // show, which is the session in progress, of whatever chapter.
        reports::LastSession session;
        session.chapter = start->key;
        session.date = contents->txtDate->text();
        session.time = contents->txtTime2->text();
        session.duration = contents->txtTime->text();
        session.correct = contents->txtCorrect->text();
        session.incorrect = contents->txtIncorrect->text();
        session.score = contents->txtScore->text();
        session.count = contents->txtCount->text();
        session.memoryCount = QString::number(chapter->counts.wrong);
        session.questionsInBank = QString::number(chapter->counts.bank);
        session.keyTotal = chapter->counts.allKey ? chapter->counts.bank : chapter->counts.chapter;
        // The name stands in two unwrapped lines of the summary page, the longer
        // ending " Has A Total Of N Questions.".
        const QString after = QStringLiteral(" Has A Total Of ") + QString::number(session.keyTotal)
            + QStringLiteral(" Questions.");
        session.chapter = nameWithinPage(page, session.chapter, [&after](const QString& name) { return name + after; });
        // Ticked, the list is the chapter's wrongly answered questions, as many as
        // it has (none: the summary page alone).
        const bool listQuestions = contents->chkQuestions->isChecked();
        const QString user = contents->txtUser->text();

        printReport(*this, page, read, listQuestions ? chapter->listed : nullptr, user,
                    reports::sessionSummary(session));
    });
}

// ---- the question list report ----

void frmMain::cmdReport2_Action()
{
    if (!QRT7B)
        return;
    runReport([this] {
        std::optional<ReportStart> start = startReport();
        if (!start)
            return;
        toolkit::Page& page = *start->page;
        std::optional<db::ReadTransaction> read;
        std::optional<ChapterRead> chapter = readChapter(*this, *start, read);
        if (!chapter)
            return;
        // The chapter's statistics as the table of contents words them, of the
        // questions listed: not the box's, which are the highlighted chapter's as
        // they stood at its last refresh.
        contents::BankCounts& counts = chapter->counts;
        counts.chapterText = nameWithinPage(page, start->key, [&counts](const QString& name) {
            contents::BankCounts named = counts;
            named.chapterText = name;
            return contents::bankStatistics(named).text;
        });
        printReport(*this, page, read, chapter->listed, start->contents->txtUser->text(),
                    contents::bankStatistics(counts).text);
    });
}

// ---- the plain print-outs ----

// The key's chapter, questions and choices, on the body column alone: no title,
// footer or page number.
void frmMain::cmdPrint2_Action()
{
    if (!QRT7B || !showChapterToPrint(*this))
        return;
    std::unique_ptr<toolkit::Page> page = toolkit::Printing::openPage();
    if (!page)
        return;
    PageFrame::Params params;
    params.left = 50;
    params.bodySize = 10;
    params.itemField = txtN;
    params.reserveLines = 5;
    PageFrame frame(*page, params);
    const std::shared_ptr<db::Connection> connection = QRT7B;
    const printing::Walk walk = walkQuestions(*this, rs, 0, [&](const PrintedQuestion& q) {
        frame.BeginItem();
        const QString first = firstLine(frame, q);
        frame.FitItem(first);
        frame.PrintBlock(first, 1);
        printChoices(frame, q);
    });
    printing::endPrintout(*page, walk, connection.get());
}

// The set on show, from the question shown to its end, with the notes, in the
// whole frame.
void frmMain::PushButton2_Action()
{
    if (db::selections::isWholeBank(txtK->text())) {
        toolkit::message(kOneChapterAtATime);
        return;
    }
    const int shown = currentPosition() - 1;
    std::unique_ptr<toolkit::Page> page = toolkit::Printing::openPage();
    if (!page)
        return;
    QString pageTitle;
    PageFrame frame(*page, questionListFrame(*this, pageTitle, 10));
    const std::shared_ptr<db::Connection> connection = QRT7B;
    const printing::Walk walk = walkQuestions(*this, rs, shown, [&](const PrintedQuestion& q) {
        pageTitle = q.chapter;
        frame.BeginItem();
        const QString first = firstLine(frame, q);
        frame.FitItem(first);
        frame.PrintBlock(first, 1);
        printChoices(frame, q);
        frame.PrintBlock(QStringLiteral("Notes) ") + q.notes, 1);
    });
    printing::endPrintout(*page, walk, connection.get());
}

// The key's chapter gathered into the hidden text box and printed as one block of
// styled text in slices of at most 540 points a page.
void frmMain::cmdPrint_Action()
{
    if (!QRT7B || !showChapterToPrint(*this))
        return;
    std::unique_ptr<toolkit::Page> page = toolkit::Printing::openPage();
    if (!page)
        return;

    const QPointer<frmMain> window(this);
    QTextCursor end(txtPrintBox->document());
    int n = 0;
    const QString cr(kLineEnd);
    const std::shared_ptr<db::Connection> connection = QRT7B;
    const printing::Walk walk = walkQuestions(*this, rs, 0, [&](const PrintedQuestion& q) {
        ++n;
        txtN->setText(QString::number(n));
        end.movePosition(QTextCursor::End);
        end.insertText(QString::number(n) + QStringLiteral(") ") + q.question + cr + cr  //
                       + QStringLiteral("A) ") + q.a + cr + QStringLiteral("B) ") + q.b + cr  //
                       + QStringLiteral("C) ") + q.c + cr + QStringLiteral("D) ") + q.d + cr + cr);
    });
    if (walk == printing::Walk::Refused) {
        // What was gathered is part of the chapter only: it is not printed.
        txtPrintBox->setText(QString());
        printing::endPrintout(*page, walk, connection.get());
        return;
    }
    if (walk == printing::Walk::Stopped) {
        toolkit::Printing::tell(page->finish(), false);
        return;
    }

    if (!txtPrintBox->text().isEmpty()) {
        QTextCursor all(txtPrintBox->document());
        all.select(QTextCursor::Document);
        QTextCharFormat size;
        size.setFontPointSize(10);
        all.mergeCharFormat(size);
        // The block is a copy: the window may go while its pages are drawn.
        std::unique_ptr<toolkit::StyledText> block = page->styledText(*txtPrintBox->document(), 468);
        while (true) {
            block->drawNext(50, 50, 540);
            if (block->done())
                break;
            page->newPage();
            QCoreApplication::processEvents();
        }
    }
    if (window)
        txtPrintBox->setText(QString());
    toolkit::Printing::tell(page->finish(), bool(window));
}
