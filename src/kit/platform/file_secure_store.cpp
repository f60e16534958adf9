/*
 * Keeps string pairs in memory and mirrors them to one encrypted file. Construction decrypts the
 * file into the map, reads are answered from the map alone, and each write changes the map and
 * then seals the whole of it again. The two helpers seal() and open() share one byte layout of
 * nonce, ciphertext and tag, so a change to either must be matched in the other. The data key is
 * not kept as a member but asked for at each load and save.
 */
#include "platform/file_secure_store.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <memory>

#include "core/app_settings.h"
#include "platform/secure_key.h"

namespace {

// Sealing adds 12 + 16 = 28 bytes, so 100 bytes of plaintext become 128 and an empty plaintext
// becomes 28.
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;
const QString kDataFile = QStringLiteral("secure_store.dat");

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// An empty result means failure; it cannot be mistaken for success, which gives at least 28 bytes.
// OpenSSL takes the key as a bare pointer and reads 32 bytes from it, so the caller has to check
// the length first.
QByteArray seal(const QByteArray& key, const QByteArray& plain) {
    // GCM breaks down when a nonce repeats under the same key, so each call draws a new random one
    // and stores it in front of the ciphertext.
    QByteArray nonce(kNonceSize, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(nonce.data()), kNonceSize) != 1) {
        return {};
    }
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QByteArray out(plain.size() + 16, '\0');
    int len = 0;
    int total = 0;
    QByteArray tag(kTagSize, '\0');
    const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
    const auto* n = reinterpret_cast<const unsigned char*>(nonce.constData());
    if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, k, n) != 1 ||
        EVP_EncryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &len,
                          reinterpret_cast<const unsigned char*>(plain.constData()),
                          static_cast<int>(plain.size())) != 1) {
        return {};
    }
    total = len;
    // The tag can be read only after the final step, so the order of these two calls matters.
    if (EVP_EncryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + total,
                            &len) != 1 ||
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag.data()) != 1) {
        return {};
    }
    total += len;
    out.truncate(total);
    return nonce + out + tag;
}

// Returns no value for input that is too short or fails authentication, which keeps failure apart
// from a sealed empty plaintext.
std::optional<QByteArray> open(const QByteArray& key, const QByteArray& sealed) {
    if (sealed.size() < kNonceSize + kTagSize) {
        return std::nullopt;
    }
    const QByteArray nonce = sealed.left(kNonceSize);
    QByteArray tag = sealed.right(kTagSize);
    const QByteArray body = sealed.mid(kNonceSize, sealed.size() - kNonceSize - kTagSize);
    CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    QByteArray out(body.size() + 16, '\0');
    int len = 0;
    int total = 0;
    const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
    const auto* n = reinterpret_cast<const unsigned char*>(nonce.constData());
    // What the update step puts in the buffer is not yet authenticated, so it must not leave this
    // function before the final step has succeeded.
    if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, k, n) != 1 ||
        EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &len,
                          reinterpret_cast<const unsigned char*>(body.constData()),
                          static_cast<int>(body.size())) != 1) {
        return std::nullopt;
    }
    total = len;
    // The expected tag has to be set before the final step, which compares it with the one
    // computed from the data.
    if (EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1 ||
        EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + total,
                            &len) != 1) {
        return std::nullopt;  // damaged, or sealed under another key
    }
    total += len;
    out.truncate(total);
    return out;
}

}  // namespace

// The folder is made first because both the key and the data file are looked for in it.
FileSecureStore::FileSecureStore(const QString& folder) : folder_(folder) {
    QDir().mkpath(folder_);
    load();
}

QString FileSecureStore::defaultFolder() {
    const QString root = AppSettings::current().userDataRoot;
    return root.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
                          : QDir(root).filePath(QStringLiteral("secure"));
}

QByteArray FileSecureStore::dataKey() const {
    return loadOrCreateSecureStoreKey(folder_);
}

void FileSecureStore::load() {
    QFile file(QDir(folder_).filePath(kDataFile));
    // With no readable file the map stays empty, and the key is not asked for until the first
    // save.
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    const auto plain = open(dataKey(), file.readAll());
    if (!plain) {
        return;
    }
    // JSON that is not an object yields an empty object, so nothing is inserted.
    const QJsonObject object = QJsonDocument::fromJson(*plain).object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (it.value().isString()) {
            entries_.insert(it.key(), it.value().toString());
        }
    }
}

bool FileSecureStore::save() const {
    QJsonObject object;
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        object.insert(it.key(), it.value());
    }
    const QByteArray key = dataKey();
    if (key.size() != 32) {
        return false;
    }
    const QByteArray sealed = seal(key, QJsonDocument(object).toJson(QJsonDocument::Compact));
    if (sealed.isEmpty()) {
        return false;
    }
    // QSaveFile writes to a temporary file and replaces the old one at commit(), so a failed save
    // leaves the previous file whole. commit() also reports earlier write errors, which is why the
    // write below needs no check of its own.
    QSaveFile out(QDir(folder_).filePath(kDataFile));
    if (!out.open(QIODevice::WriteOnly)) {
        return false;
    }
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    out.write(sealed);
    return out.commit();
}

std::optional<QString> FileSecureStore::read(const QString& key) const {
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        return std::nullopt;
    }
    return it.value();
}

void FileSecureStore::write(const QString& key, const QString& value) {
    entries_.insert(key, value);
    save();
}
