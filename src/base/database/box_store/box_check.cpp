/*
 * Walks a box file once from start to end and sums up its condition in a BoxFileReport. The file
 * is opened and measured first, loadFrames then does the walk, and the report is filled from its
 * LoadResult. Failing to open or read throws StoreError, while damage and undecodable values come
 * back as a status, so a caller has to handle both.
 */
#include "database/box_store/box_check.h"

#include <QFileInfo>

#include "core/store_error.h"
#include "database/box_store/box_file.h"
#include "database/box_store/frame_loader.h"
#include "database/box_store/value_decode_error.h"

namespace box_store {

const char* statusName(BoxFileReport::Status status) {
    switch (status) {
        case BoxFileReport::Status::Clean:
            return "clean";
        case BoxFileReport::Status::DamagedTail:
            return "damaged tail";
        case BoxFileReport::Status::Unreadable:
            return "unreadable";
        case BoxFileReport::Status::Undecodable:
            return "undecodable";
    }
    // Reached only by a value that is none of the enumerators.
    return "?";
}

BoxFileReport checkBoxFile(const QString& path, const BoxCipherKey& key,
                           const RecordRegistry& records) {
    const QString name = QFileInfo(path).fileName();
    BoxFile file;
    if (int error = file.open(path, BoxFile::Mode::ReadOnly)) {
        throw StoreError(name, QStringLiteral("cannot open: %1").arg(ioErrorText(error)));
    }
    BoxFileReport report;
    if (int error = file.size(report.fileSize)) {
        throw StoreError(name, QStringLiteral("cannot read: %1").arg(ioErrorText(error)));
    }
    // Every frame is checked, decrypted and decoded as it is read, and its value dropped:
    // the memory needed does not grow with the values.
    BoxCipher cipher(key);
    BoxIndex index;
    LoadResult loaded;
    try {
        loaded = loadFrames(file, report.fileSize, cipher, records, index, LoadedValues::dropped);
    } catch (const ValueDecodeError& e) {
        // The exception left loaded unassigned, so this report carries only the size, status and
        // error; the counts stay 0 and autoIncrement stays -1.
        report.status = BoxFileReport::Status::Undecodable;
        report.error = QString::fromStdString(e.what());
        return report;
    }
    // Must come before the status is derived: a failed read says nothing about the bytes and must
    // not be reported as damage.
    if (loaded.readError != 0) {
        throw StoreError(name,
                         QStringLiteral("cannot read: %1").arg(ioErrorText(loaded.readError)));
    }
    report.fileSize = loaded.fileSize;
    report.goodFrames = loaded.goodFrames;
    report.liveKeys = index.size();
    report.deletedCount = loaded.deletedCount;
    report.autoIncrement = loaded.autoIncrement;
    if (!loaded.reachedEnd) {
        // Clean is the default and stands when the end was reached. Ten good frames ending at
        // offset 4096 give DamagedTail with damageOffset 4096; no good frame gives Unreadable.
        report.status = loaded.goodFrames == 0 ? BoxFileReport::Status::Unreadable
                                               : BoxFileReport::Status::DamagedTail;
        report.damageOffset = loaded.goodEnd;
    }
    return report;
}

}  // namespace box_store
