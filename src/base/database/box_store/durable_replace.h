#pragma once

#include <QString>

namespace box_store {

// Renames `from` onto `to`, replacing it atomically, then flushes the directory entry so that
// the rename survives a power cut. The caller has flushed `from`'s data already. Returns 0 or
// the system's error code; `renamed` tells whether the rename itself happened.
int durableReplace(const QString& from, const QString& to, bool& renamed);

// Flushes the directory holding `path`. Returns 0 or the system's error code.
int syncParentDirectory(const QString& path);

}  // namespace box_store
