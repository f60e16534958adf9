#include "box_snapshot.h"

#include <QFileInfo>
#include <vector>

#include "database/box_store/box_cipher.h"
#include "database/box_store/box_file.h"
#include "database/box_store/format.h"
#include "database/box_store/frame_loader.h"
#include "database/box_store/value_decode_error.h"
#include "exit_codes.h"
#include "tool_error.h"

using namespace box_store;

QString boxContentPath(const QString& home, const QString& boxName) {
    const QString base = home + QLatin1Char('/') + boxName;
    for (const char* extension : {format::kBoxFileExtension, format::kCompactionFileExtension}) {
        const QString path = base + QLatin1String(extension);
        if (QFileInfo(path).isFile()) {
            return path;
        }
    }
    return {};
}

BoxSnapshot readBoxSnapshot(const QString& path, const BoxCipherKey& key,
                            const RecordRegistry& records, LoadedValues values) {
    auto unreadable = [&path](int error) {
        return ToolError(ExitCode::kUndecodable,
                         QStringLiteral("cannot read %1: %2").arg(path, ioErrorText(error)));
    };
    BoxFile file;
    if (int error = file.open(path, BoxFile::Mode::ReadOnly)) {
        throw unreadable(error);
    }
    std::uint64_t size = 0;
    if (int error = file.size(size)) {
        throw unreadable(error);
    }
    BoxSnapshot snapshot;
    BoxFileReport& report = snapshot.report;
    BoxCipher cipher(key);
    LoadResult loaded;
    try {
        loaded = loadFrames(file, size, cipher, records, snapshot.index, values);
    } catch (const ValueDecodeError& e) {
        report.fileSize = size;
        report.status = BoxFileReport::Status::Undecodable;
        report.error = QString::fromStdString(e.what());
        snapshot.index.clear();
        return snapshot;
    }
    if (loaded.readError != 0) {
        throw unreadable(loaded.readError);
    }
    report.fileSize = loaded.fileSize;
    report.goodFrames = loaded.goodFrames;
    report.liveKeys = snapshot.index.size();
    report.deletedCount = loaded.deletedCount;
    report.autoIncrement = loaded.autoIncrement;
    if (!loaded.reachedEnd) {
        report.status = loaded.goodFrames == 0 ? BoxFileReport::Status::Unreadable
                                               : BoxFileReport::Status::DamagedTail;
        report.damageOffset = loaded.goodEnd;
    }
    return snapshot;
}
