/*
 * Registers the creators for the status bar, the score box, the memory panel and the Cheat button,
 * each under its index. Three local helpers give the labels, display fields and frames their
 * shared look. Each frame is created first and its contents are parented to host(frame), so the
 * frame's creator, with the lower index, has to have run before theirs. Rectangles are in window
 * coordinates, so a child's rectangle lies inside its frame's: txtTimer2 at 471..515 sits in
 * GroupBox3 at 467..515. Push buttons are bound with bindAction; other handlers are onKeyDown or
 * onMouseDown callbacks that forward to frmMain members.
 */
#include "question_window/frmmain.h"
#include "question_window/layout_common.h"

// The status bar, score box and memory panel: their controls are created here, each
// registered under its creation index, with its design values and event bindings.
//
// The status bar runs along the bottom edge: answer mode, progress, the stopwatch
// between its two arrows, the session start, the maker's name, the answered marker,
// the edit state, the bookmark and the position. The score box sits in the top right
// corner with the "Cheat" button below it; the memory panel opens with the notes.

namespace {

// A label with black text; single-line labels keep their text on one line, the
// multi-line ones wrap.
toolkit::Label* statusLabel(QWidget* parent, const QString& name, const QString& caption,
                            Qt::Alignment horizontal, bool bold, bool multiLine = false)
{
    auto* label = new toolkit::Label(parent, name, caption);
    // The vertical alignment follows multiLine: wrapped labels start at the top and single-line
    // ones are centred. lblState, for example, gets AlignHCenter | AlignTop.
    label->setAlignment(horizontal | (multiLine ? Qt::AlignTop : Qt::AlignVCenter));
    label->setWordWrap(multiLine);
    // The font is copied, changed and set back only when bold is asked for, so the other labels
    // keep their font untouched.
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    qw::setTextColour(label, Qt::black);
    return label;
}

// A bordered single-line field, black on white, that only the handlers write.
toolkit::TextField* displayField(QWidget* parent, const QString& name, Qt::Alignment horizontal)
{
    // The frame and colours are set after plainField returns, so these are the values the field
    // ends up with.
    auto* field = qw::plainField(parent, name, horizontal, true);
    field->setFrame(true);
    qw::blackOnWhite(field);
    return field;
}

toolkit::GroupBox* frame(QWidget* parent, const QString& name)
{
    // Returns an empty group box with no rectangle; each caller places it.
    return new toolkit::GroupBox(parent, name);
}

} // namespace

void frmMain::registerStatusControls(Creators& c)
{
    // ---- the status bar ----
    addCreator(c, 3, [this] {
        // Reaches three pixels past the window's right edge, as designed.
        GroupBox1 = frame(content(), QStringLiteral("GroupBox1"));
        place(GroupBox1, 2, 718, 1278, 39);
        // A click on the bar gives it the keyboard, so that its key handler can act.
        GroupBox1->setFocusPolicy(Qt::ClickFocus);
        // Receives the key as a string and returns GroupBox1_KeyDown's result.
        GroupBox1->onKeyDown = [this](const QString& key) { return GroupBox1_KeyDown(key); };
    });
    addCreator(c, 4, [this] {
        GroupBox3 = frame(host(GroupBox1), QStringLiteral("GroupBox3"));
        // GroupBox3 holds the stopwatch time at x 467 to 515, with PopupArrow1 (457..468) to its
        // left and PopupArrow2 (519..529) to its right.
        place(GroupBox3, 467, 727, 48, 25);
    });
    addCreator(c, 5, [this] {
        txtTimer2 = statusLabel(host(GroupBox3), QStringLiteral("txtTimer2"), QStringLiteral("00:00"),
                                Qt::AlignHCenter, true);
        // Starts at "00:00", bold and centred.
        place(txtTimer2, 471, 730, 44, 17);
    });
    addCreator(c, 6, [this] {
        ProgressBar1 = new toolkit::ProgressBar(host(GroupBox1), QStringLiteral("ProgressBar1"));
        // Range 0 to 100, starting at 0, with no percentage text drawn.
        ProgressBar1->setRange(0, 100);
        ProgressBar1->setValue(0);
        ProgressBar1->setTextVisible(false);
        place(ProgressBar1, 228, 733, 219, 11);
    });
    addCreator(c, 7, [this] {
        GroupBox4 = frame(host(GroupBox1), QStringLiteral("GroupBox4"));
        place(GroupBox4, 15, 727, 201, 25);
    });
    addCreator(c, 8, [this] {
        // txtOption starts empty. It lies in GroupBox4 at the left end of the bar, 20..206 inside
        // 15..216.
        txtOption = statusLabel(host(GroupBox4), QStringLiteral("txtOption"), QString(), Qt::AlignHCenter, false);
        place(txtOption, 20, 730, 186, 16);
    });
    addCreator(c, 9, [this] {
        GroupBox5 = frame(host(GroupBox1), QStringLiteral("GroupBox5"));
        place(GroupBox5, 532, 727, 392, 25);
    });
    addCreator(c, 10, [this] {
        txtDate = statusLabel(host(GroupBox5), QStringLiteral("txtDate"), QString(), Qt::AlignHCenter, false);
        // GroupBox5 spans 532 to 924. txtDate and lbl2 both start at x 540, and lbl2's 98 pixels
        // end just before lblDate at 641.
        place(txtDate, 540, 732, 186, 16);
    });
    addCreator(c, 11, [this] {
        lblTime = statusLabel(host(GroupBox5), QStringLiteral("lblTime"), QStringLiteral("lblTime"),
                              Qt::AlignRight, true);
        place(lblTime, 829, 730, 87, 18);
    });
    addCreator(c, 12, [this] {
        lblDate = statusLabel(host(GroupBox5), QStringLiteral("lblDate"), QStringLiteral("lblDate"),
                              Qt::AlignLeft, true);
        place(lblDate, 641, 730, 213, 16);
    });
    addCreator(c, 13, [this] {
        lbl2 = statusLabel(host(GroupBox5), QStringLiteral("lbl2"), QStringLiteral("Session Start: "),
                           Qt::AlignHCenter, true);
        place(lbl2, 540, 730, 98, 16);
        // Called after place, once the label has its 98 by 16 size.
        toolkit::shrinkFontToFit(lbl2);
    });
    addCreator(c, 14, [this] {
        PopupArrow1 = new toolkit::PopupArrow(host(GroupBox1), QStringLiteral("PopupArrow1"),
                                              toolkit::PopupArrow::Direction::Right);
        place(PopupArrow1, 457, 734, 11, 13);
        // The right-pointing arrow; its clicks go to PopupArrow1_MouseDown with the click
        // position.
        PopupArrow1->onMouseDown = [this](int x, int y) { return PopupArrow1_MouseDown(x, y); };
    });
    addCreator(c, 15, [this] {
        PopupArrow2 = new toolkit::PopupArrow(host(GroupBox1), QStringLiteral("PopupArrow2"),
                                              toolkit::PopupArrow::Direction::Left);
        place(PopupArrow2, 519, 734, 10, 16);
        // The left-pointing arrow, on the far side of the stopwatch; its clicks go to
        // PopupArrow2_MouseDown.
        PopupArrow2->onMouseDown = [this](int x, int y) { return PopupArrow2_MouseDown(x, y); };
    });
    addCreator(c, 16, [this] {
        GroupBox6 = frame(host(GroupBox1), QStringLiteral("GroupBox6"));
        place(GroupBox6, 926, 727, 133, 25);
    });
    addCreator(c, 17, [this] {
        lblMarrowdene = statusLabel(host(GroupBox6), QStringLiteral("lblMarrowdene"),
                                    QStringLiteral("Marrowdene Software"), Qt::AlignHCenter, false);
        place(lblMarrowdene, 931, 730, 126, 16);
        // The same shrink as lbl2, applied after the 126 by 16 size is set.
        toolkit::shrinkFontToFit(lblMarrowdene);
    });
    addCreator(c, 18, [this] {
        GroupBox8 = frame(host(GroupBox1), QStringLiteral("GroupBox8"));
        place(GroupBox8, 1065, 727, 41, 25);
    });
    addCreator(c, 19, [this] {
        lblX = statusLabel(host(GroupBox8), QStringLiteral("lblX"), QString(), Qt::AlignHCenter, true);
        // lblX starts empty, bold and centred in GroupBox8 (1065..1106).
        place(lblX, 1072, 730, 24, 16);
    });
    addCreator(c, 20, [this] {
        GroupBox7 = frame(host(GroupBox1), QStringLiteral("GroupBox7"));
        place(GroupBox7, 1110, 727, 75, 24);
    });
    addCreator(c, 21, [this] {
        lblState = statusLabel(host(GroupBox7), QStringLiteral("lblState"), QStringLiteral("Locked"),
                               Qt::AlignHCenter, true, true);
        // Multi-line, so "Locked" is top-aligned and may wrap within 65 pixels; clicks go to
        // lblState_MouseDown.
        place(lblState, 1112, 730, 65, 16);
        lblState->onMouseDown = [this](int x, int y) { return lblState_MouseDown(x, y); };
    });
    addCreator(c, 22, [this] {
        txtSet = statusLabel(host(GroupBox1), QStringLiteral("txtSet"), QStringLiteral("txtSet"),
                             Qt::AlignHCenter, false);
        // txtSet and lblB are parented to the bar itself, not to a sub-frame. lblB at 1189..1222
        // sits left of txtSet at 1233..1266.
        place(txtSet, 1233, 730, 33, 16);
    });
    addCreator(c, 23, [this] {
        lblB = statusLabel(host(GroupBox1), QStringLiteral("lblB"), QStringLiteral("B"), Qt::AlignHCenter, true);
        place(lblB, 1189, 730, 33, 16);
    });

    // ---- the score box ----
    addCreator(c, 30, [this] {
        grp1 = frame(content(), QStringLiteral("grp1"));
        // grp1 spans x 979 to 1268 and y 1 to 60, with a caption row at y 7 and a field row at y
        // 27.
        place(grp1, 979, 1, 289, 59);
    });
    addCreator(c, 31, [this] {
        txtCorrect = displayField(host(grp1), QStringLiteral("txtCorrect"), Qt::AlignRight);
        // Each field sits under its caption, e.g. txtCorrect at 989..1049 under Correct at
        // 995..1043. Left to right the columns read Correct, Incorrect, Count, Score.
        place(txtCorrect, 989, 27, 60, 20);
    });
    addCreator(c, 32, [this] {
        lblScore = statusLabel(host(grp1), QStringLiteral("lblScore"), QStringLiteral("Score"), Qt::AlignHCenter, false);
        place(lblScore, 1204, 7, 48, 20);
    });
    addCreator(c, 33, [this] {
        lblCount2 = statusLabel(host(grp1), QStringLiteral("lblCount2"), QStringLiteral("Count"), Qt::AlignHCenter, false);
        place(lblCount2, 1138, 7, 48, 20);
    });
    addCreator(c, 34, [this] {
        lblIncorrect = statusLabel(host(grp1), QStringLiteral("lblIncorrect"), QStringLiteral("Incorrect"),
                                   Qt::AlignLeft, false);
        // Incorrect is the only left-aligned caption of the four.
        place(lblIncorrect, 1064, 7, 58, 20);
    });
    addCreator(c, 35, [this] {
        lblCorrect = statusLabel(host(grp1), QStringLiteral("lblCorrect"), QStringLiteral("Correct"),
                                 Qt::AlignHCenter, false);
        place(lblCorrect, 995, 7, 48, 20);
    });
    addCreator(c, 36, [this] {
        txtScore = displayField(host(grp1), QStringLiteral("txtScore"), Qt::AlignRight);
        place(txtScore, 1201, 27, 54, 20);
    });
    addCreator(c, 37, [this] {
        txtCount1 = displayField(host(grp1), QStringLiteral("txtCount1"), Qt::AlignRight);
        place(txtCount1, 1135, 27, 54, 20);
    });
    addCreator(c, 38, [this] {
        txtIncorrect = displayField(host(grp1), QStringLiteral("txtIncorrect"), Qt::AlignRight);
        place(txtIncorrect, 1067, 27, 54, 20);
    });

    // ---- the memory panel (opens and closes with the notes panel) ----
    addCreator(c, 39, [this] {
        grp2 = frame(content(), QStringLiteral("grp2"));
        place(grp2, 851, 246, 275, 89);
        // grp2 starts hidden.
        grp2->hide();
    });
    addCreator(c, 40, [this] {
        txtX = displayField(host(grp2), QStringLiteral("txtX"), Qt::AlignHCenter);
        // The panel has three rows at y 251, 278 and 305, each with a caption at x 866, a 26-wide
        // field at 991 and a Clear button at 1058, two pixels lower. The rows are Question Memory
        // with txtX and cmdClearMemory, Elephant Memory with txtElephant and cmdClearElephant, and
        // Snoop with txtSnoop and cmdClearSnoop.
        place(txtX, 991, 251, 26, 21);
    });
    addCreator(c, 41, [this] {
        txtElephant = displayField(host(grp2), QStringLiteral("txtElephant"), Qt::AlignHCenter);
        place(txtElephant, 991, 278, 26, 21);
    });
    addCreator(c, 42, [this] {
        txtSnoop = displayField(host(grp2), QStringLiteral("txtSnoop"), Qt::AlignHCenter);
        place(txtSnoop, 991, 305, 26, 21);
    });
    addCreator(c, 43, [this] {
        sta11 = statusLabel(host(grp2), QStringLiteral("sta11"), QStringLiteral("Question Memory"),
                            Qt::AlignLeft, false, true);
        place(sta11, 866, 251, 116, 15);
    });
    addCreator(c, 44, [this] {
        sta12 = statusLabel(host(grp2), QStringLiteral("sta12"), QStringLiteral("Elephant Memory"),
                            Qt::AlignLeft, false, true);
        place(sta12, 866, 278, 114, 15);
    });
    addCreator(c, 45, [this] {
        lblSnoop = statusLabel(host(grp2), QStringLiteral("lblSnoop"), QStringLiteral("Snoop"),
                               Qt::AlignLeft, false, true);
        place(lblSnoop, 866, 305, 84, 15);
    });
    addCreator(c, 46, [this] {
        // A carrier of the Remember mark; never shown.
        txtRemember = displayField(host(grp2), QStringLiteral("txtRemember"), Qt::AlignLeft);
        // Sits beside txtX, at x 1023 on the Question Memory row.
        place(txtRemember, 1023, 251, 26, 21);
        txtRemember->hide();
    });
    addCreator(c, 47, [this] {
        StaticText14 = statusLabel(host(grp2), QStringLiteral("StaticText14"), QStringLiteral("Remember"),
                                   Qt::AlignLeft, false, true);
        place(StaticText14, 866, 332, 87, 23);
        // The Remember caption is also created hidden, on a fourth row at y 332.
        StaticText14->hide();
    });
    addCreator(c, 48, [this] {
        cmdClearSnoop = new toolkit::PushButton(host(grp2), QStringLiteral("cmdClearSnoop"), QStringLiteral("Clear"));
        place(cmdClearSnoop, 1058, 307, 52, 18);
        // All three Clear buttons have the same caption, so their object names and bound actions
        // are what tell them apart.
        bindAction(cmdClearSnoop, &frmMain::cmdClearSnoop_Action);
    });
    addCreator(c, 49, [this] {
        cmdClearMemory = new toolkit::PushButton(host(grp2), QStringLiteral("cmdClearMemory"), QStringLiteral("Clear"));
        place(cmdClearMemory, 1058, 253, 52, 18);
        bindAction(cmdClearMemory, &frmMain::cmdClearMemory_Action);
    });
    addCreator(c, 50, [this] {
        cmdClearElephant = new toolkit::PushButton(host(grp2), QStringLiteral("cmdClearElephant"), QStringLiteral("Clear"));
        place(cmdClearElephant, 1058, 280, 52, 18);
        bindAction(cmdClearElephant, &frmMain::cmdClearElephant_Action);
    });

    // ---- below the score box; takes its place in "Don't Tell Me How I'm Doing" ----
    addCreator(c, 57, [this] {
        cmdCheat = new toolkit::PushButton(content(), QStringLiteral("cmdCheat"), QStringLiteral("Cheat"));
        // Its 134 by 19 rectangle spans x 1131 to 1265, under the Count and Score columns.
        place(cmdCheat, 1131, 58, 134, 19);
        bindAction(cmdCheat, &frmMain::cmdCheat_Action);
    });
}
