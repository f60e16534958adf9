#include "widget/list_item/dictionary_item_delegate.h"

#include <QPainter>

#include "widget/list_item/dictionary_item_model.h"
#include "widget/list_item/dictionary_item_widget.h"

DictionaryItemDelegate::DictionaryItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void DictionaryItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    const DictionaryItemWidget item(
        index.row(), index.data(DictionaryItemModel::NameRole).toString(),
        index.data(DictionaryItemModel::DescriptionRole).toString(), fontSize_);
    item.paint(*painter, option.rect, screen_);
}

QSize DictionaryItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                       const QModelIndex&) const {
    return QSize(option.rect.width(), DictionaryItemWidget::itemHeight(screen_));
}
