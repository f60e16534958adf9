#include <QFile>
#include <algorithm>
#include <span>

#include "core/store_error.h"
#include "database/box_store/box.h"
#include "database/box_store/box_file_rewrite.h"
#include "database/box_store/box_log.h"
#include "database/box_store/durable_replace.h"
#include "database/box_store/fault_points.h"
#include "database/box_store/format.h"
#include "database/box_store/record_placement.h"

// Changes that write the box a whole new file (BoxFileRewrite): replacing its contents, and
// compaction, which copies the live frames only.

namespace box_store {

namespace {

// Creates an empty file at `path` (when missing) and flushes its folder.
IoStatus createEmptyFile(const QString& path) {
    BoxFile empty;
    IoStatus status = empty.open(path, BoxFile::Mode::ReadWriteCreate);
    empty.close();
    if (status.ok()) {
        status = syncParentDirectory(path);
    }
    return status;
}

// Copies the frames `live` (in file order) byte for byte from `from` to the start of `to`,
// runs of adjacent frames at a time, in chunks. Throws StoreError without a box name.
void copyFrames(const BoxFile& from, const std::vector<IndexEntry*>& live, BoxFile& to,
                const QString& boxName) {
    std::vector<std::uint8_t> chunk(format::kCompactionChunkSize);
    std::uint64_t written = 0;
    std::size_t i = 0;
    while (i < live.size()) {
        const std::uint64_t runStart = live[i]->offset;
        std::uint64_t runEnd = runStart + live[i]->length;
        for (++i; i < live.size() && live[i]->offset == runEnd; ++i) {
            runEnd += live[i]->length;
        }
        for (std::uint64_t at = runStart; at < runEnd;) {
            const std::size_t want =
                std::size_t(std::min<std::uint64_t>(chunk.size(), runEnd - at));
            std::size_t got = 0;
            IoStatus status = from.readAt(at, std::span(chunk.data(), want), got);
            if (status.ok() && got < want) {
                throw StoreError(QStringLiteral("the box file ends before a frame does"));
            }
            if (status.ok()) {
                status = to.writeAt(written, std::span(chunk.data(), want));
            }
            if (status.ok()) {
                status = fault_points::check(FaultPoint::compactionCopy, boxName);
            }
            if (status.failed()) {
                throw status.error();
            }
            at += want;
            written += want;
        }
    }
}

}  // namespace

void Box::replaceAll(std::vector<BoxValue> values) {
    if (!open_) {
        fail(QStringLiteral("the box is closed"));
    }
    memos_.clear();
    if (values.size() > std::size_t(format::kMaxIntegerKey) + 1) {
        fail(QStringLiteral("not enough integer keys are left for %1 values").arg(values.size()));
    }
    std::vector<Write> batch;
    batch.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        batch.push_back({BoxKey(std::uint32_t(i)), std::move(values[i])});
    }

    // A box that has no file yet gets an empty one first. Opening takes a new-contents file
    // without a box file beside it for a finished compaction whose rename was cut short; a
    // first replacement cut off in the middle of writing must not look like that.
    if (!QFile::exists(path())) {
        if (const IoStatus status = createEmptyFile(path()); status.failed()) {
            failIo(QStringLiteral("cannot create the box file: %1"), status);
        }
    }
    std::vector<std::uint32_t> lengths;
    try {
        BoxFileRewrite rewrite(basePath_, name_);
        rewrite.begin();
        std::uint64_t written = 0;
        lengths = writeFrames(rewrite.file(), 0, batch, written);
        rewrite.replaceBoxFile(file_, FaultPoint::replaceSync);
    } catch (const StoreError& e) {
        fail(QStringLiteral("cannot replace the box's contents: %1").arg(e.message()), e.kind());
    }

    // The new file has the box file's name, and file_ is open on it.
    for (const IndexEntry& entry : index_.entries()) {
        forgetPlacement(entry.value, placeName_, entry.key);
    }
    index_.clear();
    std::uint64_t offset = 0;
    for (std::size_t i = 0; i < batch.size(); ++i) {
        index_.put({batch[i].key, std::move(*batch[i].value), offset, lengths[i]});
        offset += lengths[i];
    }
    for (IndexEntry& entry : index_.entries()) {
        placeIn(entry.value, placeName_, entry.key);
    }
    writePosition_ = offset;
    deletedCount_ = 0;
    autoIncrement_ = std::int64_t(batch.size()) - 1;
    fileLargestKey_ = autoIncrement_;
    tailToCut_ = false;
    contentsRead_ = true;
}

bool Box::compact() {
    ensureOpen();
    if (deletedCount_ == 0) {
        return true;
    }
    std::vector<IndexEntry*> order;
    order.reserve(index_.size());
    for (IndexEntry& entry : index_.entries()) {
        order.push_back(&entry);
    }
    std::sort(order.begin(), order.end(),
              [](const IndexEntry* a, const IndexEntry* b) { return a->offset < b->offset; });

    try {
        BoxFileRewrite rewrite(basePath_, name_);
        rewrite.begin();
        copyFrames(file_, order, rewrite.file(), name_);
        rewrite.replaceBoxFile(file_, FaultPoint::compactionSync, FaultPoint::compactionReplace);
    } catch (const StoreError& e) {
        qCWarning(lcBoxStore).noquote()
            << boxLabel() << "compaction failed, staying on the old file:" << e.message();
        return false;
    }
    fault_points::check(FaultPoint::compactionReplaced, name_);

    // The compacted file has the box file's name, and file_ is open on it.
    tailToCut_ = false;
    std::uint64_t offset = 0;
    for (IndexEntry* entry : order) {
        entry->offset = offset;
        offset += entry->length;
    }
    writePosition_ = offset;
    deletedCount_ = 0;
    // Only the live frames are left in the file; integer keys come first, ascending.
    fileLargestKey_ = -1;
    for (auto it = index_.entries().rbegin(); it != index_.entries().rend(); ++it) {
        if (it->key.isInteger()) {
            fileLargestKey_ = it->key.integer();
            break;
        }
    }
    return true;
}

}  // namespace box_store
