#pragma once

#include <condition_variable>
#include <cstddef>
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
    Frame frame;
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
};

// The chunks of the buffer being walked, taken one at a time by whichever thread is free:
// a helper that is slow to be scheduled never holds up the walk, which then decodes the
// chunks itself.
class FrameChunkQueue {
  public:
    // Hands out `chunks`, once the chunks before are all done.
    void publish(std::vector<FrameChunk>& chunks);
    // The next chunk to decode (nullptr when none is left), then done() once it is decoded.
    FrameChunk* take();
    void done();
    // Waits until every chunk published last is done, and takes them back: nothing more is
    // handed out until the next publish().
    void waitUntilAllDone();
    // For the helper: waits for a chunk to take; nullptr once the walk ends.
    FrameChunk* waitAndTake();
    void end();

  private:
    FrameChunk* takeLocked();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<FrameChunk>* chunks_ = nullptr;
    std::size_t next_ = 0;
    std::size_t done_ = 0;
    bool ending_ = false;
};

}  // namespace box_store
