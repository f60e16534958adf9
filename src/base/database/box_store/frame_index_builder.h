#pragma once

#include <cstdint>
#include <vector>

#include "database/box_store/box_index.h"

namespace box_store {

struct Frame;
struct LoadResult;

// Builds a box's index from its good frames, taken in file order, and keeps the walk's
// counts (good frames, deleted count, auto-increment counter) in `result`. During the walk a
// deleted key keeps its slot, marked dead, so that a tombstone costs a binary search rather
// than moving the tail of the vector; finish() drops the dead slots.
class FrameIndexBuilder {
  public:
    // `index` must be empty; `fileSize` sizes it ahead.
    FrameIndexBuilder(BoxIndex& index, std::uint64_t fileSize, LoadResult& result);

    // A value frame with its decoded value (taken), or a tombstone without one.
    void add(const Frame& frame, BoxValue* value);
    void finish();

  private:
    // Whether the frame replaced or removed a live key.
    bool apply(const Frame& frame, BoxValue* value);

    std::vector<IndexEntry>& slots_;
    std::vector<bool> dead_;
    LoadResult& result_;
};

}  // namespace box_store
