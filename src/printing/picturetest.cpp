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

// The question's picture as it is printed: none when the name is refused or the
// file is missing or unreadable; scaled down, never up, to the text width and to
// the height it is given, so that it stays inside the margins.
QImage printedPicture(const QString& name, double maxWidth, double maxHeight)
{
    if (name.trimmed().isEmpty())
        return QImage();
    QImage picture = toolkit::readPicture(toolkit::fileInFolder(kPictureFolder, name));
    if (picture.isNull())
        return picture;
    const QSize box(int(maxWidth), std::max(1, int(maxHeight)));
    if (picture.width() > box.width() || picture.height() > box.height())
        picture = picture.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return picture;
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

    printing::walkQuestions(main, QPointer<frmBuild>(this), [&](const printing::QuestionRow& row) {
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
        // page, so that question, choices and picture always share one page. Only
        // when the text alone leaves no room is the picture scaled to a page's body
        // and follows on the next page.
        const double body = frame.bodyBottom() - PageFrame::kTop;
        const double room = body - textHeight - 3 * line;
        const QImage picture = printedPicture(row.picture, wrap, room >= line ? room : body);
        double height = textHeight;
        if (!picture.isNull())
            height += picture.height() + 3 * line;
        if (!frame.fits(height) && frame.y() > PageFrame::kTop)
            newPage();

        frame.PrintBlock(first, 1);
        frame.PrintBlock(choices[0]);
        frame.PrintBlock(choices[1]);
        frame.PrintBlock(choices[2]);
        frame.PrintBlock(choices[3], 1);
        if (!picture.isNull()) {
            // Only a block taller than a page gets here without room for its picture.
            if (!frame.fits(picture.height()) && frame.y() > PageFrame::kTop)
                newPage();
            p.drawPicture(picture, 50, frame.y());
            frame.setY(frame.y() + picture.height() + 3 * line);
        }
    });
}
