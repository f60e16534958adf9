/*
 * Builds the curved outline once as a path and uses it twice, to paint the header's gradient and
 * to mask the widget.
 */
#include "widget/curve_clipper.h"

#include <QLinearGradient>
#include <QPainter>

#include "shell/theme.h"

QPainterPath CurveClipper::path(QSizeF size) {
    const qreal w = size.width();
    const qreal h = size.height();
    QPainterPath p;
    p.moveTo(0, 0);
    p.lineTo(0, h - 50);
    // The curve reaches only halfway to its control point: with h = 200 it starts at 150 and is
    // lowest at 175.
    p.quadTo(QPointF(w / 2, h), QPointF(w, h - 50));
    p.lineTo(w, 0);
    p.closeSubpath();
    return p;
}

CurvedHeader::CurvedHeader(QWidget* parent) : QWidget(parent) {}

void CurvedHeader::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The mask cuts the children too, which painting alone would not, and must follow every new
    // size.
    setMask(QRegion(CurveClipper::path(size()).toFillPolygon().toPolygon()));
}

void CurvedHeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0, QColor::fromRgba(Theme::kPrimaryDark));
    g.setColorAt(1, QColor::fromRgba(Theme::kPrimary));
    p.fillPath(CurveClipper::path(size()), g);
}
