#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string_view>

#include "database/box_store/io_status.h"

namespace box_store {

// The points of the store's file work where a test may make a step fail, or capture what a
// crash there would leave.
enum class FaultPoint {
    openRead,            // "open.read": an opening about to read the box file
    writeAppend,         // "write.append": a piece of a batch about to be written
    compactionCopy,      // "compaction.copy": a chunk of the live frames copied
    compactionSync,      // "compaction.sync": the compacted file about to be flushed
    compactionReplace,   // "compaction.replace": flushed, about to take the box file's place
    compactionReplaced,  // "compaction.replaced": in the box file's place (cannot fail)
    replaceSync,         // "replace.sync": replaceAll's new file about to be flushed
    boxRename,           // "box.rename": a new file about to take the box file's place, after
                         // the box let go of its old file
    // A download's steps over several boxes (CategoryDownloadCommit); they cannot fail.
    downloadIntentWritten,       // "download.intent_written"
    downloadWordsReplaced,       // "download.words_replaced"
    downloadSuggestionsDropped,  // "download.suggestions_dropped"
    downloadCategoryStored,      // "download.category_stored"
};

namespace fault_points {

// A seam for tests: the store calls check() at each FaultPoint. A hook that returns a system
// error code makes that step fail as if the system had failed it (check() answers it as an
// IoStatus); a hook may also copy files to capture what a crash at that point would leave.
// Without a hook, or when it returns 0, check() answers success.
using Hook = std::function<int(FaultPoint point, const QString& boxName)>;

void setHook(Hook hook);
IoStatus check(FaultPoint point, const QString& boxName);

// The point's name, as above ("open.read"), and the point of a name, for a point given on a
// command line.
std::string_view name(FaultPoint point);
std::optional<FaultPoint> fromName(std::string_view name);

}  // namespace fault_points

}  // namespace box_store
