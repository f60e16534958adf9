#include "page/categories/word_box_saver.h"

#include <atomic>
#include <exception>
#include <memory>

#include "core/off_thread.h"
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
    // Held by the worker until it ends: the awaiting screen may be gone by then.
    auto pending = std::make_shared<QList<Dictionary>>(std::move(words));
    ++runningSaves;
    // Made before the co_await, not as a temporary of its expression: the compiler destroys
    // some such temporaries twice.
    QCoro::Task<Outcome> saving = OffThread::run<Outcome>([categoryId, pending] {
        Outcome result;
        QList<Dictionary> list = std::move(*pending);
        try {
            DictionaryDatabase store(categoryId);
            store.replaceAll(list);
        } catch (const StoreError& e) {
            result.error = e.message();
        } catch (const std::exception& e) {
            result.error = QString::fromLocal8Bit(e.what());
        }
        list = QList<Dictionary>();
        --runningSaves;
        return result;
    });
    co_return co_await std::move(saving);
}

}  // namespace WordBoxSaver
