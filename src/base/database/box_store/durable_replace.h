#pragma once

#include <QString>

#include "database/box_store/io_status.h"

namespace box_store {

// What durableReplace did.
struct ReplaceOutcome {
    // Whether `from` now has the name `to`.
    bool renamed = false;
    // The failure of the rename when it did not happen; when it did, of what makes it
    // durable after it (the folder's flush), which leaves the rename in place.
    IoStatus status;
};

// Renames `from` onto `to`, replacing it atomically, then flushes the directory entry so that
// the rename survives a power cut. The caller has flushed `from`'s data already.
ReplaceOutcome durableReplace(const QString& from, const QString& to);

// Flushes the directory holding `path`.
IoStatus syncParentDirectory(const QString& path);

}  // namespace box_store
