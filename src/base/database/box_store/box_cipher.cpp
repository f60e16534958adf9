/*
 * Encrypts values into value sections and decrypts them again with AES-256 in CBC form, and
 * derives the key and its checksum from a string. A BoxCipher takes the key once, at construction
 * or from another cipher in twin(), and then serves value after value. Both ways of decrypting
 * check the section's size, decrypt through hardware_ or else through the OpenSSL context, and
 * check the padding last. Encrypting changes the IV pool and a context, and decrypting in place
 * may change a shared buffer, which is why two threads cannot use one cipher.
 */
#include "database/box_store/box_cipher.h"

#include <libdeflate.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <climits>
#include <cstring>
#include <string>

#include "core/store_error.h"
#include "database/box_store/aes_cbc_decryption.h"
#include "database/box_store/value_decode_error.h"

namespace box_store {

std::uint32_t crc32(std::uint32_t seed, std::span<const std::uint8_t> bytes) {
    return libdeflate_crc32(seed, bytes.data(), bytes.size());
}

BoxCipherKey BoxCipherKey::fromString(const QString& key) {
    if (key.size() != qsizetype(format::kCipherKeySize)) {
        throw StoreError(QStringLiteral("the box cipher key must be exactly 32 characters, "
                                        "not %1")
                             .arg(key.size()));
    }
    BoxCipherKey result;
    for (qsizetype i = 0; i < key.size(); ++i) {
        const char16_t code = key.at(i).unicode();
        // A larger code would lose its high bits in the cast below: 0x141 would become 0x41, and
        // two different strings would give the same key.
        if (code > 255) {
            throw StoreError(QStringLiteral("the box cipher key holds a character above code "
                                            "255 at position %1")
                                 .arg(i));
        }
        result.bytes_[std::size_t(i)] = std::uint8_t(code);
    }
    std::uint8_t digest[format::kSha256Size];
    unsigned int digestSize = 0;
    if (EVP_Digest(result.bytes_.data(), result.bytes_.size(), digest, &digestSize, EVP_sha256(),
                   nullptr) != 1 ||
        digestSize != format::kSha256Size) {
        throw StoreError(QStringLiteral("SHA-256 of the box cipher key failed"));
    }
    result.checksum_ = crc32(0, std::span(digest, format::kSha256Size));
    return result;
}

BoxCipher::BoxCipher(const BoxCipherKey& key) : keyChecksum_(key.checksum()) {
    encryptor_ = EVP_CIPHER_CTX_new();
    blockDecryptor_ = EVP_CIPHER_CTX_new();
    // The encryptor gets its key here but no IV; encrypt sets one for each value.
    if (!encryptor_ || !blockDecryptor_ ||
        EVP_EncryptInit_ex(encryptor_, EVP_aes_256_cbc(), nullptr, key.bytes().data(), nullptr) !=
            1 ||
        EVP_DecryptInit_ex(blockDecryptor_, EVP_aes_256_ecb(), nullptr, key.bytes().data(),
                           nullptr) != 1) {
        // The destructor does not run when a constructor throws, so both contexts are freed here.
        // Freeing a null context does nothing.
        EVP_CIPHER_CTX_free(encryptor_);
        EVP_CIPHER_CTX_free(blockDecryptor_);
        throw StoreError(QStringLiteral("cannot set up AES-256-CBC"));
    }
    // Padding is added by the cipher on encryption, and checked here on decryption so that a
    // bad padding can be told apart.
    EVP_CIPHER_CTX_set_padding(blockDecryptor_, 0);
    if (AesCbcDecryption::available()) {
        hardware_ = std::make_unique<AesCbcDecryption>(key.bytes());
    }
}

// Copying the contexts carries over the key schedules and the padding setting. The IV pool is
// deliberately not copied: the twin starts with its pool counted as used up and draws its own
// random bytes, otherwise both ciphers would hand out the same IVs.
std::unique_ptr<BoxCipher> BoxCipher::twin() const {
    std::unique_ptr<BoxCipher> copy(new BoxCipher());
    copy->keyChecksum_ = keyChecksum_;
    copy->encryptor_ = EVP_CIPHER_CTX_new();
    copy->blockDecryptor_ = EVP_CIPHER_CTX_new();
    // The copy's destructor frees whatever was made.
    if (!copy->encryptor_ || !copy->blockDecryptor_ ||
        EVP_CIPHER_CTX_copy(copy->encryptor_, encryptor_) != 1 ||
        EVP_CIPHER_CTX_copy(copy->blockDecryptor_, blockDecryptor_) != 1) {
        throw StoreError(QStringLiteral("cannot set up AES-256-CBC"));
    }
    if (hardware_) {
        copy->hardware_ = std::make_unique<AesCbcDecryption>(*hardware_);
    }
    return copy;
}

BoxCipher::~BoxCipher() {
    EVP_CIPHER_CTX_free(encryptor_);
    EVP_CIPHER_CTX_free(blockDecryptor_);
}

void BoxCipher::encrypt(std::span<const std::uint8_t> plaintext, std::uint8_t* out) {
    // OpenSSL takes and returns lengths as int, and padding adds up to one block, so the padded
    // length must still fit.
    if (plaintext.size() > std::size_t(INT_MAX) - format::kBlockSize) {
        throw StoreError(QStringLiteral("a value is too large to be stored"));
    }
    std::uint8_t* iv = out;
    nextIv(iv);
    std::uint8_t* cipherText = out + format::kIvSize;
    int written = 0;
    int finalWritten = 0;
    // Passing no cipher and no key keeps the key schedule and only starts a new chain from this
    // IV. Padding always adds 1 to 16 bytes: 15 bytes of plaintext give 16 of ciphertext, while 16
    // give 32, the last block coming from the final call.
    if (EVP_EncryptInit_ex(encryptor_, nullptr, nullptr, nullptr, iv) != 1 ||
        EVP_EncryptUpdate(encryptor_, cipherText, &written, plaintext.data(),
                          int(plaintext.size())) != 1 ||
        EVP_EncryptFinal_ex(encryptor_, cipherText + written, &finalWritten) != 1 ||
        std::size_t(written + finalWritten) + format::kIvSize !=
            format::valueSectionSize(plaintext.size())) {
        throw StoreError(QStringLiteral("AES-256-CBC encryption failed"));
    }
}

void BoxCipher::nextIv(std::uint8_t* out) {
    if (ivPoolUsed_ == ivPool_.size()) {
        // When this fails, ivPoolUsed_ still says the pool is used up, so the next call tries
        // again instead of handing out leftover bytes.
        if (RAND_bytes(ivPool_.data(), int(ivPool_.size())) != 1) {
            throw StoreError(QStringLiteral("the secure random source failed"));
        }
        ivPoolUsed_ = 0;
    }
    std::memcpy(out, ivPool_.data() + ivPoolUsed_, format::kIvSize);
    // An IV is never handed out twice.
    std::memset(ivPool_.data() + ivPoolUsed_, 0, format::kIvSize);
    ivPoolUsed_ += format::kIvSize;
}

namespace {

void checkSectionSize(std::size_t size) {
    // With a 16-byte IV and 16-byte blocks, 32 and 48 bytes pass, while 16 and 40 do not. The
    // minimum is tested first, so the subtraction cannot wrap, and it gives unpadded the last
    // block it reads. The upper limit is there because decryptBlocks passes the size as an int.
    if (size < format::kIvSize + format::kBlockSize ||
        (size - format::kIvSize) % format::kBlockSize != 0 || size > std::size_t(INT_MAX)) {
        throw ValueDecodeError("the value section has " + std::to_string(size) +
                               " bytes, which is no IV followed by whole cipher blocks");
    }
}

// The plaintext's length once its padding is checked.
std::size_t unpadded(const std::uint8_t* plain, std::size_t size) {
    // The last byte tells how many bytes were added. An empty value is one block of sixteen 16s,
    // and its unpadded length is 0.
    const std::uint8_t pad = plain[size - 1];
    if (pad == 0 || pad > format::kBlockSize) {
        throw ValueDecodeError("the value has bad padding");
    }
#if defined(__SSE2__)
    // The last block at once (there is always one): its last `pad` bytes must all be `pad`.
    const __m128i last =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(plain + size - format::kBlockSize));
    // Bit i is set when byte i of the last block equals `pad`.
    const unsigned same =
        unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(last, _mm_set1_epi8(char(pad)))));
    // The top `pad` bits of sixteen: a pad of 3 gives 0xE000, and a pad of 16 gives 0xFFFF. Other
    // bits of `same` are ignored, since a data byte may happen to equal `pad`.
    const unsigned wanted = 0xFFFFu & ~((1u << (format::kBlockSize - pad)) - 1);
    if ((same & wanted) != wanted) {
        throw ValueDecodeError("the value has bad padding");
    }
#else
    for (std::size_t i = size - pad; i < size; ++i) {
        if (plain[i] != pad) {
            throw ValueDecodeError("the value has bad padding");
        }
    }
#endif
    return size - pad;
}

// out[i] ^= with[i] over whole blocks, eight bytes at a time (the two never overlap).
void combineBlocks(std::uint8_t* out, const std::uint8_t* with, std::size_t size) {
    // Needs a size that is a multiple of 8, which whole blocks are. The copies through memcpy
    // allow pointers of any alignment.
    for (std::size_t i = 0; i < size; i += 8) {
        std::uint64_t a;
        std::uint64_t b;
        std::memcpy(&a, out + i, 8);
        std::memcpy(&b, with + i, 8);
        a ^= b;
        std::memcpy(out + i, &a, 8);
    }
}

}  // namespace

void BoxCipher::decryptBlocks(const std::uint8_t* in, std::size_t size, std::uint8_t* out) {
    int written = 0;
    // Counts on padding being turned off in the context: with it on, OpenSSL would hold back the
    // last block and `written` would fall short. ECB carries nothing from one block to the next,
    // so no reset is needed between values.
    if (EVP_DecryptUpdate(blockDecryptor_, out, &written, in, int(size)) != 1 ||
        std::size_t(written) != size) {
        throw ValueDecodeError("AES-256-CBC decryption failed");
    }
}

// CBC decryption is each block decrypted on its own, then combined with the cipher block
// before it (the IV before the first). Done so, the key schedule set up once serves every
// value: setting a new IV on a CBC context costs more than decrypting a short value.
std::span<const std::uint8_t> BoxCipher::decrypt(std::span<const std::uint8_t> section,
                                                 std::vector<std::uint8_t>& scratch) {
    checkSectionSize(section.size());
    const std::size_t cipherSize = section.size() - format::kIvSize;
    // The buffer only grows, so bytes of an earlier, longer value may lie past this one. The
    // returned view, not scratch.size(), tells the length.
    if (scratch.size() < cipherSize) {
        scratch.resize(cipherSize);
    }
    if (hardware_) {
        // The hardware path works in place, so the ciphertext is copied first and the section
        // stays as it was.
        std::memcpy(scratch.data(), section.data() + format::kIvSize, cipherSize);
        hardware_->decryptInPlace(section.data(), scratch.data(), cipherSize / format::kBlockSize);
        return std::span<const std::uint8_t>(scratch.data(), unpadded(scratch.data(), cipherSize));
    }
    decryptBlocks(section.data() + format::kIvSize, cipherSize, scratch.data());
    // The section starts one block before its ciphertext, so equal offsets pair each decrypted
    // block with the block before it: offset 0 meets the IV, offset 16 the first cipher block.
    combineBlocks(scratch.data(), section.data(), cipherSize);
    return std::span<const std::uint8_t>(scratch.data(), unpadded(scratch.data(), cipherSize));
}

// The ciphertext is overwritten even when the padding then proves bad, so a section can be
// decrypted this way only once.
std::span<const std::uint8_t> BoxCipher::decryptInPlace(std::span<std::uint8_t> section) {
    checkSectionSize(section.size());
    const std::size_t cipherSize = section.size() - format::kIvSize;
    std::uint8_t* text = section.data() + format::kIvSize;
    if (hardware_) {
        hardware_->decryptInPlace(section.data(), text, cipherSize / format::kBlockSize);
        return std::span<const std::uint8_t>(text, unpadded(text, cipherSize));
    }
    // The blocks are decrypted aside, then combined into place from the last one back: each
    // cipher block is overwritten only after the block after it has been combined with it.
    if (decrypted_.size() < cipherSize) {
        decrypted_.resize(cipherSize);
    }
    std::uint8_t* decrypted = decrypted_.data();
    decryptBlocks(text, cipherSize, decrypted);
    // With two blocks, the second is written over its own ciphertext while the first cipher block
    // is still intact; then the first is combined with the IV. Going forwards would destroy the
    // first cipher block before the second needed it.
    for (std::size_t at = cipherSize; at > 0;) {
        at -= format::kBlockSize;
        std::uint64_t a[2];
        std::uint64_t b[2];
        std::memcpy(a, decrypted + at, format::kBlockSize);
        std::memcpy(b, section.data() + at, format::kBlockSize);  // the block before, or the IV
        a[0] ^= b[0];
        a[1] ^= b[1];
        std::memcpy(text + at, a, format::kBlockSize);
    }
    return std::span<const std::uint8_t>(text, unpadded(text, cipherSize));
}

}  // namespace box_store
