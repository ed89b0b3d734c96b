// Chapter management: new, rename, delete, merge and copy of chapters.
//
// "Add New Chapter" and "Save" add a chapter; "Delete Chapter" deletes after a
// question; "Rename", "Merge" and "Copy" only enter a mode (shown in lblSelect)
// and "Commit" carries it out; "Cancel" returns to the idle state.
//
// Every operation acts on the chapter selected in the list (the key fields can
// name another one after "Find All" or a session) and is one transaction: a
// refusal anywhere rolls all of it back and is reported. Where the destination of
// a merge or copy is missing, the group creates it by pressing its own buttons;
// those nested runs join the transaction of the run that pressed them. Every
// question is asked before a transaction begins, and the reports of the nested
// runs are held until it has ended.
#include "rules/chapterstore.h"
#include "contents/frmcontents.h"
#include "database/schema.h"
#include "app/checkedwrites.h"
#include "database/selections.h"
#include "editor/editing.h"
#include "question_window/frmmain.h"
#include "question_window/layout_common.h"
#include "toolkit/shortening.h"

#include <optional>
#include <utility>

using contents::chapterName;
// Every name a box quotes is shortened to fit it: a box must fit the screen.
using toolkit::nameInBox;

namespace {

const QChar CR(13);
const QLatin1String kAll{"All"};

QString copyQuestion(const QString& source, const QString& target)
{
    return QStringLiteral("Are you sure you want to copy the questions from ") + nameInBox(source)
           + QStringLiteral(" to ") + nameInBox(target) + QStringLiteral("?");
}

QString mergeQuestion(const QString& source, const QString& target)
{
    return QStringLiteral("Do you really want to merge chapter ") + nameInBox(source) + QStringLiteral(" with ")
           + nameInBox(target) + QStringLiteral("? ");
}

QString allRefusedMessage()
{
    return QStringLiteral("\"All\" stands for the whole question bank and cannot name a chapter. "
                          "Please choose another name.");
}

// A change of one of the chapter's questions that the question window holds, not
// yet written (or a new question of it), would be left with no chapter to go to by
// a rename, delete or merge: refused, and said why. True when refused.
bool changePendingIn(const QString& chapter, const QString& refused)
{
    const frmMain* w = frmMain::openInstance();
    if (!w || w->isClosing() || !editor::holdsUnsavedWork(*w))
        return false;
    if (!contents::sameChapter(w->txtK->text(), chapter) && !contents::sameChapter(w->txtChapter->text(), chapter))
        return false;
    toolkit::message(QStringLiteral("Chapter ") + nameInBox(chapter) + QStringLiteral(" cannot be ")
                     + refused
                     + QStringLiteral(" now: the question window holds a change to one of its questions that is not "
                                      "saved.  Please save the change there first (Update, or Save for a new "
                                      "question), or drop a new question with Lock Questions."));
    return true;
}

// A rename made here carries the new name into the question window at once: its
// key, its chapter field and its chapter box name the chapter as the table now
// holds it, so that every later read of the chapter (Delete's reselection, the
// renumbering, New) and the session record that Exit writes name a chapter that
// exists. The question on show, the set and the counts stay as they are; only the
// row on show is read again, under its new name.
void carryRenameIntoQuestionWindow(const QString& from, const QString& to)
{
    frmMain* w = frmMain::openInstance();
    if (!w || w->isClosing())
        return;
    const QString name = chapterName(to);
    const bool keyRenamed = contents::sameChapter(w->txtK->text(), from);
    if (keyRenamed)
        w->txtK->setText(name);
    if (contents::sameChapter(w->txtChapter->text(), from))
        w->txtChapter->setText(name);
    const int entry = qw::chapterRowOf(w->cmb1, from);
    if (entry >= 0) {
        const QSignalBlocker quiet(w->cmb1);
        w->cmb1->setItemText(entry, name);
    }
    // A box showing another key, or text typed into it, is left as it is.
    if (keyRenamed)
        qw::showKeyInChapterBox(w->cmb1, name);
    if (w->rs)
        w->rs->reread();
}

// The last session shown here names the chapter as the settings row now holds it,
// so that the prints of the last session open the chapter under its new name.
void carryRenameIntoLastSession(frmContents& c, const QString& from, const QString& to)
{
    if (!contents::sameChapter(c.txtChapterLook->text(), from))
        return;
    const QString name = chapterName(to);
    c.txtChapterLook->setText(name);
    QString values = c.staScores2->text();
    const qsizetype end = values.indexOf(CR);
    values.replace(0, end < 0 ? values.size() : end,
                   toolkit::shortenedToWidth(name, c.staScores2->fontMetrics(), c.staScores2->contentsRect().width()));
    c.staScores2->setText(values);
}

// A rename the file refused (another program holds it): the group stays in Rename
// mode with the new name as typed, so that the same Commit renames the chapter once
// the file is free, rather than the name lost and the mode left.
void stayInRenameMode(frmContents& w)
{
    w.txtRename->show();
    w.txtRename->setFocus();
    w.lblDes->show();
    w.cmdDelete->setEnabled(false);
    w.cmdNew->setEnabled(false);
    w.cmdInput->setEnabled(false);
    w.cmdMerge->setEnabled(false);
    w.cmdRename->show();
    w.cmdRename->setEnabled(true);
    w.lblSelect->setText(QStringLiteral("Rename"));
    w.lblSource->setText(QStringLiteral("Source Chapter"));
}

} // namespace

// ---- the chapter acted on ----

int frmContents::selectedRow() const
{
    const QListWidgetItem* item = List1->currentItem();
    return item && item->isSelected() ? List1->currentRow() : -1;
}

QString frmContents::chosenChapter() const
{
    const int row = selectedRow();
    return row < 0 ? QString() : chapterName(List1->item(row)->text());
}

void frmContents::report(const QString& text)
{
    if (m_createPaths > 0)
        m_heldReports << text;
    else
        toolkit::message(text);
}

bool frmContents::confirm(const QString& question)
{
    // Inside the create path the transaction is open: the question was asked
    // before it began, and its answer stands.
    if (m_createPaths > 0)
        return m_confirmedAhead;
    return toolkit::ask(question);
}

int frmContents::rowOfChapter(const QString& name, int hint) const
{
    if (chapterName(name).isEmpty())
        return -1;
    if (hint >= 0 && hint < List1->count() && contents::sameChapter(List1->item(hint)->text(), name))
        return hint;
    for (int row = 0; row < List1->count(); ++row) {
        if (contents::sameChapter(List1->item(row)->text(), name))
            return row;
    }
    return -1;
}

void frmContents::refreshChapters(const QString& chosen, int row, bool quietly, const std::function<void()>& ownChange)
{
    if (!reloadList() && ownChange)
        ownChange();
    // Chosen by name: after a reload the row it stood in may hold another chapter,
    // which a Delete Chapter would then take.
    row = rowOfChapter(chosen, row);
    {
        const QSignalBlocker quiet(List1);
        List1->setCurrentRow(-1);
        if (quietly && row >= 0)
            List1->setCurrentRow(row);
    }
    if (quietly || row < 0)
        cmdGet->press();
    else
        List1->setCurrentRow(row);   // List1_Change: key fields and statistics
}

// ---- adding a chapter ----

void frmContents::cmdNew_Action()
{
    txtNewChapter->clear();
    txtNewChapter->setEnabled(true);
    cmdNew->setEnabled(false);
    cmdSave->setEnabled(true);
    cmdDelete->setEnabled(false);
    txtNewChapter->setFocus();
    lblSource->setText(QStringLiteral("Enter New Chapter Name Below"));
}

void frmContents::cmdSave_Action()
{
    m_outcome = Outcome::Refused;
    if (!QRT7B)
        return;
    const QString name = chapterName(txtNewChapter->text());
    QString refusal;
    if (name.isEmpty()) {
        refusal = QStringLiteral("Please type the name of the new chapter.");
    } else if (db::selections::isWholeBank(name)) {
        refusal = allRefusedMessage();
    } else {
        // A name the table could not be checked against is not saved: it could be
        // a second chapter of a name that exists.
        const std::optional<QString> existing = storedChapter(name);
        if (!existing) {
            m_outcome = Outcome::Failed;
            txtNewChapter->setFocus();
            return;
        }
        if (!existing->isEmpty())
            refusal = QStringLiteral("You have a chapter named ") + nameInBox(*existing) + QStringLiteral(" already.");
    }
    if (!refusal.isEmpty()) {
        toolkit::message(refusal);
        txtNewChapter->setFocus();
        return;
    }

    const bool saved = db::saveOrReport(*QRT7B, QStringLiteral("The new chapter ") + nameInBox(name),
                                        [&] { return contents::addChapter(*QRT7B, name); });
    m_outcome = saved ? Outcome::Done : Outcome::Failed;
    // The new chapter is listed at the end; the chosen one stays chosen.
    refreshChapters(chosenChapter(), selectedRow(), true, [&] {
        if (saved)
            List1->addItem(name);
    });
    if (!saved)
        return;
    cmdSave->setEnabled(false);
    cmdNew->setEnabled(true);
    cmdDelete->setEnabled(true);
}

// ---- deleting a chapter ----

void frmContents::cmdDelete_Action()
{
    m_outcome = Outcome::Refused;
    const QString name = chosenChapter();
    if (name.isEmpty()) {
        toolkit::message(QStringLiteral("Please select a chapter on the list to delete."));
        return;
    }
    if (contents::isCoreChapter(name)) {
        CallMessage();
        return;
    }
    if (changePendingIn(name, QStringLiteral("deleted")))
        return;
    if (!toolkit::ask(QStringLiteral("Do you really want to delete chapter ") + nameInBox(name)
                      + QStringLiteral("? This process will remove not only the chapter, but all the questions "
                                       "associated with this chapter.  This process cannot be undone."))) {
        m_outcome = Outcome::Declined;
        return;
    }
    if (!QRT7B)
        return;
    const int row = selectedRow();
    const bool deleted = db::saveOrReport(*QRT7B, QStringLiteral("The deletion of chapter ") + nameInBox(name),
                                          [&] { return contents::deleteChapter(*QRT7B, name); });
    m_outcome = deleted ? Outcome::Done : Outcome::Failed;
    if (!deleted) {
        // The list as the table holds it, which another program may have changed.
        refreshChapters(name, row, true);
        return;
    }
    if (!reloadList()) {
        // The list as it was shown, without the chapter deleted.
        const QSignalBlocker quiet(List1);
        if (row >= 0 && row < List1->count())
            delete List1->takeItem(row);
        List1->setCurrentRow(-1);
    }
    // A key naming the deleted chapter would name nothing: the key becomes the
    // whole bank, as "Find All" makes it.
    if (contents::sameChapter(txtK->text(), name))
        Reset_MouseDown(0, 0);
    else
        cmdGet->press();
    cmdDelete->setEnabled(false);
}

// ---- the modes ----

void frmContents::cmdInput_Action()
{
    if (contents::isCoreChapter(chosenChapter())) {
        CallMessage();
        return;
    }
    txtRename->show();
    txtRename->setFocus();
    lblDes->show();
    cmdDelete->setEnabled(false);
    cmdNew->setEnabled(false);
    cmdInput->setEnabled(false);
    cmdRename->show();
    lblSelect->setText(QStringLiteral("Rename"));
    cmdMerge->setEnabled(false);
    lblSource->setText(QStringLiteral("Source Chapter"));
    cmdRename->setEnabled(true);
}

void frmContents::cmdMerge_Action()
{
    txtRename->show();
    txtRename->setFocus();
    lblDes->show();
    cmdDelete->setEnabled(false);
    cmdNew->setEnabled(false);
    cmdInput->setEnabled(false);
    cmdRename->show();
    cmdRename->setEnabled(true);
    lblSelect->setText(QStringLiteral("Merge"));
    cmdMerge->setEnabled(false);
    cmdCopy->setEnabled(false);
    lblSource->setText(QStringLiteral("Source Chapter"));
}

void frmContents::cmdCopy_Action()
{
    lblSource->setText(QStringLiteral("Source Chapter"));
    txtRename->show();
    txtRename->setFocus();
    lblDes->show();
    cmdDelete->setEnabled(false);
    cmdNew->setEnabled(false);
    cmdInput->setEnabled(false);
    cmdRename->show();
    // Enabled as in the other modes: after a merge or a declined rename "Commit"
    // is left disabled, and Copy would otherwise offer no way to carry it out.
    cmdRename->setEnabled(true);
    lblSelect->setText(QStringLiteral("Copy"));
    cmdMerge->setEnabled(false);
    cmdCopy->setEnabled(false);
}

void frmContents::cmdCancel_Action()
{
    cmdNew->setEnabled(true);
    cmdDelete->setEnabled(true);
    txtRename->clear();
    cmdInput->setEnabled(true);
    cmdMerge->setEnabled(true);
    cmdRename->hide();
    txtRename->hide();
    lblDes->hide();
    cmdCopy->setEnabled(true);
    lblSelect->clear();
    lblSource->setText(QStringLiteral("Source"));
    List1->setFocus();
}

// ---- Commit ----

void frmContents::cmdRename_Action()
{
    const QString mode = lblSelect->text();
    if (mode == QLatin1String("Copy"))
        CallCopy();
    else if (mode == QLatin1String("Rename"))
        commitRename();
    else
        commitMerge();
}

void frmContents::commitRename()
{
    m_outcome = Outcome::Refused;
    const QString source = chosenChapter();
    if (source.isEmpty()) {
        toolkit::message(QStringLiteral("Please select a chapter on the list to rename."));
        return;
    }
    // The mode was entered for another row, perhaps: the chapter chosen now counts.
    if (contents::isCoreChapter(source)) {
        CallMessage();
        return;
    }
    if (changePendingIn(source, QStringLiteral("renamed")))
        return;
    const QString target = chapterName(txtRename->text());
    if (target.isEmpty() || db::selections::isWholeBank(target)) {
        toolkit::message(target.isEmpty() ? QStringLiteral("Please type your new chapter name in the box.")
                                          : allRefusedMessage());
        txtRename->setFocus();
        return;
    }
    const bool yes = toolkit::ask(QStringLiteral("Do you really want to rename chapter ") + nameInBox(source)
                                  + QStringLiteral(" to ") + nameInBox(target) + QStringLiteral("? "));
    cmdDelete->setEnabled(true);
    cmdNew->setEnabled(true);
    cmdInput->setEnabled(true);
    txtRename->hide();
    if (!yes) {
        cmdRename->setEnabled(false);
        cmdMerge->setEnabled(true);
        m_outcome = Outcome::Declined;
        return;
    }
    cmdRename->hide();

    // Any chapter of that name counts, the chosen one itself included. A table
    // that could not be read renames nothing; the rename stays to be committed.
    if (!CheckList()) {
        m_outcome = Outcome::Failed;
        stayInRenameMode(*this);
        return;
    }
    if (!txtCheck->text().isEmpty()) {
        toolkit::message(QStringLiteral("You have a chapter named  ") + nameInBox(txtCheck->text())
                         + QStringLiteral(" If you would like to merge these chapters, please click on the Merge Button."));
        cmdCancel->press();
        return;
    }
    if (!QRT7B)
        return;
    const int row = selectedRow();
    const bool renamed = db::saveOrReport(*QRT7B, QStringLiteral("The renaming of chapter ") + nameInBox(source),
                                          [&] { return contents::renameChapter(*QRT7B, source, target); });
    m_outcome = renamed ? Outcome::Done : Outcome::Failed;
    if (renamed) {
        carryRenameIntoQuestionWindow(source, target);
        carryRenameIntoLastSession(*this, source, target);
    }
    // The chapter keeps its place in the list, under its new name.
    refreshChapters(renamed ? target : source, row, !renamed, [&] {
        if (renamed && row >= 0 && row < List1->count())
            List1->item(row)->setText(target);
    });
    if (!renamed)
        stayInRenameMode(*this);
}

void frmContents::commitMerge()
{
    m_outcome = Outcome::Refused;
    const QString source = chosenChapter();
    if (source.isEmpty()) {
        toolkit::message(QStringLiteral("Please select a chapter from the list to move questions from"));
        return;
    }
    if (changePendingIn(source, QStringLiteral("merged")))
        return;
    const QString target = chapterName(txtRename->text());
    // No destination: nothing to merge into.
    if (target.isEmpty())
        return;
    if (db::selections::isWholeBank(target)) {
        toolkit::message(allRefusedMessage());
        txtRename->setFocus();
        return;
    }
    // A destination that could not be looked up is neither merged into nor
    // offered to be created; the mode stays for another try.
    if (!CheckList()) {
        m_outcome = Outcome::Failed;
        return;
    }
    if (txtCheck->text().isEmpty()) {
        createDestinationAndRun(source, target, true);
        return;
    }
    if (!confirm(mergeQuestion(source, target))) {
        m_outcome = Outcome::Declined;
        return;
    }
    cmdDelete->setEnabled(true);
    cmdNew->setEnabled(true);
    cmdInput->setEnabled(true);
    txtRename->hide();
    cmdRename->setEnabled(false);
    cmdMerge->setEnabled(true);
    cmdCopy->setEnabled(true);
    if (!QRT7B)
        return;
    // The questions take the destination's name as it is stored, so that every
    // lookup of that chapter finds them.
    const QString destination = txtCheck->text();
    const int row = selectedRow();
    const bool merged = db::saveOrReport(*QRT7B, QStringLiteral("The merge of chapter ") + nameInBox(source),
                                         [&] { return contents::moveQuestions(*QRT7B, source, destination); });
    m_outcome = merged ? Outcome::Done : Outcome::Failed;
    refreshChapters(source, row, !merged);
}

void frmContents::CallCopy()
{
    m_outcome = Outcome::Refused;
    const QString source = chosenChapter();
    const QString target = chapterName(txtRename->text());
    if (!confirm(copyQuestion(source, target))) {
        m_outcome = Outcome::Declined;
        return;
    }
    cmdRename->show();
    if (source.isEmpty()) {
        toolkit::message(QStringLiteral("Please select a chapter on the list to copy."));
        return;
    }
    if (target.isEmpty() || db::selections::isWholeBank(target)) {
        toolkit::message(target.isEmpty() ? QStringLiteral("Please type in your detination chapter.")
                                          : allRefusedMessage());
        txtRename->setFocus();
        return;
    }
    if (!CheckList()) {
        m_outcome = Outcome::Failed;
        return;
    }
    if (txtCheck->text().isEmpty()) {
        createDestinationAndRun(source, target, false);
        return;
    }
    if (!QRT7B)
        return;
    const QString destination = txtCheck->text();
    const int row = selectedRow();
    const bool copied = db::saveOrReport(*QRT7B, QStringLiteral("The copy of chapter ") + nameInBox(source),
                                         [&] { return contents::copyQuestions(*QRT7B, source, destination); });
    m_outcome = copied ? Outcome::Done : Outcome::Failed;
    if (copied) {
        report(QStringLiteral("Mission Accomplished") + CR + QStringLiteral("All questions have been copied from ")
               + nameInBox(source) + QStringLiteral(" to ") + nameInBox(target) + QStringLiteral("."));
        cmdCancel->press();
    }
    refreshChapters(source, row, !copied);
}

void frmContents::createDestinationAndRun(const QString& source, const QString& destination, bool merge)
{
    // The nested run looks for the chapter its outer run has just saved; not
    // finding it, it must not offer to create it again.
    if (m_createPaths > 0) {
        m_outcome = Outcome::Failed;
        return;
    }
    if (!toolkit::ask(QStringLiteral("You have no chapter named ") + nameInBox(destination) + QStringLiteral(".") + CR
                      + QStringLiteral("Would you like me to create it for you?"))) {
        m_outcome = Outcome::Declined;
        return;
    }
    if (!QRT7B)
        return;
    // The nested run's own question is asked now, before the transaction begins:
    // no box may wait while the file is locked for writing (another program could
    // not write meanwhile, and a kill would lose the chapter agreed to).
    m_confirmedAhead = toolkit::ask(merge ? mergeQuestion(source, destination) : copyQuestion(source, destination));
    toolkit::PushButton* mode = merge ? cmdMerge : cmdCopy;
    const int row = selectedRow();
    Outcome nested = Outcome::Refused;
    ++m_createPaths;
    // A refusal inside is reported by the nested run for its own step; this one
    // tells that the new chapter went with it.
    const bool saved = db::saveOrReport(*QRT7B, QStringLiteral("The new chapter ") + nameInBox(destination), [&] {
        cmdNew->setEnabled(true);
        cmdSave->setEnabled(true);
        cmdNew->press();
        txtNewChapter->setText(destination);
        cmdSave->press();
        nested = m_outcome;
        if (nested != Outcome::Done)
            return nested != Outcome::Failed;
        mode->setEnabled(true);
        cmdInput->setEnabled(true);
        txtNewChapter->setText(source);
        mode->press();
        cmdRename->press();
        nested = m_outcome;
        // A merge or copy declined in the nested run leaves the new chapter,
        // which the student asked for, and moves nothing.
        return nested != Outcome::Failed;
    });
    --m_createPaths;
    const QStringList held = std::exchange(m_heldReports, {});
    m_outcome = saved ? nested : Outcome::Failed;
    // After a rollback the list must lose the chapter the nested Save listed.
    refreshChapters(source, row, !saved || nested != Outcome::Done);
    if (!saved || nested != Outcome::Done)
        return;
    for (const QString& text : held)
        report(text);
    report(QStringLiteral(" Chapter ") + nameInBox(destination) + QStringLiteral(" has been created.") + CR
           + QStringLiteral("All ") + nameInBox(source)
           + (merge ? QStringLiteral(" questions have been merged with ") + nameInBox(destination)
                          + QStringLiteral(" questions.")
                    : QStringLiteral(" questions have been copied to ") + nameInBox(destination)));
}

// ---- lists and lookups ----

void frmContents::LoadList()
{
    reloadList();
}

bool frmContents::reloadList()
{
    if (!QRT7B) {
        const QSignalBlocker quiet(List1);
        List1->clear();
        return false;
    }
    // Read before the list is emptied: a table that cannot be read leaves the list
    // as it was shown, not empty until the program is started again.
    QStringList names;
    {
        // One read lock for the whole walk: a row refused half-way would read as
        // an empty name.
        const db::ReadTransaction read(QRT7B);
        const db::RecordSetPtr chapters = QRT7B->select(db::schema::kChapters);
        if (!chapters) {
            db::reportRefusal(*QRT7B, QStringLiteral("The chapter list could not be read"));
            return false;
        }
        for (chapters->moveFirst(); !chapters->eof(); chapters->moveNext())
            names << chapters->field(QStringLiteral("Chapter"));
        rs = chapters;
    }
    const QSignalBlocker quiet(List1);
    List1->clear();
    // No row chosen; the list keeps none when it gets the focus (Cancel puts it there).
    List1->addItems(names);
    return true;
}

bool frmContents::CheckList()
{
    // Looked up trimmed, as every write stores it: a destination typed with a
    // blank around it is found after it has been created.
    txtCheck->clear();
    const std::optional<QString> stored = storedChapter(txtRename->text());
    if (!stored)
        return false;
    txtCheck->setText(*stored);
    return true;
}

std::optional<QString> frmContents::storedChapter(const QString& name)
{
    if (!QRT7B)
        return std::nullopt;
    std::optional<QString> stored = contents::lookUpChapter(*QRT7B, name);
    if (!stored && m_createPaths == 0)
        db::reportRefusal(*QRT7B, QStringLiteral("The chapter list could not be read"));
    return stored;
}

void frmContents::CallMessage()
{
    toolkit::message(QStringLiteral("Cannot Delete Or Rename A Core Chapter"));
}
