#include "terms/frmvocab.h"

#include "toolkit/pictures.h"
#include "app/checkedwrites.h"
#include "database/lettercase.h"
#include "printing/frmbuild.h"
#include "rules/scoring.h"
#include "terms/glossary.h"
#include "terms/termlist.h"
#include "toolkit/shortening.h"
#include "toolkit/spokenhelp.h"

#include <QSignalBlocker>

namespace {
QString chosenText(const QListWidget* list)
{
    const QListWidgetItem* item = list->currentItem();
    return item ? item->text() : QString();
}

toolkit::Label* heading(QWidget* parent, const QString& name, const QString& caption)
{
    auto* label = new toolkit::Label(parent, name, caption);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    return label;
}
} // namespace

frmVocab::frmVocab() = default;

const QStringList& frmVocab::helpSentences()
{
    static const QStringList sentences{
        QStringLiteral("To create and save a custom vocabulary test, double click on a word in the left list box "
                       "and it will be transfered to the right list box and be added to your test."),
        QStringLiteral("To remove a word from the test, double click on the word you want to delete in the right "
                       "list box."),
        QStringLiteral("To start a new test, click on the clear list button and all words will be erased from your "
                       "custom test.")};
    return sentences;
}

void frmVocab::Layout()
{
    setBackdrop(catalogue::White());
    setDesign(QStringLiteral("Create Vocabulary Test"), 703, 511);
    setPlacement(Placement::CenterScreen);
    setCloseBox(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
}

void frmVocab::CreateControls()
{
    _CreateControls0();
}

void frmVocab::_CreateControls0()
{
    QWidget* area = content();

    txtK = new toolkit::TextField(area, QStringLiteral("txtK"), QStringLiteral("txtK"));
    place(txtK, 0, -3, 239, 19);
    txtK->hide();
    txtTerms2 = new toolkit::TextField(area, QStringLiteral("txtTerms2"));
    place(txtTerms2, 393, 457, 173, 26);
    txtTerms2->hide();
    txtDef2 = new toolkit::TextArea(area, QStringLiteral("txtDef2"));
    place(txtDef2, 393, 445, 194, 35);
    txtDef2->hide();
    txtTerms1 = new toolkit::TextField(area, QStringLiteral("txtTerms1"));
    place(txtTerms1, 393, 446, 146, 30);
    txtTerms1->hide();

    GroupBox1 = new toolkit::GroupBox(area, QStringLiteral("GroupBox1"));
    place(GroupBox1, 40, 40, 623, 434);
    QWidget* box = GroupBox1;

    List1 = new toolkit::ListBox(box, QStringLiteral("List1"));
    place(List1, 67, 107, 269, 306);
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    List1->onChange = [this] { List1_Change(); };
    List1->onDoubleClick = [this] { List1_DoubleClick(); };

    cmdClear = new toolkit::PushButton(box, QStringLiteral("cmdClear"), QStringLiteral("Clear List"));
    place(cmdClear, 366, 432, 101, 20);
    cmdClear->onAction = [this] { cmdClear_Action(); };

    txtCountWords = new toolkit::TextField(box, QStringLiteral("txtCountWords"));
    place(txtCountWords, 67, 78, 57, 24);

    StaticText1 = heading(box, QStringLiteral("StaticText1"), QStringLiteral("Word Count"));
    place(StaticText1, 54, 59, 83, 18);

    cmdPirint = new toolkit::PushButton(box, QStringLiteral("cmdPirint"), QStringLiteral("Print"));
    place(cmdPirint, 67, 432, 98, 20);
    cmdPirint->onAction = [this] { cmdPirint_Action(); };

    // The test's words can be reordered by dragging; that changes the display only.
    List2 = new toolkit::ListBox(box, QStringLiteral("List2"));
    place(List2, 366, 108, 269, 305);
    List2->setSelectionMode(QAbstractItemView::SingleSelection);
    List2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    List2->setDragDropMode(QAbstractItemView::InternalMove);
    List2->setDefaultDropAction(Qt::MoveAction);
    List2->onChange = [this] { List2_Change(); };
    List2->onDoubleClick = [this] { List2_DoubleClick(); };

    txtCount = new toolkit::TextField(box, QStringLiteral("txtCount"), QStringLiteral("0"));
    place(txtCount, 574, 78, 57, 24);
    txtCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    StaticText2 = heading(box, QStringLiteral("StaticText2"), QStringLiteral("Count"));
    place(StaticText2, 561, 59, 83, 18);

    cmdExit = new toolkit::PushButton(box, QStringLiteral("cmdExit"), QStringLiteral("Exit"));
    place(cmdExit, 574, 432, 57, 21);
    cmdExit->onAction = [this] { cmdExit_Action(); };

    Canvas1 = new toolkit::Canvas(box, QStringLiteral("Canvas1"));
    place(Canvas1, 271, 48, 173, 54);
    Canvas1->setBackdrop(catalogue::vocabulary());

    cmdHelp = new toolkit::PushButton(box, QStringLiteral("cmdHelp"), toolkit::kHelpCaption);
    place(cmdHelp, 508, 433, 58, 20);
    cmdHelp->onAction = [this] { cmdHelp_Action(); };

    StaticText3 = heading(box, QStringLiteral("StaticText3"), QStringLiteral("Database"));
    place(StaticText3, 162, 78, 75, 22);
    StaticText4 = heading(box, QStringLiteral("StaticText4"), QStringLiteral("Custom Test"));
    place(StaticText4, 447, 80, 106, 17);

    txtCheck = new toolkit::TextField(area, QStringLiteral("txtCheck"));
    place(txtCheck, 251, 7, 155, 21);
    txtCheck->hide();
}

// ---- opening ----

void frmVocab::Event_Open()
{
    // Without its connection the builder does not open (the refusal was said).
    QRT7B = db::openAppDatabase();
    if (!QRT7B) {
        closeWindow();
        return;
    }

    // Both lists and both counts come from one reading of the file. Lists the file
    // refuses to read (another program holds it) are not shown empty or with empty
    // words: the test's count would start again from 0 and the next word be counted
    // from there. The builder does not open, as when its connection is refused; the
    // same click opens it once the file is free.
    bool read = false;
    {
        const db::ReadTransaction reading(QRT7B);
        rs = QRT7B->select(glossary::kTerms);
        cs = rs ? QRT7B->select(glossary::kVocab) : nullptr;
        read = rs && cs && glossary::fillList(List1, *rs, QStringLiteral("terms"))
            && glossary::fillList(List2, *cs, QStringLiteral("Terms"));
    }
    if (!read) {
        db::reportRefusal(*QRT7B, QStringLiteral("The vocabulary test could not be read"));
        // A damaged file ends the program (its message says so): the window stays
        // until then, as every other window does.
        if (QRT7B->damage().isEmpty())
            closeWindow();
        return;
    }
    txtCountWords->setText(QString::number(rs->rowCount()));
    List1->sortItems(Qt::AscendingOrder);
    txtCount->setText(QString::number(cs->rowCount()));
    List2->sortItems(Qt::AscendingOrder);
}

// ---- adding a word ----

void frmVocab::List1_Change()
{
    txtK->setText(chosenText(List1));
}

void frmVocab::List1_DoubleClick()
{
    if (!QRT7B)
        return;
    QListWidgetItem* item = List1->currentItem();
    if (!item)
        return;
    // The word double-clicked is the key of both lookups.
    txtK->setText(item->text());

    // A row of the test or of the glossary that the file refuses to read (another
    // program holds it) is no empty row: an unread duplicate would be added without
    // the question, an unread term not added without a word. Said, and nothing
    // changes; the same double-click adds the word once the file is free.
    rs = QRT7B->select(glossary::kVocabByName, {txtK->text()});
    if (!rs || !rs->readRow()) {
        db::reportRefusal(*QRT7B, QStringLiteral("The vocabulary test could not be read"));
        return;
    }
    txtCheck->setText(rs->field(QStringLiteral("terms")));
    if (!txtCheck->text().isEmpty() && db::lettercase::sameText(txtCheck->text(), txtK->text())
        && !toolkit::ask(QStringLiteral("You already have the word ") + toolkit::nameInBox(txtCheck->text())
                         + QStringLiteral(" in your vocabulary test.  Do you want a duplicate word added?")))
        return;

    cs = QRT7B->select(glossary::kTermByName, {txtK->text()});
    if (!cs || !cs->readRow()) {
        db::reportRefusal(*QRT7B, QStringLiteral("The glossary could not be read"));
        return;
    }
    txtTerms2->setText(cs->field(QStringLiteral("terms")));
    txtDef2->setText(cs->field(QStringLiteral("def")));
    const QString term = txtTerms2->text().trimmed();
    // A word that is no longer in the glossary, or a blank one, gives no row.
    if (term.isEmpty())
        return;

    const bool saved = db::saveOrReport(*QRT7B, QStringLiteral("The word"), [&] {
        return QRT7B->insert(QStringLiteral("Vocab"),
                             {{QStringLiteral("Terms"), term}, {QStringLiteral("Def"), txtDef2->text().trimmed()}});
    });
    if (!saved)
        return;

    {
        const QSignalBlocker quietRight(List2);
        List2->addItem(term);
    }
    {
        const QSignalBlocker quietLeft(List1);
        delete List1->takeItem(List1->row(item));
        List1->setCurrentRow(-1);
    }
    N = scoring::counterValue(txtCount->text()) + 1;
    txtCount->setText(QString::number(N));
}

// ---- removing a word ----

void frmVocab::List2_Change()
{
    const QString text = chosenText(List2);
    txtTerms1->setText(text);
    txtK->setText(text);
}

void frmVocab::List2_DoubleClick()
{
    if (!QRT7B)
        return;
    QListWidgetItem* item = List2->currentItem();
    if (!item)
        return;
    txtTerms1->setText(item->text());
    txtK->setText(item->text());

    rs = QRT7B->select(glossary::kVocabByName, {txtTerms1->text()});
    if (!rs)
        db::reportRefusal(*QRT7B, QStringLiteral("The vocabulary test could not be read"));
    if (!rs || rs->eof())
        return;
    const bool removed = db::saveOrReport(*QRT7B, QStringLiteral("The removal of the word"),
                                          [&] { return rs->deleteRecord(); });
    if (!removed)
        return;

    {
        const QSignalBlocker quietLeft(List1);
        List1->addItem(txtTerms1->text());
    }
    {
        const QSignalBlocker quietRight(List2);
        delete List2->takeItem(List2->row(item));
        List2->setCurrentRow(-1);
    }
    txtCount->setText(QString::number(scoring::counterValue(txtCount->text()) - 1));
}

// ---- clearing the test ----

void frmVocab::cmdClear_Action()
{
    if (!QRT7B)
        return;
    if (!toolkit::ask(QStringLiteral("Do you really want to delete this vocabulary test ?  This process cannot be "
                                     "undone.")))
        return;
    // Every row goes, in one transaction: all of the test or, on a failure, none of it.
    const bool cleared = db::saveOrReport(*QRT7B, QStringLiteral("The clearing of the vocabulary test"), [&] {
        rs = QRT7B->select(glossary::kVocab);
        if (!rs)
            return false;
        for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
            if (!rs->deleteRecord())
                return false;
        }
        return true;
    });
    if (!cleared)
        return;
    {
        const QSignalBlocker quiet(List2);
        List2->clear();
    }
    txtCount->setText(QStringLiteral("0"));
}

// ---- other commands ----

void frmVocab::cmdPirint_Action()
{
    // A printing centre the file refused has closed again: the builder stays.
    frmBuild* build = frmBuild::ref();
    if (!build)
        return;
    build->showWindow();
    closeWindow();
}

void frmVocab::cmdHelp_Action()
{
    toolkit::toggleSpokenHelp(cmdHelp, helpSentences());
}

void frmVocab::cmdExit_Action()
{
    closeWindow();
}
