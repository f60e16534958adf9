/*
 * Paints a round button by hand and limits its clicks to the circle. The base class handles
 * pressing and clicking; it asks hitButton whether a point counts and paintEvent reads isDown for
 * the darker pressed colour.
 */
#include "page/list_suggestions_page/send_all_button.h"

#include <QPainter>
#include <QPainterPath>

#include "shell/theme.h"
#include "widget/focus_mark.h"

SendAllButton::SendAllButton(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("sendAllButton"));
    setAccessibleName(QStringLiteral("ارسال همه"));
    setFixedSize(kSize, kSize);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    FocusMark::attach(this, Qt::white, FocusMark::Shape::Round);
}

void SendAllButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 2 pixel inset leaves room for the shadow: the disc ends at 54 and its shadow, 1.5 lower,
    // at 55.5 of 56.
    const QRectF disc = QRectF(rect()).adjusted(2, 2, -2, -2);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawEllipse(disc.translated(0, 1.5));
    QColor green = QColor::fromRgba(Theme::kPrimary);
    painter.setBrush(isDown() ? green.darker(115) : green);
    painter.drawEllipse(disc);

    // A paper-plane pointing up and to the left (toward the reader's start,
    // right to left the plane flies forward).
    const QPointF c = disc.center();
    const qreal r = disc.width() * 0.26;
    QPainterPath plane;
    plane.moveTo(c.x() - r, c.y() - r * 0.15);
    plane.lineTo(c.x() + r, c.y() - r);
    plane.lineTo(c.x() + r * 0.35, c.y() + r);
    plane.lineTo(c.x() + r * 0.05, c.y() + r * 0.2);
    plane.closeSubpath();
    painter.setBrush(Qt::white);
    painter.drawPath(plane);
    // The green line from the inner notch to the tip splits the white shape into two wings.
    painter.setPen(QPen(green, 1.5));
    painter.drawLine(QPointF(c.x() + r * 0.05, c.y() + r * 0.2), QPointF(c.x() + r, c.y() - r));
}

// Compares squared distances, which saves a root: the corner (0, 0) gives 28² + 28² = 1568, above
// 28² = 784, so it misses.
bool SendAllButton::hitButton(const QPoint& pos) const {
    const QPointF d = QPointF(pos) - QRectF(rect()).center();
    return d.x() * d.x() + d.y() * d.y() <= (kSize / 2.0) * (kSize / 2.0);
}
