#include "platform/url_launcher.h"

#include <QDesktopServices>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcUrlLauncher, "kolora.platform.url")

bool UrlLauncher::isAllowed(const QUrl& url) {
    // A host is required too: "https:page" has an allowed scheme but is refused.
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}

bool DesktopUrlLauncher::launch(const QUrl& url) {
    if (!isAllowed(url)) {
        qCWarning(lcUrlLauncher) << "refused to open an address that is not http or https:"
                                 << url.scheme();
        return false;
    }
    if (!QDesktopServices::openUrl(url)) {
        qCWarning(lcUrlLauncher) << "no program on this machine opened the address" << url.host();
        return false;
    }
    return true;
}
