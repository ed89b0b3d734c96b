#include "terms/frmterms.h"

#include "toolkit/pictures.h"
#include "app/checkedwrites.h"
#include "terms/frmvocab.h"
#include "terms/glossary.h"
#include "terms/termlist.h"
#include "toolkit/shortening.h"

#include <QSignalBlocker>
#include <QTimer>

namespace {
const QString kUnlock = QStringLiteral("Unlock");
const QString kLock = QStringLiteral("Lock");
const QString kNew = QStringLiteral("New");

bool sameText(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

toolkit::Label* largeLabel(frmTerms* w, const QString& name, const QString& caption, int pixelSize,
                           Qt::Alignment alignment)
{
    auto* label = new toolkit::Label(w->content(), name, caption);
    QFont f = label->font();
    f.setPixelSize(pixelSize);
    label->setFont(f);
    label->setAlignment(alignment);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    return label;
}
} // namespace

frmTerms::frmTerms() = default;

void frmTerms::Layout()
{
    setDesign(QStringLiteral("Terminology Library"), 1115, 566);
    setCloseBox(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    QPalette p = content()->palette();
    p.setColor(QPalette::Window, Qt::white);
    content()->setPalette(p);
    content()->setAutoFillBackground(true);
}

void frmTerms::CreateControls()
{
    _CreateControls0();
}

void frmTerms::_CreateControls0()
{
    QWidget* area = content();

    List1 = new toolkit::ListBox(area, QStringLiteral("List1"));
    place(List1, 351, 97, 282, 372);
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    List1->onChange = [this] { List1_Change(); };

    txtDef = new toolkit::TextArea(area, QStringLiteral("txtDef"));
    place(txtDef, 665, 135, 311, 320);
    txtDef->setReadOnly(true);
    txtDef->setAcceptRichText(false);
    txtDef->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDef->onKeyUp = [this](const QString& key) { return txtDef_KeyUp(key); };

    txtTerm = new toolkit::TextField(area, QStringLiteral("txtTerm"), QStringLiteral("txtTerm"));
    place(txtTerm, 665, 97, 311, 22);
    txtTerm->setReadOnly(true);
    txtTerm->onKeyUp = [this](const QString& key) { return txtTerm_KeyUp(key); };

    cmdExit = new toolkit::PushButton(area, QStringLiteral("cmdExit"), QStringLiteral("Exit"));
    place(cmdExit, 996, 483, 71, 20);
    cmdExit->onAction = [this] { cmdExit_Action(); };

    txtK = new toolkit::TextField(area, QStringLiteral("txtK"), QStringLiteral("txtK"));
    place(txtK, 6, 0, 291, 25);
    txtK->hide();

    Canvas1 = new toolkit::Canvas(area, QStringLiteral("Canvas1"));
    place(Canvas1, 41, 97, 241, 430);
    Canvas1->setBackdrop(catalogue::lighthouseTerms2());

    cmdRead = new toolkit::PushButton(Canvas1, QStringLiteral("cmdRead"), QStringLiteral("Read"));
    place(cmdRead, 129, 478, 65, 20);
    cmdRead->onAction = [this] { cmdRead_Action(); };

    lblTerm = largeLabel(this, QStringLiteral("lblTerm"), QStringLiteral("Untitled"), 25, Qt::AlignHCenter | Qt::AlignTop);
    place(lblTerm, -6, 48, 368, 60);
    lblDef = largeLabel(this, QStringLiteral("lblDef"), QString(), 20, Qt::AlignLeft | Qt::AlignTop);
    place(lblDef, 29, 113, 298, 364);

    GroupBox1 = new toolkit::GroupBox(area, QStringLiteral("GroupBox1"));
    place(GroupBox1, 665, 467, 305, 53);

    cmdUnlock = new toolkit::PushButton(GroupBox1, QStringLiteral("cmdUnlock"), kUnlock);
    place(cmdUnlock, 677, 483, 61, 20);
    cmdUnlock->onAction = [this] { cmdUnlock_Action(); };

    cmdNew = new toolkit::PushButton(GroupBox1, QStringLiteral("cmdNew"), kNew);
    place(cmdNew, 750, 483, 63, 20);
    cmdNew->setEnabled(false);
    cmdNew->onAction = [this] { cmdNew_Action(); };

    // Hidden while the fields are locked; "Unlock" shows it, since it is the only
    // way a new or changed term reaches the glossary.
    cmdSave = new toolkit::PushButton(GroupBox1, QStringLiteral("cmdSave"), QStringLiteral("Update"));
    place(cmdSave, 825, 483, 61, 20);
    cmdSave->setEnabled(false);
    cmdSave->hide();
    cmdSave->onAction = [this] { cmdSave_Action(); };

    cmdDelete = new toolkit::PushButton(GroupBox1, QStringLiteral("cmdDelete"), QStringLiteral("Delete"));
    place(cmdDelete, 898, 483, 59, 20);
    cmdDelete->setEnabled(false);
    cmdDelete->onAction = [this] { cmdDelete_Action(); };

    txtLook = new toolkit::TextField(area, QStringLiteral("txtLook"), QStringLiteral("txtLook"));
    place(txtLook, 301, 0, 61, 22);
    txtLook->hide();

    Canvas2 = new toolkit::Canvas(area, QStringLiteral("Canvas2"));
    place(Canvas2, 551, 7, 271, 83);
    Canvas2->setBackdrop(catalogue::Terminology());

    cmdCreate = new toolkit::PushButton(area, QStringLiteral("cmdCreate"), QStringLiteral("Create Custom Test"));
    place(cmdCreate, 415, 483, 155, 21);
    cmdCreate->onAction = [this] { cmdCreate_Action(); };

    txtCount = new toolkit::TextField(area, QStringLiteral("txtCount"));
    place(txtCount, 994, 95, 62, 22);
    txtCount->setReadOnly(true);
    txtCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    StaticText1 = new toolkit::Label(area, QStringLiteral("StaticText1"), QStringLiteral("Count"));
    place(StaticText1, 1004, 71, 42, 22);
}

// ---- opening ----

void frmTerms::Event_Open()
{
    // Without its connection the library does not open (the refusal was said).
    QRT7B = db::openAppDatabase();
    if (!QRT7B) {
        closeWindow();
        return;
    }

    // The list and the term on display come from one reading of the file. A glossary
    // the file refuses to read (another program holds it) is not listed with empty
    // terms nor shown as an empty term that Update would write into: the library
    // does not open, as when its connection is refused; the same click opens it once
    // the file is free.
    bool read = false;
    {
        const db::ReadTransaction reading(QRT7B);
        rs = QRT7B->select(glossary::kTerms);
        read = rs && glossary::fillList(List1, *rs, QStringLiteral("terms")) && rs->readRow();
        // The first row in table order is on display while no list row is chosen.
        if (read)
            UpDateDisplay();
    }
    if (!read) {
        db::reportRefusal(*QRT7B, QStringLiteral("The glossary could not be read"));
        // A damaged file ends the program (its message says so): the window stays
        // until then, as every other window does.
        if (QRT7B->damage().isEmpty())
            closeWindow();
        return;
    }
    m_shownRow = rs->rowid();
    List1->sortItems(Qt::AscendingOrder);
    txtCount->setText(QString::number(rs->rowCount()));
}

void frmTerms::UpDateDisplay()
{
    const QString term = rs ? rs->field(QStringLiteral("terms")) : QString();
    const QString def = rs ? rs->field(QStringLiteral("def")) : QString();
    txtTerm->setText(term);
    lblTerm->setText(term);
    txtDef->setText(def);
    lblDef->setText(def);
}

// ---- state ----

bool frmTerms::unlocked() const
{
    return sameText(cmdUnlock->text(), kLock);
}

bool frmTerms::newMode() const
{
    return sameText(txtLook->text(), kNew);
}

void frmTerms::endNewMode()
{
    txtLook->setText(QString());
}

bool frmTerms::showsStoredRow() const
{
    return m_shownRow >= 0 && rs && rs->rowid() == m_shownRow;
}

bool frmTerms::canUpdate() const
{
    return unlocked() && (newMode() || showsStoredRow());
}

bool frmTerms::canDelete() const
{
    return m_chosen && showsStoredRow() && !newMode();
}

void frmTerms::showCount()
{
    const db::RecordSetPtr n = QRT7B->select(glossary::kTermCount);
    if (n)
        txtCount->setText(QString::number(n->field(QStringLiteral("N")).toLongLong()));
    else
        db::reportRefusal(*QRT7B, QStringLiteral("The terms could not be counted"));
}

// ---- choosing a term ----

void frmTerms::List1_Change()
{
    if (!QRT7B)
        return;
    QListWidgetItem* item = List1->currentItem();
    const QString key = item ? item->text() : QString();
    db::RecordSetPtr chosen = QRT7B->select(glossary::kTermByName, {key});
    if (chosen)
        chosen->moveFirst();
    // A term the database refuses to read (another program holds the file) is not
    // shown as an empty one: the fields keep the term they showed, and the list's
    // highlight goes back to it, so that the same click shows the term once the
    // file is free.
    if (!chosen || !chosen->readRow()) {
        // After the click that chose it has selected the row: the list's own
        // handling of the click goes on after this handler.
        QTimer::singleShot(0, List1, [this] {
            if (toolkit::handlersMayRun(List1))
                highlightShownTerm();
        });
        db::reportRefusal(*QRT7B, QStringLiteral("The term could not be read"));
        return;
    }
    // A choice ends the entry of a new term: the fields now show a stored one.
    endNewMode();
    txtK->setText(key);
    rs = chosen;
    m_shownRow = rs->rowid();
    m_chosen = (item && m_shownRow >= 0) ? item : nullptr;
    UpDateDisplay();
    cmdDelete->setEnabled(canDelete());
    if (!showsStoredRow())
        cmdSave->setEnabled(canUpdate());
}

void frmTerms::highlightShownTerm()
{
    const QSignalBlocker quiet(List1);
    if (m_chosen && List1->row(m_chosen) >= 0) {
        List1->setCurrentItem(m_chosen);
    } else {
        List1->clearSelection();
        List1->setCurrentRow(-1);
    }
}

bool frmTerms::txtTerm_KeyUp(const QString&)
{
    lblTerm->setText(txtTerm->text());
    return false;
}

bool frmTerms::txtDef_KeyUp(const QString&)
{
    lblDef->setText(txtDef->text());
    cmdNew->setEnabled(false);
    cmdSave->setEnabled(canUpdate());
    cmdDelete->setEnabled(false);
    return false;
}

// ---- reading aloud ----

void frmTerms::cmdRead_Action()
{
    toolkit::Speech::say(QStringLiteral(" "), true);
    toolkit::Speech::say(txtTerm->text() + QStringLiteral(" !"));
    toolkit::Speech::say(txtDef->text() + QStringLiteral(" ."));
}

// ---- editing ----

void frmTerms::cmdUnlock_Action()
{
    if (sameText(cmdUnlock->text(), kUnlock)) {
        txtTerm->setReadOnly(false);
        txtDef->setReadOnly(false);
        cmdUnlock->setText(kLock);
        cmdSave->show();
        cmdNew->setEnabled(true);
        cmdDelete->setEnabled(canDelete());
        cmdSave->setEnabled(canUpdate());
    } else {
        txtTerm->setReadOnly(true);
        txtDef->setReadOnly(true);
        cmdUnlock->setText(kUnlock);
        cmdSave->hide();
        cmdNew->setEnabled(false);
        cmdDelete->setEnabled(false);
        cmdSave->setEnabled(false);
    }
}

void frmTerms::cmdNew_Action()
{
    // The list no longer stands for what the fields show.
    {
        const QSignalBlocker quiet(List1);
        List1->clearSelection();
        List1->setCurrentRow(-1);
    }
    m_chosen = nullptr;
    txtLook->setText(kNew);
    cmdNew->setEnabled(false);
    cmdSave->setEnabled(true);
    cmdDelete->setEnabled(false);
    txtTerm->setFocus();
    txtTerm->clear();
    txtDef->clear();
    lblTerm->clear();
    lblDef->clear();
}

void frmTerms::cmdSave_Action()
{
    if (!QRT7B || !canUpdate())
        return;
    const QString term = txtTerm->text().trimmed();
    const QString def = txtDef->text().trimmed();
    if (newMode()) {
        // The stored row is found inside the change, while the file is still this
        // window's: looked up after the commit, a read refused by another program
        // would leave the new term on display with no row behind it, and Update
        // would then silently not write it.
        db::RecordSetPtr stored;
        const bool saved = db::saveOrReport(*QRT7B, QStringLiteral("The new term"), [&] {
            if (!QRT7B->insert(QStringLiteral("Terms"), {{QStringLiteral("Terms"), term}, {QStringLiteral("Def"), def}}))
                return false;
            const qint64 newRow = QRT7B->lastInsertRowid();
            if (newRow <= 0)
                return false;
            stored = QRT7B->select(glossary::kTermByRow, {newRow});
            return stored && !stored->eof();
        });
        if (!saved)
            return;
        // Listed as stored, at the end of the list, not chosen.
        {
            const QSignalBlocker quiet(List1);
            List1->addItem(term);
        }
        endNewMode();
        rs = stored;
        rs->moveFirst();
        m_shownRow = rs->rowid();
        m_chosen = nullptr;
        showCount();
    } else {
        const bool saved = db::saveOrReport(*QRT7B, QStringLiteral("The term"), [&] {
            rs->edit();
            rs->setField(QStringLiteral("Terms"), term);
            rs->setField(QStringLiteral("Def"), def);
            return rs->update();
        });
        if (!saved)
            return;
    }
    cmdSave->setEnabled(false);
    cmdNew->setEnabled(true);
    cmdDelete->setEnabled(canDelete());
}

void frmTerms::cmdDelete_Action()
{
    if (!QRT7B || !canDelete())
        return;
    if (!toolkit::ask(QStringLiteral("Do you really want to delete definition ") + toolkit::nameInBox(txtTerm->text())
                      + QStringLiteral("? ")))
        return;
    const bool deleted = db::saveOrReport(*QRT7B, QStringLiteral("The deletion"), [&] {
        return rs->deleteRecord();
    });
    if (!deleted)
        return;
    {
        const QSignalBlocker quiet(List1);
        delete List1->takeItem(List1->row(m_chosen));
        List1->setCurrentRow(-1);
    }
    m_chosen = nullptr;
    m_shownRow = -1;
    rs = QRT7B->select(glossary::kTerms);
    showCount();
    cmdDelete->setEnabled(false);
    cmdSave->setEnabled(canUpdate());
}

// ---- other windows ----

void frmTerms::cmdCreate_Action()
{
    if (frmVocab* vocab = frmVocab::ref())
        vocab->showWindow();
}

void frmTerms::cmdExit_Action()
{
    closeWindow();
}
