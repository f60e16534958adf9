#include "app/service_connection.h"

#include <QLoggingCategory>
#include <QSslConfiguration>
#include <QUrl>

#include "api_service/clients/http_client.h"

Q_LOGGING_CATEGORY(lcServiceConnection, "kolora.app.connection")

namespace ServiceConnection {

void openAhead(HttpClient& client) {
    const QUrl base = HttpClient::baseUrl();
    const QString scheme = base.scheme().toLower();
    if (base.host().isEmpty()) {
        return;
    }
    if (scheme == QLatin1String("http")) {
        client.network().connectToHost(base.host(), quint16(base.port(80)));
    } else if (scheme == QLatin1String("https")) {
        // Requests may speak HTTP/2 (Qt's default), and the network manager keeps their
        // connections apart from those of HTTP/1.1 only: the early connection offers both,
        // as a request does, or the request would open a second one.
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setAllowedNextProtocols(
            {QSslConfiguration::ALPNProtocolHTTP2, QSslConfiguration::NextProtocolHttp1_1});
        client.network().connectToHostEncrypted(base.host(), quint16(base.port(443)), tls);
    } else {
        return;
    }
    qCDebug(lcServiceConnection) << "connecting to" << base.host() << "ahead of the first request";
}

}  // namespace ServiceConnection
