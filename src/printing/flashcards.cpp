// Flash cards: side 1 the questions, side 2 their correct choices, four cards a
// page at the same places on both sides, so that a sheet printed on both sides
// carries a question on the front and its answer on the back. The set is read
// with a cursor of its own; the question window stays where it is.
#include "printing/frmbuild.h"

#include "printing/questionwalk.h"
#include "question_window/frmmain.h"
#include "toolkit/spokenhelp.h"

#include <QPointer>

namespace {

constexpr int kCardsPerPage = 4;
constexpr double kCardX = 150;
constexpr double kFirstCardY = 75;
constexpr double kCardStep = 175;
constexpr double kCardWrap = 288;

enum class Side { Questions, Answers };

void printCards(frmBuild* w, Side side)
{
    std::unique_ptr<toolkit::Page> page = toolkit::Printing::openPage();
    if (!page)
        return;
    frmMain* main = frmMain::ref();
    if (!main)
        return;
    QPointer<frmBuild> self(w);
    int card = 0; // cards already on the current page
    // Kept apart: the question window may go while the walk lets events through.
    const std::shared_ptr<db::Connection> connection = main->QRT7B;
    const printing::Walk walk = printing::walkQuestions(main, self, [&](const printing::QuestionRow& row) {
        // A page is begun for a card that is left to print, never after the last.
        if (card == kCardsPerPage) {
            page->newPage();
            card = 0;
        }
        // The look as the printing centre shows it now, card by card.
        page->setTextFont(self->txtFont->text());
        page->setTextSize(self->printSize());
        page->setTextColor(self->recTextColor->fillColor());
        const QString text = side == Side::Questions ? row.question : printing::correctChoice(row);
        page->drawText(text, kCardX, kFirstCardY + card * kCardStep, kCardWrap);
        ++card;
    });
    printing::endPrintout(*page, walk, connection.get());
}

} // namespace

void frmBuild::cmdFlash1_Action() { printCards(this, Side::Questions); }
void frmBuild::cmdFlash2_Action() { printCards(this, Side::Answers); }

void frmBuild::cmdRead_Action()
{
    static const QStringList help{
        QStringLiteral("When making flashcards it is important that you know that the software does not automatically "
                       "format the paper for you.  Its simply reads your questions and converts them to flashcards in "
                       "the same order they are displayed."),
        QStringLiteral("So. it is important that you follow these directions. First, print side one of the flash cards. "
                       "Remove the paper from the printer and take the first sheet on top and lay it on a table."),
        QStringLiteral(" Place the next sheet in the stack on top of the sheet on the table.  Repeat this until all the "
                       "sheets are on the table."),
        QStringLiteral("The paper should now placed back into the print in the correct orientation."),
        QStringLiteral("Print side two.  You paper should be in the correct order."),
    };
    toolkit::toggleSpokenHelp(cmdRead, help);
}
