#pragma once

#include <QCoroTask>
#include <QList>
#include <QString>
#include <chrono>
#include <optional>

#include "core/coro.h"
#include "core/cubit.h"
#include "model/api_models/response/suggestions_paginated_response.h"
#include "page/list_suggestions_page/list_suggestions_state.h"

class DictionarySuggestionDatabase;
class DictionarySuggestionRepository;
class SuggestionSendJob;
struct SuggestionJobOutcome;

// The user's suggestions: the local ones (kept until sent) followed by the
// service's pages of sent ones. Filters by status text and sorts by name.
// Sending one or all and dropping one are the session's SuggestionSendJob:
// this holder starts them and shows them.
class ListSuggestionsCubit : public Cubit<ListSuggestionsState> {
    Q_OBJECT
  public:
    static constexpr std::chrono::milliseconds kSortWait{1000};

    ListSuggestionsCubit(DictionarySuggestionDatabase& store,
                         DictionarySuggestionRepository& repository, SuggestionSendJob& sends,
                         QObject* parent = nullptr);
    // With the registry's services.
    explicit ListSuggestionsCubit(QObject* parent = nullptr);

    // The local suggestions and the service's first page.
    QCoro::Task<void> getSuggestions();
    QCoro::Task<void> onRefresh() { return getSuggestions(); }
    // The next service page, when the last answer names one and no page
    // request is running.
    QCoro::Task<void> onLoadingMore();

    // The send-all button: asks first, or warns when nothing is local.
    void onSendAllTap();
    // Sends every local suggestion, shown or filtered out.
    void sendSuggestions();
    void onSendSuggestionTap(const DictionarySuggestion& suggestion);
    void onDeleteSuggestionTap(const DictionarySuggestion& suggestion);

    void onTextSearchChange(const QString& text);
    QCoro::Task<void> onAscendingTap() { return sort(true); }
    QCoro::Task<void> onDescendingTap() { return sort(false); }

    // Everything loaded: the local suggestions, then the service's pages.
    const QList<DictionarySuggestion>& allSuggestions() const { return all_; }
    const QString& searchText() const { return searchText_; }
    const std::optional<SuggestionsPaginatedResponse>& lastPage() const { return lastPage_; }

    static bool isLocal(const DictionarySuggestion& suggestion) {
        return suggestion.databaseId.has_value();
    }

  private:
    QCoro::Task<void> sort(bool ascending);
    // Position in `list`: the entry with the same local number when the
    // suggestion has one, otherwise the one with the same service id; -1.
    static qsizetype indexOf(const QList<DictionarySuggestion>& list,
                             const DictionarySuggestion& suggestion);
    // Applies `change` to the suggestion's entry in the full and the shown list.
    template <class Change>
    void changeEntry(qint64 databaseId, Change change);
    // The listed entry of a local suggestion; nothing when it is not listed.
    std::optional<DictionarySuggestion> listedEntry(const DictionarySuggestion& suggestion) const;
    // Busy marks as the job has them, in both lists.
    void markBusyAsJob();
    void onBusyChanged();
    void onJobFinished(const SuggestionJobOutcome& outcome);
    void warn(const QString& message);

    DictionarySuggestionDatabase& store_;
    DictionarySuggestionRepository& repository_;
    SuggestionSendJob& sends_;
    QList<DictionarySuggestion> all_;
    std::optional<SuggestionsPaginatedResponse> lastPage_;
    QString searchText_;
    // Counts first-page loads: a further page that was asked for before the
    // latest one began belongs to a list that is gone.
    LoadCounter loads_;
    bool pageRequestRunning_ = false;
};
