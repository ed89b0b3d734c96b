#pragma once
// The grid of the answer-sheet family: one-line cells, 25 down a column (each two
// text heights below the last), four columns across a page, each cell numbered by
// its row's position in the set, under the page frame's title, footer and page
// number (the page number in the title colour). A new page is begun only for a
// row that is left to print: 100 rows fill one page, the 101st begins page 2.
#include "toolkit/printing.h"

#include <QColor>
#include <QLineEdit>
#include <QString>

#include <functional>
#include <optional>

struct AnswerGrid {
    QString title;
    double left = 30;                  // x of the title, the footer and the first column
    QColor titleColor = Qt::black;
    QColor textColor = Qt::black;
    std::optional<QString> typeface;   // set once before anything is drawn; none: the page's own
    QLineEdit* pageField = nullptr;    // holds the page number, written before it is drawn

    static constexpr int kCellsPerColumn = 25;
    static constexpr double kTop = 50;

    // Draws page 1's frame and then one cell per row: the cell text of row n (from 1)
    // is n followed by cellText(n). An empty set draws nothing, not even the frame.
    void print(toolkit::Page& page, int rows, const std::function<QString(int n)>& cellText) const;
};
