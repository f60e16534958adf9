#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "database/box_store/box_index.h"
#include "database/box_store/frame_stop.h"
#include "database/box_store/io_status.h"

namespace box_store {

class BoxCipher;
class BoxFile;
class FrameSource;
class RecordRegistry;

// What walking a box file found.
struct LoadResult {
    // Why the walk stopped: anything but the end of the file leaves bytes unread.
    FrameStop stop = FrameStop::endOfFile;
    std::uint64_t goodFrames = 0;
    // End of the last good frame: where the damage starts when the walk stopped at damage.
    std::uint64_t goodEnd = 0;
    // Value frames superseded by a later frame of the same key.
    std::uint64_t deletedCount = 0;
    // Largest integer key of any value frame, -1 when there is none.
    std::int64_t autoIncrement = -1;
    // The bytes the file held when it was read.
    std::uint64_t fileSize = 0;
    // The read that failed (FrameStop::readFailed).
    IoStatus readError;
    // FrameStop::undecodable: which frame, and what in it cannot be decoded.
    std::string problem;

    bool reachedEnd() const { return stop == FrameStop::endOfFile; }
};

// Whether the loaded index keeps the decoded values, or only the keys and frame places (a
// check: every value is still decrypted and decoded, its texts only checked to be
// well-formed UTF-8, then dropped).
enum class LoadedValues { kept, dropped };

// Which threads check, decrypt and decode the frames of a walk: chosen by the file's size (two
// for a large file on a machine with two cores or more, one otherwise), or as asked. Both
// walks give the same result for any bytes.
enum class WalkThreads { bySize, one, two };

// Walks the frames of the box file `file` of `size` bytes from its start, a piece at a time,
// decrypting and decoding every value as its frame comes, and fills `index` (which must be
// empty) with the live keys in key order. Stops at damage, at a failed read, and at a frame
// that passed its checksum but cannot be decoded (LoadResult::stop); nothing is thrown for
// any of them.
LoadResult loadFrames(const BoxFile& file, std::uint64_t size, BoxCipher& cipher,
                      const RecordRegistry& records, BoxIndex& index,
                      LoadedValues values = LoadedValues::kept);
// The same walk over frames from any source (the bytes of a box file held in memory).
LoadResult loadFrames(const FrameSource& source, std::uint64_t size, BoxCipher& cipher,
                      const RecordRegistry& records, BoxIndex& index,
                      LoadedValues values = LoadedValues::kept,
                      WalkThreads threads = WalkThreads::bySize);

}  // namespace box_store
