#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <vector>

#include "platform/secure_key.h"
#include "platform/user_data_protection_win.h"

// On Windows the key file holds the data key sealed by DPAPI for the current user: a copy of
// the file is useless to another account or on another machine.
QByteArray loadOrCreateSecureStoreKey(const QString& folder) {
    const QString path = QDir(folder).filePath(QStringLiteral("secure_store.key"));
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = existing.readAll();
        const std::vector<std::uint8_t> sealed(bytes.begin(), bytes.end());
        std::vector<std::uint8_t> key;
        if (user_data_protection::unprotect(sealed, key) && key.size() == 32) {
            return QByteArray(reinterpret_cast<const char*>(key.data()), 32);
        }
    }
    std::vector<std::uint8_t> key(32);
    std::vector<std::uint8_t> sealed;
    if (!user_data_protection::randomBytes(key) || !user_data_protection::protect(key, sealed)) {
        return {};
    }
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        return {};
    }
    out.write(reinterpret_cast<const char*>(sealed.data()), qint64(sealed.size()));
    if (!out.commit()) {
        return {};
    }
    return QByteArray(reinterpret_cast<const char*>(key.data()), 32);
}
