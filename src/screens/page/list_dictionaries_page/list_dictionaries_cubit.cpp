/*
 * Loads the words of one category for the shared word list. init() and onRefresh() each pause,
 * check their ticket and then call loadWords(), which hands the store access to a worker thread.
 */
#include "page/list_dictionaries_page/list_dictionaries_cubit.h"

#include <QLoggingCategory>

#include "core/coro.h"
#include "core/pause.h"
#include "core/store_error.h"
#include "database/dictionary_database.h"

Q_LOGGING_CATEGORY(lcWordList, "kolora.page.words")

ListDictionariesCubit::ListDictionariesCubit(QObject* parent) : WordListCubit(parent) {}

QCoro::Task<void> ListDictionariesCubit::init(const Category& category) {
    const LoadTicket ticket(this);
    // Copied before the first wait, since the caller's object need not outlive it. No line after
    // the pause uses the parameter.
    category_ = category;
    emitLoading();
    co_await pauseFor(this, kLoadWait);
    if (ticket.stale()) {
        co_return;
    }
    auto loading = loadWords();
    co_await std::move(loading);
}

QCoro::Task<void> ListDictionariesCubit::onRefresh() {
    const LoadTicket ticket(this);
    co_await pauseFor(this, kRefreshWait);
    if (ticket.stale()) {
        co_return;
    }
    // Cleared only after the stale check, so an overtaken refresh does not wipe the search text.
    setSearchText(QString());
    emitLoading();
    auto loading = loadWords();
    co_await std::move(loading);
}

void ListDictionariesCubit::buttonAddOnPress() {
    emitState(state().copyWith(ListDictionariesStatus::navigate_to_add_word_page));
}

QCoro::Task<void> ListDictionariesCubit::loadWords() {
    // The worker gets its own copy, because a later init() may replace category_ during the read.
    const Category category = category_;
    return loadOffThread([category] { return readWords(category); });
}

QList<Dictionary> ListDictionariesCubit::readWords(const Category& category) {
    try {
        return DictionaryDatabase(category).getFromCategory(category);
    } catch (const StoreError& e) {
        qCWarning(lcWordList) << "the words of category" << category.id.value_or(-1)
                              << "could not be read:" << e.message();
        // A failed read looks like an empty category to the caller; only the log tells them apart,
        // with -1 for a category without an id.
        return {};
    }
}
