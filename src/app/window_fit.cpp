/*
 * Computes a window's first place and smallest size from the screen's free area, counting sizes
 * without the frame.
 */
#include "app/window_fit.h"

#include <algorithm>

WindowFit fitWindow(const QRect& available, const QMargins& frame, QSize contentMinimum,
                    QSize maximum, QSize wanted, int scrollBar) {
    const QSize room = available.marginsRemoved(frame).size().expandedTo(QSize(1, 1));
    // The later bound wins: room over content minimum over maximum. With wanted 1200, maximum
    // 1000, minimum 400 and room 800, the side becomes 800.
    QSize size = wanted.boundedTo(maximum).expandedTo(contentMinimum).boundedTo(room);
    QSize minimum = contentMinimum.boundedTo(room);
    // A scroll bar on one side takes room from the other.
    if (size.height() < contentMinimum.height()) {
        // With a content minimum of 400 by 350, room of 500 by 300 and a bar of 15, the width
        // becomes at least 415.
        size.rwidth() =
            std::min(std::max(size.width(), contentMinimum.width() + scrollBar), room.width());
        minimum.rwidth() = std::min(contentMinimum.width() + scrollBar, room.width());
    }
    if (size.width() < contentMinimum.width()) {
        size.rheight() =
            std::min(std::max(size.height(), contentMinimum.height() + scrollBar), room.height());
        minimum.rheight() = std::min(contentMinimum.height() + scrollBar, room.height());
    }
    const QPoint topLeft =
        available.topLeft() + QPoint(frame.left(), frame.top()) +
        QPoint((room.width() - size.width()) / 2, (room.height() - size.height()) / 2);
    return WindowFit{QRect(topLeft, size), minimum};
}
