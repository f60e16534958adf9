/*
 * Turns the bytes of a box file into frames in two steps: it finds where a frame lies from its
 * length field, then checks its checksum and reads its key. place() finds one frame and has fill()
 * bring its bytes into the buffer; next() checks that frame at once, while nextPlaces() hands out
 * a batch for the caller to check. The walk shares the cursor position_, which stays between
 * bufferStart_ and bufferStart_ + held_, and the offset arithmetic rests on that. readAhead()
 * prepares a second buffer without touching the cursor, size_ or error_; fill() swaps it in when
 * the first runs short.
 */
#include "database/box_store/frame_reader.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "core/utf8_text.h"
#include "database/box_store/box_cipher.h"
#include "database/box_store/box_file.h"
#include "database/box_store/format.h"

namespace box_store {

namespace {
// Little-endian whatever the machine: the bytes 2C 01 00 00 give 0x012C, which is 300.
std::uint32_t readU32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
}  // namespace

IoStatus BoxFileSource::readAt(std::uint64_t offset, std::span<std::uint8_t> out,
                               std::size_t& got) const {
    return file_.readAt(offset, out, got);
}

FrameReader::FrameReader(const FrameSource& source, std::uint64_t size, std::uint32_t keyChecksum)
    : source_(source), size_(size), keyChecksum_(keyChecksum) {}

// Changes no member, so that a read ahead can keep its error and early end apart until the walk
// gets there; the caller decides when shortAt becomes size_.
IoStatus FrameReader::readInto(std::uint8_t* buffer, std::uint64_t bufferStart, std::size_t& held,
                               std::optional<std::uint64_t>& shortAt) const {
    shortAt.reset();
    while (held < capacity_) {
        const std::uint64_t fileLeft = size_ - (bufferStart + held);
        const std::size_t room = std::size_t(std::min<std::uint64_t>(capacity_ - held, fileLeft));
        if (room == 0) {
            break;
        }
        std::size_t got = 0;
        const IoStatus status =
            source_.readAt(bufferStart + held, std::span(buffer + held, room), got);
        if (status.failed()) {
            return status;
        }
        held += got;
        if (got < room) {
            // The file is shorter than it was said to be: it ends here.
            shortAt = bufferStart + held;
            break;
        }
    }
    return IoStatus();
}

void FrameReader::readAhead() {
    const std::size_t at = std::size_t(position_ - bufferStart_);
    if (aheadReady_ || bufferStart_ + held_ >= size_ || held_ - at >= capacity_) {
        return;
    }
    // The sizes differ on first use and after fill() has grown buffer_; takeReadAhead() swaps the
    // two without touching capacity_, so they must be equal.
    if (aheadCapacity_ != capacity_) {
        ahead_ = std::make_unique_for_overwrite<std::uint8_t[]>(capacity_);
        aheadCapacity_ = capacity_;
    }
    // The bytes after the places handed out are no frame's yet: nobody writes them.
    aheadHeld_ = held_ - at;
    std::memcpy(ahead_.get(), buffer_.get() + at, aheadHeld_);
    aheadStart_ = position_;
    aheadError_ = readInto(ahead_.get(), aheadStart_, aheadHeld_, aheadShortAt_);
    aheadPlaces_.clear();
    if (!aheadError_.failed()) {
        wholeFrames(ahead_.get(), 0, aheadHeld_, aheadStart_, aheadPlaces_);
    }
    aheadReady_ = true;
}

void FrameReader::takeReadAhead() {
    aheadReady_ = false;
    // The piece is of use only if it begins exactly at the cursor; otherwise it is dropped and
    // fill() reads for itself.
    if (aheadStart_ != position_) {
        return;
    }
    // Swapping the owners moves no bytes, so the pointers in aheadPlaces_ stay valid and now point
    // into buffer_.
    std::swap(buffer_, ahead_);
    aheadPlacesTaken_ = true;
    bufferStart_ = aheadStart_;
    held_ = aheadHeld_;
    // Only now does a failure or early end met while reading ahead count for the walk.
    error_ = aheadError_;
    if (aheadShortAt_) {
        size_ = *aheadShortAt_;
    }
}

bool FrameReader::fill(std::size_t want) {
    std::size_t at = std::size_t(position_ - bufferStart_);
    if (held_ - at >= want) {
        return true;
    }
    // Too few bytes left is not an error: error_ stays clear, which is how place() tells this from
    // a failed read.
    if (want > size_ - position_) {
        return false;
    }
    if (aheadReady_) {
        // What the loop below would read, read already.
        takeReadAhead();
        if (error_.failed()) {
            return false;
        }
        at = std::size_t(position_ - bufferStart_);
        // The piece can still be too short, as when a 3 MiB frame starts in a 1 MiB buffer; the
        // code below then grows the buffer and reads on. The size is compared again because taking
        // the piece may have lowered size_.
        if (held_ - at >= want) {
            return true;
        }
        if (want > size_ - position_) {
            return false;
        }
    }
    // Keep the unread bytes, at the front of a buffer large enough for `want`.
    aheadPlacesTaken_ = false;
    const std::size_t unread = held_ - at;
    // With 300 bytes left and a smaller `want`, the capacity is 300; a 3 MiB frame gets 3 MiB, as
    // `want` outweighs kBufferSize.
    if (capacity_ < want) {
        // No larger than what is left of the file: a small box takes a small buffer.
        const std::size_t capacity =
            std::max(want, std::size_t(std::min<std::uint64_t>(kBufferSize, size_ - position_)));
        auto bigger = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
        // On the first fill buffer_ is still null and there is nothing to copy.
        if (unread > 0) {
            std::memcpy(bigger.get(), buffer_.get() + at, unread);
        }
        buffer_ = std::move(bigger);
        // Must be set before readInto(), which reads up to capacity_.
        capacity_ = capacity;
    } else if (unread > 0 && at > 0) {
        std::memmove(buffer_.get(), buffer_.get() + at, unread);
    }
    bufferStart_ = position_;
    held_ = unread;
    std::optional<std::uint64_t> shortAt;
    error_ = readInto(buffer_.get(), bufferStart_, held_, shortAt);
    if (error_.failed()) {
        return false;
    }
    if (shortAt) {
        size_ = *shortAt;
    }
    return held_ >= want;
}

bool FrameReader::stopWith(FrameStop why) {
    stop_ = why;
    return false;
}

bool FrameReader::place(FramePlace& place) {
    // A failed read is final: later calls stop here again without trying the source.
    if (error_.failed()) {
        return stopWith(FrameStop::readFailed);
    }
    if (!fill(format::kLengthSize)) {
        if (error_.failed()) {
            return stopWith(FrameStop::readFailed);
        }
        // A clean end falls exactly between two frames; a few stray bytes, too few for a length
        // field, make a short frame.
        return stopWith(position_ == size_ ? FrameStop::endOfFile : FrameStop::shortFrame);
    }
    const std::uint32_t length = readU32(buffer_.get() + (position_ - bufferStart_));
    if (length < format::kMinFrameLength) {
        return stopWith(FrameStop::badLength);
    }
    // A length past the end cannot be told from a frame that was cut short.
    if (length > size_ - position_ || !fill(length)) {
        return stopWith(error_.failed() ? FrameStop::readFailed : FrameStop::shortFrame);
    }
    // The pointer is taken only after the second fill(), which may have moved the bytes or
    // replaced the buffer.
    place = {position_, length, buffer_.get() + (position_ - bufferStart_)};
    return true;
}

bool FrameReader::next(Frame& frame) {
    FramePlace at;
    if (!place(at)) {
        return false;
    }
    switch (checkFrame(at, keyChecksum_, frame, problem_)) {
        case FrameCheck::good:
            // The cursor moves only past a good frame, so after a failed check position() is still
            // the start of the bad one.
            position_ += at.length;
            return true;
        case FrameCheck::badChecksum:
            return stopWith(FrameStop::badChecksum);
        case FrameCheck::undecodable:
            return stopWith(FrameStop::undecodable);
    }
    return false;
}

bool FrameReader::nextPlaces(std::vector<FramePlace>& places) {
    places.clear();
    FramePlace first;
    if (!place(first)) {
        return false;
    }
    // The frames of a piece read ahead were found as it was read: the same places, as the
    // same bytes are held.
    if (aheadPlacesTaken_ && !aheadPlaces_.empty() && aheadPlaces_.front().offset == first.offset &&
        aheadPlaces_.front().bytes == first.bytes) {
        aheadPlacesTaken_ = false;
        // Swapping lets the two vectors trade their storage from batch to batch instead of
        // allocating anew.
        places.swap(aheadPlaces_);
        aheadPlaces_.clear();
        position_ = places.back().offset + places.back().length;
        return true;
    }
    aheadPlacesTaken_ = false;
    places.push_back(first);
    // Then every frame that lies whole in what the buffer holds; whatever does not (damage
    // included) is left for the next call to place, or to stop at.
    const std::size_t at = std::size_t(position_ - bufferStart_) + first.length;
    position_ = wholeFrames(buffer_.get(), at, held_, position_ + first.length, places);
    return true;
}

std::uint64_t FrameReader::wholeFrames(std::uint8_t* buffer, std::size_t at, std::size_t held,
                                       std::uint64_t offset, std::vector<FramePlace>& places) {
    // `at` never passes `held`, so the subtraction cannot wrap, and the minimum length makes each
    // round advance, where a zero length would loop forever. With 60 bytes held from offset 140
    // and lengths 24 and 50, the first fits, 36 bytes remain, and the answer is 164.
    while (held - at >= format::kLengthSize) {
        const std::uint32_t length = readU32(buffer + at);
        if (length < format::kMinFrameLength || length > held - at) {
            break;
        }
        places.push_back({offset, length, buffer + at});
        offset += length;
        at += length;
    }
    return offset;
}

// Needs a place whose length has passed the minimum test, or the checksum position would wrap.
// `frame` is written only once nothing can fail any more, so a bad frame leaves it as it was.
FrameCheck checkFrame(const FramePlace& place, std::uint32_t keyChecksum, Frame& frame,
                      std::string& problem) {
    std::uint8_t* start = place.bytes;
    const std::uint32_t length = place.length;
    const std::uint32_t stored = readU32(start + length - format::kChecksumSize);
    // The key checksum goes into the CRC with every byte before the stored value, the length field
    // included.
    if (crc32(keyChecksum, std::span(start, length - format::kChecksumSize)) != stored) {
        return FrameCheck::badChecksum;
    }

    // The checksum matched: from here on, what cannot be read is undecodable, not damage.
    auto undecodable = [&problem](std::string what) {
        problem = std::move(what);
        return FrameCheck::undecodable;
    };
    const std::size_t bodyEnd = length - format::kChecksumSize;
    std::size_t at = format::kLengthSize;
    // A frame of nothing but length and checksum can match its checksum and still has no key byte
    // here.
    if (at >= bodyEnd) {
        return undecodable("the frame has no key");
    }
    const std::uint8_t keyType = start[at++];
    if (keyType == format::kIntegerKeyType) {
        if (bodyEnd - at < 4) {
            return undecodable("the integer key runs past the end of its frame");
        }
        frame.key.emplace(readU32(start + at));
        at += 4;
    } else if (keyType == format::kStringKeyType) {
        // The first test guards the second, whose subtraction would wrap at zero. With 6 bytes
        // left, a count of 5 fits after the count byte and a count of 6 is refused; being one
        // byte, the count allows at most 255 bytes of UTF-8.
        if (bodyEnd - at < 1 || bodyEnd - at - 1 < start[at]) {
            return undecodable("the string key runs past the end of its frame");
        }
        const std::size_t n = start[at++];
        std::optional<QString> text = utf8::decode(std::span<const std::uint8_t>(start + at, n));
        if (!text) {
            return undecodable("the string key is not well-formed UTF-8");
        }
        frame.key.emplace(*std::move(text));
        at += n;
    } else {
        return undecodable("unknown key type byte " + std::to_string(keyType));
    }
    frame.offset = place.offset;
    frame.length = length;
    // Whatever follows the key is the value; when the key ends the body the span is empty, which
    // marks a tombstone.
    frame.valueSection = std::span(start + at, bodyEnd - at);
    return FrameCheck::good;
}

}  // namespace box_store
