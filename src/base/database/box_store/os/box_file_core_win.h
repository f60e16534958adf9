#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "database/box_store/os/win32_core_win.h"

// The Win32 calls behind BoxFile on Windows. Every function returns 0 or a Win32 error code.
namespace box_store::win32 {

enum class OpenMode { ReadOnly, ReadWrite, ReadWriteCreate, ReadWriteTruncate };

// Opens with every sharing flag, FILE_SHARE_DELETE included: a box file is renamed over
// while this process still holds it open (compaction), and a lock file is deleted by its
// holder before the handle is closed.
int openFile(const std::wstring& path, OpenMode mode, Handle& out);
void closeFile(Handle handle);
int fileSize(Handle handle, std::uint64_t& out);

// Which file a handle is on and its state: volume serial number, file index, size, and the
// last-write and change times (100 ns units).
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    std::uint64_t size = 0;
    std::int64_t lastWrite = 0;
    std::int64_t change = 0;
};
int fileIdentity(Handle handle, FileIdentity& out);
int readAt(Handle handle, std::uint64_t offset, std::uint8_t* data, std::size_t size,
           std::size_t& got);
int writeAt(Handle handle, std::uint64_t offset, const std::uint8_t* data, std::size_t size);
int truncateFile(Handle handle, std::uint64_t size);
int syncFile(Handle handle);

}  // namespace box_store::win32
