/*
 * Merges the suggestions kept in the local store with those the service returns page by page, and
 * sends, deletes, searches and sorts them. all_ holds the full list and state().suggestions the
 * one shown, so a change to an entry has to reach both. After each wait a QPointer tells whether
 * the cubit still exists before any member is touched. getSuggestions() raises generation_, which
 * makes answers to older requests for the list be dropped. A single send or delete first goes
 * through markBusy(), and sendSuggestions() refuses to start while such work runs.
 */
#include "page/list_suggestions_page/list_suggestions_cubit.h"

#include <QCoroTimer>
#include <QPointer>
#include <QSet>

#include "api_service/api_config/network_exceptions.h"
#include "api_service/dictionary_suggestion_repository.h"
#include "core/service_locator.h"
#include "core/store_error.h"
#include "database/dictionary_suggestion_database.h"
#include "model/api_models/request/dictionary_suggestion_request.h"
#include "utils/list_filters.h"
#include "utils/r.h"
#include "utils/sort_utils.h"

namespace {
const QString kNothingToSend = QStringLiteral("پیشنهادی برای ارسال وجود ندارد");
const QString kSent = QStringLiteral("تغییرات پیشنهادی شما ارسال شد");
}  // namespace

ListSuggestionsCubit::ListSuggestionsCubit(QObject* parent)
    : Cubit(ListSuggestionsState(), parent),
      store_(sl<DictionarySuggestionDatabase>()),
      repository_(sl<DictionarySuggestionRepository>()) {}

// The warning is a status like the others and replaces the current one. That is why callers that
// interrupt a load or a send emit loaded right after it.
void ListSuggestionsCubit::warn(const QString& message) {
    emitState(state().copyWith(ListSuggestionsStatus::showWarningMessage, message));
}

QCoro::Task<void> ListSuggestionsCubit::getSuggestions() {
    QPointer<ListSuggestionsCubit> self(this);
    // Each load takes a new number. With two overlapping loads the first holds 1 and the second
    // makes it 2, so the first answer finds 1 != 2 and is dropped.
    const int generation = ++generation_;
    emitState(state().copyWith(ListSuggestionsStatus::loading));
    auto result = co_await repository_.getMyDictionarySuggestions();
    if (!self || generation != generation_) {
        co_return;
    }
    if (!result.isSuccess()) {
        warn(NetworkExceptions::getErrorMessage(result.error()));
        emitState(state().copyWith(ListSuggestionsStatus::loaded));
        co_return;
    }
    // The store is read into a local list before any member changes, so a store failure leaves
    // lastPage_, all_ and the shown list as they were.
    QList<DictionarySuggestion> local;
    try {
        local = store_.getAll();
    } catch (const StoreError&) {
        warn(R::strings().failure.problemOccurred);
        emitState(state().copyWith(ListSuggestionsStatus::loaded));
        co_return;
    }
    lastPage_ = result.data();
    // Local suggestions come first, then the first page of the service.
    all_ = std::move(local);
    all_.append(lastPage_->results.value_or(QList<DictionarySuggestion>()));
    ListSuggestionsState next = state().copyWith(ListSuggestionsStatus::loaded);
    next.suggestions = all_;
    emitState(std::move(next));
}

QCoro::Task<void> ListSuggestionsCubit::onLoadingMore() {
    // While the first page is being fetched (or a sort shows) the kept answer
    // belongs to the list that is about to go.
    if (pageRequestRunning_ || state().status == ListSuggestionsStatus::loading || !lastPage_ ||
        !lastPage_->next) {
        co_return;
    }
    QPointer<ListSuggestionsCubit> self(this);
    // Read but not raised: a further page belongs to the list loaded last, and becomes stale only
    // when getSuggestions() runs during the wait.
    const int generation = generation_;
    pageRequestRunning_ = true;
    emitState(state().copyWith(ListSuggestionsStatus::loadingMore));
    auto result = co_await repository_.getMyDictionarySuggestions(lastPage_->next);
    if (!self) {
        co_return;
    }
    // Cleared before the generation check; otherwise a dropped answer would leave the flag set and
    // block further pages.
    pageRequestRunning_ = false;
    if (generation != generation_) {
        co_return;
    }
    if (!result.isSuccess()) {
        warn(NetworkExceptions::getErrorMessage(result.error()));
        emitState(state().copyWith(ListSuggestionsStatus::loaded));
        co_return;
    }
    // Replaces the kept answer, so the next call asks for the page after this one. An answer
    // without next ends the paging at the check on top.
    lastPage_ = result.data();
    const QList<DictionarySuggestion> more =
        lastPage_->results.value_or(QList<DictionarySuggestion>());
    all_.append(more);
    ListSuggestionsState next = state().copyWith(ListSuggestionsStatus::loaded);
    next.suggestions.append(more);
    emitState(std::move(next));
}

// Only asks for the confirmation; sendSuggestions() does the sending. The check runs over all_, so
// a local suggestion that a search hides counts too.
void ListSuggestionsCubit::onSendAllTap() {
    const bool anyLocal = std::any_of(all_.cbegin(), all_.cend(), isLocal);
    if (!anyLocal) {
        warn(kNothingToSend);
        return;
    }
    emitState(state().copyWith(ListSuggestionsStatus::showSendWarningDialog));
}

// The count is needed beside the flags: a reload replaces the entries of all_ and their flags with
// them, while busyCount_ stays raised until the single send or delete has finished waiting.
bool ListSuggestionsCubit::anyBusy() const {
    return sendingAll_ || busyCount_ > 0 ||
           std::any_of(all_.cbegin(), all_.cend(),
                       [](const DictionarySuggestion& s) { return s.isBusy; });
}

QCoro::Task<void> ListSuggestionsCubit::sendSuggestions() {
    if (anyBusy()) {
        co_return;
    }
    QList<DictionarySuggestionRequest> requests;
    // The ids are noted before the wait because all_ may be another list by the time the answer
    // comes.
    QSet<qint64> sent;
    for (const DictionarySuggestion& suggestion : std::as_const(all_)) {
        if (isLocal(suggestion)) {
            requests.append(DictionarySuggestionRequest::fromSuggestion(suggestion));
            // Relies on isLocal() holding only for entries that have a databaseId.
            sent.insert(*suggestion.databaseId);
        }
    }
    if (requests.isEmpty()) {
        warn(kNothingToSend);
        co_return;
    }
    QPointer<ListSuggestionsCubit> self(this);
    sendingAll_ = true;
    emitState(state().copyWith(ListSuggestionsStatus::loading));
    auto result = co_await repository_.sendDictionarySuggestions(std::move(requests));
    if (!self) {
        co_return;
    }
    // Reset before the result is looked at, so that a failed send does not keep markBusy() and
    // anyBusy() refusing.
    sendingAll_ = false;
    if (!result.isSuccess()) {
        warn(NetworkExceptions::getErrorMessage(result.error()));
        emitState(state().copyWith(ListSuggestionsStatus::loaded));
        co_return;
    }
    emitState(state().copyWith(ListSuggestionsStatus::showSuccessMessage, std::nullopt, kSent));
    // Exactly what was sent leaves the store: a suggestion that is kept but
    // was not in the list is not lost.
    try {
        for (const DictionarySuggestion& kept : store_.getAll()) {
            // If 3 and 5 were sent and the store now holds 3, 5 and 8, the first two are removed
            // and 8 stays.
            if (kept.databaseId && sent.contains(*kept.databaseId)) {
                store_.remove(kept);
            }
        }
    } catch (const StoreError&) {
        warn(R::strings().failure.problemOccurred);
    }
    // Runs after a store failure as well, so the list again shows what the store holds, including
    // sent entries that could not be removed.
    co_await getSuggestions();
}

// A databaseId decides alone when the suggestion has one; the service's id counts only without it.
// With databaseId 7 and id 40 only an entry with databaseId 7 matches. A suggestion with neither
// matches nothing and gives -1.
qsizetype ListSuggestionsCubit::indexOf(const QList<DictionarySuggestion>& list,
                                        const DictionarySuggestion& suggestion) {
    for (qsizetype i = 0; i < list.size(); ++i) {
        const DictionarySuggestion& entry = list[i];
        if (suggestion.databaseId ? entry.databaseId == suggestion.databaseId
                                  : (suggestion.id && entry.id == suggestion.id)) {
            return i;
        }
    }
    return -1;
}

// Looks the entry up in each list separately, because sorting and searching give it another
// position in the shown list or leave it out. It emits nothing itself; the callers emit a state
// afterwards.
template <class Change>
void ListSuggestionsCubit::changeEntry(const DictionarySuggestion& suggestion, Change change) {
    if (const qsizetype i = indexOf(all_, suggestion); i >= 0) {
        change(all_[i]);
    }
    QList<DictionarySuggestion>& shown = mutableState().suggestions;
    if (const qsizetype i = indexOf(shown, suggestion); i >= 0) {
        change(shown[i]);
    }
}

// Returns the entry as it was before the mark, or nothing when it is not local, no longer listed,
// already busy, or a send of all is running. The copy lets the caller find the entry again after
// its wait, when an index could be wrong. Each success raises busyCount_ by one, and the caller
// has to lower it once.
std::optional<DictionarySuggestion> ListSuggestionsCubit::markBusy(
    const DictionarySuggestion& suggestion) {
    const qsizetype index = isLocal(suggestion) ? indexOf(all_, suggestion) : -1;
    if (index < 0 || all_[index].isBusy || sendingAll_) {
        return std::nullopt;
    }
    const DictionarySuggestion entry = all_[index];
    ++busyCount_;
    changeEntry(entry, [](DictionarySuggestion& s) { s.isBusy = true; });
    emitState(state().copyWith(ListSuggestionsStatus::loaded));
    return entry;
}

// The suggestion is taken by value, since a reference could dangle while the coroutine waits.
QCoro::Task<void> ListSuggestionsCubit::onSendSuggestionTap(DictionarySuggestion suggestion) {
    const std::optional<DictionarySuggestion> marked = markBusy(suggestion);
    if (!marked) {
        co_return;
    }
    const DictionarySuggestion entry = *marked;
    QPointer<ListSuggestionsCubit> self(this);
    QList<DictionarySuggestionRequest> requests;
    requests.append(DictionarySuggestionRequest::fromSuggestion(entry));
    auto result = co_await repository_.sendDictionarySuggestions(std::move(requests));
    if (!self) {
        co_return;
    }
    // Lowered ahead of the result check, so success and failure both release it.
    --busyCount_;
    if (!result.isSuccess()) {
        warn(NetworkExceptions::getErrorMessage(result.error()));
        changeEntry(entry, [](DictionarySuggestion& s) { s.isBusy = false; });
        emitState(state().copyWith(ListSuggestionsStatus::loaded));
        co_return;
    }
    // The service has accepted the suggestion by now, so a store failure does not count as a
    // failed send; it only decides whether the entry keeps its databaseId.
    bool removed = true;
    try {
        store_.remove(entry);
    } catch (const StoreError&) {
        removed = false;
    }
    // Sent: now under review, without buttons. When the store kept it, it
    // stays local, as it would be after a reload.
    changeEntry(entry, [removed](DictionarySuggestion& s) {
        s.isBusy = false;
        if (removed) {
            s.databaseId.reset();
        }
    });
    if (!removed) {
        warn(R::strings().failure.problemOccurred);
    }
    emitState(state().copyWith(ListSuggestionsStatus::loaded));
}

QCoro::Task<void> ListSuggestionsCubit::onDeleteSuggestionTap(DictionarySuggestion suggestion) {
    const std::optional<DictionarySuggestion> marked = markBusy(suggestion);
    if (!marked) {
        co_return;
    }
    const DictionarySuggestion entry = *marked;
    QPointer<ListSuggestionsCubit> self(this);
    // The entry shows as busy during this wait and nothing is removed yet. If the cubit goes away
    // meanwhile, the store is left untouched.
    co_await QCoro::sleepFor(kDropWait);
    if (!self) {
        co_return;
    }
    --busyCount_;
    try {
        store_.remove(entry);
    } catch (const StoreError&) {
        warn(R::strings().failure.problemOccurred);
        changeEntry(entry, [](DictionarySuggestion& s) { s.isBusy = false; });
        emitState(state().copyWith(ListSuggestionsStatus::loaded));
        co_return;
    }
    // Reached only once the store has dropped the entry, so the lists never lose one that is still
    // kept. Both are searched again, since a reload or sort may have moved it during the wait.
    if (const qsizetype i = indexOf(all_, entry); i >= 0) {
        all_.removeAt(i);
    }
    ListSuggestionsState next = state().copyWith(ListSuggestionsStatus::loaded);
    if (const qsizetype i = indexOf(next.suggestions, entry); i >= 0) {
        next.suggestions.removeAt(i);
    }
    emitState(std::move(next));
}

void ListSuggestionsCubit::onTextSearchChange(const QString& text) {
    searchText_ = text;
    ListSuggestionsState next = state().copyWith(ListSuggestionsStatus::loaded);
    // Filters the full list rather than the shown one, so that a shorter text brings entries back.
    next.suggestions = Utils::searchSuggestions(all_, text);
    emitState(std::move(next));
}

// Orders only the shown list; all_ keeps the order of loading. The sorting is done before the
// wait, which just holds the loading status, and that status also keeps onLoadingMore() from
// starting.
QCoro::Task<void> ListSuggestionsCubit::sort(bool ascending) {
    QPointer<ListSuggestionsCubit> self(this);
    emitState(state().copyWith(ListSuggestionsStatus::loading));
    SortUtils::sort(mutableState().suggestions, ascending);
    co_await QCoro::sleepFor(kSortWait);
    if (!self) {
        co_return;
    }
    emitState(state().copyWith(ListSuggestionsStatus::loaded));
}
