#pragma once

#include <cstdint>
#include <span>

#include "database/box_store/box_index.h"

namespace box_store {

class BoxCipher;
class RecordRegistry;

// What walking a box file found.
struct LoadResult {
    std::uint64_t goodFrames = 0;
    // End of the last good frame: where the damage starts when !reachedEnd.
    std::uint64_t goodEnd = 0;
    bool reachedEnd = true;
    // Value frames superseded by a later frame of the same key.
    std::uint64_t deletedCount = 0;
    // Largest integer key of any value frame, -1 when there is none.
    std::int64_t autoIncrement = -1;
};

// Walks the frames of a box file, decrypting and decoding every value, and fills `index`
// (which must be empty) with the live keys in key order. Stops quietly at damage. Throws
// ValueDecodeError, naming the frame's offset, for a checksummed frame that cannot be decoded.
LoadResult loadFrames(std::span<const std::uint8_t> file, BoxCipher& cipher,
                      const RecordRegistry& records, BoxIndex& index);

}  // namespace box_store
