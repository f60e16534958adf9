#include <algorithm>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "database/box_store/box_cipher.h"
#include "database/box_store/frame_chunk_queue.h"
#include "database/box_store/frame_index_builder.h"
#include "database/box_store/frame_reader.h"
#include "database/box_store/frame_walks.h"
#include "database/box_store/helper_core.h"
#include "database/box_store/nested_record_cache.h"
#include "database/box_store/record_placement.h"
#include "database/box_store/value_decode_error.h"

namespace box_store {

namespace {

// Chunks hold frames of about this many bytes: small enough that two threads share a buffer
// evenly, large enough that taking one costs nothing beside decoding it.
constexpr std::uint64_t kChunkBytes = 32 * 1024;

// What one thread keeps from chunk to chunk: its cipher and its nested records. Each decoder
// has cache lines of its own (with the next line, which the processor fetches in pairs): the
// two threads write their decoders all the time, and a line of both would pass back and forth.
class alignas(128) ChunkDecoder {
  public:
    ChunkDecoder(BoxCipher& cipher, const RecordRegistry& records, LoadedValues values,
                 const QString* recordsIn)
        : cipher_(cipher), records_(records), values_(values), recordsIn_(recordsIn) {}

    void decode(FrameChunk& chunk) noexcept {
        chunk.decoded.clear();
        chunk.stop = FrameStop::endOfFile;
        chunk.problem.clear();
        chunk.failure = nullptr;
        try {
            // Every frame is checked and decrypted first, then every value decoded: a value's
            // decoding waits for its decryption, which goes on for many frames side by side
            // when nothing waits between them. The first frame that fails stops the chunk
            // either way, as when each frame is decoded in turn.
            for (const FramePlace& place : chunk.places) {
                DecodedFrame& d = chunk.decoded.emplace_back();
                const FrameCheck check =
                    checkFrame(place, cipher_.keyChecksum(), d.frame, chunk.problem);
                if (check != FrameCheck::good) {
                    chunk.decoded.pop_back();
                    chunk.stop = check == FrameCheck::badChecksum ? FrameStop::badChecksum
                                                                  : FrameStop::undecodable;
                    break;
                }
                if (!d.frame.isTombstone()) {
                    try {
                        d.plaintext = cipher_.decryptInPlace(d.frame.valueSection);
                    } catch (const ValueDecodeError& e) {
                        chunk.decoded.pop_back();
                        chunk.stop = FrameStop::undecodable;
                        chunk.problem = e.what();
                        break;
                    }
                }
            }
            for (std::size_t i = 0; i < chunk.decoded.size(); ++i) {
                DecodedFrame& d = chunk.decoded[i];
                if (d.frame.isTombstone()) {
                    continue;
                }
                try {
                    d.value = decodePlaintext(d.plaintext, records_, nested_, values_);
                    if (recordsIn_) {
                        placeIn(d.value, *recordsIn_, *d.frame.key);
                    }
                } catch (const ValueDecodeError& e) {
                    chunk.decoded.erase(chunk.decoded.begin() + std::ptrdiff_t(i),
                                        chunk.decoded.end());
                    chunk.stop = FrameStop::undecodable;
                    chunk.problem = e.what();
                    return;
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
    const QString* recordsIn_;
    NestedRecordCache nested_;
};

// What either thread does with a piece of work: decodes a chunk with its own decoder, or reads
// the next piece of the file ahead (whichever thread takes it; the queue hands the reader to
// one thread at a time). What the read throws is kept for the walk, which throws it.
class WorkRunner {
  public:
    WorkRunner(FrameReader& reader, std::exception_ptr& readFailure)
        : reader_(reader), readFailure_(readFailure) {}

    void run(const FrameWork& work, ChunkDecoder& decoder) noexcept {
        if (work.chunk) {
            decoder.decode(*work.chunk);
            return;
        }
        try {
            reader_.readAhead();
        } catch (...) {
            readFailure_ = std::current_exception();
        }
    }

  private:
    FrameReader& reader_;
    std::exception_ptr& readFailure_;
};

// The helper thread: does work as it comes until the walk ends, which it does however the
// walk ends.
class HelperThread {
  public:
    HelperThread(FrameChunkQueue& queue, WorkRunner& runner, ChunkDecoder& decoder)
        : queue_(queue), thread_([this, &queue, &runner, &decoder] {
              for (bool first = true; const FrameWork work = queue.waitAndTake(); first = false) {
                  if (first) {
                      core_.allowEveryCore();
                  }
                  runner.run(work, decoder);
                  queue.done();
              }
          }) {
        core_.keepOffThisCore(thread_);
    }
    ~HelperThread() {
        queue_.end();
        thread_.join();
    }
    HelperThread(const HelperThread&) = delete;
    HelperThread& operator=(const HelperThread&) = delete;

  private:
    FrameChunkQueue& queue_;
    HelperCore core_;
    std::thread thread_;
};

// The frames of one buffer: their places and the chunks cut from them. The walk keeps two, so
// that one buffer's results are indexed while the next buffer's frames are decoded.
struct BufferRound {
    std::vector<FramePlace> places;
    std::vector<FrameChunk> chunks;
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
    const std::size_t good = chunk.decoded.size();
    // Let go of what was taken now, while it is in this thread's cache, rather than when the
    // chunk is next decoded, perhaps on the other thread.
    chunk.decoded.clear();
    if (chunk.stop == FrameStop::endOfFile) {
        return true;
    }
    const FramePlace& failed = chunk.places[good];
    result.stop = chunk.stop;
    result.goodEnd = failed.offset;
    if (chunk.stop == FrameStop::undecodable) {
        result.problem = undecodableFrame(failed.offset, chunk.problem);
    }
    return false;
}

// Indexes the chunks in file order, up to the frame the walk stops at when it stops in them.
void takeChunks(std::vector<FrameChunk>& chunks, FrameIndexBuilder& builder, LoadResult& result) {
    for (FrameChunk& chunk : chunks) {
        if (!takeChunk(chunk, builder, result)) {
            return;
        }
    }
}

}  // namespace

LoadResult walkOnTwoThreads(const FrameSource& source, std::uint64_t size, BoxCipher& cipher,
                            const RecordRegistry& records, BoxIndex& index, LoadedValues values) {
    const std::unique_ptr<BoxCipher> helperCipher = cipher.twin();
    ChunkDecoder decoder(cipher, records, values, index.recordsIn());
    ChunkDecoder helperDecoder(*helperCipher, records, values, index.recordsIn());
    // Everything the helper may look at outlives it.
    FrameChunkQueue queue;
    FrameReader reader(source, size, cipher.keyChecksum());
    std::exception_ptr readFailure;
    WorkRunner runner(reader, readFailure);
    BufferRound rounds[2];
    std::unique_ptr<HelperThread> helper;
    try {
        helper = std::make_unique<HelperThread>(queue, runner, helperDecoder);
    } catch (const std::system_error&) {
        return walkOnOneThread(source, size, cipher, records, index, values);
    }

    LoadResult result;
    FrameIndexBuilder builder(index, size, result);
    // The buffer before, every frame of it good, decoded but not indexed yet.
    BufferRound* pending = nullptr;
    for (BufferRound* round = &rounds[0];; round = round == &rounds[0] ? &rounds[1] : &rounds[0]) {
        // Only once every frame before has passed: no length in damage is looked at.
        if (!reader.nextPlaces(round->places)) {
            if (pending) {
                takeChunks(pending->chunks, builder, result);
            }
            result.stop = reader.stop();
            result.goodEnd = reader.position();
            break;
        }
        cutIntoChunks(round->places, round->chunks);
        // The next piece of the file is read by whichever thread is free, the chunks decoded
        // by both, while this thread first indexes the buffer before.
        queue.publish(round->chunks);
        if (pending) {
            takeChunks(pending->chunks, builder, result);
            pending = nullptr;
        }
        while (const FrameWork work = queue.take()) {
            runner.run(work, decoder);
            queue.done();
        }
        queue.waitUntilAllDone();
        if (readFailure) {
            std::rethrow_exception(readFailure);
        }
        if (std::any_of(round->chunks.begin(), round->chunks.end(),
                        [](const FrameChunk& c) { return c.ends(); })) {
            takeChunks(round->chunks, builder, result);
            break;
        }
        pending = round;
    }
    builder.finish();
    result.fileSize = reader.fileSize();
    result.readError = reader.error();
    return result;
}

}  // namespace box_store
