/*
 * Paints a white card over a soft shadow and fits one content widget to it. shadowMargins() ties
 * the parts together: the layout insets the content by it and card() subtracts it from the widget,
 * so both give the same rectangle.
 */
#include "widget/custom_container.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "widget/buttons/custom_button.h"

namespace {
CornerRadii cardRadii() {
    return {CustomContainer::kBigRadius, CustomContainer::kSmallRadius,
            CustomContainer::kSmallRadius, CustomContainer::kSmallRadius};
}
}  // namespace

CustomContainer::CustomContainer(QWidget* content, QWidget* parent)
    : QWidget(parent), content_(content) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(shadowMargins());
    if (content_) {
        layout->addWidget(content_);
    }
}

// Left 8, top 4, right 8, bottom 12: a container of 200 × 100 shows a card of 184 × 84 at (8, 4).
QMargins CustomContainer::shadowMargins() {
    return {kShadow, kShadow / 2, kShadow, kShadow + kShadow / 2};
}

QRectF CustomContainer::card() const {
    return QRectF(rect()).marginsRemoved(QMarginsF(shadowMargins()));
}

// A mask uses the content's own coordinates, so the card is shifted back by the content's
// position. It must be rebuilt at each new size.
void CustomContainer::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (content_) {
        const QPainterPath path = roundedPath(card().translated(-content_->pos()), cardRadii());
        content_->setMask(QRegion(path.toFillPolygon().toPolygon()));
    }
}

void CustomContainer::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF c = card();
    // Soft shadow: a few widening, fading copies of the shape below the card.
    for (int i = kShadow; i >= 1; --i) {
        // The largest copy, i = 8, reaches 4 to each side, 2 up and 8 down, which stays within the
        // margins. Overlap makes the shade darkest beside the card.
        QColor shade(0, 0, 0, 6);
        p.fillPath(roundedPath(c.adjusted(-i / 2.0, -i / 4.0, i / 2.0, i), cardRadii()), shade);
    }
    p.fillPath(roundedPath(c, cardRadii()), Qt::white);
}
