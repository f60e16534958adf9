#include "database/box_store/os/durable_replace_core_win.h"

// The Windows SDK's <windows.h> defines min and max as macros in C++ too (MinGW's does not).
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cstddef>
#include <cstring>
#include <vector>

#ifndef FILE_RENAME_FLAG_REPLACE_IF_EXISTS
#define FILE_RENAME_FLAG_REPLACE_IF_EXISTS 0x00000001
#endif
#ifndef FILE_RENAME_FLAG_POSIX_SEMANTICS
#define FILE_RENAME_FLAG_POSIX_SEMANTICS 0x00000002
#endif

namespace box_store::win32 {

namespace {

// FileRenameInfoEx of FILE_INFO_BY_HANDLE_CLASS; some SDK headers declare it only for
// _WIN32_WINNT values above plain Windows 10.
constexpr auto kFileRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);

// About one second in all: long enough for a scanner to let go, short enough not to freeze
// the window.
constexpr int kAttempts = 20;
constexpr DWORD kPauseMs = 50;

bool isTransient(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED ||
           error == ERROR_LOCK_VIOLATION;
}

// Errors that mean "this way of renaming is not available here" (older Windows, FAT, a
// network share): the caller falls back to MoveFileExW.
bool isUnsupported(DWORD error) {
    return error == ERROR_INVALID_PARAMETER || error == ERROR_NOT_SUPPORTED ||
           error == ERROR_INVALID_FUNCTION || error == ERROR_CALL_NOT_IMPLEMENTED;
}

// Renames the open file onto `to` with POSIX semantics. Returns 0 or a Win32 error code.
DWORD renameByHandle(HANDLE file, const std::wstring& to) {
    const std::size_t nameBytes = to.size() * sizeof(wchar_t);
    std::vector<std::byte> buffer(sizeof(FILE_RENAME_INFO) + nameBytes);
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    // Flags shares its place with ReplaceIfExists at the start of the structure; headers that
    // target Windows versions before 10 declare only ReplaceIfExists, padded up to
    // RootDirectory.
    const DWORD flags = FILE_RENAME_FLAG_REPLACE_IF_EXISTS | FILE_RENAME_FLAG_POSIX_SEMANTICS;
    static_assert(offsetof(FILE_RENAME_INFO, RootDirectory) >= sizeof flags);
    std::memcpy(buffer.data(), &flags, sizeof flags);
    info->RootDirectory = nullptr;
    info->FileNameLength = static_cast<DWORD>(nameBytes);
    std::memcpy(info->FileName, to.c_str(), nameBytes + sizeof(wchar_t));
    if (!SetFileInformationByHandle(file, kFileRenameInfoEx, info,
                                    static_cast<DWORD>(buffer.size()))) {
        return GetLastError();
    }
    return 0;
}

// One attempt: open `from`, flush it, rename it. `unsupported` is set when the handle rename
// is not available and MoveFileExW should be used instead.
DWORD attemptByHandle(const std::wstring& from, const std::wstring& to, bool& renamed,
                      bool& unsupported) {
    const HANDLE file = CreateFileW(from.c_str(), GENERIC_WRITE | DELETE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return GetLastError();
    }
    DWORD error = FlushFileBuffers(file) ? 0 : GetLastError();
    if (error == 0) {
        error = renameByHandle(file, to);
        if (error == 0) {
            renamed = true;
            // NTFS journals the rename; flushing the renamed file commits the journal up to
            // it, which is as close to a directory fsync as Windows offers.
            FlushFileBuffers(file);
        } else if (isUnsupported(error)) {
            unsupported = true;
        }
    }
    CloseHandle(file);
    return error;
}

DWORD attemptMove(const std::wstring& from, const std::wstring& to, bool& renamed) {
    // The caller has flushed `from`; flush it once more through a handle of our own so that
    // the data is on the disk whoever wrote it, then move it.
    const HANDLE file = CreateFileW(from.c_str(), GENERIC_WRITE,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return GetLastError();
    }
    const DWORD flushError = FlushFileBuffers(file) ? 0 : GetLastError();
    CloseHandle(file);
    if (flushError != 0) {
        return flushError;
    }
    if (!MoveFileExW(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return GetLastError();
    }
    renamed = true;
    return 0;
}

}  // namespace

int replaceFile(const std::wstring& from, const std::wstring& to, bool& renamed) {
    renamed = false;
    bool byHandle = true;
    DWORD error = 0;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (attempt > 0) {
            Sleep(kPauseMs);
        }
        if (byHandle) {
            bool unsupported = false;
            error = attemptByHandle(from, to, renamed, unsupported);
            if (unsupported) {
                byHandle = false;
                error = attemptMove(from, to, renamed);
            }
        } else {
            error = attemptMove(from, to, renamed);
        }
        if (renamed || !isTransient(error)) {
            break;
        }
    }
    return static_cast<int>(error);
}

}  // namespace box_store::win32
