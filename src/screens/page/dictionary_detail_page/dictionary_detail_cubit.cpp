/*
 * Holds one word and fetches its comments, publishing each step as a state. onInitState puts the
 * word in first; with an id it goes on to loadComments, which emits the loading status, then a
 * warning if there is one, then the list. The LoadTicket taken at the start lets an outdated
 * answer be dropped after the wait.
 */
#include "page/dictionary_detail_page/dictionary_detail_cubit.h"

#include <QPointer>

#include "api_service/comment_repository.h"
#include "core/coro.h"
#include "core/service_locator.h"
#include "database/comment_database.h"
#include "jobs/comment_load.h"

DictionaryDetailCubit::DictionaryDetailCubit(CommentRepository& comments, CommentDatabase& store,
                                             QObject* parent)
    : Cubit(DictionaryDetailState{}, parent), comments_(comments), store_(store) {}

DictionaryDetailCubit::DictionaryDetailCubit(QObject* parent)
    : DictionaryDetailCubit(sl<CommentRepository>(), sl<CommentDatabase>(), parent) {}

QCoro::Task<void> DictionaryDetailCubit::onInitState(Dictionary word) {
    DictionaryDetailState next = state();
    next.dictionary = word;
    emitState(std::move(next));
    if (word.id) {
        auto loading = loadComments(std::move(word));
        co_await std::move(loading);
    }
}

QCoro::Task<void> DictionaryDetailCubit::loadComments(Dictionary word) {
    const LoadTicket ticket(this);
    emitState(state().copyWith(DictionaryDetailStatus::comments_loading));
    auto loading = loadWordComments(comments_, store_, std::move(word), ticket);
    const auto loaded = co_await std::move(loading);
    if (ticket.stale() || !loaded) {
        co_return;
    }
    // The warning goes out as a state of its own before the list, so the last state is
    // comments_loaded and carries the comments in either case.
    if (loaded->warning) {
        emitState(state().copyWith(DictionaryDetailStatus::showWarningMessage, loaded->warning));
    }
    DictionaryDetailState next = state().copyWith(DictionaryDetailStatus::comments_loaded);
    next.comments = loaded->comments;
    emitState(std::move(next));
}
