#include <signal.h>
#include <unistd.h>

#include <cstdlib>

#include "worker_os.h"

bool writeWholeToStandardOutput(const char* data, std::size_t size) {
    return ::write(STDOUT_FILENO, data, size) == static_cast<ssize_t>(size);
}

void dieNow() {
    ::raise(SIGKILL);
    std::abort();  // not reached: SIGKILL cannot be caught
}
