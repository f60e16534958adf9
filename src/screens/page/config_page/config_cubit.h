#pragma once

#include <QString>
#include <optional>

#include "core/cubit.h"
#include "page/config_page/config_state.h"

class AppConfigDatabase;
class ServiceLocator;

// The font size of the dictionary texts: read from the local configuration,
// checked, stored, and made the configuration every screen opened afterwards
// reads from the registry.
class ConfigCubit : public Cubit<ConfigState> {
    Q_OBJECT
  public:
    // The sizes the word screens draw; others are refused with kOutOfRange.
    static constexpr int kSmallestSize = 8;
    static constexpr int kLargestSize = 64;
    static inline const QString kOutOfRange = QStringLiteral("اندازه باید از ۸ تا ۶۴ باشد");

    // `registry` holds the configuration in use, which a saved size replaces.
    ConfigCubit(AppConfigDatabase& store, ServiceLocator& registry, QObject* parent = nullptr);

    // Reads the stored configuration (the default one when none is stored).
    void onInitState();
    // The message for a font size that is not accepted, or none: the text
    // must be a whole number from kSmallestSize to kLargestSize (0 is no size at all).
    static std::optional<QString> validator(const QString& text);
    // Stores `text` as the font size when it is valid, replaces the registered
    // configuration and asks for the page to close. Answers false when the
    // text was refused or could not be stored (the status is then `loaded`).
    bool onSaveTap(const QString& text);

  Q_SIGNALS:
    // A store operation failed; the page shows the message as a warning.
    void storeFailed(const QString& message);

  private:
    AppConfigDatabase& store_;
    ServiceLocator& registry_;
};
