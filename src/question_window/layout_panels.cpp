/*
 * Registers the creators of both panels' controls. Each creator builds one control, hosts it in
 * its panel's group box or canvas, places it and binds its events to frmMain handlers. The
 * file-local helpers fix the look the panels share: black labels, fields in the widget's own
 * colours, and single-column chapter lists. On the random-test panel the include list gets a
 * DropWatcher. It takes over every drop on that list and passes only the dragged text and action
 * to List12_DropObject, which alone decides what changes.
 */
#include "question_window/frmmain.h"
#include "question_window/layout_common.h"

#include <QDropEvent>
#include <QEvent>
#include <QMimeData>
#include <QPalette>

// The two panels for tests of the student's own. The custom-test panel
// ("Quorvane Upgrade Module") stands right of the question canvas and files a copy
// of the shown question into a chosen chapter; the random-test panel lies over the
// question canvas and draws questions at random from chapters moved into its right
// list. Both start hidden: "Transport" and the Questions menu open them.

namespace {

// Every label of these panels is black. alsoFieldText is set, so text typed into the label takes
// black as well.
toolkit::Label* panelLabel(QWidget* parent, const QString& name, const QString& caption,
                           Qt::Alignment horizontal = Qt::AlignLeft)
{
    return qw::colouredLabel(parent, name, caption, Qt::black, horizontal, true);
}

// Unlike the font panel's fields, these get no black-on-white styling; they keep the colours the
// widget already has.
toolkit::TextField* panelField(QWidget* parent, const QString& name, bool readOnly,
                               Qt::Alignment horizontal = Qt::AlignLeft)
{
    return qw::plainField(parent, name, horizontal, readOnly);
}

// One column, a vertical scroll bar only, one row chosen at a time.
toolkit::ListBox* chapterList(QWidget* parent, const QString& name, bool rowsDrag)
{
    auto* list = new toolkit::ListBox(parent, name);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Only the random-test lists, List11 and List12, pass true here. List1 on the custom-test
    // panel keeps its rows in place.
    list->setDragEnabled(rowsDrag);
    return list;
}

// A drop on the include list raises its DropObject handler and changes nothing
// else: the list never takes in rows by itself, so a drop can neither add a
// chapter twice nor take it from the other list.
class DropWatcher : public QObject {
public:
    // Parented to the view, so it is deleted with it. The filter sits on the viewport because an
    // item view receives its drop events there, not on the view itself.
    DropWatcher(QAbstractItemView* target, std::function<void(const QString&, int)> handler)
        : QObject(target)
        , m_handler(std::move(handler))
    {
        target->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Every other event, drag-enter and drag-move included, passes through unchanged.
        if (event->type() != QEvent::Drop)
            return false;
        auto* drop = static_cast<QDropEvent*>(event);
        if (m_handler)
            m_handler(drop->mimeData() ? drop->mimeData()->text() : QString(), int(drop->dropAction()));
        // Setting IgnoreAction and then accepting and consuming the event means the view's own
        // drop handling never runs. The drag's source is also told that nothing moved, so it
        // removes none of its rows.
        drop->setDropAction(Qt::IgnoreAction);
        drop->accept();
        return true;
    }

private:
    std::function<void(const QString&, int)> m_handler;
};

} // namespace

void frmMain::registerPanelControls(Creators& c)
{
    // ---- custom-test panel ----
    addCreator(c, 97, [this] {
        grpQuorvane = new toolkit::GroupBox(content(), QStringLiteral("grpQuorvane"));
        place(grpQuorvane, 850, 349, 418, 323);
        // Hidden at creation. Its children need no hide of their own, because they cannot be seen
        // while it is hidden.
        grpQuorvane->hide();
    });
    addCreator(c, 98, [this] {
        List1 = chapterList(host(grpQuorvane), QStringLiteral("List1"), false);
        place(List1, 867, 418, 238, 242);
        // Choosing a chapter here goes to List1_Change. cmdAdd stays disabled until something
        // enables it.
        List1->onChange = [this] { List1_Change(); };
    });
    addCreator(c, 99, [this] {
        cmdAdd = new toolkit::PushButton(host(grpQuorvane), QStringLiteral("cmdAdd"), QStringLiteral("Add"));
        place(cmdAdd, 1111, 610, 69, 20);
        // Nothing to file a copy under until a chapter is chosen.
        cmdAdd->setEnabled(false);
        bindAction(cmdAdd, &frmMain::cmdAdd_Action);
    });
    addCreator(c, 100, [this] {
        txtSelectChapter = panelField(host(grpQuorvane), QStringLiteral("txtSelectChapter"), false);
        place(txtSelectChapter, 867, 389, 238, 23);
    });
    addCreator(c, 101, [this] {
        lblChapterName = panelLabel(host(grpQuorvane), QStringLiteral("lblChapterName"), QStringLiteral("Chapter Name"));
        place(lblChapterName, 867, 370, 188, 18);
    });
    addCreator(c, 102, [this] {
        lblQuestionCount = panelLabel(host(grpQuorvane), QStringLiteral("lblQuestionCount"),
                                      QStringLiteral("Question Count"), Qt::AlignRight);
        place(lblQuestionCount, 1138, 380, 103, 23);
    });
    addCreator(c, 103, [this] {
        // Read-only and centred: the panel shows this count but the student cannot type into it.
        // The same holds for txtDatabaseCount below.
        txtQuestionCount = panelField(host(grpQuorvane), QStringLiteral("txtQuestionCount"), true, Qt::AlignHCenter);
        place(txtQuestionCount, 1159, 410, 61, 20);
    });
    addCreator(c, 104, [this] {
        lblDatabaseCount = panelLabel(host(grpQuorvane), QStringLiteral("lblDatabaseCount"),
                                      QStringLiteral("Database Count"), Qt::AlignRight);
        place(lblDatabaseCount, 1130, 442, 117, 18);
    });
    addCreator(c, 105, [this] {
        txtDatabaseCount = panelField(host(grpQuorvane), QStringLiteral("txtDatabaseCount"), true, Qt::AlignHCenter);
        place(txtDatabaseCount, 1160, 464, 61, 20);
    });
    addCreator(c, 106, [this] {
        cmdCancel = new toolkit::PushButton(host(grpQuorvane), QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
        place(cmdCancel, 1190, 610, 59, 20);
        bindAction(cmdCancel, &frmMain::cmdCancel_Action);
    });
    addCreator(c, 107, [this] {
        txtAddData = panelField(host(grpQuorvane), QStringLiteral("txtAddData"), false);
        place(txtAddData, 1075, 360, 96, 17);
        // Hidden from the start, as is txtAddChapter below. Both act as text the handlers keep,
        // not as fields the student fills in.
        txtAddData->hide();
    });
    addCreator(c, 108, [this] {
        txtAddChapter = panelField(host(grpQuorvane), QStringLiteral("txtAddChapter"), false);
        place(txtAddChapter, 985, 368, 93, 17);
        txtAddChapter->hide();
    });
    addCreator(c, 109, [this] {
        txtMessage = panelField(host(grpQuorvane), QStringLiteral("txtMessage"), true, Qt::AlignHCenter);
        // Starts with the prompt and is read-only, so it changes only when a handler sets its
        // text.
        txtMessage->setText(QStringLiteral("Choose Chapter"));
        place(txtMessage, 1114, 499, 142, 26);
        // A 15-pixel font, with white text on a red ground, sets this message apart from the other
        // fields. Text and Base are the palette roles a line edit paints its text and its ground
        // with.
        QFont f = txtMessage->font();
        f.setPixelSize(15);
        txtMessage->setFont(f);
        QPalette p = txtMessage->palette();
        p.setColor(QPalette::Text, Qt::white);
        p.setColor(QPalette::Base, QColor(0xFF, 0x00, 0x00));
        txtMessage->setPalette(p);
    });
    addCreator(c, 110, [this] {
        lblQuorvane = panelLabel(host(grpQuorvane), QStringLiteral("lblQuorvane"), QStringLiteral("Quorvane Upgrade Module"));
        place(lblQuorvane, 856, 349, 184, 20);
    });
    addCreator(c, 111, [this] {
        cmdAnswer = new toolkit::PushButton(host(grpQuorvane), QStringLiteral("cmdAnswer"), QStringLiteral("Answer"));
        place(cmdAnswer, 1179, 576, 77, 20);
        bindAction(cmdAnswer, &frmMain::cmdAnswer_Action);
    });

    // ---- random-test panel (over the question canvas while it is open) ----
    addCreator(c, 136, [this] {
        canChapters = new toolkit::Canvas(content(), QStringLiteral("canChapters"));
        place(canChapters, 2, 63, 840, 557);
        canChapters->hide();
    });
    addCreator(c, 137, [this] {
        // Its caption is its own name. It is hidden, so it is meant to be pressed by name, not
        // clicked.
        cmdLoadList = new toolkit::PushButton(host(canChapters), QStringLiteral("cmdLoadList"), QStringLiteral("cmdLoadList"));
        place(cmdLoadList, 159, 552, 132, 23);
        cmdLoadList->hide();
        bindAction(cmdLoadList, &frmMain::cmdLoadList_Action);
    });
    addCreator(c, 138, [this] {
        cmdCancel1 = new toolkit::PushButton(host(canChapters), QStringLiteral("cmdCancel1"), QStringLiteral("Cancel"));
        place(cmdCancel1, 744, 519, 66, 20);
        bindAction(cmdCancel1, &frmMain::cmdCancel1_Action);
    });
    addCreator(c, 139, [this] {
        cmdClear = new toolkit::PushButton(host(canChapters), QStringLiteral("cmdClear"), QStringLiteral("Clear Box"));
        place(cmdClear, 630, 519, 78, 20);
        bindAction(cmdClear, &frmMain::cmdClear_Action);
    });
    addCreator(c, 140, [this] {
        cmdCreate = new toolkit::PushButton(host(canChapters), QStringLiteral("cmdCreate"), QStringLiteral("Create Test"));
        place(cmdCreate, 480, 519, 98, 20);
        // Marked default, the only visible button in these files marked so.
        cmdCreate->setDefault(true);
        bindAction(cmdCreate, &frmMain::cmdCreate_Action);
    });
    addCreator(c, 141, [this] {
        txtNum = panelField(host(canChapters), QStringLiteral("txtNum"), false, Qt::AlignHCenter);
        place(txtNum, 411, 517, 43, 22);
        // Each key typed into the question-count field goes to txtNum_KeyDown, and the field
        // receives that handler's result.
        txtNum->onKeyDown = [this](const QString& key) { return txtNum_KeyDown(key); };
    });
    addCreator(c, 142, [this] {
        staQ = panelLabel(host(canChapters), QStringLiteral("staQ"), QStringLiteral("Enter Number Of Questions -->"));
        place(staQ, 205, 517, 208, 20);
    });
    addCreator(c, 143, [this] {
        cmdHelp = new toolkit::PushButton(host(canChapters), QStringLiteral("cmdHelp"), QStringLiteral("Help"));
        place(cmdHelp, 34, 521, 66, 20);
        bindAction(cmdHelp, &frmMain::cmdHelp_Action);
    });
    addCreator(c, 144, [this] {
        // The include list. Its rows can be dragged, and the DropWatcher below takes every drop
        // made on it.
        List12 = chapterList(host(canChapters), QStringLiteral("List12"), true);
        place(List12, 345, 138, 285, 368);
        // The dropped text and action go straight to List12_DropObject. That handler alone decides
        // whether a row is added.
        new DropWatcher(List12, [this](const QString& item, int action) { List12_DropObject(item, action); });
        List12->onChange = [this] { List12_Change(); };
        List12->onDoubleClick = [this] { List12_DoubleClick(); };
        new qw::EnterWatcher(List12, [this] { List12_MouseEnter(); });
        // The list's Open event: it is raised once the list stands.
        List12_Open();
    });
    addCreator(c, 145, [this] {
        // The available-chapters list is draggable too, but has no DropWatcher of its own.
        List11 = chapterList(host(canChapters), QStringLiteral("List11"), true);
        place(List11, 46, 136, 285, 370);
        List11->onDoubleClick = [this] { List11_DoubleClick(); };
        List11->onChange = [this] { List11_Change(); };
        new qw::EnterWatcher(List11, [this] { List11_MouseEnter(); });
    });
    addCreator(c, 146, [this] {
        // Editable and right-aligned, unlike the centred read-only counts of the custom-test
        // panel.
        txtCount2 = panelField(host(canChapters), QStringLiteral("txtCount2"), false, Qt::AlignRight);
        place(txtCount2, 637, 138, 41, 21);
    });
    addCreator(c, 147, [this] {
        staC = panelLabel(host(canChapters), QStringLiteral("staC"), QStringLiteral("Count:"));
        place(staC, 637, 118, 96, 21);
    });
    addCreator(c, 148, [this] {
        staI = panelLabel(host(canChapters), QStringLiteral("staI"), QStringLiteral("Chapters To Include In Random Test"));
        place(staI, 349, 112, 259, 23);
    });
    addCreator(c, 149, [this] {
        // Hidden like the custom-test panel's hidden fields; it keeps text for the handlers and is
        // never shown to the student.
        txtList = panelField(host(canChapters), QStringLiteral("txtList"), false);
        place(txtList, 185, 105, 94, 19);
        txtList->hide();
    });
    addCreator(c, 150, [this] {
        staChap = panelLabel(host(canChapters), QStringLiteral("staChap"), QStringLiteral("Available Chapters"));
        place(staChap, 45, 113, 224, 21);
    });
}
