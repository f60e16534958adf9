/*
 * Keeps lists of word marks in key order, so a mark's place in the box tells its age. putNewest
 * and removeWord gather the matching keys first and change the box afterwards, so the entries are
 * not altered while they are walked. The recent list calls putNewest with its limit; the starred
 * list pairs removeWord with putNewest to flip a mark.
 */
#include "database/word_mark_database.h"

#include <algorithm>

QList<WordMark> WordMarkDatabase::newestFirst() const {
    QList<WordMark> marks = getAll();
    std::reverse(marks.begin(), marks.end());
    return marks;
}

bool WordMarkDatabase::contains(const Dictionary& word) const {
    OpenBox box(boxName());
    return std::any_of(box->entries().begin(), box->entries().end(),
                       [&](const auto& entry) { return recordOf(entry.value).refersTo(word); });
}

void WordMarkDatabase::putNewest(const WordMark& mark, qsizetype limit) {
    OpenBox box(boxName());
    std::vector<box_store::BoxKey> same;
    for (const auto& entry : box->entries()) {
        if (recordOf(entry.value).isSameWord(mark)) {
            same.push_back(entry.key);
        }
    }
    WordMark stored = mark;
    stored.id.reset();
    stored.databaseId = nextDatabaseId(*box);
    if (same.empty()) {
        box->add(wrap(stored));
    } else {
        // One write: a crash never finds the old mark gone and the new one not yet stored.
        box->moveToEnd(same.back(), wrap(stored));
        // The last match has just been rewritten as the newest, so only earlier duplicates are
        // left to remove.
        same.pop_back();
        for (const box_store::BoxKey& key : same) {
            box->remove(key);
        }
    }
    if (limit < 0) {
        return;
    }
    // Keys ascend with age: the first entries are the oldest.
    std::vector<box_store::BoxKey> oldest;
    const auto& entries = box->entries();
    // Signed on purpose: 502 entries with a limit of 500 give 2, so the two front keys go, while
    // 300 entries give -200 and the loop does not run.
    const auto over = static_cast<qsizetype>(entries.size()) - limit;
    for (qsizetype i = 0; i < over; ++i) {
        oldest.push_back(entries[static_cast<std::size_t>(i)].key);
    }
    for (const box_store::BoxKey& key : oldest) {
        box->remove(key);
    }
}

bool WordMarkDatabase::removeWord(const WordMark& mark) {
    OpenBox box(boxName());
    std::vector<box_store::BoxKey> same;
    for (const auto& entry : box->entries()) {
        if (recordOf(entry.value).isSameWord(mark)) {
            same.push_back(entry.key);
        }
    }
    for (const box_store::BoxKey& key : same) {
        box->remove(key);
    }
    return !same.empty();
}

void RecentWordsDatabase::recordOpened(const Dictionary& word) {
    if (const std::optional<WordMark> mark = WordMark::of(word)) {
        putNewest(*mark, kLimit);
    }
}

bool MarkedWordsDatabase::toggle(const Dictionary& word) {
    const std::optional<WordMark> mark = WordMark::of(word);
    if (!mark) {
        return false;
    }
    // A mark that was there is now gone, which completes the toggle.
    if (removeWord(*mark)) {
        return false;
    }
    putNewest(*mark);
    return true;
}
