/*
 * Renames one file over another and then makes the rename durable by calling fsync on the target's
 * parent directory. If only the sync fails, the outcome still says renamed, with the error in its
 * status.
 */
#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>

#include "database/box_store/durable_replace.h"

namespace box_store {

IoStatus syncParentDirectory(const QString& path) {
    const QByteArray dir = QFile::encodeName(QFileInfo(path).absolutePath());
    const int fd = ::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd == -1) {
        return IoStatus(errno);
    }
    // errno is taken before close(), which may overwrite it.
    const IoStatus result(::fsync(fd) == 0 ? 0 : errno);
    ::close(fd);
    return result;
}

ReplaceOutcome durableReplace(const QString& from, const QString& to) {
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        return {false, IoStatus(errno)};
    }
    return {true, syncParentDirectory(to)};
}

}  // namespace box_store
