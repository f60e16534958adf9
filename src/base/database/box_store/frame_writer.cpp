/*
 * Lays out frames one after another in a shared buffer: length, key, optional encrypted value
 * section, checksum. Both public appends go through appendFrame, where a null plaintext means a
 * tombstone. The full size is worked out first, so the buffer grows once per frame and the fields
 * are then written in order.
 */
#include "database/box_store/frame_writer.h"

#include "core/store_error.h"
#include "database/box_store/box_cipher.h"
#include "database/box_store/format.h"

namespace box_store {

namespace {
// Stores the low byte first whatever the host's byte order: 0x01020304 becomes 04 03 02 01.
void putU32(std::uint8_t* p, std::uint32_t v) {
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
    p[2] = std::uint8_t(v >> 16);
    p[3] = std::uint8_t(v >> 24);
}
}  // namespace

std::uint32_t FrameWriter::appendValue(const BoxKey& key,
                                       const std::vector<std::uint8_t>& plaintext) {
    return appendFrame(key, &plaintext);
}

std::uint32_t FrameWriter::appendTombstone(const BoxKey& key) {
    return appendFrame(key, nullptr);
}

std::uint32_t FrameWriter::appendFrame(const BoxKey& key,
                                       const std::vector<std::uint8_t>* plaintext) {
    QByteArray stringKey;
    std::size_t keySize = format::kIntegerKeySize;
    if (!key.isInteger()) {
        stringKey = key.string().toUtf8();
        // A type byte and a size byte precede the UTF-8 text: "abc" takes 2 + 3 = 5 bytes.
        keySize = 2 + std::size_t(stringKey.size());
    }
    const std::size_t sectionSize = plaintext ? format::valueSectionSize(plaintext->size()) : 0;
    const std::uint64_t length =
        std::uint64_t(format::kLengthSize) + keySize + sectionSize + format::kChecksumSize;
    // Checked before the buffer grows, so a refused value leaves the batch as it was.
    if (length > format::kMaxFrameLength) {
        throw StoreError(QStringLiteral("a value of %1 bytes is too large for one frame")
                             .arg(plaintext ? plaintext->size() : 0));
    }

    const std::size_t start = buffer_.size();
    buffer_.resize(start + std::size_t(length));
    std::uint8_t* p = buffer_.data() + start;
    putU32(p, std::uint32_t(length));
    std::size_t at = format::kLengthSize;
    if (key.isInteger()) {
        p[at++] = format::kIntegerKeyType;
        putU32(p + at, key.integer());
        at += 4;
    } else {
        p[at++] = format::kStringKeyType;
        p[at++] = std::uint8_t(stringKey.size());
        std::copy(stringKey.begin(), stringKey.end(), p + at);
        at += std::size_t(stringKey.size());
    }
    if (plaintext) {
        try {
            cipher_.encrypt(*plaintext, p + at);
        } catch (...) {
            // Drops the half-built frame, so bytes() still ends with the last whole one.
            buffer_.resize(start);
            throw;
        }
        at += sectionSize;
    }
    // The checksum covers everything before it in the frame, the length field included.
    putU32(p + at, crc32(cipher_.keyChecksum(), std::span<const std::uint8_t>(p, at)));
    return std::uint32_t(length);
}

}  // namespace box_store
