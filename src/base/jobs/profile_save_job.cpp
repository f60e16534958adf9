/*
 * Runs one profile save at a time as a coroutine: start() raises the running flag and launches
 * save(), which reads the stored user, sends the changed copy and waits for the answer. The answer
 * is then written to the store and, only after that succeeds, to the session holder. Unless the
 * ticket is stale, each way out passes through end(), which lowers the flag and reports the
 * outcome.
 */
#include "jobs/profile_save_job.h"

#include <QLoggingCategory>
#include <QPointer>

#include "api_service/api_config/network_exceptions.h"
#include "api_service/clients/api_call_abandoned.h"
#include "api_service/user_repository.h"
#include "core/coro.h"
#include "core/store_error.h"
#include "core/user_message.h"
#include "database/user_database.h"
#include "global_cubits/logged_in_user/logged_in_user_cubit.h"
#include "jobs/job_tracker.h"

Q_LOGGING_CATEGORY(lcProfileJob, "kolora.jobs.profile")

ProfileSaveJob::ProfileSaveJob(UserDatabase& store, UserRepository& repository,
                               LoggedInUserCubit& session, QObject* parent)
    : QObject(parent), store_(store), repository_(repository), session_(session) {}

bool ProfileSaveJob::start(const QString& firstName, const QString& lastName,
                           const std::optional<QString>& imageFile) {
    if (running_) {
        return false;
    }
    // Set before the launch because save() can reach end() without suspending, when the store
    // fails at once; set afterwards, the flag would stay true.
    running_ = true;
    launch(this, save(firstName, lastName, imageFile));
    return true;
}

void ProfileSaveJob::end(const ProfileSaveOutcome& outcome) {
    // Cleared before the signal, so a slot on finished may call start() again at once.
    running_ = false;
    Q_EMIT finished(outcome);
}

// The parameters are values, not references, because the coroutine goes on after start() has
// returned.
QCoro::Task<> ProfileSaveJob::save(QString firstName, QString lastName,
                                   std::optional<QString> imageFile) {
    // Lives in the coroutine frame, so the job stays counted through the wait for the service.
    const JobTracker::Run run;
    const LoadTicket ticket(this);
    ProfileSaveOutcome outcome;
    User stored;
    try {
        stored = store_.getUser();
    } catch (const StoreError& e) {
        outcome.warning = UserMessage::forStoreError(e);
        end(outcome);
        co_return;
    }
    User user = stored;
    user.firstName = firstName;
    user.lastName = lastName;
    std::optional<ApiResult<User>> result;
    try {
        QCoro::Task<ApiResult<User>> call = repository_.updateUser(user, imageFile);
        result.emplace(co_await std::move(call));
    } catch (const ApiCallAbandoned&) {
        // A refused token ended the session: nothing changed here.
        if (ticket.stale()) {
            co_return;
        }
        end(outcome);
        co_return;
    }
    if (ticket.stale()) {
        co_return;
    }
    if (result->isFailure()) {
        outcome.warning = NetworkExceptions::getErrorMessage(result->error());
        end(outcome);
        co_return;
    }
    User saved = result->data();
    // Both tokens come from the record read before the call, whatever the answer holds in those
    // fields.
    saved.token = stored.token;
    saved.refreshToken = stored.refreshToken;
    try {
        // A session that ended (and maybe began again) while the answer was on its way is not
        // overwritten with the old one.
        const bool sameSession = !store_.isEmpty() && store_.getUser().token == stored.token;
        // If the token was A at the start and the store now holds B, or is empty, the job ends
        // with saved false and no warning.
        if (!sameSession) {
            qCInfo(lcProfileJob) << "the session changed during a profile save; not stored";
            end(outcome);
            co_return;
        }
        saved = store_.update(saved);
    } catch (const StoreError& e) {
        qCWarning(lcProfileJob) << "the saved profile was not stored:" << e.message();
        outcome.warning = UserMessage::forStoreError(e);
        end(outcome);
        co_return;
    }
    // Reached only with the record that update() returned, so the session holder gets what the
    // store reported and not the raw answer.
    session_.updateUser(saved);
    outcome.saved = true;
    outcome.user = saved;
    end(outcome);
}
