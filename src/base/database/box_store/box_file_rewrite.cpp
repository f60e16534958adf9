#include "database/box_store/box_file_rewrite.h"

#include <QDebug>
#include <QFile>

#include "core/store_error.h"
#include "database/box_store/durable_replace.h"
#include "database/box_store/fault_points.h"
#include "database/box_store/format.h"

namespace box_store {

namespace {
[[noreturn]] void failIo(int error) {
    throw StoreError(ioErrorText(error), ioErrorKind(error));
}
}  // namespace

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
    if (int error = out_.open(newPath_, BoxFile::Mode::ReadWriteTruncate)) {
        failIo(error);
    }
}

void BoxFileRewrite::failAt(FaultPoint point) {
    if (int error = fault_points::check(point, boxName_)) {
        failIo(error);
    }
}

void BoxFileRewrite::replaceBoxFile(BoxFile& boxFile, FaultPoint syncPoint,
                                    std::optional<FaultPoint> renamePoint) {
    failAt(syncPoint);
    if (int error = out_.sync()) {
        failIo(error);
    }
    if (renamePoint) {
        failAt(*renamePoint);
    }

    boxFile.close();
    bool renamed = false;
    int error = fault_points::check(FaultPoint::boxRename, boxName_);
    if (!error) {
        error = durableReplace(newPath_, boxPath_, renamed);
    }
    if (!renamed) {
        if (int reopenError = boxFile.open(boxPath_, BoxFile::Mode::ReadWrite)) {
            qWarning().noquote() << QStringLiteral("box %1:").arg(boxName_)
                                 << "the old box file cannot be opened again:"
                                 << ioErrorText(reopenError);
        }
        failIo(error);
    }
    if (error) {
        qWarning().noquote() << QStringLiteral("box %1:").arg(boxName_)
                             << "the new file is in place, but flushing its folder failed:"
                             << ioErrorText(error);
    }
    replaced_ = true;
    boxFile = std::move(out_);
}

}  // namespace box_store
