/*
 * Does positioned file I/O on Win32 handles and reports failures as Win32 error codes. A handle
 * comes from openFile, serves the other calls and ends in closeFile. Reads and writes carry their
 * own offset and loop over partial transfers, so a short count from readAt with result 0 means the
 * file ended. Apart from that count, out parameters are set only on success.
 */
#include "database/box_store/os/box_file_core_win.h"

// The Windows SDK's <windows.h> defines min and max as macros in C++ too (MinGW's does not).
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>

namespace box_store::win32 {

namespace {

HANDLE raw(Handle handle) {
    return reinterpret_cast<HANDLE>(handle);
}

// Has to be called right after the failed call, since a later API call may overwrite the thread's
// error code.
int lastError() {
    return static_cast<int>(GetLastError());
}

// Splits the offset into its two 32-bit halves: 0x100000005 gives Offset 5 and OffsetHigh 1.
OVERLAPPED at(std::uint64_t offset) {
    OVERLAPPED position{};
    position.Offset = static_cast<DWORD>(offset & 0xffffffffu);
    position.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return position;
}

// ReadFile and WriteFile take at most a DWORD's worth of bytes per call.
constexpr std::size_t kMaxChunk = 1u << 30;

}  // namespace

int openFile(const std::wstring& path, OpenMode mode, Handle& out) {
    DWORD access = GENERIC_READ | GENERIC_WRITE;
    DWORD disposition = OPEN_EXISTING;
    switch (mode) {
        case OpenMode::ReadOnly:
            access = GENERIC_READ;
            break;
        case OpenMode::ReadWrite:
            break;
        case OpenMode::ReadWriteCreate:
            // Opens an existing file with its contents kept, or creates an empty one;
            // CREATE_ALWAYS below discards existing contents.
            disposition = OPEN_ALWAYS;
            break;
        case OpenMode::ReadWriteTruncate:
            disposition = CREATE_ALWAYS;
            break;
    }
    const HANDLE file =
        CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    // The handle alone tells success: OPEN_ALWAYS and CREATE_ALWAYS set the last error to
    // ERROR_ALREADY_EXISTS even when they succeed on an existing file.
    if (file == INVALID_HANDLE_VALUE) {
        return lastError();
    }
    out = reinterpret_cast<Handle>(file);
    return 0;
}

void closeFile(Handle handle) {
    if (handle != kNoHandle) {
        CloseHandle(raw(handle));
    }
}

int fileSize(Handle handle, std::uint64_t& out) {
    LARGE_INTEGER size;
    if (!GetFileSizeEx(raw(handle), &size)) {
        return lastError();
    }
    out = static_cast<std::uint64_t>(size.QuadPart);
    return 0;
}

int fileIdentity(Handle handle, FileIdentity& out) {
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(raw(handle), &info)) {
        return lastError();
    }
    // A second query is needed because BY_HANDLE_FILE_INFORMATION has no change time.
    FILE_BASIC_INFO basic{};
    if (!GetFileInformationByHandleEx(raw(handle), FileBasicInfo, &basic, sizeof basic)) {
        return lastError();
    }
    out.volume = info.dwVolumeSerialNumber;
    out.index = (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    out.size = (static_cast<std::uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    out.lastWrite = static_cast<std::int64_t>(basic.LastWriteTime.QuadPart);
    out.change = static_cast<std::int64_t>(basic.ChangeTime.QuadPart);
    return 0;
}

int readAt(Handle handle, std::uint64_t offset, std::uint8_t* data, std::size_t size,
           std::size_t& got) {
    got = 0;
    while (got < size) {
        OVERLAPPED position = at(offset + got);
        // The minimum is taken in size_t before narrowing, so a large size is not cut to its low
        // 32 bits: 3 GiB goes in three calls. The parentheses around std::min keep a min macro
        // from expanding.
        const DWORD want = static_cast<DWORD>((std::min)(size - got, kMaxChunk));
        DWORD n = 0;
        if (!ReadFile(raw(handle), data + got, want, &n, &position)) {
            const int error = lastError();
            // Reading at or past the end of a file is the end, not a failure.
            return error == ERROR_HANDLE_EOF ? 0 : error;
        }
        if (n == 0) {
            break;
        }
        got += n;
    }
    return 0;
}

int writeAt(Handle handle, std::uint64_t offset, const std::uint8_t* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        OVERLAPPED position = at(offset + done);
        const DWORD want = static_cast<DWORD>((std::min)(size - done, kMaxChunk));
        DWORD n = 0;
        if (!WriteFile(raw(handle), data + done, want, &n, &position)) {
            return lastError();
        }
        if (n == 0) {
            // No progress without an error would repeat this loop forever, so it is reported as a
            // write fault.
            return ERROR_WRITE_FAULT;
        }
        done += n;
    }
    return 0;
}

// Sets the end of file directly, without moving the handle's file pointer; a size beyond the
// current end extends the file.
int truncateFile(Handle handle, std::uint64_t size) {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
    if (!SetFileInformationByHandle(raw(handle), FileEndOfFileInfo, &end, sizeof end)) {
        return lastError();
    }
    return 0;
}

int syncFile(Handle handle) {
    return FlushFileBuffers(raw(handle)) ? 0 : lastError();
}

}  // namespace box_store::win32
