#include "toolkit/printing.h"

#include "toolkit/dialogs.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace toolkit {

namespace {

// Text is laid out at one fixed resolution, whatever the device: the recording
// page and the printer then break lines identically. Fonts are resolved against a
// reference device of this resolution, never against the printer, and the painter
// draws in these units (scaled only when a printer refuses this resolution). Fonts
// resolved in printer points on a painter scaled to points would come out many
// times too big.
constexpr double kDpi = 1200.0;
constexpr double kUnits = kDpi / 72.0; // layout units per point
// Width given to a line that must not wrap.
constexpr double kNoWrapWidth = 1.0e6;

QPaintDevice* referenceDevice()
{
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(kDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return &device;
}

double effectiveSize(double points) { return points > 0 ? points : 10.0; }

// A typeface at a size, resolved once for the reference device with its metrics.
struct ResolvedFont {
    QFont font;
    QString key;
    double lineHeight = 0; // layout units
    double ascent = 0;
};

const ResolvedFont& resolvedFont(const QString& family, double points)
{
    static QHash<QPair<QString, double>, ResolvedFont> fonts;
    const QPair<QString, double> id(family, effectiveSize(points));
    auto it = fonts.find(id);
    if (it != fonts.end())
        return *it;
    QFont font;
    // "System" names the platform's own typeface, as it does on screen.
    if (!family.isEmpty() && family.compare(QLatin1String("System"), Qt::CaseInsensitive) != 0)
        font.setFamily(family);
    font.setPointSizeF(id.second);
    font.setHintingPreference(QFont::PreferNoHinting);
    ResolvedFont r;
    r.font = QFont(font, referenceDevice());
    r.key = r.font.key();
    const QFontMetricsF metrics(r.font, referenceDevice());
    r.lineHeight = metrics.lineSpacing();
    r.ascent = metrics.ascent();
    return *fonts.insert(id, r);
}

// One text laid out at one width in one font.
struct Laid {
    std::vector<std::unique_ptr<QTextLayout>> paragraphs;
    QStringList lines;
    double lineHeight = 0; // layout units
    double ascent = 0;
};

QStringList paragraphsOf(const QString& text)
{
    QString t = text;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

std::shared_ptr<const Laid> layOut(const ResolvedFont& resolved, const QString& text, double wrapPoints)
{
    // A print-out measures a block, draws it and measures it again: a few recent
    // layouts are kept so that each text is laid out once.
    struct Entry {
        QString fontKey;
        QString text;
        double wrap;
        std::shared_ptr<const Laid> laid;
    };
    static std::deque<Entry> cache;
    const QString& key = resolved.key;
    for (const Entry& e : cache)
        if (e.wrap == wrapPoints && e.text == text && e.fontKey == key)
            return e.laid;

    const QFont& font = resolved.font;
    auto laid = std::make_shared<Laid>();
    laid->lineHeight = resolved.lineHeight;
    laid->ascent = resolved.ascent;
    const bool wrap = wrapPoints > 0;
    QTextOption option;
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    int index = 0;
    for (const QString& paragraph : paragraphsOf(text)) {
        auto layout = std::make_unique<QTextLayout>(paragraph, font, referenceDevice());
        layout->setTextOption(option);
        layout->setCacheEnabled(true);
        layout->beginLayout();
        int made = 0;
        for (;;) {
            QTextLine line = layout->createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(wrap ? wrapPoints * kUnits : kNoWrapWidth);
            line.setPosition(QPointF(0, index * laid->lineHeight));
            laid->lines << paragraph.mid(line.textStart(), line.textLength());
            ++index;
            ++made;
        }
        layout->endLayout();
        if (made == 0) { // an empty paragraph still takes its line
            laid->lines << QString();
            ++index;
        }
        laid->paragraphs.push_back(std::move(layout));
    }
    cache.push_front(Entry{key, text, wrapPoints, laid});
    if (cache.size() > 8)
        cache.pop_back();
    return laid;
}

// Draws a text laid out by the shared layout code, in the typeface and size given.
void drawLaidOut(QPainter& painter, double unitsPerPoint, const QString& family, double size, const QString& text,
                 double x, double y, double wrapWidth)
{
    const auto laid = layOut(resolvedFont(family, size), text, wrapWidth);
    const QPointF origin(x * unitsPerPoint, y * unitsPerPoint - laid->ascent);
    for (const auto& paragraph : laid->paragraphs)
        paragraph->draw(&painter, origin);
}

// What the print dialog chose beyond the paper: which pages go out, and the copies
// and their order where they are made here (a printer that makes its own copies is
// asked for them by the printer itself).
struct PageChoice {
    int from = 1;           // the first page that goes out
    int to = 0;             // the last; 0: to the end
    int copies = 1;
    bool collate = true;    // copy after copy; else each page as many times over
    bool lastFirst = false; // the last page first
};

PageChoice choiceOf(const QPrinter& printer, bool copiesMadeHere)
{
    PageChoice choice;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        choice.from = printer.fromPage();
        choice.to = qMax(printer.fromPage(), printer.toPage());
    }
    if (copiesMadeHere) {
        choice.copies = qMax(1, printer.copyCount());
        choice.collate = printer.collateCopies();
        choice.lastFirst = printer.pageOrder() == QPrinter::LastPageFirst;
    }
    return choice;
}

// ---- a PDF file, written through a device that sees every write ----
// The PDF engine does not look at what becomes of its writes: on a full disk, or
// past a size limit, it would end a file cut short as if it were whole. This device
// keeps the first refusal with the system's reason and writes nothing after it.
// The PDF goes into a new file beside the path and is put at the path only once it
// is whole (commit()): until then, and after any failure, whatever stood at the path
// is left as it was, byte for byte, and no file of this print-out is left behind.
class PdfFile : public QIODevice {
public:
    explicit PdfFile(const QString& path)
        : m_path(path)
    {
    }
    ~PdfFile() override { PdfFile::close(); }

    // Opened as the PDF engine opens a file of its own, for writing. A device or a
    // pipe at the path (or a link to one) is written directly: it cannot be put in
    // place, and holds no earlier print-out to keep.
    bool open(OpenMode) override
    {
        constexpr OpenMode kWrite = QIODevice::WriteOnly | QIODevice::Unbuffered;
        const QByteArray path = QFile::encodeName(m_path);
        struct stat target {};
        const bool there = ::stat(path.constData(), &target) == 0;
        if (there && !S_ISREG(target.st_mode)) {
            auto direct = std::make_unique<QFile>(m_path);
            if (!direct->open(kWrite | QIODevice::Truncate)) {
                setErrorString(direct->errorString());
                return false;
            }
            m_file = std::move(direct);
        } else {
            // A file there that may not be written over (read-only, append-only)
            // refuses the print-out at its start, with the system's reason, as it
            // would refuse being emptied. The look opens it without changing it.
            if (there) {
                const int probe = ::open(path.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
                if (probe < 0) {
                    setErrorString(qt_error_string(errno));
                    return false;
                }
                ::close(probe);
            }
            auto whole = std::make_unique<QSaveFile>(m_path);
            if (!whole->open(kWrite)) {
                setErrorString(whole->errorString());
                return false;
            }
            m_whole = whole.get();
            m_file = std::move(whole);
        }
        return QIODevice::open(QIODevice::WriteOnly);
    }
    // Puts the PDF in place, once every byte of it is written; false, the reason
    // in failure(), when it is not whole or cannot be put there.
    bool commit()
    {
        if (!isOpen())
            return false;
        writeHeld();
        if (m_failure.isEmpty() && m_whole && !m_whole->commit())
            m_failure = m_whole->errorString();
        const bool whole = m_failure.isEmpty();
        finish();
        return whole;
    }
    // Lets go of the PDF unfinished: nothing of it is put at the path.
    void close() override
    {
        if (!isOpen())
            return;
        if (m_whole)
            m_whole->cancelWriting();
        else
            writeHeld();
        finish();
    }
    bool seek(qint64 pos) override
    {
        writeHeld();
        if (!m_failure.isEmpty())
            return false;
        // A seek the file refuses leaves the rest written in the wrong place: the
        // PDF could not be finished, and says why.
        if (!m_file->seek(pos)) {
            m_failure = m_file->errorString();
            return false;
        }
        return QIODevice::seek(pos);
    }
    // Empty while every byte went into the file.
    QString failure() const { return m_failure; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override
    {
        if (!m_failure.isEmpty())
            return -1;
        m_held.append(data, length);
        if (m_held.size() >= kHeld)
            writeHeld();
        return m_failure.isEmpty() ? length : -1;
    }

private:
    static constexpr qsizetype kHeld = 64 * 1024;
    void writeHeld()
    {
        // The file is unbuffered: a refusal comes back at once, with its reason.
        qint64 done = 0;
        while (m_failure.isEmpty() && done < m_held.size()) {
            const qint64 written = m_file->write(m_held.constData() + done, m_held.size() - done);
            if (written <= 0)
                m_failure = m_file->errorString();
            else
                done += written;
        }
        m_held.clear();
    }
    // The new file not put in place is removed with its object.
    void finish()
    {
        m_held.clear();
        m_whole = nullptr;
        m_file.reset();
        QIODevice::close();
    }
    QString m_path;
    std::unique_ptr<QFileDevice> m_file; // the new file, or the device written directly
    QSaveFile* m_whole = nullptr;        // m_file, where it is a new file put in place when whole
    QByteArray m_held;
    QString m_failure;
};

// ---- the real page: a printer or a PDF file, and a QPainter on it ----
// The painter, and with it the job (the printer's spool file, or the PDF file), is
// begun at the first thing drawn: a page let go with nothing drawn sends nothing.
class PrinterPage : public Page {
public:
    // A printer chosen in the print dialog.
    PrinterPage(std::unique_ptr<QPrinter> printer, const PageChoice& choice)
        : m_printer(std::move(printer))
        , m_device(m_printer.get())
        , m_choice(choice)
    {
        m_printer->setResolution(int(kDpi));
        m_area = m_printer->pageLayout().paintRect(QPageLayout::Point);
    }
    // A PDF file at `path`, on paper of the layout given; in shades of grey only
    // when `grayscale` (the print dialog's choice, which a PDF writer does not take).
    PrinterPage(const QString& path, const QPageLayout& layout, const QString& title, bool grayscale,
                const PageChoice& choice = {})
        : m_grayscale(grayscale)
        , m_path(path)
        , m_file(std::make_unique<PdfFile>(path))
        , m_writer(std::make_unique<QPdfWriter>(m_file.get()))
        , m_device(m_writer.get())
        , m_choice(choice)
    {
        m_writer->setResolution(int(kDpi));
        m_writer->setPageLayout(layout);
        m_writer->setTitle(title);
        m_area = m_writer->pageLayout().paintRect(QPageLayout::Point);
    }
    ~PrinterPage() override { endQuietly(); }
    double pageWidth() const override { return m_area.width(); }
    double pageHeight() const override { return m_area.height(); }

protected:
    // Begins the job with the pages begun before the first drawing.
    bool startJob(QString& reason) override
    {
        if (m_file && !m_file->open(QIODevice::WriteOnly)) {
            reason = QDir::toNativeSeparators(m_path) + QStringLiteral(": ") + m_file->errorString();
            return false;
        }
        if (!m_painter.begin(m_device)) {
            // Qt's printer gives no reason of its own.
            discardFile();
            return false;
        }
        setUnits();
        m_devicePage = m_choice.from;
        return true;
    }
    // Sends the job; false, with the system's reason where it gives one, when it
    // could not be ended. A PDF file that was not written to its end is removed.
    bool endJob(QString& reason) override
    {
        if (m_painter.isActive())
            sendPages();
        const bool ended = !m_painter.isActive() || m_painter.end();
        if (!m_file)
            return ended;
        if (ended && m_file->commit()) // writes what it still holds, then puts it in place
            return true;
        if (!m_file->failure().isEmpty())
            reason = QDir::toNativeSeparators(m_path) + QStringLiteral(": ") + m_file->failure();
        discardFile();
        return false;
    }
    // Nothing goes out: the pages kept are dropped, a PDF file is not put in place,
    // and a printer is asked to withdraw the job (Qt's printers may not be able to).
    void dropJob() override
    {
        m_kept.clear();
        if (m_printer && m_painter.isActive())
            m_printer->abort();
        if (m_painter.isActive())
            m_painter.end();
        discardFile();
    }
    void paintText(const QString& text, double x, double y, double wrapWidth) override
    {
        draw([colour = ink(textColor()), family = textFont(), size = textSize(), text, x, y,
              wrapWidth](QPainter& painter) {
            painter.setPen(colour);
            drawLaidOut(painter, kUnits, family, size, text, x, y, wrapWidth);
        });
    }
    void paintPicture(const QImage& picture, const QRectF& target) override
    {
        draw([picture = m_grayscale ? grey(picture) : picture, target](QPainter& painter) {
            painter.drawImage(QRectF(target.x() * kUnits, target.y() * kUnits, target.width() * kUnits,
                                     target.height() * kUnits),
                              picture);
        });
    }
    // A page is begun on the device when something is drawn on it, or when the job
    // ends after it: a page left out is never begun.
    void paintNewPage() override {}
    void paintStyledSlice(const QTextDocument& laidOut, double x, double y, double top, double bottom,
                          const QString&) override
    {
        // Its plain text in the text colour, as a text's.
        const QColor colour = ink(textColor());
        auto slice = [colour, x, y, top, bottom](QPainter& painter, const QTextDocument& doc) {
            painter.save();
            painter.setPen(colour);
            painter.translate(x * kUnits, (y - top) * kUnits);
            const QRectF clip(0, top * kUnits, doc.textWidth(), (bottom - top) * kUnits);
            painter.setClipRect(clip);
            const_cast<QTextDocument&>(doc).drawContents(&painter, clip); // draws, changes nothing
            painter.restore();
        };
        if (!keepsPages()) {
            draw([&laidOut, slice](QPainter& painter) { slice(painter, laidOut); });
            return;
        }
        // Kept for later, the slice needs a document of its own, laid out alike.
        std::shared_ptr<QTextDocument> own(laidOut.clone());
        own->setDocumentMargin(laidOut.documentMargin());
        own->documentLayout()->setPaintDevice(referenceDevice());
        own->setTextWidth(laidOut.textWidth());
        draw([own, slice](QPainter& painter) { slice(painter, *own); });
    }
    bool printsPage(int page) const override
    {
        return page >= m_choice.from && (m_choice.to == 0 || page <= m_choice.to);
    }

private:
    using Drawing = std::function<void(QPainter&)>;
    // Copies or another order are made from the pages kept to the end of the job;
    // otherwise each page goes out as it is drawn.
    bool keepsPages() const { return m_choice.copies > 1 || m_choice.lastFirst; }
    void draw(const Drawing& drawing)
    {
        const int page = pageNumber();
        if (keepsPages()) {
            const size_t index = size_t(page - m_choice.from);
            if (m_kept.size() <= index)
                m_kept.resize(index + 1);
            m_kept[index].push_back(drawing);
            return;
        }
        while (m_devicePage < page)
            beginDevicePage();
        drawing(m_painter);
    }
    void beginDevicePage()
    {
        m_device->newPage();
        setUnits();
        ++m_devicePage;
    }
    // The pages not sent yet, at the end of the job: those begun after the last
    // drawing (blank ones included, as far as the range goes), or every kept page in
    // its order and copies.
    void sendPages()
    {
        const int last = m_choice.to > 0 ? qMin(m_choice.to, pageNumber()) : pageNumber();
        if (!keepsPages()) {
            while (m_devicePage < last)
                beginDevicePage();
            return;
        }
        if (last >= m_choice.from && m_kept.size() < size_t(last - m_choice.from + 1))
            m_kept.resize(size_t(last - m_choice.from + 1));
        std::vector<const std::vector<Drawing>*> order;
        for (const auto& page : m_kept)
            order.push_back(&page);
        if (m_choice.lastFirst)
            std::reverse(order.begin(), order.end());
        bool first = true; // the painter begun the first page
        auto send = [&](const std::vector<Drawing>& page) {
            if (!first)
                m_device->newPage();
            first = false;
            setUnits();
            for (const Drawing& drawing : page)
                drawing(m_painter);
        };
        const int copies = m_choice.copies;
        if (m_choice.collate) {
            for (int copy = 0; copy < copies; ++copy)
                for (const auto* page : order)
                    send(*page);
        } else {
            for (const auto* page : order)
                for (int copy = 0; copy < copies; ++copy)
                    send(*page);
        }
        m_kept.clear();
    }
    // The colour as drawn: its grey (of the same lightness) where the print-out is in grey.
    QColor ink(const QColor& colour) const
    {
        if (!m_grayscale)
            return colour;
        const int level = qGray(colour.rgb());
        return QColor(level, level, level, colour.alpha());
    }
    static QImage grey(const QImage& picture)
    {
        if (!picture.hasAlphaChannel())
            return picture.convertToFormat(QImage::Format_Grayscale8);
        // Grey with its transparency kept: a grey format of its own would fill the
        // transparent parts with black.
        QImage out = picture.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < out.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < out.width(); ++x) {
                const int level = qGray(line[x]);
                line[x] = qRgba(level, level, level, qAlpha(line[x]));
            }
        }
        return out;
    }
    // A PDF file that is not whole is no print-out: left there, it would pass for one.
    // It is never put at the path: what stood there before stays as it was.
    void discardFile()
    {
        if (m_file)
            m_file->close();
    }
    // The painter works in layout units; a printer of another resolution gets a
    // plain scale from layout units to its own dots (fonts are not in its points).
    void setUnits()
    {
        m_painter.resetTransform();
        const int resolution = m_printer ? m_printer->resolution() : m_writer->resolution();
        const double scale = resolution / kDpi;
        if (scale != 1.0)
            m_painter.scale(scale, scale);
    }

    std::unique_ptr<QPrinter> m_printer;
    bool m_grayscale = false;           // a PDF file's (a printer greys its own)
    QString m_path;                     // a PDF file's
    std::unique_ptr<PdfFile> m_file;    // a PDF file's bytes on their way
    std::unique_ptr<QPdfWriter> m_writer;
    QPagedPaintDevice* m_device;        // the printer or the PDF writer
    QPainter m_painter;
    QRectF m_area;
    PageChoice m_choice;
    int m_devicePage = 0;                       // the print-out's page the device is on
    std::vector<std::vector<Drawing>> m_kept;   // from the first page that goes out
};

std::unique_ptr<Page> realDialog()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    QPrintDialog dialog(printer.get(), nullptr);
    if (dialog.exec() != QDialog::Accepted || !printer->isValid())
        return nullptr;
    // Printed to a file: the PDF is written by the page that sees its writes, which
    // makes the copies itself; a printer that cannot make them gets them made here.
    if (!printer->outputFileName().isEmpty())
        return std::make_unique<PrinterPage>(printer->outputFileName(), printer->pageLayout(), printer->docName(),
                                             printer->colorMode() == QPrinter::GrayScale,
                                             choiceOf(*printer, true));
    const PageChoice choice = choiceOf(*printer, !printer->supportsMultipleCopies());
    return std::make_unique<PrinterPage>(std::move(printer), choice);
}

std::function<std::unique_ptr<Page>()>& opener()
{
    static std::function<std::unique_ptr<Page>()> o = realDialog;
    return o;
}

} // namespace

// ================= Page =================

Page::Page() = default;
Page::~Page() = default;

bool Page::ready()
{
    // A page left out is drawn on nothing, and begins no job.
    if (m_ended || m_failed || !printsPage(m_page))
        return false;
    if (!m_started) {
        m_started = true;
        if (!startJob(m_failure)) {
            m_failed = true;
            return false;
        }
    }
    return true;
}

PrintResult Page::finish()
{
    if (m_ended)
        return m_result;
    m_result = m_failed ? PrintResult{PrintResult::NotStarted, m_failure}
                        : PrintResult{m_drawn ? PrintResult::Sent : PrintResult::NothingDrawn, QString()};
    // Sent only once the job has ended: a file system that refuses the last
    // pages (a full disk) leaves no print-out.
    endQuietly();
    jobFinished(m_result);
    return m_result;
}

void Page::abandon()
{
    if (m_ended)
        return;
    m_ended = true;
    m_abandoned = true;
    m_result = PrintResult{PrintResult::NothingDrawn, QString()};
    if (m_started && !m_failed)
        dropJob();
}

void Page::endQuietly()
{
    if (m_ended)
        return;
    m_ended = true;
    QString reason;
    if (m_started && !m_failed && !endJob(reason))
        m_result = PrintResult{PrintResult::NotFinished, reason};
}

void Page::setTextFont(const QString& family) { m_family = family; }
void Page::setTextSize(double points) { m_size = effectiveSize(points); }
void Page::setTextColor(const QColor& color) { m_color = color; }

void Page::drawText(const QString& text, double x, double y, double wrapWidth)
{
    if (!ready())
        return;
    m_drawn = true;
    paintText(text, x, y, wrapWidth);
}

double Page::textHeight() const { return resolvedFont(m_family, m_size).lineHeight / kUnits; }

double Page::stringHeight(const QString& text, double wrapWidth) const
{
    const auto laid = layOut(resolvedFont(m_family, m_size), text, wrapWidth);
    return laid->lines.size() * laid->lineHeight / kUnits;
}

QStringList Page::wrapLines(const QString& text, double wrapWidth) const
{
    return layOut(resolvedFont(m_family, m_size), text, wrapWidth)->lines;
}

double Page::textWidth(const QString& text) const
{
    return QFontMetricsF(resolvedFont(m_family, m_size).font, referenceDevice()).horizontalAdvance(text) / kUnits;
}

void Page::newPage()
{
    if (!m_ended && !m_failed)
        paintNewPage();
    ++m_page;
}

void Page::drawPicture(const QImage& picture, double x, double y)
{
    drawPicture(picture, x, y, picture.width(), picture.height());
}

void Page::drawPicture(const QImage& picture, double x, double y, double width, double height)
{
    if (picture.isNull() || width <= 0 || height <= 0 || !ready())
        return;
    m_drawn = true;
    // Pixels finer than the printer can use only make the job bigger.
    const QSize finest(qCeil(width * kMaxPictureDpi / 72.0), qCeil(height * kMaxPictureDpi / 72.0));
    if (picture.width() > finest.width() || picture.height() > finest.height())
        paintPicture(picture.scaled(finest, Qt::KeepAspectRatio, Qt::SmoothTransformation),
                     QRectF(x, y, width, height));
    else
        paintPicture(picture, QRectF(x, y, width, height));
}

std::unique_ptr<StyledText> Page::styledText(const QTextDocument& document, double width)
{
    return std::unique_ptr<StyledText>(new StyledText(*this, document, width));
}

// ================= StyledText =================

StyledText::StyledText(Page& page, const QTextDocument& document, double width)
    : m_page(page)
    , m_doc(document.clone())
{
    m_doc->setDocumentMargin(0);
    m_doc->documentLayout()->setPaintDevice(referenceDevice());
    m_doc->setTextWidth(width * kUnits);
    QAbstractTextDocumentLayout* layout = m_doc->documentLayout();
    for (QTextBlock block = m_doc->begin(); block.isValid(); block = block.next()) {
        const QRectF box = layout->blockBoundingRect(block);
        const QTextLayout* lines = block.layout();
        for (int i = 0; lines && i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            const double top = box.top() + line.y();
            m_lines.append(Line{top / kUnits, (top + line.height()) / kUnits,
                                block.text().mid(line.textStart(), line.textLength())});
        }
    }
}

StyledText::~StyledText() = default;

bool StyledText::done() const { return m_next >= m_lines.size(); }

double StyledText::totalHeight() const { return m_lines.isEmpty() ? 0 : m_lines.last().bottom; }

double StyledText::remainingHeight() const
{
    return done() ? 0 : m_lines.last().bottom - m_lines[m_next].top;
}

double StyledText::drawNext(double x, double y, double maxHeight)
{
    if (done())
        return 0;
    const double top = m_lines[m_next].top;
    int last = m_next; // at least one line, so that every call makes progress
    while (last + 1 < m_lines.size() && m_lines[last + 1].bottom - top <= maxHeight)
        ++last;
    QStringList texts;
    for (int i = m_next; i <= last; ++i)
        texts << m_lines[i].text;
    const double bottom = m_lines[last].bottom;
    m_next = last + 1;
    if (!m_page.ready())
        return bottom - top;
    m_page.m_drawn = true;
    m_page.paintStyledSlice(*m_doc, x, y, top, bottom, texts.join(QLatin1Char('\n')));
    return bottom - top;
}

// ================= the recording page =================

QList<PrintedItem> PageRecording::itemsOnPage(int page) const
{
    QList<PrintedItem> out;
    for (const PrintedItem& item : items)
        if (item.page == page)
            out << item;
    return out;
}

QStringList PageRecording::texts() const
{
    QStringList out;
    for (const PrintedItem& item : items)
        if (item.kind != PrintedItem::Picture)
            out << item.text;
    return out;
}

QStringList PageRecording::textsOnPage(int page) const
{
    QStringList out;
    for (const PrintedItem& item : items)
        if (item.page == page && item.kind != PrintedItem::Picture)
            out << item.text;
    return out;
}

const PrintedItem* PageRecording::find(const QString& text, int page) const
{
    for (const PrintedItem& item : items)
        if (item.kind == PrintedItem::Text && item.text == text && (page == 0 || item.page == page))
            return &item;
    return nullptr;
}

QList<PrintedItem> PageRecording::startingWith(const QString& prefix) const
{
    QList<PrintedItem> out;
    for (const PrintedItem& item : items)
        if (item.kind == PrintedItem::Text && item.text.startsWith(prefix))
            out << item;
    return out;
}

RecordingPage::RecordingPage(std::shared_ptr<PageRecording> recording, QSizeF paper, QString refusal)
    : m_rec(std::move(recording))
    , m_refusal(std::move(refusal))
{
    m_rec->width = paper.width();
    m_rec->height = paper.height();
    m_rec->pages = 1;
}

RecordingPage::~RecordingPage()
{
    endQuietly();
    m_rec->finished = true;
    m_rec->abandoned = abandoned();
    m_rec->sent = hasContent() && !abandoned();   // drawn only once the job started, so never on a failed one
}

bool RecordingPage::startJob(QString& reason)
{
    reason = m_refusal;
    return m_refusal.isEmpty();
}

bool RecordingPage::endJob(QString&) { return true; }
void RecordingPage::dropJob() {}

void RecordingPage::jobFinished(const PrintResult& result)
{
    m_rec->ended = true;
    m_rec->result = result;
}

void RecordingPage::paintText(const QString& text, double x, double y, double wrapWidth)
{
    PrintedItem item;
    item.kind = PrintedItem::Text;
    item.page = pageNumber();
    item.text = text;
    item.lines = wrapLines(text, wrapWidth);
    item.x = x;
    item.y = y;
    item.wrapWidth = wrapWidth;
    item.height = stringHeight(text, wrapWidth);
    item.font = textFont();
    item.size = textSize();
    item.color = textColor();
    m_rec->items << item;
}

void RecordingPage::paintPicture(const QImage& picture, const QRectF& target)
{
    PrintedItem item;
    item.kind = PrintedItem::Picture;
    item.page = pageNumber();
    item.x = target.x();
    item.y = target.y();
    item.width = target.width();
    item.height = target.height();
    item.pixels = picture.size();
    m_rec->items << item;
}

void RecordingPage::paintNewPage() { ++m_rec->pages; }

void RecordingPage::paintStyledSlice(const QTextDocument&, double x, double y, double top, double bottom,
                                     const QString& text)
{
    PrintedItem item;
    item.kind = PrintedItem::Styled;
    item.page = pageNumber();
    item.text = text;
    item.lines = text.split(QLatin1Char('\n'));
    item.x = x;
    item.y = y;
    item.height = bottom - top;
    m_rec->items << item;
}

// ================= the print seam =================

const QString Printing::kNothingToPrint = QStringLiteral("There is nothing to print.");
const QString Printing::kNotStarted = QStringLiteral("The print-out could not be started.");
const QString Printing::kNotFinished = QStringLiteral("The print-out could not be finished.");

std::unique_ptr<Page> Printing::openPage() { return opener() ? opener()() : nullptr; }

QString Printing::notStartedMessage(const QString& reason)
{
    if (reason.isEmpty())
        return kNotStarted;
    return kNotStarted + QStringLiteral("\n\n") + reason;
}

QString Printing::notFinishedMessage(const QString& reason)
{
    if (reason.isEmpty())
        return kNotFinished;
    return kNotFinished + QStringLiteral("\n\n") + reason;
}

void Printing::tell(const PrintResult& result, bool whole)
{
    switch (result.outcome) {
    case PrintResult::Sent:
        return;
    case PrintResult::NothingDrawn:
        if (whole)
            message(kNothingToPrint);
        return;
    case PrintResult::NotStarted:
        message(notStartedMessage(result.reason));
        return;
    case PrintResult::NotFinished:
        message(notFinishedMessage(result.reason));
        return;
    }
}

void Printing::useDialog() { opener() = realDialog; }

void Printing::cancelAll()
{
    opener() = [] { return std::unique_ptr<Page>(); };
}

std::shared_ptr<PrintRecorder> Printing::useRecorder(QSizeF paper)
{
    auto recorder = std::make_shared<PrintRecorder>();
    recorder->paper = paper;
    opener() = [recorder]() -> std::unique_ptr<Page> {
        auto recording = std::make_shared<PageRecording>();
        recorder->m_jobs << recording;
        return std::make_unique<RecordingPage>(recording, recorder->paper, recorder->refuseToStart);
    };
    return recorder;
}

void Printing::printToPdf(const QString& path)
{
    opener() = [path] { return pdfPage(path); };
}

void Printing::setOpener(std::function<std::unique_ptr<Page>()> o) { opener() = std::move(o); }

std::unique_ptr<Page> Printing::pdfPage(const QString& path)
{
    // Nothing is written before the first drawing: a file that cannot be written is
    // refused then, as a printer that will not start is, and finish() says why.
    const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18),
                             QPageLayout::Point);
    return std::make_unique<PrinterPage>(path, letter, QString(), false);
}

} // namespace toolkit
