#define NOMINMAX
#include <windows.h>

#include <cstdlib>

#include "worker_os.h"

bool writeWholeToStandardOutput(const char* data, std::size_t size) {
    // WriteFile on the handle itself: the C runtime's text mode would add a \r to each line.
    DWORD written = 0;
    return WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), data, static_cast<DWORD>(size), &written,
                     nullptr) &&
           written == size;
}

void dieNow() {
    // The exit code QProcess::kill() gives a process, which QProcess reports as a crash.
    TerminateProcess(GetCurrentProcess(), 0xf291);
    std::abort();  // not reached
}
