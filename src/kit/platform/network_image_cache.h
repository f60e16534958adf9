#pragma once

#include <QCache>
#include <QHash>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QUrl>
#include <functional>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

// Pictures from the network, kept on disk and in memory. It has its own HTTP
// client: picture requests never carry the session's bearer token. Only http
// and https addresses are fetched; a relative address is taken from the
// service's host.
class NetworkImageCache : public QObject {
    Q_OBJECT
  public:
    using Callback = std::function<void(const QPixmap&)>;

    explicit NetworkImageCache(QObject* parent = nullptr);

    // Calls done with the picture, or with a null pixmap when it cannot be had.
    // done runs only while context is alive; it may run before load() returns
    // when the picture is in memory.
    void load(const QString& address, QObject* context, Callback done);

    static QUrl resolve(const QString& address);

  private:
    struct Waiter {
        QPointer<QObject> context;
        Callback done;
    };
    void finish(const QUrl& url, const QPixmap& pixmap);

    QNetworkAccessManager* network_;
    QCache<QUrl, QPixmap> memory_;
    QHash<QUrl, std::vector<Waiter>> waiting_;
};
