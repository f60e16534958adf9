/*
 * Shows one built-in picture, cropped to fill a rounded card whose size is worked out from the
 * window's size.
 */
#include "widget/category_view/banner_card.h"

#include <QPainter>
#include <QPainterPath>

BannerCard::BannerCard(QWidget* parent)
    : QWidget(parent), picture_(QStringLiteral(":/images/image_slide_1.png")) {}

QSize BannerCard::sizeFor(QSize window) {
    // The two cases meet at 600, where 85 % is 510; a 400 wide window gives 340.
    const int width = window.width() > 600 ? 510 : static_cast<int>(0.85 * window.width());
    return {width, static_cast<int>(0.3 * window.height())};
}

void BannerCard::fitWindow(QSize window) {
    setFixedSize(sizeFor(window));
}

void BannerCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), 16, 16);
    p.setClipPath(card);
    if (picture_.isNull()) {
        p.fillRect(rect(), QColor(0xEE, 0xEE, 0xEE));
        return;
    }
    // Scaled to cover the card, with the excess cut off evenly by the clip: a 1000 × 500 picture
    // in a 510 × 240 card becomes 510 × 255.
    const QSize scaled = picture_.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
    p.drawPixmap(
        QRect(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled),
        picture_);
}
