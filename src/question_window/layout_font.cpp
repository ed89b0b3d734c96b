#include "question_window/frmmain.h"
#include "toolkit/pictures.h"
#include "toolkit/shortening.h"
#include "question_window/layout_common.h"

#include <QApplication>
#include <QFontMetrics>
#include <algorithm>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

// Two panels that lie hidden over the question area until a command opens them.
// The font panel holds the window's current typeface, size and text colour (also
// while it is hidden: the styling steps read them from its fields). The saved-tests
// panel lists the tests saved as copies of their question sets.

namespace {

toolkit::Label* panelLabel(QWidget* parent, const QString& name, const QString& caption, const QColor& colour,
                           Qt::Alignment horizontal = Qt::AlignLeft)
{
    return qw::colouredLabel(parent, name, caption, colour, horizontal);
}

toolkit::TextField* panelField(QWidget* parent, const QString& name, bool readOnly,
                               Qt::Alignment horizontal = Qt::AlignLeft)
{
    auto* field = qw::plainField(parent, name, horizontal, readOnly);
    qw::blackOnWhite(field);
    return field;
}

// The saved-tests list has five columns side by side; a row keeps its cells as the
// list box keeps them (cell 0 is the row's text, the others beside it), so that
// ListBox::cell reads them back.
//
// The columns start at their design widths, which add up to more than the box: the
// last one is cut at the box's edge. The number, time, date and score are written in
// the student's locale (a time may read "10:12:36 PM", a date "Mittwoch, 30. September
// 2026"), so these columns widen to their longest text and heading, the chapter column
// gives up the room (down to a least width) and a chapter name longer than its column
// ends in an ellipsis. Headings stand at the left of their columns, as the cells do,
// so that the last heading shows in the visible part of its column.
const int kColumnWidths[] = {30, 75, 200, 340, 600};
constexpr int kColumns = 5;
constexpr int kChapterColumn = 3;
constexpr int kScoreColumn = 4;
constexpr int kCellPadding = 2;
// Room between a widened column's longest text and the next column's first.
constexpr int kCellGap = 6;
constexpr int kLeastChapterWidth = 120;

class ColumnRowPainter : public QStyledItemDelegate {
public:
    ColumnRowPainter(QObject* parent, const QHeaderView* header)
        : QStyledItemDelegate(parent)
        , m_header(header)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString first = opt.text;
        opt.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

        const bool selected = opt.state & QStyle::State_Selected;
        painter->save();
        painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        for (int col = 0; col < kColumns; ++col) {
            const QString text = col == 0 ? first : index.data(Qt::UserRole + col).toString();
            const QRect column(opt.rect.left() + m_header->sectionPosition(col), opt.rect.top(),
                               m_header->sectionSize(col), opt.rect.height());
            const QRect cell = column.adjusted(kCellPadding, 0, -kCellPadding, 0).intersected(opt.rect);
            painter->setClipRect(cell);
            // Measured as the columns were fitted; only a text wider than that is cut.
            const bool fits = opt.fontMetrics.horizontalAdvance(text) <= cell.width();
            painter->drawText(cell, Qt::AlignLeft | Qt::AlignVCenter,
                              fits ? text : toolkit::shortenedToWidth(text, opt.fontMetrics, cell.width()));
        }
        painter->restore();
    }

private:
    const QHeaderView* m_header;
};

// A list box with a heading row above its rows. The headings are empty until the
// panel sets them (through the header's model) when it opens.
class ColumnListBox : public toolkit::ListBox {
public:
    ColumnListBox(QWidget* parent, const QString& name)
        : toolkit::ListBox(parent, name)
        , m_headings(new QStandardItemModel(0, kColumns, this))
        , m_header(new QHeaderView(Qt::Horizontal, this))
    {
        m_header->setObjectName(name + QStringLiteral("Heading"));
        m_header->setModel(m_headings);
        m_header->setSectionResizeMode(QHeaderView::Fixed);
        m_header->setSectionsClickable(false);
        m_header->setStretchLastSection(false);
        m_header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        for (int col = 0; col < kColumns; ++col) {
            m_headings->setHeaderData(col, Qt::Horizontal, QString());
            m_header->resizeSection(col, kColumnWidths[col]);
        }
        setItemDelegate(new ColumnRowPainter(this, m_header));
        setViewportMargins(0, headerHeight(), 0, 0);

        QAbstractItemModel* rows = model();
        connect(rows, &QAbstractItemModel::rowsInserted, this, [this] { fitColumns(); });
        connect(rows, &QAbstractItemModel::rowsRemoved, this, [this] { fitColumns(); });
        connect(rows, &QAbstractItemModel::modelReset, this, [this] { fitColumns(); });
        connect(rows, &QAbstractItemModel::dataChanged, this, [this] { fitColumns(); });
        connect(m_headings, &QAbstractItemModel::headerDataChanged, this, [this] { fitColumns(); });
    }
    // The models outlive this part of the list while its children are deleted.
    ~ColumnListBox() override
    {
        model()->disconnect(this);
        m_headings->disconnect(this);
    }

protected:
    // Also runs when the viewport changes size (a vertical scroll bar comes or goes).
    void resizeEvent(QResizeEvent* event) override
    {
        toolkit::ListBox::resizeEvent(event);
        const QRect area = viewport()->geometry();
        m_header->setGeometry(area.left(), area.top() - headerHeight(), area.width(), headerHeight());
        fitColumns();
    }

private:
    int headerHeight() const { return m_header->sizeHint().height(); }

    // The width a column needs for its heading and for its longest cell.
    int neededWidth(int col) const
    {
        const QFontMetrics cells(font());
        const QFontMetrics heading(m_header->font());
        const int headingMargin = m_header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, m_header);
        int need = heading.horizontalAdvance(m_headings->headerData(col, Qt::Horizontal).toString())
                   + 2 * headingMargin + 2;
        for (int row = 0; row < count(); ++row)
            need = std::max(need, cells.horizontalAdvance(cell(row, col)) + 2 * kCellPadding + kCellGap);
        return need;
    }

    void fitColumns()
    {
        int widths[kColumns];
        int beforeChapter = 0;
        for (int col = 0; col < kColumns; ++col) {
            if (col == kChapterColumn)
                continue;
            widths[col] = std::max(kColumnWidths[col], neededWidth(col));
            if (col < kChapterColumn)
                beforeChapter += widths[col];
        }
        const int room = viewport()->width() - beforeChapter - neededWidth(kScoreColumn);
        widths[kChapterColumn] = std::clamp(room, kLeastChapterWidth, kColumnWidths[kChapterColumn]);
        for (int col = 0; col < kColumns; ++col) {
            if (m_header->sectionSize(col) != widths[col])
                m_header->resizeSection(col, widths[col]);
        }
        viewport()->update();
    }

    QStandardItemModel* m_headings;
    QHeaderView* m_header;
};

} // namespace

void frmMain::registerFontControls(Creators& c)
{
    // ---- font panel ----
    addCreator(c, 175, [this] {
        canFont = new toolkit::Canvas(content(), QStringLiteral("canFont"));
        canFont->setBackdrop(catalogue::Beach3());
        place(canFont, 550, 55, 383, 231);
        canFont->setFocusPolicy(Qt::NoFocus);
        canFont->hide();
    });
    addCreator(c, 176, [this] {
        GroupBox16 = new toolkit::GroupBox(host(canFont), QStringLiteral("GroupBox16"));
        place(GroupBox16, 564, 63, 359, 210);
    });
    addCreator(c, 177, [this] {
        StaticText16 = panelLabel(host(GroupBox16), QStringLiteral("StaticText16"), QStringLiteral("Type Face"), Qt::white);
        place(StaticText16, 579, 75, 96, 16);
    });
    addCreator(c, 178, [this] {
        txtFont = panelField(host(GroupBox16), QStringLiteral("txtFont"), false);
        place(txtFont, 579, 97, 240, 20);
    });
    addCreator(c, 179, [this] {
        StaticText17 = panelLabel(host(GroupBox16), QStringLiteral("StaticText17"), QStringLiteral("Size"), Qt::white,
                                  Qt::AlignHCenter);
        place(StaticText17, 852, 79, 51, 15);
    });
    addCreator(c, 180, [this] {
        txtFontSize = panelField(host(GroupBox16), QStringLiteral("txtFontSize"), false, Qt::AlignRight);
        place(txtFontSize, 853, 96, 50, 20);
    });
    addCreator(c, 181, [this] {
        StaticText18 = panelLabel(host(GroupBox16), QStringLiteral("StaticText18"), QStringLiteral("Font Color"),
                                  Qt::white, Qt::AlignRight);
        place(StaticText18, 832, 124, 80, 14);
    });
    addCreator(c, 182, [this] {
        recTextColor = new toolkit::ColorSwatch(host(GroupBox16), QStringLiteral("recTextColor"));
        recTextColor->setFillColor(QColor(0xFF, 0xFF, 0xFF));
        recTextColor->setBorderColor(Qt::black);
        recTextColor->setBorderWidth(1);
        place(recTextColor, 860, 147, 37, 37);
        recTextColor->onMouseDown = [this](int x, int y) { return recTextColor_MouseDown(x, y); };
    });
    addCreator(c, 183, [this] {
        cmdOk = new toolkit::PushButton(host(GroupBox16), QStringLiteral("cmdOk"), QStringLiteral("Ok"));
        place(cmdOk, 844, 244, 68, 20);
        bindAction(cmdOk, &frmMain::cmdOk_Action);
    });
    addCreator(c, 184, [this] {
        cmdDefaults = new toolkit::PushButton(host(GroupBox16), QStringLiteral("cmdDefaults"), QStringLiteral("Defaults"));
        place(cmdDefaults, 574, 244, 78, 20);
        bindAction(cmdDefaults, &frmMain::cmdDefaults_Action);
    });
    addCreator(c, 185, [this] {
        txtColor = panelField(host(GroupBox16), QStringLiteral("txtColor"), false);
        place(txtColor, 775, 63, 79, 15);
        txtColor->hide();
    });
    addCreator(c, 186, [this] {
        // Hidden: a click on the swatch presses it.
        cmdColor = new toolkit::PushButton(host(GroupBox16), QStringLiteral("cmdColor"), QStringLiteral("Untitled"));
        place(cmdColor, 771, 201, 117, 15);
        cmdColor->hide();
        bindAction(cmdColor, &frmMain::cmdColor_Action);
    });
    addCreator(c, 187, [this] {
        cmb2 = new toolkit::ComboBox(host(GroupBox16), QStringLiteral("cmb2"));
        cmb2->setEditable(true);
        cmb2->setCompleter(nullptr);
        cmb2->setInsertPolicy(QComboBox::NoInsert);
        place(cmb2, 579, 128, 240, 21);
        // The Open event fills the list; the Change binding comes after it, so that
        // filling the list is no choice of the student's.
        cmb2_Open();
        cmb2->onChange = [this] { cmb2_Change(); };
        // A typeface typed in and confirmed with Return is a change as well.
        connect(cmb2->lineEdit(), &QLineEdit::returnPressed, cmb2, toolkit::guarded(this, [this] {
            // A name of the list was taken as a choice of its row already.
            const int row = cmb2->currentIndex();
            if (row < 0 || cmb2->itemText(row) != cmb2->currentText())
                cmb2_Change();
        }));
    });

    // ---- saved-tests panel ----
    addCreator(c, 193, [this] {
        CanRecall = new toolkit::Canvas(content(), QStringLiteral("CanRecall"));
        place(CanRecall, 2, 77, 840, 556);
        CanRecall->setFocusPolicy(Qt::NoFocus);
        CanRecall->hide();
        new qw::EnterWatcher(CanRecall, [this] { CanRecall_MouseEnter(); });
    });
    addCreator(c, 194, [this] {
        cmdOldLoad = new toolkit::PushButton(host(CanRecall), QStringLiteral("cmdOldLoad"), QStringLiteral("Old Load"));
        place(cmdOldLoad, 360, 535, 87, 20);
        cmdOldLoad->hide();
        cmdOldLoad->setEnabled(false);
        bindAction(cmdOldLoad, &frmMain::cmdOldLoad_Action);
    });
    addCreator(c, 195, [this] {
        cmdDelete2 = new toolkit::PushButton(host(CanRecall), QStringLiteral("cmdDelete2"), QStringLiteral("Delete"));
        place(cmdDelete2, 367, 574, 70, 20);
        cmdDelete2->setEnabled(false);
        bindAction(cmdDelete2, &frmMain::cmdDelete2_Action);
    });
    addCreator(c, 196, [this] {
        cmdCancel2 = new toolkit::PushButton(host(CanRecall), QStringLiteral("cmdCancel2"), QStringLiteral("Cancel"));
        place(cmdCancel2, 717, 574, 68, 20);
        bindAction(cmdCancel2, &frmMain::cmdCancel2_Action);
    });
    addCreator(c, 197, [this] {
        GroupBox15 = new toolkit::GroupBox(host(CanRecall), QStringLiteral("GroupBox15"));
        place(GroupBox15, 37, 148, 736, 375);
    });
    addCreator(c, 198, [this] {
        List2 = new ColumnListBox(host(GroupBox15), QStringLiteral("List2"));
        List2->setSelectionMode(QAbstractItemView::SingleSelection);
        List2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        List2->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        place(List2, 61, 168, 700, 335);
        List2->onChange = [this] { List2_Change(); };
        new qw::EnterWatcher(List2, [this] { List2_MouseEnter(); });
        List2->onDoubleClick = [this] { List2_DoubleClick(); };
    });
    addCreator(c, 199, [this] {
        cmdDeleteAll = new toolkit::PushButton(host(CanRecall), QStringLiteral("cmdDeleteAll"), QStringLiteral("Delate All"));
        place(cmdDeleteAll, 492, 574, 79, 20);
        bindAction(cmdDeleteAll, &frmMain::cmdDeleteAll_Action);
    });
    addCreator(c, 200, [this] {
        txtID = panelField(host(CanRecall), QStringLiteral("txtID"), true);
        place(txtID, 37, 115, 49, 22);
    });
    addCreator(c, 201, [this] {
        txtChapter2 = panelField(host(CanRecall), QStringLiteral("txtChapter2"), false);
        place(txtChapter2, 98, 115, 401, 21);
    });
    addCreator(c, 202, [this] {
        staID = panelLabel(host(CanRecall), QStringLiteral("staID"), QStringLiteral("ID"), Qt::black);
        place(staID, 37, 96, 42, 20);
    });
    addCreator(c, 203, [this] {
        sta15 = panelLabel(host(CanRecall), QStringLiteral("sta15"), QStringLiteral("Chapter Name"), Qt::black);
        place(sta15, 96, 96, 169, 20);
    });
    addCreator(c, 207, [this] {
        txtLook = panelField(host(CanRecall), QStringLiteral("txtLook"), false);
        place(txtLook, 51, 524, 96, 19);
        txtLook->hide();
    });
    addCreator(c, 208, [this] {
        cmdLoad = new toolkit::PushButton(host(CanRecall), QStringLiteral("cmdLoad"), QStringLiteral("Load"));
        place(cmdLoad, 273, 574, 70, 20);
        cmdLoad->setEnabled(false);
        bindAction(cmdLoad, &frmMain::cmdLoad_Action);
    });
}
