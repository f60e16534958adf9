/*
 * Keeps a single notice for the whole process: showing a new one deletes the old one first, even
 * if that one belongs to another window.
 */
#include "widget/toasts/toasts.h"

#include <QPointer>

#include "widget/toasts/toast_widget.h"

namespace {

// The guarded pointer turns null by itself when the notice is deleted elsewhere, for example along
// with its window, so the next call finds no stale address.
QPointer<ToastWidget>& showing() {
    static QPointer<ToastWidget> toast;
    return toast;
}

void showToast(QWidget* context, const QString& text, QRgb colour) {
    if (!context) {
        return;
    }
    if (ToastWidget* old = showing()) {
        // Replaced at once, never stacked.
        old->hide();
        delete old;
    }
    auto* toast = new ToastWidget(context->window(), text, QColor::fromRgba(colour));
    showing() = toast;
    toast->show();
}

}  // namespace

ToastWidget* currentToast() {
    ToastWidget* toast = showing();
    return toast && toast->isVisible() ? toast : nullptr;
}

void showToastSuccess(QWidget* context, const QString& text) {
    showToast(context, text, ToastWidget::kSuccess);
}

void showToastWarning(QWidget* context, const QString& text) {
    showToast(context, text, ToastWidget::kWarning);
}
