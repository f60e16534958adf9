#include "widget/list_item/dictionary_item_delegate.h"

#include <QPainter>
#include <QStyle>

#include "shell/theme.h"
#include "widget/focus_mark.h"
#include "widget/list_item/dictionary_item_model.h"
#include "widget/list_item/dictionary_item_widget.h"

DictionaryItemDelegate::DictionaryItemDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void DictionaryItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    if (const QString title = index.data(DictionaryItemModel::TitleRole).toString();
        !title.isEmpty()) {
        paintTitle(painter, option, title);
        return;
    }
    const DictionaryItemWidget item(index.data(DictionaryItemModel::PlaceRole).toInt(),
                                    index.data(DictionaryItemModel::NameRole).toString(),
                                    index.data(DictionaryItemModel::DescriptionRole).toString(),
                                    fontSize_,
                                    index.data(DictionaryItemModel::NoteRole).toString());
    item.paint(*painter, option.rect, screen_);
    if (option.state & QStyle::State_HasFocus) {
        // The row Enter opens, when the list has the keyboard: a ring just
        // inside the card's edge.
        const QRectF card =
            QRectF(DictionaryItemWidget::geometry(option.rect, screen_, fontSize_).card)
                .adjusted(1.5, 1.5, -1.5, -1.5);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(QPen(FocusMark::onLight(), 3));
        painter->drawRoundedRect(card, 15, 15);
        painter->restore();
    }
}

void DictionaryItemDelegate::paintTitle(QPainter* painter, const QStyleOptionViewItem& option,
                                        const QString& title) const {
    // A section's title row (as high as a word's: every row of the list is): the title at
    // the start of the cards' column, low in the row, above a thin white rule, so that it
    // heads the words below it.
    const QRect card = DictionaryItemWidget::geometry(option.rect, screen_, fontSize_).card;
    const QFont font = Theme::font(Theme::kIranSans, fontSize_ + 1, QFont::Bold);
    const int lineHeight = QFontMetrics(font).height();
    const QRect text(card.left() + 8, card.bottom() - lineHeight - 10, card.width() - 16,
                     lineHeight);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::white);
    painter->setFont(font);
    painter->drawText(text, Qt::AlignAbsolute | Qt::AlignRight | Qt::AlignVCenter, title);
    painter->fillRect(QRect(card.left() + 8, card.bottom() - 4, card.width() - 16, 2),
                      QColor(255, 255, 255, 150));
    painter->restore();
}

QSize DictionaryItemDelegate::sizeHint(const QStyleOptionViewItem& option,
                                       const QModelIndex&) const {
    return QSize(option.rect.width(), DictionaryItemWidget::itemHeight(screen_, fontSize_));
}
