#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace box_store {

// AES-256-CBC decryption through the processor's AES instructions, eight blocks at a time and
// in place: the key schedule is set up once, and each value's own IV costs nothing (a cipher
// context of the library would be set up anew for it). Only where available() says so; the
// box cipher uses the library's otherwise.
class AesCbcDecryption {
  public:
    static constexpr std::size_t kBlockSize = 16;

    // Whether this processor has the AES instructions (and this build can use them).
    static bool available();

    // The decryption schedule of a 32-byte key. Only when available().
    explicit AesCbcDecryption(const std::array<std::uint8_t, 32>& key);
    ~AesCbcDecryption();
    AesCbcDecryption(const AesCbcDecryption&) = default;
    AesCbcDecryption& operator=(const AesCbcDecryption&) = default;

    // Decrypts `blocks` cipher blocks at `text` where they lie; `iv` is the block before the
    // first (and does not overlap the text).
    void decryptInPlace(const std::uint8_t* iv, std::uint8_t* text, std::size_t blocks) const;

  private:
    static constexpr int kRounds = 14;
    // The inverse cipher's round keys, the first one first.
    alignas(16) std::array<std::uint8_t, (kRounds + 1) * kBlockSize> roundKeys_{};
};

}  // namespace box_store
