/*
 * Paints a row of a word list by handing the model's name, description and note to a short-lived
 * DictionaryItemWidget, then rings the row that has focus. Painting and row height both work from
 * the same screen_.
 */
#include "widget/list_item/dictionary_item_delegate.h"

#include <QPainter>
#include <QStyle>

#include "widget/focus_mark.h"
#include "widget/list_item/dictionary_item_model.h"
#include "widget/list_item/dictionary_item_widget.h"

DictionaryItemDelegate::DictionaryItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void DictionaryItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    const DictionaryItemWidget item(
        index.row(), index.data(DictionaryItemModel::NameRole).toString(),
        index.data(DictionaryItemModel::DescriptionRole).toString(), fontSize_,
        index.data(DictionaryItemModel::NoteRole).toString());
    item.paint(*painter, option.rect, screen_);
    if (option.state & QStyle::State_HasFocus) {
        // The row Enter opens, when the list has the keyboard: a ring just
        // inside the card's edge.
        const QRectF card =
            QRectF(DictionaryItemWidget::geometry(option.rect, screen_, fontSize_).card)
                .adjusted(1.5, 1.5, -1.5, -1.5);
        // The 3-wide pen is centred on its path, so the 1.5 inset puts the ring's outer side on
        // the card's edge. The painter serves other rows too, so its state is put back afterwards.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(FocusMark::onLight(), 3));
        painter->drawRoundedRect(card, 15, 15);
        painter->restore();
    }
}

QSize DictionaryItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                       const QModelIndex&) const {
    // The height depends on screen_ alone, not on the row's text.
    return QSize(option.rect.width(), DictionaryItemWidget::itemHeight(screen_));
}
