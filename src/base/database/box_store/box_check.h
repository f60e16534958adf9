#pragma once

#include <QString>
#include <cstdint>

#include "database/box_store/box_cipher.h"

namespace box_store {

class RecordRegistry;

// What a read-only walk of a box file found. The file is neither locked nor changed.
struct BoxFileReport {
    enum class Status {
        Clean,        // every byte belongs to a good frame
        DamagedTail,  // good frames, then damage from damageOffset on (cut at the next opening)
        Unreadable,   // not even the first frame is good (moved aside at the next opening)
        Undecodable,  // a frame passed its checksum but cannot be decoded (opening fails)
    };
    Status status = Status::Clean;
    std::uint64_t fileSize = 0;
    std::uint64_t goodFrames = 0;
    std::uint64_t liveKeys = 0;
    std::uint64_t deletedCount = 0;
    std::int64_t autoIncrement = -1;
    std::uint64_t damageOffset = 0;  // DamagedTail and Unreadable
    QString error;                   // Undecodable
};

const char* statusName(BoxFileReport::Status status);

// Walks the box file at `path`. Throws StoreError when the file cannot be read.
BoxFileReport checkBoxFile(const QString& path, const BoxCipherKey& key,
                           const RecordRegistry& records);

}  // namespace box_store
