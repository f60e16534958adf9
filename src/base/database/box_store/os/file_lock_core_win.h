#pragma once

#include <string>

#include "database/box_store/os/win32_core_win.h"

// The Win32 calls behind FileLock on Windows.
namespace box_store::win32 {

enum class LockOutcome { Acquired, HeldElsewhere, Failed };

// Opens (or creates) the lock file at `path` and takes an exclusive LockFileEx lock on it
// without waiting. LockFileEx locks belong to the handle, so a second opening in this process
// conflicts just as another process does. On Acquired `out` holds the handle; on Failed
// `error` holds the Win32 error code.
LockOutcome lockFile(const std::wstring& path, Handle& out, int& error);

// Deletes the lock file (when `deletePath` is not empty), unlocks it and closes the handle.
void unlockFile(Handle handle, const std::wstring& deletePath);

}  // namespace box_store::win32
