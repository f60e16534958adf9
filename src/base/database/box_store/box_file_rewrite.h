#pragma once

#include <QString>
#include <optional>

#include "database/box_store/box_file.h"
#include "database/box_store/fault_points.h"

namespace box_store {

// A whole new box file, written beside the box file under the compaction name, flushed, and
// then put in the box file's place. Until that rename the box file is untouched, and after it
// the new file is complete: a failure or a crash at any point leaves the old file or the new
// one. A rewrite that does not get as far as the rename deletes its file.
//
// Failures throw StoreError with the system's words and no box name: the caller says what it
// was doing.
class BoxFileRewrite {
  public:
    // `basePath`: the store home and the box's name, without extension.
    BoxFileRewrite(const QString& basePath, const QString& boxName);
    ~BoxFileRewrite();
    BoxFileRewrite(const BoxFileRewrite&) = delete;
    BoxFileRewrite& operator=(const BoxFileRewrite&) = delete;

    // Creates the new file, empty.
    void begin();
    // The new file, written from offset 0 on.
    BoxFile& file() { return out_; }

    // Flushes the new file and puts it in the box file's place. `boxFile` is the box's handle
    // on its old file: Windows refuses to rename a file over one that is open, so it is closed
    // first (the lock file, not this handle, keeps other openers out). On success it is left
    // open on the new file; when the rename did not happen, on the old file again.
    // `syncPoint` and `renamePoint` name the fault points before the flush and before the
    // rename (none: no point there).
    void replaceBoxFile(BoxFile& boxFile, FaultPoint syncPoint,
                        std::optional<FaultPoint> renamePoint = std::nullopt);

  private:
    void failAt(FaultPoint point);

    QString boxPath_;
    QString newPath_;
    QString boxName_;
    BoxFile out_;
    bool replaced_ = false;
};

}  // namespace box_store
