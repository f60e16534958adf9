// Box files larger than the buffer an opening reads them through: frames that straddle its
// pieces, a frame larger than the buffer, and damage far from the start of the file.
#include <gtest/gtest.h>

#include "box_test_support.h"
#include "database/box_store/box_file_reading.h"
#include "database/box_store/frame_reader.h"

using namespace box_store;
using namespace box_store::testing;

namespace {

using LargeFileRead = BoxStoreTest;

// Strings of uneven lengths (so that frames end anywhere in a piece), one of them larger than
// the whole read buffer.
QStringList largeContents() {
    QStringList values;
    for (int i = 0; i < 2500; ++i) {
        values << QString(700 + (i * 37) % 301, QChar(u'a' + i % 26));
        if (i == 1700) {
            values << QString(int(FrameReader::kBufferSize) + 300'000, QChar(u'h'));
        }
    }
    return values;
}

void store(Box& box, const QStringList& values) {
    std::vector<BoxValue> all;
    for (const QString& value : values) {
        all.emplace_back(value);
    }
    box.addAll(std::move(all));
}

TEST_F(LargeFileRead, EveryValueReadsBackAcrossThePieces) {
    const QStringList values = largeContents();
    store(*open(), values);
    ASSERT_GT(readFile("words").size(), qsizetype(3 * FrameReader::kBufferSize));
    auto box = reopen();
    EXPECT_EQ(stringValues(*box), values);
    EXPECT_EQ(box->autoIncrement(), std::int64_t(values.size()) - 1);
}

TEST_F(LargeFileRead, DamageBeyondTheFirstPieceCutsTheFileThere) {
    const QStringList values = largeContents();
    store(*open(), values);
    const QByteArray file = readFile("words");
    const std::vector<FrameSpan> spans = frameSpans(file);
    ASSERT_EQ(spans.size(), std::size_t(values.size()));
    // The first frame that starts past the first piece, and the frame larger than a piece.
    std::size_t past = 0;
    while (spans[past].offset < qsizetype(FrameReader::kBufferSize) + 1000) {
        ++past;
    }
    std::size_t huge = 0;
    while (spans[huge].length < qsizetype(FrameReader::kBufferSize)) {
        ++huge;
    }

    struct Case {
        const char* what;
        std::size_t frame;  // the first frame lost
        QByteArray bytes;
    };
    QByteArray flipped = file;
    flipped[spans[past + 3].offset + 40] = char(flipped[spans[past + 3].offset + 40] ^ 0x10);
    const Case cases[] = {
        {"torn in a frame past the first piece", past,
         file.left(spans[past].offset + spans[past].length / 2)},
        {"a flipped byte past the first piece", past + 3, flipped},
        {"torn in the frame larger than a piece", huge,
         file.left(spans[huge].offset + spans[huge].length - 5)},
        {"torn in the length of the last frame", spans.size() - 1,
         file.left(spans.back().offset + 2)},
    };
    const auto key = BoxCipherKey::fromString(kTestKey);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetStore();
        writeFile("words", c.bytes);
        const BoxFileReport report = checkBoxFile(filePath("words"), key, store_->records());
        EXPECT_EQ(report.status, BoxFileReport::Status::DamagedTail);
        EXPECT_EQ(report.goodFrames, c.frame);
        EXPECT_EQ(report.damageOffset, std::uint64_t(spans[c.frame].offset));

        auto box = open();
        EXPECT_EQ(stringValues(*box), values.mid(0, qsizetype(c.frame)));
        box->close();
        EXPECT_EQ(readFile("words"), file.left(spans[c.frame].offset));
    }
}

}  // namespace
