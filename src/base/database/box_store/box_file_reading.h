#pragma once

#include <QString>
#include <cstdint>

#include "database/box_store/box_file_report.h"
#include "database/box_store/box_index.h"
#include "database/box_store/frame_loader.h"

namespace box_store {

class BoxCipher;
class BoxCipherKey;
class BoxFile;
class RecordRegistry;

// A whole box file as read: what the walk found, and the live keys up to the first damage
// (none when a frame cannot be decoded).
struct BoxFileContents {
    BoxFileReport report;
    BoxIndex index;
};

// Walks the open box file `file` of `size` bytes from its start, decrypting and decoding every
// value, and reports what it found; damage and an undecodable frame are reported, never
// thrown. The file is not changed. A read that fails throws StoreError naming `label`: that
// is never damage, as the bytes may be fine. With `recordsIn` (a lastingBoxName), the records
// read are told that box and their keys.
BoxFileContents readBoxFile(const BoxFile& file, std::uint64_t size, BoxCipher& cipher,
                            const RecordRegistry& records, LoadedValues values,
                            const QString& label, const QString* recordsIn = nullptr);

// Opens the file at `path` for reading only (no lock is taken, nothing is changed) and walks
// it as above. Throws StoreError, naming the file, when it cannot be opened or read.
BoxFileContents readBoxFile(const QString& path, const BoxCipherKey& key,
                            const RecordRegistry& records, LoadedValues values);

// The report on the box file at `path`, its values decoded and dropped as they come: the
// memory needed does not grow with the values.
BoxFileReport checkBoxFile(const QString& path, const BoxCipherKey& key,
                           const RecordRegistry& records);

}  // namespace box_store
