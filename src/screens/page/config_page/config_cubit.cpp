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

ConfigCubit::ConfigCubit(AppConfigDatabase& store, ServiceLocator& registry, QObject* parent)
    : Cubit(ConfigState{}, parent), store_(store), registry_(registry) {}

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
    if (validator(text)) {
        return false;
    }
    emitState(state().copyWith(ConfigStatus::loading));
    AppConfig config = state().config;
    config.fontSize = *readWholeNumber(text);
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
