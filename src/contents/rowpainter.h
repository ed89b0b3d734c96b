#pragma once
// Both lists of the table of contents paint their rows in the colours of the
// current skin, read afresh for every row: one painter serves both.
#include <QStyledItemDelegate>

#include <functional>

namespace contents {

class SkinRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // skinName gives the current skin's name each time a row is painted.
    SkinRowDelegate(std::function<QString()> skinName, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    std::function<QString()> m_skinName;
};

} // namespace contents
