#pragma once

// The exit codes of kolora-store, shown by --help and in docs/kolora-store.md.
namespace ExitCode {
inline constexpr int kOk = 0;
// The box file ends in a damaged tail (a torn append); the good frames before it were read.
inline constexpr int kDamagedTail = 1;
// A frame passed its checksum but cannot be decoded, not even the first frame is readable (for
// instance another cipher key), or the file cannot be read.
inline constexpr int kUndecodable = 2;
// Any other store failure: no such box or home, a malformed cipher key, a failed write.
inline constexpr int kFailure = 3;
// Another process has the box open.
inline constexpr int kBoxInUse = 4;
// import: a line of standard input is not a record of the given type; nothing was stored.
inline constexpr int kBadInput = 5;
// Bad command line; the usage is printed.
inline constexpr int kUsage = 64;
}  // namespace ExitCode
