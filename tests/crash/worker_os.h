#pragma once

#include <cstddef>

// What the crash worker needs of its system.

// Writes `size` bytes to standard output in one system call, unbuffered, bytes unchanged (so a
// kill never tears a line the test reads). False when not all of it was written.
bool writeWholeToStandardOutput(const char* data, std::size_t size);

// Ends this process at once, as a kill from outside would: no destructor, no flush, no exit
// handler runs. QProcess reports it as a crash on every system.
[[noreturn]] void dieNow();
