/*
 * Keeps the full list of fetched articles and emits the states the page draws. A load fills full_,
 * a search derives the shown articles from it, and a sort reorders only what is shown. A coroutine
 * that wakes after a wait checks its ticket, and the load fields or the status, before it emits.
 * Warnings and unopened links are emitted as statuses of their own, with the shown articles left
 * as they were.
 */
#include "page/list_articles_page/list_articles_cubit.h"

#include <QPointer>
#include <QUrl>

#include "api_service/api_config/network_exceptions.h"
#include "api_service/article_repository.h"
#include "core/coro.h"
#include "core/pause.h"
#include "platform/url_launcher.h"
#include "utils/list_filters.h"
#include "utils/sort_utils.h"

ListArticlesCubit::ListArticlesCubit(ArticleRepository& repository, UrlLauncher& launcher,
                                     QObject* parent)
    : Cubit(ListArticlesState{}, parent), repository_(repository), launcher_(launcher) {}

QCoro::Task<void> ListArticlesCubit::init() {
    const LoadTicket ticket(this);
    // Loads can overlap. If the opening load is number 1 and a refresh starts number 2, the answer
    // to 1 finds 2 in the counter and is dropped, leaving loadPending_ set for the second.
    const int generation = ++loadGeneration_;
    loadPending_ = true;
    emitState(state().with(ListArticlesStatus::loading));
    auto call = repository_.getArticles();
    auto result = co_await std::move(call);
    if (ticket.stale() || generation != loadGeneration_) {
        // Gone, or a newer load has started: its answer counts.
        co_return;
    }
    loadPending_ = false;
    if (result.isSuccess()) {
        full_ = std::move(result.data());
        ListArticlesState next = state().with(ListArticlesStatus::loaded);
        // A search typed before the reload still applies to the new list.
        next.articles = searchText_.isEmpty() ? full_ : Utils::searchBooks(full_, searchText_);
        emitState(std::move(next));
        co_return;
    }
    ListArticlesState warning = state().with(ListArticlesStatus::showWarningMessage);
    warning.warningMessage = NetworkExceptions::getErrorMessage(result.error());
    // The warning and the loaded state are both copies of the current state, so the earlier
    // articles stay. The second emit is what takes the page out of its loading view.
    emitState(std::move(warning));
    emitState(state().with(ListArticlesStatus::loaded));
}

void ListArticlesCubit::onRefresh() {
    launch(this, init());
}

void ListArticlesCubit::onTextSearchChange(const QString& text) {
    searchText_ = text;
    ListArticlesState next = state().with(ListArticlesStatus::loaded);
    // Filters full_ and not the shown articles, so a shorter text brings back what a longer one
    // had hidden.
    next.articles = Utils::searchBooks(full_, text);
    emitState(std::move(next));
    Q_EMIT scrollToTopRequested();
}

QCoro::Task<void> ListArticlesCubit::sortShown(bool ascending) {
    const LoadTicket ticket(this);
    ListArticlesState next = state().with(ListArticlesStatus::loading);
    // The list is sorted before the wait; the pause of 1000 ms only holds the loading view, and
    // the last emit changes nothing but the status.
    SortUtils::sort(next.articles, ascending);
    emitState(std::move(next));
    co_await pauseFor(this, kSortWait);
    // A search or a load in the meantime shows its own result.
    if (ticket.stale() || state().status != ListArticlesStatus::loading || loadPending_) {
        co_return;
    }
    emitState(state().with(ListArticlesStatus::loaded));
}

void ListArticlesCubit::onDownloadBookTap(const Article& article) {
    if (!article.file) {
        return;
    }
    // StrictMode does not repair a malformed address, so surrounding blanks are trimmed first.
    const QUrl address(article.file->trimmed(), QUrl::StrictMode);
    if (!UrlLauncher::isAllowed(address)) {
        ListArticlesState warning = state().with(ListArticlesStatus::showWarningMessage);
        warning.warningMessage = kLinkRefused;
        emitState(std::move(warning));
        return;
    }
    if (launcher_.launch(address)) {
        return;
    }
    ListArticlesState unopened = state().with(ListArticlesStatus::linkNotOpened);
    // The address travels in the state so that the page can offer it for copying.
    unopened.unopenedAddress = address.toString();
    emitState(std::move(unopened));
}
