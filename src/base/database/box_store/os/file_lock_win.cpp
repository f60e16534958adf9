/*
 * Drives the Win32 lock functions and keeps the resulting state in the FileLock: the handle, the
 * path to delete on release and the last failure.
 */
#include "database/box_store/file_lock.h"

#include "database/box_store/os/file_lock_core_win.h"
#include "database/box_store/os/native_path_win.h"

namespace box_store {

FileLock::Result FileLock::acquire(const QString& path) {
    // Drops a lock still held from an earlier acquire, leaving its file in place.
    release(false);
    failure_ = {};
    int error = 0;
    switch (win32::lockFile(win32::nativePath(path), handle_, error)) {
        case win32::LockOutcome::Acquired:
            path_ = path;
            return Result::Acquired;
        case win32::LockOutcome::HeldElsewhere:
            return Result::HeldElsewhere;
        case win32::LockOutcome::Failed:
            break;
    }
    failure_ = IoStatus(error);
    return Result::Failed;
}

void FileLock::release(bool deleteFile) {
    if (handle_ == -1) {
        return;
    }
    win32::unlockFile(handle_, deleteFile ? win32::nativePath(path_) : std::wstring());
    // Makes a second release() do nothing.
    handle_ = -1;
}

}  // namespace box_store
