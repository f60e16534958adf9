/*
 * Loads the service's categories, marks each against what is stored on the device, and runs
 * downloads and deletion. A download passes through onDownloadTap (fetch), the queue,
 * saveDictionaries (write) and settle (clear the mark, count, emit). Fetches may overlap, while
 * the queue lets one save run at a time. The isDownloading mark in the shared list works as a
 * lock: while it is set, reloading and deleting are refused. A coroutine may resume after the
 * cubit is destroyed, so a QPointer is checked before members are touched again.
 */
#include "page/categories/categories_cubit.h"

#include <QPointer>
#include <algorithm>
#include <utility>

#include "api_service/category_repository.h"
#include "api_service/dictionary_repository.h"
#include "core/service_locator.h"
#include "core/store_error.h"
#include "database/category_database.h"
#include "database/dictionary_database.h"
#include "database/dictionary_suggestion_database.h"
#include "page/categories/category_moments.h"
#include "page/categories/word_box_saver.h"

CategoriesCubit::CategoriesCubit(QObject* parent)
    : Cubit(CategoriesState(), parent),
      categoryRepository_(sl<CategoryRepository>()),
      dictionaryRepository_(sl<DictionaryRepository>()),
      categoryDatabase_(sl<CategoryDatabase>()),
      suggestionDatabase_(sl<DictionarySuggestionDatabase>()) {}

CategoriesCubit::~CategoriesCubit() = default;

void CategoriesCubit::emitLoaded() {
    emitState(state().copyWith(CategoriesStatus::loaded));
}

void CategoriesCubit::emitWarning(const QString& message) {
    emitState(state().copyWith(CategoriesStatus::showWarningMessage, std::nullopt, message));
}

// A category waiting in the save queue still counts, since its mark is cleared only in settle().
// True for an empty list.
bool CategoriesCubit::canPop() const {
    const auto& list = *state().categories;
    return std::none_of(list.begin(), list.end(),
                        [](const Category& c) { return c.isDownloading; });
}

bool CategoriesCubit::anyOutOfDate() const {
    const auto& list = *state().categories;
    return std::any_of(list.begin(), list.end(),
                       [](const Category& c) { return c.state == CategoryState::update; });
}

QCoro::Task<> CategoriesCubit::getCategories() {
    // A fresh list would drop the busy marks of downloads in flight and let
    // their categories be fetched twice.
    if (!canPop()) {
        co_return;
    }
    QPointer<CategoriesCubit> self(this);
    emitState(state().copyWith(CategoriesStatus::loading));
    try {
        // Read before the request, so stored_ is current even when the request fails.
        stored_ = categoryDatabase_.getAll();
    } catch (const StoreError& e) {
        emitWarning(e.message());
        co_return;
    }
    auto result = co_await categoryRepository_.getCategories();
    if (!self) {
        co_return;
    }
    if (result.isFailure()) {
        emitWarning(NetworkExceptions::getErrorMessage(result.error()));
        co_return;
    }
    auto list = std::make_shared<std::vector<Category>>();
    list->reserve(static_cast<size_t>(result.data().size()));
    for (const Category& fromService : result.data()) {
        Category c = fromService;
        // A missing id must not match: two empty optionals compare equal, and an unsaved category
        // would then pass for a stored one.
        const auto stored = std::find_if(stored_.begin(), stored_.end(), [&c](const Category& s) {
            return s.id.has_value() && s.id == c.id;
        });
        // Categories without a stored match keep the state they came with.
        if (stored != stored_.end()) {
            c.state = CategoryMoments::isOutOfDate(stored->savedInDatabaseAt, c.contentUpdatedAt)
                          ? CategoryState::update
                          : CategoryState::complete;
        }
        list->push_back(std::move(c));
    }
    progress_ = DownloadAllProgress();
    emitState(state().copyWith(CategoriesStatus::loaded, list));
}

QCoro::Task<> CategoriesCubit::onDownloadTap(int index) {
    CategoryList list = state().categories;
    if (index < 0 || index >= static_cast<int>(list->size()) || deleting_) {
        co_return;
    }
    Category& category = (*list)[static_cast<size_t>(index)];
    if (category.state == CategoryState::complete || category.isDownloading) {
        co_return;
    }
    QPointer<CategoriesCubit> self(this);
    // Set before the first suspension, so a second tap, a reload or a delete is turned away while
    // the fetch is under way.
    category.isDownloading = true;
    if (progress_.active()) {
        ++progress_.total;  // a first child followed during "download all"
    }
    emitLoaded();

    // After the await the code works from this copy and looks the position up again, rather than
    // holding on to a place in the list.
    const Category requested = category;
    auto result = co_await dictionaryRepository_.getDictionariesOfCategory(requested);
    if (!self) {
        co_return;
    }
    const int position = positionOf(requested, index);
    if (result.isFailure()) {
        emitWarning(NetworkExceptions::getErrorMessage(result.error()));
        settle(position, false);
        co_return;
    }
    queue_.push_back(IsolateModel{requested, std::move(result.data()), position});
    // A running save keeps its entry at the front, so size 1 means none is running. If A is being
    // saved when B arrives, the size is 2 and B waits; startNextSave() picks it up when A ends.
    if (queue_.size() == 1) {
        co_await saveDictionaries(takeFrontWords());
        if (!self) {
            co_return;
        }
    }
    if (!requested.hasChild.value_or(false)) {
        co_return;
    }
    // Only the first child in list order is followed. That call returns at once if the child is
    // complete or already downloading, and goes further down if it has children itself.
    const auto& now = *state().categories;
    for (size_t i = 0; i < now.size(); ++i) {
        if (now[i].parent && requested.id && now[i].parent->id == requested.id) {
            co_await onDownloadTap(static_cast<int>(i));
            co_return;
        }
    }
}

void CategoriesCubit::onDownloadAllTap() {
    std::vector<int> pending;
    const auto& list = *state().categories;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].state != CategoryState::complete && !list[i].isDownloading) {
            pending.push_back(static_cast<int>(i));
        }
    }
    // With nothing to start, running must stay off, since it is a settling download that turns it
    // off again.
    if (pending.empty() || deleting_) {
        return;
    }
    // Pressed again during a run, the counts carry on: with 5 started and 1 of them failed, the
    // failed one is retried and total becomes 6.
    if (!progress_.running) {
        progress_ = DownloadAllProgress();
        progress_.running = true;
    }
    for (int index : pending) {
        // Each runs until its fetch is under way; the next starts without
        // waiting for it to finish.
        (void)onDownloadTap(index);
    }
}

// Tries the hint first, then searches by id. With hint 3 and the category now at 5, the result is
// 5; it is -1 when the id is gone, which settle() accepts.
int CategoriesCubit::positionOf(const Category& category, int hint) const {
    const auto& list = *state().categories;
    if (hint >= 0 && hint < static_cast<int>(list.size()) &&
        list[static_cast<size_t>(hint)].id == category.id) {
        return hint;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        if (category.id && list[i].id == category.id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Ends one download, saved or failed. A failed one keeps its state, so it can be tapped again. The
// counts advance even for index -1.
void CategoriesCubit::settle(int index, bool saved) {
    auto& list = *state().categories;
    if (index >= 0 && index < static_cast<int>(list.size())) {
        Category& c = list[static_cast<size_t>(index)];
        c.isDownloading = false;
        if (saved) {
            c.state = CategoryState::complete;
        }
    }
    if (progress_.running) {
        (saved ? progress_.saved : progress_.failed)++;
        // The mark was cleared above, so this holds once the last download has settled.
        if (canPop()) {
            progress_.running = false;
        }
    }
    emitLoaded();
}

QCoro::Task<> CategoriesCubit::saveDictionaries(IsolateModel model) {
    QPointer<CategoriesCubit> self(this);
    // The word box is written on a worker thread: a large category takes far
    // longer than a frame to encode, encrypt and write.
    const qint64 categoryId = model.category.id.value_or(-1);
    WordBoxSaver::Outcome outcome =
        co_await WordBoxSaver::replaceWords(categoryId, std::move(model.dictionaries));
    // If the cubit goes away during the write, the worker still finishes the word box, but the
    // suggestions and the category record stay as they were.
    if (!self) {
        co_return;
    }
    std::optional<QString> error = outcome.error;
    // The category record is written last because getCategories() judges by it: if an earlier step
    // fails, no new save time is stored and the category isn't taken for freshly saved.
    if (!error) {
        try {
            suggestionDatabase_.deleteCategory(model.category);
            model.category.savedInDatabaseAt =
                CategoryMoments::format(CategoryMoments::nowMicros());
            categoryDatabase_.add(model.category);
            stored_ = categoryDatabase_.getAll();
        } catch (const StoreError& e) {
            error = e.message();
        }
    }
    const int position = positionOf(model.category, model.index);
    if (error) {
        // The category keeps its label and can be tried again; the queue goes on.
        emitWarning(*error);
    } else if (position >= 0) {
        (*state().categories)[static_cast<size_t>(position)].savedInDatabaseAt =
            model.category.savedInDatabaseAt;
    }
    settle(position, !error);
    // Popped before the next save starts, because startNextSave() takes whatever is at the front.
    if (!queue_.empty()) {
        queue_.pop_front();
    }
    startNextSave();
}

// The queue must not be empty here; both callers make sure of that.
IsolateModel CategoriesCubit::takeFrontWords() {
    // The entry stays in the queue until its save ends; its words go to the
    // save alone, so that no copy is left to free on this thread.
    IsolateModel& front = queue_.front();
    return IsolateModel{front.category, std::exchange(front.dictionaries, {}), front.index};
}

void CategoriesCubit::startNextSave() {
    if (!queue_.empty()) {
        (void)saveDictionaries(takeFrontWords());
    }
}

QCoro::Task<> CategoriesCubit::onDeleteAllTap() {
    if (!canPop() || deleting_) {
        co_return;
    }
    QPointer<CategoriesCubit> self(this);
    deleting_ = true;
    emitState(state().copyWith(CategoriesStatus::loading));
    try {
        // The stored categories tell which word boxes exist, so they are cleared after the boxes.
        // If a box fails, the records remain and a later "delete all" can find the boxes again.
        for (const Category& c : categoryDatabase_.getAll()) {
            if (c.id) {
                DictionaryDatabase(*c.id).clear();
            }
        }
        categoryDatabase_.clear();
        suggestionDatabase_.clear();
    } catch (const StoreError& e) {
        emitWarning(e.message());
    }
    deleting_ = false;
    co_await getCategories();
    if (!self) {
        co_return;
    }
}

QCoro::Task<> CategoriesCubit::onRefresh() {
    co_await getCategories();
}
