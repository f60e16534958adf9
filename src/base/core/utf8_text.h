#pragma once

#include <QString>
#include <cstddef>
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

// The room convertInto needs beyond one unit per byte of the text.
constexpr std::size_t kConvertSlack = 8;
// Checks `bytes` and converts them into `out`, which has room for bytes.size() + kConvertSlack
// units (UTF-8 never takes fewer bytes than UTF-16 units): the number of units written, or -1
// when the bytes are not well-formed.
std::ptrdiff_t convertInto(std::span<const std::uint8_t> bytes, char16_t* out);

}  // namespace utf8
