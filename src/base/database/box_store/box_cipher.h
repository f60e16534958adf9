#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "database/box_store/format.h"

typedef struct evp_cipher_ctx_st EVP_CIPHER_CTX;

namespace box_store {

class AesCbcDecryption;

// The 32-byte AES-256 key of the boxes, taken from a 32-character string whose character
// codes are the key bytes.
class BoxCipherKey {
  public:
    // Throws StoreError unless `key` is exactly 32 characters with codes 0 to 255.
    static BoxCipherKey fromString(const QString& key);

    const std::array<std::uint8_t, format::kCipherKeySize>& bytes() const { return bytes_; }
    // crc32(0, SHA-256(key bytes)): the seed of every frame checksum.
    std::uint32_t checksum() const { return checksum_; }

  private:
    std::array<std::uint8_t, format::kCipherKeySize> bytes_{};
    std::uint32_t checksum_ = 0;
};

// AES-256-CBC with PKCS#7 padding over value sections, the key set once. One per open box.
class BoxCipher {
  public:
    explicit BoxCipher(const BoxCipherKey& key);
    ~BoxCipher();
    BoxCipher(const BoxCipher&) = delete;
    BoxCipher& operator=(const BoxCipher&) = delete;

    std::uint32_t keyChecksum() const { return keyChecksum_; }

    // A cipher of the same key, for another thread: one cipher is never used by two at once.
    std::unique_ptr<BoxCipher> twin() const;

    // Writes the value section of `plaintext` (a fresh random IV, then the ciphertext) to
    // `out`, which must hold format::valueSectionSize(plaintext.size()) bytes. Throws
    // StoreError when the random source or the cipher fails.
    void encrypt(std::span<const std::uint8_t> plaintext, std::uint8_t* out);

    // Decrypts a value section into `scratch` and returns the plaintext (a view into it).
    // Throws ValueDecodeError for a section of a wrong size or with bad padding.
    std::span<const std::uint8_t> decrypt(std::span<const std::uint8_t> section,
                                          std::vector<std::uint8_t>& scratch);
    // The same, decrypting the section where it lies: the answer is a view into it.
    std::span<const std::uint8_t> decryptInPlace(std::span<std::uint8_t> section);

  private:
    BoxCipher() = default;

    // Initialisation vectors are drawn from the secure random source many at a time.
    void nextIv(std::uint8_t* out);
    std::array<std::uint8_t, 64 * format::kIvSize> ivPool_{};
    std::size_t ivPoolUsed_ = sizeof(ivPool_);

    // Decrypts whole blocks one by one (AES-256 in ECB form); `out` may be `in`.
    void decryptBlocks(const std::uint8_t* in, std::size_t size, std::uint8_t* out);

    EVP_CIPHER_CTX* encryptor_ = nullptr;
    EVP_CIPHER_CTX* blockDecryptor_ = nullptr;
    // Decryption through the processor's AES instructions, where it has them.
    std::unique_ptr<AesCbcDecryption> hardware_;
    // Where decryptInPlace decrypts the blocks before combining them into place.
    std::vector<std::uint8_t> decrypted_;
    std::uint32_t keyChecksum_ = 0;
};

// zlib's CRC-32 continued from `seed`.
std::uint32_t crc32(std::uint32_t seed, std::span<const std::uint8_t> bytes);

}  // namespace box_store
