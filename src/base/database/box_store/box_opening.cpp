#include <QDateTime>
#include <QFile>
#include <algorithm>

#include "core/store_error.h"
#include "database/box_store/box.h"
#include "database/box_store/box_file_reading.h"
#include "database/box_store/box_log.h"
#include "database/box_store/box_record.h"
#include "database/box_store/durable_replace.h"
#include "database/box_store/fault_points.h"
#include "database/box_store/format.h"
#include "database/box_store/record_placement.h"

// Opening a box: its lock, what an interrupted rewrite left, the read of its file and what is
// done about damage found there, and the warm copy a closed box leaves for its next opening.

namespace box_store {

std::shared_ptr<Box> Box::open(const QString& name, const QString& home, const BoxCipherKey& key,
                               const RecordRegistry& records, std::function<void()> onClose,
                               WarmBoxes* warm, Contents contents) {
    const QString basePath = home + QLatin1Char('/') + name;
    std::shared_ptr<Box> box(new Box(name, basePath, key, records));
    box->warm_ = warm;

    // The lock comes first: nothing of the box's files is touched while another process may
    // be writing them.
    switch (box->lock_.acquire(basePath + QLatin1String(format::kLockFileExtension))) {
        case FileLock::Result::Acquired:
            break;
        case FileLock::Result::HeldElsewhere:
            box->fail(QStringLiteral("the box is locked: another process (or another box store "
                                     "in this process) has it open"),
                      StoreError::Kind::locked);
        case FileLock::Result::Failed:
            box->failIo(QStringLiteral("cannot create or lock the lock file: %1"),
                        box->lock_.failure());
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
    const QString boxPath = basePath_ + QLatin1String(format::kBoxFileExtension);
    const QString compactionPath = basePath_ + QLatin1String(format::kCompactionFileExtension);
    if (QFile::exists(boxPath)) {
        // A compaction that never finished.
        if (QFile::exists(compactionPath) && !QFile::remove(compactionPath)) {
            qCWarning(lcBoxStore).noquote()
                << boxLabel() << "cannot delete the unfinished compaction" << compactionPath;
        }
    } else if (QFile::exists(compactionPath)) {
        // A compaction that replaced the old box file but was cut off before the new one
        // took its name.
        const ReplaceOutcome restored = durableReplace(compactionPath, boxPath);
        if (!restored.renamed) {
            failIo(QStringLiteral("cannot restore the compacted box file: %1"), restored.status);
        }
        qCInfo(lcBoxStore).noquote() << boxLabel() << "restored the box file from its compaction";
    }
    if (const IoStatus status = file_.open(boxPath, BoxFile::Mode::ReadWriteCreate);
        status.failed()) {
        failIo(QStringLiteral("cannot open the box file: %1"), status);
    }

    FileStamp stamp;
    if (const IoStatus status = file_.stamp(stamp); status.failed()) {
        failIo(QStringLiteral("cannot read the box file's size: %1"), status);
    }
    if (const IoStatus status = fault_points::check(FaultPoint::openRead, name_); status.failed()) {
        failIo(QStringLiteral("cannot read the box file: %1"), status);
    }
    if (takeWarm(stamp)) {
        return;
    }

    BoxFileContents contents =
        readBoxFile(file_, stamp.size, cipher_, *records_, LoadedValues::kept, name_, &placeName_);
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
        moveAsideUnreadableFile(report);
    } else if (report.status == BoxFileReport::Status::DamagedTail) {
        cutDamagedTail(report);
    }
}

IoStatus Box::readTail(std::uint64_t size, std::vector<std::uint8_t>& tail) const {
    const std::size_t n = std::size_t(std::min<std::uint64_t>(size, WarmBox::kTailSize));
    tail.resize(n);
    std::size_t got = 0;
    const IoStatus status = file_.readAt(size - n, tail, got);
    tail.resize(got);
    return status;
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
    if (const IoStatus status = readTail(stamp.size, tail); status.failed()) {
        failIo(QStringLiteral("cannot read the box file: %1"), status);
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
    if (file_.stamp(warm->stamp).failed() || warm->stamp.size != writePosition_ ||
        readTail(writePosition_, warm->tail).failed() ||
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

void Box::cutDamagedTail(const BoxFileReport& report) {
    qCWarning(lcBoxStore).noquote() << boxLabel()
                                    << QStringLiteral("cutting %1 damaged bytes at offset %2 (%3)")
                                           .arg(report.fileSize - report.damageOffset)
                                           .arg(report.damageOffset)
                                           .arg(QLatin1String(frameStopName(report.stop)));
    if (file_.truncate(report.damageOffset).failed() || file_.sync().failed()) {
        tailToCut_ = true;  // tried again before the next write
    }
}

void Box::moveAsideUnreadableFile(const BoxFileReport& report) {
    // Not one frame of the file can be read: it was most likely written under another cipher
    // key. Appending to it would make the new frames unreadable too, so it is kept aside under
    // a name that says what it is, and the box starts a fresh file.
    const QString boxPath = basePath_ + QLatin1String(format::kBoxFileExtension);
    const QString stamp =
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddThhmmss"));
    QString aside = boxPath + QLatin1String(format::kUnreadableSuffix) + stamp;
    for (int n = 2; QFile::exists(aside); ++n) {
        aside = boxPath + QLatin1String(format::kUnreadableSuffix) + stamp + QLatin1Char('-') +
                QString::number(n);
    }
    file_.close();
    const ReplaceOutcome moved = durableReplace(boxPath, aside);
    if (!moved.renamed) {
        fail(QStringLiteral("no frame of the box file can be read, and it cannot be moved "
                            "aside: %1")
                 .arg(moved.status.text()),
             StoreError::Kind::unreadable);
    }
    qCWarning(lcBoxStore).noquote()
        << boxLabel()
        << QStringLiteral(
               "no frame of the %1 byte box file can be read (%2 at offset 0; another "
               "cipher key?); kept it as %3 and started an empty box")
               .arg(report.fileSize)
               .arg(QLatin1String(frameStopName(report.stop)), aside);
    if (const IoStatus status = file_.open(boxPath, BoxFile::Mode::ReadWriteCreate);
        status.failed()) {
        failIo(QStringLiteral("cannot create the box file: %1"), status);
    }
    writePosition_ = 0;
}

}  // namespace box_store
