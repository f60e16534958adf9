#include "shell/accessible_interfaces.h"

#include <QEvent>
#include <QMenu>
#include <QWidget>

#include "shell/accessible.h"

namespace {

// What lies under a layer says it is hidden and can take no focus.
void hideIfCovered(const QWidget* widget, QAccessible::State& state) {
    if (Accessible::isCovered(widget)) {
        state.invisible = true;
        state.focusable = false;
        state.focused = false;
    }
}

}  // namespace

AccessibleTraits::AccessibleTraits(QWidget* control) : QObject(control) {
    setObjectName(QStringLiteral("accessibleTraits"));
    connect(control, &QObject::destroyed, this, [this]() { going = true; });
}

AccessibleTraits* AccessibleTraits::of(const QObject* widget) {
    auto* traits = widget
                       ? widget->findChild<AccessibleTraits*>(QString(), Qt::FindDirectChildrenOnly)
                       : nullptr;
    return traits && !traits->going ? traits : nullptr;
}

bool AccessibleTraits::eventFilter(QObject* watched, QEvent* event) {
    if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && watched == parent() &&
        QAccessible::isActive()) {
        if (QObject* host = watched->parent()) {
            QAccessibleEvent reorder(host, QAccessible::ObjectReorder);
            QAccessible::updateAccessibility(&reorder);
        }
    }
    return QObject::eventFilter(watched, event);
}

ControlInterface::ControlInterface(QWidget* control) : QAccessibleWidget(control) {}

QAccessible::Role ControlInterface::role() const {
    const AccessibleTraits* traits = AccessibleTraits::of(object());
    return traits ? traits->role : QAccessibleWidget::role();
}

QAccessible::State ControlInterface::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    const AccessibleTraits* traits = AccessibleTraits::of(object());
    if (traits && traits->layer) {
        state.modal = true;
    }
    hideIfCovered(widget(), state);
    return state;
}

QStringList ControlInterface::actionNames() const {
    if (Accessible::isCovered(widget())) {
        return {};
    }
    QStringList names;
    const AccessibleTraits* traits = AccessibleTraits::of(object());
    if (traits && traits->press && widget()->isEnabled()) {
        names << pressAction();
        if (traits->role == QAccessible::ButtonMenu) {
            names << showMenuAction();
        }
    }
    return names + QAccessibleWidget::actionNames();
}

void ControlInterface::doAction(const QString& actionName) {
    if (Accessible::isCovered(widget()) || !widget()->isEnabled()) {
        return;
    }
    const AccessibleTraits* traits = AccessibleTraits::of(object());
    const bool pressing =
        actionName == pressAction() ||
        (actionName == showMenuAction() && traits && traits->role == QAccessible::ButtonMenu);
    if (pressing) {
        if (traits && traits->press && widget()->isVisible()) {
            // Copied: pressing may rebuild or delete the control.
            const std::function<void()> press = traits->press;
            press();
        }
        return;
    }
    QAccessibleWidget::doAction(actionName);
}

HostInterface::HostInterface(QWidget* host, QAccessible::Role role)
    : QAccessibleWidget(host, role) {}

QAccessible::State HostInterface::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    // A page or the navigator holds the keyboard only for its keys (Escape, F5): no control.
    state.focusable = false;
    hideIfCovered(widget(), state);
    return state;
}

QList<QWidget*> HostInterface::exposedChildren() const {
    QList<QWidget*> shown;
    if (Accessible::isCovered(widget())) {
        return shown;
    }
    for (QObject* child : widget()->children()) {
        if (!child->isWidgetType()) {
            continue;
        }
        auto* w = static_cast<QWidget*>(child);
        if (!w->isWindow() && !qobject_cast<QMenu*>(w) && !Accessible::isCoveredBySibling(w)) {
            shown.append(w);
        }
    }
    return shown;
}

int HostInterface::childCount() const {
    return static_cast<int>(exposedChildren().size());
}

QAccessibleInterface* HostInterface::child(int index) const {
    const QList<QWidget*> shown = exposedChildren();
    return index >= 0 && index < shown.size() ? QAccessible::queryAccessibleInterface(shown[index])
                                              : nullptr;
}

int HostInterface::indexOfChild(const QAccessibleInterface* child) const {
    if (!child || !child->object() || !child->object()->isWidgetType()) {
        return -1;
    }
    return static_cast<int>(exposedChildren().indexOf(static_cast<QWidget*>(child->object())));
}

QStringList HostInterface::actionNames() const {
    return {};
}
