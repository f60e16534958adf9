#include "page/dictionary_detail_page/dictionary_detail_cubit.h"

#include <QPointer>

#include "core/coro.h"
#include "jobs/comment_load.h"

DictionaryDetailCubit::DictionaryDetailCubit(QObject* parent)
    : Cubit(DictionaryDetailState{}, parent) {}

QCoro::Task<void> DictionaryDetailCubit::onInitState(Dictionary word) {
    DictionaryDetailState next = state();
    next.dictionary = word;
    emitState(std::move(next));
    if (word.id) {
        co_await loadComments(std::move(word));
    }
}

QCoro::Task<void> DictionaryDetailCubit::loadComments(Dictionary word) {
    const LoadTicket ticket(this);
    emitState(state().copyWith(DictionaryDetailStatus::comments_loading));
    const auto loaded = co_await loadWordComments(std::move(word), ticket);
    if (ticket.stale() || !loaded) {
        co_return;
    }
    if (loaded->warning) {
        emitState(state().copyWith(DictionaryDetailStatus::showWarningMessage, loaded->warning));
    }
    DictionaryDetailState next = state().copyWith(DictionaryDetailStatus::comments_loaded);
    next.comments = loaded->comments;
    emitState(std::move(next));
}
