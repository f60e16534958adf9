/*
 * Shows a short message as a bar laid over its parent window, which must not be null. place()
 * works out both the bar's rectangle and the font size, and runs again on a window resize and on
 * each drag step. The toast removes itself through dismiss(), either when its time is up or after
 * a long enough sideways swipe.
 */
#include "widget/toasts/toast_widget.h"

#include <QEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include "shell/theme.h"

namespace {
constexpr int kPadding = 12;
constexpr int kRadius = 12;
constexpr int kMinimumPixelSize = 8;
}  // namespace

ToastWidget::ToastWidget(QWidget* window, const QString& text, QColor background)
    : QWidget(window), text_(text), background_(background) {
    setAttribute(Qt::WA_TranslucentBackground);
    setLayoutDirection(Qt::RightToLeft);
    window->installEventFilter(this);
    place();
    QTimer::singleShot(kShowMs, this, &ToastWidget::dismiss);
}

void ToastWidget::dismiss() {
    hide();
    // Deferred, because a swipe calls this from inside the widget's own event handler.
    deleteLater();
}

void ToastWidget::place() {
    QWidget* window = parentWidget();
    const int width = std::max(0, window->width() - 2 * kSideMargin);
    const int height = kTextHeight + 2 * kPadding / 2;
    // The bottom edge stays at kBottomFromTop, whatever the height; a drag shifts x alone.
    setGeometry(kSideMargin + dragX_, kBottomFromTop - height, width, height);

    // One line, scaled down until it fits the bar.
    const int room = width - 2 * kPadding;
    pixelSize_ = 14;
    // Tries 14 down to 9 and settles on 8 without measuring. The font must match the one in
    // paintEvent, or the measured width would not hold.
    while (pixelSize_ > kMinimumPixelSize) {
        QFont f = Theme::font(Theme::kIranSans, pixelSize_, QFont::Bold);
        if (QFontMetrics(f).horizontalAdvance(text_) <= room) {
            break;
        }
        --pixelSize_;
    }
    raise();
}

bool ToastWidget::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        place();
    }
    return QWidget::eventFilter(watched, event);
}

void ToastWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    p.fillPath(path, background_);
    p.setPen(Qt::white);
    p.setFont(Theme::font(Theme::kIranSans, pixelSize_, QFont::Bold));
    const QRect textRect = rect().adjusted(kPadding, 0, -kPadding, 0);
    p.drawText(textRect, Qt::AlignCenter | Qt::TextSingleLine, text_);
}

void ToastWidget::mousePressEvent(QMouseEvent* event) {
    pressed_ = true;
    pressAt_ = event->globalPosition().toPoint();
}

void ToastWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!pressed_) {
        return;
    }
    // Global positions are used because the bar moves under the pointer, which would shift local
    // ones. Pressed at x 300 and now at 340, the bar stands 40 to the right.
    dragX_ = event->globalPosition().toPoint().x() - pressAt_.x();
    place();
}

void ToastWidget::mouseReleaseEvent(QMouseEvent* event) {
    pressed_ = false;
    const int moved = event->globalPosition().toPoint().x() - pressAt_.x();
    // Either direction counts; a shorter drag springs back to the resting place.
    if (std::abs(moved) >= kSwipeDistance) {
        dismiss();
        return;
    }
    dragX_ = 0;
    place();
}
