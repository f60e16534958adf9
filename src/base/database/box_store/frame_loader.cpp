/*
 * Loads a box file into its index by walking the frames from the start until the file ends or a
 * frame fails. loadFrames() picks a walk on one or two threads; the single-threaded one is here,
 * along with the decoding helpers. Each frame is read, its value decrypted and decoded, its
 * records placed, and the result given to the index builder. A frame that cannot be decoded ends
 * the walk, but the entries before it are kept.
 */
#include "database/box_store/frame_loader.h"

#include <thread>

#include "database/box_store/box_cipher.h"
#include "database/box_store/frame_index_builder.h"
#include "database/box_store/frame_reader.h"
#include "database/box_store/frame_walks.h"
#include "database/box_store/nested_record_cache.h"
#include "database/box_store/record_placement.h"
#include "database/box_store/value_decode_error.h"
#include "database/box_store/value_reader.h"

namespace box_store {

LoadResult loadFrames(const BoxFile& file, std::uint64_t size, BoxCipher& cipher,
                      const RecordRegistry& records, BoxIndex& index, LoadedValues values) {
    return loadFrames(BoxFileSource(file), size, cipher, records, index, values);
}

LoadResult loadFrames(const FrameSource& source, std::uint64_t size, BoxCipher& cipher,
                      const RecordRegistry& records, BoxIndex& index, LoadedValues values,
                      WalkThreads threads) {
    if (threads == WalkThreads::bySize) {
        // hardware_concurrency() may return 0 when the count is unknown, which also selects one
        // thread.
        threads = size >= kTwoThreadWalkBytes && std::thread::hardware_concurrency() > 1
                      ? WalkThreads::two
                      : WalkThreads::one;
    }
    return threads == WalkThreads::two
               ? walkOnTwoThreads(source, size, cipher, records, index, values)
               : walkOnOneThread(source, size, cipher, records, index, values);
}

// Decryption overwrites the frame's own value section, so a frame can be decoded only once, and
// the plaintext is valid no longer than the buffer under it.
BoxValue decodeFrameValue(Frame& frame, BoxCipher& cipher, const RecordRegistry& records,
                          NestedRecordCache& nested, LoadedValues values) {
    return decodePlaintext(cipher.decryptInPlace(frame.valueSection), records, nested, values);
}

BoxValue decodePlaintext(std::span<const std::uint8_t> plaintext, const RecordRegistry& records,
                         NestedRecordCache& nested, LoadedValues values) {
    ValueReader reading(plaintext, records, &nested,
                        values == LoadedValues::dropped ? ValueReader::Texts::checkedOnly
                                                        : ValueReader::Texts::kept);
    // A dropped value is still checked in full, so damage stops the load just as when values are
    // kept. The empty value returned lets the key enter the index as live.
    if (values == LoadedValues::dropped) {
        reading.checkValue();
        return BoxValue();
    }
    return reading.readValue();
}

std::string undecodableFrame(std::uint64_t offset, const std::string& what) {
    return "the frame at offset " + std::to_string(offset) + " cannot be decoded: " + what;
}

LoadResult walkOnOneThread(const FrameSource& source, std::uint64_t size, BoxCipher& cipher,
                           const RecordRegistry& records, BoxIndex& index, LoadedValues values) {
    LoadResult result;
    FrameIndexBuilder builder(index, size, result);
    FrameReader reader(source, size, cipher.keyChecksum());
    NestedRecordCache nested;
    Frame frame;
    std::uint64_t frameOffset = 0;
    try {
        for (;;) {
            // Taken before next() moves the reader on, so that a failure can be reported at the
            // start of its frame.
            frameOffset = reader.position();
            if (!reader.next(frame)) {
                break;
            }
            if (frame.isTombstone()) {
                builder.add(frame, nullptr);
            } else {
                BoxValue value = decodeFrameValue(frame, cipher, records, nested, values);
                // Placement must come before add(), which moves the value into the index.
                if (const QString* box = index.recordsIn()) {
                    placeIn(value, *box, *frame.key);
                }
                builder.add(frame, &value);
            }
        }
        result.stop = reader.stop();
        result.goodEnd = reader.position();
        if (result.stop == FrameStop::undecodable) {
            result.problem = undecodableFrame(frameOffset, reader.problem());
        }
    } catch (const ValueDecodeError& e) {
        // The frame passed its checksum: it was read whole, but its value cannot be decoded.
        result.stop = FrameStop::undecodable;
        // The good part ends where the failed frame starts. With frames at 0, 45 and 90 and the
        // third undecodable, goodEnd is 90 and goodFrames is 2.
        result.goodEnd = frameOffset;
        result.problem = undecodableFrame(frameOffset, e.what());
    }
    // Reached after a decode error as well, so the entries kept from a partial load hold no dead
    // slots.
    builder.finish();
    result.fileSize = reader.fileSize();
    result.readError = reader.error();
    return result;
}

}  // namespace box_store
