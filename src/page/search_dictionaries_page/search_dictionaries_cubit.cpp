/*
 * Gathers the words of the stored categories for the search page. init() emits loading, waits,
 * then hands the result of readAllWords() to showLoaded(); onRefresh() waits, clears the search
 * text and runs init() again. Store failures are logged and not shown, and they shorten the list
 * instead of ending the load.
 */
#include "page/search_dictionaries_page/search_dictionaries_cubit.h"

#include <QLoggingCategory>

#include "core/service_locator.h"
#include "core/store_error.h"
#include "database/category_database.h"
#include "database/dictionary_database.h"

Q_LOGGING_CATEGORY(lcWordSearch, "kolora.page.search")

SearchDictionariesCubit::SearchDictionariesCubit(QObject* parent) : WordListCubit(parent) {}

QCoro::Task<void> SearchDictionariesCubit::init() {
    QPointer<SearchDictionariesCubit> self(this);
    emitLoading();
    co_await QCoro::sleepFor(kLoadWait);
    if (!self) {
        co_return;
    }
    showLoaded(readAllWords());
}

QCoro::Task<void> SearchDictionariesCubit::onRefresh() {
    QPointer<SearchDictionariesCubit> self(this);
    co_await QCoro::sleepFor(kRefreshWait);
    if (!self) {
        co_return;
    }
    setSearchText(QString());
    co_await init();
}

QList<Dictionary> SearchDictionariesCubit::readAllWords() {
    QList<Category> categories;
    try {
        categories = sl<CategoryDatabase>().getAll();
    } catch (const StoreError& e) {
        qCWarning(lcWordSearch) << "the categories could not be read:" << e.message();
        // The category ids lead to the word stores, so without them there is nothing to read and
        // the list stays empty.
        return {};
    }
    // Store by store, so that one store that cannot be opened costs only its own words.
    QList<Dictionary> all;
    for (const Category& category : categories) {
        // The id selects the word store; a category without one has none to open.
        if (!category.id) {
            continue;
        }
        try {
            all.append(DictionaryDatabase(*category.id).getAll());
        } catch (const StoreError& e) {
            qCWarning(lcWordSearch)
                << "the words of category" << *category.id << "could not be read:" << e.message();
        }
    }
    return all;
}
