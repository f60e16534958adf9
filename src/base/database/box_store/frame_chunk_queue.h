#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "database/box_store/box_value.h"
#include "database/box_store/frame_reader.h"
#include "database/box_store/frame_stop.h"

namespace box_store {

struct DecodedFrame {
    // One is made for every frame decoded: only the members' own initialisers run, where the
    // implicit constructor would first zero the whole of it for emplace_back().
    DecodedFrame() {}  // NOLINT(modernize-use-equals-default)

    Frame frame;
    std::span<const std::uint8_t> plaintext;  // the value section decrypted, where it lies
    BoxValue value;
};

// A run of neighbouring frames of one buffer, checked and decoded by one thread.
struct FrameChunk {
    std::span<const FramePlace> places;
    // The good frames from the first place on, in file order.
    std::vector<DecodedFrame> decoded;
    // badChecksum or undecodable when the frame after the good ones failed; endOfFile when
    // every frame of the chunk was good.
    FrameStop stop = FrameStop::endOfFile;
    std::string problem;
    std::exception_ptr failure;  // anything else thrown (no memory, say)

    // Whether the walk stops in this chunk (or fails in it).
    bool ends() const { return failure || stop != FrameStop::endOfFile; }
};

// One piece of a buffer's work: a chunk to decode, or the read of the file's next piece.
struct FrameWork {
    FrameChunk* chunk = nullptr;
    bool readAhead = false;

    explicit operator bool() const { return chunk || readAhead; }
};

// The work of the buffer being walked, taken one piece at a time by whichever thread is free:
// a helper that is slow to be scheduled never holds up the walk, which then does the work
// itself. The walking thread takes the chunks first and the helper the read first, so that
// the read is off the walking thread whenever the helper is awake. Either thread that finds
// nothing to do watches for a little while before it sleeps: the next buffer, or the other
// thread's last chunk, usually comes within a chunk's time, sooner than a sleeping thread is
// woken.
class FrameChunkQueue {
  public:
    // Hands out `chunks` and the read of the file's next piece, once the work published
    // before is all done.
    void publish(std::vector<FrameChunk>& chunks);
    // For the walking thread: the next piece of work (empty when none is left), then done()
    // once it is done.
    FrameWork take();
    void done();
    // Waits until all the work published last is done, and takes the chunks back: nothing
    // more is handed out until the next publish().
    void waitUntilAllDone();
    // For the helper: waits for work to take; empty once the walk ends.
    FrameWork waitAndTake();
    void end();

  private:
    FrameWork takeLocked(bool readFirst);

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<FrameChunk>* chunks_ = nullptr;
    std::size_t next_ = 0;
    bool readAhead_ = false;  // the read not taken yet
    std::size_t total_ = 0;
    bool ending_ = false;
    // Changed under mutex_, and watched without it.
    std::atomic<std::size_t> done_ = 0;
    std::atomic<std::uint32_t> published_ = 0;  // every publish() and end()
};

}  // namespace box_store
