// Known answers for the checksum, the key checksum and the frame bytes, and the cipher key
// rules.
#include <gtest/gtest.h>

#include <zlib.h>
#include <QFile>
#include <random>
#include <vector>

#include "box_test_support.h"
#include "core/store_error.h"
#include "database/box_store/box_cipher.h"
#include "database/box_store/format.h"
#include "database/box_store/frame_writer.h"
#include "database/box_store/value_decode_error.h"

using namespace box_store;
using namespace box_store::testing;

TEST(Checksum, MatchesCrc32KnownAnswers) {
    // These nine digits are the customary check input for CRC-32, so the expected answer does not
    // depend on this code.
    const QByteArray check("123456789");
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(check.constData()), 9);
    EXPECT_EQ(crc32(0, bytes), 0xCBF43926u);
    EXPECT_EQ(crc32(0, {}), 0u);
    // A running checksum continued from a seed equals the checksum of the whole.
    EXPECT_EQ(crc32(crc32(0, bytes.first(4)), bytes.subspan(4)), 0xCBF43926u);
}

TEST(Checksum, KeyChecksumIsCrc32OfSha256OfKeyBytes) {
    // The test helpers seal their frames with this constant, so a mismatch here would also explain
    // failures in tests that use those frames.
    EXPECT_EQ(BoxCipherKey::fromString(kTestKey).checksum(), kTestKeyChecksum);
}

TEST(Checksum, TombstoneFrameBytesAreKnown) {
    // Computed independently: crc32 seeded with the key checksum over 0d000000 00 07000000.
    BoxCipher cipher(BoxCipherKey::fromString(kTestKey));
    FrameWriter frames(cipher);
    // 13 is 4 for the length, 1 for the key's kind, 4 for the number and 4 for the checksum. The
    // string key "ab" takes 4 + 1 + 1 + 2 + 4 = 12, with one byte for its own length.
    EXPECT_EQ(frames.appendTombstone(7), 13u);
    EXPECT_EQ(frames.appendTombstone("ab"), 12u);
    const QByteArray expected = QByteArray::fromHex(
        "0d0000000007000000eb7a1903"
        "0c000000010261622668750d");
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(frames.bytes().data()),
                         qsizetype(frames.bytes().size()))
                  .toHex(),
              expected.toHex());
}

TEST(CipherKey, RefusesKeysThatAreNot32CharactersOfCodesUpTo255) {
    const QString tooLong = kTestKey + QLatin1Char('x');
    // Code 0x100 is the first one refused and 0xFF the last one accepted. Both keys have the right
    // length, so only the last character decides.
    const QString wide = kTestKey.left(31) + QChar(0x100);
    const QString latin1 = kTestKey.left(31) + QChar(0xFF);
    for (const QString& bad : {QString(), kTestKey.left(31), tooLong, wide}) {
        EXPECT_THROW(BoxCipherKey::fromString(bad), StoreError) << bad.size();
    }
    EXPECT_NO_THROW(BoxCipherKey::fromString(latin1));
}

TEST(CipherKey, StoreRefusesToOpenWithABadKey) {
    QTemporaryDir dir;
    BoxStore store(dir.path());
    // The exception is caught by hand because its message is checked as well as its type.
    try {
        store.open("words", QStringLiteral("short"));
        FAIL() << "opened with a 5-character key";
    } catch (const StoreError& e) {
        EXPECT_TRUE(e.message().contains("32 characters")) << e.message().toStdString();
    }
    EXPECT_FALSE(store.isOpen("words"));
}

TEST(Cipher, SectionSizeFollowsPlaintextSize) {
    BoxCipher cipher(BoxCipherKey::fromString(kTestKey));
    // The sizes lie on both sides of the 16-byte block edges, where the amount of padding jumps
    // from 1 byte to 16.
    for (std::size_t size : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 100u}) {
        std::vector<std::uint8_t> plain(size, 0xAB);
        // The buffer must have the full size beforehand, since encrypt gets only a pointer to
        // write to.
        std::vector<std::uint8_t> section(format::valueSectionSize(size));
        cipher.encrypt(plain, section.data());
        const QByteArray asBytes(reinterpret_cast<const char*>(section.data()),
                                 qsizetype(section.size()));
        // Decrypted independently of the engine.
        EXPECT_EQ(decryptSection(asBytes), QByteArray(qsizetype(size), char(0xAB))) << size;
        std::vector<std::uint8_t> scratch;
        const auto back = cipher.decrypt(section, scratch);
        EXPECT_EQ(back.size(), size);
    }
    // 16 bytes of text fill a block, so a whole block of padding follows: 16 for the IV, 16 for
    // the text and 16 for the padding.
    EXPECT_EQ(format::valueSectionSize(16), 48u);
}

// Every length of padding is taken off when each of its bytes holds its length, and refused
// when any one of them does not, whichever way the section is decrypted.
TEST(Cipher, PaddingIsCheckedInEveryByte) {
    BoxCipher cipher(BoxCipherKey::fromString(kTestKey));
    for (int pad = 1; pad <= 16; ++pad) {
        QByteArray blocks(32, 'p');
        // With a pad of 3 the blocks are 29 letters and then 03 03 03.
        blocks.replace(32 - pad, pad, QByteArray(pad, char(pad)));
        // At -1 the padding stays whole; each later round spoils one of its bytes.
        for (int spoilt = -1; spoilt < pad; ++spoilt) {
            QByteArray plain = blocks;
            if (spoilt >= 0) {
                // One more than the pad is wrong in any place. With a pad of 3, a last byte of 4
                // claims four bytes of padding, but those before it do not hold 4. With 16 it
                // becomes 17, more than a block.
                plain[32 - pad + spoilt] = char(pad + 1);
            }
            const QByteArray section = encryptedSectionNoPadding(plain);
            std::vector<std::uint8_t> bytes(section.begin(), section.end());
            std::vector<std::uint8_t> scratch;
            if (spoilt < 0) {
                EXPECT_EQ(cipher.decrypt(bytes, scratch).size(), std::size_t(32 - pad)) << pad;
                // This comes after the other decryption because it overwrites the bytes that both
                // are given.
                EXPECT_EQ(cipher.decryptInPlace(bytes).size(), std::size_t(32 - pad)) << pad;
            } else {
                EXPECT_THROW(cipher.decrypt(bytes, scratch), ValueDecodeError) << pad << spoilt;
                EXPECT_THROW(cipher.decryptInPlace(bytes), ValueDecodeError) << pad << spoilt;
            }
        }
    }
}

TEST(Cipher, FreshIvForEveryFrame) {
    BoxCipher cipher(BoxCipherKey::fromString(kTestKey));
    std::vector<std::uint8_t> plain(5, 1);
    // 32 bytes hold the IV and one block, made of the 5 bytes of text and 11 of padding.
    std::vector<std::uint8_t> a(32);
    std::vector<std::uint8_t> b(32);
    cipher.encrypt(plain, a.data());
    cipher.encrypt(plain, b.data());
    // Key and text are the same in both calls, so only a new IV can make the sections differ.
    EXPECT_NE(a, b);
}

TEST(Checksum, DocumentedWorkedExampleOpens) {
    // The frame and tombstone of docs/store-format.md.
    QTemporaryDir dir;
    QFile file(dir.filePath("example.bxf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The first byte, 2d, says 45 bytes: 4 of length, 5 of key, 16 of IV, 16 of ciphertext and 4
    // of checksum.
    file.write(QByteArray::fromHex(
        "2d0000000001000000000102030405060708090a0b0c0d0e0f9493cc77e3da101e79b1f1c4ea023cac"
        "40a508d9"));
    // Closing writes out the buffered bytes before the store reads the file.
    file.close();
    BoxStore store(dir.path());
    const QString key = QStringLiteral("0123456789abcdef0123456789abcdef");
    EXPECT_EQ(BoxCipherKey::fromString(key).checksum(), 0xf3695b19u);
    auto box = store.open("example", key);
    EXPECT_EQ(*box->get(1), BoxValue("hello"));
    box->remove(1);
    box->close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The removal leaves the 45 bytes of the first frame in place and appends a 13-byte tombstone
    // for key 1, so only what follows them is compared.
    EXPECT_EQ(file.readAll().mid(45).toHex(), QByteArray("0d0000000001000000a7edfd2a"));
}

// The checksum runs through wide steps on long inputs: every length and starting alignment
// about those steps must give zlib's answer.
TEST(Checksum, MatchesZlibAtEveryLengthAndAlignment) {
    // The furthest piece starts at 15 and is 4984 long, so it ends at 4999, inside the 5000 bytes.
    std::vector<std::uint8_t> bytes(5000);
    std::mt19937 random(7);
    for (auto& b : bytes) {
        b = std::uint8_t(random());
    }
    // Sixteen starts in a row meet every alignment to 16 bytes, wherever the vector's memory
    // begins.
    for (std::size_t offset = 0; offset < 16; ++offset) {
        for (std::size_t length : {0, 1, 15, 16, 17, 63, 64, 65, 255, 256, 257, 1023, 4096, 4984}) {
            const auto piece = std::span<const std::uint8_t>(bytes).subspan(offset, length);
            // A seed other than 0 also checks that a running checksum is carried into the wide
            // steps.
            const auto expected = std::uint32_t(::crc32(0x12345678u, piece.data(), uInt(length)));
            EXPECT_EQ(crc32(0x12345678u, piece), expected) << offset << " " << length;
        }
    }
}
