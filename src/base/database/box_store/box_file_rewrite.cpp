/*
 * Replaces a box file by a complete new one through a rename. The caller runs begin, writes
 * through file() and ends with replaceBoxFile; if that is not reached or throws, the destructor
 * removes the new file.
 */
#include "database/box_store/box_file_rewrite.h"

#include <QFile>

#include "core/store_error.h"
#include "database/box_store/box_log.h"
#include "database/box_store/durable_replace.h"
#include "database/box_store/fault_points.h"
#include "database/box_store/format.h"

namespace box_store {

BoxFileRewrite::BoxFileRewrite(const QString& basePath, const QString& boxName)
    : boxPath_(basePath + QLatin1String(format::kBoxFileExtension)),
      newPath_(basePath + QLatin1String(format::kCompactionFileExtension)),
      boxName_(boxName) {}

BoxFileRewrite::~BoxFileRewrite() {
    if (!replaced_) {
        out_.close();
        QFile::remove(newPath_);
    }
}

void BoxFileRewrite::begin() {
    if (const IoStatus status = out_.open(newPath_, BoxFile::Mode::ReadWriteTruncate);
        status.failed()) {
        throw status.error();
    }
}

void BoxFileRewrite::failAt(FaultPoint point) {
    if (const IoStatus status = fault_points::check(point, boxName_); status.failed()) {
        throw status.error();
    }
}

void BoxFileRewrite::replaceBoxFile(BoxFile& boxFile, FaultPoint syncPoint,
                                    std::optional<FaultPoint> renamePoint) {
    failAt(syncPoint);
    // The data must reach the device before the rename, or a crash could leave the box's name on a
    // file with missing contents.
    if (const IoStatus status = out_.sync(); status.failed()) {
        throw status.error();
    }
    if (renamePoint) {
        failAt(*renamePoint);
    }

    boxFile.close();
    // Starting with renamed false sends a fault reported here down the same path as a rename that
    // did not happen.
    ReplaceOutcome outcome{false, fault_points::check(FaultPoint::boxRename, boxName_)};
    if (outcome.status.ok()) {
        outcome = durableReplace(newPath_, boxPath_);
    }
    if (!outcome.renamed) {
        // A failed reopening is only logged, so the caller still gets the error that stopped the
        // rename.
        if (const IoStatus reopened = boxFile.open(boxPath_, BoxFile::Mode::ReadWrite);
            reopened.failed()) {
            qCWarning(lcBoxStore).noquote()
                << QStringLiteral("box %1:").arg(boxName_)
                << "the old box file cannot be opened again:" << reopened.text();
        }
        throw outcome.status.error();
    }
    // The new file already carries the box's name, so throwing here would wrongly tell the caller
    // that the old one is still in use.
    if (outcome.status.failed()) {
        qCWarning(lcBoxStore).noquote()
            << QStringLiteral("box %1:").arg(boxName_)
            << "the new file is in place, but flushing its folder failed:" << outcome.status.text();
    }
    replaced_ = true;
    boxFile = std::move(out_);
}

}  // namespace box_store
