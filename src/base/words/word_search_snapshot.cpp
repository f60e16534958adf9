#include "words/word_search_snapshot.h"

#include <mutex>

#include "database/box_store/box_store.h"
#include "database/box_store_instance.h"

namespace {

struct Snapshot {
    // Held so that their storage cannot be reused by other lists while the snapshot stands:
    // then the same storage means the same, unchanged list.
    std::vector<QList<Dictionary>> parts;
    // The indexes of the parts joined in order, without the joined words: those are joined
    // again from the parts (a copy of each word's fields, its texts shared) when the search
    // opens, rather than kept twice beside the boxes' own lists while it is closed.
    std::shared_ptr<const LoadedWords> indexes;
};

std::mutex mutex;
Snapshot snapshot;
// Held while one caller indexes, so that a second caller over the same lists (the look-up's
// words and a word search opened meanwhile) waits and takes the first one's indexes over
// instead of building and keeping a second set.
std::mutex indexing;

}  // namespace

QList<Dictionary> WordSearchSnapshot::joined(const std::vector<QList<Dictionary>>& parts) {
    qsizetype total = 0;
    for (const QList<Dictionary>& part : parts) {
        total += part.size();
    }
    QList<Dictionary> all;
    all.reserve(total);
    for (const QList<Dictionary>& part : parts) {
        all.append(part);
    }
    return all;
}

std::shared_ptr<LoadedWords> WordSearchSnapshot::loadedFrom(
    const std::vector<QList<Dictionary>>& parts) {
    std::lock_guard<std::mutex> indexingLock(indexing);
    std::shared_ptr<const LoadedWords> indexes;
    {
        std::lock_guard<std::mutex> lock(mutex);
        if (snapshot.indexes && sameLists(parts, snapshot.parts)) {
            indexes = snapshot.indexes;
        }
    }
    if (indexes) {
        return std::make_shared<LoadedWords>(indexes->withWords(joined(parts)));
    }
    auto loaded = std::make_shared<LoadedWords>(joined(parts));
    loaded->indexTexts();
    Snapshot made;
    if (Boxes::store().warmBoxes().budget() > 0) {
        made = Snapshot{parts, std::make_shared<const LoadedWords>(loaded->indexesOnly())};
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::swap(snapshot, made);
    }
    return loaded;  // what `made` now holds (the old snapshot) goes outside the lock
}

bool WordSearchSnapshot::isHeld() {
    std::lock_guard<std::mutex> lock(mutex);
    return snapshot.indexes != nullptr;
}

qsizetype WordSearchSnapshot::bytesHeld() {
    std::lock_guard<std::mutex> lock(mutex);
    return snapshot.indexes ? snapshot.indexes->bytesHeldBeside() : 0;
}

void WordSearchSnapshot::forget() {
    // Declared before the lock, so it is destroyed after the unlock and a large list is not freed
    // while others wait.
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
