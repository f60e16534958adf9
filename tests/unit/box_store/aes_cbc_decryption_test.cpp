// The processor's AES instructions decrypt exactly as the library does: AES-256-CBC of random
// keys, IVs and texts of every length around the eight blocks taken at once, in place.
#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <random>
#include <vector>

#include "database/box_store/aes_cbc_decryption.h"

#if defined(__GNUC__) && defined(__x86_64__)
#include <cpuid.h>
#endif

using box_store::AesCbcDecryption;

namespace {

// The library's decryption of `cipher` (whole blocks, no padding taken off).
std::vector<std::uint8_t> libraryDecryption(const std::array<std::uint8_t, 32>& key,
                                            const std::uint8_t* iv,
                                            const std::vector<std::uint8_t>& cipher) {
    // EVP_DecryptUpdate may need room for one block more than its input, hence the 16 spare bytes.
    std::vector<std::uint8_t> plain(cipher.size() + 16);
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    int written = 0;
    int last = 0;
    // The chain stops at the first step that fails, and a null context counts as a failure.
    // Padding is switched off after the initialisation and before the final step, which would
    // otherwise refuse random text for its ending.
    const bool ok =
        ctx && EVP_DecryptInit_ex(ctx, EVP_aes_256_cbc(), nullptr, key.data(), iv) == 1 &&
        EVP_CIPHER_CTX_set_padding(ctx, 0) == 1 &&
        EVP_DecryptUpdate(ctx, plain.data(), &written, cipher.data(), int(cipher.size())) == 1 &&
        EVP_DecryptFinal_ex(ctx, plain.data() + written, &last) == 1;
    EVP_CIPHER_CTX_free(ctx);
    EXPECT_TRUE(ok);
    plain.resize(std::size_t(written + last));
    return plain;
}

}  // namespace

TEST(AesCbcDecryption, AvailableWhereTheProcessorHasTheInstructions) {
#if defined(__GNUC__) && defined(__x86_64__)
    // Leaf 1 of cpuid reports the processor's features, and the AES bit is in ecx.
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    ASSERT_TRUE(__get_cpuid(1, &eax, &ebx, &ecx, &edx));
    EXPECT_EQ(AesCbcDecryption::available(), (ecx & bit_AES) != 0);
#else
    EXPECT_FALSE(AesCbcDecryption::available());
#endif
}

TEST(AesCbcDecryption, DecryptsAsTheLibraryDoes) {
    if (!AesCbcDecryption::available()) {
        GTEST_SKIP() << "no AES instructions here";
    }
    // The fixed seed gives the same keys, IVs and texts on every run, so a failing round can be
    // repeated.
    std::mt19937 random(11);
    for (int round = 0; round < 20; ++round) {
        std::array<std::uint8_t, 32> key{};
        std::uint8_t iv[16];
        for (auto& b : key) {
            b = std::uint8_t(random());
        }
        for (auto& b : iv) {
            b = std::uint8_t(random());
        }
        const AesCbcDecryption decryption(key);
        // Odd rounds decrypt with the copy and even rounds with the original, so a copy that lost
        // part of the key schedule would show.
        const AesCbcDecryption copy = decryption;  // as a second thread's cipher holds it
        // With eight blocks taken at once, 7 is only a remainder, 8 is one full step, 9 is a step
        // and one block, and 31 is three steps and seven blocks.
        for (const std::size_t blocks : {1u, 2u, 7u, 8u, 9u, 15u, 16u, 17u, 31u, 64u}) {
            std::vector<std::uint8_t> cipher(blocks * 16);
            for (auto& b : cipher) {
                b = std::uint8_t(random());
            }
            // Random bytes can serve as ciphertext, since CBC without padding decrypts any whole
            // blocks to something.
            const std::vector<std::uint8_t> expected = libraryDecryption(key, iv, cipher);
            std::vector<std::uint8_t> text = cipher;
            (round % 2 ? copy : decryption).decryptInPlace(iv, text.data(), blocks);
            EXPECT_EQ(text, expected) << "round " << round << ", " << blocks << " blocks";
        }
    }
}
