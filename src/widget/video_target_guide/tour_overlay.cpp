/*
 * Runs a guided tour as a child widget laid over its window. start() covers the window and looks
 * for the first target on screen; each left click goes through next() to advanceTo(), which looks
 * further along the list. Painting reads the current target to cut the hole and place the text.
 * When no target is left, or on skip, finish() hides the overlay, schedules its deletion and runs
 * the end action.
 */
#include "widget/video_target_guide/tour_overlay.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTextOption>

#include "app/theme.h"

namespace {
constexpr int kHolePadding = 8;
constexpr int kTextMargin = 24;
constexpr int kTextHeight = 140;
}  // namespace

bool TourTarget::isOnScreen() const {
    return control && control->isVisible() && control->width() > 0 && control->height() > 0 &&
           control->window()->isVisible();
}

TourOverlay::TourOverlay(QWidget* window, std::vector<TourTarget> targets,
                         std::function<void()> onEnd)
    : QWidget(window),
      targets_(std::move(targets)),
      onEnd_(std::move(onEnd)),
      skip_(new QPushButton(kSkipText, this)) {
    setObjectName(QStringLiteral("tourOverlay"));
    setLayoutDirection(Qt::RightToLeft);
    skip_->setFont(Theme::font(Theme::kIranSans, 12, QFont::Bold));
    skip_->setCursor(Qt::PointingHandCursor);
    skip_->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: white; border: none;"
                                        " border-radius: 14px; padding: 6px 14px; }")
                             .arg(QColor::fromRgba(Theme::kPrimaryDark).name()));
    connect(skip_, &QPushButton::clicked, this, &TourOverlay::skip);
    // The filter lets the overlay follow the window's size, since child widgets are not resized
    // with their parent by themselves.
    window->installEventFilter(this);
    hide();
}

const TourTarget* TourOverlay::currentTarget() const {
    // Null before the first target is reached, as index_ starts at -1.
    return index_ >= 0 && index_ < static_cast<int>(targets_.size()) ? &targets_[index_] : nullptr;
}

void TourOverlay::start() {
    setGeometry(parentWidget()->rect());
    // The button needs its final size first, because its place is counted back from the bottom
    // right corner.
    skip_->adjustSize();
    skip_->move(width() - skip_->width() - 16, height() - skip_->height() - 24);
    show();
    raise();
    advanceTo(0);
}

void TourOverlay::next() {
    advanceTo(index_ + 1);
}

void TourOverlay::advanceTo(int from) {
    if (ended_) {
        return;
    }
    for (int i = from; i < static_cast<int>(targets_.size()); ++i) {
        // Visibility is tested when the target's turn comes, not at the start, so a control hidden
        // during the tour is passed over.
        if (targets_[i].isOnScreen()) {
            index_ = i;
            update();
            return;
        }
    }
    finish();
}

void TourOverlay::skip() {
    finish();
}

void TourOverlay::finish() {
    if (ended_) {
        return;
    }
    // Set before the end action runs, so a call to skip() or next() from inside it does nothing.
    ended_ = true;
    hide();
    // Deletion waits for the event loop, because this may be running inside the overlay's own
    // click handler and onEnd_ is still to be called.
    deleteLater();
    if (onEnd_) {
        onEnd_();
    }
}

QRectF TourOverlay::highlight() const {
    const TourTarget* target = currentTarget();
    if (!target || !target->control) {
        return {};
    }
    // The overlay covers the parent's whole rect, so parent coordinates serve as its own. mapTo
    // needs the control to be inside that parent.
    const QRect r(target->control->mapTo(parentWidget(), QPoint(0, 0)), target->control->size());
    QRectF area = QRectF(r).adjusted(-kHolePadding, -kHolePadding, kHolePadding, kHolePadding);
    if (target->shape == TourTarget::Shape::Circle) {
        // The circle takes the longer padded side: a 40 by 24 control pads to 56 by 40, giving a
        // circle 56 across around the same centre.
        const qreal d = std::max(area.width(), area.height());
        area = QRectF(area.center().x() - d / 2, area.center().y() - d / 2, d, d);
    }
    return area;
}

QRectF TourOverlay::textArea(const QRectF& hole) const {
    const TourTarget* target = currentTarget();
    const qreal w = width() - 2 * kTextMargin;
    if (target && target->align == TourTarget::ContentAlign::Above) {
        // A hole starting at 300 puts the text at 300 - 140 - 8 = 152; one starting at 100 would
        // give -48, so the text is held at 0.
        return QRectF(kTextMargin, std::max<qreal>(0, hole.top() - kTextHeight - 8), w,
                      kTextHeight);
    }
    return QRectF(kTextMargin, hole.bottom() + 8, w, kTextHeight);
}

void TourOverlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const TourTarget* target = currentTarget();
    QPainterPath dim;
    dim.addRect(QRectF(rect()));
    const QRectF hole = highlight();
    if (target && !hole.isEmpty()) {
        QPainterPath cut;
        if (target->shape == TourTarget::Shape::Circle) {
            cut.addEllipse(hole);
        } else {
            cut.addRoundedRect(hole, 12, 12);
        }
        dim = dim.subtracted(cut);
    }
    // Alpha 204 of 255 is 80 percent black; the cut-out part of the path stays unpainted, so the
    // control shows through.
    p.fillPath(dim, QColor(0, 0, 0, 204));
    if (!target) {
        return;
    }
    p.setPen(Qt::white);
    p.setFont(Theme::font(Theme::kIranSans, 16, QFont::Bold));
    QTextOption option(Qt::AlignHCenter | Qt::AlignTop);
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::WordWrap);
    const QRectF area = textArea(hole);
    p.drawText(area, target->text, option);
}

void TourOverlay::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        next();
    }
}

bool TourOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) {
        setGeometry(parentWidget()->rect());
        skip_->move(width() - skip_->width() - 16, height() - skip_->height() - 24);
        update();
    }
    return QWidget::eventFilter(watched, event);
}
