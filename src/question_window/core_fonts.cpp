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

QColor storedColour(const db::RecordSetPtr& settings)
{
    const QColor c = settings ? settings->color(QStringLiteral("backcolor")) : QColor();
    return c.isValid() ? c : QColor(0, 0, 0);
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
};

FontSettings& lastRead()
{
    static FontSettings settings;
    return settings;
}

} // namespace

void frmMain::CallFonts()
{
    FontSettings& settings = lastRead();
    // Stamped before the read: a change made while it reads is seen by the next display.
    const db::SettingsStamp now = db::SettingsStamp::of(QRT7B);
    if (!rs2 || !(settings.stamp == now)) {
        rs2 = selectSettings(*this);
        settings = {now, storedColour(rs2), rs2 ? rs2->field(QStringLiteral("fontmain")) : QString(),
                    rs2 ? rs2->field(QStringLiteral("fontbold")) : QString()};
    }
    recTextColor->setFillColor(settings.colour);
    putText(txtFont, settings.face);
    putText(txtFontSize, settings.size);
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
    if (!rs2 || rs2->eof())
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
