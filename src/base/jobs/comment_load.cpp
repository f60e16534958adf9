#include "jobs/comment_load.h"

#include "api_service/api_config/network_exceptions.h"
#include "api_service/comment_repository.h"
#include "core/store_error.h"
#include "database/comment_database.h"
#include "utils/r.h"

QCoro::Task<std::optional<LoadedComments>> loadWordComments(CommentRepository& repository,
                                                            CommentDatabase& store, Dictionary word,
                                                            LoadTicket ticket) {
    auto call = repository.getDictionaryComments(word);
    auto result = co_await std::move(call);
    if (ticket.stale()) {
        co_return std::nullopt;
    }
    LoadedComments loaded;
    try {
        if (result.isSuccess()) {
            loaded.comments = result.data();
            QList<Comment> kept = loaded.comments;
            store.addAll(kept);
            co_return loaded;
        }
        if (NetworkExceptions::isConnected(result.error())) {
            loaded.warning = NetworkExceptions::getErrorMessage(result.error());
        }
        loaded.comments = store.getCommentsOfDictionary(word);
    } catch (const StoreError&) {
        loaded.warning = R::strings().failure.problemOccurred;
    }
    co_return loaded;
}
