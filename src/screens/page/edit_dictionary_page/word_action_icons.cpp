/*
 * Draws each button picture with QPainter on a transparent 48 by 48 pixmap and hands it back as a
 * QIcon. Each function makes a Canvas, strokes its shape in the given colour and ends with
 * Canvas::icon(). Coordinates are pixels of that square, with y growing downward. Shapes are
 * outlines unless a brush is set first.
 */
#include "page/edit_dictionary_page/word_action_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>
#include <numbers>

namespace {
// Larger than the size shown: at a 20 pixel icon size the 3.5 pen comes out at about 1.5 pixels
// (3.5 * 20 / 48).
constexpr int kSize = 48;

// A transparent canvas and a painter with a round pen of the colour.
struct Canvas {
    // Declared before the painter so that it is destroyed after it: a paint device must outlive
    // the painter active on it.
    QPixmap pixmap{kSize, kSize};
    QPainter painter;
    explicit Canvas(QColor colour) {
        pixmap.fill(Qt::transparent);
        painter.begin(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(colour, 3.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    // Ends the painting before the pixmap is copied into the icon, so this is the last call on a
    // Canvas; nothing can be drawn afterwards.
    QIcon icon() {
        painter.end();
        return QIcon(pixmap);
    }
};
}  // namespace

namespace WordActionIcons {

QIcon share(QColor colour) {
    Canvas c(colour);
    const QPointF a(34, 12), b(14, 24), d(34, 36);
    c.painter.drawLine(a, b);
    c.painter.drawLine(b, d);
    // Set after the lines, so the three discs are filled and cover the line ends.
    c.painter.setBrush(colour);
    for (const QPointF& p : {a, b, d}) {
        c.painter.drawEllipse(p, 5, 5);
    }
    return c.icon();
}

QIcon pencil(QColor colour) {
    Canvas c(colour);
    QPainterPath body;
    body.moveTo(12, 36);
    body.lineTo(31, 9);
    body.lineTo(39, 15);
    body.lineTo(20, 42);
    body.lineTo(11, 44);
    body.closeSubpath();
    c.painter.drawPath(body);
    // Runs parallel to the short upper edge and sets off the pencil's end.
    c.painter.drawLine(QPointF(27, 14), QPointF(35, 20));
    return c.icon();
}

QIcon save(QColor colour) {
    Canvas c(colour);
    c.painter.drawRoundedRect(QRectF(9, 9, 30, 30), 4, 4);
    c.painter.drawRect(QRectF(16, 9, 16, 9));    // shutter
    c.painter.drawRect(QRectF(15, 26, 18, 13));  // label
    return c.icon();
}

QIcon send(QColor colour) {
    Canvas c(colour);
    // A paper plane pointing to the left: toward the end of a right-to-left row.
    QPainterPath plane;
    plane.moveTo(8, 24);
    plane.lineTo(40, 9);
    plane.lineTo(33, 24);
    plane.lineTo(40, 39);
    plane.closeSubpath();
    c.painter.drawPath(plane);
    c.painter.drawLine(QPointF(8, 24), QPointF(33, 24));
    return c.icon();
}

QIcon star(QColor colour, bool filled) {
    Canvas c(colour);
    QPainterPath star;
    const QPointF centre(24, 25.5);
    // Ten corners, 36 degrees apart, alternate between the outer radius 17.5 and the inner 7.5.
    // The start angle of -90 degrees points up: i = 0 gives (24, 8), the top tip, and i = 1 gives
    // about (28.4, 19.4), the first notch.
    for (int i = 0; i < 10; ++i) {
        const double radius = (i % 2 == 0) ? 17.5 : 7.5;
        const double angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const QPointF point = centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
        if (i == 0) {
            star.moveTo(point);
        } else {
            star.lineTo(point);
        }
    }
    star.closeSubpath();
    if (filled) {
        c.painter.setBrush(colour);
    }
    c.painter.drawPath(star);
    return c.icon();
}

}  // namespace WordActionIcons
