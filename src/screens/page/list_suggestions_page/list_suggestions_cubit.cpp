/*
 * Merges the local suggestions with the service's pages and mirrors the progress of the send job.
 * all_ holds everything loaded, while the state holds the shown list, which a search or a sort may
 * have changed; edits to an entry therefore go to both. Sends and drops are only started here, and
 * their results come back through onBusyChanged() and onJobFinished(). Entries are matched by
 * their local number or service id, because positions differ between the two lists.
 */
#include "page/list_suggestions_page/list_suggestions_cubit.h"

#include <QPointer>
#include <QSet>

#include "api_service/api_config/network_exceptions.h"
#include "api_service/dictionary_suggestion_repository.h"
#include "core/coro.h"
#include "core/pause.h"
#include "core/service_locator.h"
#include "core/store_error.h"
#include "database/dictionary_suggestion_database.h"
#include "jobs/suggestion_send_job.h"
#include "utils/list_filters.h"
#include "utils/r.h"
#include "utils/sort_utils.h"

namespace {
const QString kNothingToSend = QStringLiteral("پیشنهادی برای ارسال وجود ندارد");
}  // namespace

ListSuggestionsCubit::ListSuggestionsCubit(DictionarySuggestionDatabase& store,
                                           DictionarySuggestionRepository& repository,
                                           SuggestionSendJob& sends, QObject* parent)
    : Cubit(ListSuggestionsState(), parent), store_(store), repository_(repository), sends_(sends) {
    // With this as the context object, both connections end with the cubit, and a job that runs on
    // does not call into a deleted one.
    connect(&sends_, &SuggestionSendJob::busyChanged, this, [this] { onBusyChanged(); });
    connect(&sends_, &SuggestionSendJob::finished, this,
            [this](const SuggestionJobOutcome& outcome) { onJobFinished(outcome); });
}

ListSuggestionsCubit::ListSuggestionsCubit(QObject* parent)
    : ListSuggestionsCubit(sl<DictionarySuggestionDatabase>(), sl<DictionarySuggestionRepository>(),
                           sl<SuggestionSendJob>(), parent) {}

void ListSuggestionsCubit::warn(const QString& message) {
    emitState(state().copyWith(ListSuggestionsStatus::showWarningMessage, message));
}

QCoro::Task<void> ListSuggestionsCubit::getSuggestions() {
    const LoadTicket ticket(this, loads_);
    // A page still being fetched belongs to the list this one replaces.
    pageRequestRunning_ = false;
    // Emitted before the check for a running send-all, so that a page opened during one shows the
    // loading view. onJobFinished() then either loads again or emits loaded.
    emitState(state().copyWith(ListSuggestionsStatus::loading));
    if (sends_.sendingAll()) {
        // The list is read again when the send ends.
        co_return;
    }
    auto call = repository_.getMyDictionarySuggestions();
    auto result = co_await std::move(call);
    if (ticket.stale()) {
        co_return;
    }
    // Both failure paths return before all_ and lastPage_ are touched, so the earlier list stays
    // on screen and can still load further pages.
    if (!result.isSuccess()) {
        warn(NetworkExceptions::getErrorMessage(result.error()));
        emitState(state().copyWith(ListSuggestionsStatus::loaded));
        co_return;
    }
    QList<DictionarySuggestion> local;
    // The store is read after the service has answered, with no wait between here and the final
    // emit. A suggestion that was sent or dropped during the request is thus seen in its present
    // form.
    try {
        local = store_.getAll();
    } catch (const StoreError&) {
        warn(R::strings().failure.problemOccurred);
        emitState(state().copyWith(ListSuggestionsStatus::loaded));
        co_return;
    }
    lastPage_ = result.data();
    all_ = std::move(local);
    // Local suggestions come first and the service's page follows; an answer without results adds
    // nothing.
    all_.append(lastPage_->results.value_or(QList<DictionarySuggestion>()));
    // Suggestions whose send or drop still runs stay busy in the fresh list.
    for (DictionarySuggestion& s : all_) {
        s.isBusy = s.databaseId && sends_.isBusy(*s.databaseId);
    }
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
    // Joins the current first-page load without counting a new one. A getSuggestions() that starts
    // during the request makes this ticket stale, and the page is dropped.
    const LoadTicket ticket = LoadTicket::joining(this, loads_);
    pageRequestRunning_ = true;
    emitState(state().copyWith(ListSuggestionsStatus::loadingMore));
    auto call = repository_.getMyDictionarySuggestions(lastPage_->next);
    auto result = co_await std::move(call);
    if (ticket.stale()) {
        // pageRequestRunning_ is left alone here: getSuggestions() has already cleared it, and a
        // newer page request may have set it again.
        co_return;
    }
    pageRequestRunning_ = false;
    if (!result.isSuccess()) {
        // lastPage_ still holds the previous answer, so the next call asks for the same page
        // again.
        warn(NetworkExceptions::getErrorMessage(result.error()));
        emitState(state().copyWith(ListSuggestionsStatus::loaded));
        co_return;
    }
    lastPage_ = result.data();
    const QList<DictionarySuggestion> more =
        lastPage_->results.value_or(QList<DictionarySuggestion>());
    all_.append(more);
    ListSuggestionsState next = state().copyWith(ListSuggestionsStatus::loaded);
    next.suggestions.append(more);
    emitState(std::move(next));
}

void ListSuggestionsCubit::onSendAllTap() {
    // Looks in all_ and not in the shown list, so a local suggestion hidden by a search still
    // counts.
    const bool anyLocal = std::any_of(all_.cbegin(), all_.cend(), isLocal);
    if (!anyLocal) {
        warn(kNothingToSend);
        return;
    }
    emitState(state().copyWith(ListSuggestionsStatus::showSendWarningDialog));
}

void ListSuggestionsCubit::sendSuggestions() {
    // While any send or drop runs, the request is ignored without a message.
    if (sends_.anyRunning()) {
        return;
    }
    // The job takes the whole list and returns false when it has nothing to send. The loading
    // state is emitted only once the job has accepted the list.
    if (!sends_.sendAll(all_)) {
        warn(kNothingToSend);
        return;
    }
    emitState(state().copyWith(ListSuggestionsStatus::loading));
}

qsizetype ListSuggestionsCubit::indexOf(const QList<DictionarySuggestion>& list,
                                        const DictionarySuggestion& suggestion) {
    for (qsizetype i = 0; i < list.size(); ++i) {
        const DictionarySuggestion& entry = list[i];
        // A suggestion with local number 7 matches only an entry numbered 7, even if it also has a
        // service id. Without a local number, the service id decides. The check that the id is set
        // matters: two empty optionals compare equal, so without it a suggestion with neither
        // would match the first entry lacking an id.
        if (suggestion.databaseId ? entry.databaseId == suggestion.databaseId
                                  : (suggestion.id && entry.id == suggestion.id)) {
            return i;
        }
    }
    return -1;
}

// Looks the entry up separately in each list, and a list without it, such as a filtered one, is
// skipped. The change is made in place and no state is emitted, so the caller has to emit one for
// the page to redraw.
template <class Change>
void ListSuggestionsCubit::changeEntry(qint64 databaseId, Change change) {
    DictionarySuggestion key;
    key.databaseId = databaseId;
    if (const qsizetype i = indexOf(all_, key); i >= 0) {
        change(all_[i]);
    }
    QList<DictionarySuggestion>& shown = mutableState().suggestions;
    if (const qsizetype i = indexOf(shown, key); i >= 0) {
        change(shown[i]);
    }
}

std::optional<DictionarySuggestion> ListSuggestionsCubit::listedEntry(
    const DictionarySuggestion& suggestion) const {
    // Returns a copy of the entry in all_, so the job gets the present data and not what the
    // tapped card was built with. A suggestion without a local number gives nothing, which makes a
    // tap on it do nothing.
    const qsizetype index = isLocal(suggestion) ? indexOf(all_, suggestion) : -1;
    if (index < 0) {
        return std::nullopt;
    }
    return all_[index];
}

void ListSuggestionsCubit::markBusyAsJob() {
    const auto mark = [this](QList<DictionarySuggestion>& list) {
        for (DictionarySuggestion& s : list) {
            s.isBusy = s.databaseId && sends_.isBusy(*s.databaseId);
        }
    };
    mark(all_);
    // Marks the shown list in place without emitting; both callers decide afterwards whether to
    // emit.
    mark(mutableState().suggestions);
}

void ListSuggestionsCubit::onBusyChanged() {
    markBusyAsJob();
    // Emits the same status again just to have the marks redrawn. In another status, such as
    // loading, an emitted loaded would end that view too early; the marks are already in the lists
    // for the next state.
    if (state().status == ListSuggestionsStatus::loaded) {
        emitState(state().copyWith(ListSuggestionsStatus::loaded));
    }
}

void ListSuggestionsCubit::onSendSuggestionTap(const DictionarySuggestion& suggestion) {
    if (const std::optional<DictionarySuggestion> entry = listedEntry(suggestion)) {
        sends_.sendOne(*entry);
    }
}

void ListSuggestionsCubit::onDeleteSuggestionTap(const DictionarySuggestion& suggestion) {
    if (const std::optional<DictionarySuggestion> entry = listedEntry(suggestion)) {
        sends_.drop(*entry);
    }
}

void ListSuggestionsCubit::onJobFinished(const SuggestionJobOutcome& outcome) {
    using Kind = SuggestionJobOutcome::Kind;
    // A send-all can carry a success text, a warning or both, and each is emitted as its own
    // state. The last step then replaces the loading view: a fresh load if something was sent or
    // kept locally, otherwise loaded with the list as it was.
    if (outcome.kind == Kind::sendAll) {
        if (!outcome.success.isEmpty()) {
            emitState(state().copyWith(ListSuggestionsStatus::showSuccessMessage, std::nullopt,
                                       outcome.success));
        }
        if (!outcome.warning.isEmpty()) {
            warn(outcome.warning);
        }
        if (outcome.done || outcome.keptLocally) {
            launch(this, getSuggestions());
        } else {
            emitState(state().copyWith(ListSuggestionsStatus::loaded));
        }
        return;
    }
    if (!outcome.warning.isEmpty()) {
        warn(outcome.warning);
    }
    for (const qint64 id : outcome.databaseIds) {
        if (outcome.kind == Kind::sendOne && outcome.done) {
            // Sent: now under review, without buttons.
            changeEntry(id, [](DictionarySuggestion& s) { s.databaseId.reset(); });
        } else if (outcome.kind == Kind::drop && outcome.done) {
            DictionarySuggestion key;
            key.databaseId = id;
            // Removed by number from each list in turn; the shown list may lack the entry when a
            // search hides it.
            if (const qsizetype i = indexOf(all_, key); i >= 0) {
                all_.removeAt(i);
            }
            QList<DictionarySuggestion>& shown = mutableState().suggestions;
            if (const qsizetype i = indexOf(shown, key); i >= 0) {
                shown.removeAt(i);
            }
        }
    }
    // Runs after the entries were changed: one that was just sent has no local number left, so its
    // busy mark turns false here.
    markBusyAsJob();
    // A loading or loadingMore status is left standing, because the work behind it emits the state
    // that ends it.
    if (state().status != ListSuggestionsStatus::loading &&
        state().status != ListSuggestionsStatus::loadingMore) {
        emitState(state().copyWith(ListSuggestionsStatus::loaded));
    }
}

void ListSuggestionsCubit::onTextSearchChange(const QString& text) {
    searchText_ = text;
    ListSuggestionsState next = state().copyWith(ListSuggestionsStatus::loaded);
    // Starts from all_ on each change of the text, so entries hidden by the previous text can
    // return.
    next.suggestions = Utils::searchSuggestions(all_, text);
    emitState(std::move(next));
}

QCoro::Task<void> ListSuggestionsCubit::sort(bool ascending) {
    // This ticket does not use loads_, so a sort does not count as a first-page load and leaves a
    // running page request valid.
    const LoadTicket ticket(this);
    emitState(state().copyWith(ListSuggestionsStatus::loading));
    // Only the shown list is reordered; all_ keeps the local suggestions ahead of the service's.
    // The order is ready before the wait, which just holds the loading view for 1000 ms.
    SortUtils::sort(mutableState().suggestions, ascending);
    co_await pauseFor(this, kSortWait);
    if (ticket.stale()) {
        co_return;
    }
    emitState(state().copyWith(ListSuggestionsStatus::loaded));
}
