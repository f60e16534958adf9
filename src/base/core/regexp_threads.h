#pragma once

// Regular expressions in the Windows build are matched without PCRE2's just-in-time compiler.
// Qt keeps the compiler's stack per thread and frees it when the thread ends, through a
// destructor that MinGW runs after the thread's storage is already gone: every thread that had
// matched a regular expression (a worker, a thread of Qt's pool, a thread of the C++ library)
// crashed as it ended. Elsewhere nothing changes.
namespace RegexpThreads {

// Before the first regular expression is matched (Qt reads the setting once); a value of
// QT_ENABLE_REGEXP_JIT set outside is left as it is.
void makeThreadEndsSafe();

}  // namespace RegexpThreads
