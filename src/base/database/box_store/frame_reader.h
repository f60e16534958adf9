#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "database/box_store/box_key.h"
#include "database/box_store/frame_stop.h"
#include "database/box_store/io_status.h"

namespace box_store {

class BoxFile;

// Where a frame walk reads its bytes: positioned reads with the contract of BoxFile::readAt
// (fewer bytes than asked only at the end). The walk calls it once
// per buffer fill, a megabyte at a time, never per frame or per byte.
class FrameSource {
  public:
    virtual IoStatus readAt(std::uint64_t offset, std::span<std::uint8_t> out,
                            std::size_t& got) const = 0;

  protected:
    ~FrameSource() = default;
};

// A box file as a frame source.
class BoxFileSource final : public FrameSource {
  public:
    explicit BoxFileSource(const BoxFile& file) : file_(file) {}
    IoStatus readAt(std::uint64_t offset, std::span<std::uint8_t> out,
                    std::size_t& got) const override;

  private:
    const BoxFile& file_;
};

// One frame whose checksum matched.
struct Frame {
    std::uint64_t offset = 0;
    std::uint32_t length = 0;
    std::optional<BoxKey> key;
    // Empty in a tombstone. Points into the reader's buffer: valid until the next frame is
    // read, and the holder may overwrite it (decrypt it in place).
    std::span<std::uint8_t> valueSection;

    bool isTombstone() const { return valueSection.empty(); }
};

// Where a frame lies, its length read but nothing in it checked yet.
struct FramePlace {
    std::uint64_t offset = 0;
    std::uint32_t length = 0;
    std::uint8_t* bytes = nullptr;  // the whole frame, length field first
};

enum class FrameCheck { good, badChecksum, undecodable };

// Checks the frame at `place` (its checksum, then its key) and, when it is good, fills
// `frame` with its key and a view of its value section; `problem` says what cannot be
// decoded in an undecodable one. Frames are independent once their places are known, so
// any thread may check any of them.
FrameCheck checkFrame(const FramePlace& place, std::uint32_t keyChecksum, Frame& frame,
                      std::string& problem);

// Walks the frames of a box file from its start, reading it a piece at a time through one
// buffer that is reused from frame to frame (grown only for a frame larger than it, and never
// past what the file holds), and a second one of the same size when the next piece is read
// ahead. The walk stops at the end, or at the first frame that is short,
// has a length below 8 or fails its checksum; from there on the bytes are damage and no length
// in them is trusted. It stops too at a frame that passed its checksum but whose key cannot be
// decoded, and at a read that fails (never damage). stop() says which.
class FrameReader {
  public:
    static constexpr std::size_t kBufferSize = 1 << 20;

    // Reads `source`, taken to be `size` bytes long (a shorter source ends the walk earlier).
    FrameReader(const FrameSource& source, std::uint64_t size, std::uint32_t keyChecksum);

    // The next good frame, or false when the walk stops there (see stop()).
    bool next(Frame& frame);

    // The places of the next frames the buffer holds whole, lengths read but not checked: at
    // least one while the walk goes on, and their bytes stay as they are until the next call.
    // False when the walk stops before the first of them (stop() says why: never a checksum
    // or a key, which checkFrame looks at). position() moves past every place handed out, so
    // after a frame that fails its check the walk must not go on.
    bool nextPlaces(std::vector<FramePlace>& places);

    // Reads the next piece of the file (from the end of what the buffer holds) into the
    // second buffer, with the bytes after the places handed out, while the places' own bytes
    // are still in use: the next call that needs bytes takes that buffer instead of reading.
    // The walk's result is the same with it or without: a failed read or the end of the file
    // counts only when the walk reaches it. The places of the frames the piece holds whole
    // are found at once, while its bytes are in this thread's cache; they are handed out only
    // when the walk gets there, and only what nextPlaces would find itself.
    void readAhead();

    // Why the walk stopped, once next() returned false.
    FrameStop stop() const { return stop_; }
    // Where the walk stopped: the end of the last good frame.
    std::uint64_t position() const { return position_; }
    // The bytes the file held: `size`, or less when it ended before that.
    std::uint64_t fileSize() const { return size_; }
    // The failed read (FrameStop::readFailed).
    const IoStatus& error() const { return error_; }
    // What cannot be decoded in the frame at position() (FrameStop::undecodable).
    const std::string& problem() const { return problem_; }

  private:
    // The place of the frame at position_, its bytes in the buffer, or false when the walk
    // stops there.
    bool place(FramePlace& place);
    // Makes the `want` bytes from position_ on available in the buffer; false when the file
    // holds fewer or a read failed.
    bool fill(std::size_t want);
    // Reads the file from bufferStart + held on into `buffer` (of capacity_ bytes) after the
    // `held` it holds, until it is full or the file ends (which sets `shortAt`).
    IoStatus readInto(std::uint8_t* buffer, std::uint64_t bufferStart, std::size_t& held,
                      std::optional<std::uint64_t>& shortAt) const;
    // Takes the buffer read ahead when it starts at position_.
    void takeReadAhead();
    // Adds to `places` the frames lying whole in `held` bytes of `buffer` from `at` on, the
    // first at file offset `offset`, up to the first that does not (damage included); answers
    // the offset after the last.
    static std::uint64_t wholeFrames(std::uint8_t* buffer, std::size_t at, std::size_t held,
                                     std::uint64_t offset, std::vector<FramePlace>& places);
    // Ends the walk at position_ for `why`; answers false, for next() to return.
    bool stopWith(FrameStop why);

    const FrameSource& source_;
    std::uint64_t size_;
    std::uint32_t keyChecksum_;
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::size_t capacity_ = 0;
    std::uint64_t bufferStart_ = 0;  // file offset of buffer_[0]
    std::size_t held_ = 0;           // bytes of the file in buffer_
    std::uint64_t position_ = 0;
    // The piece read ahead: its file offset, the bytes it holds, how its read ended.
    std::unique_ptr<std::uint8_t[]> ahead_;
    std::size_t aheadCapacity_ = 0;
    bool aheadReady_ = false;
    std::uint64_t aheadStart_ = 0;
    std::size_t aheadHeld_ = 0;
    std::optional<std::uint64_t> aheadShortAt_;
    IoStatus aheadError_;
    // The places of the whole frames read ahead, from its start; valid in buffer_ while
    // aheadPlacesTaken_ (the piece read ahead was taken, and nothing read into it since).
    std::vector<FramePlace> aheadPlaces_;
    bool aheadPlacesTaken_ = false;
    IoStatus error_;
    FrameStop stop_ = FrameStop::endOfFile;
    std::string problem_;
};

}  // namespace box_store
