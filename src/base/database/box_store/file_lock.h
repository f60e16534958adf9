#pragma once

#include <QString>
#include <cstdint>

#include "database/box_store/io_status.h"

namespace box_store {

// An exclusive, non-blocking lock held on an open lock file for as long as the object lives
// (or until release()). Another process, or another opening in this process, cannot take it.
class FileLock {
  public:
    enum class Result { Acquired, HeldElsewhere, Failed };

    FileLock() = default;
    ~FileLock() { release(false); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // Creates or truncates the lock file at `path` and locks it. On Failed, failure() says
    // why.
    Result acquire(const QString& path);
    const IoStatus& failure() const { return failure_; }
    // Deletes the lock file (when asked) and drops the lock.
    void release(bool deleteFile);
    bool isHeld() const { return handle_ != -1; }

  private:
    QString path_;
    std::intptr_t handle_ = -1;
    IoStatus failure_;
};

}  // namespace box_store
