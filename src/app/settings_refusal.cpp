/*
 * Checks the service address and, when there is a problem with it, logs the exact problem and
 * shows a general explanation with the place the address came from.
 */
#include "app/settings_refusal.h"

#include <QDir>
#include <QLoggingCategory>
#include <QMessageBox>

#include "core/app_settings.h"

Q_LOGGING_CATEGORY(lcSettings, "kolora.settings")

namespace SettingsRefusal {

bool acceptable(const AppSettings& settings) {
    const QString problem = settings.serviceBaseUrlProblem();
    if (problem.isEmpty()) {
        return true;
    }
    // noquote() keeps the log line free of added quotation marks and escapes.
    qCCritical(lcSettings).noquote() << "not starting:" << problem;
    QMessageBox box(
        QMessageBox::Critical, QStringLiteral("کلورا"),
        QStringLiteral(
            "نشانی سرویس در تنظیمات برنامه درست نیست و برنامه اجرا "
            "نمی‌شود."
            "\nنشانی باید با https://‎ آغاز شود و به ‎/api/‎ پایان "
            "یابد."),
        QMessageBox::NoButton);
    box.setLayoutDirection(Qt::RightToLeft);
    // The person who installed the program fixes it; the setting is named as written.
    box.setInformativeText(settings.serviceBaseUrlFromCommandLine
                               ? QStringLiteral("گزینه --service-url")
                               : QStringLiteral("service/base_url در پرونده %1")
                                     .arg(QDir::toNativeSeparators(settings.settingsFile)));
    // Without a button of its own, QMessageBox would add a standard OK.
    box.addButton(QStringLiteral("تایید"), QMessageBox::AcceptRole);
    // Blocks until the box is dismissed, so the caller gets its answer only then; a QApplication
    // must already exist.
    box.exec();
    return false;
}

}  // namespace SettingsRefusal
