#include "app/e2e/e2e_platform.h"

#include <QLoggingCategory>
#include <QUrl>
#include <memory>

#include "core/service_locator.h"
#include "platform/file_picker.h"
#include "platform/url_launcher.h"

Q_LOGGING_CATEGORY(lcE2ePlatform, "kolora.e2e")

namespace {

class LoggedUrlLauncher : public UrlLauncher {
  public:
    bool launch(const QUrl& url) override {
        qCInfo(lcE2ePlatform) << "address not opened while under test:" << url.toString();
        // The caller still gets the verdict of isAllowed(), though nothing was opened.
        return isAllowed(url);
    }
};

class NamedFilePicker : public FilePicker {
  public:
    std::optional<QString> pickImage(QWidget*) override {
        // Read on each call; unset and empty both count as a cancel.
        const QString path = qEnvironmentVariable("KOLORA_E2E_PICKED_IMAGE");
        return path.isEmpty() ? std::nullopt : std::optional<QString>(path);
    }
};

}  // namespace

void useE2ePlatformStandIns() {
    ServiceLocator& locator = ServiceLocator::instance();
    locator.unregister<UrlLauncher>();
    locator.registerLazySingleton<UrlLauncher>(
        [] { return std::make_shared<LoggedUrlLauncher>(); });
    locator.unregister<FilePicker>();
    locator.registerLazySingleton<FilePicker>([] { return std::make_shared<NamedFilePicker>(); });
}
