/*
 * Watches a scroll area and its viewport through an event filter and turns a pull at the top into
 * one refreshRequested signal. Wheel steps add up in pull_, while a mouse drag is measured from
 * pressY_; both end in trigger(), as does F5. After that, further requests are ignored until the
 * owner calls finished().
 */
#include "widget/pull_to_refresh.h"

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "app/theme.h"

PullToRefresh::PullToRefresh(QAbstractScrollArea* area)
    : QObject(area), area_(area), mark_(new QLabel(QStringLiteral("…"), area)) {
    mark_->setAlignment(Qt::AlignCenter);
    mark_->setFixedSize(36, 36);
    mark_->setStyleSheet(QStringLiteral("background: white; border-radius: 18px; color: %1;"
                                        "font-weight: bold; font-size: 18px;")
                             .arg(QColor::fromRgba(Theme::kPrimaryDark).name()));
    mark_->hide();
    // Mouse and wheel events arrive at the viewport, while key presses go to the area itself, so
    // both are watched.
    area->installEventFilter(this);
    area->viewport()->installEventFilter(this);
}

void PullToRefresh::finished() {
    refreshing_ = false;
    mark_->hide();
}

void PullToRefresh::trigger() {
    if (refreshing_) {
        return;
    }
    // Set before the signal, so a slot that calls finished() straight away leaves the flag and
    // mark cleared.
    refreshing_ = true;
    placeMark();
    mark_->show();
    mark_->raise();
    Q_EMIT refreshRequested();
}

bool PullToRefresh::atTop() const {
    return area_ && area_->verticalScrollBar()->value() == area_->verticalScrollBar()->minimum();
}

void PullToRefresh::pulled(int distance) {
    pull_ += distance;
    if (pull_ >= kThreshold) {
        pull_ = 0;
        trigger();
    }
}

void PullToRefresh::placeMark() {
    if (area_) {
        mark_->move((area_->width() - mark_->width()) / 2, 8);
    }
}

bool PullToRefresh::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Wheel: {
            const auto* wheel = static_cast<QWheelEvent*>(event);
            // Without a pixel delta, the angle is scaled down: a step of 120 counts as 30, so the
            // third such event in a row makes 90 and passes the threshold of 80.
            const int up = wheel->pixelDelta().isNull() ? wheel->angleDelta().y() / 4
                                                        : wheel->pixelDelta().y();
            // The filter runs before the area scrolls, so the step that first brings the list to
            // the top does not count. Scrolling down, or away from the top, starts the sum again.
            if (up > 0 && atTop()) {
                pulled(up);
            } else {
                pull_ = 0;
            }
            break;
        }
        case QEvent::MouseButtonPress:
            if (watched == area_->viewport() && atTop()) {
                pressY_ = static_cast<QMouseEvent*>(event)->position().toPoint().y();
            }
            break;
        case QEvent::MouseMove:
            if (pressY_ >= 0) {
                const int y = static_cast<QMouseEvent*>(event)->position().toPoint().y();
                if (y - pressY_ >= kThreshold) {
                    // -1 means no drag is being followed; resetting it here lets one press trigger
                    // only once, however far it goes on.
                    pressY_ = -1;
                    trigger();
                }
            }
            break;
        case QEvent::MouseButtonRelease:
            pressY_ = -1;
            break;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_F5) {
                trigger();
                return true;
            }
            break;
        case QEvent::Resize:
            placeMark();
            break;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}
