#pragma once

#include <QByteArray>
#include <QMap>
#include <QStringList>

#include "core/secure_store.h"

// The secure store as one AES-256-GCM encrypted file in a per-user folder.
// The data key is a random key in a file readable by the user alone; on
// Windows the data key is protected by DPAPI instead (secure_key_win.cpp).
// A damaged or foreign file reads as empty and is replaced at the next write.
class FileSecureStore : public SecureStore {
  public:
    // folder: where "secure_store.dat" and its key live (created if missing).
    explicit FileSecureStore(const QString& folder);

    std::optional<QString> read(const QString& key) const override;
    void write(const QString& key, const QString& value) override;

    // Every key held (each key once).
    QStringList keys() const { return entries_.keys(); }

    // The default per-user folder.
    static QString defaultFolder();

  private:
    void load();
    bool save() const;
    QByteArray dataKey() const;

    QString folder_;
    QMap<QString, QString> entries_;
};
