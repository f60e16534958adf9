#include "shell/accessible.h"

#include <QWidget>

#include "shell/accessible_interfaces.h"
#include "shell/navigator.h"
#include "shell/page.h"

namespace {

QAccessibleInterface* programInterface(const QString&, QObject* object) {
    if (!object || !object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (AccessibleTraits::of(widget)) {
        return new ControlInterface(widget);
    }
    if (qobject_cast<Page*>(widget)) {
        return new HostInterface(widget, QAccessible::Pane);
    }
    if (qobject_cast<Navigator*>(widget)) {
        return new HostInterface(widget, QAccessible::Client);
    }
    return nullptr;
}

AccessibleTraits* traitsFor(QWidget* control) {
    Accessible::install();
    AccessibleTraits* traits = AccessibleTraits::of(control);
    if (traits) {
        return traits;
    }
    traits = new AccessibleTraits(control);
    // An interface made before the control was described (an event sent while it was being
    // built) would stand for it for good: it goes, and the next question makes the right one.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(control);
        made && !dynamic_cast<ControlInterface*>(made)) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
    return traits;
}

// Whether a layer stacked above `widget` among its parent's children shows.
bool coveredBySibling(const QWidget* widget) {
    const QWidget* parent = widget->parentWidget();
    if (!parent || widget->isWindow()) {
        return false;
    }
    const QObjectList& siblings = parent->children();
    for (qsizetype i = siblings.indexOf(const_cast<QWidget*>(widget)) + 1; i < siblings.size();
         ++i) {
        if (!siblings[i]->isWidgetType()) {
            continue;
        }
        const auto* sibling = static_cast<const QWidget*>(siblings[i]);
        const AccessibleTraits* traits = AccessibleTraits::of(sibling);
        if (traits && traits->layer && !sibling->isHidden() && !sibling->isWindow()) {
            return true;
        }
    }
    return false;
}

}  // namespace

namespace Accessible {

void install() {
    static const bool installed = [] {
        QAccessible::installFactory(programInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

void describe(QWidget* control, QAccessible::Role role, std::function<void()> press) {
    AccessibleTraits* traits = traitsFor(control);
    traits->role = role;
    traits->press = std::move(press);
}

void markLayer(QWidget* layer, QAccessible::Role role) {
    AccessibleTraits* traits = traitsFor(layer);
    traits->role = role;
    traits->layer = true;
    layer->installEventFilter(traits);
}

bool isCovered(const QWidget* widget) {
    for (const QWidget* w = widget; w && !w->isWindow(); w = w->parentWidget()) {
        if (coveredBySibling(w)) {
            return true;
        }
    }
    return false;
}

bool isCoveredBySibling(const QWidget* widget) {
    return coveredBySibling(widget);
}

}  // namespace Accessible
