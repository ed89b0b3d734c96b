#include "question_window/frmmain.h"
#include "question_window/closedpanel.h"
#include "question_window/shapedtext.h"
#include "question_window/layout_common.h"

#include <QCompleter>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

// The chapter box, the command row, the search field and the notes panel: their
// controls are created here, each registered under its creation index, with its
// design values and event bindings.
//
// The chapter box across the top left shows where the student stands; the command
// row at the bottom right opens the other windows and panels and ends the session;
// the search field appears above it on "Search"; the notes panel holds the shown
// question's notes, with "Copy" on its lower border.

namespace {

toolkit::Label* boxLabel(QWidget* parent, const QString& name, const QString& caption, Qt::Alignment horizontal)
{
    return qw::colouredLabel(parent, name, caption, Qt::black, horizontal);
}

// A bordered single-line field, black on white.
toolkit::TextField* boxField(QWidget* parent, const QString& name, Qt::Alignment horizontal, bool readOnly)
{
    auto* field = qw::plainField(parent, name, horizontal, readOnly);
    field->setFrame(true);
    qw::blackOnWhite(field);
    return field;
}

// The chapter box completes a name inline: the rest of the first chapter that
// begins with what was typed follows it, selected. A name typed in full is the
// chapter meant, even where a longer name begins with it ("Weather" before
// "Weathering and Erosion"): when the typing is taken (Return, or the box left)
// the offered rest is dropped if the typed text alone names a chapter. Watches
// the box and its line, as keys reach either.
class TypedNameFirst : public QObject {
public:
    explicit TypedNameFirst(toolkit::ComboBox* box)
        : QObject(box)
        , m_box(box)
    {
        box->installEventFilter(this);
        box->lineEdit()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        bool taken = false;
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            taken = key == Qt::Key_Return || key == Qt::Key_Enter;
        } else if (event->type() == QEvent::FocusOut) {
            // The box's own list opening takes the focus for a moment: nothing is taken.
            taken = static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason;
        }
        if (taken)
            dropCompletionOfAFullName();
        return false;
    }

private:
    void dropCompletionOfAFullName()
    {
        QLineEdit* line = m_box->lineEdit();
        const QCompleter* completer = m_box->completer();
        if (!line || !completer || !line->hasSelectedText())
            return;
        const QString text = line->text();
        const int start = line->selectionStart();
        // The completion is the selected end of the text, after exactly what was typed.
        if (start <= 0 || start + line->selectedText().size() != text.size()
            || completer->completionPrefix() != text.left(start))
            return;
        const int row = qw::chapterRowOf(m_box, text.left(start));
        if (row >= 0)
            line->setText(m_box->itemText(row));
    }

    toolkit::ComboBox* m_box;
};

} // namespace

void frmMain::registerChapterControls(Creators& c)
{
    // ---- the command row ----
    addCreator(c, 58, [this] {
        GroupBox11 = new toolkit::GroupBox(content(), QStringLiteral("GroupBox11"));
        place(GroupBox11, 667, 676, 599, 44);
    });
    auto rowButton = [this](const QString& name, const QString& caption, ActionMethod handler) {
        auto* button = new toolkit::PushButton(host(GroupBox11), name, caption);
        bindAction(button, handler);
        return button;
    };
    addCreator(c, 59, [this, rowButton] {
        cmdTerms = rowButton(QStringLiteral("cmdTerms"), QStringLiteral("Terminology"), &frmMain::cmdTerms_Action);
        place(cmdTerms, 674, 688, 103, 20);
    });
    addCreator(c, 60, [this, rowButton] {
        cmdBuild = rowButton(QStringLiteral("cmdBuild"), QStringLiteral("Print"), &frmMain::cmdBuild_Action);
        place(cmdBuild, 865, 688, 69, 20);
    });
    addCreator(c, 61, [this, rowButton] {
        cmdExit = rowButton(QStringLiteral("cmdExit"), QStringLiteral("Exit"), &frmMain::cmdExit_Action);
        place(cmdExit, 1200, 688, 58, 20);
    });
    addCreator(c, 62, [this, rowButton] {
        cmdNotes = rowButton(QStringLiteral("cmdNotes"), QStringLiteral("Notes"), &frmMain::cmdNotes_Action);
        place(cmdNotes, 789, 688, 69, 20);
    });
    addCreator(c, 63, [this, rowButton] {
        // Shown by the window's opening step.
        cmdTransfer = rowButton(QStringLiteral("cmdTransfer"), QStringLiteral("Transport"), &frmMain::cmdTransfer_Action);
        place(cmdTransfer, 945, 688, 78, 20);
        cmdTransfer->hide();
    });
    addCreator(c, 64, [this, rowButton] {
        cmdRecall = rowButton(QStringLiteral("cmdRecall"), QStringLiteral("R"), &frmMain::cmdRecall_Action);
        place(cmdRecall, 1035, 688, 35, 20);
        cmdRecall->setToolTip(QStringLiteral("Reloads Saved Session"));
    });
    addCreator(c, 65, [this, rowButton] {
        cmdSearch = rowButton(QStringLiteral("cmdSearch"), QStringLiteral("Search"), &frmMain::cmdSearch_Action);
        place(cmdSearch, 1122, 688, 59, 20);
    });
    addCreator(c, 67, [this, rowButton] {
        cmdClone = rowButton(QStringLiteral("cmdClone"), QStringLiteral("CL"), &frmMain::cmdClone_Action);
        place(cmdClone, 1075, 688, 35, 20);
        cmdClone->setToolTip(QStringLiteral("Clone This Session"));
    });

    // ---- the chapter box ----
    addCreator(c, 68, [this] {
        GroupBox13 = new toolkit::GroupBox(content(), QStringLiteral("GroupBox13"));
        place(GroupBox13, 15, 1, 945, 59);
    });
    addCreator(c, 69, [this] {
        lblChapter = boxLabel(host(GroupBox13), QStringLiteral("lblChapter"), QStringLiteral("Chapter"), Qt::AlignLeft);
        place(lblChapter, 20, 5, 100, 20);
    });
    addCreator(c, 70, [this] {
        txtChapter = boxField(host(GroupBox13), QStringLiteral("txtChapter"), Qt::AlignLeft, true);
        place(txtChapter, 27, 27, 316, 22);
    });
    addCreator(c, 71, [this] {
        lblChapter1 = boxLabel(host(GroupBox13), QStringLiteral("lblChapter1"), QStringLiteral("Question #"), Qt::AlignLeft);
        place(lblChapter1, 338, 5, 68, 20);
    });
    addCreator(c, 72, [this] {
        txtQNUM = boxField(host(GroupBox13), QStringLiteral("txtQNUM"), Qt::AlignRight, true);
        place(txtQNUM, 351, 27, 54, 22);
    });
    addCreator(c, 73, [this] {
        lblChapter2 = boxLabel(host(GroupBox13), QStringLiteral("lblChapter2"), QStringLiteral("Database #"), Qt::AlignHCenter);
        place(lblChapter2, 403, 6, 100, 20);
    });
    addCreator(c, 74, [this] {
        txtCall = boxField(host(GroupBox13), QStringLiteral("txtCall"), Qt::AlignHCenter, true);
        place(txtCall, 414, 27, 69, 22);
    });
    addCreator(c, 75, [this] {
        cmb1 = new toolkit::ComboBox(host(GroupBox13), QStringLiteral("cmb1"));
        // Editable with completion from its list; a typed text never joins the list,
        // which holds exactly the chapters the opening step puts there.
        cmb1->setEditable(true);
        cmb1->setInsertPolicy(QComboBox::NoInsert);
        cmb1->completer()->setCompletionMode(QCompleter::InlineCompletion);
        cmb1->completer()->setCaseSensitivity(Qt::CaseInsensitive);
        new TypedNameFirst(cmb1);
        cmb1->setEditText(QString());
        place(cmb1, 490, 27, 267, 22);
        cmb1->onChange = [this] { cmb1_Change(); };
        // A name typed and confirmed with Return is the chapter switched to, whatever
        // row the box stood on: a name of another row moves the box to that row (blanks
        // around the name are no part of it), which switches; the name of the row the
        // box already shows changes no row and switches all the same, so that the
        // chapter comes back after a test of other questions; a name of no chapter
        // changes no row and switches to the empty set it names.
        connect(cmb1->lineEdit(), &QLineEdit::returnPressed, this, toolkit::guarded(this, [this] {
            const int row = qw::chapterRowOf(cmb1, cmb1->currentText());
            if (row >= 0 && row != cmb1->currentIndex())
                cmb1->setCurrentIndex(row);
            else
                cmb1_Change();
        }));
    });
    addCreator(c, 76, [this] {
        lblChapter3 = boxLabel(host(GroupBox13), QStringLiteral("lblChapter3"), QStringLiteral("Select Another Chapter"),
                               Qt::AlignHCenter);
        place(lblChapter3, 519, 6, 174, 20);
    });
    addCreator(c, 77, [this] {
        // Read-only until questions are unlocked for editing.
        txtLevel = boxField(host(GroupBox13), QStringLiteral("txtLevel"), Qt::AlignHCenter, true);
        place(txtLevel, 769, 27, 36, 22);
        txtLevel->onKeyDown = [this](const QString& key) { return txtLevel_KeyDown(key); };
        txtLevel->onKeyUp = [this](const QString& key) {
            txtLevel_KeyUp(key);
            return false;
        };
    });
    addCreator(c, 78, [this] {
        lblLevel = boxLabel(host(GroupBox13), QStringLiteral("lblLevel"), QStringLiteral("Level"), Qt::AlignLeft);
        place(lblLevel, 769, 7, 34, 20);
    });
    addCreator(c, 79, [this] {
        txtCount = boxField(host(GroupBox13), QStringLiteral("txtCount"), Qt::AlignRight, true);
        place(txtCount, 817, 27, 53, 22);
    });
    addCreator(c, 80, [this] {
        lblCount = boxLabel(host(GroupBox13), QStringLiteral("lblCount"), QStringLiteral("Count"), Qt::AlignLeft);
        place(lblCount, 820, 7, 49, 20);
    });
    addCreator(c, 81, [this] {
        txtSqlCall = boxField(host(GroupBox13), QStringLiteral("txtSqlCall"), Qt::AlignHCenter, true);
        place(txtSqlCall, 887, 27, 54, 22);
    });
    addCreator(c, 82, [this] {
        lblTCount = boxLabel(host(GroupBox13), QStringLiteral("lblTCount"), QStringLiteral("Total Count"), Qt::AlignLeft);
        place(lblTCount, 873, 6, 80, 20);
    });
    addCreator(c, 83, [this] {
        lblFont = boxLabel(host(GroupBox13), QStringLiteral("lblFont"), QStringLiteral("Type"), Qt::AlignRight);
        place(lblFont, 700, 7, 57, 20);
        lblFont->onMouseDown = [this](int x, int y) { return lblFont_MouseDown(x, y); };
    });

    // ---- the notes panel ----
    addCreator(c, 94, [this] {
        grpNotes = new toolkit::GroupBox(content(), QStringLiteral("grpNotes"));
        place(grpNotes, 851, 67, 411, 172);
        grpNotes->hide();
    });
    addCreator(c, 95, [this] {
        txtNotes = new MagicSpellerEF(host(grpNotes), QStringLiteral("txtNotes"));
        txtNotes->setReadOnly(true);
        txtNotes->setAlignment(Qt::AlignLeft);
        txtNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        txtNotes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        txtNotes->setLineWrapMode(QTextEdit::WidgetWidth);
        QPalette p = txtNotes->palette();
        p.setColor(QPalette::Text, Qt::black);
        p.setColor(QPalette::Base, Qt::white);
        txtNotes->setPalette(p);
        keepShapedText(txtNotes);
        place(txtNotes, 860, 79, 389, 147);
        layOutWhileOpen(txtNotes, grpNotes);
        txtNotes->onSpellerKeyDown = [this](const QString& key) { return txtNotes_MagicSpellerEF_KeyDown(key); };
    });

    // ---- the search field, above "CL" and "Search" ----
    addCreator(c, 112, [this] {
        txtInput = boxField(content(), QStringLiteral("txtInput"), Qt::AlignHCenter, false);
        place(txtInput, 1066, 655, 165, 21);
        txtInput->hide();
        txtInput->onKeyDown = [this](const QString& key) { return txtInput_KeyDown(key); };
        txtInput->onLostFocus = [this] { txtInput_LostFocus(); };
    });

    // ---- on the notes panel's lower border, a control of its own ----
    addCreator(c, 211, [this] {
        cmdCopy = new toolkit::PushButton(content(), QStringLiteral("cmdCopy"), QStringLiteral("Copy"));
        place(cmdCopy, 1207, 233, 48, 20);
        cmdCopy->setToolTip(QStringLiteral("Copies selected text to Teach Mode window and saves it."));
        cmdCopy->hide();
        bindAction(cmdCopy, &frmMain::cmdCopy_Action);
    });
}
