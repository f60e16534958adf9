/*
 * Creates the shared HTTP client on demand and destroys it on request, tracking it through one
 * QPointer.
 */
#include "api_service/clients/api_client.h"

#include <QCoreApplication>
#include <QPointer>

#include "api_service/clients/api_interceptors.h"
#include "api_service/clients/http_logger.h"
#include "core/app_settings.h"
#include "core/tls.h"

namespace {

// Owned by the application object, so that it goes before the event loop's end.
QPointer<HttpClient>& sharedClient() {
    static QPointer<HttpClient> client;
    return client;
}

}  // namespace

HttpClient& ApiClient::init() {
    QPointer<HttpClient>& client = sharedClient();
    if (!client) {
        const QString caFile = AppSettings::current().extraCaFile;
        if (!caFile.isEmpty() && !Tls::trustExtraCaFile(caFile)) {
            qCWarning(lcHttp) << "no certificate in the extra CA file" << caFile;
        }
        client = new HttpClient(QCoreApplication::instance());
        // Order matters: a 401 that ApiInterceptors stops does not reach HttpLogger.
        client->addInterceptor(std::make_unique<ApiInterceptors>());
        client->addInterceptor(std::make_unique<HttpLogger>());
    }
    return *client;
}

void ApiClient::shutdown() {
    // Deleting null does nothing, and the QPointer clears itself, so a repeated call is harmless.
    delete sharedClient().data();
}
