#include "binary_output.h"

void useBinaryStandardStreams() {
    // POSIX streams have no text mode.
}
