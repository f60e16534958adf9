/*
 * Runs a guided tour as a layer over the whole window, dimming everything but one control at a
 * time and writing a sentence beside it. start() shows the layer, next() moves through the targets
 * that are on screen, and each way of ending goes through finish(), apart from destruction, which
 * the destructor reports itself. The hole, the sentence and the skip button's corner are computed
 * from index_ and the control's current place, so they are worked out again after a step or a
 * resize. ended_ makes sure the end action runs at most once.
 */
#include "widget/video_target_guide/tour_overlay.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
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
constexpr int kTextGap = 8;
constexpr int kSkipMarginX = 16;
constexpr int kSkipMarginY = 24;
constexpr qreal kHoleRadius = 12;

// textArea() measures with this font and paintEvent() draws with it; if the two differed, the
// measured height would not match the text.
QFont textFont() {
    return Theme::font(Theme::kIranSans, 16, QFont::Bold);
}
}  // namespace

bool TourTarget::isOnScreen() const {
    return control && control->isVisible() && control->width() > 0 && control->height() > 0 &&
           control->window()->isVisible();
}

// The parent is the screen's window, so the layer also covers what lies around the screen. The
// screen must therefore already be in its window when the tour is made.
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
    // Tab reaches the button, but a click on it does not take the focus from the overlay.
    skip_->setFocusPolicy(Qt::TabFocus);
    // Lets Enter press the focused button; otherwise the key would pass up to the overlay and
    // count as next().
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
        // Marked as ended before the call, so that nothing the action does can report a second
        // end.
        ended_ = true;
        const EndAction onEnd = std::move(onEnd_);
        onEnd(Outcome::abandoned);
    }
}

// A page can be visible and still lie under another one, so inside the navigator the top page must
// be the screen or contain it. A screen outside the navigator, or without one, only needs to be
// visible.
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

// Null when index_ points at no target, which lets the placing and painting code run without a
// current step.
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
    // Read before the overlay takes the focus, as afterwards this would be the overlay itself.
    // Focus in another window is not remembered.
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused->window() == window()) {
        focusBefore_ = focused;
    }
    place();
    show();
    raise();
    // From here an end counts as seen by the user, and keepFocus() and the watch for the screen
    // being hidden begin to act.
    shown_ = true;
    setFocus(Qt::OtherFocusReason);
    advanceTo(0);
}

void TourOverlay::place() {
    setGeometry(parentWidget()->rect());
    placeSkip();
}

void TourOverlay::placeSkip() {
    skip_->adjustSize();
    const int w = skip_->width();
    const int h = skip_->height();
    const int left = kSkipMarginX;
    // With a window of 400 by 800 and a button of 80 by 30, right is 304 and bottom is 746.
    const int right = width() - w - kSkipMarginX;
    const int top = kSkipMarginY;
    const int bottom = height() - h - kSkipMarginY;
    // At the bottom right, unless the highlight or its sentence lies there: then
    // in the first other corner that leaves both uncovered.
    const QPoint corners[] = {{right, bottom}, {left, bottom}, {right, top}, {left, top}};
    const QRectF shown = highlight();
    // The highlight grows by the gap so the button does not touch it; an empty one stays empty and
    // blocks no corner.
    const QRectF hole =
        shown.isEmpty() ? QRectF() : shown.adjusted(-kTextGap, -kTextGap, kTextGap, kTextGap);
    const QRectF text = currentTarget() ? textArea(shown) : QRectF();
    for (const QPoint& corner : corners) {
        const QRectF at(corner, QSizeF(w, h));
        if (!at.intersects(hole) && !at.intersects(text)) {
            skip_->move(corner);
            return;
        }
    }
    // When all four corners are taken, the button stays at the bottom right and covers part of the
    // step.
    skip_->move(corners[0]);
}

void TourOverlay::next() {
    advanceTo(index_ + 1);
}

// Visibility is checked at the moment of the step, so controls that came or went during the tour
// are respected. With three targets and the second hidden, next() goes from 0 to 2, and the
// following next() finishes the tour.
void TourOverlay::advanceTo(int from) {
    if (ended_) {
        return;
    }
    for (int i = from; i < static_cast<int>(targets_.size()); ++i) {
        if (targets_[i].isOnScreen()) {
            index_ = i;
            // Has to come after index_ is set, because the free corner depends on the new target.
            placeSkip();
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
    // Set first, so that keepFocus() lets the focus go below and a nested call to finish() returns
    // at once.
    ended_ = true;
    // The user hears of the end only through what they saw.
    if (!shown_ && (outcome == Outcome::finished || outcome == Outcome::skipped)) {
        // A skip() before start() is thus reported as notShown, while abandoned passes unchanged.
        outcome = Outcome::notShown;
    }
    // The keyboard goes back to where it was before the tour, or to its screen.
    if (hasFocus() || isAncestorOf(QApplication::focusWidget())) {
        // Done before hide(), since hiding makes Qt move the focus by itself and the test above
        // would no longer hold.
        if (focusBefore_ && focusBefore_->isVisible()) {
            focusBefore_->setFocus(Qt::OtherFocusReason);
        } else if (screen_ && screen_->isVisible()) {
            screen_->setFocus(Qt::OtherFocusReason);
        }
    }
    hide();
    // Deletion waits for the event loop because finish() may be running inside the overlay's own
    // key or mouse handler, or the skip button's click.
    deleteLater();
    if (onEnd_) {
        // The action runs last, with the layer hidden and the focus given back. It is moved to a
        // local and the member cleared, as a moved-from function is not certain to be empty.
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
    // Another window, such as a dialog, may hold the focus. Taking it back signals a focus change
    // again, but then now is this overlay and the call above returns.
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
    // The keypad flag is removed so that the keypad's Enter works like the main one. Shift, Ctrl
    // or Alt with a stepping key does nothing, while Escape ends the tour with or without them.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
        case Qt::Key_Escape:
        case Qt::Key_Back:
            skip();
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        // Left goes forward, in keeping with the right-to-left layout.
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
    return hole().area;
}

bool TourOverlay::highlightIsRound() const {
    return hole().round;
}

TourOverlay::Hole TourOverlay::hole() const {
    const TourTarget* target = currentTarget();
    if (!target || !target->control) {
        return {};
    }
    // place() lays the overlay exactly over its parent, so the parent's coordinates are also the
    // overlay's. mapTo() needs the control to be inside that same window.
    const QRectF control(
        QRect(target->control->mapTo(parentWidget(), QPoint(0, 0)), target->control->size()));
    const QRectF bounds(rect());
    if (target->shape == TourTarget::Shape::Circle) {
        // Round about the control's centre, and kept inside the window: near an
        // edge the circle shrinks, down to the control's own round face.
        const QPointF c = control.center();
        const qreal wanted = std::max(control.width(), control.height()) / 2 + kHolePadding;
        const qreal room = std::min({c.x() - bounds.left(), bounds.right() - c.x(),
                                     c.y() - bounds.top(), bounds.bottom() - c.y()});
        const qreal radius = std::min(wanted, room);
        // A 40 by 40 button wants radius 28. With its centre 24 from the edge it gets 24, and 48
        // still spans the button; at 18 the circle would span only 36, so the box is used.
        if (2 * radius >= std::max(control.width(), control.height())) {
            return {QRectF(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius), true};
        }
        // No room for a circle round it: the rounded box below fits.
    }
    const QRectF area = control.adjusted(-kHolePadding, -kHolePadding, kHolePadding, kHolePadding);
    return {area.intersected(bounds), false};
}

QRectF TourOverlay::textArea(const QRectF& hole) const {
    const TourTarget* target = currentTarget();
    const qreal w = width() - 2 * kTextMargin;
    // The height of a million leaves the text free to wrap at width w, so the result is its true
    // height.
    const qreal h = target ? QFontMetricsF(textFont())
                                 .boundingRect(QRectF(0, 0, w, 1e6),
                                               Qt::AlignHCenter | Qt::TextWordWrap, target->text)
                                 .height()
                           : 0;
    const QRectF below(kTextMargin, hole.bottom() + kTextGap, w, h);
    const QRectF above(kTextMargin, hole.top() - kTextGap - h, w, h);
    // In a window 600 high with a hole from 500 to 560 and text 48 high, below would end at 616
    // and does not fit, while above starts at 444 and does.
    const bool belowFits = below.bottom() <= height();
    const bool aboveFits = above.top() >= 0;
    // On the side asked for; on the other one when only that has room.
    if (target && target->align == TourTarget::ContentAlign::Above) {
        // When neither side has room the asked one is kept, and here it is pushed down to start at
        // 0 so the sentence's beginning stays in view.
        return aboveFits || !belowFits ? above.translated(0, std::max(0.0, -above.top())) : below;
    }
    return belowFits || !aboveFits ? below : above;
}

void TourOverlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const TourTarget* target = currentTarget();
    QPainterPath dim;
    dim.addRect(QRectF(rect()));
    const Hole shown = this->hole();
    const QRectF hole = shown.area;
    if (target && !hole.isEmpty()) {
        QPainterPath cut;
        if (shown.round) {
            cut.addEllipse(hole);
        } else {
            cut.addRoundedRect(hole, kHoleRadius, kHoleRadius);
        }
        // The hole is simply not painted, so the live page shows through it.
        dim = dim.subtracted(cut);
    }
    // An alpha of 204 out of 255 is 80 % black. Without a target the whole window is dimmed and no
    // text follows.
    p.fillPath(dim, QColor(0, 0, 0, 204));
    if (!target) {
        return;
    }
    p.setPen(Qt::white);
    p.setFont(textFont());
    QTextOption option(Qt::AlignHCenter | Qt::AlignTop);
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::WordWrap);
    const QRectF area = textArea(hole);
    p.drawText(area, target->text, option);
}

void TourOverlay::mouseReleaseEvent(QMouseEvent* event) {
    // A left click on the highlighted control also steps on: the overlay lies above it and takes
    // the click.
    if (event->button() == Qt::LeftButton) {
        next();
    }
}

bool TourOverlay::eventFilter(QObject* watched, QEvent* event) {
    // A resize while hidden needs nothing, as start() places the overlay anew.
    if (watched == parentWidget() && event->type() == QEvent::Resize && isVisible()) {
        place();
        update();
    }
    // Its screen covered by another page (not the window minimised): the
    // tour is left unfinished, to show another time.
    if (watched == screen_ && event->type() == QEvent::Hide && !event->spontaneous() && shown_) {
        finish(Outcome::abandoned);
    }
    // The filter only watches: the base class answers false, so both widgets still get their
    // events.
    return QWidget::eventFilter(watched, event);
}
