/*
 * Paints a small text button whose colours swap while it is held, and reports taps. The mouse
 * handlers keep pressed_ and repaint on each change, and paintEvent() picks the look from it. Keys
 * and assistive tools emit tapped directly, without passing through the held look.
 */
#include "widget/buttons/custom_text_button.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "shell/accessible.h"
#include "shell/theme.h"
#include "utils/small_device.h"
#include "widget/focus_mark.h"

CustomTextButton::CustomTextButton(const QString& label, QWidget* parent)
    : QWidget(parent), label_(label) {
    Accessible::describe(this, QAccessible::Button, [this]() { Q_EMIT tapped(); });
    setFixedSize(65, 40);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(label);
    setFocusPolicy(Qt::TabFocus);
    FocusMark::attach(this, FocusMark::onLight(), FocusMark::Shape::Rounded, 20);
}

void CustomTextButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0, QColor::fromRgba(Theme::kPrimaryDark));
    g.setColorAt(1, QColor::fromRgba(Theme::kPrimary));
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 25, 25);
    // Chosen on each paint, so the text follows the window's width without a resize handler.
    const int size = Utils::isSmallDevice(window()->width()) ? 14 : 16;
    const QFont font = Theme::font(Theme::kIranSans, size, QFont::Bold);
    if (pressed_) {
        p.fillPath(shape, g);
        p.setPen(Qt::white);
        p.setFont(font);
        p.drawText(rect(), Qt::AlignCenter, label_);
        return;
    }
    // The label itself is painted with the gradient.
    QPainterPath text;
    const QFontMetricsF metrics(font);
    const qreal x = (width() - metrics.horizontalAdvance(label_)) / 2;
    // addText() wants the baseline, not the top. With height 40, ascent 15 and descent 5 it lies
    // at 25, so the text spans 10 to 30 and is centred.
    const qreal y = (height() + metrics.ascent() - metrics.descent()) / 2;
    text.addText(QPointF(x, y), font, label_);
    p.fillPath(text, g);
}

void CustomTextButton::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        update();
    }
}

void CustomTextButton::mouseReleaseEvent(QMouseEvent* event) {
    const bool was = pressed_;
    pressed_ = false;
    update();
    // Releasing outside the button restores the resting look without a tap.
    if (was && rect().contains(event->pos())) {
        Q_EMIT tapped();
    }
}

void CustomTextButton::keyPressEvent(QKeyEvent* event) {
    if (FocusMark::isActivationKey(event)) {
        event->accept();
        Q_EMIT tapped();
        return;
    }
    QWidget::keyPressEvent(event);
}
