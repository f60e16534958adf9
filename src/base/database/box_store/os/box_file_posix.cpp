/*
 * Implements BoxFile over a POSIX descriptor kept in handle_, where -1 means none. open() closes
 * the previous file and stores the new descriptor, which the other methods use until close().
 * Reads and writes name their offset, so the descriptor's own position plays no part. Failures
 * come back as errno values, which the two functions at the end turn into words and a kind.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <QFile>

#include "database/box_store/box_file.h"

namespace box_store {

namespace {
int fd(std::intptr_t handle) {
    return static_cast<int>(handle);
}
}  // namespace

IoStatus BoxFile::open(const QString& path, Mode mode) {
    close();
    // Keeps the descriptor from being inherited by a program this process starts with exec.
    int flags = O_CLOEXEC;
    switch (mode) {
        case Mode::ReadOnly:
            flags |= O_RDONLY;
            break;
        case Mode::ReadWrite:
            flags |= O_RDWR;
            break;
        case Mode::ReadWriteCreate:
            flags |= O_RDWR | O_CREAT;
            break;
        case Mode::ReadWriteTruncate:
            flags |= O_RDWR | O_CREAT | O_TRUNC;
            break;
    }
    const QByteArray native = QFile::encodeName(path);
    int result;
    do {
        // The permission bits count only when O_CREAT makes a new file, and the umask still
        // narrows them.
        result = ::open(native.constData(), flags, 0644);
    } while (result == -1 && errno == EINTR);
    if (result == -1) {
        return IoStatus(errno);
    }
    // Reached only on success; after a failed open handle_ stays -1, as close() left it.
    handle_ = result;
    return {};
}

void BoxFile::close() {
    if (handle_ != -1) {
        ::close(fd(handle_));
        handle_ = -1;
    }
}

IoStatus BoxFile::size(std::uint64_t& out) const {
    struct stat st;
    if (::fstat(fd(handle_), &st) != 0) {
        return IoStatus(errno);
    }
    out = std::uint64_t(st.st_size);
    return {};
}

IoStatus BoxFile::stamp(FileStamp& out) const {
    struct stat st;
    if (::fstat(fd(handle_), &st) != 0) {
        return IoStatus(errno);
    }
    out.device = std::uint64_t(st.st_dev);
    out.file = std::uint64_t(st.st_ino);
    out.size = std::uint64_t(st.st_size);
    // Whole nanoseconds: 2 s and 5 ns give 2000000005. Widening to 64 bits before the
    // multiplication keeps it from overflowing where time_t is 32 bits.
    out.modified = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    out.changed = std::int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return {};
}

// Loops because pread may return fewer bytes than asked before the end. At the end the result is
// still success, with `got` below out.size(); after an error `got` counts the bytes already read.
IoStatus BoxFile::readAt(std::uint64_t offset, std::span<std::uint8_t> out,
                         std::size_t& got) const {
    got = 0;
    while (got < out.size()) {
        const ssize_t n =
            ::pread(fd(handle_), out.data() + got, out.size() - got, off_t(offset + got));
        if (n < 0) {
            // A signal arrived before any byte was transferred, so the same range is asked for
            // again.
            if (errno == EINTR) {
                continue;
            }
            return IoStatus(errno);
        }
        if (n == 0) {
            break;
        }
        got += std::size_t(n);
    }
    return {};
}

IoStatus BoxFile::writeAt(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n =
            ::pwrite(fd(handle_), bytes.data() + done, bytes.size() - done, off_t(offset + done));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return IoStatus(errno);
        }
        if (n == 0) {
            // A write of zero bytes sets no errno and would repeat forever, so it is given a code
            // of its own.
            return IoStatus(EIO);
        }
        done += std::size_t(n);
    }
    return {};
}

IoStatus BoxFile::truncate(std::uint64_t size) {
    int result;
    do {
        result = ::ftruncate(fd(handle_), off_t(size));
    } while (result != 0 && errno == EINTR);
    // errno is read only after a failure, since a successful call need not reset it.
    return IoStatus(result == 0 ? 0 : errno);
}

IoStatus BoxFile::sync() {
    return IoStatus(::fsync(fd(handle_)) == 0 ? 0 : errno);
}

QString ioErrorText(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}

StoreError::Kind ioErrorKind(int code) {
    switch (code) {
        case ENOSPC:
        case EDQUOT:
            return StoreError::Kind::diskFull;
        case EACCES:
        case EPERM:
        case EROFS:
            return StoreError::Kind::noPermission;
        // The answer of a non-blocking lock attempt when another holder has the lock.
        case EWOULDBLOCK:
            return StoreError::Kind::locked;
        default:
            return StoreError::Kind::other;
    }
}

}  // namespace box_store
