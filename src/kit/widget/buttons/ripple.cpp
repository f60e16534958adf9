/*
 * Runs a progress value from 0 to 1 and draws it as a growing, fading circle. Each step only asks
 * the owner to repaint; the circle appears when the owner's painting calls paint().
 */
#include "widget/buttons/ripple.h"

#include <QPainter>
#include <QWidget>
#include <cmath>

Ripple::Ripple(QWidget* owner, QColor colour) : QObject(owner), owner_(owner), colour_(colour) {
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    animation_.setDuration(kDurationMs);
    connect(&animation_, &QVariantAnimation::valueChanged, owner_, [this]() { owner_->update(); });
    // By now paint() draws nothing, so this last repaint wipes the final circle.
    connect(&animation_, &QVariantAnimation::finished, owner_, [this]() { owner_->update(); });
}

void Ripple::start(QPointF at) {
    centre_ = at;
    // start() does nothing on a running animation, so a second tap needs the stop to begin again
    // from 0.
    animation_.stop();
    animation_.start();
}

bool Ripple::isRunning() const {
    return animation_.state() == QAbstractAnimation::Running;
}

void Ripple::paint(QPainter& painter, const QPainterPath& clip) const {
    if (!isRunning()) {
        return;
    }
    const double t = animation_.currentValue().toDouble();
    const QRectF r = owner_->rect();
    // Distance to the farthest corner, so the full circle covers the owner: a tap at (20, 10) in
    // 100 × 40 gives hypot(80, 30), about 85.
    const double reach = std::hypot(std::max(centre_.x(), r.width() - centre_.x()),
                                    std::max(centre_.y(), r.height() - centre_.y()));
    QColor c = colour_;
    c.setAlphaF(colour_.alphaF() * (1.0 - 0.6 * t));
    painter.save();
    painter.setClipPath(clip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(c);
    painter.drawEllipse(centre_, reach * t, reach * t);
    painter.restore();
}
