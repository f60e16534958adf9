#pragma once

#include <QString>

#include "database/box_store/box_file_reading.h"

namespace box_store {
class BoxCipherKey;
class RecordRegistry;
}  // namespace box_store

// A box file as read, without opening the box through the engine: the file is only read,
// never cut, moved or created, whatever it holds. The index holds the live keys found up to
// the first damage; it is empty when the report is Undecodable.
using BoxSnapshot = box_store::BoxFileContents;

// The path the box's contents are read from: the box file, or, when only the finished output
// of an interrupted compaction exists, that output (it becomes the box file at the next
// opening). Empty when the box has neither.
QString boxContentPath(const QString& home, const QString& boxName);

// Reads and walks the file at `path`. Throws ToolError (ExitCode::kUndecodable) when the file
// cannot be read. With LoadedValues::dropped every value is still decoded (its texts only
// checked, not made), and the index holds the keys only: memory does not grow with the values.
BoxSnapshot readBoxSnapshot(const QString& path, const box_store::BoxCipherKey& key,
                            const box_store::RecordRegistry& records,
                            box_store::LoadedValues values = box_store::LoadedValues::kept);
