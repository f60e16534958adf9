/*
 * Draws each icon with antialiased strokes on a fresh transparent 48 × 48 pixmap, so the
 * coordinates below are pixels in that square.
 */
#include "widget/icons.h"

#include <QPainter>
#include <QPixmap>

namespace {
constexpr int kSize = 48;

QPixmap canvas() {
    QPixmap pixmap(kSize, kSize);
    // A new QPixmap holds undefined pixels; without this fill they could show behind the strokes.
    pixmap.fill(Qt::transparent);
    return pixmap;
}
}  // namespace

namespace Icons {

QIcon search(QColor colour) {
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 4.5, Qt::SolidLine, Qt::RoundCap));
    p.drawEllipse(QRectF(8, 8, 24, 24));
    // The ring has centre (20, 20) and radius 12, so its lower-right point is near (28.5, 28.5),
    // where the handle starts.
    p.drawLine(QPointF(29, 29), QPointF(40, 40));
    return QIcon(pixmap);
}

QIcon back(QColor colour) {
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 4.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(10, 24), QPointF(38, 24));
    p.drawLine(QPointF(38, 24), QPointF(26, 12));
    p.drawLine(QPointF(38, 24), QPointF(26, 36));
    return QIcon(pixmap);
}

QIcon menu(QColor colour) {
    QPixmap pixmap = canvas();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 4.5, Qt::SolidLine, Qt::RoundCap));
    for (const qreal y : {13.0, 24.0, 35.0}) {
        p.drawLine(QPointF(9, y), QPointF(39, y));
    }
    return QIcon(pixmap);
}

}  // namespace Icons
