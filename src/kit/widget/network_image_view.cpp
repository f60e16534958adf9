/*
 * Shows a picture that arrives later through a callback, painting a placeholder as long as pixmap_
 * is null. The setters store their value and ask for a repaint, and paintEvent() works from that
 * state alone. Without a veil the picture goes straight to the widget; with one it is first
 * composed in a separate transparent image.
 */
#include "widget/network_image_view.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include "platform/network_image_cache.h"

NetworkImageView::NetworkImageView(NetworkImageCache& cache, QWidget* parent)
    : QWidget(parent), cache_(cache) {}

void NetworkImageView::setAddress(const QString& address) {
    address_ = address;
    pixmap_ = QPixmap();
    update();
    if (address.isEmpty()) {
        return;
    }
    // The address is captured by value to tell late answers apart: if A is set and then B, A's
    // answer no longer equals address_ and is dropped. Setting an empty address drops pending
    // answers in the same way.
    cache_.load(address, this, [this, address](const QPixmap& pixmap) {
        if (address == address_) {
            pixmap_ = pixmap;
            update();
        }
    });
}

void NetworkImageView::setFit(Fit fit) {
    fit_ = fit;
    update();
}

void NetworkImageView::setRadius(qreal radius) {
    radius_ = radius;
    update();
}

void NetworkImageView::setVeil(const QRectF& area, QColor colour) {
    veil_ = area;
    veilColour_ = colour;
    update();
}

void NetworkImageView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (veil_.isEmpty()) {
        paintPicture(p);
        return;
    }
    // The veil darkens the picture's own pixels only: where the picture is
    // see-through, what lies under the view shows as it is.
    const qreal ratio = devicePixelRatioF();
    // The layer is sized in device pixels to stay sharp: a view of 200 by 100 at ratio 1.5 gets
    // 300 by 150. Setting the ratio lets the painting below keep using the view's own coordinates.
    QImage layer((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(ratio);
    layer.fill(Qt::transparent);
    {
        QPainter lp(&layer);
        paintPicture(lp);
        // Removes the rounded clip that paintPicture() leaves set. SourceAtop keeps the layer's
        // alpha, so the veil still ends at the rounded corners.
        lp.setClipping(false);
        lp.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        lp.fillRect(veil_, veilColour_);
    }
    p.drawImage(QPointF(0, 0), layer);
}

void NetworkImageView::paintPicture(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), radius_, radius_);
    p.setClipPath(clip);
    if (pixmap_.isNull()) {
        // Placeholder: a soft grey box with a small picture mark.
        p.fillRect(rect(), QColor(0xEE, 0xEE, 0xEE));
        // In a view of 300 by 200, s is 60 and the mark is 60 by 48 at (120, 70).
        const qreal s = std::min(width(), height()) * 0.3;
        const QRectF mark(width() / 2.0 - s / 2, height() / 2.0 - s / 2, s, s * 0.8);
        p.setPen(QPen(QColor(0xBD, 0xBD, 0xBD), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(mark, 3, 3);
        QPolygonF hill;
        hill << QPointF(mark.left() + 2, mark.bottom() - 2)
             << QPointF(mark.center().x() - s * 0.05, mark.center().y())
             << QPointF(mark.right() - 2, mark.bottom() - 2);
        p.drawPolyline(hill);
        return;
    }
    // A 400 by 200 picture in a 100 by 100 view becomes 200 by 100 at x -50 with Cover, the clip
    // cutting its sides, and 100 by 50 at y 25 with Contain, the strips above and below left
    // unpainted.
    const Qt::AspectRatioMode mode =
        fit_ == Fit::Cover ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio;
    const QSize scaled = pixmap_.size().scaled(size(), mode);
    const QRect target(QPoint((width() - scaled.width()) / 2, (height() - scaled.height()) / 2),
                       scaled);
    p.drawPixmap(target, pixmap_);
}
