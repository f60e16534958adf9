#include "database/box_store/box.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <algorithm>
#include <new>

#include "core/store_error.h"
#include "database/box_store/box_file_reading.h"
#include "database/box_store/durable_replace.h"
#include "database/box_store/fault_points.h"
#include "database/box_store/format.h"
#include "database/box_store/frame_writer.h"
#include "database/box_store/record_registry.h"
#include "database/box_store/value_writer.h"

namespace box_store {

namespace {

QString ext(const char* extension) {
    return QString::fromLatin1(extension);
}

void forgetPlacement(const BoxValue& value, const QString& box, const BoxKey& key);
void placeIn(const BoxValue& value, const QString& box, const BoxKey& key);

}  // namespace

// BoxRecord's placement is private to Box; these two reach it through the friendship.
struct RecordPlacement {
    static void place(BoxRecord& r, const QString& box, const BoxKey& key);
    static void leave(BoxRecord& r, const QString& box, const BoxKey& key);
};

Box::Box(QString name, QString basePath, const BoxCipherKey& key, const RecordRegistry& records)
    : name_(std::move(name)), basePath_(std::move(basePath)), records_(&records), cipher_(key) {}

Box::~Box() {
    releaseFiles();
}

void Box::fail(const QString& what, StoreError::Kind kind) const {
    throw StoreError(name_, what, kind);
}

void Box::failIo(const QString& what, int error) const {
    fail(what.arg(ioErrorText(error)), ioErrorKind(error));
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

std::shared_ptr<Box> Box::open(const QString& name, const QString& home, const BoxCipherKey& key,
                               const RecordRegistry& records, std::function<void()> onClose,
                               WarmBoxes* warm, Contents contents) {
    const QString basePath = home + QLatin1Char('/') + name;
    std::shared_ptr<Box> box(new Box(name, basePath, key, records));
    box->warm_ = warm;

    // The lock comes first: nothing of the box's files is touched while another process may
    // be writing them.
    int error = 0;
    switch (box->lock_.acquire(basePath + ext(format::kLockFileExtension), error)) {
        case FileLock::Result::Acquired:
            break;
        case FileLock::Result::HeldElsewhere:
            box->fail(QStringLiteral("the box is locked: another process (or another box store "
                                     "in this process) has it open"),
                      StoreError::Kind::locked);
        case FileLock::Result::Failed:
            box->failIo(QStringLiteral("cannot create or lock the lock file: %1"), error);
    }
    if (contents == Contents::read) {
        try {
            box->load();
        } catch (...) {
            box->releaseFiles();
            throw;
        }
    }
    box->contentsRead_ = contents == Contents::read;
    box->onClose_ = std::move(onClose);
    box->open_ = true;
    return box;
}

void Box::load() {
    const QString boxPath = basePath_ + ext(format::kBoxFileExtension);
    const QString compactionPath = basePath_ + ext(format::kCompactionFileExtension);
    if (QFile::exists(boxPath)) {
        // A compaction that never finished.
        if (QFile::exists(compactionPath) && !QFile::remove(compactionPath)) {
            qWarning().noquote() << boxLabel() << "cannot delete the unfinished compaction"
                                 << compactionPath;
        }
    } else if (QFile::exists(compactionPath)) {
        // A compaction that replaced the old box file but was cut off before the new one
        // took its name.
        bool renamed = false;
        const int error = durableReplace(compactionPath, boxPath, renamed);
        if (!renamed) {
            failIo(QStringLiteral("cannot restore the compacted box file: %1"), error);
        }
        qInfo().noquote() << boxLabel() << "restored the box file from its compaction";
    }
    if (int error = file_.open(boxPath, BoxFile::Mode::ReadWriteCreate)) {
        failIo(QStringLiteral("cannot open the box file: %1"), error);
    }

    FileStamp stamp;
    if (int error = file_.stamp(stamp)) {
        failIo(QStringLiteral("cannot read the box file's size: %1"), error);
    }
    if (int error = fault_points::check("open.read", name_)) {
        failIo(QStringLiteral("cannot read the box file: %1"), error);
    }
    if (takeWarm(stamp)) {
        return;
    }

    BoxFileContents contents =
        readBoxFile(file_, stamp.size, cipher_, *records_, LoadedValues::kept, name_);
    const BoxFileReport& report = contents.report;
    if (report.status == BoxFileReport::Status::Undecodable) {
        fail(report.error);
    }
    index_ = std::move(contents.index);
    deletedCount_ = report.deletedCount;
    autoIncrement_ = report.autoIncrement;
    fileLargestKey_ = report.autoIncrement;
    writePosition_ = report.goodEnd();
    if (report.status == BoxFileReport::Status::Unreadable) {
        moveAsideUnreadableFile(report.fileSize);
    } else if (report.status == BoxFileReport::Status::DamagedTail) {
        cutDamagedTail(report.damageOffset, report.fileSize);
    }
    for (IndexEntry& entry : index_.entries()) {
        placeIn(entry.value, name_, entry.key);
    }
}

int Box::readTail(std::uint64_t size, std::vector<std::uint8_t>& tail) const {
    const std::size_t n = std::size_t(std::min<std::uint64_t>(size, WarmBox::kTailSize));
    tail.resize(n);
    std::size_t got = 0;
    const int error = file_.readAt(size - n, tail, got);
    tail.resize(got);
    return error;
}

bool Box::takeWarm(const FileStamp& stamp) {
    if (!warm_) {
        return false;
    }
    std::unique_ptr<WarmBox> kept = warm_->take(name_);
    if (!kept || !(kept->stamp == stamp)) {
        return false;
    }
    std::vector<std::uint8_t> tail;
    if (int error = readTail(stamp.size, tail)) {
        failIo(QStringLiteral("cannot read the box file: %1"), error);
    }
    if (tail != kept->tail) {
        return false;
    }
    // The records kept still know this box and their keys: nothing forgot them since.
    index_ = std::move(kept->index);
    memos_ = std::move(kept->memos);
    writePosition_ = kept->writePosition;
    deletedCount_ = kept->deletedCount;
    // As an opening that read the file would find it.
    autoIncrement_ = kept->autoIncrement;
    fileLargestKey_ = kept->autoIncrement;
    return true;
}

std::unique_ptr<WarmBox> Box::leaveWarm() {
    if (!warm_ || warm_->budget() == 0 || !contentsRead_ || tailToCut_ || !file_.isOpen()) {
        return nullptr;
    }
    auto warm = std::make_unique<WarmBox>();
    // The file must end where the box's frames end: then it holds exactly what the index says.
    if (file_.stamp(warm->stamp) != 0 || warm->stamp.size != writePosition_ ||
        readTail(writePosition_, warm->tail) != 0 ||
        warm->tail.size() != std::min<std::uint64_t>(writePosition_, WarmBox::kTailSize)) {
        return nullptr;
    }
    warm->index = std::move(index_);
    warm->writePosition = writePosition_;
    warm->deletedCount = deletedCount_;
    warm->autoIncrement = fileLargestKey_;
    warm->bytes = WarmBox::estimateBytes(warm->index);
    for (const BoxMemo& memo : memos_) {
        warm->bytes += memo.bytes;
    }
    warm->memos = std::move(memos_);
    memos_.clear();
    return warm;
}

void Box::cutDamagedTail(std::uint64_t goodEnd, std::uint64_t fileSize) {
    qWarning().noquote() << boxLabel() << "cutting" << (fileSize - goodEnd)
                         << "damaged bytes at offset" << goodEnd;
    if (file_.truncate(goodEnd) != 0 || file_.sync() != 0) {
        tailToCut_ = true;  // tried again before the next write
    }
}

void Box::moveAsideUnreadableFile(std::uint64_t fileSize) {
    // Not one frame of the file can be read: it was most likely written under another cipher
    // key. Appending to it would make the new frames unreadable too, so it is kept aside under
    // a name that says what it is, and the box starts a fresh file.
    const QString boxPath = basePath_ + ext(format::kBoxFileExtension);
    const QString stamp =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddThhmmss"));
    QString aside = boxPath + ext(format::kUnreadableSuffix) + stamp;
    for (int n = 2; QFile::exists(aside); ++n) {
        aside = boxPath + ext(format::kUnreadableSuffix) + stamp + QLatin1Char('-') +
                QString::number(n);
    }
    file_.close();
    bool renamed = false;
    const int error = durableReplace(boxPath, aside, renamed);
    if (!renamed) {
        fail(QStringLiteral("no frame of the box file can be read, and it cannot be moved "
                            "aside: %1")
                 .arg(ioErrorText(error)),
             StoreError::Kind::unreadable);
    }
    qWarning().noquote() << boxLabel() << "no frame of the" << fileSize
                         << "byte box file can be read (another cipher key?); kept it as" << aside
                         << "and started an empty box";
    if (int openError = file_.open(boxPath, BoxFile::Mode::ReadWriteCreate)) {
        failIo(QStringLiteral("cannot create the box file: %1"), openError);
    }
    writePosition_ = 0;
}

// ---- reads ----

std::size_t Box::length() const {
    ensureOpen();
    return index_.size();
}

std::vector<BoxValue> Box::values() const {
    ensureOpen();
    std::vector<BoxValue> result;
    result.reserve(index_.size());
    for (const IndexEntry& entry : index_.entries()) {
        result.push_back(entry.value);
    }
    return result;
}

std::vector<BoxKey> Box::keys() const {
    ensureOpen();
    std::vector<BoxKey> result;
    result.reserve(index_.size());
    for (const IndexEntry& entry : index_.entries()) {
        result.push_back(entry.key);
    }
    return result;
}

const BoxValue& Box::valueAt(std::size_t position) const {
    ensureOpen();
    if (position >= index_.size()) {
        fail(QStringLiteral("position %1 is outside 0 to %2")
                 .arg(position)
                 .arg(qint64(index_.size()) - 1));
    }
    return index_.at(position).value;
}

const BoxValue* Box::find(const BoxKey& key) const {
    ensureOpen();
    const IndexEntry* entry = index_.find(key);
    return entry ? &entry->value : nullptr;
}

std::optional<BoxValue> Box::get(const BoxKey& key) const {
    const BoxValue* value = find(key);
    return value ? std::optional<BoxValue>(*value) : std::nullopt;
}

const std::vector<IndexEntry>& Box::entries() const {
    ensureOpen();
    return index_.entries();
}

// ---- changes ----

void Box::put(const BoxKey& key, BoxValue value) {
    std::vector<Write> batch;
    batch.push_back({key, std::move(value)});
    writeBatch(batch);
}

std::uint32_t Box::nextKey() {
    if (autoIncrement_ >= std::int64_t(format::kMaxIntegerKey)) {
        fail(QStringLiteral("no integer key is left to hand out"));
    }
    return std::uint32_t(++autoIncrement_);
}

std::uint32_t Box::add(BoxValue value) {
    ensureOpen();
    const std::uint32_t key = nextKey();
    std::vector<Write> batch;
    batch.push_back({key, std::move(value)});
    writeBatch(batch);
    return key;
}

std::uint32_t Box::moveToEnd(const BoxKey& old, BoxValue value) {
    ensureOpen();
    const std::uint32_t key = nextKey();
    std::vector<Write> batch;
    batch.push_back({key, std::move(value)});
    batch.push_back({old, std::nullopt});
    writeBatch(batch);
    return key;
}

std::vector<std::uint32_t> Box::addAll(std::vector<BoxValue> values) {
    ensureOpen();
    if (autoIncrement_ + std::int64_t(values.size()) > std::int64_t(format::kMaxIntegerKey)) {
        fail(QStringLiteral("not enough integer keys are left for %1 values").arg(values.size()));
    }
    std::vector<std::uint32_t> keys;
    keys.reserve(values.size());
    std::vector<Write> batch;
    batch.reserve(values.size());
    for (BoxValue& value : values) {
        keys.push_back(nextKey());
        batch.push_back({keys.back(), std::move(value)});
    }
    writeBatch(batch);
    return keys;
}

void Box::remove(const BoxKey& key) {
    std::vector<Write> batch;
    batch.push_back({key, std::nullopt});
    writeBatch(batch);
}

std::vector<std::uint32_t> Box::writeFrames(BoxFile& file, std::uint64_t at,
                                            std::vector<Write>& batch, std::uint64_t& written) {
    FrameWriter frames(cipher_);
    std::vector<std::uint32_t> lengths;
    lengths.reserve(batch.size());
    auto flush = [&] {
        const std::vector<std::uint8_t>& bytes = frames.bytes();
        if (bytes.empty()) {
            return;
        }
        int error = fault_points::check("write.append", name_);
        if (!error) {
            error = file.writeAt(at + written, bytes);
            written += bytes.size();  // a failed write may have left part of it
        }
        if (error) {
            failIo(QStringLiteral("cannot write to the box file: %1"), error);
        }
        frames.clear();
    };
    for (const Write& write : batch) {
        if (write.value) {
            plaintext_.clear();
            ValueWriter values(plaintext_, *records_);
            try {
                values.writeValue(*write.value);
            } catch (const StoreError& e) {
                fail(QStringLiteral("cannot store the value of key %1: %2")
                         .arg(write.key.toDisplayString(), e.message()));
            }
            lengths.push_back(frames.appendValue(write.key, plaintext_));
        } else if (index_.find(write.key)) {
            lengths.push_back(frames.appendTombstone(write.key));
        } else {
            lengths.push_back(0);  // absent key: no frame
        }
        if (frames.bytes().size() >= format::kWriteChunkSize) {
            flush();
        }
    }
    flush();
    return lengths;
}

void Box::writeBatch(std::vector<Write>& batch) {
    ensureOpen();
    memos_.clear();
    if (tailToCut_) {
        if (int error = file_.truncate(writePosition_)) {
            failIo(QStringLiteral("cannot write to the box file: %1"), error);
        }
        tailToCut_ = false;
    }
    // 1. The frames go to the file at the write position; the index is not touched yet. On
    // failure the file is cut back to where it was, so no part of a batch can be followed by
    // later frames.
    std::uint64_t written = 0;
    std::vector<std::uint32_t> lengths;
    try {
        lengths = writeFrames(file_, writePosition_, batch, written);
    } catch (...) {
        if (written > 0 && file_.truncate(writePosition_) != 0) {
            tailToCut_ = true;
        }
        throw;
    }
    if (written == 0) {
        return;
    }

    // 2. The frames are in the file: apply them to the index.
    std::uint64_t offset = writePosition_;
    for (std::size_t i = 0; i < batch.size(); ++i) {
        Write& write = batch[i];
        if (lengths[i] == 0) {
            continue;
        }
        std::optional<IndexEntry> previous;
        const BoxValue* stored = nullptr;
        if (write.value) {
            if (write.key.isInteger()) {
                autoIncrement_ = std::max<std::int64_t>(autoIncrement_, write.key.integer());
                fileLargestKey_ = std::max<std::int64_t>(fileLargestKey_, write.key.integer());
            }
            previous = index_.put({write.key, std::move(*write.value), offset, lengths[i]});
            stored = &index_.find(write.key)->value;
        } else {
            previous = index_.remove(write.key);
        }
        if (previous) {
            forgetPlacement(previous->value, name_, write.key);
            ++deletedCount_;
        }
        if (stored) {
            // After forgetting: a record stored again under its own key stays placed.
            placeIn(*stored, name_, write.key);
        }
        offset += lengths[i];
    }
    writePosition_ = offset;

    compactIfWorthIt();
}

void Box::compactIfWorthIt() {
    const std::uint64_t live = index_.size();
    if (deletedCount_ > format::kCompactionMinDeleted &&
        (live == 0 || deletedCount_ * format::kCompactionRatioDenominator >
                          live * format::kCompactionRatioNumerator)) {
        compact();
    }
}

std::size_t Box::clear() {
    ensureOpen();
    memos_.clear();
    if (int error = file_.truncate(0)) {
        failIo(QStringLiteral("cannot empty the box file: %1"), error);
    }
    tailToCut_ = false;
    const std::size_t removed = index_.size();
    for (const IndexEntry& entry : index_.entries()) {
        forgetPlacement(entry.value, name_, entry.key);
    }
    index_.clear();
    writePosition_ = 0;
    deletedCount_ = 0;
    autoIncrement_ = -1;
    fileLargestKey_ = -1;
    return removed;
}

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

    // The new contents go to a file of their own, which then takes the box file's name: until
    // that rename the old file is untouched, and after it the new one is complete.
    const QString boxPath = basePath_ + ext(format::kBoxFileExtension);
    const QString newPath = basePath_ + ext(format::kCompactionFileExtension);
    BoxFile out;
    auto giveUp = [&](const QString& why, StoreError::Kind kind) {
        out.close();
        QFile::remove(newPath);
        fail(QStringLiteral("cannot replace the box's contents: %1").arg(why), kind);
    };
    auto giveUpIo = [&](int error) { giveUp(ioErrorText(error), ioErrorKind(error)); };
    // A box that has no file yet gets an empty one first. Opening takes a new-contents file
    // without a box file beside it for a finished compaction whose rename was cut short; a
    // first replacement cut off in the middle of writing must not look like that.
    if (!QFile::exists(boxPath)) {
        BoxFile empty;
        int error = empty.open(boxPath, BoxFile::Mode::ReadWriteCreate);
        empty.close();
        if (!error) {
            error = syncParentDirectory(boxPath);
        }
        if (error) {
            failIo(QStringLiteral("cannot create the box file: %1"), error);
        }
    }
    if (int error = out.open(newPath, BoxFile::Mode::ReadWriteTruncate)) {
        giveUpIo(error);
    }
    std::uint64_t written = 0;
    std::vector<std::uint32_t> lengths;
    try {
        lengths = writeFrames(out, 0, batch, written);
    } catch (const StoreError& e) {
        giveUp(e.message(), e.kind());
    }
    int error = fault_points::check("replace.sync", name_);
    if (!error) {
        error = out.sync();
    }
    if (error) {
        giveUpIo(error);
    }
    bool renamed = false;
    error = replaceBoxFileWith(newPath, renamed);
    if (!renamed) {
        giveUpIo(error);
    }
    if (error) {
        qWarning().noquote() << boxLabel()
                             << "the new contents are in place, but flushing their folder "
                                "failed:"
                             << ioErrorText(error);
    }

    // The new file has the box file's name, and `out` is open on it.
    file_ = std::move(out);
    for (const IndexEntry& entry : index_.entries()) {
        forgetPlacement(entry.value, name_, entry.key);
    }
    index_.clear();
    std::uint64_t offset = 0;
    for (std::size_t i = 0; i < batch.size(); ++i) {
        index_.put({batch[i].key, std::move(*batch[i].value), offset, lengths[i]});
        offset += lengths[i];
    }
    for (IndexEntry& entry : index_.entries()) {
        placeIn(entry.value, name_, entry.key);
    }
    writePosition_ = offset;
    deletedCount_ = 0;
    autoIncrement_ = std::int64_t(batch.size()) - 1;
    fileLargestKey_ = autoIncrement_;
    tailToCut_ = false;
    contentsRead_ = true;
}

int Box::replaceBoxFileWith(const QString& from, bool& renamed) {
    // Windows refuses to rename a file over one that is open, so the box's own handle on its
    // old file is let go first. The lock file, not this handle, keeps other openers out.
    const QString boxPath = basePath_ + ext(format::kBoxFileExtension);
    file_.close();
    int error = fault_points::check("box.rename", name_);
    if (error) {
        renamed = false;
    } else {
        error = durableReplace(from, boxPath, renamed);
    }
    if (!renamed) {
        if (int reopenError = file_.open(boxPath, BoxFile::Mode::ReadWrite)) {
            qWarning().noquote() << boxLabel() << "the old box file cannot be opened again:"
                                 << ioErrorText(reopenError);
        }
    }
    return error;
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

// ---- compaction ----

bool Box::compact() {
    ensureOpen();
    if (deletedCount_ == 0) {
        return true;
    }
    const QString boxPath = basePath_ + ext(format::kBoxFileExtension);
    const QString compactionPath = basePath_ + ext(format::kCompactionFileExtension);

    std::vector<IndexEntry*> order;
    order.reserve(index_.size());
    for (IndexEntry& entry : index_.entries()) {
        order.push_back(&entry);
    }
    std::sort(order.begin(), order.end(),
              [](const IndexEntry* a, const IndexEntry* b) { return a->offset < b->offset; });

    BoxFile out;
    auto giveUp = [&](const QString& why) {
        out.close();
        QFile::remove(compactionPath);
        qWarning().noquote() << boxLabel() << "compaction failed, staying on the old file:" << why;
        return false;
    };
    if (int error = out.open(compactionPath, BoxFile::Mode::ReadWriteTruncate)) {
        return giveUp(ioErrorText(error));
    }

    // Copy the live frames byte for byte, runs of adjacent frames at a time, in chunks.
    std::vector<std::uint8_t> chunk(format::kCompactionChunkSize);
    std::uint64_t written = 0;
    std::size_t i = 0;
    while (i < order.size()) {
        const std::uint64_t runStart = order[i]->offset;
        std::uint64_t runEnd = runStart + order[i]->length;
        for (++i; i < order.size() && order[i]->offset == runEnd; ++i) {
            runEnd += order[i]->length;
        }
        for (std::uint64_t at = runStart; at < runEnd;) {
            const std::size_t want =
                std::size_t(std::min<std::uint64_t>(chunk.size(), runEnd - at));
            std::size_t got = 0;
            int error = file_.readAt(at, std::span(chunk.data(), want), got);
            if (!error && got < want) {
                return giveUp(QStringLiteral("the box file ends before a frame does"));
            }
            if (!error) {
                error = out.writeAt(written, std::span(chunk.data(), want));
            }
            if (!error) {
                error = fault_points::check("compaction.copy", name_);
            }
            if (error) {
                return giveUp(ioErrorText(error));
            }
            at += want;
            written += want;
        }
    }

    int error = fault_points::check("compaction.sync", name_);
    if (!error) {
        error = out.sync();
    }
    if (!error) {
        error = fault_points::check("compaction.replace", name_);
    }
    if (error) {
        return giveUp(ioErrorText(error));
    }
    bool renamed = false;
    error = replaceBoxFileWith(compactionPath, renamed);
    if (!renamed) {
        return giveUp(ioErrorText(error));
    }
    if (error) {
        qWarning().noquote() << boxLabel()
                             << "the compacted file is in place, but flushing its folder "
                                "failed:"
                             << ioErrorText(error);
    }
    fault_points::check("compaction.replaced", name_);

    // The compacted file now has the box file's name, and `out` is open on it.
    file_ = std::move(out);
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

// ---- record placement ----

void RecordPlacement::place(BoxRecord& r, const QString& box, const BoxKey& key) {
    r.placeIn(box, key);
}
void RecordPlacement::leave(BoxRecord& r, const QString& box, const BoxKey& key) {
    r.leave(box, key);
}

namespace {

void placeIn(const BoxValue& value, const QString& box, const BoxKey& key) {
    if (const auto* record = value.get<std::shared_ptr<BoxRecord>>()) {
        RecordPlacement::place(**record, box, key);
    }
}

void forgetPlacement(const BoxValue& value, const QString& box, const BoxKey& key) {
    if (const auto* record = value.get<std::shared_ptr<BoxRecord>>()) {
        RecordPlacement::leave(**record, box, key);
    }
}

}  // namespace

}  // namespace box_store
