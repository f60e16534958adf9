#pragma once

#include <QColor>
#include <QIcon>

// Small line icons drawn in code, so that they stay sharp at any scale.
namespace Icons {
QIcon search(QColor colour);
// An arrow pointing toward the leading edge (right, in a right-to-left window).
QIcon back(QColor colour);
// Three horizontal bars: opens the drawer.
QIcon menu(QColor colour);
}  // namespace Icons
