/*
 * Shows Qt's open-file dialog filtered to picture extensions and turns the empty path of a
 * cancelled dialog into nullopt.
 */
#include "platform/file_picker.h"

#include <QFileDialog>

std::optional<QString> DesktopFilePicker::pickImage(QWidget* parent) {
    const QString path = QFileDialog::getOpenFileName(
        parent, kTitle, QString(), QStringLiteral("تصویر (*.png *.jpg *.jpeg *.bmp *.gif *.webp)"));
    if (path.isEmpty()) {
        return std::nullopt;
    }
    return path;
}
