/*
 * Maps a key to an action of the scroll bar, which moves by its own single and page steps and
 * stops at its ends.
 */
#include "widget/scroll_keys.h"

#include <QScrollBar>

// Modifiers are not seen here, so Shift+Space also pages down.
bool scrollWithKey(QScrollBar* bar, int key) {
    switch (key) {
        case Qt::Key_Up:
            bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
            return true;
        case Qt::Key_Down:
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            return true;
        case Qt::Key_PageUp:
            bar->triggerAction(QAbstractSlider::SliderPageStepSub);
            return true;
        case Qt::Key_PageDown:
        case Qt::Key_Space:
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            return true;
        case Qt::Key_Home:
            bar->triggerAction(QAbstractSlider::SliderToMinimum);
            return true;
        case Qt::Key_End:
            bar->triggerAction(QAbstractSlider::SliderToMaximum);
            return true;
        default:
            // Tells the caller that the key is still free for other handling.
            return false;
    }
}
