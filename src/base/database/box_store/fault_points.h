#pragma once

#include <QString>
#include <functional>
#include <string_view>

namespace box_store::fault_points {

// A seam for tests: the engine calls check() at named points of its file work (reading a box
// file, appending a batch, each step of a compaction). A hook that returns a system error
// code makes that step fail as if the system had failed it; a hook may also copy files to
// capture what a crash at that point would leave. Without a hook, check() returns 0.
//
// Points: "open.read", "write.append", "compaction.copy", "compaction.sync",
// "compaction.replace", "compaction.replaced", "replace.sync", "box.rename" (a new file taking
// the box file's place, after the box let go of its old file).
using Hook = std::function<int(std::string_view point, const QString& boxName)>;

void setHook(Hook hook);
int check(std::string_view point, const QString& boxName);

}  // namespace box_store::fault_points
