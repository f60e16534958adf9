/*
 * Steps through a box file in memory, one frame per call of next(), and checks a frame's length
 * and checksum before it looks at the key. A failed length or checksum ends the walk with false,
 * while a key that cannot be read after a matching checksum throws. Either way position_ stays at
 * the start of that frame, because it moves only on success.
 */
#include "database/box_store/frame_reader.h"

#include <string>

#include "database/box_store/box_cipher.h"
#include "database/box_store/format.h"
#include "database/box_store/value_decode_error.h"
#include "database/box_store/value_reader.h"

namespace box_store {

namespace {
// Little-endian on every host: the bytes 01 02 00 00 give 0x0201, which is 513.
std::uint32_t readU32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
}  // namespace

FrameReader::FrameReader(std::span<const std::uint8_t> file, std::uint32_t keyChecksum)
    : file_(file), keyChecksum_(keyChecksum) {}

bool FrameReader::next(Frame& frame) {
    const std::uint64_t left = file_.size() - position_;
    if (left < format::kLengthSize) {
        return false;
    }
    const std::uint8_t* start = file_.data() + position_;
    const std::uint32_t length = readU32(start);
    // The length counts the whole frame, checksum included, so the minimum keeps the subtractions
    // below from wrapping.
    if (length < format::kMinFrameLength || length > left) {
        return false;
    }
    const std::uint32_t stored = readU32(start + length - format::kChecksumSize);
    if (crc32(keyChecksum_, std::span(start, length - format::kChecksumSize)) != stored) {
        return false;
    }

    // The checksum matched: from here on, what cannot be read is undecodable, not damage.
    const std::size_t bodyEnd = length - format::kChecksumSize;
    std::size_t at = format::kLengthSize;
    if (at >= bodyEnd) {
        throw ValueDecodeError("the frame has no key");
    }
    const std::uint8_t keyType = start[at++];
    if (keyType == format::kIntegerKeyType) {
        if (bodyEnd - at < 4) {
            throw ValueDecodeError("the integer key runs past the end of its frame");
        }
        frame.key.emplace(readU32(start + at));
        at += 4;
    } else if (keyType == format::kStringKeyType) {
        // The first test makes sure the count byte lies in the body before it is read; with 7
        // bytes left, a count of 6 fits and 7 throws.
        if (bodyEnd - at < 1 || bodyEnd - at - 1 < start[at]) {
            throw ValueDecodeError("the string key runs past the end of its frame");
        }
        const std::size_t n = start[at++];
        const std::span<const std::uint8_t> utf8(start + at, n);
        if (!isValidUtf8(utf8)) {
            throw ValueDecodeError("the string key is not well-formed UTF-8");
        }
        frame.key.emplace(
            QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()), qsizetype(n)));
        at += n;
    } else {
        throw ValueDecodeError("unknown key type byte " + std::to_string(keyType));
    }
    frame.offset = position_;
    frame.length = length;
    // A view into the file's bytes, valid only as long as that buffer.
    frame.valueSection = std::span(start + at, bodyEnd - at);
    position_ += length;
    return true;
}

}  // namespace box_store
