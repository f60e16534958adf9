// Walks the frames of a box file held in memory, as opening a box does (no file per input, so
// many times faster than box_open_fuzzer), then writes what it loaded back with the store's
// own writers and walks that again. The first input byte mod 3 says how the input becomes
// the box file (box_fuzz_input.h); the first byte / 3 mod 8 picks the source: 0-5 the bytes
// exactly, 6 a source that claims more bytes than it holds (a file shortened under the
// walk), 7 a source whose reads fail.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "box_fuzz_input.h"
#include "core/store_error.h"
#include "database/box_store/box_index.h"
#include "database/box_store/format.h"
#include "database/box_store/frame_loader.h"
#include "database/box_store/frame_reader.h"
#include "database/box_store/record_registry.h"

using namespace box_store;
using namespace box_fuzz;

namespace {

class MemorySource final : public FrameSource {
  public:
    MemorySource(std::span<const std::uint8_t> bytes, bool failing)
        : bytes_(bytes), failing_(failing) {}

    IoStatus readAt(std::uint64_t offset, std::span<std::uint8_t> out,
                    std::size_t& got) const override {
        got = 0;
        if (failing_) {
            return IoStatus(EIO);
        }
        if (offset < bytes_.size()) {
            got = std::min<std::size_t>(out.size(), bytes_.size() - std::size_t(offset));
            std::memcpy(out.data(), bytes_.data() + offset, got);
        }
        return {};
    }

  private:
    std::span<const std::uint8_t> bytes_;
    bool failing_;
};

void require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

struct Walk {
    LoadResult result;
    BoxIndex index;
    bool undecodable = false;
};

Walk walk(const FrameSource& source, std::uint64_t size, BoxCipher& cipher,
          const RecordRegistry& records, LoadedValues values,
          WalkThreads threads = WalkThreads::one) {
    Walk w;
    w.result = loadFrames(source, size, cipher, records, w.index, values, threads);
    w.undecodable = w.result.stop == FrameStop::undecodable;
    // The walk says why it stopped; only a failed read leaves an error code, and only an
    // undecodable frame a problem.
    require((w.result.stop == FrameStop::readFailed) == w.result.readError.failed());
    require(w.undecodable != w.result.problem.empty());
    return w;
}

std::vector<std::uint8_t> encoded(const BoxValue& value, const RecordRegistry& records) {
    std::vector<std::uint8_t> out;
    ValueWriter writer(out, records);
    writer.writeValue(value);
    return out;
}

// The walk on two threads finds what the walk on one finds, for any bytes.
void requireSameWalks(const Walk& one, const Walk& two, const RecordRegistry& records) {
    const LoadResult& a = one.result;
    const LoadResult& b = two.result;
    require(a.stop == b.stop && a.goodFrames == b.goodFrames && a.goodEnd == b.goodEnd &&
            a.deletedCount == b.deletedCount && a.autoIncrement == b.autoIncrement &&
            a.fileSize == b.fileSize && a.readError == b.readError && a.problem == b.problem);
    require(one.index.size() == two.index.size());
    for (std::size_t i = 0; i < one.index.size(); ++i) {
        const IndexEntry& x = one.index.at(i);
        const IndexEntry& y = two.index.at(i);
        require(x.key == y.key && x.offset == y.offset && x.length == y.length);
        require(encoded(x.value, records) == encoded(y.value, records));
    }
}

const RecordRegistry& registry() {
    static RecordRegistry records;
    if (records.isEmpty()) {
        records.registerAdapter(kEntryTypeId, std::make_unique<EntryAdapter>());
    }
    return records;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const BoxCipherKey key = BoxCipherKey::fromString(kKey);
    static BoxCipher cipher(key);
    static const RecordRegistry& records = registry();
    if (size == 0) {
        return 0;
    }
    std::vector<std::uint8_t> file;
    const Shape shape = boxFileFrom(data, size, cipher, file);
    const int sourceKind = data[0] / 3 % 8;
    const bool failing = sourceKind == 7;
    const std::uint64_t claimed = file.size() + (sourceKind == 6 ? 4096 : 0);
    const MemorySource source(file, failing);

    // Decrypting in place changes the walk's buffer, never the source: a second walk sees the
    // same bytes. The walk that drops the values (the store check) must find what opening
    // finds.
    const Walk kept = walk(source, claimed, cipher, records, LoadedValues::kept);
    const Walk dropped = walk(source, claimed, cipher, records, LoadedValues::dropped);
    require(kept.result.stop == dropped.result.stop);
    requireSameWalks(kept,
                     walk(source, claimed, cipher, records, LoadedValues::kept, WalkThreads::two),
                     records);
    requireSameWalks(
        dropped, walk(source, claimed, cipher, records, LoadedValues::dropped, WalkThreads::two),
        records);
    if (kept.undecodable) {
        return 0;
    }
    const LoadResult& loaded = kept.result;
    require(dropped.result.goodFrames == loaded.goodFrames &&
            dropped.result.goodEnd == loaded.goodEnd &&
            dropped.result.deletedCount == loaded.deletedCount &&
            dropped.index.size() == kept.index.size());

    if (failing) {
        // A source too short for a frame length is never read.
        require(loaded.readError == IoStatus(file.size() < format::kLengthSize ? 0 : EIO));
        require(kept.index.isEmpty() && loaded.goodFrames == 0);
        return 0;
    }
    require(loaded.readError.ok() && loaded.fileSize == file.size());
    require(loaded.goodEnd <= loaded.fileSize);
    require(loaded.reachedEnd() == (loaded.goodEnd == loaded.fileSize));
    // Frames the store's writer made are read to the end.
    require(shape != Shape::built || loaded.reachedEnd());
    require(kept.index.size() + loaded.deletedCount <= loaded.goodFrames);

    // Live keys in strictly ascending order; the auto-increment covers every integer key.
    const std::vector<IndexEntry>& entries = kept.index.entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        require(i == 0 || entries[i - 1].key < entries[i].key);
        require(dropped.index.at(i).key == entries[i].key);
        if (entries[i].key.isInteger()) {
            require(std::int64_t(entries[i].key.integer()) <= loaded.autoIncrement);
        }
    }

    // Written back as a compaction would leave them, the live values read back the same.
    std::vector<std::vector<std::uint8_t>> plaintexts;
    FrameWriter frames(cipher);
    try {
        for (const IndexEntry& entry : entries) {
            plaintexts.push_back(encoded(entry.value, records));
            frames.appendValue(entry.key, plaintexts.back());
        }
    } catch (const StoreError&) {
        // A value the store reads but cannot write back.
        std::abort();
    }
    const MemorySource written(frames.bytes(), false);
    const Walk again = walk(written, frames.bytes().size(), cipher, records, LoadedValues::kept);
    require(again.result.reachedEnd());
    require(again.result.goodFrames == entries.size() && again.result.deletedCount == 0);
    require(again.index.size() == entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        require(again.index.at(i).key == entries[i].key);
        require(encoded(again.index.at(i).value, records) == plaintexts[i]);
    }
    return 0;
}
