/*
 * Runs category downloads as coroutines: start launches download, which fetches the words, queues
 * them and saves them at once if no other save is under way. save hands the words to a worker
 * thread, settles the category and starts the next queued save. A category's id stays in
 * downloading_ from start until settle, which is what refuses a second download of it meanwhile.
 * After each wait, a stale ticket ends the coroutine before it uses a member again.
 */
#include "jobs/category_download_job.h"

#include <QLoggingCategory>
#include <QPointer>
#include <exception>
#include <optional>
#include <utility>

#include "api_service/api_config/network_exceptions.h"
#include "api_service/clients/api_call_abandoned.h"
#include "api_service/dictionary_repository.h"
#include "core/coro.h"
#include "core/off_thread.h"
#include "core/store_error.h"
#include "core/user_message.h"
#include "database/category_download_commit.h"
#include "jobs/job_tracker.h"
#include "utils/category_moments.h"
#include "utils/r.h"

Q_LOGGING_CATEGORY(lcDownloadJob, "kolora.jobs.download")

CategoryDownloadJob::CategoryDownloadJob(DictionaryRepository& repository, QObject* parent)
    : QObject(parent), repository_(repository) {}

CategoryDownloadJob::~CategoryDownloadJob() = default;

bool CategoryDownloadJob::start(const Category& category,
                                std::shared_ptr<const std::vector<Category>> list) {
    if (!category.id) {
        // Its words would have no box to go to.
        qCWarning(lcDownloadJob) << "a category without an id was not downloaded:"
                                 << category.title.value_or(QString());
        Q_EMIT warning(R::strings().failure.problemOccurred);
        return false;
    }
    if (downloading_.contains(*category.id)) {
        return false;
    }
    downloading_.insert(*category.id);
    // Counted here and not in startAll, so categories refused above are left out, and a first
    // child that starts during the run is included.
    if (progress_.running) {
        ++progress_.total;
    }
    // Emitted before the launch, so started comes before settled even when the download ends at
    // once.
    Q_EMIT started(*category.id);
    launch(this, download(category, std::move(list)));
    return true;
}

void CategoryDownloadJob::startAll(const std::vector<Category>& categories,
                                   std::shared_ptr<const std::vector<Category>> list) {
    if (categories.empty()) {
        return;
    }
    // A second call during a run adds to its counts instead of resetting them.
    if (!progress_.running) {
        progress_ = DownloadAllProgress();
        progress_.running = true;
    }
    for (const Category& category : categories) {
        // Each runs until its fetch is under way; the next starts without waiting for it.
        start(category, list);
    }
}

QCoro::Task<> CategoryDownloadJob::download(Category category,
                                            std::shared_ptr<const std::vector<Category>> list) {
    const JobTracker::Run run;
    const LoadTicket ticket(this);
    const qint64 id = *category.id;
    const quint64 began = stores_;
    // Optional because the result is made inside the try block but used after it.
    std::optional<ApiResult<QList<Dictionary>>> result;
    try {
        QCoro::Task<ApiResult<QList<Dictionary>>> fetch =
            repository_.getDictionariesOfCategory(category);
        result.emplace(co_await std::move(fetch));
    } catch (const ApiCallAbandoned&) {
        // A refused token ended the session; nothing was stored.
        if (ticket.stale()) {
            co_return;
        }
        settle(id, false);
        co_return;
    }
    if (ticket.stale()) {
        co_return;
    }
    if (result->isFailure()) {
        Q_EMIT warning(NetworkExceptions::getErrorMessage(result->error()));
        settle(id, false);
        co_return;
    }
    // The front entry stands for the save in progress and stays queued until save pops it. A size
    // of one after this push therefore means that no save was running; otherwise the words wait
    // here for startNextSave.
    queue_.push_back(IsolateModel{category, std::move(result->data()), -1});
    result.reset();
    if (queue_.size() == 1) {
        // Only the words are taken out of the front entry; the entry itself must remain to mark
        // the queue as busy.
        QCoro::Task<> saving =
            save(IsolateModel{category, std::exchange(queue_.front().dictionaries, {}), -1});
        co_await std::move(saving);
        if (ticket.stale()) {
            co_return;
        }
    }
    if (!category.hasChild.value_or(false) || !list) {
        co_return;
    }
    // Only the first child is followed (and, through it, its own first child).
    for (const Category& child : *list) {
        if (child.parent && child.parent->id == category.id) {
            // Stores are numbered from 1, and 0 stands for a category not stored in this session.
            // If began is 4, a child stored as number 5 during this fetch is skipped, while one
            // stored as number 3 is judged by its state alone.
            const bool storedSince = child.id && storedAt_.value(*child.id, 0) > began;
            if (child.state != CategoryState::complete && !storedSince) {
                start(child, list);
            }
            co_return;
        }
    }
}

QCoro::Task<> CategoryDownloadJob::save(IsolateModel model) {
    const JobTracker::Run run;
    const LoadTicket ticket(this);
    Category category = model.category;
    const qint64 id = *category.id;
    // Set before the worker gets its copy, so the moment written to the database is the same one
    // that settled reports.
    category.savedInDatabaseAt = CategoryMoments::format(CategoryMoments::nowMicros());
    // The words go to the worker alone: it writes them and frees them there.
    auto words = std::make_shared<QList<Dictionary>>(std::move(model.dictionaries));
    // The task captures no member, only copies. A failure comes back as text, and an empty
    // optional means the category was stored.
    QCoro::Task<std::optional<QString>> storing =
        OffThread::run<std::optional<QString>>([category, words] {
            std::optional<QString> error;
            QList<Dictionary> list = std::move(*words);
            try {
                CategoryDownloadCommit::store(category, list);
            } catch (const StoreError& e) {
                error = UserMessage::forStoreError(e);
            } catch (const std::exception& e) {
                error = QString::fromLocal8Bit(e.what());
            }
            list = QList<Dictionary>();
            return error;
        });
    const std::optional<QString> error = co_await std::move(storing);
    if (ticket.stale()) {
        co_return;
    }
    if (error) {
        qCWarning(lcDownloadJob) << "category" << id << "was not stored:" << *error;
        // The category keeps its label and can be tried again; the queue goes on.
        Q_EMIT warning(*error);
    }
    // Settles before the entry leaves the queue: a download that gets its words while the signal
    // is handled finds the queue busy and lines up, instead of starting a second save beside this
    // one.
    settle(id, !error, error ? QString() : *category.savedInDatabaseAt);
    if (!queue_.empty()) {
        queue_.pop_front();
    }
    startNextSave();
}

void CategoryDownloadJob::startNextSave() {
    if (queue_.empty()) {
        return;
    }
    IsolateModel& front = queue_.front();
    launch(this, save(IsolateModel{front.category, std::exchange(front.dictionaries, {}), -1}));
}

// The members are updated before the signal, so a slot that asks isDownloading or progress already
// sees this category as ended.
void CategoryDownloadJob::settle(qint64 categoryId, bool saved, const QString& savedAt) {
    downloading_.remove(categoryId);
    if (saved) {
        storedAt_.insert(categoryId, ++stores_);
    }
    if (progress_.running) {
        (saved ? progress_.saved : progress_.failed)++;
        // Only the running flag falls; the counts stay readable until the next startAll resets
        // them.
        if (downloading_.isEmpty()) {
            progress_.running = false;
        }
    }
    Q_EMIT settled(categoryId, saved, savedAt);
}
