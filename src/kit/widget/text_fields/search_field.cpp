/*
 * Draws a hint over an empty line edit in a font separate from the field's, which is why the hint
 * is painted here instead of being set as the placeholder text. setHint stores text and font;
 * paintEvent uses them.
 */
#include "widget/text_fields/search_field.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

SearchField::SearchField(QWidget* parent) : QLineEdit(parent) {}

void SearchField::setHint(const QString& hint, const QFont& font) {
    hint_ = hint;
    hintFont_ = font;
    setAccessibleDescription(hint);
    update();
}

void SearchField::paintEvent(QPaintEvent* event) {
    // The base paints first, since its background would otherwise cover the hint.
    QLineEdit::paintEvent(event);
    if (!text().isEmpty() || hint_.isEmpty()) {
        return;
    }
    QStyleOptionFrame option;
    initStyleOption(&option);
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    // Leave room for the picture at the leading edge.
    if (!actions().isEmpty()) {
        // A 40 high field with an action keeps 36 free, at the right in a right-to-left layout and
        // at the left otherwise.
        const int room = height() - 4;
        area = layoutDirection() == Qt::RightToLeft ? area.adjusted(0, 0, -room, 0)
                                                    : area.adjusted(room, 0, 0, 0);
    }
    QPainter p(this);
    p.setFont(hintFont_);
    p.setPen(QColor(0x9E, 0x9E, 0x9E));
    p.drawText(area.adjusted(4, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeading | Qt::TextSingleLine,
               QFontMetrics(hintFont_).elidedText(hint_, Qt::ElideRight, area.width()));
}
