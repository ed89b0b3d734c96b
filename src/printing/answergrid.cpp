#include "printing/answergrid.h"

#include "printing/pageframe.h"

void AnswerGrid::print(toolkit::Page& page, int rows, const std::function<QString(int n)>& cellText) const
{
    if (typeface)
        page.setTextFont(*typeface);
    PageFrame::Params params;
    params.title = [this] { return title; };
    params.left = left;
    params.titleColor = titleColor;
    params.textColor = textColor;
    params.pageField = pageField;
    params.pageNumberInTitleColor = true;
    PageFrame frame(page, params);
    // No cells, no page: a frame alone would waste a sheet.
    if (rows <= 0)
        return;

    int pageNumber = 1;
    auto frameThePage = [&] {
        if (pageField)
            pageField->setText(QString::number(pageNumber));
        frame.DrawHeader();
    };
    frameThePage();

    const int columnWidth = int(page.pageWidth() / 4);
    double x = left;
    double y = kTop;
    int cells = 0;
    for (int n = 1; n <= rows; ++n) {
        page.setTextSize(10);
        page.setTextColor(textColor);
        page.drawText(QString::number(n) + cellText(n), x, y);
        y += 2 * page.textHeight();
        if (++cells >= kCellsPerColumn) {
            y = kTop;
            x += columnWidth;
            cells = 0;
            // A full page goes on to the next only when a row is left for it.
            if (x > page.pageWidth() - 4 && n < rows) {
                page.newPage();
                ++pageNumber;
                frameThePage();
                x = left;
            }
        }
    }
}
