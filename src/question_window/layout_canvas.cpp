#include "question_window/frmmain.h"
#include "toolkit/pictures.h"
#include "question_window/shapedtext.h"

// The question canvas: the framed, picture-backed area on the left in which the
// question and its four choices are read and a choice is picked, the hidden movie
// player over it, and the hidden picture canvas at the window's top left corner.
// Each control is registered under its creation index, with its design values and
// event bindings.
//
// Creation indices: 116 (GroupBox14) to 135 (mov1), after the custom-test panel and
// before the random-test panel, which lies over the canvas while it is open; the
// picture canvas is made with the last controls, at 210, above the chapter box and
// the question canvas.

namespace {

// The question field and the four choice fields share one design: multi-line,
// styled, a vertical scroll bar only, no border, black on white, left-aligned,
// read-only until questions are unlocked.
MagicSpellerEF* questionField(QWidget* parent, const QString& name)
{
    auto* field = new MagicSpellerEF(parent, name);
    field->setReadOnly(true);
    field->setFrameStyle(QFrame::NoFrame);
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    field->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    field->setLineWrapMode(QTextEdit::WidgetWidth);
    field->setAlignment(Qt::AlignLeft);
    QPalette p = field->palette();
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Base, Qt::white);
    field->setPalette(p);
    keepShapedText(field);
    return field;
}

// The large letters beside the choices: size 20, bold, black whatever the skin.
// Sizes are the design's pixels (as the answer row's fields take them): in points
// the letter grows past its 17-pixel box and is cut off by the choice field beside it.
toolkit::Label* choiceLetter(QWidget* parent, const QString& name, const QString& letter)
{
    auto* label = new toolkit::Label(parent, name, letter);
    QFont f = label->font();
    f.setPixelSize(20);
    f.setBold(true);
    label->setFont(f);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(p);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

// The hidden radio buttons that carry the chosen letter to the scoring handlers.
// All four are children of the canvas, so that choosing one unchooses the others.
toolkit::RadioButton* letterCarrier(QWidget* parent, const QString& name, const QString& caption, bool large)
{
    auto* radio = new toolkit::RadioButton(parent, name, caption);
    if (large) {
        QFont f = radio->font();
        f.setPixelSize(20);
        radio->setFont(f);
    }
    radio->setChecked(false);
    radio->hide();
    return radio;
}

// A choice button: its only state is its backdrop, the catalogue's radOff or radOn.
toolkit::Canvas* choiceButton(QWidget* parent, const QString& name)
{
    auto* button = new toolkit::Canvas(parent, name);
    button->setBackdrop(catalogue::radOff());
    return button;
}

} // namespace

void frmMain::registerCanvasControls(Creators& c)
{
    addCreator(c, 116, [this] {
        GroupBox14 = new toolkit::GroupBox(content(), QStringLiteral("GroupBox14"));
        place(GroupBox14, 14, 67, 828, 562);
    });
    addCreator(c, 117, [this] {
        Canvas1 = new toolkit::Canvas(host(GroupBox14), QStringLiteral("Canvas1"));
        // Until the skin's picture replaces it when the window opens.
        Canvas1->setBackdrop(catalogue::Bluffc());
        place(Canvas1, 24, 78, 808, 542);
    });
    addCreator(c, 118, [this] {
        txtQuestion = questionField(host(Canvas1), QStringLiteral("txtQuestion"));
        place(txtQuestion, 46, 95, 777, 106);
        txtQuestion->onGotFocus = [this] { txtQuestion_GotFocus(); };
        txtQuestion->onSpellerKeyDown = [this](const QString& key) { return txtQuestion_MagicSpellerEF_KeyDown(key); };
    });
    addCreator(c, 119, [this] {
        lblA = choiceLetter(host(Canvas1), QStringLiteral("lblA"), QStringLiteral("A"));
        place(lblA, 63, 195, 17, 37);
        lblA->onMouseDown = [this](int x, int y) { return lblA_MouseDown(x, y); };
    });
    addCreator(c, 120, [this] {
        lblB1 = choiceLetter(host(Canvas1), QStringLiteral("lblB1"), QStringLiteral("B"));
        place(lblB1, 63, 293, 17, 37);
        lblB1->onMouseDown = [this](int x, int y) { return lblB1_MouseDown(x, y); };
    });
    addCreator(c, 121, [this] {
        lblC = choiceLetter(host(Canvas1), QStringLiteral("lblC"), QStringLiteral("C"));
        place(lblC, 63, 393, 17, 37);
        lblC->onMouseDown = [this](int x, int y) { return lblC_MouseDown(x, y); };
    });
    addCreator(c, 122, [this] {
        optC = letterCarrier(host(Canvas1), QStringLiteral("optC"), QString(), true);
        place(optC, 100, 94, 36, 20);
        bindAction(optC, &frmMain::optC_Action);
    });
    addCreator(c, 123, [this] {
        lblD = choiceLetter(host(Canvas1), QStringLiteral("lblD"), QStringLiteral("D"));
        place(lblD, 63, 495, 17, 37);
        lblD->onMouseDown = [this](int x, int y) { return lblD_MouseDown(x, y); };
    });
    addCreator(c, 124, [this] {
        optD = letterCarrier(host(Canvas1), QStringLiteral("optD"), QString(), true);
        place(optD, 125, 94, 36, 20);
        bindAction(optD, &frmMain::optD_Action);
    });
    addCreator(c, 125, [this] {
        txtA = questionField(host(Canvas1), QStringLiteral("txtA"));
        place(txtA, 83, 205, 740, 95);
        txtA->onGotFocus = [this] { txtA_GotFocus(); };
        txtA->onSpellerKeyDown = [this](const QString& key) { return txtA_MagicSpellerEF_KeyDown(key); };
    });
    addCreator(c, 126, [this] {
        txtB = questionField(host(Canvas1), QStringLiteral("txtB"));
        place(txtB, 83, 304, 740, 95);
        txtB->onSpellerKeyDown = [this](const QString& key) { return txtB_MagicSpellerEF_KeyDown(key); };
        txtB->onGotFocus = [this] { txtB_GotFocus(); };
    });
    addCreator(c, 127, [this] {
        // No focus handler: its words are coloured only as they are typed.
        txtC = questionField(host(Canvas1), QStringLiteral("txtC"));
        place(txtC, 83, 404, 740, 95);
        txtC->onSpellerKeyDown = [this](const QString& key) { return txtC_MagicSpellerEF_KeyDown(key); };
    });
    addCreator(c, 128, [this] {
        txtD = questionField(host(Canvas1), QStringLiteral("txtD"));
        place(txtD, 83, 505, 740, 95);
        txtD->onSpellerKeyDown = [this](const QString& key) { return txtD_MagicSpellerEF_KeyDown(key); };
        txtD->onGotFocus = [this] { txtD_GotFocus(); };
    });
    addCreator(c, 129, [this] {
        optA = letterCarrier(host(Canvas1), QStringLiteral("optA"), QStringLiteral("Untitled"), false);
        place(optA, 37, 92, 23, 28);
        bindAction(optA, &frmMain::optA_Action);
    });
    addCreator(c, 130, [this] {
        optB = letterCarrier(host(Canvas1), QStringLiteral("optB"), QString(), true);
        place(optB, 63, 94, 38, 19);
        bindAction(optB, &frmMain::optB_Action);
    });
    addCreator(c, 131, [this] {
        radB = choiceButton(host(Canvas1), QStringLiteral("radB"));
        place(radB, 38, 301, 22, 21);
        radB->onMouseDown = [this](int x, int y) { return radB_MouseDown(x, y); };
    });
    addCreator(c, 132, [this] {
        radC = choiceButton(host(Canvas1), QStringLiteral("radC"));
        place(radC, 38, 401, 22, 21);
        radC->onMouseDown = [this](int x, int y) { return radC_MouseDown(x, y); };
    });
    addCreator(c, 133, [this] {
        radD = choiceButton(host(Canvas1), QStringLiteral("radD"));
        place(radD, 38, 503, 22, 21);
        radD->onMouseDown = [this](int x, int y) { return radD_MouseDown(x, y); };
    });
    addCreator(c, 134, [this] {
        radA = choiceButton(host(Canvas1), QStringLiteral("radA"));
        place(radA, 38, 203, 22, 21);
        radA->onMouseDown = [this](int x, int y) { return radA_MouseDown(x, y); };
    });
    addCreator(c, 135, [this] {
        // The question's video; it waits for the student to start it.
        mov1 = new toolkit::MoviePlayer(host(Canvas1), QStringLiteral("mov1"));
        mov1->border = false;
        mov1->controller = true;
        mov1->stepButtons = true;
        mov1->volumeControl = true;
        mov1->autoResize = true;
        mov1->autoPlay = false;
        mov1->looping = false;
        place(mov1, 38, 87, 612, 469);
        mov1->hide();
    });
    addCreator(c, 210, [this] {
        // The question's picture; its backdrop and size are given when it is shown.
        Canvas4 = new toolkit::Canvas(content(), QStringLiteral("Canvas4"));
        place(Canvas4, 4, 1, 109, 90);
        Canvas4->hide();
        Canvas4->onMouseDown = [this](int x, int y) { return Canvas4_MouseDown(x, y); };
    });
}
