#include "database/box_store/box.h"

#include "core/store_error.h"
#include "database/box_store/record_placement.h"

// A box's life and its memos. The rest of Box is in files of its own: box_opening.cpp
// (opening, recovery, the warm copy), box_reads.cpp, box_writes.cpp (batches appended to the
// file) and box_rewrites.cpp (a whole new file: replaceAll and compaction).

namespace box_store {

Box::Box(QString name, QString basePath, const BoxCipherKey& key, const RecordRegistry& records)
    : name_(std::move(name)),
      placeName_(lastingBoxName(name_)),
      basePath_(std::move(basePath)),
      records_(&records),
      cipher_(key) {}

Box::~Box() {
    releaseFiles();
}

void Box::fail(const QString& what, StoreError::Kind kind) const {
    throw StoreError(name_, what, kind);
}

void Box::failIo(const QString& what, const IoStatus& status) const {
    throw status.error(name_, what);
}

void Box::ensureOpen() const {
    if (!open_) {
        fail(QStringLiteral("the box is closed"));
    }
    if (!contentsRead_) {
        fail(QStringLiteral("the box was opened to be replaced, without its contents"));
    }
}

void Box::releaseFiles() {
    file_.close();
    lock_.release(true);
}

void Box::close() {
    if (!open_) {
        return;
    }
    const std::shared_ptr<Box> keepAlive = shared_from_this();
    open_ = false;
    if (onClose_) {
        std::function<void()> onClose = std::move(onClose_);
        onClose();
    }
    // Taken while the lock is still held: nobody else has written the file since.
    std::unique_ptr<WarmBox> warm = leaveWarm();
    releaseFiles();
    if (warm) {
        warm_->keep(name_, std::move(warm));
    }
}

const BoxMemo* Box::findMemo(std::string_view tag) const {
    ensureOpen();
    for (const BoxMemo& memo : memos_) {
        if (memo.tag == tag) {
            return &memo;
        }
    }
    return nullptr;
}

void Box::keepMemo(BoxMemo memo) {
    ensureOpen();
    std::erase_if(memos_, [&memo](const BoxMemo& kept) { return kept.tag == memo.tag; });
    memos_.push_back(std::move(memo));
}

}  // namespace box_store
