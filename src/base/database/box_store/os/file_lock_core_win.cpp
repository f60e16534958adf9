#include "database/box_store/os/file_lock_core_win.h"

// The Windows SDK's <windows.h> defines min and max as macros in C++ too (MinGW's does not).
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace box_store::win32 {

namespace {

constexpr int kAttempts = 5;
constexpr DWORD kPauseMs = 10;

HANDLE openLockFile(const std::wstring& path) {
    // Never truncated: another process may hold a lock on it. FILE_SHARE_DELETE lets the
    // holder delete it on release while others have it open.
    return CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Whether the locked handle is still the file named `path`: a holder deletes the file before
// it drops the lock, so an opener may have locked a file that no longer has a name.
bool stillNamed(HANDLE held, const std::wstring& path) {
    FILE_STANDARD_INFO standard{};
    if (GetFileInformationByHandleEx(held, FileStandardInfo, &standard, sizeof standard) &&
        standard.DeletePending) {
        return false;
    }
    const HANDLE named = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (named == INVALID_HANDLE_VALUE) {
        return false;
    }
    BY_HANDLE_FILE_INFORMATION a{};
    BY_HANDLE_FILE_INFORMATION b{};
    const bool same = GetFileInformationByHandle(held, &a) &&
                      GetFileInformationByHandle(named, &b) &&
                      a.dwVolumeSerialNumber == b.dwVolumeSerialNumber &&
                      a.nFileIndexHigh == b.nFileIndexHigh && a.nFileIndexLow == b.nFileIndexLow;
    CloseHandle(named);
    return same;
}

}  // namespace

LockOutcome lockFile(const std::wstring& path, Handle& out, int& error) {
    // Set while the last opening was refused: a lock file whose holder is deleting it cannot
    // be opened until the holder's handle is closed, so that is tried again in a moment.
    DWORD refused = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (attempt > 0) {
            Sleep(kPauseMs);
        }
        const HANDLE file = openLockFile(path);
        if (file == INVALID_HANDLE_VALUE) {
            const DWORD openError = GetLastError();
            if (openError == ERROR_ACCESS_DENIED || openError == ERROR_SHARING_VIOLATION) {
                refused = openError;
                continue;
            }
            error = static_cast<int>(openError);
            return LockOutcome::Failed;
        }
        refused = 0;
        OVERLAPPED whole{};
        if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, MAXDWORD,
                        MAXDWORD, &whole)) {
            const DWORD lockError = GetLastError();
            CloseHandle(file);
            error = static_cast<int>(lockError);
            return lockError == ERROR_LOCK_VIOLATION ? LockOutcome::HeldElsewhere
                                                     : LockOutcome::Failed;
        }
        if (stillNamed(file, path)) {
            out = reinterpret_cast<Handle>(file);
            return LockOutcome::Acquired;
        }
        CloseHandle(file);
    }
    if (refused != 0) {
        error = static_cast<int>(refused);  // still refused after a holder had time to let go
        return LockOutcome::Failed;
    }
    error = ERROR_LOCK_VIOLATION;
    return LockOutcome::HeldElsewhere;
}

void unlockFile(Handle handle, const std::wstring& deletePath) {
    if (handle == kNoHandle) {
        return;
    }
    const HANDLE file = reinterpret_cast<HANDLE>(handle);
    if (!deletePath.empty()) {
        DeleteFileW(deletePath.c_str());
    }
    // Unlocked before the handle is closed: Windows drops the locks of a closed handle only
    // when it gets to it ("depending on available system resources", LockFileEx), and an
    // opener meanwhile would be refused as if the box were still open.
    OVERLAPPED whole{};
    UnlockFileEx(file, 0, MAXDWORD, MAXDWORD, &whole);
    CloseHandle(file);
}

}  // namespace box_store::win32
