#include "database/box_store/durable_replace.h"

#include "database/box_store/os/durable_replace_core_win.h"
#include "database/box_store/os/native_path_win.h"

namespace box_store {

int syncParentDirectory(const QString&) {
    // Windows has no directory flush for ordinary programs. NTFS journals directory changes
    // (creations and renames) itself, and replaceFile flushes through the renamed file.
    return 0;
}

int durableReplace(const QString& from, const QString& to, bool& renamed) {
    return win32::replaceFile(win32::nativePath(from), win32::nativePath(to), renamed);
}

}  // namespace box_store
