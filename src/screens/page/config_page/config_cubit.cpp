#include "page/config_page/config_cubit.h"

#include <QLoggingCategory>
#include <algorithm>
#include <memory>

#include "core/service_locator.h"
#include "core/store_error.h"
#include "core/user_message.h"
#include "database/app_config_database.h"
#include "utils/r.h"

Q_LOGGING_CATEGORY(lcConfig, "kolora.page.config")

namespace {

// The text as a whole number; none when it is not one or does not fit.
std::optional<qint64> readWholeNumber(const QString& text) {
    bool ok = false;
    const qint64 value = text.toLongLong(&ok, 10);
    if (!ok) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

ConfigCubit::ConfigCubit(AppConfigDatabase& store, ServiceLocator& registry,
                         GlobalShortcuts* shortcuts, QObject* parent)
    : Cubit(ConfigState{}, parent), store_(store), registry_(registry), shortcuts_(shortcuts) {}

void ConfigCubit::onInitState() {
    emitState(state().copyWith(ConfigStatus::loading));
    AppConfig config;
    try {
        config = store_.getAppConfig();
    } catch (const StoreError& e) {
        // The default stands in; saving writes a sound record again.
        qCWarning(lcConfig) << "configuration not read:" << e.message();
        Q_EMIT storeFailed(UserMessage::forStoreError(e));
    }
    emitState(state().copyWith(ConfigStatus::loaded, config));
}

std::optional<QString> ConfigCubit::validator(const QString& text) {
    if (text.isEmpty()) {
        return R::strings().ui.fillInTheBlank;
    }
    const bool digits =
        std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    const std::optional<qint64> value = readWholeNumber(text);
    if (!digits || (value && *value <= 0)) {
        return R::strings().ui.invalidValue;
    }
    // Sizes the screens cannot draw are refused rather than shown clamped.
    if (!value || *value < kSmallestSize || *value > kLargestSize) {
        return kOutOfRange;
    }
    return std::nullopt;
}

bool ConfigCubit::onSaveTap(const QString& text) {
    const AppConfig& now = state().config;
    return onSaveTap(text, {QKeySequence::fromString(now.lookupKeys(), QKeySequence::PortableText),
                            QKeySequence::fromString(now.watchKeys(), QKeySequence::PortableText),
                            now.keepsInTray()});
}

bool ConfigCubit::takeShortcuts(const LookupChoice& choice) {
    using Slot = GlobalShortcuts::Slot;
    const std::pair<Slot, QKeySequence> wanted[] = {{Slot::lookup, choice.lookup},
                                                    {Slot::watch, choice.watch}};
    for (const auto& [slot, keys] : wanted) {
        if (!keys.isEmpty() && !GlobalShortcuts::isValid(keys)) {
            Q_EMIT shortcutRefused(slot, kShortcutInvalid);
            return false;
        }
    }
    if (!shortcuts_ || !GlobalShortcuts::isAvailable()) {
        return true;  // kept for a desktop that gives the keys
    }
    const QKeySequence before = shortcuts_->keys(Slot::lookup);
    for (const auto& [slot, keys] : wanted) {
        const GlobalShortcuts::Outcome outcome = shortcuts_->set(slot, keys);
        if (outcome == GlobalShortcuts::Outcome::set) {
            continue;
        }
        if (slot == Slot::watch) {
            shortcuts_->set(Slot::lookup, before);  // nothing of the choice holds
        }
        Q_EMIT shortcutRefused(slot, outcome == GlobalShortcuts::Outcome::taken ? kShortcutTaken
                                     : outcome == GlobalShortcuts::Outcome::invalid
                                         ? kShortcutInvalid
                                         : kShortcutsUnavailable);
        return false;
    }
    return true;
}

bool ConfigCubit::onSaveTap(const QString& text, const LookupChoice& choice) {
    if (validator(text)) {
        return false;
    }
    if (!takeShortcuts(choice)) {
        return false;
    }
    emitState(state().copyWith(ConfigStatus::loading));
    AppConfig config = state().config;
    config.fontSize = *readWholeNumber(text);
    config.lookupShortcut = choice.lookup.toString(QKeySequence::PortableText);
    config.watchShortcut = choice.watch.toString(QKeySequence::PortableText);
    config.keepInTray = choice.keepInTray;
    try {
        store_.add(config);
    } catch (const StoreError& e) {
        // Not stored: the size in use stays as it was, and the page stays open.
        qCWarning(lcConfig) << "configuration not stored:" << e.message();
        emitState(state().copyWith(ConfigStatus::loaded));
        Q_EMIT storeFailed(UserMessage::forStoreError(e));
        return false;
    }
    if (registry_.isRegistered<AppConfig>()) {
        registry_.unregister<AppConfig>();
    }
    registry_.registerSingleton<AppConfig>(std::make_shared<AppConfig>(config));
    emitState(state().copyWith(ConfigStatus::close_page, config));
    return true;
}
