// Texts read together share heap blocks, yet each must behave as a string of its own: the
// same characters as a plain decoding, a terminating zero, a life beyond the arena's, and
// changes that never reach the texts beside it.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringList>
#include <vector>

#include "core/text_arena.h"
#include "core/utf8_text.h"

namespace {

std::span<const std::uint8_t> bytesOf(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())};
}

// Persian and Latin texts of many lengths, some longer than one block can share, enough of
// them to fill several blocks.
QStringList sampleTexts() {
    QStringList texts;
    const QString persian = QStringLiteral("واژه‌نامه پزشکی ");
    for (int i = 0; i < 3000; ++i) {
        texts << persian.repeated(i % 40) + QString::number(i);
    }
    texts << QString() << QStringLiteral("a")
          << QString(int(TextArena::kLongestShared) + 1, QLatin1Char('x')) << persian.repeated(500)
          << QStringLiteral("😀 emoji");
    return texts;
}

}  // namespace

TEST(TextArena, TextsAreTheirDecodingAndOutliveTheArena) {
    const QStringList expected = sampleTexts();
    std::vector<QString> texts;
    {
        TextArena arena;
        for (const QString& text : expected) {
            const QByteArray utf8 = text.toUtf8();
            std::optional<QString> decoded = arena.decode(bytesOf(utf8));
            ASSERT_TRUE(decoded);
            EXPECT_EQ(decoded, utf8::decode(bytesOf(utf8)));
            texts.push_back(*std::move(decoded));
        }
    }
    ASSERT_EQ(texts.size(), std::size_t(expected.size()));
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i], expected[qsizetype(i)]);
        EXPECT_FALSE(texts[i].isNull());
        EXPECT_EQ(texts[i].utf16()[texts[i].size()], u'\0') << "text " << i;
    }
}

TEST(TextArena, ChangesStayWithTheTextChanged) {
    std::vector<QString> texts;
    {
        TextArena arena;
        for (const char* text : {"first", "second", "third", "fourth"}) {
            texts.push_back(*arena.decode(bytesOf(QByteArray(text))));
        }
    }
    texts[1].append(QStringLiteral(" grown"));
    texts[2].prepend(QStringLiteral("new "));
    texts[3][0] = QLatin1Char('F');
    EXPECT_EQ(texts[0], QStringLiteral("first"));
    EXPECT_EQ(texts[1], QStringLiteral("second grown"));
    EXPECT_EQ(texts[2], QStringLiteral("new third"));
    EXPECT_EQ(texts[3], QStringLiteral("Fourth"));

    // The last text still in a block grows and shrinks in place of the others.
    std::vector<QString> lastHolder;
    {
        TextArena arena;
        for (const char* text : {"one", "two", "three"}) {
            lastHolder.push_back(*arena.decode(bytesOf(QByteArray(text))));
        }
    }
    QString alone = lastHolder[1];
    lastHolder.clear();
    alone.append(QString(5000, QLatin1Char('z')));
    EXPECT_EQ(alone, QStringLiteral("two") + QString(5000, QLatin1Char('z')));
    alone.truncate(2);
    alone.squeeze();
    EXPECT_EQ(alone, QStringLiteral("tw"));
}

TEST(TextArena, MalformedTextsAreRefusedAndTheNextOnesRead) {
    TextArena arena;
    const QString before = *arena.decode(bytesOf(QByteArray("before")));
    for (const char* hex : {"c0af", "eda080", "f4908080", "e0a0"}) {
        EXPECT_FALSE(arena.decode(bytesOf(QByteArray::fromHex(hex)))) << hex;
    }
    EXPECT_EQ(before, QStringLiteral("before"));
    EXPECT_EQ(arena.decode(bytesOf(QStringLiteral("بعد").toUtf8())), QStringLiteral("بعد"));
}
