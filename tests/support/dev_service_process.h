#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>
#include <memory>

// Runs the development service (tools/dev-service) as a child process for a test
// program: a throw-away CA and server certificate are made in this process (libcrypto),
// the service listens on a free loopback port, and /dev/ control calls are offered.
//
//   DevServiceProcess service;
//   ASSERT_TRUE(service.start()) << service.errorString();
//   service.useForThisProcess();       // settings' base URL + trusted CA
//   QString token = service.signIn("09121234567");
class DevServiceProcess {
  public:
    struct Options {
        QString fixedCode = QStringLiteral("12345");
        QStringList extraArguments;  // e.g. {"--token-lifetime", "2"}
    };

    DevServiceProcess();
    ~DevServiceProcess();
    DevServiceProcess(const DevServiceProcess&) = delete;
    DevServiceProcess& operator=(const DevServiceProcess&) = delete;

    // Starts the service and waits until it listens (at most 20 s).
    bool start(const Options& options);
    bool start() { return start(Options()); }
    void stop();
    bool isRunning() const;

    int port() const { return port_; }
    QUrl baseUrl() const;    // https://127.0.0.1:<port>/api/
    QString origin() const;  // https://127.0.0.1:<port>
    QString caFile() const;
    const QString& errorString() const { return error_; }
    // Everything the service printed so far.
    QString output();

    // Makes this process talk to the service: AppSettings' base URL and extra CA file,
    // and the CA added to the trusted ones.
    void useForThisProcess() const;

    // A /dev/ (or any) call, waited for; answers the parsed JSON answer (null on failure)
    // and its status in *status.
    QJsonDocument call(const QByteArray& method, const QString& path,
                       const QByteArray& body = QByteArray(), int* status = nullptr) const;
    QJsonDocument dev(const QByteArray& method, const QString& path,
                      const QJsonObject& body = QJsonObject(), int* status = nullptr) const;
    // The last /api/ call the service received: method, path, query, headers (names in
    // lower case as sent), body, parts.
    QJsonObject lastRequest() const;
    // Arms a fault: {"path": ..., "status"/"delay_ms"/"wrong_shape"/"body"/"drop", "count"}.
    bool injectFault(const QJsonObject& fault) const;
    // Signs in `phone` with the fixed code and answers the access token (empty on failure).
    QString signIn(const QString& phone) const;

    // Writes ca.pem, ca.key, server.pem and server.key for 127.0.0.1 into `folder`.
    static bool makeCertificates(const QString& folder, QString* error);
    static QString executable();

  private:
    bool waitForListening();

    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<QProcess> process_;
    QString output_;
    QString error_;
    int port_ = 0;
};
