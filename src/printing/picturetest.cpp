// "Print Questions With Images": every question of the question window's set with
// its four choices and, where it has one, its picture; a block never split between
// pages. The set is read with a cursor of its own, so the question window stays on
// the question it shows.
#include "printing/frmbuild.h"

#include "printing/pageframe.h"
#include "printing/questionwalk.h"
#include "question_window/frmmain.h"
#include "toolkit/appfiles.h"

#include <QPointer>

namespace {

const QString kPictureFolder = QStringLiteral("Pictures");

// The question's picture: none when the name is refused or the file is missing or
// unreadable.
QImage questionPicture(const QString& name)
{
    if (name.trimmed().isEmpty())
        return QImage();
    return toolkit::readPicture(toolkit::fileInFolder(kPictureFolder, name));
}

// The size a picture is printed at: its natural size (one pixel a point), scaled
// down, never up, to the width and height given, in its proportions.
QSize printedSize(const QImage& picture, double maxWidth, double maxHeight)
{
    const QSize box(int(maxWidth), std::max(1, int(maxHeight)));
    QSize size = picture.size();
    if (size.width() > box.width() || size.height() > box.height())
        size = size.scaled(box, Qt::KeepAspectRatio);
    return size.expandedTo(QSize(1, 1));
}

} // namespace

void frmBuild::cmdPrintPictures_Action()
{
    std::unique_ptr<toolkit::Page> page = toolkit::Printing::openPage();
    if (!page)
        return;
    frmMain* main = frmMain::ref();
    if (!main)
        return;
    toolkit::Page& p = *page;

    // Page 1 bears the test's title; every later page the chapter of the question
    // that opens it.
    QString chapter;
    bool firstPage = true;
    QPointer<toolkit::TextField> title(txtTestTitle);
    PageFrame::Params params;
    params.title = [&] {
        const QString t = firstPage ? (title ? title->text() : QString()) : chapter;
        firstPage = false;
        return t;
    };
    params.left = 50;
    params.titleColor = recTitleColor->fillColor();
    params.textColor = recTextColor->fillColor();
    params.typeface = txtFont->text();
    params.bodySize = printSize();
    params.pageField = main->txtP;
    params.itemField = main->txtN;
    params.reserveLines = 0; // the whole block is measured instead
    PageFrame frame(p, params);
    const double bodySize = printSize();
    const QColor textColor = params.textColor;
    auto bodyLook = [&] {
        p.setTextSize(bodySize);
        p.setTextColor(textColor);
    };
    auto newPage = [&] {
        frame.NewPage();
        bodyLook();
    };

    // Kept apart: the question window may go while the walk lets events through.
    const std::shared_ptr<db::Connection> connection = main->QRT7B;
    const printing::Walk walk = printing::walkQuestions(main, QPointer<frmBuild>(this), [&](const printing::QuestionRow& row) {
        chapter = row.chapter;
        frame.BeginItem();
        bodyLook(); // every block, the first included, is measured in the body size
        const double wrap = PageFrame::kWrap;
        const QString first = main->txtN->text() + QStringLiteral(") ") + row.question;
        const QString choices[4] = {QStringLiteral("A) ") + row.a, QStringLiteral("B) ") + row.b,
                                    QStringLiteral("C) ") + row.c, QStringLiteral("D) ") + row.d};
        const double line = p.textHeight();
        double textHeight = p.stringHeight(first, wrap) + line;
        for (const QString& c : choices)
            textHeight += p.stringHeight(c, wrap);
        textHeight += line;
        // The picture takes at most the room its block's own text leaves on a fresh
        // page, so that question, choices and picture share one page; but it is never
        // made smaller than a useful size: a quarter of the page's body, or its
        // natural size when that is less. When the text leaves less room than that,
        // the picture follows the text at its full size (scaled to a page's body).
        const double body = frame.bodyBottom() - PageFrame::kTop;
        const double room = body - textHeight - 3 * line;
        const QImage picture = questionPicture(row.picture);
        QSize size;
        if (!picture.isNull()) {
            const QSize full = printedSize(picture, wrap, body);
            const double useful = std::min(double(full.height()), body / 4);
            size = room >= useful ? printedSize(picture, wrap, room) : full;
        }
        double height = textHeight;
        if (!picture.isNull())
            height += size.height() + 3 * line;
        if (!frame.fits(height) && frame.y() > PageFrame::kTop)
            newPage();

        frame.PrintBlock(first, 1);
        frame.PrintBlock(choices[0]);
        frame.PrintBlock(choices[1]);
        frame.PrintBlock(choices[2]);
        frame.PrintBlock(choices[3], 1);
        if (!picture.isNull()) {
            // Only a picture that follows its text at full size gets here without room.
            if (!frame.fits(size.height()) && frame.y() > PageFrame::kTop)
                newPage();
            p.drawPicture(picture, 50, frame.y(), size.width(), size.height());
            frame.setY(frame.y() + size.height() + 3 * line);
        }
    });
    printing::endPrintout(*page, walk, connection.get());
}
