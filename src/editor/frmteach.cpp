/*
 * A window for writing a question's teach text, which the question window fills after showing it.
 * Read speaks the text, Paste inserts the clipboard at the cursor, and Cancel or Escape close
 * without saving. Save hands the text to updateTeachText, which puts it into the question window
 * and presses Update. The window closes only when the text was written.
 */
#include "editor/frmteach.h"

#include "toolkit/pictures.h"
#include "editor/media.h"
#include "question_window/frmmain.h"

#include <QShortcut>

namespace {
const QLatin1String kSaveTheNewQuestionFirst{
    "The new question has no row of its own yet.  Please save it before saving its teach text."};
} // namespace

frmTeach::frmTeach() = default;

void frmTeach::Layout()
{
    setBackdrop(catalogue::Bluff_med());
    setDesign(QStringLiteral("Enter Teach Text"), 700, 470);
    setPlacement(Placement::CenterScreen);
    setCloseBox(true);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setFixedSize(size());
}

void frmTeach::CreateControls()
{
    QWidget* area = content();
    GroupBox2 = new toolkit::GroupBox(area, QStringLiteral("GroupBox2"));
    place(GroupBox2, 141, 41, 418, 264);
    txtTeach = new toolkit::TextArea(GroupBox2, QStringLiteral("txtTeach"));
    toolkit::placeAt(txtTeach, area, 181, 69, 338, 204);
    // Pasted or dropped text arrives as plain text, which is all the teach column holds.
    txtTeach->setAcceptRichText(false);
    txtTeach->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    GroupBox1 = new toolkit::GroupBox(area, QStringLiteral("GroupBox1"));
    place(GroupBox1, 141, 361, 418, 58);
    cmdRead = new toolkit::PushButton(GroupBox1, QStringLiteral("cmdRead"), QStringLiteral("Read"));
    toolkit::placeAt(cmdRead, area, 162, 380, 76, 20);
    cmdRead->onAction = [this] { cmdRead_Action(); };
    cmdPaste = new toolkit::PushButton(GroupBox1, QStringLiteral("cmdPaste"), QStringLiteral("Paste"));
    toolkit::placeAt(cmdPaste, area, 270, 380, 72, 20);
    cmdPaste->onAction = [this] { cmdPaste_Action(); };
    cmdSave = new toolkit::PushButton(GroupBox1, QStringLiteral("cmdSave"), QStringLiteral("Save"));
    toolkit::placeAt(cmdSave, area, 377, 380, 69, 20);
    cmdSave->onAction = [this] { cmdSave_Action(); };
    cmdCancel = new toolkit::PushButton(GroupBox1, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    toolkit::placeAt(cmdCancel, area, 476, 380, 71, 20);
    cmdCancel->onAction = [this] { cmdCancel_Action(); };
    // The window's cancel button: Escape presses it.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape goes through the same press as a click on Cancel.
    connect(escape, &QShortcut::activated, this, [this] { cmdCancel->press(); });
}

// The caret is in the text at once, so typing needs no click.
void frmTeach::Event_Open() { txtTeach->setFocus(); }

void frmTeach::cmdRead_Action() { toolkit::Speech::say(txtTeach->text()); }

// Inserted at the caret instead of replacing the whole text.
void frmTeach::cmdPaste_Action() { txtTeach->insertPlainText(toolkit::Seams::clipboardText()); }

void frmTeach::cmdSave_Action()
{
    frmMain* main = frmMain::openInstance();
    if (!main)
        return;
    // A question being typed has no row of its own yet: said, and the text stays
    // here, to be saved into the new question once it is stored.
    if (typingNewQuestion(*main)) {
        toolkit::message(kSaveTheNewQuestionFirst);
        return;
    }
    // Captured once, so the text that fills the question window and the one that decides "T" are
    // the same.
    const QString text = txtTeach->text();
    // Not written: the text stays here, to be saved again or dropped with Cancel.
    if (editor::media::updateTeachText(*main, [&] {
            // "T" appears only for a non-empty teach text.
            main->cmdTeach2->setVisible(!text.isEmpty());
            main->txtTeach->setText(text);
        }))
        closeWindow();
}

void frmTeach::cmdCancel_Action() { closeWindow(); }
