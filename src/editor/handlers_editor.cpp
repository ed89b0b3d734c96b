#include "question_window/frmmain.h"

#include "editor/frmimage.h"
#include "editor/frmteach.h"
#include "editor/media.h"
#include "toolkit/media.h"
#include "toolkit/seams.h"
#include "toolkit/speech.h"

#include <QFileInfo>

// Question editor and media: reading aloud, pictures, videos and teach text.
// The edit state and its key handlers: edit_state.cpp. New, Save, Update, Delete:
// question_records.cpp. Renumbering: renumbering.cpp. The level check
// (txtLevel_KeyUp): choice_protocol.cpp. The picture-and-video window: frmimage.cpp;
// the teach-text window: frmteach.cpp.

namespace {
// A single blank, spoken interrupting, is how speech is silenced.
const QString kSilence = QStringLiteral(" ");
const QString kEndOfChoice = QStringLiteral(" .");
} // namespace

void frmMain::cmdRead_Action()
{
    using toolkit::Speech;
    Speech::say(kSilence, true);
    Speech::say(txtQuestion->text());
    const std::pair<const char*, toolkit::TextArea*> choices[] = {
        {"A!", txtA}, {"B!", txtB}, {"C!", txtC}, {"D!", txtD}};
    for (const auto& [letter, field] : choices) {
        Speech::say(QString::fromLatin1(letter));
        Speech::say(field->text() + kEndOfChoice);
    }
}

void frmMain::cmdStop_Action() { toolkit::Speech::say(kSilence, true); }

bool frmMain::lblSpeak_MouseDown(int, int)
{
    chkSpeak->setChecked(!chkSpeak->isChecked());
    return false;
}

void frmMain::cmdPicture_Action()
{
    if (!Canvas4->isHidden()) {
        Canvas4->hide();
        return;
    }
    // The row under a question being typed is the one shown before it.
    if (typingNewQuestion(*this))
        return;
    // A name that is refused, missing or not a picture shows nothing.
    const toolkit::Picture picture = editor::media::questionPicture(txtImage->text());
    if (!picture)
        return;
    Canvas4->resize(picture->size());
    Canvas4->setBackdrop(picture);
    Canvas4->show();
    Canvas4->raise();
}

bool frmMain::Canvas4_MouseDown(int, int)
{
    Canvas4->hide();
    return false;
}

void frmMain::cmdVideo_Action()
{
    // A player still to be shown (its movie loading) counts as shown.
    if (!mov1->isHidden() || mov1->showPending()) {
        // A hidden movie has no control left to stop it: it stops as it goes.
        mov1->stop();
        mov1->hide();
        return;
    }
    if (typingNewQuestion(*this))
        return;
    // A refused name or a missing file shows nothing.
    const QString path = editor::media::questionVideo(txtVideo->text());
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return;
    // Shown once it has taken the movie's size: shown at its design size first, it
    // would shrink under a student reaching for its Play.
    mov1->setMovie(path);
    mov1->raise();
    mov1->showFitted();
}

void frmMain::cmdImage_Action()
{
    if (typingNewQuestion(*this))
        return;
    frmImage::ref()->showWindow();
}

void frmMain::cmdTeach2_Action()
{
    if (typingNewQuestion(*this))
        return;
    cmdStop->press();
    toolkit::Speech::say(txtTeach->text());
}

void frmMain::cmdTeach_Action()
{
    if (typingNewQuestion(*this))
        return;
    frmTeach* teach = frmTeach::ref();
    teach->showWindow();
    teach->txtTeach->setText(txtTeach->text());
}

void frmMain::cmdCopy_Action()
{
    if (typingNewQuestion(*this))
        return;
    const QString selected = txtNotes->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    // Nothing selected: nothing to add (the clipboard may hold anything).
    if (selected.isEmpty())
        return;
    toolkit::Seams::setClipboardText(selected);
    if (!editor::media::updateTeachText(*this, [&] { txtTeach->insert(toolkit::Seams::clipboardText()); }))
        return;
    cmdTeach2->show();
}
