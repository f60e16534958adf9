// Stored texts are checked and converted in one step of their own: the result must be what
// Qt's strict UTF-8 decoder gives, and every malformed form must be refused.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringDecoder>
#include <random>
#include <thread>
#include <vector>

#include "core/utf8_text.h"

namespace {

std::span<const std::uint8_t> bytesOf(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()), std::size_t(bytes.size())};
}

// Qt's own answer: the text, or no value when its decoder reports an error.
std::optional<QString> qtDecode(const QByteArray& bytes) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder(bytes);
    if (decoder.hasError()) {
        return std::nullopt;
    }
    return text;
}

}  // namespace

TEST(Utf8Text, EdgesOfEachSequenceLength) {
    struct Case {
        const char* hex;
        bool wellFormed;
    };
    const Case cases[] = {
        {"", true},
        {"7f", true},
        {"c280", true},              // U+0080, the first two-byte form
        {"dfbf", true},              // U+07FF
        {"e0a080", true},            // U+0800
        {"efbbbf41", true},          // a byte order mark stays
        {"efbfbf", true},            // U+FFFF
        {"ed9fbf", true},            // U+D7FF, just below the surrogates
        {"ee8080", true},            // U+E000, just above them
        {"f0908080", true},          // U+10000
        {"f48fbfbf", true},          // U+10FFFF
        {"d8b3d984d8a7d985", true},  // سلام
        {"80", false},               // a lone continuation byte
        {"c0af", false},             // overlong '/'
        {"c1bf", false},             // overlong
        {"e08080", false},           // overlong
        {"f08fbfbf", false},         // overlong
        {"eda080", false},           // U+D800
        {"edbfbf", false},           // U+DFFF
        {"f4908080", false},         // above U+10FFFF
        {"f5808080", false},
        {"fe", false},
        {"ff", false},
        {"c2", false},  // cut short at the end
        {"e0a0", false},
        {"f09080", false},
        {"c241", false},              // a lead byte followed by ASCII
        {"41414141414141c3", false},  // cut short after an ASCII run of eight
        {"4141414141414141c328", false},
    };
    for (const Case& c : cases) {
        const QByteArray bytes = QByteArray::fromHex(c.hex);
        const std::optional<QString> text = utf8::decode(bytesOf(bytes));
        EXPECT_EQ(text.has_value(), c.wellFormed) << c.hex;
        EXPECT_EQ(utf8::isValid(bytesOf(bytes)), c.wellFormed) << c.hex;
        EXPECT_EQ(text, qtDecode(bytes)) << c.hex;
        if (text) {
            EXPECT_FALSE(text->isNull()) << c.hex;
        }
    }
    // A text that begins with U+FEFF comes back as it was written (QString::fromUtf8 would
    // drop the mark).
    const QString marked = QStringLiteral("\uFEFFname");
    EXPECT_EQ(utf8::decode(bytesOf(marked.toUtf8())), marked);
}

// Mixed texts (ASCII runs of every length about the eight-byte steps, Persian, three- and
// four-byte characters) with a stray byte put in now and then.
TEST(Utf8Text, AgreesWithQtOnGeneratedTexts) {
    std::mt19937 random(20261216);
    const QByteArray pieces[] = {"a",
                                 "abcdefg",
                                 "abcdefghijklmnopq",
                                 QByteArray::fromHex("d8a7"),
                                 QByteArray::fromHex("dbcc"),
                                 QByteArray::fromHex("e2808c"),
                                 QByteArray::fromHex("f09f9880"),
                                 " "};
    for (int round = 0; round < 20000; ++round) {
        QByteArray bytes;
        const int count = int(random() % 24);
        for (int i = 0; i < count; ++i) {
            bytes += pieces[random() % std::size(pieces)];
        }
        if (!bytes.isEmpty() && random() % 3 == 0) {
            bytes[int(random() % bytes.size())] = char(random() % 256);
        }
        const std::optional<QString> text = utf8::decode(bytesOf(bytes));
        ASSERT_EQ(text, qtDecode(bytes)) << bytes.toHex().toStdString();
        ASSERT_EQ(utf8::isValid(bytesOf(bytes)), text.has_value()) << bytes.toHex().toStdString();
    }
}

// Texts on both sides of the length that decides between the stack buffer and a string of
// the largest length, each decoded on a thread of its own that ends right after: a buffer kept
// by the thread once damaged the heap at every thread's end on Windows.
TEST(Utf8Text, LengthsAroundTheBufferOnThreadsThatEnd) {
    const QByteArray alef = QByteArray::fromHex("d8a7");
    std::vector<QByteArray> texts;
    for (const int length : {4094, 4095, 4096, 4097, 4098, 70000}) {
        QByteArray bytes = QByteArray(length % 2 ? 1 : 0, 'x');
        while (bytes.size() < length) {
            bytes += alef;
        }
        texts.push_back(bytes.left(length));  // may end inside a letter: refused
    }
    for (int round = 0; round < 16; ++round) {
        std::vector<std::thread> threads;
        std::vector<std::optional<QString>> decoded(texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            threads.emplace_back([&, i] { decoded[i] = utf8::decode(bytesOf(texts[i])); });
        }
        for (std::thread& thread : threads) {
            thread.join();
        }
        for (std::size_t i = 0; i < texts.size(); ++i) {
            ASSERT_EQ(decoded[i], qtDecode(texts[i])) << "length " << texts[i].size();
        }
    }
}
