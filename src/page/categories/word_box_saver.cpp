#include "page/categories/word_box_saver.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>
#include <QThread>
#include <atomic>
#include <exception>
#include <memory>

#include "core/store_error.h"
#include "database/dictionary_database.h"

namespace WordBoxSaver {

namespace {
std::atomic<int> runningSaves{0};
}

int running() {
    return runningSaves.load();
}

QCoro::Task<Outcome> replaceWords(qint64 categoryId, QList<Dictionary> words) {
    // Owned by the shared pointer until the thread ends: the awaiting screen
    // may be gone by then, and the thread must not be destroyed while running.
    auto outcome = std::make_shared<Outcome>();
    auto pending = std::make_shared<QList<Dictionary>>(std::move(words));
    ++runningSaves;
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> finished = promise->future();
    promise->start();
    QThread* thread = QThread::create([categoryId, outcome, pending, promise] {
        QList<Dictionary> list = std::move(*pending);
        try {
            DictionaryDatabase store(categoryId);
            store.replaceAll(list);
        } catch (const StoreError& e) {
            outcome->error = e.message();
        } catch (const std::exception& e) {
            outcome->error = QString::fromLocal8Bit(e.what());
        }
        list = QList<Dictionary>();
        promise->finish();
    });
    QObject::connect(thread, &QThread::finished, thread, [thread] {
        --runningSaves;
        thread->deleteLater();
    });
    thread->start();
    co_await finished;
    co_return std::move(*outcome);
}

}  // namespace WordBoxSaver
