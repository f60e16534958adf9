/*
 * Rebuilds a box's index by replaying its frames in file order, so the last frame of a key decides
 * its state. FrameReader supplies checked frames, ValueReader decodes the decrypted values, and
 * IndexBuilder merges each result into the index's own vector, kept sorted by key. Deleted keys
 * stay in that vector until finish() squeezes them out, which happens however the walk ended.
 */
#include "database/box_store/frame_loader.h"

#include <algorithm>

#include "database/box_store/box_cipher.h"
#include "database/box_store/frame_reader.h"
#include "database/box_store/nested_record_cache.h"
#include "database/box_store/value_decode_error.h"
#include "database/box_store/value_reader.h"

namespace box_store {

namespace {

// During the walk a deleted key keeps its slot, marked dead, so that a tombstone costs a
// binary search rather than moving the tail of the vector; dead slots go at the end.
class IndexBuilder {
  public:
    // Works directly on the caller's vector, which must start empty: dead_ has one flag per slot
    // and both have to grow at the same positions.
    explicit IndexBuilder(std::vector<IndexEntry>& slots) : slots_(slots) {}

    // Returns whether the frame replaced or removed a live key.
    bool apply(const Frame& frame, BoxValue* value) {
        const BoxKey& key = *frame.key;
        // Keys that arrive in ascending order are appended without a search. A tombstone for a key
        // beyond the last slot has nothing to delete and leaves no slot.
        if (slots_.empty() || slots_.back().key < key) {
            if (value) {
                slots_.push_back({key, std::move(*value), frame.offset, frame.length});
                dead_.push_back(false);
            }
            return false;
        }
        auto it = std::lower_bound(slots_.begin(), slots_.end(), key,
                                   [](const IndexEntry& e, const BoxKey& k) { return e.key < k; });
        const std::size_t at = std::size_t(it - slots_.begin());
        if (it == slots_.end() || !(it->key == key)) {
            if (value) {
                // A new key that belongs before existing ones moves the tail of both vectors, so
                // that the binary search keeps working and the flags still match their slots.
                slots_.insert(it, {key, std::move(*value), frame.offset, frame.length});
                dead_.insert(dead_.begin() + std::ptrdiff_t(at), false);
            }
            return false;
        }
        // Read before the flag changes, because it is the answer. For value, tombstone, tombstone,
        // value under one key, the answers are false, true, false, false: the one superseded value
        // counts once.
        const bool wasLive = !dead_[at];
        if (value) {
            *it = {key, std::move(*value), frame.offset, frame.length};
            dead_[at] = false;
        } else if (wasLive) {
            // Frees the value at once; the key stays, as the search order depends on it.
            it->value = BoxValue();
            dead_[at] = true;
        }
        return wasLive;
    }

    // Moves live slots forward over dead ones, keeping their order: live, dead, live becomes two
    // slots. The flags are not moved along, so apply() must not be called afterwards.
    void finish() {
        std::size_t out = 0;
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (!dead_[i]) {
                if (out != i) {
                    slots_[out] = std::move(slots_[i]);
                }
                ++out;
            }
        }
        slots_.erase(slots_.begin() + std::ptrdiff_t(out), slots_.end());
    }

  private:
    std::vector<IndexEntry>& slots_;
    std::vector<bool> dead_;
};

}  // namespace

LoadResult loadFrames(const BoxFile& file, std::uint64_t size, BoxCipher& cipher,
                      const RecordRegistry& records, BoxIndex& index, LoadedValues values) {
    return loadFrames(BoxFileSource(file), size, cipher, records, index, values);
}

LoadResult loadFrames(const FrameSource& source, std::uint64_t size, BoxCipher& cipher,
                      const RecordRegistry& records, BoxIndex& index, LoadedValues values) {
    LoadResult result;
    std::vector<IndexEntry>& slots = index.entries();
    // A value frame is at least 45 bytes; stored records are usually a few hundred.
    slots.reserve(std::size_t(std::min<std::uint64_t>(size / 256, 1u << 24)));
    IndexBuilder builder(slots);
    FrameReader reader(source, size, cipher.keyChecksum());
    NestedRecordCache nested;
    Frame frame;
    std::uint64_t frameOffset = 0;
    try {
        for (;;) {
            // Taken before next(), which moves the position past the frame. If decoding the value
            // then fails, this is where the last good frame ended.
            frameOffset = reader.position();
            if (!reader.next(frame)) {
                break;
            }
            bool replaced;
            if (frame.isTombstone()) {
                replaced = builder.apply(frame, nullptr);
            } else {
                // Decryption overwrites the bytes in the reader's buffer. That is possible here
                // because the checksum has been compared and the key copied out before next()
                // returned.
                ValueReader reading(cipher.decryptInPlace(frame.valueSection), records, &nested,
                                    values == LoadedValues::dropped
                                        ? ValueReader::Texts::checkedOnly
                                        : ValueReader::Texts::kept);
                BoxValue value = reading.readValue();
                if (values == LoadedValues::dropped) {
                    // The entry gets an empty value but is still passed as a value frame; a null
                    // pointer would make it a deletion.
                    value = BoxValue();
                }
                replaced = builder.apply(frame, &value);
                // Counts value frames even if their key is deleted later: values under 3 and 7
                // followed by a tombstone for 7 still give 7.
                if (frame.key->isInteger()) {
                    result.autoIncrement =
                        std::max<std::int64_t>(result.autoIncrement, frame.key->integer());
                }
            }
            if (replaced) {
                ++result.deletedCount;
            }
            ++result.goodFrames;
        }
        result.stop = reader.stop();
        result.goodEnd = reader.position();
        if (result.stop == FrameStop::undecodable) {
            result.problem = reader.problem();
        }
    } catch (const ValueDecodeError& e) {
        // The frame passed its checksum: it was read whole, but its value cannot be decoded.
        result.stop = FrameStop::undecodable;
        // The reader already stands behind this frame, so its own position would count the
        // undecodable frame as good.
        result.goodEnd = frameOffset;
        result.problem = e.what();
    }
    if (result.stop == FrameStop::undecodable) {
        result.problem = "the frame at offset " + std::to_string(frameOffset) +
                         " cannot be decoded: " + result.problem;
    }
    builder.finish();
    result.fileSize = reader.fileSize();
    result.readError = reader.error();
    return result;
}

}  // namespace box_store
