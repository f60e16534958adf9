#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "database/box_store/box_key.h"

namespace box_store {

// One frame whose checksum matched.
struct Frame {
    std::uint64_t offset = 0;
    std::uint32_t length = 0;
    std::optional<BoxKey> key;
    std::span<const std::uint8_t> valueSection;  // empty in a tombstone

    bool isTombstone() const { return valueSection.empty(); }
};

// Walks the frames of a box file held in memory. The walk stops at the end, or at the first
// frame that is short, has a length below 8 or past the end, or fails its checksum; from there
// on the bytes are damage and no length in them is trusted.
class FrameReader {
  public:
    FrameReader(std::span<const std::uint8_t> file, std::uint32_t keyChecksum);

    // The next good frame, or false at the end or at damage. Throws ValueDecodeError for a
    // frame that passed its checksum but whose key cannot be decoded.
    bool next(Frame& frame);

    // Where the walk stopped (after next() returned false): the end of the last good frame.
    std::uint64_t position() const { return position_; }
    bool reachedEnd() const { return position_ == file_.size(); }

  private:
    std::span<const std::uint8_t> file_;
    std::uint32_t keyChecksum_;
    std::uint64_t position_ = 0;
};

}  // namespace box_store
