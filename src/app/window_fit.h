#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

// Where the window first opens on a screen, in logical pixels.
struct WindowFit {
    // The window's inside (its frame around it), wholly within the available area when
    // its frame is `frame`.
    QRect geometry;
    // The window's smallest size there: the content's own minimum where it fits, else
    // the room there is (the content then scrolls inside).
    QSize minimum;
};

// Fits a window whose content needs at least `contentMinimum`, may grow up to `maximum` and
// would like `wanted`, into `available` (a screen's area outside task bars) with a frame of
// `frame` around it, in the middle. A side too short for the content gains `scrollBar` on
// the other side, where there is room, so that the content's scroll bar leaves it whole.
WindowFit fitWindow(const QRect& available, const QMargins& frame, QSize contentMinimum,
                    QSize maximum, QSize wanted, int scrollBar);
