/*
 * Reads a box file from start to end and turns the frame loader's result into a report and an
 * index of live keys. The overload taking a path opens the file, asks its size and makes a cipher,
 * then hands over to the one working on an open file; checkBoxFile goes the same way and keeps
 * only the report.
 */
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
    // Reached only by a value that is none of the enumerators.
    return "?";
}

BoxFileContents readBoxFile(const BoxFile& file, std::uint64_t size, BoxCipher& cipher,
                            const RecordRegistry& records, LoadedValues values,
                            const QString& label, const QString* recordsIn) {
    BoxFileContents contents;
    if (recordsIn) {
        contents.index.placeRecordsIn(*recordsIn);
    }
    BoxFileReport& report = contents.report;
    // Set before loading so that the report on an undecodable file has a size too; otherwise the
    // loader's own figure replaces it below.
    report.fileSize = size;
    const LoadResult loaded = loadFrames(file, size, cipher, records, contents.index, values);
    report.stop = loaded.stop;
    if (loaded.stop == FrameStop::undecodable) {
        report.status = BoxFileReport::Status::Undecodable;
        report.error = QString::fromStdString(loaded.problem);
        // Entries loaded before the bad frame are dropped, so no caller gets half a box. The
        // counts in the report keep their defaults, and damageOffset stays 0.
        contents.index.clear();
        return contents;
    }
    if (loaded.stop == FrameStop::readFailed) {
        throw loaded.readError.error(label, QStringLiteral("cannot read the box file: %1"));
    }
    report.fileSize = loaded.fileSize;
    report.goodFrames = loaded.goodFrames;
    report.liveKeys = contents.index.size();
    report.deletedCount = loaded.deletedCount;
    report.autoIncrement = loaded.autoIncrement;
    if (!loaded.reachedEnd()) {
        // Three good frames ending at offset 500 give DamagedTail with damageOffset 500; without a
        // single good frame the file is Unreadable.
        report.status = loaded.goodFrames == 0 ? BoxFileReport::Status::Unreadable
                                               : BoxFileReport::Status::DamagedTail;
        report.damageOffset = loaded.goodEnd;
    }
    return contents;
}

BoxFileContents readBoxFile(const QString& path, const BoxCipherKey& key,
                            const RecordRegistry& records, LoadedValues values) {
    // Only the file name goes into error messages, not the directory.
    const QString name = QFileInfo(path).fileName();
    BoxFile file;
    if (const IoStatus status = file.open(path, BoxFile::Mode::ReadOnly); status.failed()) {
        throw status.error(name, QStringLiteral("cannot open: %1"));
    }
    std::uint64_t size = 0;
    if (const IoStatus status = file.size(size); status.failed()) {
        throw status.error(name, QStringLiteral("cannot read: %1"));
    }
    BoxCipher cipher(key);
    // No recordsIn is passed, so records read this way are not told a box. The local BoxFile
    // closes its handle on return and on a throw alike.
    return readBoxFile(file, size, cipher, records, values, name);
}

BoxFileReport checkBoxFile(const QString& path, const BoxCipherKey& key,
                           const RecordRegistry& records) {
    // An undecodable frame comes back as a status here, while a file that cannot be opened or read
    // still throws.
    return readBoxFile(path, key, records, LoadedValues::dropped).report;
}

}  // namespace box_store
