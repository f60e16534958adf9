#pragma once

#include <QString>

#include "database/box_store/file_lock.h"

// The lock of a box, taken by kolora-store for a command that reads the box file directly, so
// that no other process writes the file meanwhile (and the program cannot open the box while
// the command runs). Released, and its lock file deleted, when the object ends.
class BoxHold {
  public:
    // Throws ToolError (ExitCode::kBoxInUse) when another process has the box open, or
    // (ExitCode::kFailure) when the lock file cannot be made.
    BoxHold(const QString& home, const QString& boxName);
    ~BoxHold();
    BoxHold(const BoxHold&) = delete;
    BoxHold& operator=(const BoxHold&) = delete;

    // Whether another process has the box open now. Takes and drops the lock when it is free.
    static bool isHeldElsewhere(const QString& home, const QString& boxName);
    static QString inUseMessage(const QString& boxName);

  private:
    box_store::FileLock lock_;
};
