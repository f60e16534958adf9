#pragma once

#include <cstdint>
#include <vector>

#include "database/box_store/box_key.h"

namespace box_store {

class BoxCipher;

// Builds the frames of one write batch into a single buffer.
class FrameWriter {
  public:
    explicit FrameWriter(BoxCipher& cipher) : cipher_(cipher) {}

    // Appends a frame holding `plaintext` encrypted under `key`; returns its length.
    std::uint32_t appendValue(const BoxKey& key, const std::vector<std::uint8_t>& plaintext);
    // Appends a tombstone for `key`; returns its length.
    std::uint32_t appendTombstone(const BoxKey& key);

    const std::vector<std::uint8_t>& bytes() const { return buffer_; }
    void clear() { buffer_.clear(); }

  private:
    std::uint32_t appendFrame(const BoxKey& key, const std::vector<std::uint8_t>* plaintext);

    BoxCipher& cipher_;
    std::vector<std::uint8_t> buffer_;
};

}  // namespace box_store
