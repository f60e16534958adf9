#include "widget/video_target_guide/tour_overlay.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTextOption>
#include <algorithm>

#include "shell/accessible.h"
#include "shell/navigator.h"
#include "shell/theme.h"
#include "widget/focus_mark.h"

namespace {
constexpr int kHolePadding = 8;
constexpr int kTextMargin = 24;
constexpr int kTextHeight = 140;
}  // namespace

bool TourTarget::isOnScreen() const {
    return control && control->isVisible() && control->width() > 0 && control->height() > 0 &&
           control->window()->isVisible();
}

TourOverlay::TourOverlay(QWidget* screen, std::vector<TourTarget> targets, EndAction onEnd)
    : QWidget(screen->window()),
      screen_(screen),
      targets_(std::move(targets)),
      onEnd_(std::move(onEnd)),
      skip_(new QPushButton(kSkipText, this)) {
    setObjectName(QStringLiteral("tourOverlay"));
    Accessible::markLayer(this);
    setLayoutDirection(Qt::RightToLeft);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("راهنما"));
    skip_->setFont(Theme::font(Theme::kIranSans, 12, QFont::Bold));
    skip_->setCursor(Qt::PointingHandCursor);
    skip_->setFocusPolicy(Qt::TabFocus);
    skip_->setAutoDefault(true);
    skip_->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: white; border: none;"
                                        " border-radius: 14px; padding: 6px 14px; }")
                             .arg(QColor::fromRgba(Theme::kPrimaryDark).name()));
    FocusMark::attach(skip_, FocusMark::onLight(), FocusMark::Shape::Rounded, 14);
    connect(skip_, &QPushButton::clicked, this, &TourOverlay::skip);
    parentWidget()->installEventFilter(this);
    screen->installEventFilter(this);
    connect(screen, &QObject::destroyed, this, [this]() { finish(Outcome::abandoned); });
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { keepFocus(now); });
    hide();
}

TourOverlay::~TourOverlay() {
    // Gone with its window before it ended: whoever waits for it hears so.
    if (!ended_ && onEnd_) {
        ended_ = true;
        const EndAction onEnd = std::move(onEnd_);
        onEnd(Outcome::abandoned);
    }
}

bool TourOverlay::isInFront(const QWidget* screen) {
    if (!screen || !screen->isVisible() || !screen->window()->isVisible()) {
        return false;
    }
    Navigator* navigator = Navigator::instance();
    if (!navigator || !navigator->isAncestorOf(screen)) {
        return true;
    }
    const QWidget* top = navigator->top();
    return top && (top == screen || top->isAncestorOf(screen));
}

const TourTarget* TourOverlay::currentTarget() const {
    return index_ >= 0 && index_ < static_cast<int>(targets_.size()) ? &targets_[index_] : nullptr;
}

void TourOverlay::start() {
    if (ended_) {
        return;
    }
    const bool anyOnScreen = std::any_of(targets_.begin(), targets_.end(),
                                         [](const TourTarget& t) { return t.isOnScreen(); });
    if (!isInFront(screen_) || !anyOnScreen) {
        finish(Outcome::notShown);
        return;
    }
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused->window() == window()) {
        focusBefore_ = focused;
    }
    place();
    show();
    raise();
    shown_ = true;
    setFocus(Qt::OtherFocusReason);
    advanceTo(0);
}

void TourOverlay::place() {
    setGeometry(parentWidget()->rect());
    skip_->adjustSize();
    skip_->move(width() - skip_->width() - 16, height() - skip_->height() - 24);
}

void TourOverlay::next() {
    advanceTo(index_ + 1);
}

void TourOverlay::advanceTo(int from) {
    if (ended_) {
        return;
    }
    for (int i = from; i < static_cast<int>(targets_.size()); ++i) {
        if (targets_[i].isOnScreen()) {
            index_ = i;
            update();
            return;
        }
    }
    finish(Outcome::finished);
}

void TourOverlay::skip() {
    finish(Outcome::skipped);
}

void TourOverlay::finish(Outcome outcome) {
    if (ended_) {
        return;
    }
    ended_ = true;
    // The user hears of the end only through what they saw.
    if (!shown_ && (outcome == Outcome::finished || outcome == Outcome::skipped)) {
        outcome = Outcome::notShown;
    }
    // The keyboard goes back to where it was before the tour, or to its screen.
    if (hasFocus() || isAncestorOf(QApplication::focusWidget())) {
        if (focusBefore_ && focusBefore_->isVisible()) {
            focusBefore_->setFocus(Qt::OtherFocusReason);
        } else if (screen_ && screen_->isVisible()) {
            screen_->setFocus(Qt::OtherFocusReason);
        }
    }
    hide();
    deleteLater();
    if (onEnd_) {
        const EndAction onEnd = std::move(onEnd_);
        onEnd_ = nullptr;
        onEnd(outcome);
    }
}

void TourOverlay::keepFocus(QWidget* now) {
    // Whatever the page under the tour does, the keyboard stays with the tour.
    if (!shown_ || ended_ || !isVisible() || !now || now == this || isAncestorOf(now)) {
        return;
    }
    if (now->window() == window()) {
        setFocus(Qt::OtherFocusReason);
    }
}

bool TourOverlay::focusNextPrevChild(bool next) {
    // Two stops: the overlay itself and the skip button.
    if (!isVisible()) {
        return QWidget::focusNextPrevChild(next);  // going away: the focus leaves too
    }
    return FocusMark::cycleWithin(this, next);
}

void TourOverlay::keyPressEvent(QKeyEvent* event) {
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Back:
            skip();
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Left:
            if (mods == Qt::NoModifier) {
                next();
            }
            break;
        default:
            break;
    }
    // No key goes on to the page under the tour.
    event->accept();
}

QRectF TourOverlay::highlight() const {
    const TourTarget* target = currentTarget();
    if (!target || !target->control) {
        return {};
    }
    const QRect r(target->control->mapTo(parentWidget(), QPoint(0, 0)), target->control->size());
    QRectF area = QRectF(r).adjusted(-kHolePadding, -kHolePadding, kHolePadding, kHolePadding);
    if (target->shape == TourTarget::Shape::Circle) {
        const qreal d = std::max(area.width(), area.height());
        area = QRectF(area.center().x() - d / 2, area.center().y() - d / 2, d, d);
    }
    return area;
}

QRectF TourOverlay::textArea(const QRectF& hole) const {
    const TourTarget* target = currentTarget();
    const qreal w = width() - 2 * kTextMargin;
    if (target && target->align == TourTarget::ContentAlign::Above) {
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
        place();
        update();
    }
    // Its screen covered by another page (not the window minimised): the
    // tour is left unfinished, to show another time.
    if (watched == screen_ && event->type() == QEvent::Hide && !event->spontaneous() && shown_) {
        finish(Outcome::abandoned);
    }
    return QWidget::eventFilter(watched, event);
}
