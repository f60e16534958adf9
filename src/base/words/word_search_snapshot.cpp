#include "words/word_search_snapshot.h"

#include <mutex>

#include "database/box_store/box_store.h"
#include "database/box_store_instance.h"

namespace {

struct Snapshot {
    // Held so that their storage cannot be reused by other lists while the snapshot stands:
    // then the same storage means the same, unchanged list.
    std::vector<QList<Dictionary>> parts;
    std::shared_ptr<const LoadedWords> loaded;
};

std::mutex mutex;
Snapshot snapshot;

}  // namespace

std::shared_ptr<LoadedWords> WordSearchSnapshot::loadedFrom(
    const std::vector<QList<Dictionary>>& parts) {
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (snapshot.loaded && sameLists(parts, snapshot.parts)) {
            return std::make_shared<LoadedWords>(*snapshot.loaded);
        }
    }
    qsizetype total = 0;
    for (const QList<Dictionary>& part : parts) {
        total += part.size();
    }
    QList<Dictionary> all;
    all.reserve(total);
    for (const QList<Dictionary>& part : parts) {
        all.append(part);
    }
    auto loaded = std::make_shared<LoadedWords>(std::move(all));
    loaded->indexTexts();
    Snapshot made;
    if (Boxes::store().warmBoxes().budget() > 0) {
        made = Snapshot{parts, std::make_shared<const LoadedWords>(*loaded)};
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::swap(snapshot, made);
    }
    return loaded;  // what `made` now holds (the old snapshot) goes outside the lock
}

bool WordSearchSnapshot::isHeld() {
    std::lock_guard<std::mutex> lock(mutex);
    return snapshot.loaded != nullptr;
}

qsizetype WordSearchSnapshot::bytesHeld() {
    std::lock_guard<std::mutex> lock(mutex);
    if (!snapshot.loaded) {
        return 0;
    }
    return snapshot.loaded->size() * qsizetype(sizeof(Dictionary)) +
           snapshot.loaded->bytesHeldBeside();
}

void WordSearchSnapshot::forget() {
    Snapshot old;
    std::lock_guard<std::mutex> lock(mutex);
    std::swap(snapshot, old);
}

bool WordSearchSnapshot::sameLists(const std::vector<QList<Dictionary>>& a,
                                   const std::vector<QList<Dictionary>>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].constData() != b[i].constData() || a[i].size() != b[i].size()) {
            return false;
        }
    }
    return true;
}
