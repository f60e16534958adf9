/*
 * Returns the 32 raw bytes of the key file, or makes and stores a new random key when the file
 * cannot be opened or has another length.
 */
#include <openssl/rand.h>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include "platform/secure_key.h"

QByteArray loadOrCreateSecureStoreKey(const QString& folder) {
    const QString path = QDir(folder).filePath(QStringLiteral("secure_store.key"));
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly)) {
        const QByteArray key = existing.readAll();
        if (key.size() == 32) {
            return key;
        }
    }
    QByteArray key(32, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(key.data()), 32) != 1) {
        return {};
    }
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        return {};
    }
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out.write(key);
    // The key is handed out only once committed, so nothing gets sealed under a key that was not
    // kept.
    if (!out.commit()) {
        return {};
    }
    return key;
}
