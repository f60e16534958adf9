#pragma once

#include <QString>

namespace Tls {

// Adds the certificate authorities of a PEM file to the ones every HTTPS
// connection of the process trusts (besides the system's). Verification of
// the chain and the host name stays on. Answers false when the file holds no
// certificate.
bool trustExtraCaFile(const QString& pemPath);

}  // namespace Tls
