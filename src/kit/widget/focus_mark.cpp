/*
 * Shows keyboard focus as a ring drawn by a child widget on top of a control, and offers helpers
 * for activation keys and Tab order. attach() creates or restyles the ring; after that the ring
 * watches the control and its area through eventFilter(), and focus, size, show and new-child
 * events lead to follow(), which fits, shows and raises it. The key and Tab-order helpers are
 * static and need no ring.
 */
#include "widget/focus_mark.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

namespace {
constexpr qreal kRing = 2.5;
constexpr qreal kInset = 1.5;

QPainterPath ringPath(const QRectF& area, FocusMark::Shape shape, qreal radius) {
    QPainterPath path;
    if (shape == FocusMark::Shape::Round) {
        path.addEllipse(area);
    } else {
        // Held to half the shorter side: radius 20 on an area of 60 by 24 becomes 12, which makes
        // the ends half circles.
        const qreal r = std::min({radius, area.width() / 2, area.height() / 2});
        path.addRoundedRect(area, r, r);
    }
    return path;
}
}  // namespace

// The ring is a child of the area, so it moves, hides and is deleted with it.
FocusMark::FocusMark(QWidget* control, QWidget* area, QColor colour, Shape shape, qreal radius)
    : QWidget(area),
      control_(control),
      area_(area),
      colour_(colour),
      shape_(shape),
      radius_(radius) {
    setObjectName(QStringLiteral("focusMark"));
    // The ring lies on top of the control and would otherwise take the clicks meant for it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    control->installEventFilter(this);
    if (area != control) {
        area->installEventFilter(this);
    }
    // The control may have the focus already, in which case no FocusIn would come to show the
    // ring.
    follow();
}

FocusMark* FocusMark::attach(QWidget* control, QColor colour, Shape shape, qreal radius,
                             QWidget* area) {
    // A second call replaces colour, shape and radius; the area stays the one given first.
    if (FocusMark* mark = of(control)) {
        mark->colour_ = colour;
        mark->shape_ = shape;
        mark->radius_ = radius;
        mark->update();
        return mark;
    }
    return new FocusMark(control, area ? area : control, colour, shape, radius);
}

FocusMark* FocusMark::of(const QWidget* control) {
    if (!control) {
        return nullptr;
    }
    // The search goes through all descendants, so it also meets rings of controls nested inside
    // this one; comparing control_ sorts those out. A ring is found only if its area is the
    // control or lies inside it.
    for (FocusMark* mark : control->findChildren<FocusMark*>()) {
        if (mark->control_ == control) {
            return mark;
        }
    }
    return nullptr;
}

bool FocusMark::isActivationKey(const QKeyEvent* event) {
    // The keypad's Enter carries KeypadModifier, so that bit is dropped along with Shift:
    // Shift+Space counts, Ctrl+Enter does not.
    const Qt::KeyboardModifiers mods =
        event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (mods != Qt::NoModifier) {
        return false;
    }
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
           event->key() == Qt::Key_Space;
}

bool FocusMark::cycleWithin(QWidget* layer, bool next) {
    const auto reachable = [layer](QWidget* w) {
        // A widget that takes focus by click alone, as the drawer does, is no stop.
        return (w == layer || layer->isAncestorOf(w)) && w->isVisible() && w->isEnabled() &&
               (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus;
    };
    QList<QWidget*> stops;
    QWidget* w = layer;
    // Qt's focus chain is a ring through the whole window, so the walk comes back to the layer;
    // widgets outside it are passed over.
    do {
        if (reachable(w)) {
            stops.append(w);
        }
        w = w->nextInFocusChain();
    } while (w && w != layer);
    if (stops.isEmpty()) {
        return true;
    }
    const qsizetype at = stops.indexOf(QApplication::focusWidget());
    const qsizetype count = stops.size();
    // With 3 stops, forward from 2 gives (2 + 1) % 3 = 0 and back from 0 gives (0 + 2) % 3 = 2;
    // adding count - 1 avoids a negative remainder. When the focus is on none of the stops,
    // forward starts at the first and back at the last.
    const qsizetype to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    stops[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void FocusMark::placeAfterContents(QWidget* container, QWidget* control) {
    QWidget* last = nullptr;
    for (QWidget* w = container->nextInFocusChain(); w && w != container;
         w = w->nextInFocusChain()) {
        // The walk does not end at the first match, since contents added later can sit far from
        // the container in the chain; the last match wins.
        if (container->isAncestorOf(w) && w->focusPolicy() != Qt::NoFocus) {
            last = w;
        }
    }
    // A container with nothing focusable leaves the Tab order as it was.
    if (last) {
        QWidget::setTabOrder(last, control);
    }
}

void FocusMark::follow() {
    // Either pointer turns null when its widget is destroyed, and then there is nothing to follow.
    if (!control_ || !area_) {
        return;
    }
    setGeometry(area_->rect());
    const bool shown = control_->hasFocus();
    setVisible(shown);
    if (shown) {
        raise();
    }
}

bool FocusMark::eventFilter(QObject* watched, QEvent* event) {
    if (watched == control_ && event->type() == QEvent::KeyPress) {
        // Enter presses a marked button as Space does (a push button that is
        // a default for Enter already does so by itself).
        auto* button = qobject_cast<QAbstractButton*>(control_.data());
        auto* push = qobject_cast<QPushButton*>(button);
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Unlike in isActivationKey(), Shift is not dropped here, so Shift+Enter goes on to the
        // button unchanged.
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (button && enter && plain && !(push && (push->autoDefault() || push->isDefault()))) {
            button->click();
            // The key is used up here and does not travel on to the button or its parents.
            return true;
        }
    }
    if (watched == control_ || watched == area_) {
        switch (event->type()) {
            case QEvent::FocusIn:
            case QEvent::FocusOut:
            case QEvent::Resize:
            case QEvent::Show:
            // A child added later is stacked above the ring, so follow() has to raise a visible
            // ring again.
            case QEvent::ChildAdded:
                follow();
                break;
            default:
                break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusMark::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so half its width is added to the inset: the path runs 1.5 +
    // 1.25 = 2.75 from each edge and the bold line covers 1.5 to 4.
    const QRectF outer = QRectF(rect()).adjusted(kInset + kRing / 2, kInset + kRing / 2,
                                                 -kInset - kRing / 2, -kInset - kRing / 2);
    p.setPen(QPen(colour_, kRing));
    p.drawPath(ringPath(outer, shape_, radius_));
    // Lightness runs from 0 to 255: white gets the dark inner line, the green of onLight(), at 65,
    // the pale one.
    const QColor inner =
        colour_.lightness() > 128 ? QColor(0, 0, 0, 110) : QColor(255, 255, 255, 170);
    // 1.25 + 0.5 = 1.75 further in, the thin line is centred at 4.5 and covers 4 to 5, right
    // against the bold one. The radius shrinks by the same step, 8 to 6.25, which keeps the curves
    // parallel.
    const qreal step = kRing / 2 + 0.5;
    p.setPen(QPen(inner, 1));
    p.drawPath(ringPath(outer.adjusted(step, step, -step, -step), shape_,
                        std::max<qreal>(0, radius_ - step)));
}
