/*
 * Turns Win32 error codes into readable text and into the few classes the store tells apart;
 * neither function keeps state.
 */
#include "database/box_store/os/win32_core_win.h"

// The Windows SDK's <windows.h> defines min and max as macros in C++ too (MinGW's does not).
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace box_store::win32 {

std::wstring errorText(unsigned long code) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text;
    if (length != 0 && buffer != nullptr) {
        text.assign(buffer, length);
    }
    // Also reached when no message was found: LocalFree accepts null.
    LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) {
        text.pop_back();
    }
    // A code without a system message still gets words: 12345 gives "Windows error 12345".
    if (text.empty()) {
        text = L"Windows error " + std::to_wstring(code);
    }
    return text;
}

ErrorClass classify(unsigned long code) {
    switch (code) {
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ErrorClass::diskFull;
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT:
            return ErrorClass::denied;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return ErrorClass::heldElsewhere;
        default:
            return ErrorClass::other;
    }
}

}  // namespace box_store::win32
