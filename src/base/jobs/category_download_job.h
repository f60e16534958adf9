#pragma once

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <deque>
#include <memory>
#include <vector>

#include "model/category.h"
#include "model/isolate_model.h"

class DictionaryRepository;

// How far a "download all" has got: categories saved (or failed) of those it started,
// together with the first children they lead to.
struct DownloadAllProgress {
    bool running = false;
    int total = 0;
    int saved = 0;
    int failed = 0;

    bool active() const { return running; }
    int settled() const { return saved + failed; }
};

// Downloads categories' words: fetches run together, saves one after the other through a
// first-in-first-out queue, each save storing the words, dropping the category's kept
// suggestions and storing the category in one step (CategoryDownloadCommit) on a worker
// thread. Lives for the whole session: a download started from the download screen ends
// (or fails, leaving the store as it was) whether or not that screen is still open, and a
// screen opened later sees which categories are still downloading.
class CategoryDownloadJob : public QObject {
    Q_OBJECT
  public:
    explicit CategoryDownloadJob(DictionaryRepository& repository, QObject* parent = nullptr);
    ~CategoryDownloadJob() override;

    // Starts downloading `category`. When it has children, the first category of `list`
    // whose parent it is follows once its words are fetched (and, through it, its own first
    // child). Answers false, doing nothing, for a category that is downloading already, and
    // for one without an id (a warning says so).
    bool start(const Category& category, std::shared_ptr<const std::vector<Category>> list);
    // "Download all": starts each of `categories` without waiting for one to end.
    void startAll(const std::vector<Category>& categories,
                  std::shared_ptr<const std::vector<Category>> list);

    bool isDownloading(qint64 categoryId) const { return downloading_.contains(categoryId); }
    bool anyRunning() const { return !downloading_.isEmpty(); }
    int pendingSaves() const { return static_cast<int>(queue_.size()); }
    const DownloadAllProgress& progress() const { return progress_; }

  Q_SIGNALS:
    // A category's fetch began: it shows as downloading.
    void started(qint64 categoryId);
    // A category's download ended: stored (with the moment it was saved) or not.
    void settled(qint64 categoryId, bool saved, const QString& savedInDatabaseAt);
    // A failure to show the user.
    void warning(const QString& message);

  private:
    QCoro::Task<> download(Category category, std::shared_ptr<const std::vector<Category>> list);
    QCoro::Task<> save(IsolateModel model);
    void startNextSave();
    void settle(qint64 categoryId, bool saved, const QString& savedAt = QString());

    DictionaryRepository& repository_;
    QSet<qint64> downloading_;
    // When each category was last stored, counted in stores: a child stored since its
    // parent's download began is not fetched again (the list may be older than that).
    QHash<qint64, quint64> storedAt_;
    quint64 stores_ = 0;
    std::deque<IsolateModel> queue_;
    DownloadAllProgress progress_;
};
