#include "database/box_store/box_file_reading.h"

#include <QFileInfo>

#include "core/store_error.h"
#include "database/box_store/box_cipher.h"
#include "database/box_store/box_file.h"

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
    return "?";
}

BoxFileContents readBoxFile(const BoxFile& file, std::uint64_t size, BoxCipher& cipher,
                            const RecordRegistry& records, LoadedValues values,
                            const QString& label) {
    BoxFileContents contents;
    BoxFileReport& report = contents.report;
    report.fileSize = size;
    const LoadResult loaded = loadFrames(file, size, cipher, records, contents.index, values);
    report.stop = loaded.stop;
    if (loaded.stop == FrameStop::undecodable) {
        report.status = BoxFileReport::Status::Undecodable;
        report.error = QString::fromStdString(loaded.problem);
        contents.index.clear();
        return contents;
    }
    if (loaded.stop == FrameStop::readFailed) {
        throw StoreError(
            label,
            QStringLiteral("cannot read the box file: %1").arg(ioErrorText(loaded.readError)),
            ioErrorKind(loaded.readError));
    }
    report.fileSize = loaded.fileSize;
    report.goodFrames = loaded.goodFrames;
    report.liveKeys = contents.index.size();
    report.deletedCount = loaded.deletedCount;
    report.autoIncrement = loaded.autoIncrement;
    if (!loaded.reachedEnd()) {
        report.status = loaded.goodFrames == 0 ? BoxFileReport::Status::Unreadable
                                               : BoxFileReport::Status::DamagedTail;
        report.damageOffset = loaded.goodEnd;
    }
    return contents;
}

BoxFileContents readBoxFile(const QString& path, const BoxCipherKey& key,
                            const RecordRegistry& records, LoadedValues values) {
    const QString name = QFileInfo(path).fileName();
    BoxFile file;
    if (int error = file.open(path, BoxFile::Mode::ReadOnly)) {
        throw StoreError(name, QStringLiteral("cannot open: %1").arg(ioErrorText(error)),
                         ioErrorKind(error));
    }
    std::uint64_t size = 0;
    if (int error = file.size(size)) {
        throw StoreError(name, QStringLiteral("cannot read: %1").arg(ioErrorText(error)),
                         ioErrorKind(error));
    }
    BoxCipher cipher(key);
    return readBoxFile(file, size, cipher, records, values, name);
}

BoxFileReport checkBoxFile(const QString& path, const BoxCipherKey& key,
                           const RecordRegistry& records) {
    return readBoxFile(path, key, records, LoadedValues::dropped).report;
}

}  // namespace box_store
