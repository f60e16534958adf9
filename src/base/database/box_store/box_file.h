#pragma once

#include <QString>
#include <cstdint>
#include <span>

#include "database/box_store/io_status.h"

namespace box_store {

// What tells one state of a file from another without reading it: which file it is (device
// and inode on POSIX, volume and file index on Windows), its size and its modification and
// change times. Any write by anyone changes the size or the times; a file put in its place
// under the same name is another file.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t file = 0;
    std::uint64_t size = 0;
    std::int64_t modified = 0;  // nanoseconds (100 ns units on Windows)
    std::int64_t changed = 0;

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// An open file with positioned, unbuffered reads and writes. Every call answers an IoStatus.
class BoxFile {
  public:
    BoxFile() = default;
    ~BoxFile() { close(); }
    BoxFile(BoxFile&& other) noexcept : handle_(other.handle_) { other.handle_ = -1; }
    BoxFile& operator=(BoxFile&& other) noexcept {
        if (this != &other) {
            close();
            handle_ = other.handle_;
            other.handle_ = -1;
        }
        return *this;
    }
    BoxFile(const BoxFile&) = delete;
    BoxFile& operator=(const BoxFile&) = delete;

    enum class Mode { ReadOnly, ReadWrite, ReadWriteCreate, ReadWriteTruncate };
    IoStatus open(const QString& path, Mode mode);
    bool isOpen() const { return handle_ != -1; }
    void close();

    IoStatus size(std::uint64_t& out) const;
    IoStatus stamp(FileStamp& out) const;
    // Reads up to out.size() bytes at `offset`; `got` is less only at the end of the file.
    IoStatus readAt(std::uint64_t offset, std::span<std::uint8_t> out, std::size_t& got) const;
    // Writes all of `bytes` at `offset`.
    IoStatus writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes);
    IoStatus truncate(std::uint64_t size);
    // Flushes the file's data to the storage device.
    IoStatus sync();

  private:
    std::intptr_t handle_ = -1;
};

}  // namespace box_store
