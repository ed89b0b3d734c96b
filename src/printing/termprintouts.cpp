// The terminology print-outs of the printing centre: the custom vocabulary test and
// its Jeopardy form (the student's own list in Vocab, in the order the words were
// added), the glossary (every term, sorted) and the random terminology and Jeopardy
// tests (a typed number of terms at random). One routine prints all five; the table
// below holds their differences. They select into the centre's own record set on
// its one connection and leave the question window alone.
#include "printing/frmbuild.h"

#include "app/checkedwrites.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "printing/pageframe.h"
#include "printing/questionwalk.h"
#include "question_window/frminput.h"

#include <QPointer>

namespace {

const QString kAnswerLine = QString(75, QLatin1Char('_')) + QLatin1Char(' ');
constexpr double kAnswerWrap = 504;

enum class Entry { Term, Jeopardy, Glossary };

struct TermPrintout {
    QString defaultTitle;
    QString select;
    toolkit::TextField* frmBuild::*countField; // nullptr: every row of the select
    Entry entry;
    int reserveLines;
    bool answerLine;
};

const QString kVocabSelect = QStringLiteral("select ID, Terms, Def, Extra from Vocab");
const QString kRandomSelect = QStringLiteral("select * from Terms order by random() limit ?");

const TermPrintout kCustomTest{QStringLiteral("Custom Vocab Test"), kVocabSelect, nullptr, Entry::Term, 10, true};
const TermPrintout kCustomJeopardy{QStringLiteral("Custom Jeopardy Vocab Test"), kVocabSelect, nullptr,
                                   Entry::Jeopardy, 10, true};
const TermPrintout kGlossary{QStringLiteral("Glossary"),
                             QStringLiteral("select ID, terms, def, chapter from Terms order by terms"), nullptr,
                             Entry::Glossary, 5, false};
const TermPrintout kRandomTest{QStringLiteral("Random Terminology Test"), kRandomSelect, &frmBuild::txtRanTest,
                               Entry::Term, 5, true};
const TermPrintout kRandomJeopardy{QStringLiteral("Random Jeopardy Test"), kRandomSelect, &frmBuild::txtJep,
                                   Entry::Jeopardy, 5, true};

QString entryText(Entry entry, const QString& n, const QString& term, const QString& def, bool numbered)
{
    switch (entry) {
    case Entry::Term:
        return n + QStringLiteral(") ") + term;
    case Entry::Jeopardy:
        return n + QStringLiteral(")  The Answer Is -->  ") + def;
    case Entry::Glossary:
        break;
    }
    return (numbered ? n + QStringLiteral(") ") : QString()) + term + QStringLiteral("  -  ") + def;
}

void printTerms(frmBuild* w, const TermPrintout& what)
{
    QVariantList params;
    if (what.countField) {
        toolkit::TextField* field = w->*what.countField;
        const QuestionCount count = readQuestionCount(field->text());
        if (count.check != CountCheck::Ok) {
            toolkit::message(questionCountMessage(count.check));
            field->setFocus();
            return;
        }
        params << count.value;
    }
    if (w->optDefaultTitle->isChecked())
        w->txtTestTitle->setText(what.defaultTitle);
    if (!w->QRT7B)
        return;
    db::RecordSetPtr rows = w->QRT7B->select(what.select, params);
    if (!rows) {
        db::reportRefusal(*w->QRT7B, QStringLiteral("The terms could not be read"));
        return;
    }
    w->rs = rows;
    rows->moveFirst();

    std::unique_ptr<toolkit::Page> page = toolkit::Printing::openPage();
    if (!page)
        return;
    PageFrame::Params frameParams;
    QPointer<toolkit::TextField> title(w->txtTestTitle);
    frameParams.title = [title] { return title ? title->text() : QString(); };
    frameParams.left = 50;
    frameParams.titleColor = w->recTitleColor->fillColor();
    frameParams.textColor = w->recTextColor->fillColor();
    frameParams.typeface = w->txtFont->text();
    frameParams.bodySize = w->printSize();
    frameParams.pageField = w->txtP;
    frameParams.itemField = w->txtN;
    frameParams.reserveLines = what.reserveLines;
    PageFrame frame(*page, frameParams);

    const bool numbered = w->chkNumbered->isChecked();
    printing::Walk walk = printing::Walk::Whole;
    {
        // One read lock for the whole walk; it ends before the outcome is told,
        // since telling it may show a message box.
        const db::ReadTransaction read(w->QRT7B);
        for (rows->moveFirst(); !rows->eof(); rows->moveNext()) {
            // A term the database refused to read is not printed as an empty one.
            if (!rows->readRow()) {
                walk = printing::Walk::Refused;
                break;
            }
            w->txtTerms->setText(rows->field(QStringLiteral("Terms")));
            w->txtDef->setText(rows->field(QStringLiteral("Def")));
            frame.BeginItem();
            const QString text = entryText(what.entry, w->txtN->text(), w->txtTerms->text(), w->txtDef->text(), numbered);
            frame.FitItem(text);
            frame.PrintBlock(text, 1);
            if (what.answerLine)
                frame.PrintBlock(kAnswerLine, 1, kAnswerWrap);
        }
    }
    printing::endPrintout(*page, walk, w->QRT7B.get(), QStringLiteral("The terms"));
}

} // namespace

void frmBuild::cmCustomTest_Action() { printTerms(this, kCustomTest); }
void frmBuild::cmdCustomJeopardy_Action() { printTerms(this, kCustomJeopardy); }
void frmBuild::cmdGlossary_Action() { printTerms(this, kGlossary); }
void frmBuild::cmdTermTest_Action() { printTerms(this, kRandomTest); }
void frmBuild::cmdRanJep_Action() { printTerms(this, kRandomJeopardy); }
