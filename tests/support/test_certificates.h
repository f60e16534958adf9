#pragma once

#include <QString>

// A throw-away certificate authority and a server certificate it signed, for a service on the
// loopback address (127.0.0.1, localhost), made in this process with libcrypto (no openssl
// program is needed, which Windows does not have). P-256 keys, valid for 30 days.
namespace TestCertificates {

// Writes ca.pem, ca.key, server.pem and server.key into `folder`. Answers an empty text, or
// what went wrong.
QString writeInto(const QString& folder);

}  // namespace TestCertificates
