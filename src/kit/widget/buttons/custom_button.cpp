/*
 * Paints a gradient box around a content widget and reports taps. A mouse press starts the ripple
 * under the pointer, and the tap follows on release inside the box; keys and assistive tools go
 * through press(), which does both at once. The corner radii shape the fill, the ripple's clip and
 * the focus mark, so a change of radii must renew the mark as well as repaint.
 */
#include "widget/buttons/custom_button.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "shell/accessible.h"
#include "shell/theme.h"
#include "widget/buttons/ripple.h"
#include "widget/focus_mark.h"

QPainterPath roundedPath(const QRectF& r, const CornerRadii& c) {
    QPainterPath p;
    // No radius may exceed half the shorter side, or neighbouring arcs would overlap: in a box of
    // 200 by 40, a radius of 25 becomes 20 and the ends turn into half circles.
    auto clampR = [&r](qreal v) { return std::min({v, r.width() / 2, r.height() / 2}); };
    const qreal tl = clampR(c.topLeft), tr = clampR(c.topRight), br = clampR(c.bottomRight),
                bl = clampR(c.bottomLeft);
    p.moveTo(r.left() + tl, r.top());
    p.lineTo(r.right() - tr, r.top());
    // Angles count anticlockwise from three o'clock, so starting at 90 and sweeping -90 runs
    // clockwise from the top edge to the right one. The other corners continue the same way round.
    p.arcTo(QRectF(r.right() - 2 * tr, r.top(), 2 * tr, 2 * tr), 90, -90);
    p.lineTo(r.right(), r.bottom() - br);
    p.arcTo(QRectF(r.right() - 2 * br, r.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    p.lineTo(r.left() + bl, r.bottom());
    p.arcTo(QRectF(r.left(), r.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    p.lineTo(r.left(), r.top() + tl);
    p.arcTo(QRectF(r.left(), r.top(), 2 * tl, 2 * tl), 180, -90);
    p.closeSubpath();
    return p;
}

CustomButton::CustomButton(QWidget* content, int height, QWidget* parent)
    : QWidget(parent),
      content_(content),
      height_(height),
      from_(QColor::fromRgba(Theme::kPrimaryDark)),
      to_(QColor::fromRgba(Theme::kPrimary)),
      ripple_(new Ripple(this, QColor::fromRgba(Theme::kInkSplash))) {
    Accessible::describe(this, QAccessible::Button, [this]() { press(); });
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_Hover);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 0, 8, 0);
    if (content_) {
        // Presses fall through to the button, whatever kind of widget the content is.
        content_->setAttribute(Qt::WA_TransparentForMouseEvents);
        layout->addWidget(content_, 0, Qt::AlignCenter);
        // Named after the text it shows, unless its owner names it otherwise.
        auto* label = qobject_cast<QLabel*>(content_);
        // Stops replacing once a label with text is found: for the texts "", "Save" and "New" the
        // name becomes "Save". A content that is itself a label with text wins over its inner
        // ones.
        for (QLabel* inner : content_->findChildren<QLabel*>()) {
            if (!label || label->text().isEmpty()) {
                label = inner;
            }
        }
        if (label && !label->text().isEmpty()) {
            setAccessibleName(label->text());
        }
    }
    markFocus();
}

void CustomButton::setGradient(QColor from, QColor to) {
    from_ = from;
    to_ = to;
    update();
}

void CustomButton::setRadii(CornerRadii radii) {
    radii_ = radii;
    markFocus();
    update();
}

QSize CustomButton::sizeHint() const {
    return {200, height_};
}

void CustomButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = roundedPath(QRectF(rect()), radii_);
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0, from_);
    g.setColorAt(1, to_);
    p.fillPath(path, g);
    ripple_->paint(p, path);
}

void CustomButton::markFocus() {
    // A dark ring at the button's edge: it stands out on the gradient, on a
    // white button and on the white cards the buttons stand on.
    const qreal radius =
        std::max({radii_.topLeft, radii_.topRight, radii_.bottomLeft, radii_.bottomRight});
    // The mark takes a single radius, so the largest corner decides: 25 for corners of 25, 25, 0
    // and 0.
    FocusMark::attach(this, FocusMark::onLight(), FocusMark::Shape::Rounded, radius);
}

void CustomButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        ripple_->start(event->position());
    }
}

void CustomButton::mouseReleaseEvent(QMouseEvent* event) {
    // The press ends wherever the button is released, so dragging off the box cancels the tap.
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (wasPressed && event->button() == Qt::LeftButton && rect().contains(event->pos())) {
        Q_EMIT tapped();
    }
}

void CustomButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
        event->key() == Qt::Key_Space) {
        press();
        return;
    }
    // QWidget ignores keys it does not use, which lets Escape travel up to the parents.
    QWidget::keyPressEvent(event);
}

void CustomButton::press() {
    ripple_->start(QPointF(rect().center()));
    Q_EMIT tapped();
}
