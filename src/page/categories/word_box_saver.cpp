#include "page/categories/word_box_saver.h"

#include <QCoroSignal>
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
    outcome->words = std::move(words);
    ++runningSaves;
    // The worker's last act is a queued call into this thread, which runs only
    // once this coroutine is suspended and listening.
    auto* done = new QObject;
    QThread* thread = QThread::create([categoryId, outcome, done] {
        try {
            DictionaryDatabase store(categoryId);
            store.clear();
            store.addAll(outcome->words);
        } catch (const StoreError& e) {
            outcome->error = e.message();
        } catch (const std::exception& e) {
            outcome->error = QString::fromLocal8Bit(e.what());
        }
        QMetaObject::invokeMethod(
            done, [done] { done->deleteLater(); }, Qt::QueuedConnection);
    });
    QObject::connect(thread, &QThread::finished, thread, [thread] {
        --runningSaves;
        thread->deleteLater();
    });
    thread->start();
    co_await qCoro(done, &QObject::destroyed);
    co_return std::move(*outcome);
}

}  // namespace WordBoxSaver
