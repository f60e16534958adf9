#pragma once

#include <QKeySequence>
#include <QString>
#include <optional>

#include "core/cubit.h"
#include "page/config_page/config_state.h"
#include "platform/global_shortcuts.h"

class AppConfigDatabase;
class ServiceLocator;

// The keys and the tray choice of the look-up from other programs, as the form holds them.
struct LookupChoice {
    QKeySequence lookup;
    QKeySequence watch;
    bool keepInTray = false;
};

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

    static inline const QString kShortcutTaken = QStringLiteral(
        "این میان‌بر را برنامهٔ دیگری گرفته است؛ میان‌بر دیگری "
        "برگزینید.");
    static inline const QString kShortcutInvalid = QStringLiteral(
        "میان‌بر باید Ctrl، Alt یا کلید ویندوز را همراه یک کلید دیگر داشته "
        "باشد.");
    static inline const QString kShortcutsUnavailable = QStringLiteral(
        "این میز کار (مانند Wayland) به برنامه‌ها میان‌بر سراسری نمی‌دهد؛ جستجوی "
        "متن "
        "کپی‌شده از منوی کلورا در سینی سیستم در دسترس "
        "است.");
    static inline const QString kNoTray = QStringLiteral(
        "این میز کار سینی سیستم ندارد؛ بستن پنجره، کلورا را "
        "می‌بندد.");

    // `registry` holds the configuration in use, which a saved size replaces. `shortcuts`,
    // when given, takes the keys chosen (a key another program holds is refused then);
    // without it the keys are only stored.
    ConfigCubit(AppConfigDatabase& store, ServiceLocator& registry,
                GlobalShortcuts* shortcuts = nullptr, QObject* parent = nullptr);

    // Reads the stored configuration (the default one when none is stored).
    void onInitState();
    // The message for a font size that is not accepted, or none: the text
    // must be a whole number from kSmallestSize to kLargestSize (0 is no size at all).
    static std::optional<QString> validator(const QString& text);
    // Stores `text` as the font size when it is valid, replaces the registered
    // configuration and asks for the page to close. Answers false when the
    // text was refused or could not be stored (the status is then `loaded`).
    bool onSaveTap(const QString& text);
    // The same, with the look-up's keys and tray choice: keys that are refused (invalid, or
    // held by another program) keep the page open with shortcutRefused, and nothing is stored.
    bool onSaveTap(const QString& text, const LookupChoice& choice);

  Q_SIGNALS:
    // A store operation failed; the page shows the message as a warning.
    void storeFailed(const QString& message);
    // The keys for `slot` were not taken; the message says why.
    void shortcutRefused(GlobalShortcuts::Slot slot, const QString& message);

  private:
    // Takes the chosen keys; false (after shortcutRefused) when one is refused.
    bool takeShortcuts(const LookupChoice& choice);

    AppConfigDatabase& store_;
    ServiceLocator& registry_;
    GlobalShortcuts* shortcuts_;
};
