/*
 * Holds what closed boxes leave behind, by name and within a byte budget, until they are taken
 * again. The mutex guards the slots, the budget, the use counter and held_, which equals the sum
 * of the bytes of the boxes in slots_. Methods that push boxes out collect them under the lock and
 * pass them to release after unlocking, so other threads do not wait while large boxes are
 * destroyed.
 */
#include "database/box_store/warm_boxes.h"

#include "core/heap.h"

namespace box_store {

namespace {
// A stored record with its control block, and the index entry that holds it.
constexpr std::uint64_t kBytesPerKey = 384;
// Smaller boxes leave too little to be worth a walk over the heaps.
constexpr std::uint64_t kWorthGivingBack = std::uint64_t(16) << 20;
}  // namespace

std::uint64_t WarmBox::estimateBytes(const BoxIndex& index) {
    std::uint64_t bytes = sizeof(WarmBox) + kTailSize;
    for (const IndexEntry& entry : index.entries()) {
        // Ten entries with frames of 100 bytes add 10 * (100 + 384) = 4840 bytes to the fixed
        // part.
        bytes += entry.length + kBytesPerKey;
    }
    return bytes;
}

void WarmBoxes::setBudget(std::uint64_t bytes) {
    std::vector<std::unique_ptr<WarmBox>> evicted;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        budget_ = bytes;
        // A lower budget takes effect at once rather than at the next keep.
        evictOverBudget(evicted);
    }
    release(evicted);
}

std::uint64_t WarmBoxes::budget() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return budget_;
}

std::uint64_t WarmBoxes::heldBytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return held_;
}

std::size_t WarmBoxes::count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return slots_.size();
}

bool WarmBoxes::holds(const QString& name) const {
    std::lock_guard<std::mutex> lock(mutex_);
    return slots_.count(name) > 0;
}

std::unique_ptr<WarmBox> WarmBoxes::take(const QString& name) {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = slots_.find(name);
    if (it == slots_.end()) {
        return nullptr;
    }
    std::unique_ptr<WarmBox> box = std::move(it->second.box);
    // Subtracts the number that keep added, so a box's bytes must not change while it is held.
    held_ -= box->bytes;
    slots_.erase(it);
    return box;
}

void WarmBoxes::keep(const QString& name, std::unique_ptr<WarmBox> box) {
    std::vector<std::unique_ptr<WarmBox>> evicted;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The earlier box goes first, even if the new one then proves too large: its state is
        // outdated either way, and its bytes must not count against the new one.
        if (auto it = slots_.find(name); it != slots_.end()) {
            held_ -= it->second.box->bytes;
            evicted.push_back(std::move(it->second.box));
            slots_.erase(it);
        }
        // Without this test an oversized box would push out the others before being evicted
        // itself. One exactly as large as the budget is kept.
        if (box->bytes > budget_) {
            evicted.push_back(std::move(box));
        } else {
            held_ += box->bytes;
            // The raised clock makes this box the last to be evicted. With a budget of 100, boxes
            // of 60 and 30 held and 40 added, held_ reaches 130; dropping the older 60 leaves 70.
            slots_[name] = Slot{std::move(box), ++clock_};
            evictOverBudget(evicted);
        }
    }
    release(evicted);
}

void WarmBoxes::clear() {
    std::vector<std::unique_ptr<WarmBox>> evicted;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& [name, slot] : slots_) {
            evicted.push_back(std::move(slot.box));
        }
        slots_.clear();
        held_ = 0;
    }
    release(evicted);
}

void WarmBoxes::evictOverBudget(std::vector<std::unique_ptr<WarmBox>>& evicted) {
    while (held_ > budget_ && !slots_.empty()) {
        auto oldest = slots_.begin();
        for (auto it = slots_.begin(); it != slots_.end(); ++it) {
            if (it->second.lastUse < oldest->second.lastUse) {
                oldest = it;
            }
        }
        held_ -= oldest->second.box->bytes;
        evicted.push_back(std::move(oldest->second.box));
        slots_.erase(oldest);
    }
}

void WarmBoxes::release(std::vector<std::unique_ptr<WarmBox>>& evicted) {
    std::uint64_t bytes = 0;
    // Summed before clear, which destroys the boxes and their sizes.
    for (const auto& box : evicted) {
        bytes += box->bytes;
    }
    evicted.clear();
    // What the dropped boxes held is not about to be used again.
    if (bytes >= kWorthGivingBack) {
        Heap::giveBackFreed();
    }
}

}  // namespace box_store
