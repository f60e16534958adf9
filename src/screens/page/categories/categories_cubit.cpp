/*
 * Keeps the category list on screen in step with three sources: the service's answer, the local
 * store and the downloads that run in a shared job. getCategories() builds a fresh list by merging
 * all three, while the job's signals edit entries of the current list in place and emit it again.
 * Taps are only checked here; the downloading itself belongs to the job. Deleting and refreshing
 * are refused while a download runs, and both end by loading the list anew.
 */
#include "page/categories/categories_cubit.h"

#include <QPointer>
#include <algorithm>
#include <utility>

#include "api_service/api_config/network_exceptions.h"
#include "api_service/category_repository.h"
#include "core/coro.h"
#include "core/service_locator.h"
#include "core/store_error.h"
#include "core/user_message.h"
#include "database/category_database.h"
#include "database/dictionary_database.h"
#include "database/dictionary_suggestion_database.h"
#include "utils/category_moments.h"

CategoriesCubit::CategoriesCubit(CategoryRepository& categories, CategoryDatabase& categoryStore,
                                 DictionarySuggestionDatabase& suggestionStore,
                                 CategoryDownloadJob& downloads, QObject* parent)
    : Cubit(CategoriesState(), parent),
      categoryRepository_(categories),
      categoryDatabase_(categoryStore),
      suggestionDatabase_(suggestionStore),
      downloads_(downloads) {
    // The job is not owned by this cubit. Passing this as the context ends the connections when
    // the cubit is destroyed, while the job may go on.
    connect(&downloads_, &CategoryDownloadJob::started, this, [this](qint64 id) { onStarted(id); });
    connect(&downloads_, &CategoryDownloadJob::settled, this,
            [this](qint64 id, bool saved, const QString& at) { onSettled(id, saved, at); });
    connect(&downloads_, &CategoryDownloadJob::warning, this,
            [this](const QString& message) { emitWarning(message); });
}

CategoriesCubit::CategoriesCubit(QObject* parent)
    : CategoriesCubit(sl<CategoryRepository>(), sl<CategoryDatabase>(),
                      sl<DictionarySuggestionDatabase>(), sl<CategoryDownloadJob>(), parent) {}

CategoriesCubit::~CategoriesCubit() = default;

void CategoriesCubit::emitLoaded() {
    emitState(state().copyWith(CategoriesStatus::loaded));
}

void CategoriesCubit::emitWarning(const QString& message) {
    emitState(state().copyWith(CategoriesStatus::showWarningMessage, std::nullopt, message));
}

const DownloadAllProgress& CategoriesCubit::downloadAllProgress() const {
    return downloads_.progress();
}

int CategoriesCubit::pendingSaves() const {
    return downloads_.pendingSaves();
}

bool CategoriesCubit::canPop() const {
    const auto& list = *state().categories;
    // Both are asked because they can differ: the job knows of downloads whose category is not in
    // the current list, and the list carries the busy marks shown on screen.
    return !downloads_.anyRunning() &&
           std::none_of(list.begin(), list.end(),
                        [](const Category& c) { return c.isDownloading; });
}

bool CategoriesCubit::anyOutOfDate() const {
    const auto& list = *state().categories;
    return std::any_of(list.begin(), list.end(),
                       [](const Category& c) { return c.state == CategoryState::update; });
}

// The pointer leads into the shared list, so a change through it is seen by every holder of that
// list. It is valid only as long as the list is; use it at once and do not keep it across an
// emission.
Category* CategoriesCubit::find(qint64 categoryId) {
    auto& list = *state().categories;
    const auto it = std::find_if(list.begin(), list.end(),
                                 [categoryId](const Category& c) { return c.id == categoryId; });
    return it == list.end() ? nullptr : &*it;
}

void CategoriesCubit::emitLoadFailure(const QString& message) {
    CategoriesState next =
        state().copyWith(CategoriesStatus::showWarningMessage, std::nullopt, message);
    // The message is kept apart from the warning so that a failed load can still be told from a
    // passing warning; the next getCategories() clears it.
    next.loadFailure = message;
    emitState(std::move(next));
}

QCoro::Task<> CategoriesCubit::getCategories() {
    const LoadTicket ticket(this, loads_);
    CategoriesState loading = state().copyWith(CategoriesStatus::loading);
    loading.loadFailure.clear();
    emitState(std::move(loading));
    auto fetch = categoryRepository_.getCategories();
    auto result = co_await std::move(fetch);
    if (ticket.stale()) {
        co_return;
    }
    if (result.isFailure()) {
        emitLoadFailure(NetworkExceptions::getErrorMessage(result.error()));
        co_return;
    }
    // Read after the answer: a download that ended while it was on its way is counted.
    try {
        // If the read throws, stored_ keeps its earlier contents and the list on screen is not
        // replaced.
        stored_ = categoryDatabase_.getAll();
    } catch (const StoreError& e) {
        emitLoadFailure(UserMessage::forStoreError(e));
        co_return;
    }
    auto list = std::make_shared<std::vector<Category>>();
    list->reserve(static_cast<size_t>(result.data().size()));
    for (const Category& fromService : result.data()) {
        Category c = fromService;
        const auto stored = std::find_if(stored_.begin(), stored_.end(), [&c](const Category& s) {
            // Two empty optionals compare equal, so without has_value() a stored category with no
            // id would match a service category with no id.
            return s.id.has_value() && s.id == c.id;
        });
        if (stored != stored_.end()) {
            // A stored category is complete unless its content changed on the service after the
            // save, in which case it is offered as an update. One that is not stored keeps the
            // state it came with.
            c.state = CategoryMoments::isOutOfDate(stored->savedInDatabaseAt, c.contentUpdatedAt)
                          ? CategoryState::update
                          : CategoryState::complete;
        }
        // A download running for the session keeps its busy mark in every fresh list.
        c.isDownloading = c.id && downloads_.isDownloading(*c.id);
        list->push_back(std::move(c));
    }
    emitState(state().copyWith(CategoriesStatus::loaded, list));
}

void CategoriesCubit::onDownloadTap(int index) {
    // The local copy of the pointer keeps the list alive, so the reference taken from it below
    // stays valid even if the state gets a new list during the call.
    const CategoryList list = state().categories;
    if (index < 0 || index >= static_cast<int>(list->size()) || deleting_) {
        return;
    }
    const Category& category = (*list)[static_cast<size_t>(index)];
    if (category.state == CategoryState::complete || category.isDownloading) {
        return;
    }
    downloads_.start(category, list);
}

void CategoriesCubit::onDownloadAllTap() {
    if (deleting_) {
        return;
    }
    std::vector<Category> pending;
    const CategoryList list = state().categories;
    for (const Category& c : *list) {
        // Takes both new and outdated categories: of one complete, one update and one already
        // downloading, only the update is passed on.
        if (c.state != CategoryState::complete && !c.isDownloading) {
            pending.push_back(c);
        }
    }
    downloads_.startAll(pending, list);
}

void CategoriesCubit::onStarted(qint64 categoryId) {
    // The list may have been replaced by one without this category; then there is nothing to mark,
    // and the emission still lets the page redraw the job's progress.
    if (Category* c = find(categoryId)) {
        c->isDownloading = true;
    }
    emitLoaded();
}

void CategoriesCubit::onSettled(qint64 categoryId, bool saved, const QString& savedInDatabaseAt) {
    if (Category* c = find(categoryId)) {
        c->isDownloading = false;
        // When the download was not saved, only the busy mark goes. The state stays as it was, so
        // the category can be tapped again.
        if (saved) {
            c->state = CategoryState::complete;
            c->savedInDatabaseAt = savedInDatabaseAt;
        }
    }
    if (saved) {
        try {
            stored_ = categoryDatabase_.getAll();
        } catch (const StoreError& e) {
            // A failed read only warns: the new state is already in the list, and the loaded
            // emission below follows in either case.
            emitWarning(UserMessage::forStoreError(e));
        }
    }
    emitLoaded();
}

QCoro::Task<> CategoriesCubit::onDeleteAllTap() {
    if (!canPop() || deleting_) {
        co_return;
    }
    const LoadTicket ticket(this);
    // Set before the emission, so that a download tap made in response to it is already refused.
    deleting_ = true;
    emitState(state().copyWith(CategoriesStatus::loading));
    try {
        // The words go first because the stored categories supply the ids of the word stores.
        // Clearing the categories first would lose track of them if a later step failed.
        for (const Category& c : categoryDatabase_.getAll()) {
            if (c.id) {
                DictionaryDatabase(*c.id).clear();
            }
        }
        categoryDatabase_.clear();
        suggestionDatabase_.clear();
    } catch (const StoreError& e) {
        // An error skips the remaining clears, but the reload below still runs and shows what is
        // really left in the store.
        emitWarning(UserMessage::forStoreError(e));
    }
    // Released before the reload, so taps are not blocked while the service is being awaited.
    deleting_ = false;
    QCoro::Task<> reading = getCategories();
    co_await std::move(reading);
}

QCoro::Task<> CategoriesCubit::onRefresh() {
    // A download in flight keeps the list it started from.
    if (!canPop()) {
        co_return;
    }
    QCoro::Task<> reading = getCategories();
    co_await std::move(reading);
}
