#pragma once

// Stand-ins for the platform interfaces that cannot run here (file picker,
// share sheet, URL launcher) and in-memory stores for tests that do not need
// real files. Register them in place of the desktop ones:
//   ServiceLocator::instance().registerSingleton<UrlLauncher>(launcher);

#include <QMap>
#include <QStringList>
#include <QUrl>

#include "core/preference_store.h"
#include "core/secure_store.h"
#include "platform/file_picker.h"
#include "platform/share_sheet.h"
#include "platform/url_launcher.h"

class FakeFilePicker : public FilePicker {
  public:
    // The answers to hand out, one per call; an empty text, or none left, means
    // "cancelled".
    QStringList answers;
    int calls = 0;

    std::optional<QString> pickImage(QWidget*) override {
        ++calls;
        if (answers.isEmpty()) {
            return std::nullopt;
        }
        const QString answer = answers.takeFirst();
        if (answer.isEmpty()) {
            return std::nullopt;
        }
        return answer;
    }
};

class FakeShareSheet : public ShareSheet {
  public:
    QStringList shared;
    void shareText(QWidget*, const QString& text) override { shared << text; }
};

// Records what it was asked to open; refuses what the real one refuses.
class FakeUrlLauncher : public UrlLauncher {
  public:
    QList<QUrl> opened;
    QList<QUrl> refused;
    // As on a machine with no browser: web addresses are not opened either.
    bool noBrowser = false;
    bool launch(const QUrl& url) override {
        if (!isAllowed(url) || noBrowser) {
            refused << url;
            return false;
        }
        opened << url;
        return true;
    }
};

class MemorySecureStore : public SecureStore {
  public:
    QMap<QString, QString> entries;
    std::optional<QString> read(const QString& key) const override {
        auto it = entries.find(key);
        return it == entries.end() ? std::nullopt : std::optional<QString>(it.value());
    }
    void write(const QString& key, const QString& value) override { entries.insert(key, value); }
};

class MemoryPreferenceStore : public PreferenceStore {
  public:
    QMap<QString, QString> entries;
    std::optional<QString> value(const QString& key) const override {
        auto it = entries.find(key);
        return it == entries.end() ? std::nullopt : std::optional<QString>(it.value());
    }
    void setValue(const QString& key, const QString& value) override { entries.insert(key, value); }
};

class FixedPackageInfo : public PackageInfo {
  public:
    explicit FixedPackageInfo(QString version) : version_(std::move(version)) {}
    QString version() const override { return version_; }

  private:
    QString version_;
};
