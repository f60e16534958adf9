#pragma once

#include <QSettings>

#include "core/preference_store.h"

// Preferences in the user's settings (the registry on Windows, an INI file elsewhere).
class DesktopPreferenceStore : public PreferenceStore {
  public:
    DesktopPreferenceStore();
    // A store in one INI file (tests, portable installs).
    explicit DesktopPreferenceStore(const QString& iniPath);

    std::optional<QString> value(const QString& key) const override;
    void setValue(const QString& key, const QString& value) override;

  private:
    mutable QSettings settings_;
};

// The version the program was built with.
class DesktopPackageInfo : public PackageInfo {
  public:
    QString version() const override;
};
