#include "printing/pageframe.h"
#include "toolkit/shortening.h"

#include <cmath>

const QString PageFrame::kFooter = QStringLiteral("Marrowdene Software");

PageFrame::PageFrame(toolkit::Page& page, Params params)
    : m_page(page)
    , m_params(std::move(params))
    , m_pageField(m_params.pageField)
    , m_itemField(m_params.itemField)
{
    // The footer line's top, in the typeface the footer is drawn in.
    const QString family = m_page.textFont();
    const double size = m_page.textSize();
    if (m_params.typeface)
        m_page.setTextFont(*m_params.typeface);
    m_page.setTextSize(kFooterSize);
    m_footerTop = kFooterY - m_page.textHeight();
    m_page.setTextFont(family);
    m_page.setTextSize(size);

    if (m_params.bodySize)
        m_page.setTextSize(*m_params.bodySize);
}

double PageFrame::bodyBottom() const
{
    const double paper = m_page.pageHeight();
    return hasHeader() ? std::min(paper, m_footerTop) : paper;
}

void PageFrame::setPageField(const QString& text)
{
    m_pageText = text;
    if (m_pageField)
        m_pageField->setText(text);
}

QString PageFrame::pageFieldText() const { return m_pageField ? m_pageField->text() : m_pageText; }

void PageFrame::setItemField(const QString& text)
{
    if (m_itemField)
        m_itemField->setText(text);
}

void PageFrame::BeginItem()
{
    ++m_n;
    setItemField(QString::number(m_n));
    if (!hasHeader())
        return;
    setPageField(QString::number(m_P));
    if (m_params.typeface)
        m_page.setTextFont(*m_params.typeface);
    if (m_P == 0) {
        setPageField(QStringLiteral("1"));
        DrawHeader();
        m_P = 2;
    }
}

void PageFrame::FitItem(const QString& firstLine)
{
    const double needed = m_page.stringHeight(firstLine, kWrap) + m_params.reserveLines * m_page.textHeight();
    // A page whose body is still empty is kept: the item could not fit better on the next.
    if (!fits(needed) && m_y > kTop)
        NewPage();
    if (m_params.bodySize)
        m_page.setTextSize(*m_params.bodySize);
}

void PageFrame::NewPage()
{
    m_page.newPage();
    m_y = kTop;
    if (!hasHeader())
        return;
    setPageField(QString::number(m_P));
    DrawHeader();
    ++m_P;
}

void PageFrame::PrintBlock(const QString& text, int extraLines, double wrapWidth)
{
    const double height = m_page.stringHeight(text, wrapWidth);
    // A block that fits on a whole page but not on the rest of this one moves on.
    if (!fits(height) && m_y > kTop && height <= bodyBottom() - kTop)
        newPageKeepingLook();
    if (fits(height)) {
        m_page.drawText(text, m_params.left, m_y, wrapWidth);
        m_y += height;
    } else {
        drawLines(m_page.wrapLines(text, wrapWidth), wrapWidth);
    }
    m_y += extraLines * m_page.textHeight();
}

// The header of a new page sets its own size and colour; the body goes on in its own.
void PageFrame::newPageKeepingLook()
{
    const double size = m_page.textSize();
    const QColor color = m_page.textColor();
    NewPage();
    m_page.setTextSize(size);
    m_page.setTextColor(color);
}

// A block taller than the room left: as many whole lines as fit on each page.
void PageFrame::drawLines(const QStringList& lines, double wrapWidth)
{
    const double lineHeight = m_page.textHeight();
    int next = 0;
    while (next < lines.size()) {
        int room = int(std::floor((bodyBottom() - m_y) / lineHeight + 1e-9));
        if (room <= 0 && m_y > kTop) {
            newPageKeepingLook();
            continue;
        }
        room = std::max(room, 1); // paper too small for even one line: one line a page
        const QStringList part = lines.mid(next, room);
        const QString text = part.join(QLatin1Char('\r'));
        m_page.drawText(text, m_params.left, m_y, wrapWidth);
        m_y += m_page.stringHeight(text, wrapWidth);
        next += int(part.size());
    }
}

void PageFrame::DrawHeader() { drawHeaderWithTitle(m_params.title ? m_params.title() : QString()); }

void PageFrame::drawHeaderWithTitle(const QString& title)
{
    m_page.setTextSize(kTitleSize);
    m_page.setTextColor(m_params.titleColor);
    // The title stands on one line of the page: a long one (a chapter's name) is
    // shortened visibly.
    const double room = m_page.pageWidth() - 2 * m_params.left;
    m_page.drawText(toolkit::shortenedToWidth(title, [this](const QString& t) { return m_page.textWidth(t); }, room),
                    m_params.left, kTitleY);
    m_page.setTextSize(kFooterSize);
    m_page.drawText(kFooter, m_params.left, kFooterY);
    if (!m_params.pageNumberInTitleColor)
        m_page.setTextColor(m_params.textColor);
    m_page.drawText(pageFieldText(), kPageNumberX, kFooterY);
    m_page.setTextColor(m_params.textColor);
}

void PageFrame::DrawSummaryPage(const QString& title, const QString& text)
{
    if (m_P > 0)
        m_page.newPage();
    setPageField(m_P > 0 ? QString::number(m_P) : QStringLiteral("1"));
    drawHeaderWithTitle(title);
    m_page.setTextSize(kSummarySize);
    m_page.setTextColor(Qt::black);
    m_page.drawText(text, kSummaryX, kSummaryY);
}
