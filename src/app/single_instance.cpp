/*
 * Uses a local socket name to find out whether the program already runs. askRunningInstance()
 * first connects as a client; if someone answers, it sends the activation text, otherwise this
 * process becomes the server and emits activationRequested() when later launches write to it.
 */
#include "app/single_instance.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

namespace {
constexpr int kConnectTimeoutMs = 500;
constexpr char kActivate[] = "activate\n";
}  // namespace

SingleInstance::SingleInstance(const QString& key, QObject* parent)
    : QObject(parent), name_(serverNameFor(key)) {}

QString SingleInstance::serverNameFor(const QString& key) {
    // Hashing gives 16 hex digits whatever the key's length or characters, so the full name is
    // always 23 characters.
    const QByteArray hash =
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QStringLiteral("kolora-") + QString::fromLatin1(hash);
}

bool SingleInstance::askRunningInstance() {
    QLocalSocket socket;
    socket.connectToServer(name_);
    // Both waits block the caller, each for at most 500 ms.
    if (socket.waitForConnected(kConnectTimeoutMs)) {
        socket.write(kActivate);
        socket.waitForBytesWritten(kConnectTimeoutMs);
        socket.disconnectFromServer();
        return true;
    }

    server_ = new QLocalServer(this);
    // Takes effect only when set before listen().
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name_)) {
        // A server name left behind by a program that crashed.
        QLocalServer::removeServer(name_);
        server_->listen(name_);
    }
    connect(server_, &QLocalServer::newConnection, this, [this]() {
        // One signal may stand for several queued clients, so the queue is emptied.
        while (QLocalSocket* client = server_->nextPendingConnection()) {
            connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
            connect(client, &QLocalSocket::readyRead, this, [this, client]() {
                if (client->readAll().contains("activate")) {
                    Q_EMIT activationRequested();
                }
            });
        }
    });
    return false;
}
