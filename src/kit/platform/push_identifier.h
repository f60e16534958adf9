#pragma once

#include <QString>

class PreferenceStore;

// This installation's identifier for push notifications. The desktop has no
// push service: a random identifier is made once and kept in the preferences.
class PushIdentifier {
  public:
    virtual ~PushIdentifier() = default;
    virtual QString token() = 0;
};

class DesktopPushIdentifier : public PushIdentifier {
  public:
    explicit DesktopPushIdentifier(PreferenceStore& preferences) : preferences_(preferences) {}
    QString token() override;

    static inline const QString kKey = QStringLiteral("push_identifier");

  private:
    PreferenceStore& preferences_;
};
