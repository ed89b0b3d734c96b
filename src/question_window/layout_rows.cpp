/*
 * Registers the creators for the button rows under the question canvas, indices 151 to 174. Each
 * lambda builds one control, gives it its design rectangle with place and binds its handler. A
 * local lambda, button, does the create, place and bind steps for every push button here, and
 * answerField styles the two answer fields. Buttons inside a group box are parented to host(...)
 * of that box, so they read GroupBox9, GroupBox10 or GroupBox12, and the box's creator, which has
 * the lower index, has to have run first. Child rectangles use the same window coordinates as
 * their box: cmdFirst at 12,686 lies inside GroupBox9's 2..326 by 676..720.
 */
#include "question_window/frmmain.h"

#include <QPalette>

// The two rows below the question canvas. The lower row: the navigation group
// (First, Back, Next, Last) and the editing group (New, Save, Update, Delete). The
// upper row, left to right: "Answer", the speech group (Read, Stop), voice assist,
// the answer letter and the verdict, then the media and editor buttons.

namespace {

// Both answer fields come from here, so a change to the font or colours reaches txtAnswer and
// txtSA alike. Font and palette are returned by value, so each is copied, changed and set back.
toolkit::TextField* answerField(QWidget* parent, const QString& name, bool readOnly)
{
    auto* field = new toolkit::TextField(parent, name);
    QFont f = field->font();
    // Sizes are the design's pixels, so that the text fits the field drawn for it.
    f.setPixelSize(20);
    f.setBold(true);
    field->setFont(f);
    field->setAlignment(Qt::AlignCenter);
    field->setReadOnly(readOnly);
    QPalette p = field->palette();
    p.setColor(QPalette::Text, Qt::black);
    p.setColor(QPalette::Base, Qt::white);
    field->setPalette(p);
    // Each answer field starts hidden, whatever its read-only flag.
    field->hide();
    return field;
}

} // namespace

void frmMain::registerRowControls(Creators& c)
{
    // Captures this so that place and bindAction act on this window; handler is a frmMain member
    // pointer tied to the button's action. It returns the button so the creator can store it and
    // add a tool tip or a state.
    auto button = [this](QWidget* parent, const QString& name, const QString& caption, int left, int top,
                         int width, int height, ActionMethod handler) {
        auto* b = new toolkit::PushButton(parent, name, caption);
        place(b, left, top, width, height);
        bindAction(b, handler);
        return b;
    };

    // ---- navigation ----
    addCreator(c, 151, [this] {
        GroupBox9 = new toolkit::GroupBox(content(), QStringLiteral("GroupBox9"));
        // The box spans x 2 to 326 and y 676 to 720. The four navigation buttons, each 69 by 20 at
        // y 686, sit inside it at x 12, 93, 170 and 248.
        place(GroupBox9, 2, 676, 324, 44);
    });
    addCreator(c, 152, [this, button] {
        cmdFirst = button(host(GroupBox9), QStringLiteral("cmdFirst"), QStringLiteral("First"), 12, 686, 69, 20,
                          &frmMain::cmdFirst_Action);
        cmdFirst->setToolTip(QStringLiteral("Move to first question"));
    });
    addCreator(c, 153, [this, button] {
        cmdPrevious = button(host(GroupBox9), QStringLiteral("cmdPrevious"), QStringLiteral("<Back<"), 93, 686, 69,
                             20, &frmMain::cmdPrevious_Action);
        cmdPrevious->setToolTip(QStringLiteral("Move back a question"));
    });
    addCreator(c, 154, [this, button] {
        cmdNext = button(host(GroupBox9), QStringLiteral("cmdNext"), QStringLiteral(">Next>"), 170, 686, 69, 20,
                         &frmMain::cmdNext_Action);
        cmdNext->setDefault(true);
        cmdNext->setToolTip(QStringLiteral("Move forward one question"));
    });
    addCreator(c, 155, [this, button] {
        cmdLast = button(host(GroupBox9), QStringLiteral("cmdLast"), QStringLiteral("Last"), 248, 686, 69, 20,
                         &frmMain::cmdLast_Action);
        cmdLast->setDefault(true);
        cmdLast->setToolTip(QStringLiteral("Move to last question"));
    });

    // ---- editing ----
    addCreator(c, 156, [this] {
        GroupBox10 = new toolkit::GroupBox(content(), QStringLiteral("GroupBox10"));
        // GroupBox10 starts at 329, three pixels after GroupBox9 ends at 326, and holds New, Save,
        // Update and Delete at x 342, 420, 501 and 582.
        place(GroupBox10, 329, 676, 331, 44);
    });
    addCreator(c, 157, [this, button] {
        cmdNew = button(host(GroupBox10), QStringLiteral("cmdNew"), QStringLiteral("New"), 342, 686, 69, 20,
                        &frmMain::cmdNew_Action);
        cmdNew->setDefault(true);
        // New, Save and Delete start disabled; Update is left enabled.
        cmdNew->setEnabled(false);
    });
    addCreator(c, 158, [this, button] {
        cmdSave = button(host(GroupBox10), QStringLiteral("cmdSave"), QStringLiteral("Save"), 420, 686, 69, 20,
                         &frmMain::cmdSave_Action);
        cmdSave->setDefault(true);
        cmdSave->setEnabled(false);
    });
    addCreator(c, 159, [this, button] {
        cmdSave2 = button(host(GroupBox10), QStringLiteral("cmdSave2"), QStringLiteral("Update"), 501, 686, 69, 20,
                          &frmMain::cmdSave2_Action);
    });
    addCreator(c, 160, [this, button] {
        cmdDelete = button(host(GroupBox10), QStringLiteral("cmdDelete"), QStringLiteral("Delete"), 582, 686, 69, 20,
                           &frmMain::cmdDelete_Action);
        cmdDelete->setDefault(true);
        cmdDelete->setEnabled(false);
    });

    // ---- answer, speech, voice assist ----
    addCreator(c, 161, [this, button] {
        cmdAnswer2 = button(content(), QStringLiteral("cmdAnswer2"), QStringLiteral("Answer"), 15, 640, 66, 20,
                            &frmMain::cmdAnswer2_Action);
        // The Answer button is created hidden at the left end of the upper row.
        cmdAnswer2->hide();
    });
    addCreator(c, 162, [this] {
        GroupBox12 = new toolkit::GroupBox(content(), QStringLiteral("GroupBox12"));
        // GroupBox12 spans x 93 to 221 and holds Read at 102..152 and Stop at 162..211.
        place(GroupBox12, 93, 631, 128, 40);
    });
    addCreator(c, 163, [this, button] {
        cmdRead = button(host(GroupBox12), QStringLiteral("cmdRead"), QStringLiteral("Read"), 102, 641, 50, 20,
                         &frmMain::cmdRead_Action);
        cmdRead->setToolTip(QStringLiteral("Reads question out loud"));
    });
    addCreator(c, 164, [this, button] {
        cmdStop = button(host(GroupBox12), QStringLiteral("cmdStop"), QStringLiteral("Stop"), 162, 641, 49, 20,
                         &frmMain::cmdStop_Action);
        cmdStop->setToolTip(QStringLiteral("Stops speech"));
    });
    addCreator(c, 165, [this] {
        // Only the box shows: "Use Voice Assist" beside it is its label.
        chkSpeak = new toolkit::CheckBox(content(), QStringLiteral("chkSpeak"), QStringLiteral("Untitled"));
        // The 18 by 15 rectangle holds just the box; the label placed at 248 starts two pixels
        // past its right edge at 246.
        place(chkSpeak, 228, 645, 18, 15);
        chkSpeak->setChecked(false);
    });
    addCreator(c, 166, [this] {
        lblSpeak = new toolkit::Label(content(), QStringLiteral("lblSpeak"), QStringLiteral("Use Voice Assist"));
        place(lblSpeak, 248, 643, 109, 17);
        QFont f = lblSpeak->font();
        f.setBold(true);
        lblSpeak->setFont(f);
        lblSpeak->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        lblSpeak->setWordWrap(false);
        QPalette p = lblSpeak->palette();
        p.setColor(QPalette::WindowText, Qt::black);
        lblSpeak->setPalette(p);
        // The label is its own control, so its clicks reach lblSpeak_MouseDown with the click
        // position, and the handler's return value goes back to the toolkit.
        lblSpeak->onMouseDown = [this](int x, int y) { return lblSpeak_MouseDown(x, y); };
    });

    // ---- the answer letter and the verdict ----
    addCreator(c, 167, [this] {
        txtAnswer = answerField(content(), QStringLiteral("txtAnswer"), true);
        place(txtAnswer, 369, 638, 44, 29);
        // Read-only and one character long, so txtAnswer holds a single answer letter. Keys
        // pressed in it are passed by name to txtAnswer_KeyDown.
        txtAnswer->setMaxLength(1);
        txtAnswer->onKeyDown = [this](const QString& key) { return txtAnswer_KeyDown(key); };
    });
    addCreator(c, 168, [this] {
        txtSA = answerField(content(), QStringLiteral("txtSA"), false);
        // txtSA is editable and 107 wide. It starts at 422, a 9-pixel gap after txtAnswer ends at
        // 413.
        place(txtSA, 422, 638, 107, 29);
    });

    // ---- media and editor buttons ----
    addCreator(c, 169, [this, button] {
        // The media and editor buttons share y 640 and height 20. Picture, Video and Teach2 step
        // by 38 pixels (542, 580, 618); the wider ones that follow are spaced by their widths.
        cmdPicture = button(content(), QStringLiteral("cmdPicture"), QStringLiteral("P"), 542, 640, 26, 20,
                            &frmMain::cmdPicture_Action);
        cmdPicture->setToolTip(QStringLiteral("Shows stored picture"));
    });
    addCreator(c, 170, [this, button] {
        cmdVideo = button(content(), QStringLiteral("cmdVideo"), QStringLiteral("V"), 580, 640, 26, 20,
                          &frmMain::cmdVideo_Action);
        cmdVideo->setToolTip(QStringLiteral("Shows stored video"));
    });
    addCreator(c, 171, [this, button] {
        cmdTeach2 = button(content(), QStringLiteral("cmdTeach2"), QStringLiteral("T"), 618, 640, 26, 20,
                           &frmMain::cmdTeach2_Action);
        cmdTeach2->setToolTip(QStringLiteral("Speaks information stored in Teach Mode"));
        // Teach2, Images, Spell and Teach are all created hidden, so only Picture and Video of
        // this group show at start.
        cmdTeach2->hide();
    });
    addCreator(c, 172, [this, button] {
        cmdImage = button(content(), QStringLiteral("cmdImage"), QStringLiteral("Images"), 655, 640, 62, 20,
                          &frmMain::cmdImage_Action);
        cmdImage->hide();
    });
    addCreator(c, 173, [this, button] {
        cmdSpell = button(content(), QStringLiteral("cmdSpell"), QStringLiteral("Spell"), 725, 640, 57, 20,
                          &frmMain::cmdSpell_Action);
        cmdSpell->hide();
    });
    addCreator(c, 174, [this, button] {
        cmdTeach = button(content(), QStringLiteral("cmdTeach"), QStringLiteral("Teach"), 788, 640, 54, 20,
                          &frmMain::cmdTeach_Action);
        cmdTeach->setDefault(true);
        cmdTeach->hide();
    });
}
