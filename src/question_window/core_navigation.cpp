#include "question_window/frmmain.h"
#include "toolkit/pictures.h"
#include "contents/frmcontents.h"
#include "database/bankcount.h"
#include "database/connection.h"
#include "database/numbering.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "app/checkedwrites.h"
#include "rules/savedtests.h"

#include <QGuiApplication>

#include <algorithm>
#include <optional>

// Moving through the question set. The set rs, the marker cursor wq and the position
// field txtSet are moved together, always through moveToPosition(), so that the
// question on show, the position the status bar names and the marker an answer sets
// are one and the same. The position is read from rs itself: it is what is shown.

namespace {

const QLatin1String kLastQuestion{"This is the last question."};

// Runs reads of the question set, the markers and the settings under one read lock
// of the database rather than one lock each (inside an open transaction they share
// its lock already).
template <typename Reads>
void readTogether(const std::shared_ptr<db::Connection>& connection, Reads reads)
{
    const db::ReadTransaction read(connection);
    reads();
}

void sayQuestionUnread(const std::shared_ptr<db::Connection>& connection)
{
    if (connection)
        db::reportRefusal(*connection, QStringLiteral("The question could not be read"));
}

} // namespace

// ================= position model =================

int frmMain::positionCount() const
{
    return rs ? rs->rowCount() : 0;
}

int frmMain::currentPosition() const
{
    const int count = positionCount();
    if (count == 0)
        return 0;
    const int index = rs->position();
    if (index >= 0)
        return index + 1;
    // Off its rows: a set walked past its end counts as standing on its last row,
    // one walked before its start as on its first.
    return rs->eof() ? count : 1;
}

void frmMain::moveMarkerTo(int position)
{
    if (!wq)
        return;
    const QString id = QString::number(position);
    // The markers are stored in position order, so the marker of position k is
    // normally the k-th row; look further only when the table says otherwise.
    // A marker row the file refuses to read stays at that usual place: its refusal
    // is said by whoever needs its values, and the cursor keeps in step.
    // One read lock for the usual place and the walk: a marker the file refused
    // to read is no other position's.
    const db::ReadTransaction read(QRT7B);
    if (position >= 1 && wq->moveTo(position - 1) && (!wq->readRow() || wq->field(QStringLiteral("ID")) == id))
        return;
    if (position >= 1) {
        for (wq->moveFirst(); !wq->eof(); wq->moveNext()) {
            if (!wq->readRow()) {
                // Not found, as the walk could not be finished: the cursor stands
                // before the first marker, where the answer looks it up again and
                // says the refusal if the file still refuses it.
                wq->moveFirst();
                wq->movePrevious();
                return;
            }
            if (wq->field(QStringLiteral("ID")) == id)
                return;
        }
    }
    // No marker for this position: wq stands past its last row, where it reads empty,
    // so that no answer marks the marker of another position.
    wq->moveLast();
    wq->moveNext();
}

int frmMain::moveToPosition(int position)
{
    const int count = positionCount();
    position = count == 0 ? 0 : std::clamp(position, 1, count);
    if (rs) {
        if (position > 0)
            rs->moveTo(position - 1);
        else
            rs->moveFirst(); // an empty set stands on no row whatever it is told
    }
    moveMarkerTo(position);
    txtSet->setText(QString::number(position));
    return position;
}

namespace {

// The table a set's rows come from, as one spelling: a saved test's rows are rows of
// another table than the bank's, and a rowid names a row only within its table.
QString tableOf(const db::RecordSet& set)
{
    return set.table().toUpper();
}

const QString kBankTable = QStringLiteral("QUESTIONS");

} // namespace

std::optional<QSet<qint64>> frmMain::readAnsweredRows(bool sayRefusal) const
{
    QSet<qint64> answered;
    if (!rs || !QRT7B || tableOf(*rs).isEmpty())
        return answered;
    // Read whole under one read lock, and taken only when whole: a marker row the
    // file refused is no unanswered position.
    const std::optional<QStringList> marked =
        db::readColumn(QRT7B, QStringLiteral("select ID from Mark where XX<>''"), QStringLiteral("ID"));
    if (!marked) {
        if (sayRefusal)
            db::reportRefusal(*QRT7B, QStringLiteral("The answered positions could not be read"));
        return std::nullopt;
    }
    for (const QString& id : *marked) {
        bool number = false;
        const int position = id.trimmed().toInt(&number);
        const qint64 row = number ? rs->rowidAt(position - 1) : -1;
        if (row >= 0)
            answered.insert(row);
    }
    return answered;
}

void frmMain::holdRows(QHash<QString, QSet<qint64>>& memory, const QString& table, const QSet<qint64>& rows) const
{
    if (rows.isEmpty() || table.isEmpty())
        return;
    const QString key = table.toUpper();
    memory[key].unite(rows);
    if (key == kBankTable)
        return;
    // A saved test's row answered is its question answered, at once: the count
    // keeps the question however long the row itself stays in the file.
    QSet<qint64>& questions = memory[kBankTable];
    for (const qint64 row : rows) {
        const qint64 question = m_copiedQuestions.value(row, -1);
        if (question >= 0)
            questions.insert(question);
    }
}

bool frmMain::rememberAnsweredRows()
{
    const std::optional<QSet<qint64>> answered = readAnsweredRows();
    if (!answered)
        return false;
    if (rs)
        holdRows(m_answeredRows, tableOf(*rs), *answered);
    return true;
}

void frmMain::forgetAnsweredRow(const QString& table, qint64 rowid)
{
    if (rowid < 0 || table.isEmpty())
        return;
    const QString key = table.toUpper();
    m_answeredRows[key].remove(rowid);
    m_forgottenRows[key].insert(rowid);
}

std::optional<frmMain::SetChange> frmMain::planSetChange(const db::RecordSet& set, bool newCount,
                                                         bool answeredRead, const QString& goneTable,
                                                         qint64 goneRow) const
{
    // A position counts once in a count, whatever set holds it: the markers follow
    // the questions answered in this count to their positions in the new set, and
    // every other position of it is unmarked, so that neither a question answered
    // before counts a second time nor a question never answered is held as answered.
    // The same selection made again (a search that found nothing, a chapter shown
    // again after a change) keeps its markers as they are. A new count (another
    // chapter chosen, a recorded session resumed) forgets what was answered before.
    // A rowid deleted or inserted since (one table's, reused by SQLite) makes the
    // rows another set's whatever their rowids.
    SetChange change;
    change.positions = set.rowCount();
    change.answered = m_answeredRows;
    change.forgotten = m_forgottenRows;
    if (goneRow >= 0 && !goneTable.isEmpty()) {
        change.answered[goneTable.toUpper()].remove(goneRow);
        change.forgotten[goneTable.toUpper()].insert(goneRow);
    }
    const QSet<qint64> gone = change.forgotten.value(tableOf(set));
    bool holdsGone = false;
    for (int index = 0; index < set.rowCount() && !gone.isEmpty() && !holdsGone; ++index)
        holdsGone = gone.contains(set.rowidAt(index));
    change.sameSet = !newCount && rs && !holdsGone && set.sameRowsAs(*rs);
    // What the set on show had answered is read before its markers go. Where the
    // file refuses that read (said by it), nothing is planned.
    if (QRT7B && !change.sameSet && !newCount && !answeredRead) {
        const std::optional<QSet<qint64>> answered = readAnsweredRows();
        if (!answered)
            return std::nullopt;
        if (rs)
            holdRows(change.answered, tableOf(*rs), *answered);
    }
    if (newCount) {
        change.answered.clear();
        change.forgotten.clear();
    }
    if (!change.sameSet) {
        // A row deleted or inserted since the set on show was selected is no
        // question answered, even where that set still holds its rowid at a
        // marked position.
        for (auto forgotten = change.forgotten.cbegin(); forgotten != change.forgotten.cend(); ++forgotten)
            change.answered[forgotten.key()].subtract(forgotten.value());
        change.forgotten.clear();
        // A question answered in a saved test's rows is the bank's question they
        // copy, held as that question from the moment it was: it counts once
        // whichever rows show it next, also once the test's rows are deleted. The
        // bank's rows on show keep the count as questions alone: a saved test's
        // rows come on show again only by a load, which begins a count of its own.
        const QString table = tableOf(set);
        if (table == kBankTable) {
            for (auto rows = change.answered.begin(); rows != change.answered.end();)
                rows = rows.key() == kBankTable ? std::next(rows) : change.answered.erase(rows);
        }
        const QSet<qint64> answered = change.answered.value(table);
        const QSet<qint64> questions = table == kBankTable ? QSet<qint64>() : change.answered.value(kBankTable);
        if (!answered.isEmpty() || !questions.isEmpty()) {
            for (int index = 0; index < set.rowCount(); ++index) {
                const qint64 row = set.rowidAt(index);
                if (answered.contains(row) || questions.contains(m_copiedQuestions.value(row, -1)))
                    change.held << QString::number(index + 1);
            }
        }
    }
    return change;
}

std::optional<QSet<qint64>> frmMain::countedQuestions() const
{
    QHash<QString, QSet<qint64>> answered = m_answeredRows;
    if (rs && !tableOf(*rs).isEmpty()) {
        const std::optional<QSet<qint64>> shown = readAnsweredRows(false);
        if (!shown)
            return std::nullopt;
        holdRows(answered, tableOf(*rs), *shown);
    }
    // A question deleted since it was answered is no longer one of the count's.
    return answered.value(kBankTable) - m_forgottenRows.value(kBankTable);
}

bool frmMain::startCountWith(db::RecordSetPtr set, const QSet<qint64>& answered, const QSet<qint64>& heldQuestions,
                             const QHash<qint64, qint64>& copiedQuestions)
{
    if (!set)
        return false;
    const QString table = tableOf(*set);
    // The count's memory is the one given before the set changes, so that the
    // markers of the new set are written from it in one write; the set on show is
    // put aside meanwhile, so that not even the same set on show again keeps the
    // markers it has now. Refused (said once): the window keeps its set, its
    // memory and its count.
    const db::RecordSetPtr shownBefore = std::exchange(rs, nullptr);
    const QHash<qint64, qint64> copiedBefore = std::exchange(m_copiedQuestions, copiedQuestions);
    QHash<QString, QSet<qint64>> memory;
    if (!heldQuestions.isEmpty())
        memory[kBankTable] = heldQuestions;
    holdRows(memory, table, answered);
    const QHash<QString, QSet<qint64>> answeredBefore = std::exchange(m_answeredRows, memory);
    const QHash<QString, QSet<qint64>> forgottenBefore = std::exchange(m_forgottenRows, {});
    if (!startNewSet(std::move(set), false, true)) {
        rs = shownBefore;
        m_copiedQuestions = copiedBefore;
        m_answeredRows = answeredBefore;
        m_forgottenRows = forgottenBefore;
        return false;
    }
    return true;
}

bool frmMain::writeMarkers(SetChange& change) const
{
    if (!QRT7B)
        return true;
    // The held positions go in one statement, however many of them the count holds.
    if (!db::numbering::clearMarkers(*QRT7B) || !db::numbering::markPositions(*QRT7B, change.held))
        return false;
    // Under the same lock: the cursor is in step with what was written.
    change.markers = db::selectMarkers(*QRT7B, change.positions);
    return true;
}

void frmMain::showNewSet(db::RecordSetPtr set, SetChange change)
{
    m_answeredRows = std::move(change.answered);
    m_forgottenRows = std::move(change.forgotten);
    if (QRT7B) {
        // A marker cursor the file refused keeps the one on show: its rows are
        // read from the file as they are needed.
        if (!change.markers)
            change.markers = db::selectMarkers(*QRT7B, set->rowCount());
        if (change.markers)
            wq = std::move(change.markers);
    }
    rs = std::move(set);
    // Rows of the bank again: whatever saved session was loaded is no longer on show.
    if (rs->table().compare(QLatin1String("Questions"), Qt::CaseInsensitive) == 0)
        txtCloneTell->setText(QString());
    const int count = rs->rowCount();
    txtCount->setText(QString::number(count));
    ProgressBar1->setMaximum(count);
    moveToPosition(1);
}

bool frmMain::startNewSet(db::RecordSetPtr set, bool newCount, bool answeredRead)
{
    if (!set)
        return false;
    // Every set change reads and rewrites the markers of the whole table: a wait on
    // a large bank, whichever command changes the set.
    const toolkit::WaitCursor wait(this);
    std::optional<SetChange> change = planSetChange(*set, newCount, answeredRead);
    if (!change)
        return false;
    // Markers the file refused to rewrite would hold the new set's positions as
    // answered or unanswered by the set on show: the refusal is said, and the set
    // on show stays with its markers, its position and the count's memory.
    if (QRT7B && !change->sameSet
        && !db::saveOrReport(*QRT7B, QStringLiteral("The position markers"), [&] { return writeMarkers(*change); }))
        return false;
    showNewSet(std::move(set), std::move(*change));
    return true;
}

void frmMain::resetAnswerControls(bool keepVerdict)
{
    // The four letters form one exclusive group, whose chosen button cannot be unset
    // while the group is exclusive.
    for (toolkit::RadioButton* letter : {optA, optB, optC, optD}) {
        const bool exclusive = letter->autoExclusive();
        letter->setAutoExclusive(false);
        letter->setChecked(false);
        letter->setAutoExclusive(exclusive);
    }
    txtAnswer->hide();
    if (!keepVerdict)
        txtSA->hide();
    const toolkit::Picture off = catalogue::radOff();
    for (toolkit::Canvas* face : {radA, radB, radC, radD})
        face->setBackdrop(off);
}

void frmMain::refreshAfterMove()
{
    cmdTeach2->setVisible(!txtTeach->text().isEmpty());
    if (chkSpeak->isChecked())
        cmdRead->press();
    Canvas4->hide();
    cmdPicture->setVisible(!txtImage->text().isEmpty());
    // The movie of the question left behind stops with its player.
    mov1->stop();
    mov1->hide();
    cmdVideo->setVisible(!txtVideo->text().isEmpty());
}

void frmMain::showPosition()
{
    UpdateDisplay();
    ProgressBar1->setValue(txtSet->text().toInt());
    resetAnswerControls();
    refreshAfterMove();
}

namespace {

// Where a cursor stands, to be put back there without reading a row.
struct Place {
    int row = -1;
    bool pastEnd = false;
};

Place placeOf(const db::RecordSetPtr& set)
{
    return set ? Place{set->position(), set->eof()} : Place{};
}

void putBack(const db::RecordSetPtr& set, const Place& place)
{
    if (!set)
        return;
    if (place.row >= 0 && set->moveTo(place.row))
        return;
    if (place.pastEnd) {
        set->moveLast();
        set->moveNext();
    } else {
        set->moveFirst();
        set->movePrevious();
    }
}

} // namespace

bool frmMain::moveToReadPosition(int position, bool sayRefusal)
{
    const Place question = placeOf(rs);
    const Place marker = placeOf(wq);
    const QString shownAt = txtSet->text();
    // The question first: where it cannot be read the marker is not looked for.
    const int count = positionCount();
    bool read = true;
    if (rs && count > 0) {
        rs->moveTo(std::clamp(position, 1, count) - 1);
        read = rs->readRow();
    }
    if (read) {
        moveToPosition(position);
        read = !wq || wq->readRow();
    }
    if (read)
        return true;
    if (sayRefusal)
        sayQuestionUnread(QRT7B);
    putBack(rs, question);
    putBack(wq, marker);
    txtSet->setText(shownAt);
    return false;
}

// ================= the navigation buttons =================

// A question the file refuses to read is not moved to: the refusal is said and the
// window stays on the question it shows, with its position and marker.
void frmMain::cmdFirst_Action()
{
    if (moveToReadPosition(1))
        showPosition();
}

void frmMain::cmdPrevious_Action()
{
    // At the first position the first question is shown again.
    if (moveToReadPosition(currentPosition() - 1))
        showPosition();
}

void frmMain::cmdNext_Action()
{
    const int count = positionCount();
    txtCount->setText(QString::number(count));
    const int position = currentPosition();
    if (position >= count) {
        toolkit::message(kLastQuestion);
        if (modeIs(txtOption->text(), AnswerMode::DontTell)) {
            cmdCheat->hide();
            grp1->show();
        }
        // Stays; a set that had been walked off its end is put back on its last row.
        const int before = rs ? rs->position() : -1;
        if (before == position - 1) {
            moveToPosition(position); // on the question shown: nothing to read again
        } else {
            bool moved = true;
            readTogether(QRT7B, [&] {
                moved = moveToReadPosition(position, false);
                if (moved && rs && rs->position() != before)
                    UpdateDisplay();
            });
            if (!moved) {
                sayQuestionUnread(QRT7B);
                return;
            }
        }
    } else {
        bool moved = true;
        readTogether(QRT7B, [&] {
            moved = moveToReadPosition(position + 1, false);
            if (moved)
                UpdateDisplay();
        });
        // Said once the read has ended: no box waits inside it.
        if (!moved) {
            sayQuestionUnread(QRT7B);
            return;
        }
    }
    ProgressBar1->setValue(txtSet->text().toInt());
    if (modeIs(txtOption->text(), AnswerMode::TurboAnswer)) {
        // The verdict on the question just answered stays in view on the next one.
        resetAnswerControls(true);
    } else {
        // Cleared once the handlers that pressed Next have finished with them.
        Timer4->setMode(toolkit::Timer::Single);
    }
    refreshAfterMove();
}

void frmMain::cmdLast_Action()
{
    if (moveToReadPosition(positionCount()))
        showPosition();
}

// The question chosen in the table of contents' list of mistakes. The student has
// often answered past it already, so it is looked for in the whole set on show:
// from the question on show to the end first, so that a text the set holds both
// before and after it still leads forward, as it always did; only when it is not
// there, from the first question up to the one before the question on show.
void frmMain::cmdFindFast_Action()
{
    frmContents* contents = frmContents::openInstance();
    if (!contents || !rs)
        return;
    const QString wanted = contents->txtQuestion->text();
    const int start = currentPosition();
    if (start == 0)
        return;
    const int count = positionCount();
    // One read lock for the whole walk rather than one per row.
    std::optional<db::ReadTransaction> read(std::in_place, QRT7B);
    int found = 0;
    bool refused = false;
    const auto walk = [&](int first, int last) {
        for (int position = first; position <= last && !found && !refused; ++position) {
            rs->moveTo(position - 1);
            // A row the file refuses to read is not taken for one that does not match:
            // the walk ends there, in either stretch.
            refused = !rs->readRow();
            if (!refused && rs->field(QStringLiteral("Question")) == wanted)
                found = position;
        }
    };
    walk(start, count);
    if (!found && !refused)
        walk(1, start - 1);
    read.reset();
    if (refused)
        sayQuestionUnread(QRT7B);
    // Not there, or not readable: the window stays where it stood.
    if (found == 0 || !moveToReadPosition(found)) {
        moveToPosition(start);
        return;
    }
    showPosition();
}

// A contextual click on the window's background moves on, as Next does, while the
// questions are locked; the click is never claimed.
bool frmMain::Event_MouseDown(int, int)
{
    const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    bool contextual = buttons.testFlag(Qt::RightButton);
#ifdef Q_OS_MACOS
    // A one-button mouse asks for the contextual menu with Control held.
    contextual = contextual
                 || (buttons.testFlag(Qt::LeftButton)
                     && QGuiApplication::keyboardModifiers().testFlag(Qt::MetaModifier));
#endif
    if (contextual && editStateIs(*this, EditState::Locked))
        cmdNext->press();
    return false;
}
