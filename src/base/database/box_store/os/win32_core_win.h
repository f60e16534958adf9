#pragma once

#include <cstdint>
#include <string>

// Small helpers shared by the Windows twins of the box store's file layer. Qt-free on purpose:
// the cross check compiles these files with the MinGW compiler, which has no Qt headers.
namespace box_store::win32 {

// A Win32 HANDLE kept as an integer, so that the shared headers need no <windows.h>.
// INVALID_HANDLE_VALUE is -1 as an integer too.
using Handle = std::intptr_t;
inline constexpr Handle kNoHandle = -1;

// Words for a Win32 error code (GetLastError), without the trailing line break.
std::wstring errorText(unsigned long code);

// What a Win32 error code means to the user of the store.
enum class ErrorClass { other, diskFull, denied, heldElsewhere };
ErrorClass classify(unsigned long code);

}  // namespace box_store::win32
