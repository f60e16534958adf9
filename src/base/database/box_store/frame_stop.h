#pragma once

namespace box_store {

// Why a walk over the frames of a box file stopped. Everything but endOfFile leaves bytes
// unread from where the walk stopped; only the damage kinds (shortFrame, badLength,
// badChecksum) are cut at an opening.
enum class FrameStop {
    endOfFile,    // after the last whole frame, at the end of the file (or in an empty file)
    shortFrame,   // the file ends inside a frame: in its length, or before the end it gives
    badLength,    // a length below that of the smallest frame (8 bytes)
    badChecksum,  // the frame's checksum does not match its bytes
    undecodable,  // the checksum matched, but the key or the value cannot be decoded
    readFailed,   // a read of the file failed: never damage, the bytes may be fine
};

// The reason in a few words, as the log and kolora-store show it: "end of file", "short
// frame", "bad length", "bad checksum", "undecodable value", "read failed".
const char* frameStopName(FrameStop stop);

}  // namespace box_store
