#pragma once
// The frame of every printed page of the reports and of the printing centre: a
// title at the top, the footer "Marrowdene Software" and the page number at the
// bottom, and between them one column of text blocks that starts at y 50 on every
// page.
//
// A print-out gets its page from toolkit::Printing::openPage(), makes a PageFrame
// with its parameters and then, for each item (a question with its choices, a term):
//     frame.BeginItem();                                  // numbers the item; page 1's header
//     const QString first = itemField->text() + ") " + question;
//     frame.FitItem(first);                               // a new page when the item's start does not fit
//     frame.PrintBlock(first, 1);                         // the block, then one blank line
//     frame.PrintBlock("A) " + choiceA);
//     ...
// and the reports end with DrawSummaryPage(title, text). Every print-out then ends
// its job with toolkit::Printing::tell(page->finish()), or, when its walk was cut
// short, tell(page->finish(), false).
//
// Layout (points, y = baseline): title at (left, 20) size 15 in the title colour;
// footer at (left, 730) size 10 in the title colour; page number at (300, 730)
// size 10 in the text colour; body blocks at (left, y) wrapped at 468 in the body
// size (10 when none) and the text colour, from y 50 on every page.
//
// The body never runs over the footer or off the paper: its bottom is the top of
// the footer line (or the paper's printable height when that is less). A block
// that does not fit on the rest of a page moves to the next page; a block taller
// than a whole page is split at a line and goes on on the next pages. A page whose
// body is still empty is never left empty for the next one.
#include "toolkit/printing.h"

#include <QColor>
#include <QLineEdit>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class PageFrame {
public:
    static constexpr double kTop = 50;          // first body line of every page
    static constexpr double kTitleY = 20;
    static constexpr double kFooterY = 730;
    static constexpr double kPageNumberX = 300;
    static constexpr double kWrap = 468;
    static constexpr double kTitleSize = 15;
    static constexpr double kFooterSize = 10;
    static constexpr double kSummaryX = 50;
    static constexpr double kSummaryY = 150;
    static constexpr double kSummarySize = 12;
    static const QString kFooter;               // "Marrowdene Software"

    struct Params {
        // The title, read anew each time a header is drawn (so a page shows the
        // title as it stands when the page is begun). Without it no header, footer
        // or page number is drawn at all: the body column alone, whose breaks only
        // end the page, and whose body may run to the bottom of the paper.
        std::function<QString()> title;
        double left = 50;
        QColor titleColor = Qt::black;
        QColor textColor = Qt::black;
        // The body typeface, set at every item (the header is drawn in it too);
        // none: the page's own typeface throughout.
        std::optional<QString> typeface;
        // The body text size, set after the break test of every item; none: 10.
        std::optional<double> bodySize;
        // The caller's hidden fields: the page number drawn in the footer is the page
        // field's text; the item field holds the current item's number. Either may be
        // left out; the frame then keeps the number itself.
        QLineEdit* pageField = nullptr;
        QLineEdit* itemField = nullptr;
        // Text heights that must fit below an item's first line.
        int reserveLines = 13;
        // The answer-key family draws the page number in the title colour.
        bool pageNumberInTitleColor = false;
    };

    PageFrame(toolkit::Page& page, Params params);

    // Raises the item number (into the item field), copies the page counter into the
    // page field, sets the body typeface, and for the first item draws page 1's header.
    void BeginItem();
    // The page-break test of an item, given its first line exactly as it will be
    // drawn: when the first line and the reserve lines do not fit above the body's
    // bottom, the next page is begun (unless the current page's body is still empty).
    // Then the body size is set.
    void FitItem(const QString& firstLine);
    // Draws the text at (left, y) wrapped at wrapWidth and moves y past it and past
    // extraLines blank lines; moves to the next page first, or splits the block,
    // when it does not fit.
    void PrintBlock(const QString& text, int extraLines = 0, double wrapWidth = kWrap);
    // Title, footer and page number of the current page; leaves size 10 and the text
    // colour in force.
    void DrawHeader();
    // After the last item of a report: a page of its own (numbered on from the last
    // one, or 1 when nothing was printed) with `title` as its title and `text` at
    // (50, 150), size 12, black.
    void DrawSummaryPage(const QString& title, const QString& text);

    // Ends the page and begins the next one: y back to 50, and with a header the
    // page field gets the counter, the header is drawn and the counter goes up.
    // For print-outs that decide their own breaks (a picture that does not fit).
    void NewPage();

    // The layout state, for print-outs that draw other things on the column.
    double y() const { return m_y; }
    void setY(double y) { m_y = y; }
    int pageCounter() const { return m_P; }
    int itemCount() const { return m_n; }
    // The lowest y the body may reach on this page.
    double bodyBottom() const;
    // Whether a body of `height` starting at y still fits on this page.
    bool fits(double height) const { return m_y + height <= bodyBottom(); }
    bool hasHeader() const { return bool(m_params.title); }
    toolkit::Page& page() { return m_page; }

private:
    void setPageField(const QString& text);
    QString pageFieldText() const;
    void setItemField(const QString& text);
    void drawHeaderWithTitle(const QString& title);
    void drawLines(const QStringList& lines, double wrapWidth);
    void newPageKeepingLook();

    toolkit::Page& m_page;
    Params m_params;
    QPointer<QLineEdit> m_pageField;
    QPointer<QLineEdit> m_itemField;
    QString m_pageText;   // the page field's text when there is no field
    double m_y = kTop;
    int m_P = 0;
    int m_n = 0;
    double m_footerTop = 0;
};
