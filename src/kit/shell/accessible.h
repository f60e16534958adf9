#pragma once

#include <QAccessible>
#include <functional>

class QWidget;

// How the controls that paint themselves show to a screen reader (UI
// Automation on Windows, AT-SPI on Linux), and what a layer in front of the
// page (a question, a dialog, the drawer, a tour) hides from it.
namespace Accessible {

// `control` shows as `role`; `press`, when given, is its default action: what
// a click or Enter does. A second call replaces the first (a text that became
// tappable).
void describe(QWidget* control, QAccessible::Role role, std::function<void()> press = {});

// `layer` stands in front of the other children of its parent while it
// shows: what it covers is left out of the exposed tree, says it can take no
// focus and takes no action. It shows itself as `role`.
void markLayer(QWidget* layer, QAccessible::Role role = QAccessible::Dialog);

// Whether a layer showing in front of `widget`, or of one of its ancestors,
// covers it.
bool isCovered(const QWidget* widget);
// Whether a layer showing in front of `widget` among its parent's children
// covers it (its ancestors aside).
bool isCoveredBySibling(const QWidget* widget);

// Makes sure the program's accessible interfaces are in use (done by the
// first page, navigator or described control).
void install();

}  // namespace Accessible
