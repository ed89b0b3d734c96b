/*
 * Helpers that find media files by their stored names in the Pictures and Video folders. They also
 * write a single column of the shown row, and drive the question window's Update, undoing a
 * teach-text change that Update refused.
 */
#include "editor/media.h"

#include "database/connection.h"
#include "database/recordset.h"
#include "app/checkedwrites.h"
#include "question_window/frmmain.h"
#include "question_window/states.h"
#include "toolkit/appfiles.h"

#include <QPixmap>

namespace editor::media {

toolkit::Picture pictureFile(const QString& path)
{
    const QImage image = toolkit::readPicture(path);
    // An unreadable or missing file yields a null image and so no picture.
    if (image.isNull())
        return nullptr;
    return std::make_shared<const QPixmap>(QPixmap::fromImage(image));
}

toolkit::Picture questionPicture(const QString& name)
{
    const QString path = toolkit::fileInFolder(kPicturesFolder, name);
    return path.isEmpty() ? nullptr : pictureFile(path);
}

QString questionVideo(const QString& name) { return toolkit::fileInFolder(kVideoFolder, name); }

bool writeShownColumn(frmMain& w, const QString& column, const QString& value)
{
    // Never into a row whose read the file refused: the fields are not its own.
    if (!w.QRT7B || !questionOnShow(w) || typingNewQuestion(w) || !shownRowWasRead(w))
        return false;
    const db::RecordSetPtr set = w.rs;
    // All three steps happen inside saveOrReport, so a refusal at any of them is reported and
    // counts as not written.
    return db::saveOrReport(*w.QRT7B, QStringLiteral("The question"), [&] {
        set->edit();
        set->setField(column, value);
        return set->update();
    });
}

bool pressUpdate(frmMain& w)
{
    // Cleared before the press so the answer read back is the one cmdSave2_Action records for this
    // press. The button is enabled first so the press reaches its handler.
    w.updateWritten = false;
    w.cmdSave2->setEnabled(true);
    w.cmdSave2->press();
    return w.updateWritten;
}

bool updateTeachText(frmMain& w, const std::function<void()>& change)
{
    const QString before = w.txtTeach->text();
    // Both read before the change, so a refused Update can put them back.
    const bool speakable = !w.cmdTeach2->isHidden();
    change();
    w.cmdSave2->show();
    if (pressUpdate(w))
        return true;
    w.txtTeach->setText(before);
    w.cmdTeach2->setVisible(speakable);
    return false;
}

} // namespace editor::media
