#pragma once

#include <QString>
#include <optional>

// Plain preferences (a text by key) that survive restarts.
class PreferenceStore {
  public:
    virtual ~PreferenceStore() = default;
    virtual std::optional<QString> value(const QString& key) const = 0;
    virtual void setValue(const QString& key, const QString& value) = 0;
};

// The application's version text, for example "1.2.0".
class PackageInfo {
  public:
    virtual ~PackageInfo() = default;
    virtual QString version() const = 0;
};
