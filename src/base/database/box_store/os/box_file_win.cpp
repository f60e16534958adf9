/*
 * Implements BoxFile on Windows as a thin layer over the win32 functions, which make the system
 * calls. Paths, modes and results are translated here: code 0 becomes a successful IoStatus and
 * other codes pass through unchanged. open() fills handle_, the other methods use it, and close()
 * sets it back to -1.
 */
#include "database/box_store/box_file.h"

#include "database/box_store/os/box_file_core_win.h"
#include "database/box_store/os/native_path_win.h"

namespace box_store {

IoStatus BoxFile::open(const QString& path, Mode mode) {
    close();
    win32::OpenMode openMode = win32::OpenMode::ReadOnly;
    switch (mode) {
        case Mode::ReadOnly:
            openMode = win32::OpenMode::ReadOnly;
            break;
        case Mode::ReadWrite:
            openMode = win32::OpenMode::ReadWrite;
            break;
        case Mode::ReadWriteCreate:
            openMode = win32::OpenMode::ReadWriteCreate;
            break;
        case Mode::ReadWriteTruncate:
            openMode = win32::OpenMode::ReadWriteTruncate;
            break;
    }
    // openFile writes handle_ only on success, so a failed open leaves the -1 that close() set.
    return IoStatus(win32::openFile(win32::nativePath(path), openMode, handle_));
}

void BoxFile::close() {
    if (handle_ != -1) {
        win32::closeFile(handle_);
        // Makes a second close() do nothing, so a handle value the system has since reused is not
        // closed by mistake.
        handle_ = -1;
    }
}

IoStatus BoxFile::size(std::uint64_t& out) const {
    return IoStatus(win32::fileSize(handle_, out));
}

IoStatus BoxFile::stamp(FileStamp& out) const {
    win32::FileIdentity identity;
    if (int error = win32::fileIdentity(handle_, identity)) {
        return IoStatus(error);
    }
    out.device = identity.volume;
    out.file = identity.index;
    out.size = identity.size;
    // Both times stay in the 100 ns units of FileIdentity, so one second is 10000000 here but
    // 1000000000 in the POSIX stamp.
    out.modified = identity.lastWrite;
    out.changed = identity.change;
    return {};
}

IoStatus BoxFile::readAt(std::uint64_t offset, std::span<std::uint8_t> out,
                         std::size_t& got) const {
    // Reaching the end of the file is success with `got` below out.size(), as on POSIX.
    return IoStatus(win32::readAt(handle_, offset, out.data(), out.size(), got));
}

IoStatus BoxFile::writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    return IoStatus(win32::writeAt(handle_, offset, bytes.data(), bytes.size()));
}

IoStatus BoxFile::truncate(std::uint64_t size) {
    return IoStatus(win32::truncateFile(handle_, size));
}

IoStatus BoxFile::sync() {
    return IoStatus(win32::syncFile(handle_));
}

QString ioErrorText(int code) {
    // IoStatus carries the code as an int; the cast gives it back the unsigned type that Win32
    // codes have.
    return QString::fromStdWString(win32::errorText(static_cast<unsigned long>(code)));
}

StoreError::Kind ioErrorKind(int code) {
    switch (win32::classify(static_cast<unsigned long>(code))) {
        case win32::ErrorClass::diskFull:
            return StoreError::Kind::diskFull;
        case win32::ErrorClass::denied:
            return StoreError::Kind::noPermission;
        case win32::ErrorClass::heldElsewhere:
            return StoreError::Kind::locked;
        case win32::ErrorClass::other:
            break;
    }
    return StoreError::Kind::other;
}

}  // namespace box_store
