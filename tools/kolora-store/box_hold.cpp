/*
 * Holds a box's lock file for the life of an object and turns a failed attempt into a ToolError
 * with a matching exit code. The static check takes the same lock for a moment to see whether it
 * is free.
 */
#include "box_hold.h"

#include "database/box_store/box_file.h"
#include "database/box_store/format.h"
#include "exit_codes.h"
#include "tool_error.h"

namespace {
QString lockPath(const QString& home, const QString& boxName) {
    return home + QLatin1Char('/') + boxName + QLatin1String(box_store::format::kLockFileExtension);
}
}  // namespace

BoxHold::BoxHold(const QString& home, const QString& boxName) {
    switch (lock_.acquire(lockPath(home, boxName))) {
        case box_store::FileLock::Result::Acquired:
            return;
        case box_store::FileLock::Result::HeldElsewhere:
            throw ToolError(ExitCode::kBoxInUse, inUseMessage(boxName));
        case box_store::FileLock::Result::Failed:
            break;
    }
    // Reached only for Failed, as the other results return or throw above.
    throw ToolError(
        ExitCode::kFailure,
        QStringLiteral("box \"%1\": cannot lock it: %2").arg(boxName, lock_.failure().text()));
}

BoxHold::~BoxHold() {
    lock_.release(true);
}

bool BoxHold::isHeldElsewhere(const QString& home, const QString& boxName) {
    box_store::FileLock probe;
    // A lock that fails for another reason counts as not held. The answer can be outdated as soon
    // as the probe lets go.
    const bool held =
        probe.acquire(lockPath(home, boxName)) == box_store::FileLock::Result::HeldElsewhere;
    probe.release(true);
    return held;
}

QString BoxHold::inUseMessage(const QString& boxName) {
    return QStringLiteral(
               "box \"%1\" is in use: another process (Kolora itself?) has it open; close it "
               "and try again")
        .arg(boxName);
}
