/*
 * Picks the file that holds a box's contents and reads it, reporting storage errors as the tool's
 * own.
 */
#include "box_snapshot.h"

#include <QFileInfo>

#include "core/store_error.h"
#include "database/box_store/format.h"
#include "exit_codes.h"
#include "tool_error.h"

using namespace box_store;

QString boxContentPath(const QString& home, const QString& boxName) {
    const QString base = home + QLatin1Char('/') + boxName;
    // The order matters: when both files exist, the box file wins over the compaction output.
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
    try {
        // Only StoreError is translated, keeping its message; other exceptions pass through.
        return readBoxFile(path, key, records, values);
    } catch (const StoreError& e) {
        throw ToolError(ExitCode::kUndecodable, e.message());
    }
}
