#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>

#include "database/box_store/file_lock.h"

namespace box_store {

FileLock::Result FileLock::acquire(const QString& path) {
    release(false);
    failure_ = {};
    const QByteArray native = QFile::encodeName(path);
    // flock() locks belong to the open file description, so a second opening in this process
    // conflicts just as another process does. A holder deletes the file before it drops the
    // lock; an opener that locked such a deleted file retries on the new one.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd == -1) {
            failure_ = IoStatus(errno);
            return Result::Failed;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK) {
                return Result::HeldElsewhere;
            }
            failure_ = IoStatus(error);
            return Result::Failed;
        }
        struct stat held;
        struct stat named;
        if (::fstat(fd, &held) == 0 && ::stat(native.constData(), &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            path_ = path;
            handle_ = fd;
            return Result::Acquired;
        }
        ::close(fd);
    }
    return Result::HeldElsewhere;
}

void FileLock::release(bool deleteFile) {
    if (handle_ == -1) {
        return;
    }
    if (deleteFile) {
        ::unlink(QFile::encodeName(path_).constData());
    }
    ::close(static_cast<int>(handle_));
    handle_ = -1;
}

}  // namespace box_store
