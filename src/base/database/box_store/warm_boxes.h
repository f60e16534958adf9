#pragma once

#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "database/box_store/box_file.h"
#include "database/box_store/box_index.h"

namespace box_store {

// What a box that was closed leaves for its next opening: everything it had read and built
// from its file, and what the file looked like when the box let go of it. The next opening
// takes it only when the file is still that file, unchanged (checked under the box's lock);
// otherwise the file is read again.
struct WarmBox {
    FileStamp stamp;
    // The file's last bytes (up to kTailSize): a rewrite that kept the size and fell within one
    // tick of the file system's clock still differs there, as every value frame carries a
    // fresh initialisation vector.
    std::vector<std::uint8_t> tail;
    BoxIndex index;
    std::uint64_t writePosition = 0;
    std::uint64_t deletedCount = 0;
    std::int64_t autoIncrement = -1;
    std::vector<BoxMemo> memos;
    // Roughly the memory the decoded values, the index and the memos take.
    std::uint64_t bytes = 0;

    static constexpr std::size_t kTailSize = 4096;
    // The memory a box's index and values take, estimated from its frames: the values decode
    // to about as many bytes as their frames hold, plus the record and index entry per key.
    static std::uint64_t estimateBytes(const BoxIndex& index);
};

// The warm boxes of one store, within a memory budget: when keeping a box would go over it,
// the boxes used least recently are dropped first (a box larger than the whole budget is not
// kept). Safe to use from several threads.
class WarmBoxes {
  public:
    static constexpr std::uint64_t kDefaultBudget = std::uint64_t(256) << 20;

    void setBudget(std::uint64_t bytes);
    std::uint64_t budget() const;
    // The estimated bytes of the boxes kept, and how many there are.
    std::uint64_t heldBytes() const;
    std::size_t count() const;
    bool holds(const QString& name) const;

    // Takes what the box of that name left, or nothing.
    std::unique_ptr<WarmBox> take(const QString& name);
    // Keeps what a box leaves as the most recently used, in place of anything kept for it.
    void keep(const QString& name, std::unique_ptr<WarmBox> box);
    void clear();

  private:
    struct Slot {
        std::unique_ptr<WarmBox> box;
        std::uint64_t lastUse = 0;
    };
    // Moves boxes out, least recently used first, until the rest fit the budget.
    void evictOverBudget(std::vector<std::unique_ptr<WarmBox>>& evicted);
    // Drops the boxes outside the lock and gives their memory back to the system.
    static void release(std::vector<std::unique_ptr<WarmBox>>& evicted);

    mutable std::mutex mutex_;
    std::uint64_t budget_ = kDefaultBudget;
    std::uint64_t held_ = 0;
    std::uint64_t clock_ = 0;
    std::map<QString, Slot> slots_;
};

}  // namespace box_store
