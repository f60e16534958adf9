// Stored texts are checked and converted in one step of their own: the result must be what
// Qt's strict UTF-8 decoder gives, and every malformed form must be refused, by each of the
// conversions this machine has (sixteen bytes at a time and byte by byte) alike.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QStringDecoder>
#include <random>
#include <thread>
#include <vector>

#include "core/utf8_text.h"
#include "core/utf8_text_paths.h"

#if defined(KOLORA_UTF8_BLOCKS)
#include <cpuid.h>
#endif

namespace {

using utf8::detail::Path;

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

std::vector<Path> pathsHere() {
    std::vector<Path> paths{Path::byteByByte};
    if (utf8::detail::available(Path::blocks)) {
        paths.push_back(Path::blocks);
    }
    return paths;
}

// Every way of checking and converting `bytes` against Qt's answer; the text holds no more
// room than its length. Answers whether they all agreed (each failure is reported).
bool agreesWithQt(const QByteArray& bytes) {
    const std::optional<QString> expected = qtDecode(bytes);
    const std::string hex = bytes.toHex().toStdString();
    bool agreed = true;
    auto expect = [&](bool holds, const char* what) {
        EXPECT_TRUE(holds) << what << " of " << hex;
        agreed = agreed && holds;
    };
    for (const Path path : {Path::byteByByte, Path::blocks}) {
        expect(utf8::detail::check(path, bytesOf(bytes)) == expected.has_value(), "a check");
    }
    for (const Path path : pathsHere()) {
        const std::optional<QString> text = utf8::detail::decodeWith(path, bytesOf(bytes));
        expect(text == expected, "a conversion");
        if (text) {
            expect(!text->isNull() && text->capacity() == text->size(), "the room");
        }
    }
    expect(utf8::decode(bytesOf(bytes)) == expected, "utf8::decode");
    expect(utf8::isValid(bytesOf(bytes)) == expected.has_value(), "utf8::isValid");
    return agreed;
}

QByteArray hex(const char* digits) {
    return QByteArray::fromHex(digits);
}

}  // namespace

// The blocks are chosen wherever the processor has SSSE3, as the processor itself reports it
// (a detection that fails would leave every text to the slow walk, silently).
TEST(Utf8Text, BlocksChosenWhereTheProcessorHasThem) {
#if defined(KOLORA_UTF8_BLOCKS)
    unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
    ASSERT_TRUE(__get_cpuid(1, &eax, &ebx, &ecx, &edx));
    EXPECT_EQ(utf8::detail::available(Path::blocks), (ecx & bit_SSSE3) != 0);
#else
    EXPECT_FALSE(utf8::detail::available(Path::blocks));
#endif
}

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
        {"f8888080", false},
        {"fe", false},
        {"ff", false},
        {"c2", false},  // cut short at the end
        {"e0a0", false},
        {"f09080", false},
        {"c241", false},              // a lead byte followed by ASCII
        {"c2c280", false},            // ... or by another lead byte
        {"e282", false},              // a three-byte character cut short
        {"e28c41", false},            // ... followed by ASCII
        {"41414141414141c3", false},  // cut short after an ASCII run of eight
        {"4141414141414141c328", false},
    };
    for (const Case& c : cases) {
        const QByteArray bytes = hex(c.hex);
        EXPECT_EQ(qtDecode(bytes).has_value(), c.wellFormed) << c.hex;
        agreesWithQt(bytes);
    }
    // A text that begins with U+FEFF comes back as it was written (QString::fromUtf8 would
    // drop the mark), also at the start of a long one.
    for (const QString& marked :
         {QStringLiteral("\uFEFFname"), QStringLiteral("\uFEFF") + QString(40, QChar(0x0633))}) {
        EXPECT_EQ(utf8::decode(bytesOf(marked.toUtf8())), marked);
    }
}

// Where sixteen-byte blocks meet: a character, well-formed or not, put at each byte from 13 to
// 19 and 29 to 35 of a text after runs of ASCII, of Persian letters and of both (so that the
// blocks' bounds fall on a lead byte as well as on a continuation), with nothing, ASCII or
// Persian after it, or a block of ASCII and then Persian (or a continuation byte).
TEST(Utf8Text, CharactersAtTheBoundsOfBlocks) {
    const QByteArray sin = hex("d8b3");  // س
    const QByteArray runs[] = {QByteArray(40, 'a'), sin.repeated(20), "a" + sin.repeated(20),
                               ("ab " + sin + sin).repeated(6)};
    const char* const characters[] = {
        "d8a7",      // a two-byte letter
        "e2808c",    // zero-width non-joiner, three bytes, inside Persian words
        "f09f9880",  // four bytes
        "efbbbf",    // U+FEFF inside a text
        "80",        // a lone continuation byte
        "d8",        // a lead byte followed by what comes after (or nothing)
        "e280",      // three bytes cut short
        "f09f98",    // four bytes cut short
        "c0af",      // overlong
        "e08080",    // overlong
        "eda080",    // a surrogate
        "f4908080",  // above U+10FFFF
        "ff",
    };
    const QByteArray afters[] = {QByteArray(), QByteArray(20, 'z'), sin.repeated(10),
                                 QByteArray(20, 'z') + sin.repeated(10),
                                 QByteArray(16, 'z') + hex("b3") + sin.repeated(4)};
    for (const QByteArray& run : runs) {
        for (const int at : {13, 14, 15, 16, 17, 18, 19, 29, 30, 31, 32, 33, 34, 35}) {
            for (const char* character : characters) {
                for (const QByteArray& after : afters) {
                    if (!agreesWithQt(run.left(at) + hex(character) + after)) {
                        return;  // one report per fault is enough
                    }
                }
            }
        }
    }
}

// Long runs of each kind of character, alone and between runs of the others.
TEST(Utf8Text, LongRunsOfEachKind) {
    const QByteArray kinds[] = {"x", hex("d8b3"), hex("e2808c"), hex("f09f9880"), " "};
    for (const QByteArray& kind : kinds) {
        for (const int count : {1, 15, 16, 17, 100}) {
            for (const QByteArray& between : kinds) {
                const QByteArray run = kind.repeated(count);
                agreesWithQt(run);
                agreesWithQt(between.repeated(7) + run + between.repeated(9));
                agreesWithQt(run + between + run);
            }
        }
    }
}

// Mixed texts (runs of ASCII and of Persian of every length about the blocks, three- and
// four-byte characters, byte order marks) with a stray byte put in now and then.
TEST(Utf8Text, AgreesWithQtOnGeneratedTexts) {
    std::mt19937 random(20261216);
    const QByteArray pieces[] = {"a",
                                 "abcdefg",
                                 "abcdefghijklmnopq",
                                 hex("d8a7"),
                                 hex("dbcc"),
                                 hex("d8a7d8b3d8aad8b1d8a7d8add8aa"),
                                 hex("e2808c"),
                                 hex("f09f9880"),
                                 hex("efbbbf"),
                                 " ",
                                 "2026-02-03T04:05:06Z"};
    for (int round = 0; round < 20000; ++round) {
        QByteArray bytes;
        // Now and then a text longer than the stack buffer.
        const int count = int(random() % (round % 20 == 0 ? 1500 : 24));
        for (int i = 0; i < count; ++i) {
            bytes += pieces[random() % std::size(pieces)];
        }
        if (!bytes.isEmpty() && random() % 3 == 0) {
            bytes[int(random() % bytes.size())] = char(random() % 256);
        }
        if (!bytes.isEmpty() && random() % 5 == 0) {
            bytes.chop(1 + int(random() % 3));  // most likely inside a character
        }
        ASSERT_TRUE(agreesWithQt(bytes));
    }
}

// Texts on both sides of the length that decides between the stack buffer and a string of
// their counted length, each decoded on a thread of its own that ends right after: a buffer
// kept by the thread once damaged the heap at every thread's end on Windows.
TEST(Utf8Text, LengthsAroundTheBufferOnThreadsThatEnd) {
    const QByteArray alef = hex("d8a7");
    std::vector<QByteArray> texts;
    for (const int length : {4094, 4095, 4096, 4097, 4098, 70000}) {
        QByteArray bytes = QByteArray(length % 2 ? 1 : 0, 'x');
        while (bytes.size() < length) {
            bytes += alef;
        }
        texts.push_back(bytes.left(length));  // may end inside a letter: refused
    }
    // Long texts of longer characters, and such texts whose bytes promise fewer or more units
    // than they hold: cut short, or with four-byte lead bytes where no character follows.
    texts.push_back(hex("f09f9880").repeated(1500));
    texts.push_back(QByteArray(4100, 'a') + hex("f09f9880"));
    texts.push_back((hex("d8a7e2808cd8b3f09f988020") + "abc").repeated(300));
    texts.push_back(hex("f09f9880").repeated(1500) + hex("f0"));
    texts.push_back(QByteArray(5000, char(0xF0)));
    texts.push_back(QByteArray(5000, 'a') + hex("80").repeated(100));
    texts.push_back(hex("e2808c").repeated(2000) + hex("e280"));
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
    for (const QByteArray& text : texts) {
        agreesWithQt(text);
    }
}
