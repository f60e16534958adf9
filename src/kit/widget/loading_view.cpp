/*
 * Draws a turning three-quarter ring. The endless animation spin_ holds the angle; each change of
 * it asks for a repaint, and paintEvent reads the angle back.
 */
#include "widget/loading_view.h"

#include <QPainter>

LoadingView::LoadingView(QWidget* parent, QColor colour) : QWidget(parent), colour_(colour) {
    // Clicks pass through to whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setMinimumSize(kDiameter + 8, kDiameter + 8);
    spin_.setStartValue(0.0);
    spin_.setEndValue(360.0);
    spin_.setDuration(1200);
    spin_.setLoopCount(-1);
    connect(&spin_, &QVariantAnimation::valueChanged, this, [this]() { update(); });
}

void LoadingView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    spin_.start();
}

void LoadingView::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A hidden view needs no repaints, so the animation runs only between show and hide.
    spin_.stop();
}

void LoadingView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(QPointF(width() / 2.0 - kDiameter / 2.0, height() / 2.0 - kDiameter / 2.0),
                        QSizeF(kDiameter, kDiameter));
    QPen pen(colour_, 4, Qt::SolidLine, Qt::RoundCap);
    p.setPen(pen);
    const double angle = spin_.currentValue().toDouble();
    // drawArc counts sixteenths of a degree, counter-clockwise; the minus sign makes the ring turn
    // clockwise. At 90 degrees the start is -1440.
    p.drawArc(circle, static_cast<int>(-angle * 16), 270 * 16);
}
