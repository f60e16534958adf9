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
    // The disc is nearly the colour of the page's gradient behind it: a soft dark
    // shadow and a white ring set it apart.
    const QRectF ring = QRectF(rect()).adjusted(kShadow, kShadow / 2.0, -kShadow, -kShadow * 1.5);
    painter.setPen(Qt::NoPen);
    for (int i = kShadow; i >= 1; --i) {
        painter.setBrush(QColor(0, 0, 0, 14));
        painter.drawEllipse(ring.adjusted(-i / 2.0, -i / 4.0, i / 2.0, i));
    }
    painter.setBrush(Qt::white);
    painter.drawEllipse(ring);
    const QRectF disc = ring.adjusted(kRing, kRing, -kRing, -kRing);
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
    painter.setPen(QPen(green, 1.5));
    painter.drawLine(QPointF(c.x() + r * 0.05, c.y() + r * 0.2), QPointF(c.x() + r, c.y() - r));
}

// Compares squared distances, which saves a root: the corner (0, 0) gives 28² + 28² = 1568, above
// 28² = 784, so it misses.
bool SendAllButton::hitButton(const QPoint& pos) const {
    const QPointF d = QPointF(pos) - QRectF(rect()).center();
    return d.x() * d.x() + d.y() * d.y() <= (kSize / 2.0) * (kSize / 2.0);
}
