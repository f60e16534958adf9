#include "database/box_store/durable_replace.h"

#include "database/box_store/os/durable_replace_core_win.h"
#include "database/box_store/os/native_path_win.h"

namespace box_store {

IoStatus syncParentDirectory(const QString&) {
    // Windows has no directory flush for ordinary programs. NTFS journals directory changes
    // (creations and renames) itself, and replaceFile flushes through the renamed file.
    return {};
}

ReplaceOutcome durableReplace(const QString& from, const QString& to) {
    ReplaceOutcome outcome;
    outcome.status = IoStatus(
        win32::replaceFile(win32::nativePath(from), win32::nativePath(to), outcome.renamed));
    return outcome;
}

}  // namespace box_store
