/*
 * Loads the about-us settings from the service and falls back to the stored copy when the call
 * fails. A load emits loading, awaits the repository and finishes with loaded or failed, possibly
 * with warnings in between. keep() and stored() turn a StoreError into such a warning, so a store
 * problem does not stop the load.
 */
#include "page/about_us_page/about_us_cubit.h"

#include <QLoggingCategory>
#include <QPointer>

#include "api_service/api_config/network_exceptions.h"
#include "api_service/settings_repository.h"
#include "core/coro.h"
#include "core/store_error.h"
#include "core/user_message.h"
#include "database/settings_database.h"

Q_LOGGING_CATEGORY(lcAboutUs, "kolora.page.about_us")

AboutUsCubit::AboutUsCubit(SettingsRepository& repository, SettingsDatabase& store, QObject* parent)
    : Cubit(AboutUsState{}, parent), repository_(repository), store_(store) {}

QCoro::Task<void> AboutUsCubit::onInitState() {
    // Taken before the await and tested right after it, so that a stale load leaves without
    // touching the state.
    const LoadTicket ticket(this);
    emitState(state().copyWith(AboutUsStatus::loading));
    auto call = repository_.getSettings();
    auto result = co_await std::move(call);
    if (ticket.stale()) {
        co_return;
    }
    if (result.isSuccess()) {
        const QList<Settings>& answer = result.data();
        if (!answer.isEmpty()) {
            // An empty answer leaves the kept copy as it was.
            keep(answer.first());
            // Changes the state without an emission of its own; the loaded emission below carries
            // the new settings to the page.
            mutableState().settings = answer.first();
        }
        emitState(state().copyWith(AboutUsStatus::loaded));
        co_return;
    }
    const QString message = NetworkExceptions::getErrorMessage(result.error());
    if (NetworkExceptions::isConnected(result.error())) {
        emitState(state().copyWith(AboutUsStatus::showWarningMessage, message));
    }
    // The copy kept from the last time stands in; without one, the page says what failed.
    mutableState().settings = stored();
    // With no connection and no kept copy, the same message goes out twice: first as a warning,
    // then with failed.
    emitState(state().settings ? state().copyWith(AboutUsStatus::loaded)
                               : state().copyWith(AboutUsStatus::failed, message));
}

void AboutUsCubit::keep(const Settings& settings) {
    try {
        store_.add(settings);
    } catch (const StoreError& e) {
        qCWarning(lcAboutUs) << "about-us text not stored:" << e.message();
        emitState(
            state().copyWith(AboutUsStatus::showWarningMessage, UserMessage::forStoreError(e)));
    }
}

std::optional<Settings> AboutUsCubit::stored() {
    try {
        // An empty store is an ordinary case, not an error: it falls through to nullopt without a
        // warning.
        if (!store_.isEmpty()) {
            return store_.getSettings();
        }
    } catch (const StoreError& e) {
        qCWarning(lcAboutUs) << "about-us text not read:" << e.message();
        emitState(
            state().copyWith(AboutUsStatus::showWarningMessage, UserMessage::forStoreError(e)));
    }
    return std::nullopt;
}
