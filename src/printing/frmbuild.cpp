// The printing centre's window: its controls, its opening, the title choice, the
// colour swatches, the typeface pop-up, "Change", "Defaults", "Build Test " and
// "Exit". The printed tests themselves are in printedtests.cpp.
#include "printing/frmbuild.h"

#include "toolkit/pictures.h"
#include "database/connection.h"
#include "database/recordset.h"
#include "database/schema.h"
#include "app/checkedwrites.h"
#include "database/selections.h"
#include "question_window/frmmain.h"

#include <QCoreApplication>
#include <QFrame>

namespace {

const QString kChooseColor = QStringLiteral("Choose a color");

template <class T>
T* make(frmBuild* w, QWidget* parent, const QString& name, const QString& caption, int left, int top,
        int width, int height)
{
    T* control = new T(parent, name, caption);
    w->place(control, left, top, width, height);
    return control;
}

toolkit::TextField* field(frmBuild* w, QWidget* parent, const QString& name, const QString& text, int left,
                          int top, int width, int height, Qt::Alignment align)
{
    auto* f = make<toolkit::TextField>(w, parent, name, text, left, top, width, height);
    f->setAlignment(align | Qt::AlignVCenter);
    return f;
}

toolkit::Label* label(frmBuild* w, QWidget* parent, const QString& name, const QString& caption, int left,
                      int top, int width, int height, Qt::Alignment align)
{
    auto* l = make<toolkit::Label>(w, parent, name, caption, left, top, width, height);
    l->setAlignment(align | Qt::AlignVCenter);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    l->setPalette(p);
    return l;
}

// A colour read from the Settings row; a missing or unreadable one is the colour
// value 0, black.
QColor storedColor(const db::RecordSetPtr& settings, const QString& column)
{
    const QColor c = settings ? settings->color(column) : QColor();
    return c.isValid() ? c : QColor(0, 0, 0);
}

} // namespace

frmBuild::frmBuild() = default;
frmBuild::~frmBuild() = default;

void frmBuild::Layout()
{
    setDesign(QStringLiteral("Marrowdene Printing Center"), 1280, 479);
    // A document window: close box and minimise, no zoom; its size is its design.
    setWindowFlags((windowFlags() | Qt::WindowMinimizeButtonHint) & ~Qt::WindowMaximizeButtonHint);
    setVisibleAtCreation(true);
    setBackdrop(catalogue::gradient());
    // The picture (1000 x 700) is narrower than the window: drawn at its own size it
    // would stop short of the right-hand column. Scaled, it covers the whole window.
    contentCanvas()->setBackdropCovers(true);
}

void frmBuild::CreateControls()
{
    createLeftColumn();
    createMiddleColumn();
    createRightColumn();
    createHiddenControls();
    popFont_Open();
}

void frmBuild::createLeftColumn()
{
    QWidget* c = content();
    GroupBox1 = make<toolkit::GroupBox>(this, c, QStringLiteral("GroupBox1"), QStringLiteral("Choose Options To Print"),
                                        32, 25, 298, 354);
    optNoAnswers = make<toolkit::RadioButton>(this, GroupBox1, QStringLiteral("optNoAnswers"),
                                              QStringLiteral("Print Test Without Answers"), 47, 57, 216, 24);
    optAnswers = make<toolkit::RadioButton>(this, GroupBox1, QStringLiteral("optAnswers"),
                                            QStringLiteral("Print Test With Answers"), 47, 92, 230, 24);
    optNotes = make<toolkit::RadioButton>(this, GroupBox1, QStringLiteral("optNotes"),
                                          QStringLiteral("Print Test With Notes But No Answers"), 47, 128, 260, 24);
    optNotesAnswers = make<toolkit::RadioButton>(this, GroupBox1, QStringLiteral("optNotesAnswers"),
                                                 QStringLiteral("Print Test With Notes And Answers"), 47, 164, 249, 24);
    cmdBuild = make<toolkit::PushButton>(this, GroupBox1, QStringLiteral("cmdBuild"), QStringLiteral("Build Test "),
                                         111, 200, 127, 21);
    cmdBuild->setEnabled(false);
    Line1 = new QFrame(GroupBox1);
    Line1->setObjectName(QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::NoFrame);
    Line1->setAutoFillBackground(true);
    QPalette black = Line1->palette();
    black.setColor(QPalette::Window, Qt::black);
    Line1->setPalette(black);
    place(Line1, 45, 234, 262, 1);
    cmdAnswers = make<toolkit::PushButton>(this, GroupBox1, QStringLiteral("cmdAnswers"), QStringLiteral("Print Answers"),
                                           95, 253, 165, 20);
    cmdAnswerSheet = make<toolkit::PushButton>(this, GroupBox1, QStringLiteral("cmdAnswerSheet"),
                                               QStringLiteral("Print Answer Sheets"), 95, 294, 165, 20);
    cmdCorrection = make<toolkit::PushButton>(this, GroupBox1, QStringLiteral("cmdCorrection"),
                                              QStringLiteral("Print Answer Sheet Correction Key"), 60, 339, 236, 20);
    cmdPrintPictures = make<toolkit::PushButton>(this, c, QStringLiteral("cmdPrintPictures"),
                                                 QStringLiteral("Print Questions With Images"), 47, 392, 261, 20);

    optNoAnswers->onAction = [this] { optNoAnswers_Action(); };
    optAnswers->onAction = [this] { optAnswers_Action(); };
    optNotes->onAction = [this] { optNotes_Action(); };
    optNotesAnswers->onAction = [this] { optNotesAnswers_Action(); };
    cmdAnswers->onAction = [this] { cmdAnswers_Action(); };
    cmdBuild->onAction = [this] { cmdBuild_Action(); };
    cmdAnswerSheet->onAction = [this] { cmdAnswerSheet_Action(); };
    cmdCorrection->onAction = [this] { cmdCorrection_Action(); };
    cmdPrintPictures->onAction = [this] { cmdPrintPictures_Action(); };
}

void frmBuild::createMiddleColumn()
{
    QWidget* c = content();
    GroupBox5 = make<toolkit::GroupBox>(this, c, QStringLiteral("GroupBox5"), QStringLiteral("Titles And Typefaces"),
                                        345, 25, 496, 387);
    GroupBox2 = make<toolkit::GroupBox>(this, GroupBox5, QStringLiteral("GroupBox2"), QStringLiteral("Test Title"),
                                        406, 57, 374, 129);
    optDefaultTitle = make<toolkit::RadioButton>(this, GroupBox2, QStringLiteral("optDefaultTitle"),
                                                 QStringLiteral("Use Default Title"), 417, 84, 144, 25);
    optCustomTitle = make<toolkit::RadioButton>(this, GroupBox2, QStringLiteral("optCustomTitle"),
                                                QStringLiteral("Custom Title"), 624, 87, 141, 18);
    // Chosen at design, before any handler is bound: the design runs no Action.
    optDefaultTitle->setChecked(true);
    StaticText1 = label(this, GroupBox2, QStringLiteral("StaticText1"), QStringLiteral("Test Title"), 515, 121, 157, 16,
                        Qt::AlignHCenter);
    txtTestTitle = field(this, GroupBox2, QStringLiteral("txtTestTitle"), QString(), 417, 149, 348, 20, Qt::AlignHCenter);
    StaticText6 = label(this, GroupBox5, QStringLiteral("StaticText6"), QStringLiteral("Title Color"), 438, 191, 123, 24,
                        Qt::AlignHCenter);
    StaticText7 = label(this, GroupBox5, QStringLiteral("StaticText7"), QStringLiteral("Text  Color"), 614, 191, 123, 24,
                        Qt::AlignHCenter);
    recTitleColor = new toolkit::ColorSwatch(GroupBox5, QStringLiteral("recTitleColor"));
    place(recTitleColor, 469, 222, 61, 51);
    recTextColor = new toolkit::ColorSwatch(GroupBox5, QStringLiteral("recTextColor"));
    place(recTextColor, 645, 222, 61, 51);
    recTextColor->setFocusPolicy(Qt::StrongFocus); // it takes keys; the title swatch does not
    StaticText2 = label(this, GroupBox5, QStringLiteral("StaticText2"), QStringLiteral("Typeface"), 370, 290, 210, 24,
                        Qt::AlignLeft);
    StaticText3 = label(this, GroupBox5, QStringLiteral("StaticText3"), QStringLiteral("Printer Font"), 596, 290, 106, 19,
                        Qt::AlignHCenter);
    StaticText8 = label(this, GroupBox5, QStringLiteral("StaticText8"), QStringLiteral("Screen Font Size"), 708, 290, 106,
                        19, Qt::AlignLeft);
    txtFont = field(this, GroupBox5, QStringLiteral("txtFont"), QString(), 370, 315, 220, 21, Qt::AlignLeft);
    txtPrintFont = field(this, GroupBox5, QStringLiteral("txtPrintFont"), QString(), 624, 315, 51, 22, Qt::AlignRight);
    txtFontSize = field(this, GroupBox5, QStringLiteral("txtFontSize"), QString(), 736, 315, 51, 22, Qt::AlignRight);
    popFont = new toolkit::ComboBox(GroupBox5, QStringLiteral("popFont"));
    place(popFont, 368, 348, 222, 40);
    popFont->addItem(QStringLiteral("Change Font"));
    popFont->setIndexQuietly(0);
    cmdChange = make<toolkit::PushButton>(this, GroupBox5, QStringLiteral("cmdChange"), QStringLiteral("Change"), 681,
                                          349, 66, 20);
    cmdRestore = make<toolkit::PushButton>(this, GroupBox5, QStringLiteral("cmdRestore"), QStringLiteral("Defaults"), 438,
                                           381, 77, 20);

    optDefaultTitle->onAction = [this] { optDefaultTitle_Action(); };
    optCustomTitle->onAction = [this] { optCustomTitle_Action(); };
    recTitleColor->onMouseDown = [this](int x, int y) { return recTitleColor_MouseDown(x, y); };
    recTextColor->onMouseDown = [this](int x, int y) { return recTextColor_MouseDown(x, y); };
    popFont->onChange = [this] { popFont_Change(); };
    cmdChange->onAction = [this] { cmdChange_Action(); };
    cmdRestore->onAction = [this] { cmdRestore_Action(); };
}

void frmBuild::createRightColumn()
{
    QWidget* c = content();
    GroupBox3 = make<toolkit::GroupBox>(this, c, QStringLiteral("GroupBox3"), QStringLiteral("Terminology Section"), 860,
                                        25, 372, 226);
    cmCustomTest = make<toolkit::PushButton>(this, GroupBox3, QStringLiteral("cmCustomTest"),
                                             QStringLiteral("Print Your Custom Test"), 888, 55, 196, 20);
    cmdCustomJeopardy = make<toolkit::PushButton>(this, GroupBox3, QStringLiteral("cmdCustomJeopardy"),
                                                  QStringLiteral("Print Your Custom Jeopardy Test"), 888, 89, 236, 20);
    cmdGlossary = make<toolkit::PushButton>(this, GroupBox3, QStringLiteral("cmdGlossary"),
                                            QStringLiteral("Print Terminology Glossary"), 888, 127, 229, 20);
    chkNumbered = make<toolkit::CheckBox>(this, GroupBox3, QStringLiteral("chkNumbered"), QStringLiteral("Number?"), 1129,
                                          131, 78, 19);
    cmdTermTest = make<toolkit::PushButton>(this, GroupBox3, QStringLiteral("cmdTermTest"),
                                            QStringLiteral("Random Terminology Test"), 888, 164, 196, 20);
    txtRanTest = field(this, GroupBox3, QStringLiteral("txtRanTest"), QString(), 1092, 164, 38, 19, Qt::AlignRight);
    StaticText4 = label(this, GroupBox3, QStringLiteral("StaticText4"), QStringLiteral("# Questions"), 1142, 164, 81, 20,
                        Qt::AlignLeft);
    cmdRanJep = make<toolkit::PushButton>(this, GroupBox3, QStringLiteral("cmdRanJep"),
                                          QStringLiteral("Random Jeopardy Test"), 888, 200, 190, 20);
    txtJep = field(this, GroupBox3, QStringLiteral("txtJep"), QString(), 1092, 199, 38, 20, Qt::AlignRight);
    StaticText5 = label(this, GroupBox3, QStringLiteral("StaticText5"), QStringLiteral("# Questions"), 1142, 199, 81, 20,
                        Qt::AlignLeft);
    GroupBox4 = make<toolkit::GroupBox>(this, c, QStringLiteral("GroupBox4"), QStringLiteral("Flashcards"), 870, 273, 317,
                                        139);
    cmdFlash1 = make<toolkit::PushButton>(this, GroupBox4, QStringLiteral("cmdFlash1"),
                                          QStringLiteral("Print Side 1 Of Flashcards"), 912, 305, 233, 20);
    cmdFlash2 = make<toolkit::PushButton>(this, GroupBox4, QStringLiteral("cmdFlash2"),
                                          QStringLiteral("Print Side 2 Of Flashcards"), 912, 343, 230, 20);
    cmdRead = make<toolkit::PushButton>(this, GroupBox4, QStringLiteral("cmdRead"), QStringLiteral("Help"), 1123, 381, 49,
                                        20);
    cmdExit = make<toolkit::PushButton>(this, c, QStringLiteral("cmdExit"), QStringLiteral("Exit"), 1184, 435, 63, 21);

    cmCustomTest->onAction = [this] { cmCustomTest_Action(); };
    cmdCustomJeopardy->onAction = [this] { cmdCustomJeopardy_Action(); };
    cmdGlossary->onAction = [this] { cmdGlossary_Action(); };
    cmdTermTest->onAction = [this] { cmdTermTest_Action(); };
    cmdRanJep->onAction = [this] { cmdRanJep_Action(); };
    cmdFlash1->onAction = [this] { cmdFlash1_Action(); };
    cmdFlash2->onAction = [this] { cmdFlash2_Action(); };
    cmdRead->onAction = [this] { cmdRead_Action(); };
    cmdExit->onAction = [this] { cmdExit_Action(); };
}

void frmBuild::createHiddenControls()
{
    QWidget* c = content();
    txtN = field(this, c, QStringLiteral("txtN"), QStringLiteral("txtN"), 86, 439, 110, 20, Qt::AlignLeft);
    txtP = field(this, c, QStringLiteral("txtP"), QStringLiteral("txtP"), 220, 435, 97, 21, Qt::AlignLeft);
    txtTerms = field(this, c, QStringLiteral("txtTerms"), QStringLiteral("txtTerms"), 461, 427, 172, 22, Qt::AlignLeft);
    txtDef = field(this, c, QStringLiteral("txtDef"), QStringLiteral("txtDef"), 879, 420, 161, 29, Qt::AlignLeft);
    txtCount = field(this, c, QStringLiteral("txtCount"), QStringLiteral("txtCount"), 329, 435, 115, 24, Qt::AlignLeft);
    cmdTitleColor = make<toolkit::PushButton>(this, c, QStringLiteral("cmdTitleColor"), QStringLiteral("Title Color"), 654,
                                              420, 99, 21);
    cmdTextColor = make<toolkit::PushButton>(this, c, QStringLiteral("cmdTextColor"), QStringLiteral("Text Color"), 759,
                                             436, 99, 20);
    for (QWidget* hidden : std::initializer_list<QWidget*>{txtN, txtP, txtTerms, txtDef, txtCount, cmdTitleColor,
                                                           cmdTextColor})
        hidden->setVisible(false);
    cmdTitleColor->onAction = [this] { cmdTitleColor_Action(); };
    cmdTextColor->onAction = [this] { cmdTextColor_Action(); };

    // Keys on the text colour swatch open its picker; the title swatch has no key handler.
    recTextColor->installEventFilter(this);
}

bool frmBuild::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == recTextColor && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Tab and Shift+Tab move the focus on, as from any control: were they to open
        // the picker, a keyboard could never leave the swatch.
        const bool movesFocus = (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (!movesFocus && toolkit::raisesKeyDown(key) && recTextColor_KeyDown(toolkit::keyText(key)))
            return true;
    }
    return toolkit::Window::eventFilter(watched, event);
}

// ================= opening =================

void frmBuild::Event_Open()
{
    // Without its connection the printing centre does not open (the refusal was said).
    QRT7B = db::openAppDatabase();
    if (!QRT7B) {
        closeWindow();
        return;
    }

    // The default title names what the question window holds.
    frmMain* main = frmMain::ref();
    const QString key = main ? main->txtK->text() : QString();
    txtTestTitle->setText(db::selections::isWholeBank(key) ? QStringLiteral("All Chapters") : key);

    // Settings the file refuses to read (another program holds it) are not shown as
    // empty ones: every print-out would take an empty typeface and size 0 from the
    // fields, and "Change" or a typeface choice would store them. The printing
    // centre does not open, as when its connection is refused; the same click opens
    // it once the file is free.
    selectSettings();
    if (!rs || !rs->readRow()) {
        db::reportRefusal(*QRT7B, QStringLiteral("The settings could not be read"));
        closeWindow();
        return;
    }
    recTitleColor->setFillColor(storedColor(rs, QStringLiteral("fontcolor")));
    recTextColor->setFillColor(storedColor(rs, QStringLiteral("backcolor")));
    txtFont->setText(rs->field(QStringLiteral("fontmain")));
    txtFontSize->setText(rs->field(QStringLiteral("fontbold")));
    txtPrintFont->setText(rs->field(QStringLiteral("fontItal")));
}

bool frmBuild::selectSettings()
{
    rs = QRT7B ? QRT7B->select(db::schema::kSettings) : nullptr;
    return rs && !rs->eof();
}

bool frmBuild::storeSettings(const QList<QPair<QString, QVariant>>& columns)
{
    if (!QRT7B)
        return false;
    const bool stored = db::writeSettings(*QRT7B, columns);
    // rs holds the Settings row after every write; a refused one (said) is not
    // followed by a second wait for the same file.
    if (stored)
        selectSettings();
    return stored;
}

// ================= the test variants and Build Test =================

void frmBuild::optNoAnswers_Action() { cmdBuild->setEnabled(true); }
void frmBuild::optAnswers_Action() { cmdBuild->setEnabled(true); }
void frmBuild::optNotes_Action() { cmdBuild->setEnabled(true); }
void frmBuild::optNotesAnswers_Action() { cmdBuild->setEnabled(true); }

void frmBuild::cmdBuild_Action()
{
    if (optNotes->isChecked())
        PrintNotesNoAnswers();
    if (optNotesAnswers->isChecked())
        PrintAnswersAndNotes();
    if (optAnswers->isChecked())
        PrintAnswers();
    if (optNoAnswers->isChecked())
        PrintQuestions();
}

void frmBuild::cmdExit_Action()
{
    frmMain* main = frmMain::ref();
    if (main) {
        main->CallFonts();
        main->showWindow();
    }
    closeWindow();
}

// The print-outs' handlers live beside their layouts: printedtests.cpp,
// answerkeys.cpp, picturetest.cpp, flashcards.cpp and termprintouts.cpp.

// ================= settings =================

void frmBuild::optDefaultTitle_Action()
{
    frmMain* main = frmMain::ref();
    txtTestTitle->setText(main ? main->txtChapter->text() : QString());
}

// Choosing "Custom Title" again keeps the title typed since: only the cursor returns.
void frmBuild::optCustomTitle_Action()
{
    if (!optCustomTitle->chosenAgain())
        txtTestTitle->clear();
    txtTestTitle->setFocus();
}

bool frmBuild::recTitleColor_MouseDown(int, int)
{
    cmdTitleColor->press();
    return true;
}

bool frmBuild::recTextColor_MouseDown(int, int)
{
    cmdTextColor->press();
    return true;
}

bool frmBuild::recTextColor_KeyDown(const QString&)
{
    cmdTextColor->press();
    return true;
}

void frmBuild::cmdTitleColor_Action() { pickColor(recTitleColor, QStringLiteral("fontColor")); }
void frmBuild::cmdTextColor_Action() { pickColor(recTextColor, QStringLiteral("backcolor")); }

// The picker opens on black, not on the swatch's colour; a confirmed colour is
// stored at once, a cancelled picker changes nothing. The swatch shows the colour
// once it is stored: a refused store (said) leaves the swatch as the row has it.
void frmBuild::pickColor(toolkit::ColorSwatch* swatch, const QString& column)
{
    selectSettings();
    const std::optional<QColor> chosen = toolkit::Seams::pickColor(QColor(0, 0, 0), kChooseColor);
    if (!chosen)
        return;
    if (storeSettings({{column, *chosen}}))
        swatch->setFillColor(*chosen);
}

void frmBuild::popFont_Open()
{
    const QStringList fonts = toolkit::Seams::installedFonts();
    for (const QString& name : fonts) {
        popFont->addItem(name);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

// A typeface the file refused to store (said) is not shown as the stored one: the
// field keeps the typeface it had and the pop-up returns to its caption, so that
// the same typeface can be chosen again.
void frmBuild::popFont_Change()
{
    const QString before = txtFont->text();
    txtFont->setText(popFont->currentText());
    if (!storeSettings(
            {{QStringLiteral("fontmain"), txtFont->text()}, {QStringLiteral("fontbold"), txtFontSize->text()}})) {
        txtFont->setText(before);
        popFont->setIndexQuietly(0);
    }
}

void frmBuild::cmdChange_Action()
{
    storeSettings({{QStringLiteral("fontmain"), txtFont->text()},
                   {QStringLiteral("fontbold"), txtFontSize->text()},
                   {QStringLiteral("fontItal"), txtPrintFont->text()}});
}

// The fields show the defaults once they are stored; a refused store (said)
// leaves them as they were.
void frmBuild::cmdRestore_Action()
{
    if (!storeSettings({{QStringLiteral("fontmain"), QStringLiteral("System")},
                        {QStringLiteral("fontbold"), QStringLiteral("0")},
                        {QStringLiteral("fontItal"), QStringLiteral("10")}}))
        return;
    txtFont->setText(QStringLiteral("System"));
    txtFontSize->setText(QStringLiteral("0"));
    txtPrintFont->setText(QStringLiteral("10"));
}
