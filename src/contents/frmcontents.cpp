/*
 * Builds and fills a quiz program's table-of-contents window. Layout sets the window's design and
 * behaviour, and CreateControls makes every control on one backdrop canvas in two passes.
 * Event_Open then opens the database, lists the chapters, reads the last session and shows the
 * statistics. GetScore copies the stored session into hidden text fields and the two last-session
 * boxes, and sets txtK to the last chapter. Pressing cmdGet then reads the bank figures for that
 * key into the mistakes list and the statistics box. The hidden fields are the state these steps
 * share, so statistics must be read only after GetScore has set the key.
 */
#include "contents/frmcontents.h"
#include "app/app.h"
#include "app/checkedwrites.h"
#include "toolkit/pictures.h"
#include "toolkit/shortening.h"
#include "rules/bankstatistics.h"
#include "contents/linelabel.h"
#include "contents/rowpainter.h"
#include "database/schema.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QShortcut>

namespace {
// Passed to setDesign together with the 1280 by 778 design size.
const QString kTitle = QStringLiteral("Table Of Contents - Halvoran Lernwise Version 1.0 - Apple Version");

void setBold(QWidget* w)
{
    // font() hands back a copy, so the changed font only takes effect once it is set back on the
    // widget.
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

void setTextColour(QWidget* w, const QColor& colour)
{
    // Both the WindowText and Text roles are set, so labels and text-showing widgets alike take
    // the colour.
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::Text, colour);
    w->setPalette(p);
}

// Makes the controls of the canvas, each placed at its design position; labels
// are black.
class CanvasControls {
public:
    // The window places each control and the canvas parents it; the helper keeps both pointers
    // without owning either.
    CanvasControls(toolkit::Window* form, QWidget* canvas)
        : m_form(form)
        , m_canvas(canvas)
    {
    }

    toolkit::Label* label(const QString& name, const QString& text, int l, int t, int w, int h,
                          bool bold = false) const
    {
        // Labels are plain weight unless bold is asked for.
        return black(new toolkit::Label(m_canvas, name, text), l, t, w, h, bold);
    }
    // The texts built here break their lines with carriage returns.
    toolkit::Label* lines(const QString& name, int l, int t, int w, int h, bool bold) const
    {
        return black(new contents::LineLabel(m_canvas, name), l, t, w, h, bold);
    }
    toolkit::PushButton* button(const QString& name, const QString& caption, int l, int t, int w, int h) const
    {
        return placed(new toolkit::PushButton(m_canvas, name, caption), l, t, w, h);
    }
    toolkit::GroupBox* group(const QString& name, int l, int t, int w, int h) const
    {
        return placed(new toolkit::GroupBox(m_canvas, name), l, t, w, h);
    }
    toolkit::TextField* field(const QString& name, const QString& text, int l, int t, int w, int h) const
    {
        return placed(new toolkit::TextField(m_canvas, name, text), l, t, w, h);
    }

private:
    // A template, so each maker returns the concrete control type (a PushButton*, not a base
    // pointer) and callers can wire its handlers directly.
    template <class Control>
    Control* placed(Control* control, int l, int t, int w, int h) const
    {
        m_form->place(control, l, t, w, h);
        return control;
    }
    toolkit::Label* black(toolkit::Label* label, int l, int t, int w, int h, bool bold) const
    {
        // Colour is set last, so black always wins here; a caller wanting another colour sets it
        // after the label is made, as the chapter and user captions do.
        placed(label, l, t, w, h);
        if (bold)
            setBold(label);
        setTextColour(label, Qt::black);
        return label;
    }

    toolkit::Window* m_form;
    QWidget* m_canvas;
};
} // namespace

frmContents::frmContents() = default;
frmContents::~frmContents() = default;

void frmContents::Layout()
{
    setMenuBarDef(MenuBar1::ref());
    setDesign(kTitle, 1280, 778);
    setPlacement(Placement::CenterScreen);
    setCloseBox(true);
    // With the maximize button removed, the fixed-size design cannot be maximized from the title
    // bar.
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint);
    setVisibleAtCreation(true);
}

void frmContents::CreateControls()
{
    // The first pass creates Canvas1, which the second pass uses as its parent, so the two calls
    // must stay in this order.
    _CreateControls0();
    _CreateControls1();
}

// The backdrop canvas, the chapter box, the last-session box and the question bank box.
void frmContents::_CreateControls0()
{
    Canvas1 = new toolkit::Canvas(content(), QStringLiteral("Canvas1"));
    place(Canvas1, 0, 0, 1280, 784);
    Canvas1->setBackdrop(catalogue::Marrowdene11());
    QWidget* c = Canvas1;

    const CanvasControls make(this, c);
    const QColor designGrey = QColor::fromRgb(76, 76, 76);

    // Chapter box
    GroupBox3 = make.group(QStringLiteral("GroupBox3"), 16, 25, 363, 528);
    // Two labels share the name lbl6; the index property (0 here, 1 for the User caption) tells
    // them apart, like a control array.
    lbl6[0] = make.label(QStringLiteral("lbl6"), QStringLiteral("Chapter"), 23, 31, 148, 21, true);
    lbl6[0]->setProperty("index", 0);
    // Applied after make.label, so the grey replaces the helper's black.
    setTextColour(lbl6[0], designGrey);
    Reset = make.label(QStringLiteral("Reset"), QStringLiteral("Find All"), 315, 31, 57, 15, true);
    Reset->setToolTip(QStringLiteral("Resets Database To All"));
    // A label acting as a button: only its mouse-down handler reacts, and the handler's result is
    // passed back to the label.
    Reset->onMouseDown = [this](int x, int y) { return Reset_MouseDown(x, y); };
    // Starts at ALL; GetScore replaces it with the last session's chapter when a settings row
    // exists.
    txtChapter = new toolkit::TextField(c, QStringLiteral("txtChapter"), QStringLiteral("ALL"));
    place(txtChapter, 23, 54, 349, 23);
    List1 = new toolkit::ListBox(c, QStringLiteral("List1"));
    place(List1, 23, 89, 349, 453);
    setBold(List1);
    List1->setAttribute(Qt::WA_MacShowFocusRect, false);
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    List1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    List1->onChange = [this] { List1_Change(); };
    List1->onDoubleClick = [this] { List1_DoubleClick(); };
    // Lets eventFilter see the list's Enter events, which run List1_MouseEnter.
    List1->installEventFilter(this);

    // Last session box
    grp1 = make.group(QStringLiteral("grp1"), 402, 25, 861, 161);
    lbl1 = make.label(QStringLiteral("lbl1"), QStringLiteral("Last Session Information:"), 414, 33, 166, 18, true);
    // Runs after the label is made bold, so the bold text is the one fitted to the 166-pixel
    // width.
    toolkit::shrinkFontToFit(lbl1);
    // The captions sit right-aligned here and their values left-aligned in staScores2 beside them.
    // GetScore writes eight carriage-return-separated lines into each, so line n of one box pairs
    // with line n of the other.
    staScores = make.lines(QStringLiteral("staScores"), 411, 50, 314, 130, true);
    staScores->setAlignment(Qt::AlignRight | Qt::AlignTop);
    staScores2 = make.lines(QStringLiteral("staScores2"), 735, 50, 381, 136, false);
    staScores2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    chkQuestions = new toolkit::CheckBox(c, QStringLiteral("chkQuestions"));
    place(chkQuestions, 941, 158, 22, 22);
    txtChk = make.label(QStringLiteral("txtChk"), QStringLiteral("Include All Questions Incorrectly Answered?"), 961, 157, 299,
                   23, true);
    lbl5 = make.label(QStringLiteral("lbl5"), QStringLiteral("Skin"), 1128, 33, 54, 15, true);
    cmbSkin = new toolkit::ComboBox(c, QStringLiteral("cmbSkin"));
    place(cmbSkin, 1128, 50, 119, 18);
    cmbSkin->setEditable(true);
    // With NoInsert, typed text never becomes a new list item.
    cmbSkin->setInsertPolicy(QComboBox::NoInsert);
    // Picked or typed, every change of the text is a change of skin.
    connect(cmbSkin, &QComboBox::currentTextChanged, this, toolkit::guarded(this, [this] { cmbSkin_Change(); }));
    cmdReLoad = make.button(QStringLiteral("cmdReLoad"), QStringLiteral("Resume Test"), 1119, 97, 128, 21);
    cmdReLoad->onAction = [this] { cmdReLoad_Action(); };
    cmdPrint = make.button(QStringLiteral("cmdPrint"), QStringLiteral("Print Test Results"), 1119, 130, 134, 21);
    cmdPrint->onAction = [this] { cmdPrint_Action(); };

    // Question bank box
    GroupBox1 = make.group(QStringLiteral("GroupBox1"), 398, 204, 302, 303);
    lbl2 = make.label(QStringLiteral("lbl2"), QStringLiteral("Question Bank Information:"), 407, 212, 180, 19, true);
    toolkit::shrinkFontToFit(lbl2);
    staCount = make.lines(QStringLiteral("staCount"), 415, 235, 271, 242, false);
    staCount->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    staCount->setWordWrap(true);
    // The statistics text is white, overriding the helper's black.
    setTextColour(staCount, Qt::white);
    cmdReport2 = make.button(QStringLiteral("cmdReport2"), QStringLiteral("Print"), 511, 479, 76, 20);
    cmdReport2->onAction = [this] { cmdReport2_Action(); };
    cmdReset = make.button(QStringLiteral("cmdReset"), QStringLiteral("Reset Stats"), 604, 479, 91, 21);
    // Hidden, and no handler is connected to it in this method.
    cmdReset->hide();
}

// The wrongly answered questions, chapter management, the command rows and the
// hidden state fields.
void frmContents::_CreateControls1()
{
    QWidget* c = Canvas1;
    const CanvasControls make(this, c);

    // Wrongly answered questions
    GroupBox2 = make.group(QStringLiteral("GroupBox2"), 712, 204, 551, 452);
    lbl3 = make.label(QStringLiteral("lbl3"), QStringLiteral("List Of Incorrectly Answered Questions:"), 721, 209, 285, 19);
    // Same effect as passing true to make.label.
    setBold(lbl3);
    List2 = new toolkit::ListBox(c, QStringLiteral("List2"));
    place(List2, 728, 235, 519, 404);
    List2->setSelectionMode(QAbstractItemView::SingleSelection);
    List2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    List2->onDoubleClick = [this] { List2_DoubleClick(); };
    lbl6[1] = make.label(QStringLiteral("lbl6"), QStringLiteral("User:"), 721, 660, 37, 21);
    lbl6[1]->setProperty("index", 1);
    setTextColour(lbl6[1], QColor::fromRgb(76, 76, 76));
    txtUser = make.field(QStringLiteral("txtUser"), QString(), 757, 659, 192, 23);
    txtUser->setAlignment(Qt::AlignCenter);
    cmdMistakes = make.button(QStringLiteral("cmdMistakes"), QStringLiteral("Reload These Questions Only"), 1056, 663, 204, 15);
    cmdMistakes->onAction = [this] { cmdMistakes_Action(); };

    // The delegate reads the skin name on each call rather than once. txtSkin is only made further
    // down in this method, so until then the lambda gives an empty name.
    m_rowPainter = new contents::SkinRowDelegate([this] { return txtSkin ? txtSkin->text() : QString(); }, this);
    m_rowPainter->paintRowsOf(List1);
    m_rowPainter->paintRowsOf(List2);

    // Chapter management
    grpQuorvane = make.group(QStringLiteral("grpQuorvane"), 16, 571, 356, 192);
    lbl4 = make.label(QStringLiteral("lbl4"), QStringLiteral("Quorvane Upgrade Module"), 23, 571, 184, 23);
    lblSelect = make.label(QStringLiteral("lblSelect"), QString(), 268, 575, 98, 19);
    lblSelect->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblSource = make.label(QStringLiteral("lblSource"), QStringLiteral("Source"), 30, 596, 156, 17);
    txtNewChapter = make.field(QStringLiteral("txtNewChapter"), QString(), 30, 616, 328, 21);
    // The chapter-editing controls start disabled or hidden; nothing in this method enables or
    // shows them.
    txtNewChapter->setEnabled(false);
    lblDes = make.label(QStringLiteral("lblDes"), QStringLiteral("Destination"), 28, 640, 89, 16);
    txtRename = make.field(QStringLiteral("txtRename"), QString(), 30, 659, 327, 24);
    txtRename->hide();
    cmdNew = make.button(QStringLiteral("cmdNew"), QStringLiteral("Add New Chapter"), 30, 696, 131, 20);
    cmdNew->onAction = [this] { cmdNew_Action(); };
    cmdSave = make.button(QStringLiteral("cmdSave"), QStringLiteral("Save"), 174, 696, 54, 20);
    cmdSave->setEnabled(false);
    cmdSave->onAction = [this] { cmdSave_Action(); };
    cmdDelete = make.button(QStringLiteral("cmdDelete"), QStringLiteral("Delete Chapter"), 240, 696, 114, 20);
    cmdDelete->onAction = [this] { cmdDelete_Action(); };
    cmdInput = make.button(QStringLiteral("cmdInput"), QStringLiteral("Rename"), 23, 727, 68, 20);
    cmdInput->onAction = [this] { cmdInput_Action(); };
    cmdMerge = make.button(QStringLiteral("cmdMerge"), QStringLiteral("Merge"), 97, 728, 64, 20);
    cmdMerge->onAction = [this] { cmdMerge_Action(); };
    cmdCopy = make.button(QStringLiteral("cmdCopy"), QStringLiteral("Copy"), 167, 728, 55, 20);
    cmdCopy->onAction = [this] { cmdCopy_Action(); };
    cmdRename = make.button(QStringLiteral("cmdRename"), QStringLiteral("Commit"), 228, 728, 73, 20);
    cmdRename->hide();
    cmdRename->onAction = [this] { cmdRename_Action(); };
    cmdCancel = make.button(QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), 307, 728, 59, 20);
    cmdCancel->onAction = [this] { cmdCancel_Action(); };

    // Study-mode buttons
    GroupBox5 = make.group(QStringLiteral("GroupBox5"), 380, 715, 549, 46);
    cmdLoadChapter = make.button(QStringLiteral("cmdLoadChapter"), QStringLiteral("Load Chapter"), 389, 728, 127, 20);
    cmdLoadChapter->onAction = [this] { cmdLoadChapter_Action(); };
    cmdLoadAll = make.button(QStringLiteral("cmdLoadAll"), QStringLiteral("Load All Chapters"), 528, 728, 127, 20);
    cmdLoadAll->onAction = [this] { cmdLoadAll_Action(); };
    PushButton1 = make.button(QStringLiteral("PushButton1"), QStringLiteral("Unanswered "), 670, 727, 100, 20);
    PushButton1->onAction = [this] { PushButton1_Action(); };
    PushButton2 = make.button(QStringLiteral("PushButton2"), QStringLiteral("Load Elephant"), 782, 727, 135, 20);
    PushButton2->onAction = [this] { PushButton2_Action(); };

    // Other windows and leaving
    GroupBox4 = make.group(QStringLiteral("GroupBox4"), 961, 715, 301, 46);
    cmdWeb = make.button(QStringLiteral("cmdWeb"), QStringLiteral("Website"), 975, 728, 78, 21);
    cmdWeb->onAction = [this] { cmdWeb_Action(); };
    cmdTerms = make.button(QStringLiteral("cmdTerms"), QStringLiteral("Terminology"), 1067, 728, 105, 21);
    cmdTerms->onAction = [this] { cmdTerms_Action(); };
    cmdExit = make.button(QStringLiteral("cmdExit"), QStringLiteral("Exit"), 1178, 728, 75, 21);
    cmdExit->setToolTip(QStringLiteral("Exit Program"));
    cmdExit->onAction = [this] { cmdExit_Action(); };
    // The cancel button: Escape presses it.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // Escape presses cmdExit just as a click on it would.
    connect(escape, &QShortcut::activated, cmdExit, &toolkit::PushButton::press);

    // Hidden state fields: other windows read and write them by name.
    auto hidden = [&](const QString& name, const QString& text = QString()) {
        auto* f = new toolkit::TextField(c, name, text);
        f->hide();
        return f;
    };
    // The key starts as All, and GetScore overwrites it with the last chapter.
    txtK = hidden(QStringLiteral("txtK"), QStringLiteral("All"));
    txtSkin = hidden(QStringLiteral("txtSkin"));
    txtN = hidden(QStringLiteral("txtN"));
    txtUn = hidden(QStringLiteral("txtUn"));
    txtCorrect = hidden(QStringLiteral("txtCorrect"));
    // txtIncorrect and txtQuestion begin holding their own names as text until something fills
    // them.
    txtIncorrect = hidden(QStringLiteral("txtIncorrect"), QStringLiteral("txtIncorrect"));
    txtScore = hidden(QStringLiteral("txtScore"));
    txtCount = hidden(QStringLiteral("txtCount"));
    txtTime2 = hidden(QStringLiteral("txtTime2"));
    txtChapterLook = hidden(QStringLiteral("txtChapterLook"));
    txtDate = hidden(QStringLiteral("txtDate"));
    txtTime = hidden(QStringLiteral("txtTime"));
    txtQuestion = hidden(QStringLiteral("txtQuestion"), QStringLiteral("txtQuestion"));
    txtCC = hidden(QStringLiteral("txtCC"));
    txtTC = hidden(QStringLiteral("txtTC"));
    txtXX = hidden(QStringLiteral("txtXX"));
    txtCheck = hidden(QStringLiteral("txtCheck"));
    // A hidden button: Event_Open presses it to read the statistics of the current key.
    cmdGet = new toolkit::PushButton(c, QStringLiteral("cmdGet"), QStringLiteral("Get"));
    cmdGet->hide();
    cmdGet->onAction = [this] { cmdGet_Action(); };
}

void frmContents::AddMenuHandlers()
{
    // Each handler is registered under the name of its menu item; the lambdas return the action's
    // result.
    addMenuHandler(QStringLiteral("Quit"), [this] { return _Quit_Action(); });
    addMenuHandler(QStringLiteral("AboutC"), [this] { return _AboutC_Action(); });
    addMenuHandler(QStringLiteral("AccessC"), [this] { return _AccessC_Action(); });
}

bool frmContents::eventFilter(QObject* watched, QEvent* event)
{
    // Only Enter on List1 is acted on, and every event still goes on to the base filter, so
    // nothing is swallowed.
    if (watched == List1 && event->type() == QEvent::Enter)
        List1_MouseEnter();
    return toolkit::Window::eventFilter(watched, event);
}

void frmContents::Event_Open()
{
    // 1. The window's own connection; without it the program ends, or, where
    // another program holds the file busy, the window closes again.
    bool busy = false;
    // busy is set by the open call and tells a file held by another program apart from other
    // failures.
    QRT7B = db::openAppDatabase(&busy);
    if (!QRT7B) {
        if (busy)
            closeWindow();
        return;
    }

    // 2. The chapters in table order, none selected.
    LoadList();

    // 3. The last session, its key and the stored skin's name.
    GetScore();
    // 4. The statistics of that key.
    cmdGet->press();
    // 5. The skin names, 6. the stored skin.
    addSkinNames();
    // The skin list is filled before the stored skin is applied; GetScore has already put that
    // skin's name in txtSkin.
    applyOpeningSkin();
}

// ---- the last session ----

bool frmContents::GetScore()
{
    // With no connection there is nothing to read or report, so this counts as success.
    if (!QRT7B)
        return true;
    const db::RecordSetPtr settings = QRT7B->select(db::schema::kSettings);
    // A row the file refuses to read (another program holds it) is no empty last
    // session: said, and everything shown stays.
    const bool read = settings && settings->readRow();
    if (!read)
        db::reportRefusal(*QRT7B, QStringLiteral("The last session could not be read"));
    // Without the settings row there is no last session to show: everything stays.
    if (!read || settings->rowCount() == 0)
        return read;
    // Reads a named column of the settings row just read.
    auto col = [&](const char* name) { return settings->field(QLatin1String(name)); };
    txtCorrect->setText(col("Correct"));
    txtIncorrect->setText(col("Incorrect"));
    txtScore->setText(col("Score"));
    txtCount->setText(col("Count"));
    txtChapterLook->setText(col("Chapter"));
    txtTime->setText(col("balloon"));
    txtDate->setText(col("Date1"));
    txtTime2->setText(col("Time1"));
    txtSkin->setText(col("skin"));
    // Joins first name and user with a space; if both are empty, the field holds one space.
    txtUser->setText(col("First") + QLatin1Char(' ') + col("User"));

    // Carriage return (13) breaks the lines of these boxes.
    const QChar CR(13);
    QString captions = QStringLiteral("Last Chapter Accessed -") + CR;
    for (const char* caption : {"Date Of Access -", "Time Of Access -", "Time Duration -",
                                "Number Of Questions Answered Correctly -", "Number Of Questions Answered Incorrectly -",
                                "Score -", "Last Question Answered -"})
        captions += QLatin1String(caption) + CR;
    staScores->setText(captions);

    // The chapter's name stands on the first line of its box, shortened visibly
    // where it is too long for it; the field keeps the whole name.
    QString values = toolkit::shortenedToWidth(txtChapterLook->text(), staScores2->fontMetrics(),
                                               staScores2->contentsRect().width())
        + CR;
    for (const QString& v : {txtDate->text(), txtTime2->text(), txtTime->text(), txtCorrect->text(),
                             txtIncorrect->text(), txtScore->text() + QLatin1Char('%'), txtCount->text()})
        values += v + CR;
    staScores2->setText(values);

    // The last chapter becomes both the statistics key and the shown chapter, so the cmdGet press
    // that follows in Event_Open reads its figures.
    txtK->setText(txtChapterLook->text());
    txtChapter->setText(txtChapterLook->text());
    m_keyFromElsewhere = true;
    showSkinName(txtSkin->text());
    // Runs after the skin name is shown, so the list base follows the stored skin.
    applyListBase();
    return true;
}

// ---- the statistics of the current key ----

void frmContents::cmdGet_Action()
{
    // Cleared before any early return, so a missing connection never leaves an earlier refusal
    // flagged.
    m_statisticsRefused = false;
    if (!QRT7B)
        return;
    const QString key = txtK->text();
    // The mistakes list and txtN are cleared before reading, so after a refusal they stay empty
    // rather than showing another key's data.
    List2->clear();
    txtN->clear();
    // One statement reads one consistent state of the bank. A statement the
    // database refuses gives no figures at all, never those of an empty bank, and
    // is said.
    std::optional<contents::BankRead> pass = contents::readBankCounts(*QRT7B, key);
    m_statisticsRefused = !pass;
    if (!pass) {
        staCount->clear();
        // The four figure fields are emptied too, so no figures of an earlier read remain.
        for (toolkit::TextField* figure : {txtCC, txtXX, txtTC, txtUn})
            figure->clear();
        db::reportRefusal(*QRT7B, QStringLiteral("The question bank information could not be read"));
        return;
    }
    contents::BankCounts& counts = pass->counts;
    // The name stands in the box's lines, at most one line long.
    counts.chapterText =
        toolkit::shortenedToWidth(txtChapter->text(), staCount->fontMetrics(), staCount->contentsRect().width());
    // The Question Memory of the key, listed each with an empty row after it.
    QStringList rows;
    // Two rows per question: three wrong questions give six rows.
    rows.reserve(pass->wrongQuestions.size() * 2);
    for (const QString& question : std::as_const(pass->wrongQuestions))
        rows << question << QString();
    List2->addItems(rows);

    // The counts become the text figures and the box text in one step; each result field is then
    // copied to its hidden field or box.
    const contents::BankStatistics stats = contents::bankStatistics(counts);
    txtCC->setText(stats.CC);
    txtXX->setText(stats.XX);
    txtTC->setText(stats.TC);
    txtN->setText(stats.N);
    staCount->setText(stats.text);
    txtUn->setText(stats.Un);
}

// ---- menus ----

QAction* frmContents::mnuHelp() const { return menuItem(QStringLiteral("mnuHelp")); }
// Each accessor looks its menu item up by name on every call.
QAction* frmContents::AccessC() const { return menuItem(QStringLiteral("AccessC")); }
QAction* frmContents::UntitledSeparator() const { return menuItem(QStringLiteral("UntitledSeparator")); }
QAction* frmContents::AboutC() const { return menuItem(QStringLiteral("AboutC")); }
QAction* frmContents::FileMenu() const { return menuItem(QStringLiteral("FileMenu")); }
QAction* frmContents::Quit() const { return menuItem(QStringLiteral("Quit")); }
QAction* frmContents::FileQuit() const { return menuItem(QStringLiteral("FileQuit")); }

bool frmContents::_Quit_Action()
{
    // Quitting may be refused by quitIfAllowed; false is what this handler returns to the menu
    // either way.
    toolkit::Window::quitIfAllowed();
    return false;
}
