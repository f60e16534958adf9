// Runs the Win32 cores of the box store (positioned file access, the lock, the durable replace)
// and the DPAPI wrapper at run time: on Windows, or under Wine on Linux (scripts/check-windows
// builds it with the MinGW cross compiler). Plain C++ with its own checks and no Qt, so that it
// links with nothing but the cores and the system libraries.
//
//   win_cores_test.exe                         runs every case, exit code 0 when all pass
//   win_cores_test.exe --lock-child MODE ...   the second process of the lock cases
//
// Where Wine is known to behave unlike Windows, the check says so and reports the difference
// ("under Wine: ...") instead of failing; docs/windows.md lists what Windows documents there.

#ifndef NOMINMAX
#define NOMINMAX
#endif
// clang-format off
#include <windows.h>
#include <dpapi.h>
// clang-format on

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

#include "database/box_store/os/box_file_core_win.h"
#include "database/box_store/os/durable_replace_core_win.h"
#include "database/box_store/os/file_lock_core_win.h"
#include "database/box_store/os/win32_core_win.h"
#include "platform/user_data_protection_win.h"

using namespace box_store::win32;
using Bytes = std::vector<std::uint8_t>;

namespace {

// ---- checks -----------------------------------------------------------------------------

std::string utf8(const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size,
                        nullptr, nullptr);
    return out;
}

// Bytes as a quoted string, the unprintable ones as \xNN, at most 40 of them.
std::string quoted(const std::string& bytes) {
    std::string out = "\"";
    for (std::size_t i = 0; i < bytes.size() && i < 40; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out + (bytes.size() > 40 ? "\"... (" + std::to_string(bytes.size()) + " bytes)" : "\"");
}

template <typename T>
std::string show(const T& value) {
    if constexpr (std::is_convertible_v<const T&, std::string>) {
        return quoted(value);
    } else if constexpr (std::is_same_v<T, std::wstring>) {
        return '"' + utf8(value) + '"';
    } else if constexpr (std::is_same_v<T, LockOutcome>) {
        switch (value) {
            case LockOutcome::Acquired:
                return "Acquired";
            case LockOutcome::HeldElsewhere:
                return "HeldElsewhere";
            case LockOutcome::Failed:
                return "Failed";
        }
        return "?";
    } else if constexpr (std::is_enum_v<T>) {
        return std::to_string(static_cast<long long>(value));
    } else if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else {
        return std::to_string(value);
    }
}

struct Run {
    std::string currentCase;
    int caseFailures = 0;
    std::vector<std::string> failedCases;
    std::vector<std::string> wineNotes;
};
Run run;

void fail(int line, const std::string& what) {
    std::printf("    line %d: %s\n", line, what.c_str());
    ++run.caseFailures;
}

#define CHECK(cond)                \
    do {                           \
        if (!(cond)) {             \
            fail(__LINE__, #cond); \
        }                          \
    } while (0)

#define CHECK_EQ(a, b)                                                                      \
    do {                                                                                    \
        const auto& actual_ = (a);                                                          \
        const auto& expected_ = (b);                                                        \
        if (!(actual_ == expected_)) {                                                      \
            fail(__LINE__, std::string(#a " == " #b ": got ") + show(actual_) + ", want " + \
                               show(expected_));                                            \
        }                                                                                   \
    } while (0)

// Wine's version, or nullptr on Windows.
const char* wineVersion() {
    using Getter = const char* (*)();
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    const FARPROC found = ntdll ? GetProcAddress(ntdll, "wine_get_version") : nullptr;
    return found ? reinterpret_cast<Getter>(reinterpret_cast<void*>(found))() : nullptr;
}
const bool underWine = wineVersion() != nullptr;

// A difference of Wine from Windows: reported, not failed.
void wineDiffers(const std::string& what) {
    std::printf("    under Wine: %s\n", what.c_str());
    run.wineNotes.push_back(run.currentCase + ": " + what);
}

void runCase(const std::string& name, const std::function<void()>& body) {
    run.currentCase = name;
    run.caseFailures = 0;
    std::printf("%s\n", name.c_str());
    body();
    if (run.caseFailures != 0) {
        run.failedCases.push_back(name);
        std::printf("  FAILED\n");
    } else {
        std::printf("  ok\n");
    }
    std::fflush(stdout);
}

// ---- files ------------------------------------------------------------------------------

std::string textOf(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// A folder of its own under the temporary folder, emptied and removed at the end.
class Scratch {
  public:
    Scratch() {
        wchar_t temp[MAX_PATH + 1];
        GetTempPathW(MAX_PATH + 1, temp);
        folder_ =
            std::wstring(temp) + L"kolora-win-cores-" + std::to_wstring(GetCurrentProcessId());
        CreateDirectoryW(folder_.c_str(), nullptr);
    }
    ~Scratch() {
        WIN32_FIND_DATAW found;
        const HANDLE search = FindFirstFileW((folder_ + L"\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                const std::wstring name = found.cFileName;
                if (name != L"." && name != L"..") {
                    DeleteFileW(path(name).c_str());
                }
            } while (FindNextFileW(search, &found));
            FindClose(search);
        }
        RemoveDirectoryW(folder_.c_str());
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    std::wstring path(const std::wstring& name) const { return folder_ + L"\\" + name; }

  private:
    std::wstring folder_;
};

bool exists(const std::wstring& path) {
    return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Writes a whole file through plain Win32 calls (not the cores under test).
bool writeWhole(const std::wstring& path, const std::string& text) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return false;
    }
    DWORD written = 0;
    const bool ok =
        WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
        written == text.size();
    CloseHandle(file);
    return ok;
}

// The whole file, or "<missing>".
std::string readWhole(const std::wstring& path) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return "<missing>";
    }
    std::string text;
    char buffer[4096];
    DWORD n = 0;
    while (ReadFile(file, buffer, sizeof buffer, &n, nullptr) && n > 0) {
        text.append(buffer, n);
    }
    CloseHandle(file);
    return text;
}

// readAt as a string; `got` tells how many bytes came.
std::string readText(Handle file, std::uint64_t offset, std::size_t size, int& error) {
    Bytes out(size, 0xee);
    std::size_t got = 0;
    error = readAt(file, offset, out.data(), out.size(), got);
    out.resize(got);
    return textOf(out);
}

int writeText(Handle file, std::uint64_t offset, const std::string& text) {
    return writeAt(file, offset, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

std::uint64_t sizeOf(Handle file) {
    std::uint64_t size = ~0ull;
    fileSize(file, size);
    return size;
}

// ---- positioned reads and writes, cutting, identity ------------------------------------

void positionedReadsAndWrites(const Scratch& scratch) {
    // A Persian name: the wrappers hand the cores UTF-16 paths.
    const std::wstring path = scratch.path(L"\u06a9\u0644\u0631\u0627-positioned.box");
    Handle file = kNoHandle;
    CHECK_EQ(openFile(path, OpenMode::ReadWrite, file), ERROR_FILE_NOT_FOUND);
    CHECK_EQ(openFile(path, OpenMode::ReadOnly, file), ERROR_FILE_NOT_FOUND);
    CHECK_EQ(openFile(path, OpenMode::ReadWriteCreate, file), 0);
    CHECK_EQ(writeText(file, 0, "header"), 0);
    CHECK_EQ(writeText(file, 100, "tail"), 0);  // past the end: the gap reads as zeros
    CHECK_EQ(writeText(file, 2, "XY"), 0);      // over bytes already there
    CHECK_EQ(sizeOf(file), 104u);

    int error = -1;
    const std::string whole = readText(file, 0, 104, error);
    CHECK_EQ(error, 0);
    CHECK_EQ(whole, "heXYer" + std::string(94, '\0') + "tail");

    // At and past the end: fewer bytes or none, and no error.
    struct EndCase {
        std::uint64_t offset;
        std::size_t size;
        std::string want;
    };
    const EndCase ends[] = {
        {100, 10, "tail"}, {102, 2, "il"}, {104, 10, ""}, {1000, 10, ""}, {50, 0, ""},
    };
    for (const EndCase& end : ends) {
        const int before = run.caseFailures;
        CHECK_EQ(readText(file, end.offset, end.size, error), end.want);
        CHECK_EQ(error, 0);
        if (run.caseFailures != before) {
            std::printf("      (reading %zu at %llu)\n", end.size,
                        static_cast<unsigned long long>(end.offset));
        }
    }
    closeFile(file);

    // Opened again: read only refuses writes; the truncating mode empties the file.
    CHECK_EQ(openFile(path, OpenMode::ReadOnly, file), 0);
    CHECK_EQ(readText(file, 0, 6, error), "heXYer");
    CHECK_EQ(writeText(file, 0, "no"), ERROR_ACCESS_DENIED);
    CHECK(classify(ERROR_ACCESS_DENIED) == ErrorClass::denied);
    closeFile(file);
    CHECK_EQ(openFile(path, OpenMode::ReadWriteCreate, file), 0);  // an existing file is kept
    CHECK_EQ(sizeOf(file), 104u);
    closeFile(file);
    CHECK_EQ(openFile(path, OpenMode::ReadWriteTruncate, file), 0);
    CHECK_EQ(sizeOf(file), 0u);
    closeFile(file);
}

void largeOffsets(const Scratch& scratch) {
    const std::wstring path = scratch.path(L"large.box");
    Handle file = kNoHandle;
    CHECK_EQ(openFile(path, OpenMode::ReadWriteCreate, file), 0);
    if (file == kNoHandle) {
        return;
    }
    // Sparse, so that Windows does not write 4 GiB of zeros (a Linux file system under Wine
    // leaves the hole anyway). Where that is refused the test is only slower.
    DWORD ignored = 0;
    DeviceIoControl(reinterpret_cast<HANDLE>(file), FSCTL_SET_SPARSE, nullptr, 0, nullptr, 0,
                    &ignored, nullptr);

    // Offsets past 4 GiB need OVERLAPPED's high half: one dropped would land "HIGH" on "low!".
    constexpr std::uint64_t k4G = 1ull << 32;
    CHECK_EQ(writeText(file, 16, "low!"), 0);
    CHECK_EQ(writeText(file, k4G + 16, "HIGH"), 0);
    CHECK_EQ(writeText(file, k4G - 2, "span"), 0);  // across the 4 GiB line
    CHECK_EQ(sizeOf(file), k4G + 20);

    int error = -1;
    CHECK_EQ(readText(file, 16, 4, error), "low!");
    CHECK_EQ(readText(file, k4G + 16, 8, error), "HIGH");
    CHECK_EQ(readText(file, k4G - 2, 4, error), "span");
    CHECK_EQ(readText(file, k4G - 6, 4, error), std::string(4, '\0'));
    CHECK_EQ(readText(file, 5 * k4G, 4, error), "");
    CHECK_EQ(error, 0);

    FileIdentity identity;
    CHECK_EQ(fileIdentity(file, identity), 0);
    CHECK_EQ(identity.size, k4G + 20);

    CHECK_EQ(truncateFile(file, 0), 0);
    closeFile(file);
}

void cutting(const Scratch& scratch) {
    const std::wstring path = scratch.path(L"cut.box");
    Handle file = kNoHandle;
    Handle other = kNoHandle;
    CHECK_EQ(openFile(path, OpenMode::ReadWriteCreate, file), 0);
    CHECK_EQ(openFile(path, OpenMode::ReadOnly, other), 0);
    std::string pattern;
    for (int i = 0; i < 1000; ++i) {
        pattern += static_cast<char>('a' + i % 26);
    }
    CHECK_EQ(writeText(file, 0, pattern), 0);

    int error = -1;
    CHECK_EQ(truncateFile(file, 300), 0);
    CHECK_EQ(sizeOf(file), 300u);
    CHECK_EQ(sizeOf(other), 300u);  // the file is cut, not this handle's view of it
    CHECK_EQ(readText(other, 0, 1000, error), pattern.substr(0, 300));
    CHECK_EQ(readText(file, 300, 10, error), "");

    // Made longer again: the bytes cut off do not come back.
    CHECK_EQ(truncateFile(file, 500), 0);
    CHECK_EQ(readText(other, 290, 20, error), pattern.substr(290, 10) + std::string(10, '\0'));
    CHECK_EQ(sizeOf(other), 500u);

    CHECK_EQ(writeText(file, 0, "after"), 0);
    CHECK_EQ(syncFile(file), 0);
    CHECK_EQ(readText(other, 0, 5, error), "after");

    closeFile(other);
    closeFile(file);
}

// A box file stays usable by name while open: a second opening is the same file, a file put in
// its place is another, and it can be deleted while open (FILE_SHARE_DELETE).
void identityAndSharing(const Scratch& scratch) {
    const std::wstring path = scratch.path(L"shared.box");
    Handle writer = kNoHandle;
    Handle reader = kNoHandle;
    CHECK_EQ(openFile(path, OpenMode::ReadWriteCreate, writer), 0);
    CHECK_EQ(openFile(path, OpenMode::ReadOnly, reader), 0);
    CHECK_EQ(writeText(writer, 0, "twelve bytes"), 0);

    FileIdentity a;
    FileIdentity b;
    CHECK_EQ(fileIdentity(writer, a), 0);
    CHECK_EQ(fileIdentity(reader, b), 0);
    CHECK_EQ(a.volume, b.volume);
    CHECK_EQ(a.index, b.index);
    CHECK_EQ(b.size, 12u);

    const std::wstring other = scratch.path(L"other.box");
    CHECK(writeWhole(other, "other"));
    Handle third = kNoHandle;
    CHECK_EQ(openFile(other, OpenMode::ReadOnly, third), 0);
    FileIdentity c;
    CHECK_EQ(fileIdentity(third, c), 0);
    CHECK(c.index != a.index);
    closeFile(third);

    CHECK(DeleteFileW(path.c_str()));
    closeFile(reader);
    closeFile(writer);
    CHECK(!exists(path));
}

// ---- the lock ---------------------------------------------------------------------------

std::wstring selfPath() {
    wchar_t buffer[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(nullptr, buffer, MAX_PATH * 4);
    return std::wstring(buffer, length);
}

// Starts this program again with `arguments`; returns its process handle, or nullptr.
HANDLE startChild(const std::wstring& arguments) {
    std::wstring line = L"\"" + selfPath() + L"\" " + arguments;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::printf("    CreateProcessW failed: %lu\n", GetLastError());
        return nullptr;
    }
    CloseHandle(process.hThread);
    return process.hProcess;
}

// Waits for the child and closes its handle; its exit code, or -1.
int waitChild(HANDLE process) {
    if (process == nullptr) {
        return -1;
    }
    DWORD code = static_cast<DWORD>(-1);
    if (WaitForSingleObject(process, 20000) != WAIT_OBJECT_0 ||
        !GetExitCodeProcess(process, &code)) {
        TerminateProcess(process, 99);
        code = static_cast<DWORD>(-1);
    }
    CloseHandle(process);
    return static_cast<int>(code);
}

// What lockFile gives another process, which lets go at once.
LockOutcome lockInOtherProcess(const std::wstring& path) {
    const int code = waitChild(startChild(L"--lock-child try \"" + path + L"\""));
    switch (code) {
        case 0:
            return LockOutcome::Acquired;
        case 1:
            return LockOutcome::HeldElsewhere;
        default:
            std::printf("    the child process ended with %d\n", code);
            return LockOutcome::Failed;
    }
}

void lockRefusedElsewhere(const Scratch& scratch) {
    const std::wstring path = scratch.path(L"refused.box.lock");
    Handle held = kNoHandle;
    int error = 0;
    CHECK_EQ(lockFile(path, held, error), LockOutcome::Acquired);

    // Locks belong to the handle: another opening in this process is refused as another
    // process is, with the error the store reports as "locked".
    Handle second = kNoHandle;
    error = 0;
    CHECK_EQ(lockFile(path, second, error), LockOutcome::HeldElsewhere);
    CHECK_EQ(error, ERROR_LOCK_VIOLATION);
    CHECK(classify(static_cast<unsigned long>(error)) == ErrorClass::heldElsewhere);
    CHECK_EQ(lockInOtherProcess(path), LockOutcome::HeldElsewhere);

    // Released without deleting: the file stays and is taken again at once, here and
    // elsewhere (a box closed and opened again).
    unlockFile(held, L"");
    CHECK(exists(path));
    CHECK_EQ(lockInOtherProcess(path), LockOutcome::Acquired);
    for (int round = 0; round < 20; ++round) {
        held = kNoHandle;
        const LockOutcome outcome = lockFile(path, held, error);
        if (outcome != LockOutcome::Acquired) {
            fail(__LINE__, "round " + std::to_string(round) + ": " + show(outcome));
            break;
        }
        unlockFile(held, round % 2 ? path : L"");
    }
    CHECK_EQ(lockInOtherProcess(path), LockOutcome::Acquired);
}

void lockDeletedOnRelease(const Scratch& scratch) {
    const std::wstring path = scratch.path(L"deleted.box.lock");
    for (int round = 0; round < 2; ++round) {  // the second round takes a new file
        Handle held = kNoHandle;
        int error = 0;
        CHECK_EQ(lockFile(path, held, error), LockOutcome::Acquired);
        CHECK(exists(path));
        unlockFile(held, path);
        CHECK(!exists(path));
    }

    int error = 0;
    Handle held = kNoHandle;
    CHECK_EQ(lockFile(scratch.path(L"no such folder\\x.lock"), held, error), LockOutcome::Failed);
    CHECK_EQ(error, ERROR_PATH_NOT_FOUND);
}

// A process that ends without releasing (a crash) leaves the lock free: the system drops the
// locks of a handle closed at exit. The file stays, and the next opener reuses it.
void lockFreedWhenHolderDies(const Scratch& scratch) {
    const std::wstring path = scratch.path(L"dies.box.lock");
    const std::wstring tag = std::to_wstring(GetCurrentProcessId());
    const std::wstring readyName = L"kolora-win-cores-ready-" + tag;
    const std::wstring goName = L"kolora-win-cores-go-" + tag;
    const HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, readyName.c_str());
    const HANDLE go = CreateEventW(nullptr, TRUE, FALSE, goName.c_str());
    const HANDLE child =
        startChild(L"--lock-child hold \"" + path + L"\" " + readyName + L" " + goName);
    CHECK(child != nullptr);
    CHECK_EQ(WaitForSingleObject(ready, 20000), WAIT_OBJECT_0);

    Handle held = kNoHandle;
    int error = 0;
    CHECK_EQ(lockFile(path, held, error), LockOutcome::HeldElsewhere);
    SetEvent(go);
    CHECK_EQ(waitChild(child), 0);
    CHECK(exists(path));
    // Windows drops the locks of an ended process "depending on available system resources"
    // (LockFileEx), so the lock may come free a moment after the exit: tried for two seconds.
    LockOutcome outcome = LockOutcome::HeldElsewhere;
    for (int attempt = 0; attempt < 40 && outcome == LockOutcome::HeldElsewhere; ++attempt) {
        if (attempt > 0) {
            Sleep(50);
        }
        outcome = lockFile(path, held, error);
    }
    CHECK_EQ(outcome, LockOutcome::Acquired);
    unlockFile(held, path);
    CloseHandle(go);
    CloseHandle(ready);
}

// The holder deletes the lock file while another opener still has it open (between its
// CreateFileW and its LockFileEx). Nobody may then hold a lock on that doomed file while a new
// lock file takes its name.
void lockFileDeletedUnderAnOpener(const Scratch& scratch) {
    const std::wstring path = scratch.path(L"opener.box.lock");
    Handle held = kNoHandle;
    int error = 0;
    CHECK_EQ(lockFile(path, held, error), LockOutcome::Acquired);
    const HANDLE opener = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    CHECK(opener != INVALID_HANDLE_VALUE);
    unlockFile(held, path);

    // With POSIX delete semantics (Windows 10 1903 and later, NTFS) the name is free at once
    // and a new file is locked. Otherwise the name stays, pending deletion, until the opener
    // closes it: opening it is refused (ERROR_ACCESS_DENIED), retried briefly, then Failed.
    Handle next = kNoHandle;
    error = 0;
    const LockOutcome outcome = lockFile(path, next, error);
    if (outcome == LockOutcome::Acquired) {
        BY_HANDLE_FILE_INFORMATION doomed{};
        BY_HANDLE_FILE_INFORMATION locked{};
        CHECK(GetFileInformationByHandle(opener, &doomed));
        CHECK(GetFileInformationByHandle(reinterpret_cast<HANDLE>(next), &locked));
        const bool sameFile = doomed.nFileIndexLow == locked.nFileIndexLow &&
                              doomed.nFileIndexHigh == locked.nFileIndexHigh;
        if (sameFile && underWine) {
            // Wine 8 keeps the name of a deleted file that is still open until its last handle
            // closes, opens it again by that name and reports no pending deletion, so the lock
            // is taken on it. Every opener meets that same file until it goes, so the lock
            // still keeps them out, as checked below.
            wineDiffers(
                "a deleted lock file still open elsewhere keeps its name and is locked "
                "again (Windows refuses to open it, or frees the name at once)");
        } else {
            CHECK(!sameFile);
        }
        CHECK(exists(path));
        // Whichever file it is, it is the one the name opens: nobody else gets the lock.
        Handle third = kNoHandle;
        CHECK_EQ(lockFile(path, third, error), LockOutcome::HeldElsewhere);
        CHECK_EQ(lockInOtherProcess(path), LockOutcome::HeldElsewhere);
        unlockFile(next, path);
    } else {
        CHECK_EQ(outcome, LockOutcome::Failed);
        CHECK_EQ(error, ERROR_ACCESS_DENIED);
    }

    CloseHandle(opener);
    CHECK_EQ(lockFile(path, next, error), LockOutcome::Acquired);
    unlockFile(next, path);
    CHECK(!exists(path));
}

// The second process: `try PATH` locks and lets go at once (exit code 0 Acquired, 1
// HeldElsewhere, 2 Failed); `hold PATH READY GO` locks, sets the event READY, waits for GO and
// exits without releasing.
int lockChild(int argc, wchar_t** argv) {
    if (argc < 4) {
        return 90;
    }
    const std::wstring mode = argv[2];
    Handle held = kNoHandle;
    int error = 0;
    const LockOutcome outcome = lockFile(argv[3], held, error);
    if (mode == L"try") {
        if (outcome == LockOutcome::Acquired) {
            unlockFile(held, L"");
        }
        return outcome == LockOutcome::Acquired ? 0 : outcome == LockOutcome::HeldElsewhere ? 1 : 2;
    }
    if (mode == L"hold" && argc >= 6) {
        if (outcome != LockOutcome::Acquired) {
            return 10 + static_cast<int>(outcome);
        }
        const HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[4]);
        const HANDLE go = OpenEventW(SYNCHRONIZE, FALSE, argv[5]);
        if (ready == nullptr || go == nullptr) {
            return 20;
        }
        SetEvent(ready);
        WaitForSingleObject(go, 20000);
        ExitProcess(0);  // no unlockFile: as a crash would leave it
    }
    return 91;
}

// ---- durable replace --------------------------------------------------------------------

std::uint64_t millisecondsSince(std::chrono::steady_clock::time_point start) {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::steady_clock::now() - start)
                                          .count());
}

void replaceByName(const Scratch& scratch) {
    struct ReplaceCase {
        const wchar_t* name;
        bool sourceExists;
        bool targetExists;
        int wantError;
        std::string wantTarget;
    };
    const ReplaceCase cases[] = {
        {L"onto-existing", true, true, 0, "new contents"},
        {L"onto-missing", true, false, 0, "new contents"},
        // Not a transient error: reported at once, not retried for a second.
        {L"missing-source", false, true, ERROR_FILE_NOT_FOUND, "old"},
    };
    for (const ReplaceCase& c : cases) {
        std::printf("  %s\n", utf8(c.name).c_str());
        const std::wstring from = scratch.path(std::wstring(c.name) + L".new");
        const std::wstring to = scratch.path(std::wstring(c.name) + L".box");
        if (c.sourceExists) {
            CHECK(writeWhole(from, "new contents"));
        }
        if (c.targetExists) {
            CHECK(writeWhole(to, "old"));
        }
        bool renamed = !c.wantError;
        const auto start = std::chrono::steady_clock::now();
        CHECK_EQ(replaceFile(from, to, renamed), c.wantError);
        CHECK_EQ(renamed, c.wantError == 0);
        CHECK_EQ(readWhole(to), c.wantTarget);
        CHECK(!exists(from));
        if (c.wantError != 0) {
            CHECK(millisecondsSince(start) < 500);
        }
    }
}

// A compaction renames its new file while it still has it open: the rename goes through, and
// the open handle is then the file under the new name. The file that stood there is another.
void replaceWithSourceOpen(const Scratch& scratch) {
    const std::wstring from = scratch.path(L"compacted.new");
    const std::wstring to = scratch.path(L"compacted.box");
    CHECK(writeWhole(to, "old"));
    Handle old = kNoHandle;
    CHECK_EQ(openFile(to, OpenMode::ReadOnly, old), 0);
    FileIdentity before;
    CHECK_EQ(fileIdentity(old, before), 0);
    closeFile(old);

    Handle writer = kNoHandle;
    CHECK_EQ(openFile(from, OpenMode::ReadWriteTruncate, writer), 0);
    CHECK_EQ(writeText(writer, 0, "compacted"), 0);
    CHECK_EQ(syncFile(writer), 0);
    bool renamed = false;
    CHECK_EQ(replaceFile(from, to, renamed), 0);
    CHECK(renamed);
    CHECK_EQ(writeText(writer, 9, "+more"), 0);
    CHECK_EQ(readWhole(to), "compacted+more");
    CHECK(!exists(from));

    Handle now = kNoHandle;
    CHECK_EQ(openFile(to, OpenMode::ReadOnly, now), 0);
    FileIdentity after;
    FileIdentity written;
    CHECK_EQ(fileIdentity(now, after), 0);
    CHECK_EQ(fileIdentity(writer, written), 0);
    CHECK_EQ(after.index, written.index);
    CHECK(after.index != before.index);
    closeFile(now);
    closeFile(writer);
}

// The target open in this process with every sharing flag (a reader of the old box): Windows'
// POSIX-semantics rename replaces it; the old reader keeps reading the old file.
void replaceWithTargetOpen(const Scratch& scratch) {
    const std::wstring from = scratch.path(L"held.new");
    const std::wstring to = scratch.path(L"held.box");
    CHECK(writeWhole(from, "new"));
    CHECK(writeWhole(to, "old"));
    Handle reader = kNoHandle;
    CHECK_EQ(openFile(to, OpenMode::ReadOnly, reader), 0);

    bool renamed = false;
    const int error = replaceFile(from, to, renamed);
    if (underWine && error == ERROR_ACCESS_DENIED) {
        // Wine 8 has no FileRenameInfoEx and, like Windows before 10 1809 or off NTFS, refuses
        // MoveFileExW over a file that is open. The box store closes its own handle first for
        // this reason (Box::replaceBoxFileWith). What must hold: nothing was lost.
        wineDiffers(
            "no POSIX-semantics rename: a rename over an open file is refused "
            "(ERROR_ACCESS_DENIED, after the retries)");
        CHECK(!renamed);
        CHECK_EQ(readWhole(to), "old");
        CHECK_EQ(readWhole(from), "new");
    } else {
        CHECK_EQ(error, 0);
        CHECK(renamed);
        CHECK_EQ(readWhole(to), "new");
        int readError = -1;
        CHECK_EQ(readText(reader, 0, 10, readError), "old");
    }
    closeFile(reader);
}

// The target held by another program that does not share deletion (an indexer, a scanner):
// retried for about a second, then reported with both files intact; let go in time, replaced.
void replaceRetriedWhileHeld(const Scratch& scratch) {
    const std::wstring from = scratch.path(L"scanned.new");
    const std::wstring to = scratch.path(L"scanned.box");
    auto holdTarget = [&] {
        return CreateFileW(to.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    };

    CHECK(writeWhole(from, "new"));
    CHECK(writeWhole(to, "old"));
    HANDLE scanner = holdTarget();
    CHECK(scanner != INVALID_HANDLE_VALUE);
    bool renamed = true;
    auto start = std::chrono::steady_clock::now();
    const int error = replaceFile(from, to, renamed);
    const std::uint64_t waited = millisecondsSince(start);
    CHECK(error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION);
    CHECK(!renamed);
    CHECK(waited >= 800);
    CHECK(waited < 5000);
    CHECK_EQ(readWhole(to), "old");
    CHECK_EQ(readWhole(from), "new");
    CloseHandle(scanner);

    scanner = holdTarget();
    CHECK(scanner != INVALID_HANDLE_VALUE);
    std::thread letGo([scanner] {
        Sleep(200);
        CloseHandle(scanner);
    });
    renamed = false;
    CHECK_EQ(replaceFile(from, to, renamed), 0);
    letGo.join();
    CHECK(renamed);
    CHECK_EQ(readWhole(to), "new");
    CHECK(!exists(from));
}

// ---- DPAPI ------------------------------------------------------------------------------

Bytes randomOf(std::size_t size) {
    Bytes out(size);
    CHECK(user_data_protection::randomBytes(out));
    return out;
}

bool contains(const Bytes& haystack, const Bytes& needle) {
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) !=
           haystack.end();
}

void protectionRoundTrip() {
    for (const std::size_t size : {std::size_t{1}, std::size_t{32}, std::size_t{1000}}) {
        const Bytes plain = randomOf(size);
        Bytes sealed;
        Bytes sealedAgain;
        CHECK(user_data_protection::protect(plain, sealed));
        CHECK(user_data_protection::protect(plain, sealedAgain));
        CHECK(sealed.size() > plain.size());
        CHECK(sealed != sealedAgain);  // a fresh salt each time
        if (size >= 32) {
            CHECK(!contains(sealed, plain));
        }
        Bytes opened;
        CHECK(user_data_protection::unprotect(sealed, opened));
        CHECK(opened == plain);
    }

    Bytes first(32);
    Bytes second(32);
    CHECK(user_data_protection::randomBytes(first));
    CHECK(user_data_protection::randomBytes(second));
    CHECK(first != second);
    CHECK(first != Bytes(32, 0));
}

// Sealed by DPAPI for this user, but not by protect(): other entropy, or none.
Bytes sealedByAnotherProgram(const Bytes& plain, const char* entropy) {
    DATA_BLOB in{static_cast<DWORD>(plain.size()), const_cast<BYTE*>(plain.data())};
    DATA_BLOB extra{entropy ? static_cast<DWORD>(std::strlen(entropy)) : 0,
                    reinterpret_cast<BYTE*>(const_cast<char*>(entropy))};
    DATA_BLOB out{};
    if (!CryptProtectData(&in, L"other", entropy ? &extra : nullptr, nullptr, nullptr,
                          CRYPTPROTECT_UI_FORBIDDEN, &out)) {
        return {};
    }
    Bytes sealed(out.pbData, out.pbData + out.cbData);
    LocalFree(out.pbData);
    return sealed;
}

void protectionRefusesWrongBlobs() {
    const Bytes key = randomOf(32);
    Bytes sealed;
    CHECK(user_data_protection::protect(key, sealed));
    if (sealed.empty()) {
        return;
    }

    struct Wrong {
        const char* what;
        Bytes blob;
    };
    const std::vector<Wrong> wrongs = {
        {"nothing", {}},
        {"the last byte cut off", Bytes(sealed.begin(), sealed.end() - 1)},
        {"the first half", Bytes(sealed.begin(), sealed.begin() + sealed.size() / 2)},
        {"random bytes of the same length", randomOf(sealed.size())},
        {"another program's blob, no entropy", sealedByAnotherProgram(key, nullptr)},
        {"another program's blob, other entropy", sealedByAnotherProgram(key, "other")},
    };
    for (const Wrong& wrong : wrongs) {
        Bytes opened;
        if (user_data_protection::unprotect(wrong.blob, opened)) {
            fail(__LINE__, std::string("unprotect accepted ") + wrong.what);
        }
    }

    // Every single flipped byte. A damaged blob must never open to other bytes than the key,
    // and none in the last quarter (the signature and the end of the encrypted key before it)
    // may open at all. Windows is expected to refuse every flip (CryptUnprotectData checks the
    // integrity of the blob); Wine's DPAPI leaves some header fields unchecked and opens the
    // key from such a blob unharmed.
    std::vector<std::size_t> accepted;
    for (std::size_t at = 0; at < sealed.size(); ++at) {
        Bytes damaged = sealed;
        damaged[at] ^= 0x40;
        Bytes opened;
        if (!user_data_protection::unprotect(damaged, opened)) {
            continue;
        }
        accepted.push_back(at);
        if (opened != key) {
            fail(__LINE__, "byte " + std::to_string(at) + " flipped opened to other bytes");
        }
        if (at >= sealed.size() - sealed.size() / 4) {
            fail(__LINE__, "byte " + std::to_string(at) + " flipped, in the signed part, opened");
        }
    }
    if (!accepted.empty()) {
        std::string where;  // as ranges: 24-39,48-65
        for (std::size_t i = 0; i < accepted.size(); ++i) {
            std::size_t last = i;
            while (last + 1 < accepted.size() && accepted[last + 1] == accepted[last] + 1) {
                ++last;
            }
            where += (where.empty() ? "" : ",") + std::to_string(accepted[i]) +
                     (last > i ? "-" + std::to_string(accepted[last]) : "");
            i = last;
        }
        const std::string what =
            "unprotect opened the key from a blob with one header byte "
            "flipped, at " +
            std::to_string(accepted.size()) + " of " + std::to_string(sealed.size()) + " places (" +
            where + ")";
        if (underWine) {
            wineDiffers(what);
        } else {
            fail(__LINE__, what);
        }
    }
}

// ---- error texts ------------------------------------------------------------------------

void errorTexts() {
    const std::wstring known = errorText(ERROR_FILE_NOT_FOUND);
    CHECK(!known.empty());
    CHECK(known.find(L"Windows error") == std::wstring::npos);
    CHECK(known.back() != L'\n' && known.back() != L'\r' && known.back() != L' ');
    CHECK_EQ(errorText(0x2000abcd), std::wstring(L"Windows error ") + std::to_wstring(0x2000abcd));
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc >= 2 && std::wstring(argv[1]) == L"--lock-child") {
        return lockChild(argc, argv);
    }
    if (const char* wine = wineVersion()) {
        std::printf("win-cores: running under Wine %s\n", wine);
    } else {
        std::printf("win-cores: running on Windows\n");
    }
    {
        const Scratch scratch;
        runCase("box file: positioned reads and writes, at and past the end",
                [&] { positionedReadsAndWrites(scratch); });
        runCase("box file: offsets past 4 GiB", [&] { largeOffsets(scratch); });
        runCase("box file: cut shorter and longer", [&] { cutting(scratch); });
        runCase("box file: identity, and deleted while open", [&] { identityAndSharing(scratch); });
        runCase("lock: refused to a second opening and another process; taken after release",
                [&] { lockRefusedElsewhere(scratch); });
        runCase("lock: the file deleted on release; a missing folder fails",
                [&] { lockDeletedOnRelease(scratch); });
        runCase("lock: freed when the holding process dies",
                [&] { lockFreedWhenHolderDies(scratch); });
        runCase("lock: the file deleted while another opener has it open",
                [&] { lockFileDeletedUnderAnOpener(scratch); });
        runCase("replace: onto an existing name, a missing name, from a missing file",
                [&] { replaceByName(scratch); });
        runCase("replace: the new file still open", [&] { replaceWithSourceOpen(scratch); });
        runCase("replace: the target open in this process",
                [&] { replaceWithTargetOpen(scratch); });
        runCase("replace: the target held without delete sharing, retried",
                [&] { replaceRetriedWhileHeld(scratch); });
    }
    runCase("DPAPI: protect and unprotect, random bytes", [] { protectionRoundTrip(); });
    runCase("DPAPI: wrong and damaged blobs refused", [] { protectionRefusesWrongBlobs(); });
    runCase("error texts", [] { errorTexts(); });

    for (const std::string& note : run.wineNotes) {
        std::printf("win-cores: Wine differs: %s\n", note.c_str());
    }
    if (!run.failedCases.empty()) {
        for (const std::string& name : run.failedCases) {
            std::printf("win-cores: FAILED: %s\n", name.c_str());
        }
        return 1;
    }
    std::printf("win-cores: every case passed\n");
    return 0;
}
