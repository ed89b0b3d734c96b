#pragma once
// Both lists of the table of contents paint their rows in the colours of the
// current skin, read afresh for every row: one painter serves both. A row wider
// than its list is shortened with "…" at the list's visible edge, so such a list
// never scrolls sideways.
#include <QStyledItemDelegate>

#include <functional>

class QAbstractItemView;

namespace contents {

class SkinRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // skinName gives the current skin's name each time a row is painted.
    SkinRowDelegate(std::function<QString()> skinName, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // No wider than the list shows it: the list has nothing to scroll sideways to.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Paints the list's rows, which the list then never scrolls sideways: a scrolled
    // row would show the middle of a name that is already cut at the edge.
    void paintRowsOf(QAbstractItemView* list);

private:
    std::function<QString()> m_skinName;
};

} // namespace contents
