/*
 * Puts, adds, moves and removals are turned into a batch of writes, where a write without a value
 * means a deletion, and handed to writeBatch(). It first has writeFrames() append the encoded
 * frames to the file, then replays the batch on the index, using the returned frame lengths to
 * work out the offsets. The index, the write position and the deleted count therefore change only
 * after the whole batch has been written. Compaction is considered last, when file and index agree
 * again.
 */
#include <algorithm>

#include "core/store_error.h"
#include "database/box_store/box.h"
#include "database/box_store/fault_points.h"
#include "database/box_store/format.h"
#include "database/box_store/frame_writer.h"
#include "database/box_store/record_placement.h"
#include "database/box_store/value_writer.h"

// Changes appended to the box file: every change is one batch of frames, written at the end of
// the file before the index takes it.

namespace box_store {

void Box::put(const BoxKey& key, BoxValue value) {
    std::vector<Write> batch;
    batch.push_back({key, std::move(value)});
    writeBatch(batch);
}

// The counter holds the last key handed out or stored, and -1 stands for none, so the first key is
// 0 and the last is 4,294,967,295. A key taken for a write that then fails is not given back.
std::uint32_t Box::nextKey() {
    if (autoIncrement_ >= std::int64_t(format::kMaxIntegerKey)) {
        fail(QStringLiteral("no integer key is left to hand out"));
    }
    return std::uint32_t(++autoIncrement_);
}

std::uint32_t Box::add(BoxValue value) {
    ensureOpen();
    const std::uint32_t key = nextKey();
    std::vector<Write> batch;
    batch.push_back({key, std::move(value)});
    writeBatch(batch);
    return key;
}

// The new value goes before the tombstone, so a file that ends between the two frames still holds
// the value. When `old` is absent it gets no frame, and the call amounts to add().
std::uint32_t Box::moveToEnd(const BoxKey& old, BoxValue value) {
    ensureOpen();
    const std::uint32_t key = nextKey();
    std::vector<Write> batch;
    batch.push_back({key, std::move(value)});
    batch.push_back({old, std::nullopt});
    writeBatch(batch);
    return key;
}

std::vector<std::uint32_t> Box::addAll(std::vector<BoxValue> values) {
    ensureOpen();
    // Checking the whole count first keeps nextKey() from failing halfway through the loop. With
    // the counter at 4,294,967,290, five values still fit and six are refused before any key is
    // used up.
    if (autoIncrement_ + std::int64_t(values.size()) > std::int64_t(format::kMaxIntegerKey)) {
        fail(QStringLiteral("not enough integer keys are left for %1 values").arg(values.size()));
    }
    std::vector<std::uint32_t> keys;
    keys.reserve(values.size());
    std::vector<Write> batch;
    batch.reserve(values.size());
    for (BoxValue& value : values) {
        keys.push_back(nextKey());
        batch.push_back({keys.back(), std::move(value)});
    }
    writeBatch(batch);
    return keys;
}

void Box::remove(const BoxKey& key) {
    std::vector<Write> batch;
    batch.push_back({key, std::nullopt});
    writeBatch(batch);
}

// Returns one length per write, in batch order, with 0 for a write that produced no frame.
// `written` is an out-parameter because the caller needs it when this throws: it tells whether the
// file may have grown and has to be cut back.
std::vector<std::uint32_t> Box::writeFrames(BoxFile& file, std::uint64_t at,
                                            std::vector<Write>& batch, std::uint64_t& written) {
    FrameWriter frames(cipher_);
    std::vector<std::uint32_t> lengths;
    lengths.reserve(batch.size());
    auto flush = [&] {
        const std::vector<std::uint8_t>& bytes = frames.bytes();
        if (bytes.empty()) {
            return;
        }
        IoStatus status = fault_points::check(FaultPoint::writeAppend, name_);
        if (status.ok()) {
            status = file.writeAt(at + written, bytes);
            written += bytes.size();  // a failed write may have left part of it
        }
        if (status.failed()) {
            failIo(QStringLiteral("cannot write to the box file: %1"), status);
        }
        frames.clear();
    };
    for (const Write& write : batch) {
        if (write.value) {
            plaintext_.clear();
            ValueWriter values(plaintext_, *records_);
            try {
                values.writeValue(*write.value);
            } catch (const StoreError& e) {
                // Earlier pieces of the batch may already be in the file here; the caller's cut
                // removes them, so one value that cannot be stored undoes the whole batch.
                fail(QStringLiteral("cannot store the value of key %1: %2")
                         .arg(write.key.toDisplayString(), e.message()));
            }
            lengths.push_back(frames.appendValue(write.key, plaintext_));
        } else if (index_.find(write.key)) {
            // The lookup sees the index as it was before the batch, since nothing is applied until
            // all frames are written.
            lengths.push_back(frames.appendTombstone(write.key));
        } else {
            lengths.push_back(0);  // absent key: no frame
        }
        // Keeps a large batch from being held in memory whole. The test comes after a complete
        // frame, so a piece can exceed the chunk size but never splits a frame.
        if (frames.bytes().size() >= format::kWriteChunkSize) {
            flush();
        }
    }
    flush();
    return lengths;
}

void Box::writeBatch(std::vector<Write>& batch) {
    ensureOpen();
    memos_.clear();
    // An earlier failed batch could not be cut away. Its remains must go before anything is
    // appended, because a shorter batch written over them would leave old bytes behind its last
    // frame.
    if (tailToCut_) {
        if (const IoStatus status = file_.truncate(writePosition_); status.failed()) {
            failIo(QStringLiteral("cannot write to the box file: %1"), status);
        }
        tailToCut_ = false;
    }
    // 1. The frames go to the file at the write position; the index is not touched yet. On
    // failure the file is cut back to where it was, so no part of a batch can be followed by
    // later frames.
    std::uint64_t written = 0;
    std::vector<std::uint32_t> lengths;
    try {
        lengths = writeFrames(file_, writePosition_, batch, written);
    } catch (...) {
        // If the cut fails too, it is left to the next batch, and the caller still gets the
        // original error.
        if (written > 0 && file_.truncate(writePosition_).failed()) {
            tailToCut_ = true;
        }
        throw;
    }
    // Only deletions of absent keys, or an empty batch, get here: the index and the counts stay as
    // they are.
    if (written == 0) {
        return;
    }

    // 2. The frames are in the file: apply them to the index.
    std::uint64_t offset = writePosition_;
    for (std::size_t i = 0; i < batch.size(); ++i) {
        Write& write = batch[i];
        if (lengths[i] == 0) {
            continue;
        }
        std::optional<IndexEntry> previous;
        const BoxValue* stored = nullptr;
        if (write.value) {
            if (write.key.isInteger()) {
                autoIncrement_ = std::max<std::int64_t>(autoIncrement_, write.key.integer());
                fileLargestKey_ = std::max<std::int64_t>(fileLargestKey_, write.key.integer());
            }
            previous = index_.put({write.key, std::move(*write.value), offset, lengths[i]});
            // The value was moved into the index, so placement must use the stored copy and not
            // the one in the batch.
            stored = &index_.find(write.key)->value;
        } else {
            previous = index_.remove(write.key);
        }
        // The key's former frame stays in the file but no longer counts, whether it was
        // overwritten or deleted. Such frames are what compaction weighs against the live ones.
        if (previous) {
            forgetPlacement(previous->value, placeName_, write.key);
            ++deletedCount_;
        }
        if (stored) {
            // After forgetting: a record stored again under its own key stays placed.
            placeIn(*stored, placeName_, write.key);
        }
        offset += lengths[i];
    }
    writePosition_ = offset;

    compactIfWorthIt();
}

void Box::compactIfWorthIt() {
    const std::uint64_t live = index_.size();
    // Cross-multiplying avoids a division. With 61 deleted and 400 live, 1220 > 1200 compacts;
    // with 407 live, 1220 > 1221 does not.
    if (deletedCount_ > format::kCompactionMinDeleted &&
        (live == 0 || deletedCount_ * format::kCompactionRatioDenominator >
                          live * format::kCompactionRatioNumerator)) {
        compact();
    }
}

std::size_t Box::clear() {
    ensureOpen();
    memos_.clear();
    // The file is emptied before the index is touched, so a failure here leaves the entries in
    // place. Success also removes any tail still waiting to be cut.
    if (const IoStatus status = file_.truncate(0); status.failed()) {
        failIo(QStringLiteral("cannot empty the box file: %1"), status);
    }
    tailToCut_ = false;
    const std::size_t removed = index_.size();
    // Placements are looked up through the entries' values, so they must be forgotten before the
    // index is cleared.
    for (const IndexEntry& entry : index_.entries()) {
        forgetPlacement(entry.value, placeName_, entry.key);
    }
    index_.clear();
    writePosition_ = 0;
    deletedCount_ = 0;
    autoIncrement_ = -1;
    fileLargestKey_ = -1;
    return removed;
}

}  // namespace box_store
