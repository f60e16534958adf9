#pragma once

// The on-disk format of a box file, in one place.
//
// A box file has no header and no trailer: it is a sequence of frames from offset 0 to the end
// of the file. Every multi-byte integer is little-endian.
//
//   0        4                4+k                                   L-4        L
//   +--------+----------------+-------------------------------------+----------+
//   | L: u32 | key (k bytes)  | value section (L-8-k bytes)         | crc: u32 |
//   +--------+----------------+-------------------------------------+----------+
//
//   key           0x00 u32                 integer key 0 .. 4,294,967,295      (k = 5)
//                 0x01 u8 n, n bytes UTF-8 string key of at most 255 bytes     (k = 2 + n)
//   value section empty                    a tombstone: the key was deleted
//                 IV[16] ++ AES-256-CBC(PKCS#7(plaintext value))
//   crc           CRC-32 (zlib, reflected 0xEDB88320) of bytes 0 .. L-5, with the register
//                 seeded by the key checksum: crc32(keyChecksum, frame, L - 4). The key
//                 checksum is crc32(0, SHA-256(cipher key bytes), 32).
//
// A plaintext value is one type byte and a payload (ValueType below); counts and byte counts
// are u32. Integers are stored as IEEE-754 binary64. A record is type byte (type id + 32) and
// a payload that the record's adapter writes.

#include <cstddef>
#include <cstdint>

namespace box_store::format {

// File names: "<lower-cased box name><extension>" in the store home.
inline constexpr char kBoxFileExtension[] = ".bxf";
inline constexpr char kLockFileExtension[] = ".lock";
inline constexpr char kCompactionFileExtension[] = ".bxfc";
// A box file whose first frame fails is kept as "<name>.bxf.unreadable-<time>".
inline constexpr char kUnreadableSuffix[] = ".unreadable-";

// Frame.
inline constexpr std::size_t kLengthSize = 4;
inline constexpr std::size_t kChecksumSize = 4;
inline constexpr std::size_t kMinFrameLength = kLengthSize + kChecksumSize;
inline constexpr std::uint64_t kMaxFrameLength = 0xFFFFFFFFu;

// Key.
inline constexpr std::uint8_t kIntegerKeyType = 0x00;
inline constexpr std::uint8_t kStringKeyType = 0x01;
inline constexpr std::size_t kIntegerKeySize = 1 + 4;
inline constexpr std::size_t kMaxStringKeyBytes = 255;
inline constexpr std::uint64_t kMaxIntegerKey = 0xFFFFFFFFu;

// Encrypted value section.
inline constexpr std::size_t kCipherKeySize = 32;
inline constexpr std::size_t kIvSize = 16;
inline constexpr std::size_t kBlockSize = 16;
inline constexpr std::size_t kSha256Size = 32;

// Size of the value section for a plaintext of `plaintextSize` bytes: the IV and the padded
// ciphertext (PKCS#7 always adds 1 to 16 bytes).
constexpr std::size_t valueSectionSize(std::size_t plaintextSize) {
    return kIvSize + kBlockSize * (plaintextSize / kBlockSize + 1);
}

// Plaintext value type bytes.
enum class ValueType : std::uint8_t {
    Null = 0,
    Integer = 1,      // 8 bytes binary64, read back by truncation toward zero
    Double = 2,       // 8 bytes binary64
    Bool = 3,         // 1 byte, non-zero is true
    String = 4,       // u32 byte count, UTF-8
    ByteList = 5,     // u32 count, bytes
    IntegerList = 6,  // u32 count, 8 bytes each as Integer
    DoubleList = 7,   // u32 count, 8 bytes each
    BoolList = 8,     // u32 count, 1 byte each
    StringList = 9,   // u32 count, each a u32 byte count and UTF-8
    MixedList = 10,   // u32 count, each a plaintext value
    Map = 11,         // u32 count, each a plaintext key value and a plaintext value
};
// Type bytes 12, 16, 17 and 18 are reserved and never written; 13-15 and 19-31 are unused.
inline constexpr std::uint8_t kFirstRecordTypeByte = 32;
inline constexpr int kMaxRecordTypeId = 255 - kFirstRecordTypeByte;  // 223

// Lists, maps and records nested deeper than this are refused on writing and undecodable on
// reading, so a crafted file cannot exhaust the stack.
inline constexpr int kMaxNestingDepth = 200;

// Compaction runs after a changing batch when deleted > 60 and deleted / live > 0.15 (both
// strictly; with no live key the ratio counts as above). 0.15 is 3/20, compared exactly.
inline constexpr std::uint64_t kCompactionMinDeleted = 60;
inline constexpr std::uint64_t kCompactionRatioNumerator = 3;
inline constexpr std::uint64_t kCompactionRatioDenominator = 20;
// Compaction copies frames in chunks of about this many bytes.
inline constexpr std::size_t kCompactionChunkSize = 64000;
// A large write batch goes to the file in pieces of about this size.
inline constexpr std::size_t kWriteChunkSize = 4 << 20;

static_assert(kMinFrameLength == 8);
static_assert(valueSectionSize(0) == 32);
static_assert(valueSectionSize(15) == 32);
static_assert(valueSectionSize(16) == 48);
static_assert(kMaxRecordTypeId == 223);
static_assert(static_cast<int>(ValueType::Map) == 11);

}  // namespace box_store::format
