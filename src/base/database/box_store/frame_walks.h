#pragma once

#include <cstdint>
#include <string>

#include "database/box_store/box_value.h"
#include "database/box_store/frame_loader.h"

namespace box_store {

class NestedRecordCache;
struct Frame;

// The two walks loadFrames chooses between, and the steps they share.

// Files from this size on are walked on two threads when the machine has the cores: below
// it, starting the second thread costs more than it saves.
inline constexpr std::uint64_t kTwoThreadWalkBytes = 256 * 1024;

// Decrypts the value section of a good value frame in place and decodes it (an empty value
// when the values are dropped: the texts only checked). Throws ValueDecodeError.
BoxValue decodeFrameValue(Frame& frame, BoxCipher& cipher, const RecordRegistry& records,
                          NestedRecordCache& nested, LoadedValues values);
// The same, its value section decrypted already.
BoxValue decodePlaintext(std::span<const std::uint8_t> plaintext, const RecordRegistry& records,
                         NestedRecordCache& nested, LoadedValues values);

// The problem of an undecodable frame as the walk reports it: which frame, and `what`.
std::string undecodableFrame(std::uint64_t offset, const std::string& what);

LoadResult walkOnOneThread(const FrameSource& source, std::uint64_t size, BoxCipher& cipher,
                           const RecordRegistry& records, BoxIndex& index, LoadedValues values);
// The frames' places are found on this thread, a buffer at a time; each buffer's frames are
// then checked, decrypted and decoded in chunks by this thread and a helper at once, and
// indexed in file order up to the first that fails. Without a helper thread to be had, the
// walk is the one-thread walk.
LoadResult walkOnTwoThreads(const FrameSource& source, std::uint64_t size, BoxCipher& cipher,
                            const RecordRegistry& records, BoxIndex& index, LoadedValues values);

}  // namespace box_store
