/*
 * Looks for a picture in memory first and then asks the network client, which has a disk cache of
 * its own. Requests for a URL already being fetched join a waiting list, and one reply answers
 * them all.
 */
#include "platform/network_image_cache.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QStandardPaths>

#include "core/app_settings.h"

namespace {
constexpr qint64 kDiskBytes = 100 * 1024 * 1024;
// Counted in pictures, not bytes, because each is inserted at the default cost of 1.
constexpr int kMemoryPictures = 200;
}  // namespace

NetworkImageCache::NetworkImageCache(QObject* parent)
    : QObject(parent), network_(new QNetworkAccessManager(this)), memory_(kMemoryPictures) {
    auto* disk = new QNetworkDiskCache(this);
    const QString root = AppSettings::current().userDataRoot;
    disk->setCacheDirectory(
        QDir(root.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                            : QDir(root).filePath(QStringLiteral("cache")))
            .filePath("images"));
    disk->setMaximumCacheSize(kDiskBytes);
    network_->setCache(disk);
}

QUrl NetworkImageCache::resolve(const QString& address) {
    const QUrl url(address.trimmed());
    if (url.isRelative()) {
        const QUrl base = AppSettings::current().serviceBaseUrl;
        // Without a base a relative address gives an empty URL, which load() answers with a null
        // pixmap.
        return base.isEmpty() ? QUrl() : base.resolved(url);
    }
    return url;
}

void NetworkImageCache::load(const QString& address, QObject* context, Callback done) {
    const QUrl url = resolve(address);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        done(QPixmap());
        return;
    }
    if (const QPixmap* hit = memory_.object(url)) {
        done(*hit);
        return;
    }
    auto& waiters = waiting_[url];
    waiters.push_back(Waiter{context, std::move(done)});
    // Only the first waiter starts a request.
    if (waiters.size() > 1) {
        return;  // already on its way
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::PreferCache);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    QNetworkReply* reply = network_->get(request);
    // The requested URL is captured because a redirect can change the reply's own URL, while both
    // maps are keyed by the requested one.
    connect(reply, &QNetworkReply::finished, this, [this, reply, url]() {
        reply->deleteLater();
        QPixmap pixmap;
        if (reply->error() == QNetworkReply::NoError) {
            pixmap.loadFromData(reply->readAll());
        }
        // Failures are not remembered, so a later load() tries again. The cache owns the copy it
        // is given.
        if (!pixmap.isNull()) {
            memory_.insert(url, new QPixmap(pixmap));
        }
        finish(url, pixmap);
    });
}

void NetworkImageCache::finish(const QUrl& url, const QPixmap& pixmap) {
    // The list is removed before any callback runs, so a callback may call load() for the same URL
    // without changing the list being walked.
    const std::vector<Waiter> waiters = waiting_.take(url);
    for (const Waiter& w : waiters) {
        if (w.context && w.done) {
            w.done(pixmap);
        }
    }
}
