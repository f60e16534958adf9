#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "database/box_store/box_cipher.h"
#include "database/box_store/frame_chunk_queue.h"
#include "database/box_store/frame_index_builder.h"
#include "database/box_store/frame_reader.h"
#include "database/box_store/frame_walks.h"
#include "database/box_store/nested_record_cache.h"
#include "database/box_store/value_decode_error.h"

namespace box_store {

namespace {

// Chunks hold frames of about this many bytes: small enough that two threads share a buffer
// evenly, large enough that taking one costs nothing beside decoding it.
constexpr std::uint64_t kChunkBytes = 32 * 1024;

// What one thread keeps from chunk to chunk: its cipher and its nested records.
class ChunkDecoder {
  public:
    ChunkDecoder(BoxCipher& cipher, const RecordRegistry& records, LoadedValues values)
        : cipher_(cipher), records_(records), values_(values) {}

    void decode(FrameChunk& chunk) noexcept {
        chunk.decoded.clear();
        chunk.stop = FrameStop::endOfFile;
        chunk.problem.clear();
        chunk.failure = nullptr;
        try {
            for (const FramePlace& place : chunk.places) {
                DecodedFrame& d = chunk.decoded.emplace_back();
                const FrameCheck check =
                    checkFrame(place, cipher_.keyChecksum(), d.frame, chunk.problem);
                if (check != FrameCheck::good) {
                    chunk.decoded.pop_back();
                    chunk.stop = check == FrameCheck::badChecksum ? FrameStop::badChecksum
                                                                  : FrameStop::undecodable;
                    return;
                }
                if (!d.frame.isTombstone()) {
                    try {
                        d.value = decodeFrameValue(d.frame, cipher_, records_, nested_, values_);
                    } catch (const ValueDecodeError& e) {
                        chunk.decoded.pop_back();
                        chunk.stop = FrameStop::undecodable;
                        chunk.problem = e.what();
                        return;
                    }
                }
            }
        } catch (...) {
            chunk.failure = std::current_exception();
        }
    }

  private:
    BoxCipher& cipher_;
    const RecordRegistry& records_;
    LoadedValues values_;
    NestedRecordCache nested_;
};

// The helper thread: decodes chunks as they come until the walk ends, which it does however
// the walk ends.
class HelperThread {
  public:
    HelperThread(FrameChunkQueue& queue, ChunkDecoder& decoder)
        : queue_(queue), thread_([&queue, &decoder] {
              while (FrameChunk* chunk = queue.waitAndTake()) {
                  decoder.decode(*chunk);
                  queue.done();
              }
          }) {}
    ~HelperThread() {
        queue_.end();
        thread_.join();
    }
    HelperThread(const HelperThread&) = delete;
    HelperThread& operator=(const HelperThread&) = delete;

  private:
    FrameChunkQueue& queue_;
    std::thread thread_;
};

// Cuts the places into chunks of about kChunkBytes (`chunks` reused from buffer to buffer).
void cutIntoChunks(const std::vector<FramePlace>& places, std::vector<FrameChunk>& chunks) {
    std::size_t used = 0;
    std::size_t begin = 0;
    std::uint64_t bytes = 0;
    for (std::size_t i = 0; i < places.size(); ++i) {
        bytes += places[i].length;
        if (bytes >= kChunkBytes || i + 1 == places.size()) {
            if (used == chunks.size()) {
                chunks.emplace_back();
            }
            chunks[used++].places = std::span(places).subspan(begin, i + 1 - begin);
            begin = i + 1;
            bytes = 0;
        }
    }
    chunks.resize(used);
}

// Indexes a chunk's good frames; false when the walk stops at the frame after them.
bool takeChunk(FrameChunk& chunk, FrameIndexBuilder& builder, LoadResult& result) {
    if (chunk.failure) {
        std::rethrow_exception(chunk.failure);
    }
    for (DecodedFrame& d : chunk.decoded) {
        builder.add(d.frame, d.frame.isTombstone() ? nullptr : &d.value);
    }
    if (chunk.stop == FrameStop::endOfFile) {
        return true;
    }
    const FramePlace& failed = chunk.places[chunk.decoded.size()];
    result.stop = chunk.stop;
    result.goodEnd = failed.offset;
    if (chunk.stop == FrameStop::undecodable) {
        result.problem = undecodableFrame(failed.offset, chunk.problem);
    }
    return false;
}

}  // namespace

LoadResult walkOnTwoThreads(const FrameSource& source, std::uint64_t size, BoxCipher& cipher,
                            const RecordRegistry& records, BoxIndex& index, LoadedValues values) {
    const std::unique_ptr<BoxCipher> helperCipher = cipher.twin();
    ChunkDecoder decoder(cipher, records, values);
    ChunkDecoder helperDecoder(*helperCipher, records, values);
    // Everything the helper may look at outlives it.
    FrameChunkQueue queue;
    FrameReader reader(source, size, cipher.keyChecksum());
    std::vector<FramePlace> places;
    std::vector<FrameChunk> chunks;
    std::unique_ptr<HelperThread> helper;
    try {
        helper = std::make_unique<HelperThread>(queue, helperDecoder);
    } catch (const std::system_error&) {
        return walkOnOneThread(source, size, cipher, records, index, values);
    }

    LoadResult result;
    FrameIndexBuilder builder(index, size, result);
    bool going = true;
    while (going) {
        if (!reader.nextPlaces(places)) {
            result.stop = reader.stop();
            result.goodEnd = reader.position();
            break;
        }
        cutIntoChunks(places, chunks);
        queue.publish(chunks);
        // The next piece of the file is read while the helper decodes, then this thread
        // takes the chunks left.
        reader.readAhead();
        while (FrameChunk* chunk = queue.take()) {
            decoder.decode(*chunk);
            queue.done();
        }
        queue.waitUntilAllDone();
        for (FrameChunk& chunk : chunks) {
            if (!takeChunk(chunk, builder, result)) {
                going = false;
                break;
            }
        }
    }
    builder.finish();
    result.fileSize = reader.fileSize();
    result.readError = reader.error();
    return result;
}

}  // namespace box_store
