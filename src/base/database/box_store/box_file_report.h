#pragma once

#include <QString>
#include <cstdint>

#include "database/box_store/frame_stop.h"

namespace box_store {

// What reading a whole box file found.
struct BoxFileReport {
    enum class Status {
        Clean,        // every byte belongs to a good frame
        DamagedTail,  // good frames, then damage from damageOffset on (cut at the next opening)
        Unreadable,   // not even the first frame is good (moved aside at the next opening)
        Undecodable,  // a frame passed its checksum but cannot be decoded (opening fails)
    };
    Status status = Status::Clean;
    // Why the walk stopped: the end of the file when it is clean.
    FrameStop stop = FrameStop::endOfFile;
    std::uint64_t fileSize = 0;
    std::uint64_t goodFrames = 0;
    std::uint64_t liveKeys = 0;
    std::uint64_t deletedCount = 0;
    std::int64_t autoIncrement = -1;
    std::uint64_t damageOffset = 0;  // DamagedTail and Unreadable
    QString error;                   // Undecodable

    // Where the good frames end: the whole file when it is clean.
    std::uint64_t goodEnd() const { return status == Status::Clean ? fileSize : damageOffset; }
};

const char* statusName(BoxFileReport::Status status);

}  // namespace box_store
