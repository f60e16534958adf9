#pragma once

#include <cstdint>
#include <vector>

// Windows data protection (DPAPI) for the current user, and the system's random source.
// Qt-free, so that the cross check can compile it without Qt headers.
namespace user_data_protection {

// Seals `plain` so that only this Windows user (on this machine, or with a roaming profile)
// can open it. False on failure.
bool protect(const std::vector<std::uint8_t>& plain, std::vector<std::uint8_t>& sealed);

// Opens bytes sealed by protect(). False when they are damaged or belong to another user.
bool unprotect(const std::vector<std::uint8_t>& sealed, std::vector<std::uint8_t>& plain);

// Fills `out` from the system's cryptographic random source. False on failure.
bool randomBytes(std::vector<std::uint8_t>& out);

}  // namespace user_data_protection
