#pragma once
// The printing layer: one page interface every print-out draws on, the real page
// (a printer chosen in the print dialog, or a PDF file), a recording page for tests,
// and the print seam that hands a print-out its page.
//
// Units and coordinates
//   Page units are points (1/72 inch), measured from the top-left corner of the
//   printable area, y growing downwards. The y given for a text is the BASELINE of
//   its first line; the y given for a picture or a styled-text slice is its TOP.
//   Positions are fixed: nothing follows the paper except pageWidth()/pageHeight().
//
// Text
//   - A text drawn with a wrap width w > 0 is broken into lines no wider than w (at
//     word boundaries; a word wider than w is broken inside the word). With w = 0
//     the text is not wrapped: only its own line breaks start new lines.
//   - Line breaks in a text are "\r" (character 13), "\n" or "\r\n"; all three count.
//   - Line i of a text (from 0) has its baseline at y + i * textHeight().
//   - textHeight() is the height of one line at the typeface and size in force;
//     stringHeight(text, w) is the height of all the lines of the text wrapped at w
//     (lines × textHeight(); an empty text is one line).
//   - Both pages lay out and measure text with the same code at the same resolution,
//     so a recording page breaks lines and pages exactly where the printer does.
//
// Typeface, size, colour
//   setTextFont(name) takes a family name ("" or "System" = the page's default typeface; a name
//   that is not installed falls back as the font system decides); setTextSize(points)
//   (0 or less = 10); setTextColor(colour). A new page starts as: default typeface,
//   size 10, black. Settings stay in force until changed, across new pages too.
//   Where the print dialog's Grayscale was chosen, text and pictures come out in
//   greys of the same lightness, on a printer and in a PDF file alike (in a PDF, a
//   styled block's plain text too, not a colour set inside its document).
//
// Typical use (a print-out):
//     std::unique_ptr<toolkit::Page> page = toolkit::Printing::openPage();
//     if (!page) return;                     // the student cancelled: print nothing
//     page->setTextSize(15);
//     page->drawText("Title", 50, 20);
//     page->drawText(longText, 50, 50, 468);
//     double y = 50 + page->stringHeight(longText, 468);
//     page->newPage();
//     toolkit::Printing::tell(page->finish()); // sends the job; says what the student must know
//
// The end of a job
//   The job begins with the first thing drawn: the printer (or the PDF file) is
//   started then, and a printer that refuses to start makes every later drawing a
//   no-op. finish() ends the job and returns what happened: sent, nothing drawn (no
//   job at all, so no blank sheet comes out), not started, or not finished (the end
//   failed: a PDF file that could not be written to its end, on a full disk say, is
//   removed), the last two with the reason where the system gives one. The print-out
//   then says what fits: Printing::tell() shows kNothingToPrint for a print-out that
//   had nothing to print, kNotStarted for a job that could not start and kNotFinished
//   for one that could not end. A page let go without finish() sends what was drawn
//   (or removes a PDF file it could not finish) and shows nothing: a print-out that
//   stops early (the window it reads went away) says only what is true of it.
//
// Tests: testsupport::init() makes every print dialog "cancel". A test that wants
// the pages calls Printing::useRecorder() and reads what was drawn:
//     auto rec = toolkit::Printing::useRecorder();
//     ... press the print button ...
//     const toolkit::PageRecording& job = *rec->jobs().last();
//     job.pageCount(); job.texts(); job.itemsOnPage(2); job.find("Marrowdene Software")
#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QTextDocument;

namespace toolkit {

class StyledText;

// What became of a print job when the print-out ended it.
struct PrintResult {
    enum Outcome {
        Sent,         // something was drawn and the job went out
        NothingDrawn, // nothing was drawn: no job at all
        NotStarted,   // the printer or the file refused to start at the first drawing
        NotFinished,  // the job could not be ended; a PDF file left unfinished is removed
    };
    Outcome outcome = NothingDrawn;
    QString reason; // NotStarted, NotFinished: why, where the system says; may be empty
};

class Page {
public:
    Page();
    virtual ~Page();
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    // ---- look of the text ----
    void setTextFont(const QString& family);
    QString textFont() const { return m_family; }
    void setTextSize(double points);
    double textSize() const { return m_size; }
    void setTextColor(const QColor& color);
    QColor textColor() const { return m_color; }

    // ---- text ----
    // Draws the text with the baseline of its first line at (x, y); wrapWidth 0 = no wrap.
    void drawText(const QString& text, double x, double y, double wrapWidth = 0);
    // Height of one line at the typeface and size in force.
    double textHeight() const;
    // Height of the text's lines wrapped at wrapWidth (0 = only its own line breaks).
    double stringHeight(const QString& text, double wrapWidth) const;
    // The lines the text is broken into at wrapWidth, as drawText would draw them.
    QStringList wrapLines(const QString& text, double wrapWidth) const;
    // Width of a single unwrapped line of text.
    double textWidth(const QString& text) const;

    // ---- the paper ----
    // Size of the printable area in points.
    virtual double pageWidth() const = 0;
    virtual double pageHeight() const = 0;
    // Ends the current page and begins the next one.
    void newPage();
    // Number of the page being drawn on, from 1.
    int pageNumber() const { return m_page; }
    // Whether anything (text, a picture, styled text) has been drawn on any page.
    bool hasContent() const { return m_drawn; }
    // Whether the job was begun and refused (everything drawn since is lost).
    bool failed() const { return m_failed; }

    // Ends the job: sends what was drawn, or nothing when nothing was, and says
    // whether the job went out. Drawing after it does nothing. A second call returns
    // the same.
    PrintResult finish();
    // Ends the job without sending it, for a print-out that cannot be made whole (its
    // rows could not be read): a PDF file is not put at its path (what stood there
    // stays as it was), a printer's job is withdrawn as far as the printer allows (a
    // job begun on a printer that cannot withdraw it goes out). Nothing is said: the
    // print-out says why. Drawing after it does nothing; finish() then returns
    // "nothing drawn".
    void abandon();
    bool abandoned() const { return m_abandoned; }

    // ---- pictures ----
    // Draws the picture with its top-left corner at (x, y), at its natural size: one
    // pixel is one point. A null image draws nothing.
    void drawPicture(const QImage& picture, double x, double y);
    // Draws the picture into the rectangle (points) from its own pixels, so that it
    // prints as sharp as the paper allows. A picture finer than kMaxPictureDpi at
    // that size is sent scaled down to it: nothing prints finer.
    void drawPicture(const QImage& picture, double x, double y, double width, double height);
    static constexpr double kMaxPictureDpi = 300;

    // ---- styled text ----
    // A block of styled text (the document's own fonts, sizes and colours) laid out
    // at the given width, to be drawn in slices; see StyledText. The document is
    // copied: later changes to it do not reach the block.
    std::unique_ptr<StyledText> styledText(const QTextDocument& document, double width);

protected:
    // What the two pages do differently. Coordinates are points; text arrives with
    // its look already set on the page.
    // Begins the job, at the first drawing. false: refused, with the reason if known.
    virtual bool startJob(QString& reason) = 0;
    // Ends a job that was begun (sends it); called once. false when it could not be
    // ended, with the reason if known.
    virtual bool endJob(QString& reason) = 0;
    // Told once, when finish() ended the job, what it returns.
    virtual void jobFinished(const PrintResult&) {}
    // Ends a job that was begun without sending it; called once, in place of endJob.
    virtual void dropJob() = 0;
    virtual void paintText(const QString& text, double x, double y, double wrapWidth) = 0;
    // The picture's pixels drawn into the rectangle (points).
    virtual void paintPicture(const QImage& picture, const QRectF& target) = 0;
    virtual void paintNewPage() = 0;
    // Draws the part of the laid-out document between layout heights top and bottom
    // (points) with that part's top at (x, y). `text` is the slice's plain text.
    virtual void paintStyledSlice(const QTextDocument& laidOut, double x, double y, double top,
                                  double bottom, const QString& text) = 0;
    // Whether the page (from 1) goes out. A page left out (the print dialog's range)
    // is laid out as any other and drawn on nothing; a job with nothing drawn on the
    // pages that go out is no job.
    virtual bool printsPage(int) const { return true; }

    // Ends a job begun and not yet ended; a job that cannot be ended makes the result
    // not finished. finish() tells that result, a page's destructor nothing.
    void endQuietly();

private:
    friend class StyledText;
    // Begins the job at the first drawing; false when it is refused or ended, or when
    // the page being drawn on does not go out.
    bool ready();
    QString m_family;
    double m_size = 10;
    QColor m_color = Qt::black;
    int m_page = 1;
    bool m_started = false;
    bool m_failed = false;
    bool m_ended = false;
    bool m_drawn = false;
    bool m_abandoned = false;
    QString m_failure;
    PrintResult m_result;  // once ended
};

// A block of styled text laid out once at its width and drawn in slices of whole
// lines: each drawNext() draws the next lines that fit in maxHeight with their top
// at (x, y) and returns the height drawn. Typical loop:
//     auto block = page->styledText(*field->document(), 468);
//     while (true) {
//         block->drawNext(50, 50, 540);
//         if (block->done()) break;
//         page->newPage();
//     }
// A single line taller than maxHeight is drawn alone, so every call makes progress.
class StyledText {
public:
    ~StyledText();
    bool done() const;
    double drawNext(double x, double y, double maxHeight);
    // Height of the whole block and of what is left to draw.
    double totalHeight() const;
    double remainingHeight() const;

private:
    friend class Page;
    StyledText(Page& page, const QTextDocument& document, double width);
    Page& m_page;
    std::unique_ptr<QTextDocument> m_doc;
    struct Line {
        double top;
        double bottom;
        QString text;
    };
    QList<Line> m_lines; // in points
    int m_next = 0;
};

// One drawn thing, as the recording page keeps it.
struct PrintedItem {
    enum Kind { Text, Picture, Styled };
    Kind kind = Text;
    int page = 1;         // from 1
    QString text;         // the text as given (styled: the slice's plain text)
    QStringList lines;    // the lines it was broken into
    double x = 0;
    double y = 0;         // text: baseline of the first line; picture, styled: top
    double wrapWidth = 0;
    double height = 0;    // text: stringHeight; picture, styled: drawn height
    double width = 0;     // picture: its drawn width
    QSize pixels;         // picture: the pixels sent to the printer
    QString font;         // "" = the page's default typeface
    double size = 10;
    QColor color;
};

// Everything one recording page got, kept after the print-out let its page go.
class PageRecording {
public:
    QList<PrintedItem> items;
    int pages = 1;         // pages begun (1 once the page exists)
    bool finished = false; // the print-out ended the job or let the page go
    bool ended = false;    // ... by finish(), which returned `result`
    bool sent = false;     // ... with something drawn on it: the job went out
    bool abandoned = false; // the print-out withdrew the job: nothing went out
    PrintResult result;
    double width = 0;
    double height = 0;

    int pageCount() const { return pages; }
    QList<PrintedItem> itemsOnPage(int page) const;
    QStringList texts() const;
    QStringList textsOnPage(int page) const;
    // The first text item whose text equals `text` (nullptr when none).
    const PrintedItem* find(const QString& text, int page = 0) const;
    // Every text item whose text starts with `prefix`.
    QList<PrintedItem> startingWith(const QString& prefix) const;
};

// The page tests hand out: draws nothing, records everything, measures as the
// printer does. Default paper: US Letter's full sheet, 612 x 792 points.
class RecordingPage : public Page {
public:
    // A refusal that is not empty: the page refuses to start with it as its reason.
    explicit RecordingPage(std::shared_ptr<PageRecording> recording, QSizeF paper = QSizeF(612, 792),
                           QString refusal = QString());
    ~RecordingPage() override;
    double pageWidth() const override { return m_rec->width; }
    double pageHeight() const override { return m_rec->height; }
    std::shared_ptr<PageRecording> recording() const { return m_rec; }

protected:
    bool startJob(QString& reason) override;
    bool endJob(QString& reason) override;
    void jobFinished(const PrintResult& result) override;
    void dropJob() override;
    void paintText(const QString& text, double x, double y, double wrapWidth) override;
    void paintPicture(const QImage& picture, const QRectF& target) override;
    void paintNewPage() override;
    void paintStyledSlice(const QTextDocument& laidOut, double x, double y, double top, double bottom,
                          const QString& text) override;

private:
    std::shared_ptr<PageRecording> m_rec;
    QString m_refusal;
};

// What the print seam handed out, when a test records the print-outs.
class PrintRecorder {
public:
    // Every recording page handed out, in order.
    QList<std::shared_ptr<PageRecording>> jobs() const { return m_jobs; }
    int opened() const { return int(m_jobs.size()); }
    std::shared_ptr<PageRecording> last() const { return m_jobs.isEmpty() ? nullptr : m_jobs.last(); }
    void clear() { m_jobs.clear(); }
    QSizeF paper = QSizeF(612, 792);
    // Not empty: every page refuses to start at its first drawing with this reason,
    // as a printer that is switched off or out of reach does.
    QString refuseToStart;

private:
    friend class Printing;
    QList<std::shared_ptr<PageRecording>> m_jobs;
};

// The print seam: "give me a page to draw on, or nothing when the student cancels".
class Printing {
public:
    // The print dialog (no parent, no page setup), or what a test or tool put in its
    // place. nullptr = cancelled: the print-out stops and prints nothing.
    static std::unique_ptr<Page> openPage();
    static const QString kNothingToPrint; // "There is nothing to print."
    static const QString kNotStarted;     // "The print-out could not be started."
    static const QString kNotFinished;    // "The print-out could not be finished."

    // Tells the student what the end of a print-out's job means for them: that
    // nothing was printed because there was nothing to print, or that the job could
    // not be started or not be finished (with its reason). A job sent says nothing.
    // A print-out cut short (`whole` false: a window it reads went away) did not find
    // nothing to print: only a job that could not start or end is told.
    static void tell(const PrintResult& result, bool whole = true);
    // The message for a job that could not be started.
    static QString notStartedMessage(const QString& reason);
    // The message for a job that could not be finished.
    static QString notFinishedMessage(const QString& reason);

    // The real system print dialog (the program's default).
    static void useDialog();
    // Every request is cancelled (the test support's default).
    static void cancelAll();
    // Every request gets a recording page; the returned recorder keeps them all.
    static std::shared_ptr<PrintRecorder> useRecorder(QSizeF paper = QSizeF(612, 792));
    // Every request writes a PDF file to `path` (overwritten each time), no dialog.
    static void printToPdf(const QString& path);
    // Any other answer.
    static void setOpener(std::function<std::unique_ptr<Page>()> opener);

    // A page that writes a PDF file. The file is written from the first drawing on:
    // a file that cannot be written then is reported by finish(), as a printer that
    // refuses to start is; a file that cannot be written to its end is removed and
    // reported by finish() as not finished.
    static std::unique_ptr<Page> pdfPage(const QString& path);
};

} // namespace toolkit
