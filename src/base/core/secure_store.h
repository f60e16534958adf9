#pragma once

#include <QString>
#include <optional>

// A small key-value store kept encrypted for the current user.
class SecureStore {
  public:
    virtual ~SecureStore() = default;
    virtual std::optional<QString> read(const QString& key) const = 0;
    virtual void write(const QString& key, const QString& value) = 0;
    virtual bool containsKey(const QString& key) const { return read(key).has_value(); }
};
