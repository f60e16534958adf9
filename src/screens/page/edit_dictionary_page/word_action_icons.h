#pragma once

#include <QColor>
#include <QIcon>

// Line pictures of the edit screen's buttons, drawn in code so that they
// stay sharp at any scale. The bin is the comment row's.
namespace WordActionIcons {
QIcon share(QColor colour);
QIcon pencil(QColor colour);
QIcon save(QColor colour);
QIcon send(QColor colour);
// A five-pointed star, filled when the word is marked.
QIcon star(QColor colour, bool filled);
}  // namespace WordActionIcons
