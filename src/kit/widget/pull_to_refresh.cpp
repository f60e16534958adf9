/*
 * Watches a scroll area through an event filter and turns a touch pull or a refresh key into one
 * refreshRequested signal. Both ways meet in trigger(), which raises refreshing_ and shows the
 * mark; further requests are ignored until the owner calls finished(). So the owner must call it
 * after a failed reload too.
 */
#include "widget/pull_to_refresh.h"

#include <QAbstractScrollArea>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QScrollBar>
#include <QShortcut>

#include "shell/theme.h"

namespace {
// A mouse event that a finger made (the system or Qt turned a touch into it).
bool fromTouch(const QMouseEvent* event) {
    const QPointingDevice* device = event->pointingDevice();
    // Either sign is enough: the event was synthesized, or its device is a touch screen. The
    // device pointer may be null.
    return event->source() != Qt::MouseEventNotSynthesized ||
           (device && device->type() == QInputDevice::DeviceType::TouchScreen);
}
}  // namespace

PullToRefresh::PullToRefresh(QAbstractScrollArea* area, QWidget* screen)
    : QObject(area), area_(area), mark_(new QLabel(QStringLiteral("…"), area)) {
    mark_->setAlignment(Qt::AlignCenter);
    mark_->setFixedSize(36, 36);
    mark_->setStyleSheet(QStringLiteral("background: white; border-radius: 18px; color: %1;"
                                        "font-weight: bold; font-size: 18px;")
                             .arg(QColor::fromRgba(Theme::kPrimaryDark).name()));
    mark_->hide();
    area->installEventFilter(this);
    // Mouse events arrive at the viewport, while the area's own resize moves the mark; hence both
    // are filtered.
    area->viewport()->installEventFilter(this);
    QWidget* scope = screen ? screen : area;
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_F5), QKeySequence(Qt::ControlModifier | Qt::Key_R)}) {
        auto* shortcut = new QShortcut(keys, scope);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(shortcut, &QShortcut::activated, this, &PullToRefresh::trigger);
    }
}

void PullToRefresh::finished() {
    refreshing_ = false;
    mark_->hide();
}

void PullToRefresh::trigger() {
    if (refreshing_) {
        return;
    }
    refreshing_ = true;
    placeMark();
    mark_->show();
    mark_->raise();
    // Emitted last, so that an owner that calls finished() straight from its slot leaves the flag
    // down and the mark hidden.
    Q_EMIT refreshRequested();
}

bool PullToRefresh::atTop() const {
    return area_ && area_->verticalScrollBar()->value() == area_->verticalScrollBar()->minimum();
}

void PullToRefresh::placeMark() {
    if (area_) {
        mark_->move((area_->width() - mark_->width()) / 2, 8);
    }
}

bool PullToRefresh::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // pressY_ stays -1, meaning no pull, unless a finger lands while the list is at its
            // top; a mouse drag or a press further down never starts one.
            if (watched == area_->viewport() && fromTouch(mouse) && atTop()) {
                pressY_ = mouse->position().toPoint().y();
            }
            break;
        }
        case QEvent::MouseMove:
            if (pressY_ >= 0) {
                const int y = static_cast<QMouseEvent*>(event)->position().toPoint().y();
                if (y - pressY_ >= kThreshold) {
                    // Ends the pull before triggering, so one drag asks once: pressed at y 100, it
                    // fires at 180 and not again until a new press.
                    pressY_ = -1;
                    trigger();
                }
            }
            break;
        case QEvent::MouseButtonRelease:
            pressY_ = -1;
            break;
        case QEvent::Resize:
            placeMark();
            break;
        default:
            break;
    }
    // The events are not consumed, so the list goes on handling them itself.
    return QObject::eventFilter(watched, event);
}
