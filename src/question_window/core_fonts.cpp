// Typeface, size and text colour of the six fields that carry a question, and the
// font panel in which the student chooses them. The Settings row is their store.
#include "question_window/frmmain.h"
#include "question_window/fieldtext.h"

#include "database/connection.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "database/settingswatch.h"
#include "app/checkedwrites.h"

#include <QApplication>
#include <QFontDatabase>
#include <QSignalBlocker>

namespace {

const QString kFontPrompt = QStringLiteral("Select A New Type Face");

// A size typed as a number with a fraction counts by its whole part; a text that is
// no number counts as 0, the platform's default size.
int wholeSize(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || value < 1 || value > 1000)
        return 0;
    return static_cast<int>(value);
}

void applyFontsTo(frmMain& w)
{
    QTextEdit* const fields[] = {w.txtQuestion, w.txtA, w.txtB, w.txtC, w.txtD, w.txtNotes};
    const QString face = w.txtFont->text();
    // "System" is the platform's own font, as the fields are designed.
    const QString family = face.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0
        ? QFontDatabase::systemFont(QFontDatabase::GeneralFont).family()
        : face;
    const int size = wholeSize(w.txtFontSize->text());
    const int pointSize = size > 0 ? size : QApplication::font().pointSize();
    const QColor colour = w.recTextColor->fillColor();

    for (QTextEdit* field : fields) {
        QFont font = field->font();
        font.setFamily(family);
        field->setFont(font);
    }
    for (QTextEdit* field : fields) {
        QFont font = field->font();
        if (pointSize > 0)
            font.setPointSize(pointSize);
        field->setFont(font);
    }
    for (QTextEdit* field : fields) {
        QPalette palette = field->palette();
        palette.setColor(QPalette::Text, colour);
        field->setPalette(palette);
    }
}

db::RecordSetPtr selectSettings(frmMain& w)
{
    return w.QRT7B ? w.QRT7B->select(db::schema::kSettings) : nullptr;
}

// Writes the typeface and size on show, and the colour where asked, into the
// Settings row.
void storeFont(frmMain& w, bool withColour)
{
    if (!w.QRT7B)
        return;
    db::ColumnValues columns{{QStringLiteral("fontmain"), w.txtFont->text()},
                             {QStringLiteral("fontbold"), w.txtFontSize->text()}};
    if (withColour)
        columns.append({QStringLiteral("backcolor"), w.recTextColor->fillColor()});
    // A refused store (said) keeps the settings cursor it had: a second read of the
    // same busy file would only wait again, and nothing taken for "no row".
    if (db::writeSettings(*w.QRT7B, columns))
        w.rs2 = selectSettings(w);
}

// What the last display read from the Settings row. Every question is shown with
// it, and the row changes only through the font panel and a few other settings, so
// it is read again only when it may have changed.
struct FontSettings {
    db::SettingsStamp stamp;
    QColor colour;
    QString face;
    QString size;
    // The connection it was read through: the window that owns it has filled its
    // font panel from the row.
    std::weak_ptr<db::Connection> source;
};

FontSettings& lastRead()
{
    static FontSettings settings;
    return settings;
}

// Whether the window's font panel holds what a read of the Settings row put there
// (and what the student changed since), rather than the design's empty fields: a
// read the file refused leaves them so, and they are never stored from.
bool readHere(const frmMain& w)
{
    return w.QRT7B && lastRead().source.lock() == w.QRT7B;
}

// Reads the Settings row into the copy. A read the file refuses is said and gives
// false: the copy and everything shown stay as they were. A file without the row
// stores nothing, so the fields show what the design and Defaults give them.
bool readFontSettings(frmMain& w, const db::SettingsStamp& stamp)
{
    if (!w.QRT7B)
        return false;
    db::RecordSetPtr row = selectSettings(w);
    if (!row || !row->readRow()) {
        db::reportRefusal(*w.QRT7B, QStringLiteral("The typeface and text colour could not be read"));
        return false;
    }
    w.rs2 = row;
    const bool stored = !row->eof();
    const QColor colour = stored ? row->color(QStringLiteral("backcolor")) : QColor();
    lastRead() = {stamp, colour.isValid() ? colour : QColor(0, 0, 0),
                  stored ? row->field(QStringLiteral("fontmain")) : QStringLiteral("System"),
                  stored ? row->field(QStringLiteral("fontbold")) : QStringLiteral("0"), w.QRT7B};
    return true;
}

// Before the panel stores the typeface and size: where no read of this window has
// filled the panel, the row is read now. What the student typed stays; the fields
// still empty and the swatch (a picked colour is stored at once) take the stored
// values. false (said) when the file refuses the read: nothing may be stored then.
bool panelFilled(frmMain& w)
{
    if (readHere(w))
        return true;
    if (!readFontSettings(w, db::SettingsStamp::of(w.QRT7B)))
        return false;
    const FontSettings& settings = lastRead();
    w.recTextColor->setFillColor(settings.colour);
    if (w.txtFont->text().isEmpty())
        putText(w.txtFont, settings.face);
    if (w.txtFontSize->text().isEmpty())
        putText(w.txtFontSize, settings.size);
    return true;
}

} // namespace

void frmMain::CallFonts()
{
    const FontSettings& settings = lastRead();
    // Stamped before the read: a change made while it reads is seen by the next display.
    const db::SettingsStamp now = db::SettingsStamp::of(QRT7B);
    bool current = readHere(*this) && rs2 && settings.stamp == now;
    // A data version the file refused (another program holds it) is no sign of a
    // change: the row itself could not be read either. While nothing of this
    // program has changed the row since, the fields keep the look they show, and
    // the next display asks again.
    if (!current && readHere(*this) && !now.versionKnown() && now.sameWithinProgram(settings.stamp))
        current = true;
    // A refused read (said) changes nothing shown: the fields and the panel keep the
    // typefaces and colour they have, never the blanks of a row not read.
    if (!current && !readFontSettings(*this, now))
        return;
    recTextColor->setFillColor(lastRead().colour);
    putText(txtFont, lastRead().face);
    putText(txtFontSize, lastRead().size);
    applyFontsTo(*this);
}

void frmMain::cmb2_Open()
{
    const QSignalBlocker quiet(cmb2);
    for (const QString& name : toolkit::Seams::installedFonts())
        cmb2->addItem(name);
    cmb2->setCurrentIndex(-1);
}

void frmMain::cmb2_Change()
{
    const QString picked = cmb2->currentText();
    if (picked.isEmpty() || picked == kFontPrompt)
        return;
    // The size is stored with the face: never a size the panel was not filled with.
    if (!panelFilled(*this))
        return;
    txtFont->setText(picked);
    storeFont(*this, false);
}

bool frmMain::recTextColor_MouseDown(int, int)
{
    cmdColor->press();
    return false;
}

void frmMain::cmdColor_Action()
{
    if (!rs2)
        rs2 = selectSettings(*this);
    // A refused read is no file without the row: said, and no picker offered.
    if (!rs2) {
        if (QRT7B)
            db::reportRefusal(*QRT7B, QStringLiteral("The typeface and text colour could not be read"));
        return;
    }
    if (rs2->eof())
        return;
    // The picker always starts at black, whatever the swatch shows.
    const std::optional<QColor> chosen = toolkit::Seams::pickColor(QColor(0, 0, 0), QStringLiteral("Choose a color"));
    if (!chosen)
        return;
    // The swatch shows the colour once it is stored: a refused store (said) leaves
    // the swatch as the row has it.
    if (!db::writeSettings(*QRT7B, {{QStringLiteral("backcolor"), *chosen}}))
        return;
    recTextColor->setFillColor(*chosen);
    rs2 = selectSettings(*this);
}

void frmMain::cmdOk_Action()
{
    // A panel no read has filled is not stored: the panel stays open, and the same
    // click stores it once the file is free.
    if (!panelFilled(*this))
        return;
    canFont->setVisible(false);
    applyFontsTo(*this);
    storeFont(*this, true);
}

void frmMain::cmdDefaults_Action()
{
    if (!rs2)
        rs2 = selectSettings(*this);
    if (rs2 && !rs2->eof()) {
        // The defaults are shown once they are stored: a refused store (said) leaves
        // the panel as it was, and Ok is not pressed to store them a second time.
        if (!db::writeSettings(*QRT7B, {{QStringLiteral("backcolor"), QColor(0, 0, 0)},
                                        {QStringLiteral("fontmain"), QStringLiteral("System")},
                                        {QStringLiteral("fontbold"), QStringLiteral("0")},
                                        {QStringLiteral("fontItal"), QStringLiteral("10")}}))
            return;
        recTextColor->setFillColor(QColor(0, 0, 0));
        rs2 = selectSettings(*this);
    }
    txtFont->setText(QStringLiteral("System"));
    txtFontSize->setText(QStringLiteral("0"));
    cmdOk->press();
}
