/*
 * Paints a 20 × 20 pencil from three filled shapes that lets mouse events through to what lies
 * under it.
 */
#include "page/login/ui/pencil_icon.h"

#include <QPainter>
#include <QPainterPath>

#include "shell/theme.h"

PencilIcon::PencilIcon(QWidget* parent) : QWidget(parent) {
    setFixedSize(20, 20);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PencilIcon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A pencil lying from the lower left to the upper right.
    p.translate(10, 10);
    // The shapes are laid out along the x axis around the centre; y grows downwards, so -45 lifts
    // the right end. The tip at (-9, 0) lands near (3.6, 16.4).
    p.rotate(-45);
    const QColor ink = QColor::fromRgba(Theme::kPrimaryDark);
    QPainterPath body;
    body.addRoundedRect(QRectF(-5, -2.5, 11, 5), 1, 1);
    p.fillPath(body, ink);
    QPainterPath tip;
    tip.moveTo(-5, -2.5);
    tip.lineTo(-9, 0);
    tip.lineTo(-5, 2.5);
    tip.closeSubpath();
    p.fillPath(tip, QColor::fromRgba(Theme::kPrimary));
    p.fillRect(QRectF(7, -2.5, 2, 5), QColor::fromRgba(Theme::kText));
}
