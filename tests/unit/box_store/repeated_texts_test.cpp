// A kept short text is shared only for exactly its bytes: a text of the same length that
// differs in any one byte is read anew, at every length the texts are kept for.
#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "database/box_store/repeated_texts.h"

using box_store::RepeatedTexts;

TEST(RepeatedTexts, SharedOnlyForTheSameBytes) {
    for (std::size_t length = 0; length <= 33; ++length) {
        RepeatedTexts texts;
        std::vector<std::uint8_t> bytes(length);
        for (std::size_t i = 0; i < length; ++i) {
            bytes[i] = std::uint8_t('a' + i % 26);
        }
        const QString text =
            QString::fromLatin1(reinterpret_cast<const char*>(bytes.data()), qsizetype(length));
        texts.keep(bytes, text);
        const QString* found = texts.find(bytes);
        if (length > 32) {
            EXPECT_EQ(found, nullptr) << "longer texts are never kept";
            continue;
        }
        ASSERT_NE(found, nullptr) << length;
        EXPECT_EQ(*found, text);
        for (std::size_t at = 0; at < length; ++at) {
            std::vector<std::uint8_t> other = bytes;
            other[at] ^= 0x01;
            EXPECT_EQ(texts.find(other), nullptr) << "length " << length << ", byte " << at;
        }
    }
}
