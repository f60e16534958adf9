#pragma once

#include <functional>

// How the service is asked to stop: Ctrl+C or a termination request from the system (SIGINT and
// SIGTERM on POSIX; the console's Ctrl+C, Ctrl+Break and close events on Windows), and, when
// asked for, the end of standard input (a parent that closes the pipe: the portable way for a
// test harness, and the only one that reaches a console program on Windows without a console).
namespace StopRequest {

// Before any other thread starts: POSIX threads inherit the blocked stop signals from here.
void prepare();

// Calls stop once, on a thread of its own, at the first request.
void watch(std::function<void()> stop, bool alsoAtInputEnd);

}  // namespace StopRequest
