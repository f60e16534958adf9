/*
 * Sends or deletes a comment and then reads the word's comments again, with one coroutine for both
 * kinds. send and remove enter the word's id in running_ and launch run, which takes it out just
 * before it emits finished, so a word has one job at a time. A failed call ends with a warning and
 * no reading. After each wait, a stale ticket ends the coroutine without the signal.
 */
#include "jobs/comment_job.h"

#include <QLoggingCategory>
#include <QPointer>

#include "api_service/api_config/network_exceptions.h"
#include "api_service/clients/api_call_abandoned.h"
#include "api_service/comment_repository.h"
#include "core/coro.h"
#include "core/store_error.h"
#include "database/comment_database.h"
#include "global_cubits/logged_in_user/logged_in_user_cubit.h"
#include "jobs/job_tracker.h"

Q_LOGGING_CATEGORY(lcCommentJob, "kolora.jobs.comments")

CommentJob::CommentJob(CommentRepository& repository, CommentDatabase& store,
                       LoggedInUserCubit& session, QObject* parent)
    : QObject(parent), repository_(repository), store_(store), session_(session) {}

bool CommentJob::send(const QString& text, const Dictionary& word) {
    if (!word.id || running_.contains(*word.id)) {
        return false;
    }
    // Entered before the launch, so from here on a second call for this word is refused, whether
    // it sends or deletes.
    running_.insert(*word.id);
    launch(this, run(CommentJobOutcome::Kind::send, text, Comment(), word));
    return true;
}

bool CommentJob::remove(const Comment& comment, const Dictionary& word) {
    if (!word.id || running_.contains(*word.id)) {
        return false;
    }
    running_.insert(*word.id);
    launch(this, run(CommentJobOutcome::Kind::remove, QString(), comment, word));
    return true;
}

void CommentJob::forgetComment(const Comment& comment) {
    try {
        for (const Comment& kept : store_.getAll()) {
            // Two empty ids compare equal, so without the first test a comment that has no id
            // would remove every kept one that has none.
            if (kept.id && kept.id == comment.id) {
                store_.remove(kept);
            }
        }
    } catch (const StoreError& e) {
        // Only logged: the service has already deleted the comment, so the job still counts as
        // done.
        qCWarning(lcCommentJob) << "a deleted comment stays kept:" << e.message();
    }
}

// The arguments are taken by value because the coroutine goes on after send or remove has
// returned, when references to the caller's objects could dangle.
QCoro::Task<> CommentJob::run(CommentJobOutcome::Kind kind, QString text, Comment comment,
                              Dictionary word) {
    const JobTracker::Run tracked;
    const LoadTicket ticket(this);
    CommentJobOutcome outcome;
    outcome.kind = kind;
    outcome.wordId = *word.id;
    std::optional<NetworkExceptions> failure;
    try {
        if (kind == CommentJobOutcome::Kind::send) {
            QCoro::Task<ApiResult<Comment>> call = repository_.sendComment(text, word);
            const ApiResult<Comment> result = co_await std::move(call);
            if (ticket.stale()) {
                co_return;
            }
            if (result.isFailure()) {
                failure = result.error();
            }
        } else {
            QCoro::Task<ApiResult<QString>> call = repository_.deleteComment(comment);
            const ApiResult<QString> result = co_await std::move(call);
            if (ticket.stale()) {
                co_return;
            }
            if (result.isFailure()) {
                failure = result.error();
            } else {
                forgetComment(comment);
            }
        }
        if (failure) {
            outcome.warning = NetworkExceptions::getErrorMessage(*failure);
        } else if (session_.state().user) {
            // Set before the reading, so a session that ends during it still reports the change as
            // taken, just without comments.
            outcome.done = true;
            QCoro::Task<std::optional<LoadedComments>> reading =
                loadWordComments(repository_, store_, word, ticket);
            outcome.comments = co_await std::move(reading);
            if (ticket.stale()) {
                co_return;
            }
        } else {
            // The session ended meanwhile: a read now would only be refused.
            outcome.done = true;
        }
    } catch (const ApiCallAbandoned&) {
        // A refused token ended the session.
        if (ticket.stale()) {
            co_return;
        }
    }
    // Also reached when the call was abandoned; if that was the change itself, done is false and
    // the warning empty. The id goes before the signal, so a slot can start the next job for this
    // word at once.
    running_.remove(outcome.wordId);
    Q_EMIT finished(outcome);
}
