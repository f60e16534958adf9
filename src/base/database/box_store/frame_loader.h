#pragma once

#include <cstdint>
#include <span>

#include "database/box_store/box_index.h"

namespace box_store {

class BoxCipher;
class BoxFile;
class FrameSource;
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
    // The bytes the file held when it was read.
    std::uint64_t fileSize = 0;
    // The system error code of a read that failed (the walk stopped there), or 0.
    int readError = 0;
};

// Whether the loaded index keeps the decoded values, or only the keys and frame places (a
// check: every value is still decrypted and decoded, then dropped).
enum class LoadedValues { kept, dropped };

// Walks the frames of the box file `file` of `size` bytes from its start, a piece at a time,
// decrypting and decoding every value as its frame comes, and fills `index` (which must be
// empty) with the live keys in key order. Stops quietly at damage, and at a failed read
// (LoadResult::readError). Throws ValueDecodeError, naming the frame's offset, for a
// checksummed frame that cannot be decoded.
LoadResult loadFrames(const BoxFile& file, std::uint64_t size, BoxCipher& cipher,
                      const RecordRegistry& records, BoxIndex& index,
                      LoadedValues values = LoadedValues::kept);
// The same walk over frames from any source (the bytes of a box file held in memory).
LoadResult loadFrames(const FrameSource& source, std::uint64_t size, BoxCipher& cipher,
                      const RecordRegistry& records, BoxIndex& index,
                      LoadedValues values = LoadedValues::kept);

}  // namespace box_store
