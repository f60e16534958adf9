/*
 * Sends local suggestions to the service, or drops one from the store, as coroutines that outlast
 * the call that started them. The public methods check and mark what is busy, then launch
 * runSend() or runDrop(). Single jobs mark their local number in busy_, while a send of all raises
 * one flag that blocks every other start. Each job that ends with a live ticket calls release()
 * first and emits finished afterwards, so a slot on finished finds the suggestions free again.
 */
#include "jobs/suggestion_send_job.h"

#include <QLoggingCategory>
#include <QPointer>
#include <optional>

#include "api_service/api_config/network_exceptions.h"
#include "api_service/clients/api_call_abandoned.h"
#include "api_service/dictionary_suggestion_repository.h"
#include "core/coro.h"
#include "core/pause.h"
#include "core/store_error.h"
#include "database/dictionary_suggestion_database.h"
#include "jobs/job_tracker.h"
#include "model/api_models/request/dictionary_suggestion_request.h"
#include "utils/r.h"

Q_LOGGING_CATEGORY(lcSuggestionJob, "kolora.jobs.suggestions")

namespace {

const QString kSent = QStringLiteral("تغییرات پیشنهادی شما ارسال شد");

// Failures without an answer from the service: the request may have reached it.
bool mayHaveArrived(const NetworkExceptions& error) {
    using Kind = NetworkExceptions::Kind;
    // Kinds not listed fall to the default, which counts them as answered, so a kind added later
    // without a case here gets no hint about a possible arrival.
    switch (error.kind()) {
        case Kind::noInternetConnection:
        case Kind::sendTimeout:
        case Kind::requestTimeout:
        case Kind::requestCancelled:
        case Kind::unexpectedError:
            return true;
        default:
            return false;
    }
}

}  // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid.
const QString& SuggestionSendJob::kMayHaveArrived() {
    static const QString text = QStringLiteral(
        "پیشنهاد روی این رایانه ماند. اگر به سرور رسیده باشد، پس از تازه کردن فهرست در میان "
        "ارسال‌شده‌ها دیده می‌شود؛ پیش از ارسال دوباره، فهرست "
        "را "
        "تازه "
        "کنید.");
    return text;
}

SuggestionSendJob::SuggestionSendJob(DictionarySuggestionRepository& repository,
                                     DictionarySuggestionDatabase& store, QObject* parent)
    : QObject(parent), repository_(repository), store_(store) {}

bool SuggestionSendJob::sendOne(const DictionarySuggestion& suggestion) {
    // The local number is tested first because the last test dereferences it.
    if (!suggestion.databaseId || sendingAll_ || busy_.contains(*suggestion.databaseId)) {
        return false;
    }
    // Marked before the launch, so a second call for the same suggestion is refused from here on
    // and a job that ends early finds its mark to remove.
    busy_.insert(*suggestion.databaseId);
    Q_EMIT busyChanged();
    launch(this, runSend(SuggestionJobOutcome::Kind::sendOne, {suggestion}));
    return true;
}

bool SuggestionSendJob::drop(const DictionarySuggestion& suggestion) {
    if (!suggestion.databaseId || sendingAll_ || busy_.contains(*suggestion.databaseId)) {
        return false;
    }
    busy_.insert(*suggestion.databaseId);
    Q_EMIT busyChanged();
    launch(this, runDrop(suggestion));
    return true;
}

bool SuggestionSendJob::sendAll(const QList<DictionarySuggestion>& suggestions) {
    // Stricter than the single jobs, which may overlap for different suggestions: one busy number
    // is enough to refuse a send of all.
    if (anyRunning()) {
        return false;
    }
    QList<DictionarySuggestion> local;
    for (const DictionarySuggestion& s : suggestions) {
        // Suggestions without a local number are skipped: from numbers 4, none and 9, the ones
        // sent are 4 and 9.
        if (s.databaseId) {
            local.append(s);
        }
    }
    // Checked before the flag is raised, so a refused call changes no state and emits no signal.
    if (local.isEmpty()) {
        return false;
    }
    sendingAll_ = true;
    Q_EMIT busyChanged();
    launch(this, runSend(SuggestionJobOutcome::Kind::sendAll, std::move(local)));
    return true;
}

// A send of all never put its numbers into busy_, so only the flag is lowered; single jobs take
// out just their own numbers and leave the marks of others running beside them.
void SuggestionSendJob::release(const QList<qint64>& ids, bool all) {
    if (all) {
        sendingAll_ = false;
    } else {
        for (qint64 id : ids) {
            busy_.remove(id);
        }
    }
    Q_EMIT busyChanged();
}

// Takes its list by value, as it must outlive the caller. Each suggestion needs a local number,
// since it is dereferenced unchecked; sendOne() and sendAll() both see to that.
QCoro::Task<> SuggestionSendJob::runSend(SuggestionJobOutcome::Kind kind,
                                         QList<DictionarySuggestion> sending) {
    const JobTracker::Run run;
    const LoadTicket ticket(this);
    const bool all = kind == SuggestionJobOutcome::Kind::sendAll;
    SuggestionJobOutcome outcome;
    outcome.kind = kind;
    QList<DictionarySuggestionRequest> requests;
    for (const DictionarySuggestion& s : sending) {
        // The numbers are noted before the call because they later decide both what leaves the
        // store and what is released.
        outcome.databaseIds.append(*s.databaseId);
        requests.append(DictionarySuggestionRequest::fromSuggestion(s));
    }
    std::optional<ApiResult<QList<DictionarySuggestion>>> result;
    try {
        QCoro::Task<ApiResult<QList<DictionarySuggestion>>> call =
            repository_.sendDictionarySuggestions(std::move(requests));
        result.emplace(co_await std::move(call));
    } catch (const ApiCallAbandoned&) {
        // A refused token ended the session: nothing was taken, nothing leaves the store.
        if (ticket.stale()) {
            co_return;
        }
        release(outcome.databaseIds, all);
        Q_EMIT finished(outcome);
        co_return;
    }
    if (ticket.stale()) {
        co_return;
    }
    // Nothing leaves the store on a failure. A sendTimeout gives the error message, a line break
    // and the hint; a kind outside the list in mayHaveArrived() gives the message alone.
    if (!result->isSuccess()) {
        outcome.warning = NetworkExceptions::getErrorMessage(result->error());
        if (mayHaveArrived(result->error())) {
            outcome.warning += QLatin1Char('\n') + kMayHaveArrived();
        }
        release(outcome.databaseIds, all);
        Q_EMIT finished(outcome);
        co_return;
    }
    // The service has them: exactly those leave the store (a kept suggestion that was not
    // sent is never lost).
    try {
        // Goes through what the store holds now and matches by local number. With 4 and 9 sent and
        // 4, 7 and 9 stored, 7 stays; a sent one that is already gone is simply not met.
        for (const DictionarySuggestion& kept : store_.getAll()) {
            if (kept.databaseId && outcome.databaseIds.contains(*kept.databaseId)) {
                store_.remove(kept);
            }
        }
        // Set only once the whole loop has passed without a throw.
        outcome.done = true;
    } catch (const StoreError& e) {
        qCWarning(lcSuggestionJob) << "sent suggestions kept in the store:" << e.message();
        outcome.keptLocally = true;
        outcome.warning = R::strings().failure.problemOccurred;
    }
    // Holds even when the store failed above, because the service took the suggestions either way;
    // the outcome then carries a success text and a warning together.
    if (all) {
        outcome.success = kSent;
    }
    release(outcome.databaseIds, all);
    Q_EMIT finished(outcome);
}

QCoro::Task<> SuggestionSendJob::runDrop(DictionarySuggestion suggestion) {
    const JobTracker::Run run;
    const LoadTicket ticket(this);
    SuggestionJobOutcome outcome;
    outcome.kind = SuggestionJobOutcome::Kind::drop;
    outcome.databaseIds.append(*suggestion.databaseId);
    // The suggestion stays in the store and marked busy for these 500 ms. The ticket is checked
    // again afterwards, and a stale one means that nothing is removed.
    co_await pauseFor(this, kDropWait);
    if (ticket.stale()) {
        co_return;
    }
    try {
        store_.remove(suggestion);
        outcome.done = true;
    } catch (const StoreError& e) {
        qCWarning(lcSuggestionJob) << "suggestion not dropped:" << e.message();
        outcome.warning = R::strings().failure.problemOccurred;
    }
    // Runs after a failed removal too, so the suggestion can be sent or dropped again.
    release(outcome.databaseIds, false);
    Q_EMIT finished(outcome);
}
