#pragma once

#include <string>

// The Win32 calls behind durableReplace on Windows.
namespace box_store::win32 {

// Flushes `from` (FlushFileBuffers) and renames it onto `to`, replacing it. `renamed` tells
// whether the rename happened. Returns 0 or a Win32 error code.
//
// The rename is tried first through the handle with POSIX semantics (Windows 10 1809 and
// later, NTFS), which replaces `to` even while this process holds it open, as a compaction
// does. Where that is not supported it falls back to MoveFileExW(MOVEFILE_REPLACE_EXISTING |
// MOVEFILE_WRITE_THROUGH). Either way a sharing or access-denied error (an indexer or an
// antivirus holding one of the files for a moment) is retried for a short, bounded time.
int replaceFile(const std::wstring& from, const std::wstring& to, bool& renamed);

}  // namespace box_store::win32
