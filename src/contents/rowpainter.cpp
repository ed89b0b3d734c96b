#include "contents/rowpainter.h"
#include "contents/skins.h"
#include "toolkit/shortening.h"

#include <QAbstractItemView>
#include <QPainter>

namespace contents {

SkinRowDelegate::SkinRowDelegate(std::function<QString()> skinName, QObject* parent)
    : QStyledItemDelegate(parent)
    , m_skinName(std::move(skinName))
{
}

void SkinRowDelegate::paintRowsOf(QAbstractItemView* list)
{
    list->setItemDelegate(this);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

QSize SkinRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // A list of one column stretches its rows to its width anyway.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
        size.setWidth(qMin(size.width(), view->viewport()->width()));
    return size;
}

void SkinRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QString name = m_skinName ? m_skinName() : QString();
    const Skin* skin = findSkin(name);
    if (!skin) {
        // A name that is no skin (an empty one from a fresh database, or a typed
        // one): the list's own look, so that every row stays readable.
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const bool selected = option.state & QStyle::State_Selected;

    painter->save();
    // The whole cell, the selection and focus included: no highlight of the list's own.
    painter->fillRect(option.rect, selected ? skin->selectedRow : skin->row);
    painter->setPen(*rowTextColour(name));
    painter->setFont(opt.font);
    const int margin = 3;
    QRect textRect = option.rect.adjusted(margin, 0, -margin, 0);
    // A row wider than the list (a long chapter name) ends where the list shows it.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
        textRect.setRight(qMin(textRect.right(), view->viewport()->width() - 1 - margin));
    const QString text = toolkit::shortenedToWidth(opt.text, opt.fontMetrics, textRect.width());
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->restore();
}

} // namespace contents
