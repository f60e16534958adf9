#include "platform/user_data_protection_win.h"

// The Windows SDK's <windows.h> defines min and max as macros in C++ too (MinGW's does not).
#ifndef NOMINMAX
#define NOMINMAX
#endif
// clang-format off
#include <windows.h>
#include <bcrypt.h>
#include <dpapi.h>
// clang-format on

namespace user_data_protection {

namespace {

// Ties the sealed bytes to this use, so that another program's DPAPI blob of the same user
// cannot be passed off as the key.
constexpr char kEntropy[] = "kolora secure store key";

DATA_BLOB blobOf(const std::vector<std::uint8_t>& bytes) {
    DATA_BLOB blob{};
    blob.cbData = static_cast<DWORD>(bytes.size());
    blob.pbData = const_cast<BYTE*>(bytes.data());
    return blob;
}

DATA_BLOB entropy() {
    DATA_BLOB blob{};
    blob.cbData = sizeof kEntropy - 1;
    blob.pbData = reinterpret_cast<BYTE*>(const_cast<char*>(kEntropy));
    return blob;
}

// Copies a blob that DPAPI allocated and frees it (wiping it first when it held a secret).
void take(DATA_BLOB& blob, std::vector<std::uint8_t>& out, bool secret) {
    out.assign(blob.pbData, blob.pbData + blob.cbData);
    if (secret) {
        SecureZeroMemory(blob.pbData, blob.cbData);
    }
    LocalFree(blob.pbData);
}

}  // namespace

bool protect(const std::vector<std::uint8_t>& plain, std::vector<std::uint8_t>& sealed) {
    DATA_BLOB in = blobOf(plain);
    DATA_BLOB extra = entropy();
    DATA_BLOB out{};
    if (!CryptProtectData(&in, L"Kolora", &extra, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                          &out)) {
        return false;
    }
    take(out, sealed, false);
    return true;
}

bool unprotect(const std::vector<std::uint8_t>& sealed, std::vector<std::uint8_t>& plain) {
    DATA_BLOB in = blobOf(sealed);
    DATA_BLOB extra = entropy();
    DATA_BLOB out{};
    if (!CryptUnprotectData(&in, nullptr, &extra, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN,
                            &out)) {
        return false;
    }
    take(out, plain, true);
    return true;
}

bool randomBytes(std::vector<std::uint8_t>& out) {
    return BCRYPT_SUCCESS(BCryptGenRandom(nullptr, out.data(), static_cast<ULONG>(out.size()),
                                          BCRYPT_USE_SYSTEM_PREFERRED_RNG));
}

}  // namespace user_data_protection
