/*
 * Merges a PEM file's certificates into Qt's process-wide default TLS configuration.
 */
#include "core/tls.h"

#include <QSslCertificate>
#include <QSslConfiguration>

namespace Tls {

bool trustExtraCaFile(const QString& pemPath) {
    if (pemPath.isEmpty()) {
        return false;
    }
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(pemPath);
    if (certificates.isEmpty()) {
        return false;
    }
    // This is a copy: nothing changes until it is set back below, and connections already open
    // keep their settings.
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.addCaCertificates(certificates);
    QSslConfiguration::setDefaultConfiguration(config);
    return true;
}

}  // namespace Tls
