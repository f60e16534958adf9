#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <span>

namespace utf8 {

// Whether `bytes` is well-formed UTF-8 (no overlong forms, surrogates or code points above
// U+10FFFF).
bool isValid(std::span<const std::uint8_t> bytes);

// The text of well-formed UTF-8 `bytes` (a leading byte order mark is kept as U+FEFF), or no
// value when the bytes are not well-formed. Checked and converted in one pass (sixteen bytes
// at a time where the processor allows it); the string holds no more room than its UTF-16
// length.
std::optional<QString> decode(std::span<const std::uint8_t> bytes);

}  // namespace utf8
