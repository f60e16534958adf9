/*
 * Carries out the box commands and turns what they find into exit codes. listBoxes, checkBox and
 * dumpBox read box files and translate the report's status with exitCodeOf, while compactBox and
 * importRecords change a box through the store. The small helpers refuse a missing home, a missing
 * box or a box held by another process by throwing ToolError, which main prints. Commands use the
 * process-wide store, so Boxes::setUp has to run before them.
 */
#include "store_commands.h"

#include <QDir>
#include <algorithm>
#include <vector>

#include "box_hold.h"
#include "box_snapshot.h"
#include "database/box_store/box_file_reading.h"
#include "database/box_store/box_store.h"
#include "database/box_store_instance.h"
#include "exit_codes.h"
#include "model/json/json_value.h"
#include "record_kinds.h"
#include "tool_error.h"
#include "value_json.h"

using namespace box_store;

namespace {

// Unreadable and Undecodable share one code; the printed status and messages tell them apart. The
// return after the switch serves a value outside the listed ones.
int exitCodeOf(BoxFileReport::Status status) {
    switch (status) {
        case BoxFileReport::Status::Clean:
            return ExitCode::kOk;
        case BoxFileReport::Status::DamagedTail:
            return ExitCode::kDamagedTail;
        case BoxFileReport::Status::Unreadable:
        case BoxFileReport::Status::Undecodable:
            return ExitCode::kUndecodable;
    }
    return ExitCode::kFailure;
}

void requireHome(const StoreContext& context) {
    if (!QDir(context.home).exists()) {
        throw ToolError(ExitCode::kFailure, QStringLiteral("no store home %1").arg(context.home));
    }
}

// The path of an existing box's contents; throws ToolError when the box has no file.
QString requireBox(const StoreContext& context, const QString& boxName) {
    requireHome(context);
    const QString path = boxContentPath(context.home, boxName);
    if (path.isEmpty()) {
        throw ToolError(ExitCode::kFailure,
                        QStringLiteral("no box \"%1\" in %2").arg(boxName, context.home));
    }
    return path;
}

void refuseIfInUse(const StoreContext& context, const QString& boxName) {
    if (BoxHold::isHeldElsewhere(context.home, boxName)) {
        throw ToolError(ExitCode::kBoxInUse, BoxHold::inUseMessage(boxName));
    }
}

// Integer keys stay JSON numbers, so that key 7 and key "7" can be told apart in a dump.
JsonValue keyJson(const BoxKey& key) {
    return key.isInteger() ? JsonValue(static_cast<qint64>(key.integer()))
                           : JsonValue(key.string());
}

}  // namespace

int listBoxes(const StoreContext& context, QTextStream& out) {
    requireHome(context);
    BoxStore& store = Boxes::store();
    int worst = ExitCode::kOk;
    for (const QString& name : store.boxNames()) {
        const BoxFileReport r = checkBoxFile(store.boxFilePath(name), context.key, store.records());
        out << name << '\t' << r.liveKeys << " keys\t" << r.fileSize << " bytes\t"
            << statusName(r.status) << '\n';
        // Taking the maximum works because the codes rise with severity: 0 clean, 1 damaged tail,
        // 2 undecodable. Boxes that give 0, 1 and 0 make the command return 1. A new status code
        // has to keep this order.
        worst = std::max(worst, exitCodeOf(r.status));
    }
    return worst;
}

int checkBox(const StoreContext& context, const QString& boxName, QTextStream& out) {
    const QString path = requireBox(context, boxName);
    // Taken after requireBox, so a missing box is reported as such first. The hold is a local and
    // lasts until the function returns, which covers both the reading and the printing.
    const BoxHold hold(context.home, boxName);
    // Only the report is printed here, so the snapshot is asked to drop the loaded values. dumpBox
    // needs them and leaves that argument out.
    const BoxFileReport r =
        readBoxSnapshot(path, context.key, Boxes::store().records(), LoadedValues::dropped).report;
    out << "box:            " << boxName << '\n'
        << "file:           " << path << '\n'
        << "status:         " << statusName(r.status) << '\n'
        << "stop reason:    " << frameStopName(r.stop) << '\n'
        << "file size:      " << r.fileSize << '\n'
        << "good frames:    " << r.goodFrames << '\n'
        << "live keys:      " << r.liveKeys << '\n'
        << "deleted count:  " << r.deletedCount << '\n'
        << "auto-increment: " << r.autoIncrement << '\n';
    if (r.status == BoxFileReport::Status::DamagedTail ||
        r.status == BoxFileReport::Status::Unreadable) {
        out << "damage from:    " << r.damageOffset << '\n';
    }
    if (!r.error.isEmpty()) {
        out << "error:          " << r.error << '\n';
    }
    return exitCodeOf(r.status);
}

int dumpBox(const StoreContext& context, const QString& boxName, QTextStream& out,
            QTextStream& err) {
    const QString path = requireBox(context, boxName);
    const BoxHold hold(context.home, boxName);
    const RecordRegistry& records = Boxes::store().records();
    const BoxSnapshot snapshot = readBoxSnapshot(path, context.key, records);
    const BoxFileReport& r = snapshot.report;
    switch (r.status) {
        case BoxFileReport::Status::Clean:
            break;
        case BoxFileReport::Status::DamagedTail:
            // Goes to err so that out carries nothing but JSON lines. The dump then continues with
            // the keys that were read, and the function still returns the damaged tail code.
            err << "kolora-store: box \"" << boxName << "\": damaged tail from byte "
                << r.damageOffset << "; the keys before it follow\n";
            break;
        case BoxFileReport::Status::Unreadable:
            err << "kolora-store: box \"" << boxName
                << "\": not even the first frame is readable (another cipher key?)\n";
            return exitCodeOf(r.status);
        case BoxFileReport::Status::Undecodable:
            err << "kolora-store: box \"" << boxName << "\": " << r.error << '\n';
            return exitCodeOf(r.status);
    }
    // Only a clean box or one with a damaged tail gets this far; the other two statuses have
    // returned above without writing to out.
    for (const IndexEntry& entry : snapshot.index.entries()) {
        const JsonObject line{
            {QStringLiteral("key"), keyJson(entry.key)},
            {QStringLiteral("type"), valueTypeName(entry.value, records)},
            {QStringLiteral("value"), valueJson(entry.value, records)},
        };
        out << line.serialize() << '\n';
    }
    return exitCodeOf(r.status);
}

int compactBox(const StoreContext& context, const QString& boxName, QTextStream& out) {
    requireBox(context, boxName);
    refuseIfInUse(context, boxName);
    auto box = Boxes::store().open(boxName, context.key);
    // Read before compacting, since the same call afterwards gives the new size for the "before ->
    // after" line.
    const std::uint64_t before = box->fileSize();
    const bool done = box->compact();
    out << box->name() << ": " << before << " -> " << box->fileSize() << " bytes\n";
    // Closed before the result is tested, so a failed compaction does not leave the box open when
    // the error is thrown.
    box->close();
    if (!done) {
        throw ToolError(
            ExitCode::kFailure,
            QStringLiteral("box \"%1\": the compaction failed; the box is unchanged").arg(boxName));
    }
    return ExitCode::kOk;
}

int importRecords(const StoreContext& context, const QString& boxName, const RecordKind& kind,
                  QIODevice& in, QTextStream& out) {
    // There is no requireBox here, unlike in compactBox: a box that has no file yet is not refused
    // at this point.
    refuseIfInUse(context, boxName);
    std::vector<InputLine> lines;
    int number = 0;
    QByteArray input = in.readAll();
    if (input.startsWith("\xEF\xBB\xBF")) {
        input.remove(0, 3);  // a byte order mark, as some Windows editors write
    }
    for (const QByteArray& text : input.split('\n')) {
        ++number;
        // Also drops the empty piece that split leaves after a final line break, and lines that
        // hold only a carriage return.
        if (!text.trimmed().isEmpty()) {
            lines.push_back(InputLine{number, text});
        }
    }
    const qsizetype stored = kind.importLines(boxName, lines);
    out << "stored " << stored << ' ' << kind.name << " records in box " << boxName << '\n';
    return ExitCode::kOk;
}
