/*
 * Checks that a connection opened by ServiceConnection::openAhead carries the requests that follow
 * it, and that a failed early connection leaves the request to report its own failure. A loopback
 * service counts connections, handshakes and requests. The tests point the app settings at a port,
 * open ahead, then send through the same HttpClient and look at the outcome and the counters. The
 * certificates have to be written and their CA trusted before a TLS service is built, which
 * initTestCase does.
 */
#include "service_connection_test.h"

#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <variant>

#include "api_service/clients/http_client.h"
#include "app/service_connection.h"
#include "core/app_settings.h"
#include "core/coro.h"
#include "core/tls.h"
#include "support/event_loop.h"
#include "support/test_certificates.h"

namespace {

// Created on first use and kept until the program exits, so the files written by initTestCase are
// still there when a service reads them.
QTemporaryDir& certificates() {
    static QTemporaryDir folder;
    return folder;
}

// A service on loopback that counts its connections and answers every request "{}" on the
// connection it came over, keeping the connection open.
class CountingService : public QObject {
  public:
    // QSslServer derives from QTcpServer, so the counting below serves both kinds. Listening
    // starts last, once the handlers are in place.
    explicit CountingService(bool tls) {
        if (tls) {
            auto* server = new QSslServer(this);
            QSslConfiguration config = QSslConfiguration::defaultConfiguration();
            QFile cert(certificates().filePath("server.pem"));
            QFile key(certificates().filePath("server.key"));
            if (cert.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly)) {
                config.setLocalCertificate(QSslCertificate(&cert));
                config.setPrivateKey(QSslKey(&key, QSsl::Ec));
            }
            server->setSslConfiguration(config);
            // Hooked up when the handshake starts: QSslServer hands out the socket as pending only
            // after encryption, when the encrypted signal has already fired.
            connect(server, &QSslServer::startedEncryptionHandshake, this,
                    [this](QSslSocket* socket) {
                        connect(socket, &QSslSocket::encrypted, this, [this] { ++encrypted; });
                    });
            server_ = server;
        } else {
            server_ = new QTcpServer(this);
        }
        connect(server_, &QTcpServer::pendingConnectionAvailable, this, [this] {
            // One signal can stand for several queued connections, so the queue is drained until
            // it returns null.
            while (QTcpSocket* socket = server_->nextPendingConnection()) {
                ++connections;
                // Copied for the lambda, so a request is credited to the connection it came over
                // and not to the newest one.
                const int number = connections;
                connect(socket, &QTcpSocket::readyRead, this, [this, socket, number] {
                    buffer_ += socket->readAll();
                    // A request can arrive in pieces; the blank line ends its headers, and a GET
                    // has nothing after them. The buffer is shared by the connections, so requests
                    // must come one at a time.
                    if (buffer_.contains("\r\n\r\n")) {
                        buffer_.clear();
                        ++requests;
                        lastConnection = number;
                        socket->write(
                            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                            "Content-Length: 2\r\n\r\n{}");
                    }
                });
            }
        });
        // No port is given, so the system picks a free one; port() is 0 if listening failed.
        server_->listen(QHostAddress::LocalHost);
    }

    quint16 port() const { return server_->serverPort(); }

    int connections = 0;
    int encrypted = 0;
    int requests = 0;
    int lastConnection = 0;

  private:
    QTcpServer* server_;
    QByteArray buffer_;
};

void useService(const QString& scheme, quint16 port) {
    AppSettings settings = AppSettings::current();
    settings.serviceBaseUrl = QUrl(QStringLiteral("%1://127.0.0.1:%2/api/").arg(scheme).arg(port));
    AppSettings::setCurrent(settings);
}

// Runs the event loop until the request has an outcome. The result sits in a shared pointer, so a
// sending that outlasts the wait still has somewhere to write; an empty return means that no
// outcome came.
std::optional<HttpOutcome> sendAndWait(HttpClient& client, HttpRequest request) {
    auto outcome = std::make_shared<std::optional<HttpOutcome>>();
    // Captures nothing: parameters are kept in the coroutine frame, while captures would go with
    // the lambda object.
    auto sending = [](HttpClient& c, HttpRequest r,
                      std::shared_ptr<std::optional<HttpOutcome>> into) -> QCoro::Task<void> {
        QCoro::Task<HttpOutcome> sent = c.send(std::move(r));
        *into = co_await std::move(sent);
    };
    launch(&client, sending(client, std::move(request), outcome));
    spinUntil([&] { return outcome->has_value(); });
    return *outcome;
}

}  // namespace

void ServiceConnectionTest::initTestCase() {
    QVERIFY(certificates().isValid());
    const QString problem = TestCertificates::writeInto(certificates().path());
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY(Tls::trustExtraCaFile(certificates().filePath("ca.pem")));
}

void ServiceConnectionTest::cleanup() {
    AppSettings::setCurrent(AppSettings());
}

void ServiceConnectionTest::requestGoesOverTheEarlyConnection_data() {
    QTest::addColumn<bool>("tls");
    QTest::newRow("https") << true;
    QTest::newRow("http") << false;
}

void ServiceConnectionTest::requestGoesOverTheEarlyConnection() {
    QFETCH(bool, tls);
    CountingService service(tls);
    QVERIFY(service.port() != 0);
    useService(tls ? QStringLiteral("https") : QStringLiteral("http"), service.port());
    HttpClient client;

    ServiceConnection::openAhead(client);
    QVERIFY(spinUntil([&] { return service.connections == 1 && (!tls || service.encrypted); }));
    // The client takes the connection as ready a moment after the service does (at the start
    // the refresh comes tens of milliseconds later): a request sent while it is still settling
    // would be given a second connection of its own.
    QTest::qWait(200);
    QCOMPARE(service.requests, 0);  // a connection, not a request

    // The second round shows that the connection stays in use: requests goes from 1 to 2 while
    // connections stays 1.
    for (int round = 1; round <= 2; ++round) {
        const std::optional<HttpOutcome> outcome =
            sendAndWait(client, HttpRequest::get(QStringLiteral("settings")));
        QVERIFY(outcome);
        const auto* response = std::get_if<HttpResponse>(&*outcome);
        QVERIFY2(response, "the request failed");
        QCOMPARE(response->statusCode, 200);
        QCOMPARE(service.requests, round);
        QCOMPARE(service.connections, 1);
        QCOMPARE(service.lastConnection, 1);
    }
}

void ServiceConnectionTest::unreachableServiceLeavesTheRequestItsOwnFailure() {
    // The probe finds a free port and gives it up at the end of the block, leaving a port where
    // nothing listens.
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    useService(QStringLiteral("https"), closedPort);
    HttpClient client;
    ServiceConnection::openAhead(client);
    // Gives the early attempt time to fail before the request is sent.
    QTest::qWait(50);
    const std::optional<HttpOutcome> outcome =
        sendAndWait(client, HttpRequest::get(QStringLiteral("settings")));
    QVERIFY(outcome);
    const auto* failure = std::get_if<HttpFailure>(&*outcome);
    QVERIFY2(failure, "a closed port answered");
    QCOMPARE(failure->type, HttpFailure::Type::noResponse);
}
