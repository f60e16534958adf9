#pragma once

#include <QString>

#include "core/store_error.h"

namespace box_store {

// The answer of a call into the file system: success, or the system's error code (errno on
// POSIX, a Win32 error code on Windows). The engine's file layer (BoxFile, FileLock,
// durableReplace, a frame source) answers these; what fails leaves the engine as a
// StoreError made from one (error()).
class IoStatus {
  public:
    IoStatus() = default;
    explicit IoStatus(int code) : code_(code) {}

    bool ok() const { return code_ == 0; }
    bool failed() const { return code_ != 0; }
    int code() const { return code_; }

    // The system's words for the failure.
    QString text() const;
    // What kind of store failure it is: a full disk, a refusal, a lock held elsewhere.
    StoreError::Kind kind() const;
    // The failure as a StoreError of the box (or file) `box`: `what` says what failed, its %1
    // taking the system's words.
    StoreError error(const QString& box, const QString& what) const;
    // The same without a box: the system's words alone, for a caller to say what failed.
    StoreError error() const;

    friend bool operator==(const IoStatus&, const IoStatus&) = default;

  private:
    int code_ = 0;
};

// Words for a system error code, and its kind (defined with the platform's BoxFile).
QString ioErrorText(int code);
StoreError::Kind ioErrorKind(int code);

}  // namespace box_store
