#include "question_window/frmmain.h"
#include "question_window/layout_common.h"
#include "app/checkedwrites.h"
#include "database/connection.h"
#include "database/recordset.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QListWidgetItem>

#include <optional>

// Opening and closing the panels that lie over the question area, and moving
// chapters between the two lists of the several-chapters random test.
//
// The several-chapters panel (canChapters) and the saved-tests panel (CanRecall)
// cover the same place: each closes the other before it opens. The custom-test
// panel (grpQuorvane) stands beside the question area and toggles on "Transport".

namespace {

using qw::enableIf;
using qw::showIf;

void press(toolkit::PushButton* button)
{
    if (button)
        button->press();
}

// Every chapter's name in table order, read whole under one read lock. A list the
// file refused (its select or any of its rows: a row not read is no blank
// chapter) is said, and nothing is returned.
std::optional<QStringList> chapterNames(const std::shared_ptr<db::Connection>& connection)
{
    if (!connection)
        return QStringList();
    std::optional<QStringList> names =
        db::readColumn(connection, QStringLiteral("select ID, Chapter, Line from Chapters"), QStringLiteral("Chapter"));
    if (!names)
        db::reportRefusal(*connection, QStringLiteral("The chapter list could not be read"));
    return names;
}

bool holds(const QListWidget* list, const QString& text)
{
    return !list->findItems(text, Qt::MatchExactly).isEmpty();
}

} // namespace

// ---------------- custom-test panel ----------------

void frmMain::cmdTransfer_Action()
{
    List1->clear();
    grpQuorvane->setVisible(grpQuorvane->isHidden());
    // Refilled on closing as well as on opening: the list always shows the chapters
    // as they are now, and none where they could not be read.
    if (const std::optional<QStringList> names = chapterNames(QRT7B))
        List1->addItems(*names);
}

void frmMain::cmdCancel_Action()
{
    grpQuorvane->hide();
}

// ---------------- several-chapters random test ----------------

bool frmMain::_RandomMultiple_Action()
{
    press(cmdCancel2);
    canChapters->show();
    showIf(Canvas1, false);
    press(cmdLoadList);
    return false;
}

void frmMain::cmdLoadList_Action()
{
    // The include list is kept while the window lives; a chapter already in it is
    // not listed as available again, so that no chapter can stand in both lists.
    // A list that could not be read leaves both lists as they were.
    const std::optional<QStringList> names = chapterNames(QRT7B);
    if (!names)
        return;
    List11->clear();
    for (const QString& name : *names)
        if (!holds(List12, name) && !holds(List11, name))
            List11->addItem(name);
    NZ = List12->count();
    txtCount2->setText(QString::number(NZ));
}

void frmMain::cmdCancel1_Action()
{
    canChapters->hide();
    showIf(Canvas1, true);
}

void frmMain::cmdClear_Action()
{
    // A list that could not be read leaves both lists as they were: clearing the
    // chosen chapters would leave none to choose from.
    const std::optional<QStringList> names = chapterNames(QRT7B);
    if (!names)
        return;
    List11->clear();
    List12->clear();
    List11->addItems(*names);
    NZ = 0;
    txtCount2->setText(QStringLiteral("0"));
}

void frmMain::List11_Change()
{
    const QListWidgetItem* chosen = List11->currentItem();
    txtList->setText(chosen ? chosen->text() : QString());
}

void frmMain::List12_Change()
{
    const QListWidgetItem* chosen = List12->currentItem();
    txtList->setText(chosen ? chosen->text() : QString());
}

namespace {

// Moves the chosen row of one list to the end of the other, with the row's own
// text: the name last put into the shared field may come from the other list
// (a row chosen there), and moving that name would add it twice and lose this one.
bool moveChosenRow(QListWidget* from, QListWidget* to)
{
    const int row = from->currentRow();
    QListWidgetItem* chosen = from->item(row);
    if (!chosen || chosen->text().isEmpty())
        return false;
    const QString name = chosen->text();
    delete from->takeItem(row);
    if (!holds(to, name))
        to->addItem(name);
    return true;
}

} // namespace

void frmMain::List11_DoubleClick()
{
    if (!moveChosenRow(List11, List12))
        return;
    NZ = List12->count();
    txtCount2->setText(QString::number(NZ));
}

void frmMain::List12_DoubleClick()
{
    if (!moveChosenRow(List12, List11))
        return;
    NZ = List12->count();
    txtCount2->setText(QString::number(NZ));
}

void frmMain::List11_MouseEnter()
{
    List11->setCursor(Qt::PointingHandCursor);
}

void frmMain::List12_MouseEnter()
{
    List12->setCursor(Qt::PointingHandCursor);
}

// ---------------- saved-tests panel ----------------

void frmMain::cmdRecall_Action()
{
    press(cmdCancel1);
    showIf(Canvas1, false);
    showIf(GroupBox14, false);
    enableIf(cmdRecall, false);
    enableIf(cmdClone, false);
    CanRecall->show();
    List2->clear();

    static const char* const kHeadings[] = {"ID", "Time", "Date", "Chapter", "Score"};
    if (auto* heading = List2->findChild<QHeaderView*>()) {
        for (int col = 0; col < 5; ++col)
            heading->model()->setHeaderData(col, Qt::Horizontal, QString::fromLatin1(kHeadings[col]));
    }

    if (!QRT7B)
        return;
    // One list row per saved test: its rows were inserted one after another, so a
    // test begins where the bookmark differs from the row before.
    // Read whole under one read lock, and listed only when whole: a row the file
    // refused is no saved test without a number, and no test begins at it.
    QList<QStringList> tests;   // bookmark, time, date, chapter, score
    QString look = txtLook->text();
    bool read = false;
    {
        const db::ReadTransaction reading(QRT7B);
        const db::RecordSetPtr saved =
            QRT7B->select(QStringLiteral("select Bookmark, Time, Date, Chapter, Score from Clone"));
        read = saved != nullptr;
        bool first = true;
        for (; read && !saved->eof(); saved->moveNext()) {
            read = saved->readRow();
            if (!read)
                break;
            const QString bookmark = saved->field(QStringLiteral("Bookmark"));
            if (first || bookmark != look)
                tests.append({bookmark, saved->field(QStringLiteral("Time")), saved->field(QStringLiteral("Date")),
                              saved->field(QStringLiteral("Chapter")), saved->field(QStringLiteral("Score"))});
            look = bookmark;
            first = false;
        }
    }
    if (!read) {
        // No list to choose from: the question comes back, with R to try again.
        cmdCancel2_Action();
        db::reportRefusal(*QRT7B, QStringLiteral("The saved tests could not be read"));
        return;
    }
    for (const QStringList& test : tests) {
        auto* row = new QListWidgetItem(test.value(0));
        for (int role = 1; role <= 4; ++role)
            row->setData(Qt::UserRole + role, test.value(role));
        List2->addItem(row);
    }
    txtLook->setText(look);
}

void frmMain::cmdCancel2_Action()
{
    CanRecall->hide();
    showIf(GroupBox14, true);
    showIf(Canvas1, true);
    enableIf(cmdClone, true);
    enableIf(cmdRecall, true);
}

// ---------------- font panel ----------------

bool frmMain::lblFont_MouseDown(int, int)
{
    canFont->show();
    // The prompt is no choice of a typeface: it does not run the Change handler. No
    // row stays chosen under it, so that picking the font picked last time is a choice.
    cmb2->setIndexQuietly(-1);
    cmb2->setTextQuietly(QStringLiteral("Select A New Type Face"));
    return false;
}

bool frmMain::_ChangeType_Action()
{
    lblFont_MouseDown(0, 0);
    return false;
}
