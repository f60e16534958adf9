/*
 * Copies the text to the clipboard, then shows a success toast if a context widget was given.
 */
#include "platform/share_sheet.h"

#include <QClipboard>
#include <QGuiApplication>

#include "widget/toasts/toasts.h"

void ClipboardShareSheet::shareText(QWidget* context, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    if (context) {
        showToastSuccess(context,
                         QStringLiteral("متن برای اشتراک‌گذاری کپی شد"));
    }
}
