/*
 * Decrypts AES-256-CBC with the processor's own AES instructions. The constructor expands a
 * 32-byte key once into fifteen decryption round keys, which decryptInPlace then only reads,
 * running whole blocks through them eight at a time and the remainder singly. Padding is left in
 * the text for the caller. In a build without these instructions available() answers false and
 * decryptInPlace changes nothing, so callers must ask available() first.
 */
#include "database/box_store/aes_cbc_decryption.h"

#include <openssl/crypto.h>

#if defined(__GNUC__) && defined(__x86_64__)
#include <wmmintrin.h>
#define KOLORA_AES_BLOCKS 1
#define KOLORA_AES_TARGET __attribute__((target("aes,sse2")))
#endif

namespace box_store {

#if defined(KOLORA_AES_BLOCKS)

namespace {

// One step of the AES-256 key expansion: `previous` (the round key two before) spread over its
// words and combined with the assist word chosen by the shuffle.
template <int kShuffle>
KOLORA_AES_TARGET __m128i nextRoundKey(__m128i previous, __m128i assist) {
    // Copies one assist word to all four places: 0xFF picks the rotated word with the round
    // constant, 0xAA the one that is only substituted.
    assist = _mm_shuffle_epi32(assist, kShuffle);
    // Three shift-and-XOR steps leave each word combined with all those before it: a, b, c, d
    // becomes a, a^b, a^b^c, a^b^c^d.
    previous = _mm_xor_si128(previous, _mm_slli_si128(previous, 4));
    previous = _mm_xor_si128(previous, _mm_slli_si128(previous, 4));
    previous = _mm_xor_si128(previous, _mm_slli_si128(previous, 4));
    return _mm_xor_si128(previous, assist);
}

// The fifteen round keys of the cipher itself (FIPS 197).
KOLORA_AES_TARGET void expandKey(const std::uint8_t* key, __m128i rk[15]) {
    rk[0] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(key));
    rk[1] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(key + 16));
    // Even round keys take the round constant; odd ones the plain substitution.
#define KOLORA_EXPAND_PAIR(i, rcon)                                                    \
    rk[i] = nextRoundKey<0xFF>(rk[i - 2], _mm_aeskeygenassist_si128(rk[i - 1], rcon)); \
    rk[i + 1] = nextRoundKey<0xAA>(rk[i - 1], _mm_aeskeygenassist_si128(rk[i], 0))
    // The order matters: each pair is derived from the two round keys just before it.
    KOLORA_EXPAND_PAIR(2, 0x01);
    KOLORA_EXPAND_PAIR(4, 0x02);
    KOLORA_EXPAND_PAIR(6, 0x04);
    KOLORA_EXPAND_PAIR(8, 0x08);
    KOLORA_EXPAND_PAIR(10, 0x10);
    KOLORA_EXPAND_PAIR(12, 0x20);
#undef KOLORA_EXPAND_PAIR
    // Half a pair, since rk[14] is the last element of the array.
    rk[14] = nextRoundKey<0xFF>(rk[12], _mm_aeskeygenassist_si128(rk[13], 0x40));
}

KOLORA_AES_TARGET __m128i load(const std::uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

KOLORA_AES_TARGET void store(std::uint8_t* p, __m128i v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// The round keys of the equivalent inverse cipher into `out`: the cipher's backwards, the
// inner ones through InvMixColumns.
KOLORA_AES_TARGET void inverseSchedule(const std::uint8_t* key, std::uint8_t* out) {
    constexpr int kRounds = 14;
    __m128i rk[kRounds + 1];
    expandKey(key, rk);
    // The outer two keys stay as they are, because the first is a plain XOR and the last round has
    // no InvMixColumns.
    store(out, rk[kRounds]);
    for (int r = 1; r < kRounds; ++r) {
        // Slot r takes rk[14 - r], so slot 1 holds the transformed rk[13].
        store(out + r * 16, _mm_aesimc_si128(rk[kRounds - r]));
    }
    store(out + kRounds * 16, rk[0]);
    OPENSSL_cleanse(rk, sizeof rk);
}

}  // namespace

bool AesCbcDecryption::available() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("aes") && __builtin_cpu_supports("sse2");
    }();
    return has;
}

AesCbcDecryption::AesCbcDecryption(const std::array<std::uint8_t, 32>& key) {
    inverseSchedule(key.data(), roundKeys_.data());
}

KOLORA_AES_TARGET void AesCbcDecryption::decryptInPlace(const std::uint8_t* iv, std::uint8_t* text,
                                                        std::size_t blocks) const {
    __m128i k[kRounds + 1];
#pragma GCC unroll 15
    for (int r = 0; r <= kRounds; ++r) {
        // The aligned load relies on roundKeys_ being declared alignas(16).
        k[r] = _mm_load_si128(reinterpret_cast<const __m128i*>(roundKeys_.data() + r * kBlockSize));
    }
    __m128i before = load(iv);
    std::size_t i = 0;
    // Eight blocks at once keep the AES unit busy: each block's rounds wait on the one before.
    constexpr std::size_t kWide = 8;
    // With 19 blocks this runs twice and leaves 3 for the loop below; with 0 neither loop runs.
    for (; i + kWide <= blocks; i += kWide) {
        std::uint8_t* at = text + i * kBlockSize;
        __m128i c[kWide];
        __m128i x[kWide];
#pragma GCC unroll 8
        for (std::size_t j = 0; j < kWide; ++j) {
            // The ciphertext is kept because the stores below overwrite it, and the next block
            // still needs it for its XOR.
            c[j] = load(at + j * kBlockSize);
            x[j] = _mm_xor_si128(c[j], k[0]);
        }
#pragma GCC unroll 13
        for (int r = 1; r < kRounds; ++r) {
#pragma GCC unroll 8
            for (std::size_t j = 0; j < kWide; ++j) {
                x[j] = _mm_aesdec_si128(x[j], k[r]);
            }
        }
#pragma GCC unroll 8
        for (std::size_t j = 0; j < kWide; ++j) {
            x[j] = _mm_aesdeclast_si128(x[j], k[kRounds]);
        }
        store(at, _mm_xor_si128(x[0], before));
#pragma GCC unroll 8
        for (std::size_t j = 1; j < kWide; ++j) {
            store(at + j * kBlockSize, _mm_xor_si128(x[j], c[j - 1]));
        }
        // Carries the last ciphertext block over to the next group or to the single blocks.
        before = c[kWide - 1];
    }
    for (; i < blocks; ++i) {
        std::uint8_t* at = text + i * kBlockSize;
        const __m128i c = load(at);
        __m128i x = _mm_xor_si128(c, k[0]);
#pragma GCC unroll 13
        for (int r = 1; r < kRounds; ++r) {
            x = _mm_aesdec_si128(x, k[r]);
        }
        store(at, _mm_xor_si128(_mm_aesdeclast_si128(x, k[kRounds]), before));
        before = c;
    }
}

#else

bool AesCbcDecryption::available() {
    return false;
}

AesCbcDecryption::AesCbcDecryption(const std::array<std::uint8_t, 32>&) {}

void AesCbcDecryption::decryptInPlace(const std::uint8_t*, std::uint8_t*, std::size_t) const {}

#endif

AesCbcDecryption::~AesCbcDecryption() {
    // The last slot holds the first half of the key itself, so the schedule is wiped like a key.
    OPENSSL_cleanse(roundKeys_.data(), roundKeys_.size());
}

}  // namespace box_store
