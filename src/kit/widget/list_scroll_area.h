#pragma once

#include <QScrollArea>

// A scroll area for a list drawn over the page's gradient: no frame, no horizontal
// bar, see-through, with a thin light vertical bar.
QScrollArea* newListScrollArea(QWidget* parent);
